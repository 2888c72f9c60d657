// Pre-parse checks for binary property lists from outside.
//
// A binary property list is a table of objects addressed by index; containers
// hold indexes of other objects. libplist parses it by recursion and copies an
// object once per reference, so the checks here walk the same graph without
// building anything: every index in range, no cycles, bounded depth, and a
// bounded node count once shared references are expanded.
#include "platform/data/PlistGuard.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "platform/Utf8.h"

namespace tickora::plistutil {

Error plistError(int code, std::string message) {
    return Error(kPropertyListErrorDomain, code, std::move(message));
}

namespace {

constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kTrailerSize = 32;

std::uint64_t readBigEndian(const unsigned char* p, unsigned width) {
    std::uint64_t v = 0;
    for (unsigned i = 0; i < width; ++i) v = (v << 8) | p[i];
    return v;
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

}  // namespace

namespace {

// The trailer's figures, checked to lie inside the data.
bool readLayout(const unsigned char* bytes, std::size_t size, BinaryLayout& layout) {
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

}  // namespace

std::vector<std::uint64_t> topArrayReferences(const unsigned char* bytes, std::size_t size,
                                              std::string_view key) {
    BinaryLayout layout;
    std::uint64_t offset = 0, start = 0, count = 0, payload = 0;
    if (!readLayout(bytes, size, layout) || !layout.offsetOf(layout.top, offset) ||
        (bytes[offset] >> 4) != 0xD || !layout.references(offset, start, count, payload))
        return {};
    const std::uint64_t pairs = count / 2;
    for (std::uint64_t i = 0; i < pairs; ++i) {
        std::uint64_t keyOffset = 0, keyStart = 0, keyCount = 0, keyPayload = 0;
        const std::uint64_t keyIndex = layout.reference(start, i);
        if (keyIndex >= layout.objectCount || !layout.offsetOf(keyIndex, keyOffset) ||
            (bytes[keyOffset] >> 4) != 0x5 || !layout.references(keyOffset, keyStart, keyCount, keyPayload))
            continue;
        if (std::string_view(reinterpret_cast<const char*>(bytes + keyStart), keyPayload) != key) continue;
        std::uint64_t arrayOffset = 0, arrayStart = 0, arrayCount = 0, arrayPayload = 0;
        const std::uint64_t arrayIndex = layout.reference(start, pairs + i);
        if (arrayIndex >= layout.objectCount || !layout.offsetOf(arrayIndex, arrayOffset) ||
            (bytes[arrayOffset] >> 4) != 0xA ||
            !layout.references(arrayOffset, arrayStart, arrayCount, arrayPayload))
            return {};
        std::vector<std::uint64_t> items(arrayCount);
        for (std::uint64_t k = 0; k < arrayCount; ++k) items[k] = layout.reference(arrayStart, k);
        return items;
    }
    return {};
}

Status checkBinary(const unsigned char* bytes, std::size_t size, const PropertyListLimits& limits,
                   std::vector<std::uint64_t>* damagedTexts) {
    if (size > limits.maxBytes) return plistError(PropertyList::kTooLarge, "The property list is too large.");
    if (size < kHeaderSize + kTrailerSize || std::memcmp(bytes, "bplist00", kHeaderSize) != 0)
        return plistError(PropertyList::kMalformed, "The data is not a binary property list.");

    BinaryLayout layout;
    const Error malformed = plistError(PropertyList::kMalformed, "The binary property list is damaged.");
    if (!readLayout(bytes, size, layout)) return malformed;
    if (layout.objectCount > limits.maxObjects)
        return plistError(PropertyList::kTooLarge, "The property list holds too many objects.");

    // Depth-first walk from the top object. `height` and `expanded` are memoised
    // per object so shared objects are looked at once, whatever the fan-in.
    enum : std::uint8_t { kUnseen, kOnPath, kDone };
    const std::size_t n = static_cast<std::size_t>(layout.objectCount);
    std::vector<std::uint8_t> state(n, kUnseen);
    std::vector<std::uint32_t> height(n, 0);
    std::vector<std::uint64_t> expanded(n, 0);
    std::vector<std::uint64_t> weight(n, 0);  // payload bytes plus a node's own cost
    // About what one node costs once built: libplist's node with its data (about
    // 120 bytes, measured on an array of millions of references to one object),
    // and then its Value. Counted per reference, so a shared object costs again
    // at each of them, as libplist builds it again.
    constexpr std::uint64_t kNodeCost = 160;
    const std::uint64_t maxWeight = limits.expandedByteLimit(size);
    struct Frame {
        std::uint64_t object;
        std::uint64_t refStart;
        std::uint64_t refCount;
        std::uint64_t next;
    };
    std::vector<Frame> path;

    auto enter = [&](std::uint64_t object) -> Status {
        std::uint64_t offset = 0;
        if (!layout.offsetOf(object, offset)) return malformed;
        Frame f{object, 0, 0, 0};
        std::uint64_t payload = 0;
        if (!layout.references(offset, f.refStart, f.refCount, payload)) return malformed;
        if (layout.holdsNul(offset, f.refStart, payload)) {
            if (!damagedTexts)
                return plistError(PropertyList::kUnsupportedValue,
                                  "The property list holds a text with a NUL character.");
            damagedTexts->push_back(object);
        } else if (layout.holdsBadText(offset, f.refStart, payload)) {
            // A surrogate out of its pair is refused in any case: libplist's
            // conversion of UTF-16 reads past a lone one at the end.
            if (!damagedTexts || (bytes[offset] >> 4) == 0x6)
                return plistError(PropertyList::kUnsupportedValue,
                                  "The property list holds a text that is not UTF-8.");
            damagedTexts->push_back(object);
        }
        if (path.size() >= limits.maxDepth)
            return plistError(PropertyList::kTooDeep, "The property list is nested too deeply.");
        state[object] = kOnPath;
        expanded[object] = 1;
        weight[object] = payload + kNodeCost;
        path.push_back(f);
        return {};
    };

    // Both sums stay far from overflow: each is checked against its limit at every step.
    auto fold = [&](std::uint64_t parent, std::uint64_t child) -> Status {
        height[parent] = std::max(height[parent], height[child] + 1);
        expanded[parent] += expanded[child];
        weight[parent] += weight[child];
        if (height[parent] > limits.maxDepth)
            return plistError(PropertyList::kTooDeep, "The property list is nested too deeply.");
        if (expanded[parent] > limits.maxObjects || weight[parent] > maxWeight)
            return plistError(PropertyList::kTooLarge, "The property list expands beyond its limits.");
        return {};
    };

    if (Status s = enter(layout.top); !s) return s;
    while (!path.empty()) {
        Frame& f = path.back();
        if (f.next < f.refCount) {
            const std::uint64_t child = layout.reference(f.refStart, f.next++);
            if (child >= layout.objectCount) return malformed;
            if (state[child] == kOnPath)
                return plistError(PropertyList::kMalformed, "The property list refers to itself.");
            if (state[child] == kUnseen) {
                if (Status s = enter(child); !s) return s;
                continue;
            }
            // Already finished: fold it in as if just returned from it.
            if (Status s = fold(path.back().object, child); !s) return s;
            continue;
        }
        const std::uint64_t done = f.object;
        state[done] = kDone;
        path.pop_back();
        if (!path.empty())
            if (Status s = fold(path.back().object, done); !s) return s;
    }
    return {};
}

bool isBinary(const void* bytes, std::size_t size) {
    return size >= kHeaderSize && std::memcmp(bytes, "bplist00", kHeaderSize) == 0;
}

Result<Node> parseBinary(const void* bytes, std::size_t size, const PropertyListLimits& limits,
                         std::vector<std::uint64_t>* damagedTexts) {
    if (size > limits.maxBytes) return plistError(PropertyList::kTooLarge, "The property list is too large.");
    if (size > UINT32_MAX) return plistError(PropertyList::kMalformed, "The data is not a property list.");
    if (Status s = checkBinary(static_cast<const unsigned char*>(bytes), size, limits, damagedTexts); !s)
        return s.error();
    plist_t root = nullptr;
    plist_from_bin(static_cast<const char*>(bytes), static_cast<std::uint32_t>(size), &root);
    if (!root) return plistError(PropertyList::kMalformed, "The data is not a property list.");
    return Node(root);
}

}  // namespace tickora::plistutil
