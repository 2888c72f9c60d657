// What a goal record reads of a practice goal: its owner and how far the goal got.
// The goal engine fills one from its goal object when it records a day.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Date.h"

namespace tickora {

struct GoalProgress {
    std::string ownerName;                 // the goal's preset or playlist
    std::uint32_t ownerFilterType = 0;     // the kind of owner
    Date ownerDateCreated;                 // the owner's identity
    std::int64_t timeLoggedToday = 0;      // seconds practised toward the goal today
    float percentOfDayComplete = 0.0f;     // fraction of the day's goal reached; 1.0 is met
    float hoursForTarget = 0.0f;           // the overall target
    float percentOfTargetComplete = 0.0f;  // fraction of the overall target reached
};

}  // namespace tickora
