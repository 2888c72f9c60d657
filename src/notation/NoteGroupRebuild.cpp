// Deriving what a note group writes from its subdivisions: note lengths that
// a single value can express, the collapse of evenly spaced notes, the
// elements with their values and positions, beams and glyphs, and the tuplet.
#include <algorithm>
#include <string>

#include "notation/NoteGroup.h"
#include "notation/TimeSignature.h"
#include "platform/DevLog.h"

namespace tickora::notation {

namespace {

// The written values, in 64ths, below a given length.
int largestNoteValueBelow(long long length) {
    // When no value is shorter than length (length 1, for instance), the result stays 0.
    int best = 0;
    for (NoteValueBase64 v : allNoteValuesBase64()) {
        if (rawValue(v) < length) best = rawValue(v);
    }
    return best;
}

// Walks the notes and visible rests and records how many subdivisions each
// lasts. A held note that no single value expresses is cut to the longest
// value that fits and the remainder becomes a rest (never a tie).
void assignNoteLengths(std::vector<Subdivision>& subs, int subdivisionValue) {
    // A held first step would have no element before it to extend.
    if (!subs.empty() && subs.front().state() == SubdivisionState::consolidatedRest) {
        subs.front().setState(SubdivisionState::visibleRest);  // a group never starts held
    }
    std::size_t k = 0;
    while (k < subs.size()) {
        if (subs[k].state() == SubdivisionState::consolidatedRest) {
            ++k;
            continue;
        }
        std::size_t held = 0;
        while (k + 1 + held < subs.size() &&
               subs[k + 1 + held].state() == SubdivisionState::consolidatedRest) {
            ++held;
        }
        // For example, sixteenth steps (4) with one note and two held steps give length 12, the
        // dotted eighth that subdivisionNoteType also produces for three sixteenths, so the note
        // keeps all three steps.
        const long long length = static_cast<long long>(held + 1) * subdivisionValue;
        if (noteValueBase64FromRaw(length)) {
            subs[k].setStoredNoteLength(static_cast<int>(held + 1));
            k += held + 1;
            continue;
        }
        // The value is at least one step, so k always moves forward even when nothing shorter
        // fits. If length 20 over sixteenth steps is not a written value and 16 is the largest
        // value below it, the note keeps 4 steps.
        const std::size_t fits = std::max<std::size_t>(1, largestNoteValueBelow(length) / subdivisionValue);
        subs[k].setStoredNoteLength(static_cast<int>(fits));
        // The step just after the cut becomes a visible rest, which the loop then handles as an
        // element of its own, taking in any held steps that follow it.
        if (k + fits < subs.size()) subs[k + fits].setState(SubdivisionState::visibleRest);
        k += fits;
    }
}

bool isNoteElement(const NoteOrRestElement& e) {
    return !e.isRest;
}

// Beam type and glyph of every element from its nearest note neighbours.
void beamElements(std::vector<NoteOrRestElement>& elements) {
    const int count = static_cast<int>(elements.size());
    for (int i = 0; i < count; ++i) {
        NoteOrRestElement& element = elements[i];
        const NoteOrRestElement* previous = nullptr;
        const NoteOrRestElement* next = nullptr;
        // The neighbours are the nearest notes on each side, with rests skipped. A rest may
        // therefore lie between an element and its neighbour.
        for (int j = i - 1; j >= 0 && !previous; --j) {
            if (isNoteElement(elements[j])) previous = &elements[j];
        }
        for (int j = i + 1; j < count && !next; ++j) {
            if (isNoteElement(elements[j])) next = &elements[j];
        }
        const bool previousBeamable = previous && isBeamable(previous->type);
        const bool nextBeamable = next && isBeamable(next->type);

        if (element.isRest) {
            // Only rests shorter than a quarter (raw value of 15 or less) that lie between
            // beamable notes get a beamed-rest glyph; every other rest stands alone.
            if (rawValue(element.type) <= 15 && previousBeamable && nextBeamable) {
                element.beamType = BeamType::middle({1, 0}, {1, 0});
                element.glyph = beamedRestGlyph(element.type);
            } else {
                element.beamType = BeamType::standAlone(0);
                element.glyph = standAloneGlyphs(element.type).rest;
            }
            continue;
        }
        if (!isBeamable(element.type)) {
            element.beamType = BeamType::standAlone(0);
            element.glyph = standAloneGlyphs(element.type).note;
            continue;
        }

        const int own = beamCount(element.type);
        const int x = previous ? beamCount(previous->type) : 0;
        const int y = next ? beamCount(next->type) : 0;
        // Adjacent means that the neighbour note is the very next element, with no rest in
        // between. This relies on elementIndexInNoteGroup matching the element's position, which
        // rebuildElements sets.
        const bool previousAdjacent = previous && previous->elementIndexInNoteGroup == i - 1;
        const bool nextAdjacent = next && next->elementIndexInNoteGroup == i + 1;

        BeamCount left;
        if (previousBeamable) {
            if (!previousAdjacent) {
                // A sixteenth (own 2) after an eighth (x 1) that is not separated from it by the
                // tests above gets left {2, 1}.
                left = nextAdjacent ? BeamCount{1, 0} : BeamCount{own, std::max(own - x, 0)};
            } else if (!next) {
                left = {own, std::max(own - x, 0)};
            } else if (!nextAdjacent) {
                left = {own, 0};
            } else if (x < own && y >= own) {
                left = {x, 0};
            } else {
                left = {own, std::max(own - x, 0)};
            }
        }

        std::optional<BeamCount> right;
        if (nextBeamable) {
            if (!previous) {
                right = BeamCount{own, std::max(own - y, 0)};
            } else if (previousAdjacent) {
                // Between adjacent neighbours, the right side uses the smaller of the two counts.
                // A sixteenth between an eighth and a sixteenth gets {2, 0}.
                right = nextAdjacent ? BeamCount{std::min(y, own), 0} : BeamCount{1, 0};
            } else {
                right = nextAdjacent ? BeamCount{own, std::max(own - y, 0)} : BeamCount{1, 0};
            }
        }

        // With no note before it, the element starts a beam. With notes on both sides it is a
        // middle element. With nothing joined on the left it stands alone. Otherwise it ends the
        // beam, or is a middle with an empty right side when the next note cannot be beamed.
        if (right && !previous) {
            element.beamType = BeamType::beamStart(*right);
            element.glyph = beamGlyph(0, own);
        } else if (right) {
            element.beamType = BeamType::middle(left, *right);
            element.glyph = beamGlyph(left.number, right->number);
        } else if (!previous || left.number == 0) {
            element.beamType = BeamType::standAlone(own);
            element.glyph = standAloneGlyphs(element.type).note;
        } else {
            element.beamType = next ? BeamType::middle(left, {0, 0}) : BeamType::beamEnd(left);
            element.glyph = beamGlyph(left.number, 0);
        }
    }
}

std::shared_ptr<TupletUI> makeTuplet(int t, int length, NoteValueBase64 v,
                                     const std::vector<NoteOrRestElement>& elements) {
    if (t <= 1) return nullptr;
    // The length in sixteenths times 4 gives 64ths.
    const long long sixtyFourths = 4LL * length;
    if (sixtyFourths % t == 0) {
        if (auto whole = noteValueBase64FromRaw(sixtyFourths / t)) {
            // When the entries divide the length evenly into the value already chosen, plain notes
            // express the group and no tuplet is needed. Length 4 with t 4 gives 16 / 4 = 4, which
            // is a sixteenth.
            if (*whole == v) return nullptr;
            DevLog::write("using tuplet to represent different note type");
        }
    }
    // normal is how many notes of value v fill the group. A triplet over a quarter (t 3, v eighth)
    // gives 16 / 8 = 2, so the label is "3".
    long long normal = sixtyFourths / rawValue(v);
    long long actual = t;
    // The ratio is halved only when the tuplet covers fewer elements than entries and both numbers
    // are even. Six sixteenth entries written as three elements give 3 against 2 rather than 6
    // against 4.
    if (!(t == static_cast<int>(elements.size()) || t % 2 != 0 || normal % 2 != 0)) {
        normal /= 2;
        actual /= 2;
    }
    std::string label = std::to_string(actual);
    // The ratio is written out only when the normal count is not a power of two, for example
    // "5:3".
    if (!isPowerOfTwo(normal)) {
        label += ':';
        label += std::to_string(normal);
    }
    bool showLine = true;
    if (elements.empty()) {
        showLine = false;
    } else if (!elements.front().isRest && !elements.back().isRest &&
               std::all_of(elements.begin(), elements.end(),
                           [](const auto& e) { return isBeamable(e.type); })) {
        showLine = false;  // the beams already show the grouping
    }
    return TupletUI::make(label, showLine, static_cast<int>(actual), static_cast<int>(normal));
}

}  // namespace

void NoteGroup::rebuildElements() {
    // Note lengths are assigned on a copy, which is then stored, so the element pass below reads
    // steps that have already been cut to expressible lengths.
    std::vector<Subdivision> subs = *subdivisions_;
    assignNoteLengths(subs, rawValue(subdivisionNoteType_));
    storeSubdivisions(std::move(subs));

    // Evenly spaced notes of a group whose size is no power of two are written
    // from the notes alone (two dotted eighths, not a sextuplet).
    std::vector<const Subdivision*> written;
    const bool collapse = canCollapse(*subdivisions_);
    for (const auto& s : *subdivisions_) {
        // When collapsing, held steps are dropped, so t counts only notes and visible rests.
        if (!collapse || s.state() != SubdivisionState::consolidatedRest) written.push_back(&s);
    }
    const int n = numberOfSubdivisions();
    const int t = static_cast<int>(written.size());
    const auto value =
        (t == 0 || length_ < 1)
            ? std::nullopt
            : std::optional<NoteValueBase64>(NoteOrRestElement::subdivisionNoteType(t, length_));
    // An empty group or a length below one leaves the previous elements, tuplet and glyphs as they
    // were.
    if (!value) {
        DevLog::write("ERROR: Can't get a valid subdivision note type");
        return;
    }
    const int v = rawValue(*value);
    // For example, length 4 with t 3 gives each entry a third of a quarter in sequencer time.
    const double quartersPerEntry = length_ * 0.25 / t;
    // This ratio is 1 unless collapsing removed entries. With 6 steps written as 2 entries it is
    // 1/3, so entry 1 maps to step 3.
    const double entriesPerSubdivision = static_cast<double>(t) / n;

    std::vector<NoteOrRestElement> elements;
    int notesSoFar = 0;
    for (int a = 0; a < t; ++a) {
        const Subdivision& entry = *written[a];
        if (entry.state() == SubdivisionState::consolidatedRest) continue;
        int extent = 1;
        while (a + extent < t && written[a + extent]->state() == SubdivisionState::consolidatedRest) ++extent;
        const auto type = noteValueBase64FromRaw(static_cast<long long>(extent) * v);
        if (!type) {
            // Unreachable after the note-length pass; keep the last good state.
            DevLog::write("Can't get a valid note for this length : " + std::to_string(extent));
            return;
        }
        const bool isRest = entry.state() == SubdivisionState::visibleRest;
        NoteOrRestElement element;
        element.type = *type;
        element.noteNumber = isRest ? std::nullopt : std::optional<int>(notesSoFar);
        // The casts truncate toward zero when the ratio does not divide evenly.
        element.subdivisionIndex = static_cast<int>(a / entriesPerSubdivision);
        element.lengthInSubdivisions = static_cast<int>(extent / entriesPerSubdivision);
        element.elementIndexInNoteGroup = static_cast<int>(elements.size());
        element.elementIndexInRhythmPattern = element.elementIndexInNoteGroup;
        element.sequencerInfo = SequencerInfo(a * quartersPerEntry, extent * quartersPerEntry);
        element.isRest = isRest;
        element.voices = entry.voices();
        element.tickoraAttachment = entry.tickoraAttachment();
        if (!isRest) ++notesSoFar;
        elements.push_back(std::move(element));
    }

    beamElements(elements);

    elements_ = std::move(elements);
    // The tuplet is made from the final elements because whether its line shows depends on their
    // rests and values.
    tuplet_ = makeTuplet(t, length_, *value, elements_);
    std::vector<std::string> rendering;
    rendering.reserve(elements_.size());
    for (const auto& e : elements_) rendering.push_back(e.glyph);
    stringRendering_ = std::move(rendering);
}

}  // namespace tickora::notation
