// Writing records as JSON text, the counterpart of JsonDecoder.
//
// The pretty form is the one the application's stored documents use: two-space
// indentation, " : " between a key and its value, members in the order the
// record gives them (an ordered_json keeps insertion order), "[]" and "{}" for
// empty containers, whole numbers without a fraction. A number that is not
// finite has no JSON form, so a document holding one is refused as a whole
// instead of being written with a null; so is text that is not UTF-8.
//
// JsonWriter writes a document as it goes, for records large enough that
// building the tree first costs more than the writing (a song with thousands of
// markers); JsonEncoder writes a tree through it.
//
// Single-precision fields go in through shortestDouble, so that 0.9f is written
// "0.9" (its shortest text) rather than "0.8999999761581421", and reads back as
// the same float.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

class JsonWriter {
  public:
    explicit JsonWriter(
        JsonEncoder::OutputFormatting formatting = JsonEncoder::OutputFormatting::prettyPrinted)
        : pretty_(formatting == JsonEncoder::OutputFormatting::prettyPrinted) {}

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // Inside an object, before the member's value; the name must live until then.
    JsonWriter& key(std::string_view name);

    void value(std::string_view text);
    void value(const char* text) { value(std::string_view(text)); }
    void value(const std::string& text) { value(std::string_view(text)); }
    void value(bool flag);
    void value(std::int64_t number);
    void value(int number) { value(static_cast<std::int64_t>(number)); }
    void value(std::uint64_t number);
    void value(double number);
    void value(const nlohmann::ordered_json& tree);
    void null();

    // The text, or the first reason it could not be written.
    Result<std::string> finish();

  private:
    struct Level {
        bool isObject = false;
        bool empty = true;
        std::string_view key;
        std::size_t index = 0;
    };
    void beforeValue();
    void newline(std::size_t depth);
    void writeString(std::string_view text);
    void refuse(const std::string& what);
    std::string where() const;

    bool pretty_;
    std::vector<Level> levels_;
    std::string out_;
    std::optional<std::string> error_;
};

}  // namespace tickora
