#include "platform/net/JsonEncoder.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace tickora {

namespace {

using Json = nlohmann::ordered_json;

struct Unwritable {
    std::string reason;
};

// Where the writer is, kept as a chain on the stack and spelt out only for an error.
struct Where {
    const Where* parent = nullptr;
    const std::string* key = nullptr;
    std::size_t index = 0;

    std::string text() const {
        if (!parent) return {};
        std::string head = parent->text();
        if (key) return head.empty() ? *key : head + "." + *key;
        return head + "[" + std::to_string(index) + "]";
    }
};

void indent(std::string& out, int level) {
    out.push_back('\n');
    out.append(static_cast<std::size_t>(level) * 2, ' ');
}

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not valid.
std::size_t utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0)
        length = 2, code = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0)
        length = 3, code = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0)
        length = 4, code = lead & 0x07;
    else
        return 0;
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte(i + k) & 0x3F);
    }
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

// Plain printable ASCII, copied as it is.
bool isPlain(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
}

void writeString(std::string_view text, std::string& out, const Where& path) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    for (std::size_t i = 0; i < text.size();) {
        // Runs of plain characters go in one append; this is nearly every text.
        std::size_t run = i;
        while (run < text.size() && isPlain(text[run])) ++run;
        out.append(text.substr(i, run - i));
        i = run;
        if (i == text.size()) break;
        const char c = text[i];
        const auto length = utf8SequenceLength(text, i);
        if (length == 0) throw Unwritable{"Text that is not UTF-8 at \"" + path.text() + "\""};
        if (length > 1) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                out += "\\u00";
                out.push_back(kHex[(c >> 4) & 0xF]);
                out.push_back(kHex[c & 0xF]);
        }
        ++i;
    }
    out.push_back('"');
}

template <typename Number>
void writeNumber(Number number, std::string& out) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, number);
    out.append(text, written.ptr);
}

void write(const Json& value, std::string& out, bool pretty, int level, const Where& path) {
    switch (value.type()) {
        case Json::value_t::object: {
            if (value.empty()) {
                out += "{}";
                return;
            }
            out.push_back('{');
            bool first = true;
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (!first) out.push_back(',');
                first = false;
                if (pretty) indent(out, level + 1);
                const Where memberPath{&path, &it.key()};
                writeString(it.key(), out, memberPath);
                out += pretty ? " : " : ":";
                write(it.value(), out, pretty, level + 1, memberPath);
            }
            if (pretty) indent(out, level);
            out.push_back('}');
            return;
        }
        case Json::value_t::array: {
            if (value.empty()) {
                out += "[]";
                return;
            }
            out.push_back('[');
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (i) out.push_back(',');
                if (pretty) indent(out, level + 1);
                write(value[i], out, pretty, level + 1, Where{&path, nullptr, i});
            }
            if (pretty) indent(out, level);
            out.push_back(']');
            return;
        }
        case Json::value_t::string:
            writeString(value.get_ref<const std::string&>(), out, path);
            return;
        case Json::value_t::boolean:
            out += value.get<bool>() ? "true" : "false";
            return;
        case Json::value_t::null:
            out += "null";
            return;
        case Json::value_t::number_integer:
            writeNumber(value.get<std::int64_t>(), out);
            return;
        case Json::value_t::number_unsigned:
            writeNumber(value.get<std::uint64_t>(), out);
            return;
        case Json::value_t::number_float: {
            const double number = value.get<double>();
            if (!std::isfinite(number))
                throw Unwritable{"Unable to encode a number that is not finite at \"" + path.text() + "\""};
            // A whole number is written without ".0" (1 rather than 1.0), as the
            // stored documents have it; either form reads back as the same double.
            // Otherwise the shortest text that reads back as the same double.
            if (number == std::trunc(number) && std::fabs(number) < 0x1p53)
                writeNumber(static_cast<std::int64_t>(number), out);
            else
                writeNumber(number, out);
            return;
        }
        default:
            throw Unwritable{"A value JSON cannot hold at \"" + path.text() + "\""};
    }
}

}  // namespace

Result<std::string> JsonEncoder::encode(const Json& document) const {
    std::string out;
    try {
        out.reserve(4096);
        write(document, out, outputFormatting == OutputFormatting::prettyPrinted, 0, Where{});
    } catch (const Unwritable& failure) {
        return Error(kJSONEncodingErrorDomain, static_cast<std::int64_t>(JSONEncodingErrorCode::invalidValue),
                     failure.reason);
    }
    return out;
}

double JsonEncoder::shortestDouble(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    // Through text both ways with the locale-free conversions: strtod would read
    // "0.9" as 0 under a locale whose decimal mark is a comma.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    if (written.ec != std::errc()) return static_cast<double>(value);
    double shortest = 0.0;
    if (std::from_chars(text, written.ptr, shortest).ec != std::errc()) return static_cast<double>(value);
    return shortest;
}

}  // namespace tickora
