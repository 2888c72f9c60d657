/*
 * Paints a label's single plain-text line through a kept ShapedTextLine, placing it within the
 * contents as QLabel's style would. Rich text, wrapping, pictures, frames, mnemonics and several
 * lines go to QLabel.
 */
#include "platform/ui/ShapedTextLabel.h"

#include <QPainter>
#include <QStyle>
#include <QTextDocument>

namespace tickora {

void ShapedTextLabel::paintEvent(QPaintEvent* event) {
    const QString shown = text();
    const bool rich = textFormat() == Qt::RichText || textFormat() == Qt::MarkdownText ||
                      (textFormat() == Qt::AutoText && Qt::mightBeRichText(shown));
    // Each of these cases needs QLabel's own painting, which the single kept line cannot give.
    if (rich || wordWrap() || !pixmap().isNull() || frameWidth() > 0 ||
        shown.contains(QLatin1Char('&')) || shown.contains(QLatin1Char('\n'))) {
        QLabel::paintEvent(event);
        return;
    }
    if (shown.isEmpty()) return;
    shaped_.set(shown, font());
    // Placed as the style places a label's line: in the contents less the
    // margin and indent, by the alignment, at the height of the line as shaped.
    QRectF area = QRectF(contentsRect()).adjusted(margin(), margin(), -margin(), -margin());
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    // Indent moves only the sides the alignment names, so a horizontally centred label is not
    // shifted sideways by it.
    if (indent() > 0) {
        if (align & Qt::AlignLeft) area.setLeft(area.left() + indent());
        if (align & Qt::AlignRight) area.setRight(area.right() - indent());
        if (align & Qt::AlignTop) area.setTop(area.top() + indent());
        if (align & Qt::AlignBottom) area.setBottom(area.bottom() - indent());
    }
    const double lineHeight = shaped_.ascent() + shaped_.descent();
    double x = area.left();
    if (align & Qt::AlignRight) x = area.right() - shaped_.width();
    else if (align & Qt::AlignHCenter) x = area.left() + (area.width() - shaped_.width()) / 2;
    double top = area.top();
    if (align & Qt::AlignBottom) top = area.bottom() - lineHeight;
    else if (align & Qt::AlignVCenter) top = area.top() + (area.height() - lineHeight) / 2;
    QPainter painter(this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Normal : QPalette::Disabled, foregroundRole()));
    shaped_.draw(painter, QPointF(x, top + shaped_.ascent()));
}

}  // namespace tickora
