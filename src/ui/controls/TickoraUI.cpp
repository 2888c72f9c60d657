/*
 * Builds close buttons that show the circled cross symbol, sized without padding, when the
 * platform has that symbol. Otherwise the button keeps its geometry and accessible name but has no
 * image.
 */
#include "ui/controls/TickoraUI.h"

#include <algorithm>

#include "platform/ui/Image.h"

namespace tickora {

namespace {

// The symbol is the whole button, as a background image is: no padding around it.
void dropPadding(Button* button) {
    button->setStyleSheet("QToolButton { border: none; padding: 0px; }");
}

}  // namespace

Button* TickoraUI::closeButton(QWidget* parent) {
    auto* button = new Button(parent);
    button->setGeometry(0, 10, 20, 20);
    button->setAccessibleName("close");
    // The image, icon size and padding are set only together, so a button without the symbol keeps
    // its default style.
    if (Image::hasSystemName(kCloseSymbol)) {
        button->setImage(kCloseSymbol);
        button->setIconSize(QSize(20, 20));
        dropPadding(button);
    }
    return button;
}

Button* TickoraUI::getCloseButtonWithColor(const QColor& color, QSize imageSize, QWidget* parent) {
    auto* button = new Button(parent);
    button->setAccessibleName("close");
    // The icon is square at the larger side: a 24 × 16 imageSize gives a 24 × 24 icon.
    const int pointSize = std::max(imageSize.width(), imageSize.height());
    if (Image::hasSystemName(kCloseSymbol)) {
        button->setImage(kCloseSymbol, color);
        button->setIconSize(QSize(pointSize, pointSize));
        dropPadding(button);
    }
    return button;
}

}  // namespace tickora
