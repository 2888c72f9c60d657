// The looks a generic option picker can take. A style is a small tag type passed
// by value, so a screen names its style in the picker's type as well as its value.
#pragma once

#include <concepts>

namespace tickora {

enum class PickerStyleKind {
    // One row with the label and the chosen option's title; a tap opens a menu of
    // the options with a check mark on the chosen one.
    menu,
    // The label row followed by one row per option; the chosen row has a check mark.
    inlineList,
};

struct MenuPickerStyle {
    static constexpr PickerStyleKind kind = PickerStyleKind::menu;
};

struct InlinePickerStyle {
    static constexpr PickerStyleKind kind = PickerStyleKind::inlineList;
};

// What a picker in a settings form looks like when the screen asks for nothing else.
using DefaultPickerStyle = MenuPickerStyle;

template <class S>
concept PickerStyle = std::copyable<S> && requires {
    { S::kind } -> std::convertible_to<PickerStyleKind>;
};

}  // namespace tickora
