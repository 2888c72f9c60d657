/*
 * Checks the group count first, so when both counts are over their bounds only the too-many-groups
 * error is returned.
 */
#include "notation/EncodedPatternLimits.h"

#include <string>

#include "notation/NoteGroupLimits.h"

namespace tickora::notation {

Status checkEncodedPatternBounds(std::int64_t noteGroupCount, std::int64_t subdivisionCount) {
    if (noteGroupCount > kMaximumNoteGroupsPerPattern) {
        return noteGroupInputError(
            NoteGroupInputError::tooManyNoteGroups,
            "Too many note groups in a rhythm pattern: " + std::to_string(noteGroupCount));
    }
    if (subdivisionCount > kMaximumSubdivisionsPerPattern) {
        return noteGroupInputError(
            NoteGroupInputError::tooManySubdivisions,
            "Too many subdivisions in a rhythm pattern: " + std::to_string(subdivisionCount));
    }
    // Counts at or below their bounds, including zero or negative ones, pass.
    return Status::success();
}

}  // namespace tickora::notation
