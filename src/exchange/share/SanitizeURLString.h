// Cleaning a typed or stored name into text that is safe inside a link: the
// ASCII characters legal in a URL stay, a blank becomes "%20", and "#", every
// other ASCII symbol and every non-ASCII character are dropped. Library file
// names and the quick-share screen's typed addresses go through it.
#pragma once

#include <string>

namespace tickora {

std::string sanitizeURLString(const std::string& text);

}  // namespace tickora
