// The versioned JSON document of a rhythm pattern:
// {"version":1,"payload":{"tempo":90,"timeSignature":{"top":4,"bottom":4},
//  "noteGroups":[{"subdivisions":[1,0,-1,0],"noteGroupLengthIn16ths":4}]}}
// Every key is required and written in that order; reading ignores unknown keys
// and is strict about types: integers only (no fractions, no null), subdivision
// states only -1, 0 and 1. Structure errors come back in the "DecodingError"
// domain, version errors in the "RhythmPattern" one.
#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "notation/Subdivision.h"
#include "notation/TimeSignature.h"
#include "platform/Error.h"

namespace tickora::notation {

struct EncodedNoteGroup {
    std::vector<SubdivisionState> subdivisions;
    std::int64_t noteGroupLengthIn16ths = 0;
    friend bool operator==(const EncodedNoteGroup&, const EncodedNoteGroup&) = default;
};

struct EncodedRhythmPattern {
    int tempo = 0;
    TimeSignature timeSignature;  // as read, never raised
    std::vector<EncodedNoteGroup> noteGroups;
    friend bool operator==(const EncodedRhythmPattern&, const EncodedRhythmPattern&) = default;
};

struct RhythmPatternEnvelope {
    std::int64_t version = 1;
    EncodedRhythmPattern payload;

    nlohmann::ordered_json encoded() const;
    // The document's structure and types only; the version is the caller's to judge.
    static Result<RhythmPatternEnvelope> decode(std::string_view json);

    friend bool operator==(const RhythmPatternEnvelope&, const RhythmPatternEnvelope&) = default;
};

}  // namespace tickora::notation
