/*
 * Defines a single written note or rest: its value, position in the group, beam shape, glyph,
 * voices, modifiers and attachment. withChanges makes edited copies and recomputes the glyph when
 * the value, beam or rest flag changes. subdivisionNoteType chooses the written value for n
 * entries over L sixteenths, and rebuildElements relies on it. leftBeamCount and rightBeamCount
 * derive beam counts from neighbouring elements, following the same cases as the rebuild's beam
 * pass.
 */
#include "notation/NoteOrRestElement.h"

#include <algorithm>
#include <cmath>

namespace tickora::notation {

NoteOrRestElement::NoteOrRestElement(NoteValueBase64 type_, std::optional<int> noteNumber_,
                                     int subdivisionIndex_, int elementIndexInNoteGroup_,
                                     std::optional<int> elementIndexInRhythmPattern_, BeamType beamType_,
                                     std::string glyph_, int lengthInSubdivisions_,
                                     SequencerInfo sequencerInfo_, bool isRest_, int bar_,
                                     std::vector<NoteVoice> voices_, std::optional<NoteModifiers> modifiers_,
                                     int parentNoteGroupIndex_, std::optional<TickoraAttachment> attachment_,
                                     bool isMuted_)
    : type(type_),
      noteNumber(noteNumber_),
      subdivisionIndex(subdivisionIndex_),
      elementIndexInNoteGroup(elementIndexInNoteGroup_),
      elementIndexInRhythmPattern(elementIndexInRhythmPattern_.value_or(elementIndexInNoteGroup_)),
      beamType(beamType_),
      glyph(std::move(glyph_)),
      lengthInSubdivisions(lengthInSubdivisions_),
      sequencerInfo(sequencerInfo_),
      isRest(isRest_),
      bar(bar_),
      voices(std::move(voices_)),
      modifiers(std::move(modifiers_)),
      parentNoteGroupIndex(parentNoteGroupIndex_),
      tickoraAttachment(std::move(attachment_)),
      isMuted(isMuted_) {}

// Each field of Changes is optional, and an absent field keeps the current value. The modifiers
// and the attachment are doubly optional: an outer value holding an empty inner one clears the
// field, and an inner value is merged into the field.
NoteOrRestElement NoteOrRestElement::withChanges(const Changes& c) const {
    NoteOrRestElement copy = *this;
    if (c.type) copy.type = *c.type;
    if (c.noteNumber) copy.noteNumber = *c.noteNumber;
    if (c.subdivisionIndex) copy.subdivisionIndex = *c.subdivisionIndex;
    if (c.elementIndexInNoteGroup) copy.elementIndexInNoteGroup = *c.elementIndexInNoteGroup;
    if (c.elementIndexInRhythmPattern) copy.elementIndexInRhythmPattern = *c.elementIndexInRhythmPattern;
    if (c.beamType) copy.beamType = *c.beamType;
    if (c.lengthInSubdivisions) copy.lengthInSubdivisions = *c.lengthInSubdivisions;
    if (c.sequencerInfo) copy.sequencerInfo = *c.sequencerInfo;
    if (c.isRest) copy.isRest = *c.isRest;
    if (c.bar) copy.bar = *c.bar;
    if (c.voices) copy.voices = *c.voices;
    if (c.modifiers) {
        if (!*c.modifiers) {
            copy.modifiers.reset();
        } else {
            // An element with no modifiers merges onto an empty record, so the result equals the
            // given record.
            copy.modifiers = modifiers.value_or(NoteModifiers{}).merging(**c.modifiers);
        }
    }
    if (c.parentNoteGroupIndex) copy.parentNoteGroupIndex = *c.parentNoteGroupIndex;
    if (c.tickoraAttachment) {
        if (!*c.tickoraAttachment) {
            copy.tickoraAttachment.reset();
        } else {
            copy.tickoraAttachment =
                tickoraAttachment ? tickoraAttachment->merging(**c.tickoraAttachment) : **c.tickoraAttachment;
        }
    }
    if (c.isMuted) copy.isMuted = *c.isMuted;
    // The glyph is recomputed only from value, beam and rest changes; changes to other fields keep
    // the old glyph.
    if (c.type || c.beamType || c.isRest) copy.glyph = glyphFor(copy.type, copy.beamType, copy.isRest);
    return copy;
}

NoteValueBase64 NoteOrRestElement::subdivisionNoteType(int n, int L) {
    // Dotted and double-dotted single notes are written as such.
    if (n <= 1 && (L == 3 || L == 6 || L == 7 || L == 12 || L == 14)) {
        return static_cast<NoteValueBase64>(4 * L);
    }
    // n of zero or less is treated as a single entry.
    if (n < 1) n = 1;
    // Single precision on purpose: the band edges and multiple tests decide
    // which value a group is written in, and stored glyphs depend on that.
    const float c = 4.0f * static_cast<float>(L);
    const float d = c / static_cast<float>(n);
    struct Band {
        float low, high;
        int value;
    };
    // d is the number of 64ths per entry. The edges are inclusive, and the gaps between bands (32
    // to 33, 48 to 49, 56 to 57) match no band. For example, n 3 with L 4 gives d of about 5.33,
    // which falls in {4, 8}, and 16 mod 8 is 0, so the value is an eighth.
    static constexpr Band kBands[] = {{1, 2, 2},    {2, 4, 4},    {4, 8, 8},    {8, 16, 16},
                                      {16, 32, 32}, {33, 48, 48}, {49, 56, 56}, {57, 64, 64}};
    // Sixteen entries over a quarter give d = 1, which is a sixty-fourth.
    if (d <= 1.0f) return NoteValueBase64::sixtyFourth;
    for (const Band& band : kBands) {
        if (d >= band.low && d <= band.high) {
            if (std::fmod(c, static_cast<float>(band.value)) == 0.0f) {
                return static_cast<NoteValueBase64>(band.value);
            }
            // For example, L 5 with n 2 gives c 20 and d 10, which falls in {8, 16}. 20 mod 16 is
            // not 0, so the fallback below gives a sixteenth.
            break;  // the next band is never tried
        }
    }
    // The fallback picks the largest of whole, half, quarter, eighth and sixteenth whose length in
    // sixteenths divides L.
    if (L % 16 == 0) return NoteValueBase64::whole;
    if (L % 8 == 0) return NoteValueBase64::half;
    if (L % 4 == 0) return NoteValueBase64::quarter;
    if (L % 2 == 0) return NoteValueBase64::eighth;
    return NoteValueBase64::sixteenth;
}

std::string NoteOrRestElement::beamedGlyph(NoteValueBase64 type, const BeamType& beamType) {
    switch (beamType.kind) {
        case BeamType::Kind::standAlone:
            return standAloneGlyphs(type).note;
        case BeamType::Kind::beamStart:
            return beamGlyph(0, beamType.right.number);
        case BeamType::Kind::beamEnd:
            return beamGlyph(beamType.left.number, 0);
        case BeamType::Kind::middle:
            return beamGlyph(beamType.left.number, beamType.right.number);
    }
    // Reached only for a kind outside the enumerators.
    return "?";
}

std::string NoteOrRestElement::glyphFor(NoteValueBase64 type, const BeamType& beamType, bool isRest) {
    if (!isRest) return beamedGlyph(type, beamType);
    // A rest takes the beamed-rest glyph whenever its beam type is anything other than
    // stand-alone.
    return beamType.isStandAlone() ? standAloneGlyphs(type).rest : beamedRestGlyph(type);
}

BeamCount NoteOrRestElement::leftBeams() const {
    switch (beamType.kind) {
        case BeamType::Kind::beamEnd:
        case BeamType::Kind::middle:
            return beamType.left;
        default:
            // A kind with no beam on this side gives a default BeamCount.
            return {};
    }
}

BeamCount NoteOrRestElement::rightBeams() const {
    switch (beamType.kind) {
        case BeamType::Kind::beamStart:
        case BeamType::Kind::middle:
            return beamType.right;
        default:
            return {};
    }
}

int NoteOrRestElement::lowestNoteOffset() const {
    int lowest = 0;
    for (std::size_t i = 0; i < voices.size(); ++i) {
        const int offset = voices[i].staffOffset();
        // The result is the largest staffOffset among the voices, or 0 when there are no voices.
        lowest = i == 0 ? offset : std::max(lowest, offset);
    }
    return lowest;
}

int NoteOrRestElement::highestNoteOffset() const {
    int highest = 0;
    for (std::size_t i = 0; i < voices.size(); ++i) {
        const int offset = voices[i].staffOffset();
        // The result is the smallest staffOffset among the voices, or 0 when there are no voices.
        highest = i == 0 ? offset : std::min(highest, offset);
    }
    return highest;
}

std::optional<std::string> NoteOrRestElement::flagGlyph() const {
    // Only stand-alone notes get a flag glyph, because beamed notes show their value by their
    // beams.
    if (isRest || !beamType.isStandAlone()) return std::nullopt;
    return notation::flagGlyph(type);
}

std::optional<ElementSymbol> NoteOrRestElement::flagSymbol() const {
    // Unlike flagGlyph, this does not check the beam type.
    if (isRest) return std::nullopt;
    return notation::flagSymbol(type);
}

const ElementSymbol& NoteOrRestElement::restSymbol() const {
    return notation::restSymbol(type);
}

const ElementSymbol& NoteOrRestElement::noteHeadSymbol(const NoteVoice& voice) const {
    // Raw values 32, 48 and 56 (half, dotted half, double-dotted half) take a half note head and
    // 64 takes a whole note head; every other value uses the voice's own head.
    switch (rawValue(type)) {
        case 32:
        case 48:
        case 56:
            return ElementSymbol::noteHalf();
        case 64:
            return ElementSymbol::noteWhole();
        default:
            return voice.noteHeadSymbol();
    }
}

namespace {

// Only beamed values take part as neighbours.
const NoteOrRestElement* beamedNeighbour(const NoteOrRestElement* element) {
    // A neighbour whose value has no beams is treated as absent.
    return element && beamCount(element->type) > 0 ? element : nullptr;
}

bool joined(const NoteOrRestElement& a, const NoteOrRestElement& b) {
    // Two elements join only when both are notes and their group indices differ by one; rests
    // never join.
    return a.isNote() && b.isNote() && std::abs(a.elementIndexInNoteGroup - b.elementIndexInNoteGroup) == 1;
}

}  // namespace

BeamCount NoteOrRestElement::leftBeamCount(const NoteOrRestElement* previous,
                                           const NoteOrRestElement* next) const {
    const NoteOrRestElement* p = beamedNeighbour(previous);
    const NoteOrRestElement* n = beamedNeighbour(next);
    // A beam start has no left side, so it gets a default BeamCount, as does an element with no
    // beamed note before it.
    if (!p || beamType.kind == BeamType::Kind::beamStart) return {};
    const int own = beamCount(type);
    const int pb = beamCount(p->type);
    // For example, a sixteenth (2) after an eighth (1) gives {2, 1}.
    const BeamCount fallback{own, std::max(own - pb, 0)};
    if (joined(*this, *p)) {
        if (!n) return fallback;
        if (!joined(*this, *n)) return {own, 0};
        // This matches the eighth, sixteenth, sixteenth case of the rebuild: the middle note joins
        // left with the previous note's count, {1, 0}.
        if (own > pb && beamCount(n->type) >= own) return {pb, 0};
        return fallback;
    }
    // An element that is not joined on the left but is joined on the right gets a one-beam left
    // side ({1, 0}); otherwise it gets the fallback.
    return (n && joined(*this, *n)) ? BeamCount{1, 0} : fallback;
}

BeamCount NoteOrRestElement::rightBeamCount(const NoteOrRestElement* previous,
                                            const NoteOrRestElement* next) const {
    const NoteOrRestElement* p = beamedNeighbour(previous);
    const NoteOrRestElement* n = beamedNeighbour(next);
    // A beam end has no right side, so it gets a default BeamCount, as does an element with no
    // beamed note after it.
    if (!n || beamType.kind == BeamType::Kind::beamEnd) return {};
    const int own = beamCount(type);
    const int nb = beamCount(n->type);
    const BeamCount fallback{own, std::max(own - nb, 0)};
    if (!p) return fallback;
    // When joined on both sides, the right side uses the smaller count. When joined only on the
    // left, the right side gets a single beam.
    if (joined(*this, *p)) return joined(*this, *n) ? BeamCount{std::min(nb, own), 0} : BeamCount{1, 0};
    return joined(*this, *n) ? fallback : BeamCount{1, 0};
}

}  // namespace tickora::notation
