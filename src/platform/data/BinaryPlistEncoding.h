// The pieces of the binary property-list format ("bplist00") that both of our
// writers share: big-endian integers of the smallest width, object markers with
// their counts, and strings as UTF-16. Internal to this folder.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tickora::plistutil {

inline unsigned widthFor(std::uint64_t maxValue) {
    if (maxValue <= 0xFF) return 1;
    if (maxValue <= 0xFFFF) return 2;
    if (maxValue <= 0xFFFFFFFFull) return 4;
    return 8;
}

inline void putBigEndian(std::string& out, std::uint64_t value, unsigned width) {
    for (int shift = static_cast<int>(width - 1) * 8; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// A marker with its count: in the low nibble when small, else an integer object after it.
inline void putMarker(std::string& out, unsigned kind, std::uint64_t count) {
    if (count < 15) {
        out.push_back(static_cast<char>((kind << 4) | count));
        return;
    }
    out.push_back(static_cast<char>((kind << 4) | 0x0F));
    const unsigned width = widthFor(count);
    out.push_back(static_cast<char>(0x10 | std::countr_zero(width)));
    putBigEndian(out, count, width);
}

// UTF-8 to UTF-16 big-endian; bytes that are not UTF-8 become U+FFFD.
inline std::string utf16BigEndian(std::string_view s, std::uint64_t& units) {
    std::string out;
    units = 0;
    auto unit = [&](std::uint32_t u) {
        out.push_back(static_cast<char>(u >> 8));
        out.push_back(static_cast<char>(u & 0xFF));
        ++units;
    };
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::uint32_t cp = 0xFFFD;
        std::size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6) {
            len = 2;
        } else if ((c >> 4) == 0xE) {
            len = 3;
        } else if ((c >> 3) == 0x1E) {
            len = 4;
        }
        if (len > 1) {
            bool valid = i + len <= s.size();
            std::uint32_t v = c & (0x7F >> len);
            for (std::size_t k = 1; valid && k < len; ++k) {
                const auto cc = static_cast<unsigned char>(s[i + k]);
                valid = (cc >> 6) == 0x2;
                v = (v << 6) | (cc & 0x3F);
            }
            static constexpr std::uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
            if (valid && v >= kMinimum[len] && v <= 0x10FFFF && (v < 0xD800 || v > 0xDFFF)) {
                cp = v;
            } else {
                len = 1;
            }
        }
        i += len;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            unit(0xD800 | (cp >> 10));
            unit(0xDC00 | (cp & 0x3FF));
        } else {
            unit(cp);
        }
    }
    return out;
}


inline constexpr char kRealMarker = '\x23';
inline constexpr char kDateMarker = '\x33';
inline constexpr char kHeader[] = "bplist00";

inline void putInteger(std::string& out, std::int64_t value) {
    // Negative numbers are always eight bytes; smaller widths are unsigned.
    const unsigned width = value < 0 ? 8 : widthFor(static_cast<std::uint64_t>(value));
    out.push_back(static_cast<char>(0x10 | std::countr_zero(width)));
    putBigEndian(out, static_cast<std::uint64_t>(value), width);
}

// A real or a date: the marker and the double's bits.
inline void putEightByteNumber(std::string& out, char marker, std::uint64_t bits) {
    out.push_back(marker);
    putBigEndian(out, bits, 8);
}

inline void putUid(std::string& out, std::uint64_t uid) {
    const unsigned width = widthFor(uid);
    out.push_back(static_cast<char>(0x80 | (width - 1)));
    putBigEndian(out, uid, width);
}

// The table of object offsets (it starts at `tableOffset`) and the 32-byte trailer.
inline void putOffsetTableAndTrailer(std::string& out, const std::vector<std::uint64_t>& offsets,
                                     std::uint64_t tableOffset, unsigned refWidth, std::uint64_t top) {
    const unsigned offsetWidth = widthFor(tableOffset);
    for (std::uint64_t offset : offsets) putBigEndian(out, offset, offsetWidth);
    out.append(6, '\0');
    out.push_back(static_cast<char>(offsetWidth));
    out.push_back(static_cast<char>(refWidth));
    putBigEndian(out, offsets.size(), 8);
    putBigEndian(out, top, 8);
    putBigEndian(out, tableOffset, 8);
}

}  // namespace tickora::plistutil
