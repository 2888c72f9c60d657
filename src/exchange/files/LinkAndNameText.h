// Small text operations for names that go into links and file names, and for
// sorting names by their first letter.
#pragma once

#include <string>

namespace tickora {

// Keeps the characters that may stand in a link, turns a space into "%20" and
// drops everything else: "#", every character outside ASCII, and the ASCII
// characters a link may not hold. It does not percent-encode: "%" passes as is.
std::string urlSafeString(const std::string& text);

// Drops the blanks (spaces and tabs, not line ends) in front of the text; a
// text of blanks only is returned as it is.
std::string trimmingLeadingWhitespace(const std::string& text);

// The capital first letter a name is sorted under, decomposed ("élan" gives
// "E" and a combining acute accent); empty for an empty or blank text.
std::string sortLetter(const std::string& text);

}  // namespace tickora
