/*
 * Turns a stored note-group entry into a NoteGroup and back. An entry is either a bare note count
 * or a list whose second item holds one integer step per subdivision. stepValues reduces both
 * forms to those steps, and makeSubdivisions turns each step into a note (positive, the step as
 * its length) or a rest (zero consolidated, negative visible). Accent and sound lists are handed
 * out note by note through Cursor, so rests consume none of them. makeNoteGroupInput writes a
 * group back in the shorter form when it can.
 */
#include "rhythm/tools/DefaultNoteGroupDataHandler.h"

#include <cmath>
#include <limits>

#include "notation/NoteGroupLimits.h"
#include "notation/NoteValue.h"
#include "platform/DevLog.h"
#include "rhythm/tools/StoredNumbers.h"

namespace tickora {

using notation::NoteGroup;
using notation::NoteGroupInputError;
using notation::Subdivision;
using notation::SubdivisionState;
using notation::TickoraAttachment;

namespace {

// Logged and returned for entries that are neither a whole number nor a non-empty list.
Error unparseable() {
    DevLog::write("Can't parse notegroup input");
    return notation::noteGroupInputError(NoteGroupInputError::unparseable, "Can't parse notegroup input");
}

// The step values an entry stands for; an empty list where the entry gives none.
Result<std::vector<std::int64_t>> stepValues(const Value& input, std::int64_t length) {
    if (auto n = wholeNumber(input)) {
        if (*n < 0) {
            return notation::noteGroupInputError(
                NoteGroupInputError::invalidNoteCount,
                "Negative note count in notegroup input: " + std::to_string(*n));
        }
        // Zero and one both cover the whole group from a single first entry: -1 marks a visible
        // rest, 1 a note.
        if (*n <= 1) {
            const std::int64_t first = *n == 0 ? -1 : 1;
            // A single note or rest over a length no single value writes
            // becomes one step per sixteenth.
            if (notation::noteValueBase16FromRaw(length)) return std::vector<std::int64_t>{first};
            // The length doubles as the step count here, so it is checked as a count before it
            // sizes the vector.
            if (auto bounds = notation::checkNoteGroupBounds(length, length); !bounds) return bounds.error();
            // A count of 1 over a length L with no single value gives L steps {1, 0, ..., 0}: a
            // one-step note, then L-1 consolidated rests.
            std::vector<std::int64_t> values(static_cast<std::size_t>(length), 0);
            values[0] = first;
            return values;
        }
        // More notes than the bounds allow for this length are refused before n steps are
        // allocated.
        if (auto bounds = notation::checkNoteGroupBounds(*n, length); !bounds) return bounds.error();
        return std::vector<std::int64_t>(static_cast<std::size_t>(*n), 1);
    }
    const Array* array = input.asArray();
    if (!array || array->empty()) return unparseable();
    // A list with only its first item carries no steps and yields no subdivisions rather than an
    // error.
    if (array->size() < 2) return std::vector<std::int64_t>{};
    const Array* steps = (*array)[1].asArray();
    if (!steps) return std::vector<std::int64_t>{};
    // Checked before the copy, so an oversized list is refused without walking it.
    if (auto bounds = notation::checkNoteGroupBounds(static_cast<std::int64_t>(steps->size()), length);
        !bounds) {
        return bounds.error();
    }
    std::vector<std::int64_t> values;
    values.reserve(steps->size());
    for (const Value& step : *steps) {
        auto number = wholeNumber(step);
        // One non-integer step discards the whole list, again as an empty result and not an error.
        if (!number) return std::vector<std::int64_t>{};  // not a list of integers
        values.push_back(*number);
    }
    return values;
}

// Hands out a list's entries one by one; a missing or exhausted list gives none.
class Cursor {
  public:
    // Keeps a reference, so the list must outlive the cursor; makeSubdivisions keeps both within
    // one call.
    explicit Cursor(const OptionalIntList& list) : list_(list) {}
    std::optional<std::int64_t> next() {
        if (!list_ || index_ >= list_->size()) return std::nullopt;
        return (*list_)[index_++];
    }

  private:
    const OptionalIntList& list_;
    std::size_t index_ = 0;
};

}  // namespace

// Fails with whatever makeSubdivisions reports; the length is narrowed to int for the group.
Result<NoteGroup> DefaultNoteGroupDataHandler::makeNoteGroup(const Value& input, std::int64_t length,
                                                             const OptionalIntList& accents,
                                                             const OptionalIntList& line1Sounds,
                                                             const OptionalIntList& line2Sounds) const {
    auto subdivisions = makeSubdivisions(input, length, accents, line1Sounds, line2Sounds);
    if (!subdivisions) return subdivisions.error();
    return NoteGroup(std::move(subdivisions).value(), static_cast<int>(length));
}

Result<std::vector<Subdivision>> DefaultNoteGroupDataHandler::makeSubdivisions(
    const Value& input, std::int64_t length, const OptionalIntList& accents,
    const OptionalIntList& line1Sounds, const OptionalIntList& line2Sounds) const {
    // Validates the length on its own first, with no notes, since stepValues may size a vector
    // from it.
    if (auto bounds = notation::checkNoteGroupBounds(0, length); !bounds) return bounds.error();
    auto values = stepValues(input, length);
    if (!values) return values.error();

    // The three cursors advance only on notes: values {2, -1, 1} with accents {3, 5} give a
    // two-step note accented 3, a visible rest, then a one-step note accented 5.
    Cursor accent(accents), line1(line1Sounds), line2(line2Sounds);
    std::vector<Subdivision> subdivisions;
    subdivisions.reserve(values->size());
    for (std::int64_t value : *values) {
        if (value > 0) {
            TickoraAttachment attachment{accent.next(), line1.next(), line2.next()};
            const int noteLength =
                static_cast<int>(std::min<std::int64_t>(value, std::numeric_limits<int>::max()));
            subdivisions.emplace_back(SubdivisionState::note, attachment, noteLength);
        } else {
            TickoraAttachment attachment;
            // A rest gets accent 0 only when an accent list exists, and takes nothing from that
            // list.
            if (accents) attachment.accent = 0;
            subdivisions.emplace_back(
                value == 0 ? SubdivisionState::consolidatedRest : SubdivisionState::visibleRest, attachment);
        }
    }
    return subdivisions;
}

NoteGroupInput DefaultNoteGroupDataHandler::makeNoteGroupInput(const NoteGroup& group) const {
    NoteGroupInput result;
    result.noteGroupLengthIn16ths = group.noteGroupLengthIn16ths();
    // When every subdivision is a note, only the bare count is written.
    if (group.numberOfNotes() == group.numberOfSubdivisions()) {
        result.input = Value(group.numberOfNotes());
        return result;
    }
    // Otherwise the entry is [count, step lengths, note indices, rendered glyphs]; stepValues
    // reads back only the second item.
    Array steps, notes, glyphs;
    for (const auto& subdivision : group.subdivisions()) steps.emplace_back(subdivision.noteLength());
    for (int index : group.noteIndices()) notes.emplace_back(index);
    for (const auto& glyph : group.stringRendering()) glyphs.emplace_back(glyph);
    result.input = Value(Array{Value(group.numberOfSubdivisions()), Value(std::move(steps)),
                               Value(std::move(notes)), Value(std::move(glyphs))});
    return result;
}

}  // namespace tickora
