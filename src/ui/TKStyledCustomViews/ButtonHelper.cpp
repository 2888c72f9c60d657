/*
 * Builds the standard bar buttons from symbol names. symbolButton makes a parentless StyledButton
 * showing the named image, sized fixes it at 40 by 44, and the public helpers combine the two with
 * titles or insets. Each call returns a new button with no parent, which the caller must place in
 * a bar or otherwise own.
 */
#include "ui/TKStyledCustomViews/ButtonHelper.h"

#include "ui/TKStyledCustomViews/AssetSymbols.h"

namespace tickora {
namespace {

StyledButton* symbolButton(const std::string& name) {
    auto* button = new StyledButton();
    button->setImage(name);
    return button;
}

StyledButton* sized(StyledButton* button) {
    button->setFixedSize(40, 44);
    return button;
}

}  // namespace

StyledButton* ButtonHelper::createBackButton() {
    StyledButton* button = symbolButton("chevron.left");
    button->setTitle(" ");
    // The two back buttons get 10-point insets above and below but, unlike the other helpers, no
    // fixed size.
    button->setContentInsets(QMargins(0, 10, 0, 10));
    return button;
}

StyledButton* ButtonHelper::createBackToAllPlaylistsButton() {
    StyledButton* button = symbolButton("chevron.left");
    button->setTitleSymbol("books.vertical.fill", ColorResource::main());
    button->setContentInsets(QMargins(0, 10, 0, 10));
    return button;
}

StyledButton* ButtonHelper::createGearButton() {
    return sized(symbolButton("gearshape.fill"));
}

StyledButton* ButtonHelper::createHelpButton() {
    return sized(symbolButton("questionmark.circle"));
}

StyledButton* ButtonHelper::createEllipsisButton() {
    return sized(symbolButton("ellipsis.circle"));
}

StyledButton* ButtonHelper::createToolsButton() {
    // The tools, playlist-add and plus buttons are all built as right-most toolbar buttons, so
    // each one gets the negative right inset.
    return createToolbarButtonWithSystemImageName("wrench.and.screwdriver.fill", true);
}

StyledButton* ButtonHelper::createPlaylistAddButton() {
    return createToolbarButtonWithSystemImageName("rectangle.stack.badge.plus", true);
}

StyledButton* ButtonHelper::createPlusButton() {
    return createToolbarButtonWithSystemImageName("plus", true);
}

StyledButton* ButtonHelper::createToolbarButtonWithSystemImageName(const std::string& name,
                                                                   bool isRightMostButton) {
    StyledButton* button = sized(symbolButton(name));
    // A negative right inset lets the content reach 15 points past the button's right edge,
    // towards the bar's edge.
    if (isRightMostButton) button->setContentInsets(QMargins(0, 0, -15, 0));
    return button;
}

}  // namespace tickora
