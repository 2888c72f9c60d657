/*
 * Builds the error values for note-group input and checks a group's step count and length against
 * the limits before the group is built.
 */
#include "notation/NoteGroupLimits.h"

#include <string>

namespace tickora::notation {

Error noteGroupInputError(NoteGroupInputError code, std::string description) {
    return Error(kNoteGroupInputErrorDomain, static_cast<int>(code), std::move(description));
}

Status checkNoteGroupBounds(std::int64_t subdivisionCount, std::int64_t lengthIn16ths) {
    // The length is checked first, so a group that breaks both limits reports the length. The step
    // count has only an upper bound here.
    if (lengthIn16ths < 1 || lengthIn16ths > kMaximumNoteGroupLengthIn16ths) {
        return noteGroupInputError(NoteGroupInputError::invalidLength,
                                   "Note group length out of range: " + std::to_string(lengthIn16ths));
    }
    if (subdivisionCount > kMaximumSubdivisionsPerGroup) {
        return noteGroupInputError(
            NoteGroupInputError::tooManySubdivisions,
            "Too many subdivisions in a note group: " + std::to_string(subdivisionCount));
    }
    return Status::success();
}

}  // namespace tickora::notation
