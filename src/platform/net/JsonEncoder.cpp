/*
 * Writes JSON text in one pass. JsonWriter appends to a string as begin, key, value and end calls
 * arrive, and keeps a stack of open containers that decides commas, indentation and the path named
 * in errors. JsonEncoder::encode walks an ordered_json tree into a writer through writeTree. An
 * invalid value, such as a number that is not finite or bytes that are not UTF-8, does not stop
 * the writing; refuse records the first one, and finish then returns it as an Error instead of the
 * text. Calls must nest: key only directly inside an object, and each begin matched by its end
 * before finish.
 */
#include "platform/net/JsonEncoder.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace tickora {

namespace {

using Json = nlohmann::ordered_json;

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not valid.
std::size_t utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    std::uint32_t code = 0;
    // An ASCII byte is always length 1, even a control character, quote or backslash; writeString
    // escapes those itself.
    if (lead < 0x80) return 1;
    // Lead bytes of the form 110xxxxx, 1110xxxx and 11110xxx give lengths 2, 3 and 4; a bare
    // continuation byte or 0xF8 and above returns 0.
    if ((lead & 0xE0) == 0xC0)
        length = 2, code = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0)
        length = 3, code = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0)
        length = 4, code = lead & 0x07;
    else
        return 0;
    // A sequence cut off by the end of the text is invalid.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte(i + k) & 0x3F);
    }
    // Rejects overlong forms (C0 80 decodes to 0, below the 0x80 that a two-byte form needs),
    // values above U+10FFFF, and UTF-16 surrogate halves.
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

// Plain printable ASCII, copied as it is.
bool isPlain(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // DEL (0x7F) counts as plain; control characters, the quote, the backslash and every non-ASCII
    // byte take the slower path in writeString.
    return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
}

template <typename Number>
void appendNumber(Number number, std::string& out) {
    // 32 characters hold the longest int64 text and the longest shortest-round-trip double text;
    // to_chars without a format gives the shortest text that reads back as the same value.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, number);
    out.append(text, written.ptr);
}

// Every value goes through the writer's own calls, so commas, indentation and refusals are the
// same for a tree as for streamed writing; any kind not listed, null included, is written as null.
void writeTree(const Json& value, JsonWriter& writer) {
    switch (value.type()) {
        case Json::value_t::object:
            writer.beginObject();
            for (auto it = value.begin(); it != value.end(); ++it) {
                writer.key(it.key());
                writeTree(it.value(), writer);
            }
            writer.endObject();
            return;
        case Json::value_t::array:
            writer.beginArray();
            for (const Json& element : value) writeTree(element, writer);
            writer.endArray();
            return;
        case Json::value_t::string:
            writer.value(value.get_ref<const std::string&>());
            return;
        case Json::value_t::boolean:
            writer.value(value.get<bool>());
            return;
        case Json::value_t::number_integer:
            writer.value(value.get<std::int64_t>());
            return;
        case Json::value_t::number_unsigned:
            writer.value(value.get<std::uint64_t>());
            return;
        case Json::value_t::number_float:
            writer.value(value.get<double>());
            return;
        default:
            writer.null();
            return;
    }
}

}  // namespace

// The writer takes the encoder's formatting; a value refused inside the tree surfaces only as
// finish's Error.
Result<std::string> JsonEncoder::encode(const Json& document) const {
    JsonWriter writer(outputFormatting);
    writeTree(document, writer);
    return writer.finish();
}

void JsonWriter::newline(std::size_t depth) {
    // Compact output has no line breaks at all; pretty output indents two spaces for each open
    // container.
    if (!pretty_) return;
    out_.push_back('\n');
    out_.append(depth * 2, ' ');
}

void JsonWriter::beforeValue() {
    // Top-level values and object members need nothing here, because key has already written the
    // comma and the line break.
    if (levels_.empty() || levels_.back().isObject) return;  // a key placed it
    Level& array = levels_.back();
    if (!array.empty) out_.push_back(',');
    newline(levels_.size());
    // The index stays 0 for the first element and rises with each later one, so where() names the
    // element being written now.
    if (!array.empty) ++array.index;
    array.empty = false;
}

void JsonWriter::beginObject() {
    beforeValue();
    out_.push_back('{');
    Level object;
    object.isObject = true;
    // The level is pushed after the brace because beforeValue, above, had to see the enclosing
    // container.
    levels_.push_back(object);
}

void JsonWriter::endObject() {
    const bool empty = levels_.back().empty;
    // Popping before newline puts the closing brace at the parent's indentation; an empty object
    // gets no line break, giving "{}".
    levels_.pop_back();
    if (!empty) newline(levels_.size());
    out_.push_back('}');
}

void JsonWriter::beginArray() {
    beforeValue();
    out_.push_back('[');
    levels_.push_back(Level{});
}

void JsonWriter::endArray() {
    const bool empty = levels_.back().empty;
    levels_.pop_back();
    // As with objects, an empty array stays "[]".
    if (!empty) newline(levels_.size());
    out_.push_back(']');
}

JsonWriter& JsonWriter::key(std::string_view name) {
    // The innermost open container must be an object.
    Level& object = levels_.back();
    if (!object.empty) out_.push_back(',');
    object.empty = false;
    // The view is kept for where() until the next key or the end of the object, which is why the
    // name must outlive the member's value.
    object.key = name;
    newline(levels_.size());
    writeString(name);
    out_ += pretty_ ? " : " : ":";
    return *this;
}

void JsonWriter::value(std::string_view text) {
    beforeValue();
    writeString(text);
}

void JsonWriter::value(bool flag) {
    beforeValue();
    out_ += flag ? "true" : "false";
}

void JsonWriter::value(std::int64_t number) {
    beforeValue();
    appendNumber(number, out_);
}

void JsonWriter::value(std::uint64_t number) {
    beforeValue();
    appendNumber(number, out_);
}

// For example, 1.0 is written "1", but 1e20, though whole, is above 2^53 and goes out as double
// text "1e+20"; the bound also keeps the int64 cast in range.
void JsonWriter::value(double number) {
    beforeValue();
    if (!std::isfinite(number)) {
        refuse("Unable to encode a number that is not finite");
        // Writing null keeps the text well formed for the rest of the pass, but finish discards
        // the text because an error is now recorded.
        out_ += "null";
        return;
    }
    // A whole number is written without ".0" (1 rather than 1.0), as the stored
    // documents have it; either form reads back as the same double. Otherwise the
    // shortest text that reads back as the same double.
    if (number == std::trunc(number) && std::fabs(number) < 0x1p53)
        appendNumber(static_cast<std::int64_t>(number), out_);
    else
        appendNumber(number, out_);
}

void JsonWriter::value(const Json& tree) {
    // Nests the tree at the writer's current position, for a member whose value is already built
    // as a tree.
    writeTree(tree, *this);
}

void JsonWriter::null() {
    beforeValue();
    out_ += "null";
}

void JsonWriter::writeString(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out_.push_back('"');
    for (std::size_t i = 0; i < text.size();) {
        // Runs of plain characters go in one append; this is nearly every text.
        std::size_t run = i;
        while (run < text.size() && isPlain(text[run])) ++run;
        out_.append(text.substr(i, run - i));
        i = run;
        if (i == text.size()) break;
        const char c = text[i];
        const auto length = utf8SequenceLength(text, i);
        if (length == 0) {
            // An invalid byte is refused and dropped from the output one byte at a time, and the
            // rest of the string is still written.
            refuse("Text that is not UTF-8");
            ++i;
            continue;
        }
        if (length > 1) {
            out_.append(text.substr(i, length));
            i += length;
            continue;
        }
        switch (c) {
            case '"':
                out_ += "\\\"";
                break;
            case '\\':
                out_ += "\\\\";
                break;
            case '\n':
                out_ += "\\n";
                break;
            case '\r':
                out_ += "\\r";
                break;
            case '\t':
                out_ += "\\t";
                break;
            case '\b':
                out_ += "\\b";
                break;
            case '\f':
                out_ += "\\f";
                break;
            default:
                out_ += "\\u00";
                out_.push_back(kHex[(c >> 4) & 0xF]);
                out_.push_back(kHex[c & 0xF]);
        }
        ++i;
    }
    out_.push_back('"');
}

// Built from the open containers: an object level adds its current key after a dot, and an array
// level adds its index in brackets, so key "markers", element 3 and key "time" give
// "markers[3].time".
std::string JsonWriter::where() const {
    std::string path;
    for (const Level& level : levels_) {
        if (level.isObject) {
            if (!path.empty()) path += ".";
            path += level.key;
        } else {
            path += "[" + std::to_string(level.index) + "]";
        }
    }
    return path;
}

void JsonWriter::refuse(const std::string& what) {
    // Only the first refusal is kept, together with the path where it happened.
    if (!error_) error_ = what + " at \"" + where() + "\"";
}

Result<std::string> JsonWriter::finish() {
    if (error_)
        return Error(kJSONEncodingErrorDomain, static_cast<std::int64_t>(JSONEncodingErrorCode::invalidValue),
                     *error_);
    // The text is moved out, so the writer's buffer is left empty.
    return std::move(out_);
}

double JsonEncoder::shortestDouble(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    // Through text both ways with the locale-free conversions: strtod would read
    // "0.9" as 0 under a locale whose decimal mark is a comma.
    char text[32];
    // The float's shortest text, "0.9" for 0.9f, is read back as the double nearest 0.9, rather
    // than by widening the float's exact value.
    const auto written = std::to_chars(text, text + sizeof text, value);
    if (written.ec != std::errc()) return static_cast<double>(value);
    double shortest = 0.0;
    // If either conversion fails, the plain widening is returned instead.
    if (std::from_chars(text, written.ptr, shortest).ec != std::errc()) return static_cast<double>(value);
    return shortest;
}

}  // namespace tickora
