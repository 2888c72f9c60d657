// Glyph strings are UTF-8 text in the "Rhythms" font. Its drawing codes include
// Latin-1 characters (the beam table, the beamed rests) and the time-signature
// digits of the private-use area, so code points are written through one encoder
// to keep the bytes exactly as stored rate lists and library files carry them.
#pragma once

#include <string>

namespace tickora::notation {

// The UTF-8 bytes of one code point (U+0000 to U+10FFFF).
std::string utf8(char32_t codePoint);

}  // namespace tickora::notation
