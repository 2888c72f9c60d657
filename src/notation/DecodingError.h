// Errors of the model's own decoders (a subdivision state, a time signature):
// the kind of fault and a message naming what was read. Encodings that wrap
// these pass them on unchanged.
#pragma once

#include <string>

#include "platform/Error.h"

namespace tickora::notation {

inline constexpr const char* kDecodingErrorDomain = "DecodingError";

enum class DecodingErrorCode : int { dataCorrupted = 1, keyNotFound = 2, typeMismatch = 3 };

inline Error decodingError(DecodingErrorCode code, std::string description) {
    return Error(kDecodingErrorDomain, static_cast<int>(code), std::move(description));
}

}  // namespace tickora::notation
