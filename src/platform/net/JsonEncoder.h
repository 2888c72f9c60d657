// Writing records as JSON text, the counterpart of JsonDecoder.
//
// The pretty form is the one the application's stored documents use: two-space
// indentation, " : " between a key and its value, members in the order the
// record gives them (an ordered_json keeps insertion order), "[]" and "{}" for
// empty containers, whole numbers without a fraction. A number that is not finite has no JSON form, so a
// document holding one is refused as a whole instead of being written with a null.
//
// Single-precision fields go in through shortestDouble, so that 0.9f is written
// "0.9" (its shortest text) rather than "0.8999999761581421", and reads back as
// the same float.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/Error.h"

namespace tickora {

inline constexpr const char* kJSONEncodingErrorDomain = "JSONEncodingError";

enum class JSONEncodingErrorCode : std::int64_t {
    invalidValue = 1,  // a number that is not finite
};

class JsonEncoder {
  public:
    enum class OutputFormatting { compact, prettyPrinted };

    JsonEncoder() = default;
    explicit JsonEncoder(OutputFormatting formatting) : outputFormatting(formatting) {}

    OutputFormatting outputFormatting = OutputFormatting::prettyPrinted;

    Result<std::string> encode(const nlohmann::ordered_json& document) const;

    // The double whose shortest text is the float's shortest text; a value that
    // is not finite stays as it is (and makes the document unwritable).
    static double shortestDouble(float value);
};

}  // namespace tickora
