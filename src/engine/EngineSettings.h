// The few settings the engine reads, as plain values. The main thread fills this
// from the preferences store and hands it to the engine whenever one changes; the
// engine never reads the store itself.
#pragma once

#include <cstdint>

namespace tickora::engine {

struct EngineSettings {
    std::int64_t flashResetChoice = 1;  // 1: the flash count restarts every cycle, 2: every bar
    bool shouldUseShortSounds = false;  // bass and keys notes cut at 8,000 frames
    float seq0Pan = 0.5f;
    float seq1Pan = 0.5f;
    float metronomePan = 0.5f;
    float volumeLimitingFactor = 1.0f;    // the gain curve's divisor is 102 / this
    bool useFrickinAmazingSound = false;  // which advance sound plays
};

}  // namespace tickora::engine
