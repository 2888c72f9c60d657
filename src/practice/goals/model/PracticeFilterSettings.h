// What the practice log is filtered on. Goals use the same numbers to say what
// owns them, and the goal records store them, so the values never change.
#pragma once

#include <cstdint>

namespace tickora {

enum class PracticeFilterSettings : std::int32_t {
    allPractice = 0,        // everything: the goal for everything
    submittedPresets = 6,   // the presets the log was opened for: a preset's goal
    submittedPlaylist = 7,  // the playlist the log was opened for: a playlist's goal
    goalNotAttached = 10,   // a goal whose owner is not filled in yet
};

}  // namespace tickora
