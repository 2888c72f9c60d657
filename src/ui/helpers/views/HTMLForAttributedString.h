// An attributed text as a whole HTML document, for the places that hand text on
// as HTML (printing, exports).
#pragma once

#include <string>

#include "ui/helpers/views/AttributedString.h"

namespace tickora {

// Its whole range written by Qt's rich-text document writer, as UTF-8.
std::string htmlForAttributedString(const AttributedString& text);

}  // namespace tickora
