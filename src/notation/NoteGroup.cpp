/*
 * Implements the value type for one beamed group: construction from subdivisions or from signed
 * note lengths, queries that count and classify subdivisions and elements, copies that renumber or
 * move elements to their place in a pattern, and the identity hash. Construction runs in a fixed
 * order. The length is stored first, then the subdivisions, from which the subdivision note value
 * is derived; then the elements are rebuilt. Only after that are the two hashes and the complexity
 * computed from the result. Count queries read subdivisions_, while queries about written values
 * read elements_.
 */
#include "notation/NoteGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "notation/TimeSignature.h"
#include "platform/DevLog.h"

namespace tickora::notation {

NoteGroup::NoteGroup() = default;

NoteGroup::NoteGroup(std::vector<Subdivision> subdivisions, int noteGroupLengthIn16ths) {
    // Counted before the list is moved away. For example, {note, rest, rest} allows rests, while a
    // single visible rest does not.
    const auto visibleRests =
        std::count_if(subdivisions.begin(), subdivisions.end(),
                      [](const Subdivision& s) { return s.state() == SubdivisionState::visibleRest; });
    allowRests_ = visibleRests >= 2;
    // Also taken before the move, to seed the combined hash.
    const auto inputCount = static_cast<std::int64_t>(subdivisions.size());
    // The length goes in first because storeSubdivisions derives the subdivision value from it.
    setNoteGroupLengthIn16ths(noteGroupLengthIn16ths);
    storeSubdivisions(std::move(subdivisions));
    rebuildElements();
    // Seed 0 makes the visual hash depend only on the written elements. Seeding with the input
    // count makes idCombo differ when the same written elements come from a different number of
    // subdivisions.
    idVisual_ = elementsHash(elements_, 0);
    idCombo_ = elementsHash(elements_, inputCount);
    complexity_ = rateComplexity(*this);
}

NoteGroup NoteGroup::fromNoteLengths(const std::vector<int>& noteLengths, int noteGroupLengthIn16ths) {
    std::vector<Subdivision> subdivisions;
    for (int k : noteLengths) {
        // 0 has no meaning, and the most negative int has no magnitude.
        if (k == 0 || k == std::numeric_limits<int>::min()) continue;
        // Example: {2, -2} yields note, held, visible rest, held. That is four subdivisions with
        // one visible rest, so rests are not allowed.
        subdivisions.emplace_back(k > 0 ? SubdivisionState::note : SubdivisionState::visibleRest);
        // The held steps of one entry are copies of one subdivision and share its id.
        const Subdivision held(SubdivisionState::consolidatedRest);
        for (int i = 1; i < std::abs(k); ++i) subdivisions.push_back(held);
    }
    return NoteGroup(std::move(subdivisions), noteGroupLengthIn16ths);
}

void NoteGroup::storeSubdivisions(std::vector<Subdivision> subdivisions) {
    subdivisions_ = std::move(subdivisions);
    // With no subdivisions or no positive length, the previous subdivision value stays.
    if (!subdivisions_->empty() && length_ > 0) {
        subdivisionNoteType_ = NoteOrRestElement::subdivisionNoteType(numberOfSubdivisions(), length_);
        // The group count is reset to 1 whenever a value is derived.
        numberOfGroups_ = 1;
    }
}

void NoteGroup::setSubdivisions(std::vector<Subdivision> subdivisions) {
    storeSubdivisions(std::move(subdivisions));
    rebuildElements();
}

void NoteGroup::setNoteGroupLengthIn16ths(int length) {
    const int old = length_;
    length_ = length;
    // Only a change to a new positive length re-derives the value; setting the same length again
    // changes nothing else.
    if (length != old && !subdivisions_->empty() && length > 0) {
        subdivisionNoteType_ = NoteOrRestElement::subdivisionNoteType(numberOfSubdivisions(), length_);
        numberOfGroups_ = 1;
    }
}

int NoteGroup::numberOfNotes() const {
    return static_cast<int>(
        std::count_if(subdivisions_->begin(), subdivisions_->end(),
                      [](const Subdivision& s) { return s.state() == SubdivisionState::note; }));
}

int NoteGroup::numberOfVisibleElements() const {
    return static_cast<int>(
        std::count_if(subdivisions_->begin(), subdivisions_->end(),
                      [](const Subdivision& s) { return s.state() != SubdivisionState::consolidatedRest; }));
}

std::vector<int> NoteGroup::noteIndices() const {
    std::vector<int> indices;
    for (int i = 0; i < numberOfSubdivisions(); ++i) {
        if ((*subdivisions_)[i].state() == SubdivisionState::note) indices.push_back(i);
    }
    return indices;
}

std::vector<std::int64_t> NoteGroup::accents() const {
    std::vector<std::int64_t> values;
    for (const auto& s : *subdivisions_) {
        if (s.state() != SubdivisionState::note) continue;
        if (auto accent = s.attachmentAccent()) values.push_back(*accent);
    }
    return values;
}

bool NoteGroup::startsWithAccent() const {
    return !subdivisions_->empty() && subdivisions_->front().attachmentAccent().has_value();
}

std::optional<NoteValueBase64> NoteGroup::shortestNoteValue() const {
    if (elements_.empty()) return std::nullopt;
    // Smallest by the ordering of the NoteValueBase64 enum.
    auto it = std::min_element(elements_.begin(), elements_.end(),
                               [](const auto& a, const auto& b) { return a.type < b.type; });
    return it->type;
}

bool NoteGroup::isEvenlySubdivided() const {
    const int n = numberOfSubdivisions();
    if (n == 0) return false;
    // Example with length 4: three subdivisions are neither a power of two nor a divisor of 4, so
    // the result is false; two or four give true.
    return isPowerOfTwo(n) || length_ % n == 0;
}

bool NoteGroup::isEvenlySubdivided(bool minimumEighth) const {
    if (!isEvenlySubdivided()) return false;
    if (!minimumEighth) return true;
    auto shortest = shortestNoteValue();
    // Also needs the shortest written value to be at least 8 sixty-fourths, an eighth; a group
    // with no elements gives false.
    return shortest && rawValue(*shortest) > 7;
}

bool NoteGroup::isTuplet() const {
    return isTuplet(numberOfSubdivisions(), length_, subdivisionNoteType_);
}

bool NoteGroup::isTuplet(int count, int length, NoteValueBase64 noteType) {
    // No subdivisions counts as a tuplet.
    if (count <= 0) return true;
    // The length in 16ths becomes 64ths. A group of length 4 spans 16: four subdivisions give 4
    // each, a plain value, while three leave a remainder and so make a tuplet.
    const long long sixtyFourths = 4LL * length;
    if (sixtyFourths % count != 0) return true;
    const auto whole = noteValueBase64FromRaw(sixtyFourths / count);
    if (!whole) return true;
    // An exact value that differs from the stored subdivision value is logged and still treated as
    // a tuplet.
    if (*whole == noteType) return false;
    DevLog::write("using tuplet to represent different note type");
    return true;
}

bool NoteGroup::isTripletBased() const {
    const int n = numberOfSubdivisions();
    // Checks the subdivision count only; the length is not considered.
    return n == 3 || n == 6 || n == 12;
}

bool NoteGroup::hasDottedNote() const {
    // Only single dots count; double-dotted values do not.
    return std::any_of(elements_.begin(), elements_.end(),
                       [](const auto& e) { return dotCount(e.type) == 1; });
}

bool NoteGroup::hasElement(int atSubdivision) const {
    return std::any_of(elements_.begin(), elements_.end(),
                       [&](const auto& e) { return e.subdivisionIndex == atSubdivision; });
}

double NoteGroup::hasOpenHiHatMark() const {
    // Returns 1.0 or 0.0 rather than a bool.
    return std::any_of(elements_.begin(), elements_.end(), [](const auto& e) { return e.hasOpenHiHat(); })
               ? 1.0
               : 0.0;
}

int NoteGroup::lowestVoicePosition() const {
    if (elements_.empty()) return 0;
    // The minimum of each element's highestNoteOffset; 0 when there are no elements.
    int lowest = elements_.front().highestNoteOffset();
    for (const auto& e : elements_) lowest = std::min(lowest, e.highestNoteOffset());
    return lowest;
}

bool NoteGroup::isDisplaceable() const {
    // Needs at least two subdivisions and at least one that is not a note.
    return numberOfSubdivisions() >= 2 && numberOfNotes() != numberOfSubdivisions();
}

std::string NoteGroup::singleNoteGlyph() const {
    return standAloneGlyphs(subdivisionNoteType_).note;
}

std::string NoteGroup::singleRestGlyph() const {
    return standAloneGlyphs(subdivisionNoteType_).rest;
}

std::string NoteGroup::glyph(const Subdivision& subdivision) const {
    switch (subdivision.state()) {
        case SubdivisionState::note:
            return singleNoteGlyph();
        case SubdivisionState::consolidatedRest:
            return "~";
        case SubdivisionState::visibleRest:
            return singleRestGlyph();
    }
    return "?";
}

NoteGroup NoteGroup::renumbered(int subdivisionOffset, int elementOffset, int noteOffset) const {
    NoteGroup copy = *this;
    copy.renumber(subdivisionOffset, elementOffset, noteOffset);
    return copy;
}

// Offsets are added to the current subdivision index and note number, so renumbering twice shifts
// them twice. The element index in the pattern is rebuilt from the in-group index, so it reflects
// only the last offset.
void NoteGroup::renumber(int subdivisionOffset, int elementOffset, int noteOffset) {
    for (auto& e : elements_) {
        e.subdivisionIndex += subdivisionOffset;
        e.elementIndexInRhythmPattern = e.elementIndexInNoteGroup + elementOffset;
        // Rests lose any note number; a note without one counts from 0.
        e.noteNumber = e.isRest ? std::nullopt : std::optional<int>(e.noteNumber.value_or(0) + noteOffset);
    }
}

NoteGroup NoteGroup::barRelative(double positionOffset, bool swing) const {
    NoteGroup copy = *this;
    copy.offsetPositions(positionOffset, swing);
    return copy;
}

void NoteGroup::offsetPositions(double positionOffset, bool swing) {
    for (auto& e : elements_) {
        e.sequencerInfo.position += positionOffset;
        // Swing only adds marks: a swingable flag already set is never cleared. Without swing,
        // only positions change.
        if (swing && !e.sequencerInfo.swingable) {
            e.sequencerInfo.swingable = detectSwingType(e.sequencerInfo.position);
        }
    }
}

void NoteGroup::updateElement(int index, NoteOrRestElement element) {
    // An out-of-range index is logged and the element list stays as it was.
    if (index < 0 || index >= static_cast<int>(elements_.size())) {
        DevLog::write(
            "Attempting to update invalid noteOrRestElement index - probably a note group over bar line");
        return;
    }
    elements_[index] = std::move(element);
}

std::optional<NoteValueBase64> NoteGroup::subdivisionNoteType(const std::vector<Subdivision>& subdivisions,
                                                              int length) {
    // None for an empty list or a length below 1.
    if (subdivisions.empty() || length < 1) return std::nullopt;
    return NoteOrRestElement::subdivisionNoteType(static_cast<int>(subdivisions.size()), length);
}

bool NoteGroup::canCollapse(const std::vector<Subdivision>& subdivisions) {
    const auto n = static_cast<long long>(subdivisions.size());
    // A power-of-two count is already plain and never collapses.
    if (isPowerOfTwo(n)) return false;
    std::vector<long long> visible;
    for (long long i = 0; i < n; ++i) {
        if (subdivisions[i].state() != SubdivisionState::consolidatedRest) visible.push_back(i);
    }
    const auto m = static_cast<long long>(visible.size());
    // The visible subdivisions must start at 0, number a power of two and divide the count. For
    // example, six subdivisions visible at 0 and 3 collapse with step 3, while visible at 0, 2 and
    // 4 fails because three is not a power of two.
    if (!isPowerOfTwo(m) || visible.front() != 0 || n % m != 0) return false;
    const long long step = n / m;
    for (long long i = 0; i < m; ++i) {
        if (visible[i] != i * step) return false;
    }
    return true;
}

std::int64_t NoteGroup::elementsHash(const std::vector<NoteOrRestElement>& elements, std::int64_t seed) {
    // Unsigned arithmetic wraps by definition; the bits are those of a
    // wrapping signed 64-bit computation.
    std::uint64_t h = static_cast<std::uint64_t>(seed) + 527u;
    for (const auto& e : elements) {
        // Each element mixes in its raw value and then a note/rest bit, so the same values with a
        // rest in a different place hash differently.
        h = h * 31u + static_cast<std::uint64_t>(static_cast<std::int64_t>(rawValue(e.type)));
        h = h * 31u + (e.isRest ? 0u : 1u);
    }
    return static_cast<std::int64_t>(h);
}

std::string NoteGroup::description() const {
    std::ostringstream out;
    out << "NoteGroup:\n  numberOfSubdivisions: " << numberOfSubdivisions()
        << "\n  noteGroupLengthIn16ths: " << length_ << "\n  stringRendering: [";
    for (std::size_t i = 0; i < stringRendering_->size(); ++i) {
        out << (i ? ", " : "") << '"' << (*stringRendering_)[i] << '"';
    }
    out << "]\n)";
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        const auto& e = elements_[i];
        out << (i ? "\n" : "") << "[" << e.subdivisionIndex << "] index: " << e.subdivisionIndex
            << ", length: " << rawValue(e.type) << ", isRest: " << (e.isRest ? "true" : "false");
    }
    return out.str();
}

bool operator==(const NoteGroup& a, const NoteGroup& b) {
    // Tuplets match when both pointers are the same object (or both empty), or when both point to
    // equal values.
    const bool sameTuplet = a.tuplet_ == b.tuplet_ || (a.tuplet_ && b.tuplet_ && *a.tuplet_ == *b.tuplet_);
    // id_ is compared along with the content and the derived fields.
    return sameTuplet && a.elements_ == b.elements_ && a.numberOfGroups_ == b.numberOfGroups_ &&
           a.id_ == b.id_ && a.idVisual_ == b.idVisual_ && a.idCombo_ == b.idCombo_ &&
           a.subdivisions_ == b.subdivisions_ && a.complexity_ == b.complexity_ &&
           a.allowRests_ == b.allowRests_ && a.length_ == b.length_ &&
           a.stringRendering_ == b.stringRendering_ && a.subdivisionNoteType_ == b.subdivisionNoteType_;
}

}  // namespace tickora::notation
