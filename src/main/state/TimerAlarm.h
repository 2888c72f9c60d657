// The alarm at the end of a count-down timer or of the session timer: a looping
// sound over the metronome's output, at a fifth of full level, with the dark
// tap-to-stop overlay over the screen until the user taps it. The sounds are
// files of the sample set played on the sampler's lane, so an offline render
// holds them. A missing file leaves the alarm silent; the overlay still shows.
// Main thread.
#pragma once

#include <cstdint>
#include <memory>

#include "main/state/MainViewContext.h"

namespace tickora {

namespace engine {
struct SamplerSound;
}

inline constexpr const char* kTimerAlarmBowlSound = "416_small_singing_bowl.wav";
inline constexpr const char* kTimerAlarmBipSound = "timerSound_bip.aif";

class TimerAlarm {
  public:
    static constexpr float kAlarmGain = 0.2f;
    static constexpr double kOverlayAlpha = 0.7;

    explicit TimerAlarm(MainViewContext& context) : c_(context) {}
    ~TimerAlarm();

    // The item's last cycle is about to end: the alarm waits for the stop, unless
    // the playlist continues on its own.
    void queueTimerAlarm();
    void playTimerAlarmIfQueued();
    void playTimerAlarm();
    // Index 0: the bip; any other: the singing bowl.
    void playTimerAlarmWithSound(std::int64_t index);
    // The session timer ended; its own alarm sound plays unless the metronome
    // plays an item that ends by itself.
    void sessionTimerFinished(std::int64_t alarmSoundIndex);
    // A tap on the overlay.
    void dismissTimerSound();

    bool isSounding() const { return sounding_ != nullptr; }

  private:
    void stopSound();

    MainViewContext& c_;
    std::shared_ptr<const engine::SamplerSound> sounding_;
};

}  // namespace tickora
