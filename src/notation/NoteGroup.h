// One beamed unit of a rhythm: a run of equal subdivisions spread over a length
// in sixteenths. From its subdivisions a group derives the value of one
// subdivision, the notes and rests actually written (values, beams, glyphs,
// positions), a tuplet when the subdivisions fit no plain value, two identity
// hashes and a difficulty level.
//
// A group is a value: copying it copies everything except the TupletUI, which
// copies share. Editing operations change the copy they are called on and
// rebuild the derived fields; the identity fields (id, hashes, complexity) are
// set by the creators only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "notation/CopyOnWrite.h"
#include "notation/NoteGroupComplexity.h"
#include "notation/NoteOrRestElement.h"
#include "notation/Subdivision.h"
#include "notation/TupletUI.h"
#include "notation/UUID.h"

namespace tickora::notation {

class NoteGroup {
  public:
    using Complexity = NoteGroupComplexity;

    // An empty group, before any input: no subdivisions, length 0, a 48 value.
    NoteGroup();
    // Builds the written elements, hashes and rating from the subdivisions.
    // Rests are allowed when the input holds two or more visible rests.
    NoteGroup(std::vector<Subdivision> subdivisions, int noteGroupLengthIn16ths);
    // Each entry k is one note (k > 0) or visible rest (k < 0) followed by
    // |k| - 1 held steps; 0 entries are skipped. Callers bound the sizes.
    static NoteGroup fromNoteLengths(const std::vector<int>& noteLengths, int noteGroupLengthIn16ths);

    // Stored fields.
    const std::vector<NoteOrRestElement>& noteOrRestElements() const { return elements_; }
    // For copies that re-position or re-beam elements; the glyph list stays.
    void setNoteOrRestElements(std::vector<NoteOrRestElement> elements) { elements_ = std::move(elements); }
    const std::shared_ptr<TupletUI>& tuplet() const { return tuplet_; }
    int numberOfGroups() const { return numberOfGroups_; }
    const UUID& id() const { return id_; }
    std::int64_t idUniqueToNoteRestVisual() const { return idVisual_; }
    std::int64_t idUniqueToNoteRestAndSubdivisionCombo() const { return idCombo_; }
    const std::vector<Subdivision>& subdivisions() const { return *subdivisions_; }
    // Stores the list, re-derives the subdivision value and rebuilds.
    void setSubdivisions(std::vector<Subdivision> subdivisions);
    Complexity complexity() const { return complexity_; }
    bool allowRests() const { return allowRests_; }
    int noteGroupLengthIn16ths() const { return length_; }
    // Re-derives the subdivision value only; callers follow with rebuildElements().
    void setNoteGroupLengthIn16ths(int length);
    const std::vector<std::string>& stringRendering() const { return *stringRendering_; }
    NoteValueBase64 subdivisionNoteType() const { return subdivisionNoteType_; }

    // Derived values.
    int numberOfSubdivisions() const { return static_cast<int>(subdivisions_->size()); }
    int numberOfNotes() const;
    int numberOfVisibleElements() const;
    std::vector<int> noteIndices() const;
    std::vector<std::int64_t> accents() const;
    bool startsWithAccent() const;
    // None for a group without elements.
    std::optional<NoteValueBase64> shortestNoteValue() const;
    // False for a group without subdivisions.
    bool isEvenlySubdivided() const;
    bool isEvenlySubdivided(bool minimumEighth) const;
    bool isTuplet() const;
    bool isEmptyTuplet() const { return numberOfNotes() == 0 && isTuplet(); }
    bool isTriplet() const { return length_ == 4 && numberOfSubdivisions() == 3; }
    bool isSextuplet() const { return length_ == 4 && numberOfSubdivisions() == 6; }
    bool isTripletBased() const;
    bool hasDottedNote() const;
    bool hasElement(int atSubdivision) const;
    double hasOpenHiHatMark() const;
    int lowestVoicePosition() const;
    bool canDoubleTime() const { return length_ > 1; }
    bool isDisplaceable() const;
    std::string singleNoteGlyph() const;
    std::string singleRestGlyph() const;
    std::string glyph(const Subdivision& subdivision) const;

    // Editing.
    void rebuildElements();
    void setAllowRests(bool allow);
    void toggleSubdivision(int index);
    void splitNotes();
    void invertNotes();
    void doubleTime();
    void halfTime();
    void displace(int amount);
    void interpretAsQuintuplets();
    void interpretAsSeptuplets();

    // Copies for a pattern: element numbering continued from running totals,
    // and positions measured from the start of a bar (optionally marking the
    // off-beats that swing can delay).
    NoteGroup renumbered(int subdivisionOffset, int elementOffset, int noteOffset) const;
    NoteGroup barRelative(double positionOffset, bool swing) const;
    // The same changes in place, for callers that already hold a copy.
    void renumber(int subdivisionOffset, int elementOffset, int noteOffset);
    void offsetPositions(double positionOffset, bool swing);
    // Runs `change` on every element in place (derived fields are not rebuilt).
    template <typename F>
    void updateEachElement(F&& change) {
        for (auto& e : elements_) change(e);
    }
    // Replaces one element; an index outside the list is logged and ignored.
    void updateElement(int index, NoteOrRestElement element);

    // Called on the first of two groups that together fill a beat: copies of
    // both with the beams carried across their boundary, or none when the
    // boundary cannot be beamed. Only beam types change; glyphs stay.
    std::optional<std::pair<NoteGroup, NoteGroup>> joiningBeams(const NoteGroup& second) const;

    static std::optional<NoteValueBase64> subdivisionNoteType(const std::vector<Subdivision>& subdivisions,
                                                              int length);
    static bool isTuplet(int count, int length, NoteValueBase64 noteType);
    static bool canCollapse(const std::vector<Subdivision>& subdivisions);
    bool canCollapse() const { return canCollapse(*subdivisions_); }
    // The identity hash of written values and the note/rest pattern, wrapping.
    static std::int64_t elementsHash(const std::vector<NoteOrRestElement>& elements, std::int64_t seed);

    std::string description() const;

    // The group in a compact link: "4(2,-2)", its length and the length in
    // subdivisions of each note (rests negative). RhythmPatternLink.cpp.
    std::string compactToken() const;
    // None for a malformed token or one outside the note-group bounds.
    static std::optional<NoteGroup> fromCompactToken(std::string_view token);

    friend bool operator==(const NoteGroup& a, const NoteGroup& b);

  private:
    void storeSubdivisions(std::vector<Subdivision> subdivisions);
    void interpretWithHeldSteps(const std::vector<int>& insertionIndices);

    std::vector<NoteOrRestElement> elements_;
    std::shared_ptr<TupletUI> tuplet_;
    int numberOfGroups_ = 1;
    UUID id_;
    std::int64_t idVisual_ = 0;
    std::int64_t idCombo_ = 0;
    CopyOnWrite<std::vector<Subdivision>> subdivisions_;
    Complexity complexity_ = Complexity::custom;
    bool allowRests_ = false;
    int length_ = 0;
    CopyOnWrite<std::vector<std::string>> stringRendering_{std::vector<std::string>{"?"}};
    NoteValueBase64 subdivisionNoteType_ = NoteValueBase64::dottedHalf;
};

}  // namespace tickora::notation
