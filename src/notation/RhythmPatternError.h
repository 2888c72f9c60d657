// Errors of the "RhythmPattern" domain: the pattern encodings' failures and a
// time signature that a pattern cannot lay out.
#pragma once

#include "platform/Error.h"

namespace tickora::notation {

inline constexpr const char* kRhythmPatternErrorDomain = "RhythmPattern";

enum class RhythmPatternErrorCode : int {
    unsupportedEncodingFormat = -1,
    invalidURLFormat = -2,
    unsupportedVersion = -3,
    // Also a time signature whose bottom lies outside 1...16 or whose top is below 1.
    invalidTimeSignatureFormat = -4,
    failedToEncodeCompactURL = -5,
    compactURLDecodedFromJSON = -6,
    invalidBaseURL = -8,
};

// The error with its code and its description text.
Error rhythmPatternError(RhythmPatternErrorCode code);

}  // namespace tickora::notation
