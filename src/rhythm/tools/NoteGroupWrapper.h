// One note group of a rhythm line, for the editors that change a single group:
// built from the group's rate-list entry and length, edited in place one
// operation at a time, and read back as an entry, a length, accents and the
// labels of its buttons. Every read member shows the group as it is now.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "notation/NoteGroup.h"
#include "platform/Value.h"

namespace tickora {

using IntList = std::vector<std::int64_t>;

class NoteGroupWrapper {
  public:
    // The label of a held subdivision.
    static constexpr const char* kConsolidatedRestLabel = "~";

    // An entry the data handler refuses gives an empty group of that length
    // (logged), so an editor opened on a damaged line still opens.
    NoteGroupWrapper(const Value& input, std::int64_t noteGroupLengthIn16ths,
                     const std::optional<IntList>& accents = std::nullopt,
                     const std::optional<IntList>& line1Sounds = std::nullopt,
                     const std::optional<IntList>& line2Sounds = std::nullopt);

    const notation::NoteGroup& noteGroup() const { return noteGroup_; }

    // The rate-list entry of the group as it is now.
    Value noteRestInfo() const;
    int overNum16ths() const { return noteGroup_.noteGroupLengthIn16ths(); }
    const std::vector<std::string>& stringRendering() const { return noteGroup_.stringRendering(); }
    const std::shared_ptr<notation::TupletUI>& tuplet() const { return noteGroup_.tuplet(); }
    // Empty when the group has no tuplet or the tuplet no label.
    std::string tupletLabel() const;
    std::string consolidatedRestLabel() const { return kConsolidatedRestLabel; }
    std::string singleNoteLabel() const { return noteGroup_.singleNoteGlyph(); }
    std::string singleRestLabel() const { return noteGroup_.singleRestGlyph(); }
    // Per subdivision: a note's length in subdivisions, 0 held, -1 a visible rest.
    std::vector<int> rawArray() const;
    IntList accents() const { return noteGroup_.accents(); }

    bool allowRests() const { return noteGroup_.allowRests(); }
    void setallowRests(bool allow) { noteGroup_.setAllowRests(allow); }
    // An index outside the group changes nothing.
    void toggleSubdivisionAt(int index) { noteGroup_.toggleSubdivision(index); }
    bool canSplitNotes() const;
    void splitNotes() { noteGroup_.splitNotes(); }
    void invertNotes() { noteGroup_.invertNotes(); }
    bool canDoubleTime() const { return noteGroup_.canDoubleTime(); }
    void doubleTime() { noteGroup_.doubleTime(); }
    void halfTime() { noteGroup_.halfTime(); }
    bool isDisplaceable() const { return noteGroup_.isDisplaceable(); }
    // Only the sign of the amount counts.
    void displace(int amount) { noteGroup_.displace(amount); }
    bool canSwag() const { return noteGroup_.numberOfSubdivisions() == 4; }
    void interpretAsQuintuplets() { noteGroup_.interpretAsQuintuplets(); }
    void interpretAsSeptuplets() { noteGroup_.interpretAsSeptuplets(); }

  private:
    notation::NoteGroup noteGroup_;
};

}  // namespace tickora
