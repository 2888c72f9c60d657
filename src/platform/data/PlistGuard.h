// Structural checks run on untrusted binary property lists before libplist sees
// them, and the guarded parse that combines the two. Internal to this folder.
#pragma once

#include <cstddef>

#include <string_view>
#include <vector>

#include "platform/Error.h"
#include "platform/data/PlistNode.h"
#include "platform/data/PropertyList.h"

namespace tickora::plistutil {

bool isBinary(const void* bytes, std::size_t size);

// A sane trailer and offset table, every object inside the object area, every
// reference in range, no cycles, no text with a NUL (libplist would cut it
// there), nesting and expanded node count within the limits.
// With `damagedTexts`, a text with a NUL or bytes that are not UTF-8 is not
// refused: its object's index goes into the list instead, for a reader that
// refuses only the record holding it.
Status checkBinary(const unsigned char* bytes, std::size_t size, const PropertyListLimits& limits,
                   std::vector<std::uint64_t>* damagedTexts = nullptr);

// Checks, then parses the binary form into a libplist tree.
Result<Node> parseBinary(const void* bytes, std::size_t size, const PropertyListLimits& limits,
                         std::vector<std::uint64_t>* damagedTexts = nullptr);

Error plistError(int code, std::string message);

}  // namespace tickora::plistutil
