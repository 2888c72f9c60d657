// Several note groups held as one unit (typically the two halves of one beat),
// with identity hashes, a length and a difficulty of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "notation/NoteGroup.h"
#include "notation/UUID.h"

namespace tickora::notation {

class CompoundNoteGroup {
  public:
    // One group: its hashes are the group's own.
    explicit CompoundNoteGroup(NoteGroup noteGroup);
    // A list: two groups lasting one beat together have their beams joined;
    // the hashes combine the parts' hashes in order.
    explicit CompoundNoteGroup(std::vector<NoteGroup> noteGroups);

    const UUID& id() const { return id_; }
    std::int64_t idUniqueToNoteRestAndSubdivisionCombo() const { return idCombo_; }
    std::int64_t idUniqueToNoteRestVisual() const { return idVisual_; }
    NoteGroup::Complexity complexity() const { return complexity_; }
    const std::vector<NoteGroup>& noteGroups() const { return noteGroups_; }
    std::int64_t lengthIn16thNotes() const { return length_; }

    std::vector<NoteOrRestElement> allElements() const;
    int numberOfNotes() const;
    int numberOfSubdivisions() const;
    bool hasEmptyTuplet() const;
    bool hasDottedNote() const;
    // None when the parts have no elements.
    std::optional<NoteValueBase64> shortestNoteValue() const;

    // 17, then h x 31 + value for each value in order, wrapping.
    static std::int64_t combinedHash(const std::vector<std::int64_t>& values);

    friend bool operator==(const CompoundNoteGroup&, const CompoundNoteGroup&) = default;

  private:
    void rate();

    UUID id_;
    std::int64_t idCombo_ = 0;
    std::int64_t idVisual_ = 0;
    NoteGroup::Complexity complexity_ = NoteGroup::Complexity::custom;
    std::vector<NoteGroup> noteGroups_;
    std::int64_t length_ = 0;
};

}  // namespace tickora::notation
