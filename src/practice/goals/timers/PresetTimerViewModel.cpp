// The preset timer page's model.
#include "practice/goals/timers/PresetTimerViewModel.h"

#include <algorithm>

#include "store/Preset.h"

namespace tickora {

PresetTimerViewModel::PresetTimerViewModel(std::shared_ptr<Preset> preset, Completion completion)
    : preset_(std::move(preset)), completion_(std::move(completion)) {
    loadFromPreset();
}

void PresetTimerViewModel::loadFromPreset() {
    if (!preset_) return;
    isAlarmOn = preset_->countDownAlarmIsOn();
    alarmSoundIndex = preset_->countDownAlarmSoundIndex();
    // The stored length is 16-bit; it is never negative in a sound store, but a
    // negative one reads as no timer rather than negative wheels.
    const std::int16_t t = std::max<std::int16_t>(0, preset_->timerStartSecondsValue());
    hours = t / 3600;
    const std::int64_t r = t - hours() * 3600;
    minutes = r / 60;
    seconds = r % 60;
}

void PresetTimerViewModel::clear() {
    hours = 0;
    minutes = 0;
    seconds = 0;
    clearWasTouched = true;
}

void PresetTimerViewModel::sendCompletion() {
    const std::int64_t total = hours() * 3600 + minutes() * 60 + seconds();
    if (completion_) completion_(clearWasTouched, isAlarmOn(), alarmSoundIndex(), total);
}

}  // namespace tickora
