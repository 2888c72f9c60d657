// The inter-app audio wrapper, which publishes the metronome's output to other
// music programs through a vendor's kit. The kit has no Linux build, so the
// main screen never makes a wrapper: every question put to the missing wrapper
// has the answer the design gives without one, and the output unit may always
// stop. The URL test stays, so a link meant for the kit is still recognised.
#pragma once

#include <string>

namespace tickora {

inline constexpr const char* kAudioBusForceNetwork = "audioBusForceNetwork";

class TKAudiobus {
  public:
    // Whether the link's text contains "audiobus"; the search is case-sensitive.
    static bool isAudioBusOpenUrl(const std::string& absoluteUrl) {
        return absoluteUrl.find("audiobus") != std::string::npos;
    }

    // No other program can be connected without the kit.
    bool isOkToStopAudioProcessing() const { return true; }
    void setTickoraPlayState(bool /*playing*/) {}
    void configureTriggersWithIsSetlistLoaded(bool /*loaded*/) {}
};

// The output unit may stop unless a wrapper says another program takes the output.
inline bool isOkToStopAudioProcessing(const TKAudiobus* wrapper) {
    return wrapper == nullptr || wrapper->isOkToStopAudioProcessing();
}

}  // namespace tickora
