// Where the main screen's "Preset Timer" and "Session Timer" pages come from.
// The timers belong to the practice goals, which stand beside the main screen,
// so the slot stands below both: the goals install their presenters here at
// start-up and the screen reads them. Without them the two buttons do nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "main/state/LineActionPorts.h"

namespace tickora {

class Preset;
class ViewController;

struct TimerPagesSlot {
    // The loaded preset's stop timer; `done` hears the choice when the page closes.
    std::function<void(ViewController& presenter, std::shared_ptr<Preset> preset,
                       std::function<void(const PresetTimerResult&)> done)>
        presentPresetTimer;
    // The session countdown; `finished` hears the alarm sound's index at its end.
    std::function<void(ViewController& presenter, std::function<void(std::int64_t)> finished)> presentSessionTimer;

    static void install(TimerPagesSlot slot);
    static const TimerPagesSlot& installed();
};

}  // namespace tickora
