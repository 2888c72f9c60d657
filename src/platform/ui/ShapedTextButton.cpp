/*
 * Paints a push button's single plain-text line through a kept ShapedTextLine: the style draws the
 * bevel, and the line is then drawn by hand where the style would put the label. Every other kind
 * of content is left to QPushButton.
 */
#include "platform/ui/ShapedTextButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace tickora {

void ShapedTextButton::paintEvent(QPaintEvent* event) {
    const QString shown = text();
    // An icon, a menu, an ampersand that may mark a mnemonic, or a line break all take the stock
    // paint, since the kept line draws one unmarked line only.
    if (!icon().isNull() || menu() || shown.contains(QLatin1Char('&')) || shown.contains(QLatin1Char('\n'))) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    if (shown.isEmpty()) return;
    shaped_.set(shown, font());
    // Placed as the style places a push button's label: centred in its
    // contents, moved by the style's shift while pressed.
    QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    if (option.state & (QStyle::State_On | QStyle::State_Sunken))
        area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    const double lineHeight = shaped_.ascent() + shaped_.descent();
    const double x = area.left() + (area.width() - shaped_.width()) / 2;
    const double top = area.top() + (area.height() - lineHeight) / 2;
    painter.setPen(
        option.palette.color(isEnabled() ? QPalette::Normal : QPalette::Disabled, QPalette::ButtonText));
    shaped_.draw(painter, QPointF(x, top + shaped_.ascent()));
}

}  // namespace tickora
