// Ownership and small conveniences over libplist's node handles, shared by the
// property-list, user-defaults and keyed-archive code. Internal to this folder.
#pragma once

#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace tickora::plistutil {

struct NodeDeleter {
    void operator()(void* node) const {
        if (node) plist_free(node);
    }
};
// Owns a root node (children belong to their parent and are never wrapped).
using Node = std::unique_ptr<void, NodeDeleter>;

// libplist hands strings out in malloc'ed buffers.
inline std::string takeString(char* s) {
    std::string out = s ? std::string(s) : std::string();
    if (s) free(s);
    return out;
}

// By pointer and length: libplist's copying getter aborts on an embedded NUL,
// which a damaged file can hold.
inline std::string stringValue(plist_t node) {
    std::uint64_t length = 0;
    const char* s = plist_get_string_ptr(node, &length);
    return s ? std::string(s, length) : std::string();
}

// The items of an array node in one pass. Indexing (plist_array_get_item) walks
// from the start every time in libplist 2.2, which makes a loop over a large
// array quadratic.
inline std::vector<plist_t> arrayItems(plist_t array) {
    std::vector<plist_t> items;
    items.reserve(plist_array_get_size(array));
    plist_array_iter it = nullptr;
    plist_array_new_iter(array, &it);
    for (;;) {
        plist_t item = nullptr;
        plist_array_next_item(array, it, &item);
        if (!item) break;
        items.push_back(item);
    }
    free(it);
    return items;
}

}  // namespace tickora::plistutil
