// Trailing numbers of names (so duplicated playlist items can be numbered on)
// and removing the last occurrence of a text.
#pragma once

#include <cstdint>
#include <string>

namespace tickora {

class StringHelpers {
  public:
    // The number that ends a name ("Song 12" → 12), or 0 when the name does not end
    // in digits, is only that number, or ends a time signature ("Groove 7/8").
    static std::int64_t lastNumberInStringNotATimeSignature(const std::string& text);
    // Removes the last case-insensitive occurrence of `target` from `source`, then
    // trims spaces and tabs (not line breaks) from both ends.
    static std::string removeLastOccurenceOfString(const std::string& target, const std::string& source);
};

}  // namespace tickora
