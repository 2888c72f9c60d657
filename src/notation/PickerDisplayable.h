// Option enumerations that pickers list: each case has a short title and a
// one-line explanation, found by argument-dependent lookup next to the type.
#pragma once

#include <concepts>
#include <string>

namespace tickora::notation {

template <typename T>
concept PickerDisplayable = requires(T option) {
    { title(option) } -> std::convertible_to<std::string>;
    { explanation(option) } -> std::convertible_to<std::string>;
};

}  // namespace tickora::notation
