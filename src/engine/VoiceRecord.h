// One voice slot: a sample playing once from its start. Voices belong to the
// audio thread alone; the main thread asks for them to be cleared through a flag.
#pragma once

#include <cstdint>

namespace tickora::engine {

struct VoiceRecord {
    std::int64_t volume = 0;
    std::int64_t panChannel = 0;
    std::int64_t frameCount = 0;  // negative: start deferred to a choke voice
    std::int64_t position = 0;    // negative: frames still to wait
    std::int64_t chokeGroup = 0;
    std::int64_t repeatsLeft = 0;
    std::int64_t repeatSpacing = 0;
    std::int64_t noLatency = 0;
    std::int64_t repeatVolume = 0;
    // Below whole frames, in grid units: the spacing's fraction and this stroke's phase.
    std::int64_t repeatSpacingFraction = 0;
    std::int64_t repeatPhase = 0;
};

}  // namespace tickora::engine
