// One written note or rest of a note group: its value, beaming, glyph text in
// the "Rhythms" font, articulations, voices, place in time and the
// application's attachment. Elements are rebuilt from a group's subdivisions
// whenever the group changes; nothing here is stored.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "notation/Beam.h"
#include "notation/ElementSymbol.h"
#include "notation/NoteModifiers.h"
#include "notation/NoteValue.h"
#include "notation/NoteVoice.h"
#include "notation/SequencerInfo.h"
#include "notation/Subdivision.h"
#include "notation/VoiceList.h"

namespace tickora::notation {

// A replacement for an optional field: not given (keep), given as none (clear)
// or given with a value.
template <typename T>
using OptionalChange = std::optional<std::optional<T>>;

struct NoteOrRestElement {
    NoteValueBase64 type = NoteValueBase64::quarter;
    std::optional<int> noteNumber = 0;
    int subdivisionIndex = 0;
    int elementIndexInNoteGroup = 0;
    int elementIndexInRhythmPattern = 0;
    BeamType beamType = BeamType::standAlone(0);
    std::string glyph;
    int lengthInSubdivisions = 1;
    SequencerInfo sequencerInfo;
    bool isRest = false;
    int bar = 0;
    VoiceList voices{NoteVoice()};
    std::optional<NoteModifiers> modifiers;
    int parentNoteGroupIndex = 0;
    std::optional<TickoraAttachment> tickoraAttachment;
    bool isMuted = false;

    // The default element: a quarter note, one snare voice, everything else zero.
    NoteOrRestElement() = default;
    // Every field as given; the rhythm-pattern index defaults to the group index.
    NoteOrRestElement(NoteValueBase64 type, std::optional<int> noteNumber, int subdivisionIndex,
                      int elementIndexInNoteGroup, std::optional<int> elementIndexInRhythmPattern,
                      BeamType beamType, std::string glyph, int lengthInSubdivisions,
                      SequencerInfo sequencerInfo, bool isRest, int bar, std::vector<NoteVoice> voices,
                      std::optional<NoteModifiers> modifiers, int parentNoteGroupIndex,
                      std::optional<TickoraAttachment> tickoraAttachment, bool isMuted);

    struct Changes {
        std::optional<NoteValueBase64> type{};
        OptionalChange<int> noteNumber{};
        std::optional<int> subdivisionIndex{};
        std::optional<int> elementIndexInNoteGroup{};
        std::optional<int> elementIndexInRhythmPattern{};
        std::optional<BeamType> beamType{};
        std::optional<int> lengthInSubdivisions{};
        std::optional<SequencerInfo> sequencerInfo{};
        std::optional<bool> isRest{};
        std::optional<int> bar{};
        std::optional<std::vector<NoteVoice>> voices{};
        OptionalChange<NoteModifiers> modifiers{};  // a given record is merged into ours
        std::optional<int> parentNoteGroupIndex{};
        OptionalChange<TickoraAttachment> tickoraAttachment{};  // likewise merged
        std::optional<bool> isMuted{};
    };
    // A copy with the given fields replaced. The glyph is recomputed only when
    // the value, the beam type or the rest flag is among them.
    NoteOrRestElement withChanges(const Changes& changes) const;

    // The value of one subdivision of n subdivisions over L sixteenths (n, L >= 1).
    static NoteValueBase64 subdivisionNoteType(int subdivisionCount, int lengthIn16ths);
    // The glyph of a note of that value with that beaming.
    static std::string beamedGlyph(NoteValueBase64 type, const BeamType& beamType);
    // The glyph of a note or rest of that value with that beaming.
    static std::string glyphFor(NoteValueBase64 type, const BeamType& beamType, bool isRest);

    bool isNote() const { return !isRest; }
    bool isSilent() const { return isRest || isMuted; }
    bool hasStem() const { return rawValue(type) < 64; }
    bool isDotted() const { return dotCount(type) == 1; }
    bool isDoubleDotted() const { return dotCount(type) == 2; }
    bool hasOpenHiHat() const { return modifiers && modifiers->otherSymbol == OtherSymbol::openHiHat; }
    BeamCount leftBeams() const;
    BeamCount rightBeams() const;
    // The largest / smallest staff offset among the voices; 0 without voices.
    int lowestNoteOffset() const;
    int highestNoteOffset() const;
    std::optional<std::string> flagGlyph() const;
    std::optional<ElementSymbol> flagSymbol() const;
    const ElementSymbol& restSymbol() const;
    const ElementSymbol& noteHeadSymbol(const NoteVoice& voice) const;
    std::string displayGlyph() const { return glyphFor(type, beamType, isRest); }

    // Beam counts worked out from the neighbours alone.
    BeamCount leftBeamCount(const NoteOrRestElement* previous, const NoteOrRestElement* next) const;
    BeamCount rightBeamCount(const NoteOrRestElement* previous, const NoteOrRestElement* next) const;

    friend bool operator==(const NoteOrRestElement&, const NoteOrRestElement&) = default;
};

}  // namespace tickora::notation
