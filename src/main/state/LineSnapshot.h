// A stored rhythm line turned into the plain snapshot the engine plays: the
// computed pattern its timing reads (note groups, their lengths, the grace-note
// lead) and the line's stored settings in the engine's terms. Built on the main
// thread; the engine never reads the store.
#pragma once

#include <cstdint>

#include "engine/StaticLoadedMetronome.h"
#include "platform/Value.h"

namespace tickora {

class Metronome;

// More notes in one group than any written rhythm has. A damaged or hostile
// rate list asking for more would make the engine build a grid that size.
inline constexpr std::int64_t kMaximumNotesInGroup = 1024;

// The computed pattern of a line; the settings are left at their defaults.
engine::StaticLoadedMetronome staticLoadedMetronome(Metronome& line);
// One entry of a stored rate list: a count of equal notes, or the four-entry
// array [units, unit values, note positions, glyphs].
engine::RateListEntry rateListEntryFrom(const Value& entry);
// A stored per-note list (stickings, accents) as integers; none for a missing list.
std::vector<std::int64_t> integerListFrom(const Value& list);

}  // namespace tickora
