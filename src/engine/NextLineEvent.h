// When the line passes next do anything. Between two such frames a line pass
// only recomputes its positions and repeats settled assignments, so the callback
// can skip the passes there and mix the voices in whole blocks.
#pragma once

#include <cstdint>

#include "engine/EngineState.h"

namespace tickora::engine {

inline constexpr std::int64_t kNoLineEvent = INT64_MAX / 4;

// The frame counter of the first frame, from the current one on, at which a line
// of the playing holder can act: a cycle start, a sixteenth tick, a triplet of
// the count layer, a note on the grid, a cue or end-of-cycle notice before the
// end of the longest line, or a bar-wide random-mute draw (which draws on every
// frame of its sixteenth). May be early, never late. Audio thread, after a frame
// step; kNoLineEvent when no line plays.
std::int64_t nextLineEventFrame(const EngineState& state);

// Writes the positions a frame step would leave for the frame counter `counter`.
void storeLinePositions(EngineState& state, std::int64_t counter);

}  // namespace tickora::engine
