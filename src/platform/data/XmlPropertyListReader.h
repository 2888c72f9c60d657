// Our reader of XML property lists, from bytes straight to a Value. Internal to
// this folder.
//
// libplist's XML reader builds a tree that later walks (conversion, freeing)
// descend by recursion, one call per level; the only way to bound that from
// outside was a textual scan of the bytes, which comments and CDATA sections
// could fool into counting less nesting than the parser saw. Here the parser
// that really reads the file keeps its open arrays and dictionaries on an
// explicit stack and refuses the document once that stack passes the depth
// limit, so no way of writing the nesting reaches a recursion.
#pragma once

#include <cstddef>

#include "platform/Error.h"
#include "platform/Value.h"
#include "platform/data/PropertyList.h"

namespace tickora::plistutil {

// The document's one value. Understands what property-list writers produce:
// the XML declaration, a document type, comments, processing instructions, the
// optional <plist> wrapper, the character entities and CDATA sections. Dates
// outside the range our writer can store are refused, as are NUL characters.
Result<Value> readXmlPropertyList(const char* bytes, std::size_t size, const PropertyListLimits& limits);

}  // namespace tickora::plistutil
