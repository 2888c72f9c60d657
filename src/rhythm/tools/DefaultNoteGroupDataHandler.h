// The rate-list form of note groups as the application stores it.
#pragma once

#include "rhythm/tools/NoteGroupDataHandler.h"

namespace tickora {

class DefaultNoteGroupDataHandler final : public NoteGroupDataHandler {
  public:
    Result<notation::NoteGroup> makeNoteGroup(
        const Value& input, std::int64_t noteGroupLengthIn16ths,
        const OptionalIntList& accents = std::nullopt, const OptionalIntList& line1Sounds = std::nullopt,
        const OptionalIntList& line2Sounds = std::nullopt) const override;

    NoteGroupInput makeNoteGroupInput(const notation::NoteGroup& group) const override;

    // The subdivisions an entry stands for, attachments applied, before the
    // group derives what it writes (which may turn a trailing held step into a rest).
    Result<std::vector<notation::Subdivision>> makeSubdivisions(
        const Value& input, std::int64_t noteGroupLengthIn16ths,
        const OptionalIntList& accents = std::nullopt, const OptionalIntList& line1Sounds = std::nullopt,
        const OptionalIntList& line2Sounds = std::nullopt) const;
};

}  // namespace tickora
