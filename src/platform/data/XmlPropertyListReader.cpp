// Reading XML property lists without recursion. See the header for why.
//
// The reader walks the bytes once. Arrays and dictionaries being filled sit on
// `open_`; a closing tag pops one and hands it to the container below, or makes
// it the document's value. Scalars (strings, keys, numbers, dates, data) are read
// whole from their start tag to their end tag. Every failure is an Error.
#include "platform/data/XmlPropertyListReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include <unicode/utf8.h>

#include "platform/Utf8.h"
#include "platform/data/PlistConvert.h"
#include "platform/data/PlistGuard.h"

namespace tickora::plistutil {

namespace {

// The name is a view into the input buffer, so a Tag is valid only as long as those bytes are.
struct Tag {
    std::string_view name;
    bool closing = false;
    bool empty = false;  // <name/>
};

// Only the four XML whitespace characters; no locale is consulted.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A tag name ends at the first byte outside this set, such as the blank before attributes or the
// '/' of an empty element.
bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == ':';
}

// U8_APPEND_UNSAFE does no range check; readEntity calls this only with code points up to 0x10FFFF
// outside the surrogate range.
void appendUtf8(std::string& out, UChar32 cp) {
    char bytes[U8_MAX_LENGTH];
    std::size_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, cp);
    out.append(bytes, length);
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Only `a` is folded to lower case, so `b` must be given in lower case: "NaN" matches "nan".
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] + 32) : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

// Decimal, or hexadecimal after "0x"; negative down to INT64_MIN, positive up
// to UINT64_MAX, kept in the 64 bits the way the binary form keeps it.
std::optional<std::int64_t> parseInteger(std::string_view s) {
    s = trimmed(s);
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    // The prefix needs at least one digit after it; a bare "0x" stays decimal and then fails at
    // the 'x'.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    std::uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    // A magnitude beyond UINT64_MAX gives result_out_of_range, and a second sign or a blank after
    // the sign leaves bytes unread, so all of them are refused.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    // Example: 18446744073709551615 (UINT64_MAX) comes back as -1.
    if (!negative) return static_cast<std::int64_t>(magnitude);
    // 2^63 is the largest magnitude allowed, so "-9223372036854775808" gives INT64_MIN. The
    // negation is done in unsigned arithmetic, which cannot overflow.
    if (magnitude > (std::uint64_t{1} << 63)) return std::nullopt;
    return static_cast<std::int64_t>(0 - magnitude);
}

std::optional<double> parseReal(std::string_view s) {
    s = trimmed(s);
    std::string_view word = s;
    double sign = 1;
    if (!word.empty() && (word[0] == '+' || word[0] == '-')) {
        sign = word[0] == '-' ? -1 : 1;
        word.remove_prefix(1);
    }
    // A sign before "nan" is dropped; a sign before "inf" or "infinity" is kept.
    if (equalsIgnoringCase(word, "nan")) return std::nan("");
    if (equalsIgnoringCase(word, "inf") || equalsIgnoringCase(word, "infinity"))
        return sign * std::numeric_limits<double>::infinity();
    // from_chars accepts a leading '-' but not '+', so only the plus is removed.
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    // Counting years from March puts the leap day last, so January and February belong to the year
    // before.
    y -= m <= 2;
    // era is the 400-year cycle; the subtraction makes the division round down for negative years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // The day of the year counted from March 1: March 1 gives 0 and January 1 gives 306.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day count from 0000-03-01 to 1970-01-01, so daysFromCivil(1970, 1, 1) is 0.
    return era * 146097 + doe - 719468;
}

// "YYYY-MM-DDTHH:MM:SS" with optional fractional seconds and a final "Z".
std::optional<double> parseDate(std::string_view s) {
    s = trimmed(s);
    auto number = [&](std::size_t at, std::size_t width, unsigned& out) {
        if (at + width > s.size()) return false;
        const auto [end, ec] = std::from_chars(s.data() + at, s.data() + at + width, out);
        return ec == std::errc() && end == s.data() + at + width;
    };
    unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Each field sits at a fixed offset. The shortest accepted form is 20 characters, as in
    // "2001-01-01T00:00:00Z".
    if (s.size() < 20 || !number(0, 4, year) || s[4] != '-' || !number(5, 2, month) || s[7] != '-' ||
        !number(8, 2, day) || s[10] != 'T' || !number(11, 2, hour) || s[13] != ':' ||
        !number(14, 2, minute) || s[16] != ':' || !number(17, 2, second) || s.back() != 'Z')
        return std::nullopt;
    // The fields are checked by range only, and a second of 60 is let through.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    double fraction = 0;
    // What lies between the seconds and the final 'Z', such as ".25" in "2001-01-01T00:00:00.25Z";
    // empty when there is no fraction.
    const std::string_view rest = s.substr(19, s.size() - 20);
    if (!rest.empty()) {
        if (rest[0] != '.' || rest.size() < 2) return std::nullopt;
        double unit = 0.1;
        for (char c : rest.substr(1)) {
            if (c < '0' || c > '9') return std::nullopt;
            // Each digit adds its own place value, so ".25" gives 0.2 + 0.05.
            fraction += (c - '0') * unit;
            unit /= 10;
        }
    }
    const std::int64_t days = daysFromCivil(year, static_cast<int>(month), static_cast<int>(day));
    // days * 86400 is computed in 64 bits; the fraction is added after the whole seconds become a
    // double.
    const double since1970 =
        static_cast<double>(days * 86400 + hour * 3600 + minute * 60 + second) + fraction;
    // Shifts the count from the 1970 epoch to the 2001 reference date that Date counts from.
    return since1970 - Date::kReferenceOffsetSince1970;
}

// Uses the standard base64 alphabet and skips blanks anywhere. Every full group of four characters
// yields three bytes; missing padding is accepted.
std::optional<Data> decodeBase64(std::string_view text) {
    Data out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int count = 0, padding = 0;
    for (char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '+')
            v = 62;
        else if (c == '/')
            v = 63;
        else if (c == '=') {
            ++padding;
            continue;
        } else if (isSpace(c))
            continue;
        else
            return std::nullopt;
        if (padding) return std::nullopt;  // data after the padding
        bits = (bits << 6) | static_cast<std::uint32_t>(v);
        if (++count == 4) {
            out.push_back(static_cast<std::uint8_t>(bits >> 16));
            out.push_back(static_cast<std::uint8_t>(bits >> 8));
            out.push_back(static_cast<std::uint8_t>(bits));
            bits = 0;
            count = 0;
        }
    }
    // A single leftover character carries only 6 bits, less than a byte, and more than two '='
    // never occur in valid base64.
    if (count == 1 || padding > 2) return std::nullopt;
    // Two leftover characters hold 12 bits: the top 8 make one byte and the low 4 are dropped.
    if (count == 2) out.push_back(static_cast<std::uint8_t>(bits >> 4));
    // Three leftover characters hold 18 bits: two bytes, with the low 2 bits dropped.
    if (count == 3) {
        out.push_back(static_cast<std::uint8_t>(bits >> 10));
        out.push_back(static_cast<std::uint8_t>(bits >> 2));
    }
    return out;
}

// Reads one document from a buffer it does not own. p_ only moves forward, and the containers not
// yet closed are kept in open_, so nesting costs heap entries instead of stack frames.
class XmlReader {
  public:
    XmlReader(const char* bytes, std::size_t size, const PropertyListLimits& limits)
        : p_(bytes), end_(bytes + size), limits_(limits) {}

    // Steps in order: refuse empty or NUL-holding input, drop a UTF-8 byte-order mark, skip the
    // prolog, read one value inside an optional <plist> wrapper, then allow only markup up to the
    // end.
    Result<Value> read() {
        // An empty file may come with no buffer at all, which memchr must not see.
        if (p_ == nullptr || p_ == end_) return malformed("is empty");
        // The whole input is searched once up front, so no text read later can hold a NUL.
        if (std::memchr(p_, '\0', static_cast<std::size_t>(end_ - p_)))
            return malformed("holds a NUL character");
        if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
        if (Status s = skipMarkup(true); !s) return s.error();
        auto first = readTag();
        if (!first) return first.error();
        // The wrapper is optional: a document whose first element is a value is read as that
        // value.
        const bool wrapped = first->name == "plist";
        if (wrapped) {
            if (first->closing || first->empty) return malformed("has an empty plist element");
            if (Status s = skipMarkup(false); !s) return s.error();
            first = readTag();
            if (!first) return first.error();
        }
        if (Status s = readDocumentValue(*first); !s) return s.error();
        if (wrapped) {
            if (Status s = skipMarkup(false); !s) return s.error();
            auto close = readTag();
            if (!close) return close.error();
            // A second value inside <plist> shows up here as a tag other than </plist>.
            if (!close->closing || close->name != "plist") return malformed("holds more than one value");
        }
        if (Status s = skipMarkup(false); !s) return s.error();
        if (p_ != end_) return malformed("goes on after its value");
        // root_ is set at this point, because readDocumentValue returns success only once place
        // has stored the top value.
        return std::move(*root_);
    }

  private:
    // Only items is filled when dictionary is false, and only entries when it is true.
    struct OpenContainer {
        bool dictionary = false;
        Array items;
        Dictionary entries;
        std::optional<std::string> key;  // read, waiting for its value
    };

    static Error malformed(const std::string& why) {
        return plistError(PropertyList::kMalformed, "The property list " + why + ".");
    }

    // Compares only within the bytes that are left, so it never reads past end_.
    bool startsWith(const char* word) const {
        const std::size_t n = std::strlen(word);
        return static_cast<std::size_t>(end_ - p_) >= n && std::memcmp(p_, word, n) == 0;
    }

    // Moves past `terminator`; false when the document ends first.
    bool skipPast(const char* terminator) {
        const std::size_t n = std::strlen(terminator);
        for (; static_cast<std::size_t>(end_ - p_) >= n; ++p_)
            if (std::memcmp(p_, terminator, n) == 0) {
                p_ += n;
                return true;
            }
        // On failure the reader is left at the end, so later steps see no more input.
        p_ = end_;
        return false;
    }

    // Blanks, comments and processing instructions; in the prolog also the
    // document type (whose internal subset, if any, is skipped, never applied).
    Status skipMarkup(bool prolog) {
        // Loops because blanks, comments and processing instructions can come in any order and
        // number.
        for (;;) {
            while (p_ < end_ && isSpace(*p_)) ++p_;
            if (startsWith("<!--")) {
                if (!skipPast("-->")) return malformed("has an unclosed comment");
            } else if (startsWith("<?")) {
                if (!skipPast("?>")) return malformed("has an unclosed processing instruction");
            } else if (prolog && startsWith("<!DOCTYPE")) {
                while (p_ < end_ && *p_ != '>' && *p_ != '[') ++p_;
                if (p_ < end_ && *p_ == '[' && !skipPast("]"))
                    return malformed("has an unclosed document type");
                if (!skipPast(">")) return malformed("has an unclosed document type");
            } else {
                return {};
            }
        }
    }

    // At "<": a start, end or empty-element tag; attributes are skipped.
    Result<Tag> readTag() {
        // Called only where a tag must start, so character data found here is an error.
        if (p_ >= end_ || *p_ != '<') return malformed("holds text where an element belongs");
        ++p_;
        Tag tag;
        if (p_ < end_ && *p_ == '/') {
            tag.closing = true;
            ++p_;
        }
        const char* name = p_;
        while (p_ < end_ && isNameChar(*p_)) ++p_;
        tag.name = std::string_view(name, static_cast<std::size_t>(p_ - name));
        if (tag.name.empty()) return malformed("has an element without a name");
        char quote = 0;
        // Quotes are tracked so that a '>' inside an attribute value does not end the tag.
        for (; p_ < end_; ++p_) {
            const char c = *p_;
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                // A '/' right before '>' marks <name/>; it is ignored on a closing tag.
                tag.empty = !tag.closing && p_[-1] == '/';
                ++p_;
                return tag;
            }
        }
        return malformed("ends inside an element");
    }

    // The text of a scalar element up to its end tag, entities and CDATA
    // sections resolved, comments left out.
    Result<std::string> readText(std::string_view name) {
        // Any tag other than this element's own end tag is refused, so scalar elements cannot hold
        // other elements.
        std::string text;
        while (p_ < end_) {
            const char c = *p_;
            if (c == '&') {
                if (Status s = readEntity(text); !s) return s.error();
            } else if (c != '<') {
                text.push_back(c);
                ++p_;
            } else if (startsWith("<![CDATA[")) {
                // 9 is the length of "<![CDATA[". The section's contents are taken verbatim,
                // without entity resolution, and p_ - 3 steps back over "]]>".
                p_ += 9;
                const char* start = p_;
                if (!skipPast("]]>")) return malformed("has an unclosed CDATA section");
                text.append(start, static_cast<std::size_t>(p_ - 3 - start));
            } else if (startsWith("<!--")) {
                if (!skipPast("-->")) return malformed("has an unclosed comment");
            } else {
                auto tag = readTag();
                if (!tag) return tag.error();
                if (!tag->closing || tag->name != name)
                    return malformed("has an element inside <" + std::string(name) + ">");
                // Texts are UTF-8 everywhere in the program, as the binary form's are.
                if (!isWellFormedUTF8(text)) return malformed("holds a text that is not UTF-8");
                return text;
            }
        }
        return malformed("ends inside <" + std::string(name) + ">");
    }

    // Entered at '&'. Searching only the next 12 bytes for ';' bounds the search, and that window
    // still fits the longest reference.
    Status readEntity(std::string& text) {
        // The longest reference is "&#x10FFFF;".
        const auto window = std::min<std::size_t>(static_cast<std::size_t>(end_ - p_), 12);
        const char* semicolon = static_cast<const char*>(std::memchr(p_, ';', window));
        if (!semicolon) return malformed("has an unfinished character reference");
        const std::string_view entity(p_ + 1, static_cast<std::size_t>(semicolon - p_ - 1));
        // p_ moves past the ';' before the entity is checked; on failure the whole read is
        // abandoned anyway.
        p_ = semicolon + 1;
        static constexpr std::pair<std::string_view, char> kNamed[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto& [word, c] : kNamed)
            if (entity == word) {
                text.push_back(c);
                return {};
            }
        if (entity.size() < 2 || entity[0] != '#') return malformed("refers to an unknown entity");
        // Only a lower-case 'x' marks hexadecimal, so "&#X41;" is read as decimal and fails.
        const bool hex = entity[1] == 'x';
        const std::string_view digits = entity.substr(hex ? 2 : 1);
        std::uint32_t cp = 0;
        const auto [end, ec] =
            std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
        // NUL, values beyond U+10FFFF and surrogates are refused, so the bytes appended are
        // well-formed UTF-8. For example, "&#x41;" appends 'A'.
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || cp == 0 ||
            cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return malformed("refers to a character that cannot be");
        appendUtf8(text, static_cast<UChar32>(cp));
        return {};
    }

    // Counts each array, dictionary and scalar value, but not keys, against maxObjects, the same
    // limit the binary walk applies.
    Status countNode() {
        if (++nodes_ > limits_.maxObjects)
            return plistError(PropertyList::kTooLarge, "The property list holds too many objects.");
        return {};
    }

    // Reads values until the one that begins with `first` is complete.
    Status readDocumentValue(Tag first) {
        // Runs as a loop over tags instead of recursion. Each step closes a container, reads a
        // key, opens a container or reads a scalar, and the loop returns as soon as place has set
        // root_.
        Tag tag = first;
        for (;;) {
            if (tag.closing) {
                // A closing tag must match the kind of the innermost open container; a stray end
                // tag such as </plist> at this point is refused.
                if (open_.empty() || tag.name != (open_.back().dictionary ? "dict" : "array"))
                    return malformed("closes an element it did not open");
                // A dictionary that closes right after a key has no value for that key.
                if (open_.back().key) return malformed("has a key without a value");
                OpenContainer done = std::move(open_.back());
                open_.pop_back();
                if (Status s = place(done.dictionary ? Value(std::move(done.entries))
                                                     : Value(std::move(done.items)));
                    !s)
                    return s;
            } else if (!open_.empty() && open_.back().dictionary && !open_.back().key) {
                // Inside a dictionary with no key pending, the only tag allowed is <key>.
                if (tag.name != "key") return malformed("has a dictionary value without a key");
                if (tag.empty) {
                    // <key/> gives the empty key.
                    open_.back().key = std::string();
                } else {
                    auto key = readText("key");
                    if (!key) return key.error();
                    open_.back().key = std::move(*key);
                }
            } else if (tag.name == "array" || tag.name == "dict") {
                // Counted when opened, so an empty container costs a node too.
                if (Status s = countNode(); !s) return s;
                OpenContainer container;
                container.dictionary = tag.name == "dict";
                if (tag.empty) {
                    if (Status s = place(container.dictionary ? Value(Dictionary{}) : Value(Array{})); !s)
                        return s;
                } else {
                    // Depth is the number of open containers, and empty elements never raise it.
                    // With maxDepth 512, the 513th nested <array> fails.
                    if (open_.size() >= limits_.maxDepth)
                        return plistError(PropertyList::kTooDeep, "The property list is nested too deeply.");
                    open_.push_back(std::move(container));
                }
            } else {
                if (Status s = countNode(); !s) return s;
                auto scalar = readScalar(tag);
                if (!scalar) return scalar.error();
                if (Status s = place(std::move(*scalar)); !s) return s;
            }
            // Only the top value sets root_; until it is set, another tag must follow.
            if (root_) return {};
            if (Status s = skipMarkup(false); !s) return s;
            auto next = readTag();
            if (!next) return next.error();
            tag = *next;
        }
    }

    // A finished value into the container being filled, or as the document's value.
    Status place(Value value) {
        // With no container open, this value is the document's value.
        if (open_.empty()) {
            root_ = std::move(value);
            return {};
        }
        OpenContainer& parent = open_.back();
        if (parent.dictionary) {
            // A key is always pending here, because a dictionary takes nothing but <key> until one
            // is set. insert_or_assign keeps the last value of a repeated key.
            parent.entries.insert_or_assign(std::move(*parent.key), std::move(value));
            parent.key.reset();
        } else {
            parent.items.push_back(std::move(value));
        }
        return {};
    }

    Result<Value> readScalar(const Tag& tag) {
        const std::string_view name = tag.name;
        // <true/> and <false/> may also be written with an end tag, as long as only blanks lie
        // between.
        if (name == "true" || name == "false") {
            if (!tag.empty) {
                auto text = readText(name);
                if (!text) return text.error();
                if (!trimmed(*text).empty()) return malformed("has text inside <" + std::string(name) + ">");
            }
            return Value(name == "true");
        }
        // Everything else is refused here, including a <plist> nested inside a value.
        if (name != "string" && name != "integer" && name != "real" && name != "date" && name != "data")
            return malformed("holds an element of no known kind");
        // An empty element gives empty text: <string/> is "", <data/> is empty data, and
        // <integer/> or <date/> then fail to parse.
        std::string text;
        if (!tag.empty) {
            auto read = readText(name);
            if (!read) return read.error();
            text = std::move(*read);
        }
        if (name == "string") return Value(std::move(text));
        if (name == "integer") {
            if (auto v = parseInteger(text)) return Value(*v);
            return malformed("holds an integer it cannot read");
        }
        if (name == "real") {
            if (auto v = parseReal(text)) return Value(*v);
            return malformed("holds a number it cannot read");
        }
        if (name == "date") {
            const auto seconds = parseDate(text);
            if (!seconds) return malformed("holds a date it cannot read");
            // A date the binary form could not write back is refused with kUnsupportedValue, not
            // kMalformed.
            if (!isStorableDate(Date(*seconds)))
                return plistError(PropertyList::kUnsupportedValue,
                                  "The property list holds a date too far out.");
            return Value(Date(*seconds));
        }
        // Only <data> is left at this point.
        if (auto bytes = decodeBase64(text)) return Value(std::move(*bytes));
        return malformed("holds data it cannot read");
    }

    const char* p_;
    const char* end_;
    // Held by value, so the reader does not depend on the caller's limits object.
    PropertyListLimits limits_;
    // The running count kept by countNode.
    std::uint64_t nodes_ = 0;
    std::vector<OpenContainer> open_;
    // Stays empty until place stores the top value.
    std::optional<Value> root_;
};

}  // namespace

Result<Value> readXmlPropertyList(const char* bytes, std::size_t size, const PropertyListLimits& limits) {
    // The size limit is checked before any byte is looked at.
    if (size > limits.maxBytes) return plistError(PropertyList::kTooLarge, "The property list is too large.");
    return XmlReader(bytes, size, limits).read();
}

}  // namespace tickora::plistutil
