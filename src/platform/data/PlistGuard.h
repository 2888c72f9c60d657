// Structural checks run on untrusted binary property lists before libplist sees
// them, and the guarded parse that combines the two. Internal to this folder.
#pragma once

#include <cstddef>

#include "platform/Error.h"
#include "platform/data/PlistNode.h"
#include "platform/data/PropertyList.h"

namespace tickora::plistutil {

bool isBinary(const void* bytes, std::size_t size);

// A sane trailer and offset table, every object inside the object area, every
// reference in range, no cycles, no text with a NUL (libplist would cut it
// there), nesting and expanded node count within the limits.
Status checkBinary(const unsigned char* bytes, std::size_t size, const PropertyListLimits& limits);

// Checks, then parses the binary form into a libplist tree.
Result<Node> parseBinary(const void* bytes, std::size_t size, const PropertyListLimits& limits);

Error plistError(int code, std::string message);

}  // namespace tickora::plistutil
