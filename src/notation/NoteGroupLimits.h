// Bounds on note groups built from outside data (stored rate lists, library
// files, links). Real rhythms stay far below them; a corrupt or hostile value
// is refused with an error before anything is allocated for it.
#pragma once

#include <cstdint>

#include "platform/Error.h"

namespace tickora::notation {

// "A few hundred" subdivisions: a 64-note tuplet split twice still fits.
inline constexpr std::int64_t kMaximumSubdivisionsPerGroup = 512;
// 64 whole notes; longer groups exist in no rhythm the application writes.
inline constexpr std::int64_t kMaximumNoteGroupLengthIn16ths = 1024;

inline constexpr const char* kNoteGroupInputErrorDomain = "NoteGroupInput";

enum class NoteGroupInputError : int {
    unparseable = 1,  // neither a number nor a usable array
    tooManySubdivisions = 2,
    invalidLength = 3,     // zero, negative or too long
    invalidNoteCount = 4,  // a negative count of notes
    invalidSubdivisionState = 5,
    tooManyNoteGroups = 6,     // in one pattern
    noSubdivisions = 7,        // a group that would have nothing to write
};

Error noteGroupInputError(NoteGroupInputError code, std::string description);

// Checks a group's size before it is built.
Status checkNoteGroupBounds(std::int64_t subdivisionCount, std::int64_t lengthIn16ths);

}  // namespace tickora::notation
