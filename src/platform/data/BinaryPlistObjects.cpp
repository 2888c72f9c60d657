/*
 * Reads objects of a binary property list in place from a caller's buffer, which must stay alive
 * while this reader is used because only a pointer to it is kept. open checks the header and
 * trailer into layout_, which every other call relies on. header turns an index into the object's
 * kind, low nibble and the start and size of its references or payload, and the typed accessors
 * build on it. An out-of-range index or an object whose header or payload runs past the object
 * area gives a header that no accessor matches, so reads return empty or nothing. scalar turns
 * leaf objects into Values.
 */
#include "platform/data/BinaryPlistObjects.h"

#include <bit>

#include "platform/data/PlistConvert.h"
#include "platform/data/PlistGuard.h"

namespace tickora::plistutil {

namespace {

// High nibbles of the object markers, the object's kind.
constexpr unsigned kMarkerBool = 0x0;
constexpr unsigned kMarkerInteger = 0x1;
constexpr unsigned kMarkerReal = 0x2;
constexpr unsigned kMarkerDate = 0x3;
constexpr unsigned kMarkerData = 0x4;
constexpr unsigned kMarkerAscii = 0x5;
constexpr unsigned kMarkerUtf16 = 0x6;
constexpr unsigned kMarkerUid = 0x8;
constexpr unsigned kMarkerArray = 0xA;
constexpr unsigned kMarkerSet = 0xC;
constexpr unsigned kMarkerDictionary = 0xD;

// Encodes one code point as one to four bytes; U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Big-endian UTF-16 as the format stores it. The checks refuse a surrogate out
// of its pair before anything is read; one that got here anyway reads as U+FFFD.
std::string utf8FromUtf16(std::span<const unsigned char> units) {
    std::string out;
    // One output byte per input byte is enough when every unit is below 0x80; larger text grows
    // the string.
    out.reserve(units.size());
    // A trailing odd byte is never read.
    for (std::size_t i = 0; i + 1 < units.size(); i += 2) {
        std::uint32_t c = (std::uint32_t{units[i]} << 8) | units[i + 1];
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < units.size()) {
            const std::uint32_t low = (std::uint32_t{units[i + 2]} << 8) | units[i + 3];
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Joins a surrogate pair: D83D DE00 gives 0x3D << 10 = 0xF400, plus 0x10000 and
                // 0x200, i.e. U+1F600.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            } else {
                c = 0xFFFD;
            }
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        appendUtf8(out, c);
    }
    return out;
}

}  // namespace

// False on a short buffer, a wrong magic or trailer figures outside the data.
bool BinaryPlistObjects::open(const unsigned char* bytes, std::size_t size) {
    return readLayout(bytes, size, layout_);
}

BinaryPlistObjects::Header BinaryPlistObjects::header(Index object) const {
    Header h;
    std::uint64_t offset = 0;
    // Index past objectCount, or an offset outside the object area, gives the default Header.
    if (object >= layout_.objectCount || !layout_.offsetOf(object, offset)) return h;
    h.kind = layout_.bytes[offset] >> 4;
    h.low = layout_.bytes[offset] & 0x0F;
    if (!layout_.references(offset, h.start, h.count, h.payloadBytes)) {
        h.kind = 0xF;  // no kind: the checks refuse such an object before it is read
        h.count = h.payloadBytes = 0;
    }
    return h;
}

// Refuses a value whose bytes would run into the offset table.
std::optional<std::uint64_t> BinaryPlistObjects::fixedWidth(const Header& h, unsigned width) const {
    if (h.start + width > layout_.tableOffset) return std::nullopt;
    return readBigEndian(layout_.bytes + h.start, width);
}

BinaryPlistObjects::Kind BinaryPlistObjects::kind(Index object) const {
    const Header h = header(object);
    switch (h.kind) {
        case kMarkerBool:
            // Only 0x08 and 0x09 are booleans; other markers of kind 0 are reported as Other.
            return h.low == 0x8 || h.low == 0x9 ? Kind::Bool : Kind::Other;
        case kMarkerInteger:
            return Kind::Integer;
        case kMarkerReal:
            return Kind::Real;
        case kMarkerDate:
            return Kind::Date;
        case kMarkerData:
            return Kind::Data;
        case kMarkerAscii:
        case kMarkerUtf16:
            return Kind::Text;
        case kMarkerUid:
            return Kind::Uid;
        case kMarkerArray:
        // Sets read as arrays, since both are lists of references.
        case kMarkerSet:
            return Kind::Array;
        case kMarkerDictionary:
            return Kind::Dictionary;
        default:
            return Kind::Other;
    }
}

std::uint64_t BinaryPlistObjects::count(Index object) const {
    const Header h = header(object);
    // references counts keys and values together for a dictionary, so the pair count is half.
    if (h.kind == kMarkerDictionary) return h.count / 2;
    return h.kind == kMarkerArray || h.kind == kMarkerSet ? h.count : 0;
}

// No check of `i` here; the caller keeps it below count(array).
BinaryPlistObjects::Index BinaryPlistObjects::item(Index array, std::uint64_t i) const {
    return layout_.reference(header(array).start, i);
}

BinaryPlistObjects::Index BinaryPlistObjects::key(Index dictionary, std::uint64_t i) const {
    return layout_.reference(header(dictionary).start, i);
}

BinaryPlistObjects::Index BinaryPlistObjects::value(Index dictionary, std::uint64_t i) const {
    const Header h = header(dictionary);
    // Values follow all the keys: with three pairs, value 1 is reference 4.
    return layout_.reference(h.start, h.count / 2 + i);
}

// Linear scan that returns the first matching key; ASCII keys are compared in place without a
// copy, UTF-16 keys are decoded first.
std::optional<BinaryPlistObjects::Index> BinaryPlistObjects::find(Index dictionary,
                                                                  std::string_view name) const {
    const Header h = header(dictionary);
    if (h.kind != kMarkerDictionary) return std::nullopt;
    const std::uint64_t pairs = h.count / 2;
    for (std::uint64_t i = 0; i < pairs; ++i) {
        const Index k = layout_.reference(h.start, i);
        const Header kh = header(k);
        const bool same = kh.kind == kMarkerAscii
                              ? std::string_view(reinterpret_cast<const char*>(layout_.bytes + kh.start),
                                                 kh.payloadBytes) == name
                              : kh.kind == kMarkerUtf16 && text(k) == name;
        if (same) return layout_.reference(h.start, pairs + i);
    }
    return std::nullopt;
}

std::span<const unsigned char> BinaryPlistObjects::payload(Index object) const {
    const Header h = header(object);
    if (h.kind != kMarkerData && h.kind != kMarkerAscii && h.kind != kMarkerUtf16) return {};
    // For UTF-16 text this is the raw big-endian bytes, two per unit.
    return {layout_.bytes + h.start, static_cast<std::size_t>(h.payloadBytes)};
}

std::string BinaryPlistObjects::text(Index object) const {
    const Header h = header(object);
    const std::span<const unsigned char> bytes{layout_.bytes + h.start,
                                               static_cast<std::size_t>(h.payloadBytes)};
    if (h.kind == kMarkerAscii) return std::string(bytes.begin(), bytes.end());
    if (h.kind == kMarkerUtf16) return utf8FromUtf16(bytes);
    // Any other kind, including a damaged header, gives an empty string.
    return {};
}

std::optional<std::uint64_t> BinaryPlistObjects::uid(Index object) const {
    const Header h = header(object);
    if (h.kind != kMarkerUid) return std::nullopt;
    // The low nibble holds width minus one; only the widths 1, 2, 4 and 8 are accepted.
    const unsigned width = h.low + 1;
    if (width != 1 && width != 2 && width != 4 && width != 8) return std::nullopt;
    return fixedWidth(h, width);
}

std::optional<double> BinaryPlistObjects::number(Index object) const {
    auto value = scalar(object);
    // Dates are refused here even though they are stored as doubles.
    if (!value || !(value->isInteger() || value->isReal())) return std::nullopt;
    return value->toDouble();
}

Result<Value> BinaryPlistObjects::scalar(Index object) const {
    const Header h = header(object);
    // Made only when needed: every number and date of a file is read here.
    const auto malformed = [] {
        return plistError(PropertyList::kMalformed, "The binary property list is damaged.");
    };
    switch (h.kind) {
        case kMarkerBool:
            if (h.low != 0x8 && h.low != 0x9) break;
            return Value(h.low == 0x9);
        case kMarkerInteger: {
            // Sixteen-byte integers keep their low eight bytes, as libplist reads them.
            if (h.low > 4) break;
            const unsigned width = 1u << h.low;
            std::optional<std::uint64_t> bits;
            // Widths 1 to 8 are read whole; width 16 takes its second eight bytes.
            if (width < 16)
                bits = fixedWidth(h, width);
            else if (h.start + 16 <= layout_.tableOffset)
                bits = readBigEndian(layout_.bytes + h.start + 8, 8);
            if (!bits) return malformed();
            // An eight-byte value with the top bit set reads as a negative number.
            return Value(static_cast<std::int64_t>(*bits));
        }
        case kMarkerReal: {
            if (h.low != 2 && h.low != 3) break;
            auto bits = fixedWidth(h, h.low == 2 ? 4 : 8);
            if (!bits) return malformed();
            // A four-byte real is widened to double.
            if (h.low == 2) return Value(double{std::bit_cast<float>(static_cast<std::uint32_t>(*bits))});
            return Value(std::bit_cast<double>(*bits));
        }
        case kMarkerDate: {
            if (h.low != 3) break;
            auto bits = fixedWidth(h, 8);
            if (!bits) return malformed();
            const Date date(std::bit_cast<double>(*bits));
            // Dates that isStorableDate refuses give kUnsupportedValue, not kMalformed.
            if (!isStorableDate(date))
                return plistError(PropertyList::kUnsupportedValue,
                                  "A property list cannot hold a date that far out.");
            return Value(date);
        }
        case kMarkerData: {
            const auto bytes = payload(object);
            // The bytes are copied, so the Value does not depend on the buffer.
            return Value(Data(bytes.begin(), bytes.end()));
        }
        case kMarkerAscii:
        case kMarkerUtf16:
            return Value(text(object));
        default:
            break;
    }
    // Containers, UIDs, unknown markers and bad low nibbles all end here.
    return plistError(PropertyList::kUnsupportedValue, "A property list cannot hold this kind of node.");
}

}  // namespace tickora::plistutil
