/*
 * Refits the font on each text or size change and draws the text inside the four insets;
 * SharedControlsPort picks the size, and these methods decide when to ask for it and whether to
 * apply it.
 */
#include "ui/TKStyledCustomViews/FittableFontLabel.h"

#include "ui/TKStyledCustomViews/SharedControlsPort.h"

namespace tickora {

FittableFontLabel::FittableFontLabel(QWidget* parent) : StyledLabel(parent) {}

void FittableFontLabel::fitFont() {
    if (!autoAdjustFontSize || text().isEmpty()) return;
    const double size = SharedControlsPort::fontSizeThatFits(*this, text(), maxFontSize, minFontScale);
    // A zero, negative or NaN answer fails this test and keeps the current font.
    if (!(size > 0)) return;
    QFont fitted = font();
    if (fitted.pointSizeF() == size) return;
    fitted.setPointSizeF(size);
    setFont(fitted);
}

void FittableFontLabel::resizeEvent(QResizeEvent* event) {
    StyledLabel::resizeEvent(event);
    fitFont();
}

QRect FittableFontLabel::textRect() const {
    const QRect area = contentsRect();
    return QRect(int(area.x() + leftInset), int(area.y() + topInset),
                 int(area.width() - leftInset - rightInset), int(area.height() - topInset - bottomInset));
}

}  // namespace tickora
