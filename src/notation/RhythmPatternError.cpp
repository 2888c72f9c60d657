/*
 * Turns an error code into an Error of the "RhythmPattern" domain. The error carries the code's
 * number and a fixed description text.
 */
#include "notation/RhythmPatternError.h"

namespace tickora::notation {

Error rhythmPatternError(RhythmPatternErrorCode code) {
    // A code the switch does not list keeps this empty text.
    const char* text = "";
    switch (code) {
        case RhythmPatternErrorCode::unsupportedEncodingFormat:
            text = "Unsupported encoding format";
            break;
        case RhythmPatternErrorCode::invalidURLFormat:
        // These two codes share one text, but each keeps its own number in the Error.
        case RhythmPatternErrorCode::invalidBaseURL:
            text = "Invalid URL format";
            break;
        case RhythmPatternErrorCode::unsupportedVersion:
            text = "Unsupported version";
            break;
        case RhythmPatternErrorCode::invalidTimeSignatureFormat:
            text = "Invalid time signature format";
            break;
        case RhythmPatternErrorCode::failedToEncodeCompactURL:
            text = "Failed to encode compact URL string";
            break;
        case RhythmPatternErrorCode::compactURLDecodedFromJSON:
            text = "Compact URL should not be decoded from JSON";
            break;
    }
    return Error(kRhythmPatternErrorDomain, static_cast<int>(code), text);
}

}  // namespace tickora::notation
