/*
 * Gives both rounded button classes clipped 10-pixel corners, and makes the selected-background
 * button set its own background asset each time its selection is written.
 */
#include "ui/TKStyledCustomViews/StyledButtons.h"

#include "ui/TKStyledCustomViews/AssetSymbols.h"

namespace tickora {

ButtonWithBody::ButtonWithBody(QWidget* parent) : StyledButton(parent) {
    ViewLayer::of(this)->setCornerRadius(10);
    ViewLayer::of(this)->setMasksToBounds(true);
}

ButtonShowsBGWhenSelected::ButtonShowsBGWhenSelected(QWidget* parent) : StyledButton(parent) {
    ViewLayer::of(this)->setCornerRadius(10);
    ViewLayer::of(this)->setMasksToBounds(true);
}

void ButtonShowsBGWhenSelected::setSelected(bool selected) {
    StyledButton::setSelected(selected);
    // An own asset, so it overrides any background the theme's block gives this class.
    setBackgroundColor(selected ? ColorResource::main() : ColorResource::buttonBG());
}

}  // namespace tickora
