// The stop timer of the loaded preset, without widgets: hours, minutes and
// seconds on wheels, whether an alarm plays and which. It is read from the
// preset when the page opens and handed back, whatever changed, when the page
// disappears; the main screen writes it into the preset.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Observable.h"

namespace tickora {

class Preset;

class PresetTimerViewModel : public ObservableObject {
  public:
    static constexpr std::int64_t kMaximumDuration = 31600;
    static constexpr const char* kTimerHeader = "Timer";
    static constexpr const char* kTimerFooter = "The Preset will stop after the chosen time. Clear to disable the timer.";
    static constexpr const char* kAlarmOnFooter = "Alarm will play when the timer runs out.";
    static constexpr const char* kAlarmOffFooter = "Playback will stop silently when the timer runs out.";

    // (clear was touched, alarm on, alarm sound, total seconds)
    using Completion = std::function<void(bool, bool, std::int64_t, std::int64_t)>;

    PresetTimerViewModel(std::shared_ptr<Preset> preset, Completion completion);

    Published<bool> isAlarmOn{this, false};
    Published<std::int64_t> alarmSoundIndex{this, 0};
    Published<std::int64_t> hours{this, 0};
    Published<std::int64_t> minutes{this, 0};
    Published<std::int64_t> seconds{this, 0};
    bool clearWasTouched = false;

    void loadFromPreset();
    void clear();
    void sendCompletion();
    const char* alarmFooter() const { return isAlarmOn() ? kAlarmOnFooter : kAlarmOffFooter; }

  private:
    std::shared_ptr<Preset> preset_;
    Completion completion_;
};

}  // namespace tickora
