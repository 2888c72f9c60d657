// The standard buttons of navigation bars and toolbars, each a symbol button the
// screens put into a bar button item themselves.
#pragma once

#include <string>

#include "ui/TKStyledCustomViews/StyledButton.h"

namespace tickora {

class ButtonHelper {
  public:
    // "chevron.left" with a one-space title, 10 above and below.
    static StyledButton* createBackButton();
    // "chevron.left" followed by the "books.vertical.fill" symbol, always in "main".
    static StyledButton* createBackToAllPlaylistsButton();
    static StyledButton* createGearButton();         // "gearshape.fill", 40 × 44
    static StyledButton* createHelpButton();         // "questionmark.circle", 40 × 44
    static StyledButton* createEllipsisButton();     // "ellipsis.circle", 40 × 44
    static StyledButton* createToolsButton();        // "wrench.and.screwdriver.fill", right-most
    static StyledButton* createPlaylistAddButton();  // "rectangle.stack.badge.plus", right-most
    static StyledButton* createPlusButton();         // "plus", right-most
    // 40 × 44; the right-most one reaches 15 points further towards the bar's edge.
    static StyledButton* createToolbarButtonWithSystemImageName(const std::string& name,
                                                                bool isRightMostButton);
};

// A plain button class for back buttons laid out by screens; no behaviour of its own.
class TKBackButton : public StyledButton {
  public:
    using StyledButton::StyledButton;
};

}  // namespace tickora
