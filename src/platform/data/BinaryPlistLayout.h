// The layout of a binary property list ("bplist00"): its trailer, offset table
// and object headers, read in place. Shared by the structural checks and the
// in-place reader of keyed archives. Internal to this folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/Utf8.h"

namespace tickora::plistutil {

inline constexpr std::size_t kHeaderSize = 8;
inline constexpr std::size_t kTrailerSize = 32;

// Every offset and reference of a file is read through here, so the common
// widths are spelt out rather than looped over.
inline std::uint64_t readBigEndian(const unsigned char* p, unsigned width) {
    switch (width) {
        case 1:
            return p[0];
        case 2:
            return (std::uint64_t{p[0]} << 8) | p[1];
        case 3:
            return (std::uint64_t{p[0]} << 16) | (std::uint64_t{p[1]} << 8) | p[2];
        case 4:
            return (std::uint64_t{p[0]} << 24) | (std::uint64_t{p[1]} << 16) | (std::uint64_t{p[2]} << 8) |
                   p[3];
        default: {
            std::uint64_t v = 0;
            for (unsigned i = 0; i < width; ++i) v = (v << 8) | p[i];
            return v;
        }
    }
}

struct BinaryLayout {
    const unsigned char* bytes = nullptr;
    std::size_t size = 0;
    unsigned offsetWidth = 0;
    unsigned refWidth = 0;
    std::uint64_t objectCount = 0;
    std::uint64_t top = 0;
    std::uint64_t tableOffset = 0;

    bool offsetOf(std::uint64_t index, std::uint64_t& offset) const {
        offset = readBigEndian(bytes + tableOffset + index * offsetWidth, offsetWidth);
        return offset >= kHeaderSize && offset < tableOffset;
    }

    // For containers, where their references start and how many there are;
    // for strings and data, their payload in bytes. False when the header or
    // the payload runs past the object area.
    bool references(std::uint64_t offset, std::uint64_t& start, std::uint64_t& count,
                    std::uint64_t& payload) const {
        const unsigned char marker = bytes[offset];
        const unsigned kind = marker >> 4;
        const bool container = kind == 0xA || kind == 0xC || kind == 0xD;
        const bool sized = kind == 0x4 || kind == 0x5 || kind == 0x6 || kind == 0x7;
        count = 0;
        payload = 0;
        start = offset + 1;
        if (!container && !sized) return true;
        count = marker & 0x0F;
        if (count == 0x0F) {
            if (start >= tableOffset) return false;
            const unsigned char intMarker = bytes[start];
            if ((intMarker >> 4) != 0x1 || (intMarker & 0x0F) > 3) return false;
            const unsigned width = 1u << (intMarker & 0x0F);
            if (start + 1 + width > tableOffset) return false;
            count = readBigEndian(bytes + start + 1, width);
            start += 1 + width;
        }
        if (sized) {
            if (count > tableOffset) return false;
            payload = kind == 0x6 ? count * 2 : count;
            count = 0;
            return payload <= tableOffset - start;
        }
        if (kind == 0xD) {
            if (count > (std::uint64_t{1} << 62)) return false;
            count *= 2;  // keys, then values
        }
        return count <= (tableOffset - start) / refWidth;
    }

    // Whether the text object at `offset`, whose payload `references` found at
    // `start`, holds a NUL: ASCII texts by the byte, UTF-16 texts by the unit.
    bool holdsNul(std::uint64_t offset, std::uint64_t start, std::uint64_t payload) const {
        const unsigned kind = bytes[offset] >> 4;
        const unsigned char* text = bytes + start;
        if (kind == 0x5) return std::memchr(text, 0, payload) != nullptr;
        if (kind != 0x6) return false;
        for (std::uint64_t i = 0; i + 1 < payload; i += 2)
            if (text[i] == 0 && text[i + 1] == 0) return true;
        return false;
    }

    // Whether the text object is no Unicode text: ASCII-kind bytes that are not
    // UTF-8, or UTF-16 with a surrogate out of its pair.
    bool holdsBadText(std::uint64_t offset, std::uint64_t start, std::uint64_t payload) const {
        const unsigned kind = bytes[offset] >> 4;
        const unsigned char* text = bytes + start;
        if (kind == 0x5)
            return !isWellFormedUTF8(std::string_view(reinterpret_cast<const char*>(text), payload));
        if (kind != 0x6) return false;
        for (std::uint64_t i = 0; i + 1 < payload; i += 2) {
            const unsigned unit = (unsigned{text[i]} << 8) | text[i + 1];
            if (unit >= 0xDC00 && unit <= 0xDFFF) return true;
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                if (i + 3 >= payload) return true;
                const unsigned next = (unsigned{text[i + 2]} << 8) | text[i + 3];
                if (next < 0xDC00 || next > 0xDFFF) return true;
                i += 2;
            }
        }
        return false;
    }

    std::uint64_t reference(std::uint64_t start, std::uint64_t i) const {
        return readBigEndian(bytes + start + i * refWidth, refWidth);
    }
};

// The trailer's figures, checked to lie inside the data.
inline bool readLayout(const unsigned char* bytes, std::size_t size, BinaryLayout& layout) {
    if (size < kHeaderSize + kTrailerSize || std::memcmp(bytes, "bplist00", kHeaderSize) != 0) return false;
    layout.bytes = bytes;
    layout.size = size;
    const unsigned char* trailer = bytes + size - kTrailerSize;
    layout.offsetWidth = trailer[6];
    layout.refWidth = trailer[7];
    layout.objectCount = readBigEndian(trailer + 8, 8);
    layout.top = readBigEndian(trailer + 16, 8);
    layout.tableOffset = readBigEndian(trailer + 24, 8);
    if (layout.offsetWidth < 1 || layout.offsetWidth > 8 || layout.refWidth < 1 || layout.refWidth > 8)
        return false;
    if (layout.objectCount == 0 || layout.top >= layout.objectCount) return false;
    const std::uint64_t objectArea = size - kTrailerSize;
    return layout.tableOffset >= kHeaderSize && layout.tableOffset <= objectArea &&
           layout.objectCount <= (objectArea - layout.tableOffset) / layout.offsetWidth;
}

}  // namespace tickora::plistutil
