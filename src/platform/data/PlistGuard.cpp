// Pre-parse checks for binary property lists from outside.
//
// A binary property list is a table of objects addressed by index; containers
// hold indexes of other objects. libplist parses it by recursion and copies an
// object once per reference, so the checks here walk the same graph without
// building anything: every index in range, no cycles, bounded depth, and a
// bounded node count once shared references are expanded.
#include "platform/data/PlistGuard.h"

#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Utf8.h"
#include "platform/data/BinaryPlistLayout.h"

namespace tickora::plistutil {

Error plistError(int code, std::string message) {
    return Error(kPropertyListErrorDomain, code, std::move(message));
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
    // Only the state starts zeroed: an object's sums are set when it is entered,
    // before anything reads them, so a file of millions of objects is not
    // cleared twice over.
    struct Sums {
        std::uint64_t expanded;
        std::uint64_t weight;  // payload bytes plus a node's own cost
        std::uint32_t height;
    };
    std::vector<std::uint8_t> state(n, kUnseen);
    const auto sums = std::make_unique_for_overwrite<Sums[]>(n);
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
        sums[object] = Sums{1, payload + kNodeCost, 0};
        path.push_back(f);
        return {};
    };

    // Both sums stay far from overflow: each is checked against its limit at every step.
    auto fold = [&](std::uint64_t parent, std::uint64_t child) -> Status {
        Sums& p = sums[parent];
        const Sums& c = sums[child];
        p.height = std::max(p.height, c.height + 1);
        p.expanded += c.expanded;
        p.weight += c.weight;
        if (p.height > limits.maxDepth)
            return plistError(PropertyList::kTooDeep, "The property list is nested too deeply.");
        if (p.expanded > limits.maxObjects || p.weight > maxWeight)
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
