// The bridge between a rhythm line's stored rate-list entries and note groups.
// An entry is a number n (n equal notes over the group's length; 0 a rest) or
// the array [subdivision count, per-step values, note positions, glyph
// strings], where a positive step value is a note (its length in steps), 0 a
// held step and a negative value a visible rest.
//
// Entries come from the store and from library files, so they are bounded:
// a zero, negative or absurd length, a negative note count or more steps than
// a group may hold is refused with an error, before anything is allocated.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "notation/NoteGroup.h"
#include "platform/Error.h"
#include "platform/Value.h"

namespace tickora {

// One optional value per note, in note order (accents, or sticking sounds).
using OptionalIntList = std::optional<std::vector<std::optional<std::int64_t>>>;

struct NoteGroupInput {
    Value input;
    int noteGroupLengthIn16ths = 0;
};

class NoteGroupDataHandler {
  public:
    virtual ~NoteGroupDataHandler() = default;

    // Notes take the next accent, line-1 and line-2 sound from their own lists;
    // rests take none (accent 0 when an accent list is given).
    virtual Result<notation::NoteGroup> makeNoteGroup(
        const Value& input, std::int64_t noteGroupLengthIn16ths,
        const OptionalIntList& accents = std::nullopt, const OptionalIntList& line1Sounds = std::nullopt,
        const OptionalIntList& line2Sounds = std::nullopt) const = 0;

    // The entry that stores the group: the note count when every step is a
    // note, otherwise the four-entry array (glyph strings byte for byte).
    virtual NoteGroupInput makeNoteGroupInput(const notation::NoteGroup& group) const = 0;
};

}  // namespace tickora
