// Property lists as bytes and files: Value to binary or XML form and back.
// Parsing takes bytes from outside (settings files, library files). The binary
// form is read by libplist after a walk of its object table against the limits
// (libplist recurses without bound on deep nesting and expands shared
// references, which a crafted file could turn into a crash or an unbounded
// allocation); the XML form is read by our own reader, which bounds nesting as
// it parses. Both refuse what the writer could not write back (far-out dates,
// texts with a NUL), so a value read never makes a later write fail.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "platform/Error.h"
#include "platform/Value.h"

namespace tickora {

inline constexpr const char* kPropertyListErrorDomain = "PropertyListError";

struct PropertyListLimits {
    std::size_t maxBytes = 256u << 20;     // size of the input
    std::uint32_t maxDepth = 512;          // nesting of arrays and dictionaries
    std::uint64_t maxObjects = 8'000'000;  // nodes once shared references are expanded
    // Estimated memory of the parsed value (strings, data and a fixed cost per
    // node), once shared references are expanded: at most `maxExpansion` times
    // the input plus `expansionAllowance`, and never beyond `maxExpandedBytes`,
    // so a small file cannot stand for a huge value.
    std::uint64_t maxExpandedBytes = 1ull << 30;
    std::uint64_t maxExpansion = 64;
    std::uint64_t expansionAllowance = 64ull << 20;

    std::uint64_t expandedByteLimit(std::size_t inputSize) const {
        return std::min(maxExpandedBytes, maxExpansion * inputSize + expansionAllowance);
    }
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

    // Fails for values a property list cannot hold (null, a text with a NUL, a
    // date more than about 68 years from 2001). The binary form keeps a date's
    // double exactly; the XML form keeps whole seconds.
    static Result<Data> serialize(const Value& value, PropertyListFormat format);
    // Whether `serialize` can write `value`.
    static bool canHold(const Value& value);
};

}  // namespace tickora
