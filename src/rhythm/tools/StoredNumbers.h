// Numbers as the store and library files hold them: integers, whole reals or
// booleans (all written by the platform's number type). The rhythm-entry
// helpers read every stored list through these, so a fraction, a string or a
// nested list in a list never reads as a value it is not.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Value.h"

namespace tickora {

// The integer a value stands for; none for a fraction or any other kind.
std::optional<std::int64_t> wholeNumber(const Value& value);

// Every entry of a stored list as an integer (0 where an entry is no whole
// number); a value that is not a list gives an empty list.
std::vector<std::int64_t> integersOf(const Value& list);

}  // namespace tickora
