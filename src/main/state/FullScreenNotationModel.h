// What temporarily changes what the rhythm area shows: full-screen notation (the
// two rhythm panels move into full-screen hosts while playing, when the user's
// preference asks for it) and the transcribe area, which takes the rhythm
// area's place while the loaded preset holds a transcribed song. Main thread.
#pragma once

#include <functional>

#include "main/state/MainScreenContext.h"

namespace tickora {

class MainLayoutModel;
class Preset;

// The transcribe feature (a later subsystem) as the main screen uses it. Until
// it registers, no transcribe view is ever loaded; whether a preset is a
// transcribe preset is still known from the preset itself.
class TranscribeFeature {
  public:
    virtual ~TranscribeFeature() = default;
    virtual bool presetIsTranscribePreset(const Preset& preset);
    virtual void removeTranscribeView() = 0;
    // Loads the player for `preset` into the transcribe area; `playButton` hears
    // the player start (true) or stop, `stopBecauseOfError` its failures.
    virtual void loadTranscribeView(Preset& /*preset*/, std::function<void(bool playing)> /*playButton*/,
                                    std::function<void()> /*stopBecauseOfError*/) = 0;
    // The transport's start and stop while the transcribe view shows: the song plays or pauses.
    virtual void startTranscribe() = 0;
    virtual void stopTranscribe() = 0;
    // The seconds the loaded song has really played (not only been asked to)
    // since it was loaded; practice with a song counts only these.
    virtual double secondsPlayed() = 0;
};

// Until the transcribe feature installs itself: no transcribe view shows.
class DetachedTranscribeFeature final : public TranscribeFeature {
  public:
    void removeTranscribeView() override {}
    void loadTranscribeView(Preset&, std::function<void(bool playing)>, std::function<void()>) override {}
    void startTranscribe() override {}
    void stopTranscribe() override {}
    // No song is ever loaded, so none has played.
    double secondsPlayed() override { return 0; }
};

class FullScreenNotationModel {
  public:
    static constexpr double kRestartWithTranscribeDelay = 1.4;

    FullScreenNotationModel(MainScreenContext& context, MainLayoutModel& layout);
    void setTranscribeFeature(TranscribeFeature* feature) {
        transcribe_ = feature ? feature : &noTranscribe_;
    }
    TranscribeFeature& transcribeFeature() { return *transcribe_; }

    // ------------------------------------------------------------ full-screen notation
    void fullScreenNotation(bool on);
    void turnOnFullScreenNotationIfAppropriate();
    void messageForToggleingFullScreenNotation();
    void fullScreenNotationTapped();
    bool mFullScreenNotationActive() const { return active_; }

    // ------------------------------------------------------------ transcribe area
    void showTranscribeViewIfAppropriateForPreset(Preset& preset);
    void transcribeViewIsHidden(bool hidden);
    void transcribePlayButtonHandler(bool playerIsPlaying);
    void transcribeErrorHandler();

  private:
    MainScreenContext& c_;
    MainLayoutModel& layout_;
    DetachedTranscribeFeature noTranscribe_;
    TranscribeFeature* transcribe_ = &noTranscribe_;
    bool active_ = false;
};

}  // namespace tickora
