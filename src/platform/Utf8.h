// Whether bytes from outside are UTF-8: the one check that records, other apps'
// setlist titles and property-list texts all go through.
#pragma once

#include <string_view>

namespace tickora {

// Refuses truncated sequences, overlong forms, surrogates and values past U+10FFFF.
bool isWellFormedUTF8(std::string_view text);

}  // namespace tickora
