// Property lists as bytes and files: Value to binary or XML form and back,
// through libplist. Parsing takes bytes from outside (settings files, library
// files), so it checks the structure against limits before libplist builds
// anything: libplist itself recurses without bound on deep nesting and expands
// shared references, which a crafted file could turn into a crash or an
// unbounded allocation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "platform/Error.h"
#include "platform/Value.h"

namespace tickora {

inline constexpr const char* kPropertyListErrorDomain = "PropertyListError";

struct PropertyListLimits {
    std::size_t maxBytes = 256u << 20;            // size of the input
    std::uint32_t maxDepth = 512;                 // nesting of arrays and dictionaries
    std::uint64_t maxObjects = 8'000'000;         // nodes once shared references are expanded
    std::uint64_t maxExpandedBytes = 1ull << 30;  // strings and data once shared references are expanded
};

enum class PropertyListFormat { Binary, Xml };

class PropertyList {
  public:
    enum ErrorCode { kMalformed = 1, kTooLarge = 2, kTooDeep = 3, kUnsupportedValue = 4, kIOFailure = 5 };

    // Either format, told apart by the binary header.
    static Result<Value> parse(const void* bytes, std::size_t size, const PropertyListLimits& limits = {});
    static Result<Value> parse(const Data& bytes, const PropertyListLimits& limits = {}) {
        return parse(bytes.data(), bytes.size(), limits);
    }
    static Result<Value> readFile(const std::filesystem::path& file, const PropertyListLimits& limits = {});

    // Fails for values a property list cannot hold (null). Dates keep microseconds,
    // the resolution libplist's date nodes carry.
    static Result<Data> serialize(const Value& value, PropertyListFormat format);
    // Whether `value` can be written: no null at any level, no NUL in keys.
    static bool canHold(const Value& value);
};

}  // namespace tickora
