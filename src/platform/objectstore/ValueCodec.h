// The blob form of transformable attributes: a compact, versioned binary
// encoding of any Value (rhythm arrays are nested arrays of small integers).
// Decoding checks every length against the bytes left, so a damaged blob reads
// as null instead of crashing.
#pragma once

#include "platform/Value.h"

namespace tickora {

class ValueCodec {
  public:
    static Data encode(const Value& value);
    // Null for an empty or malformed blob.
    static Value decode(const unsigned char* bytes, std::size_t size);
    static Value decode(const Data& data) { return decode(data.data(), data.size()); }
};

}  // namespace tickora
