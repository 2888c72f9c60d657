// A test's handler of the engine's events that lets every event pass unseen; a
// test derives from it and overrides only the events it looks at.
#pragma once

#include "engine/MusicalEvent.h"

namespace tickora::engine {

struct IgnoredEngineEvents : EngineEventHandler {
    void finalBarBeforeEndOfLastPattern() override {}
    void aboutToReachEndOfOneCycle() override {}
    void aboutToReachEndOfRatesList() override {}
    void newMetCycleStartedForMet(std::int64_t) override {}
    void newCycleStarted() override {}
    void stopAtEndOfCountOff() override {}
    void flashScreen() override {}
    void flashLEDfor16thPartial(std::int64_t) override {}
};

}  // namespace tickora::engine
