// The giant fader's rules without its widgets: the channel it shows (copied
// from the mixer fader it mirrors), the title "name: v%", the column of volume
// buttons, which of previous and next can still move, and when the mixer-lock
// notice shows. The screen owns no volumes: every change goes to the mixer
// fader and to the host, which applies it to the channel of the sticking tag.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tickora::sounds {

// The mixer fader being enlarged, as the giant fader copies it.
struct GiantFaderChannel {
    std::string title;
    std::string section;
    int volume = 0;
    std::uint32_t stickingTag = 0;
    std::uint32_t positionTag = 0;
};

class GiantFaderModel {
  public:
    static constexpr const char* kMixerLockAlertShownKey = "MixerLockAlertShown";
    static constexpr const char* kMixerLockAlertTitle = "Mixer Lock ON";
    static constexpr const char* kMixerLockAlertMessage =
        "Volume changes will be applied to all Playlist items";

    // 100, 90, … 0: the volume buttons from top to bottom.
    static const std::vector<int>& volumeButtonValues();

    const std::string& faderLabel() const { return faderLabel_; }
    const std::string& faderSection() const { return faderSection_; }
    std::uint32_t stickingTag() const { return stickingTag_; }
    std::uint32_t positionTag() const { return positionTag_; }
    int volume() const { return volume_; }

    void copyChannel(const GiantFaderChannel& channel);
    void setVolume(int volume) { volume_ = volume; }
    // "name: v%" for the current volume.
    std::string titleText() const;

    // A move to the previous or next fader: when one was found the opposite
    // button is enabled again, when none the pressed one is disabled.
    void moveFinished(bool previous, bool found);
    bool prevEnabled() const { return prevEnabled_; }
    bool nextEnabled() const { return nextEnabled_; }

    // The notice shows when the lock was switched on and the user has not
    // asked for it to stay away; "Don't Tell Me Again" stores that.
    static bool shouldShowMixerLockAlert(bool lockOn);
    static void dontShowMixerLockAlertAgain();

  private:
    std::string faderLabel_ = "??";
    std::string faderSection_ = "??";
    int volume_ = 0;
    std::uint32_t stickingTag_ = 0;
    std::uint32_t positionTag_ = 0;
    bool prevEnabled_ = true;
    bool nextEnabled_ = true;
};

}  // namespace tickora::sounds
