/*
 * Rates a single note group with a difficulty level and supplies the picker text for each level.
 * Raw values 0 to 8 convert in both directions through noteGroupComplexityFromRaw and
 * allNoteGroupComplexities. title numbers the levels from one, and custom is the exception.
 * rateComplexity reads the group's length, counts, shortest value and subdivision states, then
 * applies its rules in a fixed order where the first match wins. Any group that matches none of
 * the rules is rated custom.
 */
#include "notation/NoteGroupComplexity.h"

#include "notation/NoteGroup.h"
#include "notation/TimeSignature.h"

namespace tickora::notation {

std::optional<NoteGroupComplexity> noteGroupComplexityFromRaw(long long raw) {
    // The bound is the raw value of custom, so any number outside 0..8 gives nullopt instead of an
    // enumerator with no name.
    if (raw < 0 || raw > 8) return std::nullopt;
    return static_cast<NoteGroupComplexity>(raw);
}

const std::vector<NoteGroupComplexity>& allNoteGroupComplexities() {
    // The lambda runs once, on the first call, because initialisation of a function-local static
    // happens only once; later calls return the same vector.
    static const std::vector<NoteGroupComplexity> all = [] {
        std::vector<NoteGroupComplexity> list;
        for (int raw = 0; raw <= 8; ++raw) list.push_back(static_cast<NoteGroupComplexity>(raw));
        return list;
    }();
    return all;
}

std::string title(NoteGroupComplexity level) {
    if (level == NoteGroupComplexity::custom) return "Custom";
    // Raw values count from zero, so include8thRest (raw 2) is titled "Level 3".
    return "Level " + std::to_string(rawValue(level) + 1);
}

std::string explanation(NoteGroupComplexity level) {
    switch (level) {
        case NoteGroupComplexity::quarterOr2x8ths:
            return "Quarter notes and eighth notes";
        case NoteGroupComplexity::include4x16ths:
            return "Introduces basic sixteenth notes";
        case NoteGroupComplexity::include8thRest:
            return "Introduces off-beat eighth notes";
        case NoteGroupComplexity::include1eAndOr1AndA:
            return "Introduces basic 8th/16th combinations";
        case NoteGroupComplexity::includeFullTriplets:
            return "Introduces simple triplets";
        case NoteGroupComplexity::includeAll16thOptions:
            return "Introduces complex 8th/16th combinations with 16th partials.";
        case NoteGroupComplexity::includePartialTriplets:
            return "Introduces triplet partials";
        case NoteGroupComplexity::includeCommonSextupletAnd32nds:
            return "Introduces common sextuplet and 32nd groupings";
        case NoteGroupComplexity::custom:
            return "Choose your own rhythms";
    }
    // Reached only by a value outside the enumerators, such as a cast from an unchecked raw
    // number; it gives an empty string.
    return {};
}

namespace {

// Fails at once when the counts differ, so a three-step group never matches a four-state pattern;
// otherwise it compares the states position by position.
bool statesAre(const NoteGroup& group, std::initializer_list<SubdivisionState> states) {
    const auto& subs = group.subdivisions();
    if (subs.size() != states.size()) return false;
    auto it = states.begin();
    for (const auto& s : subs) {
        if (s.state() != *it++) return false;
    }
    return true;
}

}  // namespace

NoteGroupComplexity rateComplexity(const NoteGroup& group) {
    using C = NoteGroupComplexity;
    using S = SubdivisionState;
    const int n = group.numberOfSubdivisions();
    const int notes = group.numberOfNotes();
    const int visible = group.numberOfVisibleElements();

    // Only groups one quarter long (four sixteenths) are rated; a group of any other length is
    // custom.
    if (group.noteGroupLengthIn16ths() != 4) return C::custom;
    if (!isPowerOfTwo(n)) {
        // Three steps make a triplet: all three sounding gives full triplets, and any held or rest
        // step gives partial triplets. Other counts that are not powers of two (5, 6, 7) are
        // custom.
        if (n == 3) return notes == 3 ? C::includeFullTriplets : C::includePartialTriplets;
        return C::custom;
    }
    if (visible == 1) return C::quarterOr2x8ths;

    const auto shortestValue = group.shortestNoteValue();
    if (!shortestValue) return C::custom;
    // The raw value is the length in 64ths, so 4 is a sixteenth and 8 is an eighth.
    const int shortest = rawValue(*shortestValue);
    bool tryEighthRest = true;
    if (notes == 4 && visible == 4 && shortest == 4) return C::include4x16ths;
    // Two notes whose shortest value is an eighth are two eighths (level 1). With a sixteenth
    // among them, the eighth-rest rule is skipped and the group falls through to the sixteenth
    // rules.
    if (notes == 2) {
        if (shortest == 8) return C::quarterOr2x8ths;
        tryEighthRest = false;
    }
    // Two visible elements with an eighth as the shortest, other than two notes, is an eighth rest
    // with an eighth note.
    if (tryEighthRest && visible == 2 && shortest == 8) return C::include8thRest;
    // The two states patterns are an eighth then two sixteenths, and two sixteenths then an
    // eighth, each written as four sixteenth steps.
    if (statesAre(group, {S::note, S::consolidatedRest, S::note, S::note}) ||
        statesAre(group, {S::note, S::note, S::note, S::consolidatedRest})) {
        return C::include1eAndOr1AndA;
    }
    bool dottedSixteenth = false;
    for (const auto& e : group.noteOrRestElements()) {
        if (e.type == NoteValueBase64::dottedSixteenth) dottedSixteenth = true;
    }
    // Any other mix that reaches a sixteenth and has no dotted sixteenth is level 6; a dotted
    // sixteenth, or a shortest value longer than a sixteenth, leaves the group custom.
    if (shortest == 4 && !dottedSixteenth) return C::includeAll16thOptions;
    return C::custom;
}

}  // namespace tickora::notation
