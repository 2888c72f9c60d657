// How the settings of one rhythm line are written into its slot of the engine
// record. A whole-holder load writes them all; an editor that changes one setting
// of one line writes just that one. Both go through these, so a setting means the
// same whichever road it takes. Main thread; the slot's lists only while its
// holder does not play (see EngineState).
#pragma once

#include <array>
#include <cstdint>

#include "engine/EngineState.h"
#include "engine/StaticLoadedMetronome.h"

namespace tickora::engine {

// Sixteenths in a bar of top over a bar-line bottom; 0 for a bottom of 0.
std::int64_t sixteenthsPerBarFor(std::int64_t top, std::int64_t barlineBottom);

// Roles 1-16 of the slot. An index past the catalogue plays the crash; the
// rotation size is taken only for spoken counts (negative indexes), which rotate.
void writeSoundRoles(EngineState& state, std::size_t slot,
                     const std::array<SoundRoleSetting, kRolesPerSlot>& roles);
void writeTimeSignature(EngineState& state, std::size_t slot, std::int64_t top, std::int64_t barlineBottom);
// Swing type 0 is stored as 2, the type a line without a choice plays.
void writeSwingType(EngineState& state, std::size_t slot, std::int64_t swingType);
// The preset keeps the delay in hundredths of a delay unit.
void writeDelayValue(EngineState& state, std::size_t slot, std::int64_t hundredths);
// The level of unaccented notes, 1 - L/100 in single precision, where L is the
// mixer's accent override when above 0 and the line's accent level otherwise.
void calculateVolumesForMetronome(EngineState& state, std::size_t slot, float accentVolumeLevel);

}  // namespace tickora::engine
