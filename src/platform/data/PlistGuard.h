// Structural checks run on untrusted property-list bytes before libplist sees
// them, and the guarded parse that combines the two. Internal to this folder.
#pragma once

#include <cstddef>

#include "platform/Error.h"
#include "platform/data/PlistNode.h"
#include "platform/data/PropertyList.h"

namespace tickora::plistutil {

// Binary form: a sane trailer and offset table, every reference in range, no
// cycles, nesting and expanded node count within the limits.
Status checkBinary(const unsigned char* bytes, std::size_t size, const PropertyListLimits& limits);
// XML form: nesting of arrays and dictionaries within the limit. Comments count
// as nesting too, which can only make the check stricter.
Status checkXml(const char* bytes, std::size_t size, const PropertyListLimits& limits);

// Checks, then parses either form into a libplist tree.
Result<Node> parseGuarded(const void* bytes, std::size_t size, const PropertyListLimits& limits);

Error plistError(int code, std::string message);

}  // namespace tickora::plistutil
