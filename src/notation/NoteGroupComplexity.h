// The difficulty level of a note group, from plain quarters and eighths up to
// sextuplet and thirty-second groupings, plus `custom` for everything else.
// Levels compare by their raw value.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "notation/PickerDisplayable.h"

namespace tickora::notation {

class NoteGroup;

enum class NoteGroupComplexity : int {
    quarterOr2x8ths = 0,
    include4x16ths = 1,
    include8thRest = 2,
    include1eAndOr1AndA = 3,
    includeFullTriplets = 4,
    includeAll16thOptions = 5,
    includePartialTriplets = 6,
    includeCommonSextupletAnd32nds = 7,
    custom = 8,
};

constexpr int rawValue(NoteGroupComplexity c) {
    return static_cast<int>(c);
}
std::optional<NoteGroupComplexity> noteGroupComplexityFromRaw(long long raw);
const std::vector<NoteGroupComplexity>& allNoteGroupComplexities();

// Picker texts ("Level 1" ... "Custom").
std::string title(NoteGroupComplexity level);
std::string explanation(NoteGroupComplexity level);

// The level of a single group, judged from its subdivisions and written values.
NoteGroupComplexity rateComplexity(const NoteGroup& group);

static_assert(PickerDisplayable<NoteGroupComplexity>);

}  // namespace tickora::notation
