/*
 * Walks a DrawItems list and draws each item with the painter, offset by `origin`, taking each
 * item's colour from NotationColors. Image items go through the shared NotationImages. The
 * painter's state is saved before the list and restored after it, so changes to pen, brush, font,
 * render hints and transform stay inside this call.
 */
#include "notation/views/NotationPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPen>

#include "notation/views/NotationImages.h"

namespace tickora::notation {

void paintItems(QPainter& painter, const DrawItems& items, const NotationColors& colors, QPointF origin) {
    const NotationImages& images = NotationImages::shared();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(origin);
    for (const auto& item : items) {
        const QColor& color = colors.of(item.color);
        switch (item.kind) {
            case DrawItem::Kind::image:
                // For an image, `from` is its centre and the frame's width and height are the box
                // it is fitted into.
                images.paint(painter, QString::fromStdString(item.name), {item.from.x, item.from.y}, item.frame.width,
                             item.frame.height, color);
                break;
            case DrawItem::Kind::line: {
                // Flat caps end each line exactly at its two points instead of extending past
                // them.
                QPen pen(color, item.width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
                pen.setMiterLimit(10);
                painter.setPen(pen);
                painter.drawLine(QPointF(item.from.x, item.from.y), QPointF(item.to.x, item.to.y));
                break;
            }
            case DrawItem::Kind::rect:
                painter.fillRect(toQRectF(item.frame), color);
                break;
            case DrawItem::Kind::circle:
                painter.setPen(Qt::NoPen);
                painter.setBrush(color);
                painter.drawEllipse(toQRectF(item.frame));
                // The brush is cleared so later items do not inherit the fill.
                painter.setBrush(Qt::NoBrush);
                break;
            case DrawItem::Kind::text: {
                QFont font = painter.font();
                // The size is rounded to whole pixels and is never below one.
                font.setPixelSize(std::max(1, int(std::lround(item.fontSize))));
                painter.setFont(font);
                painter.setPen(color);
                const QString text = QString::fromStdString(item.name);
                const QFontMetricsF metrics(font);
                // Natural size: never truncated.
                const QSizeF size(metrics.horizontalAdvance(text), metrics.height());
                // frame.x is always the text's horizontal centre; frame.y is its top when
                // topAnchored, else its vertical centre. TextDontClip lets glyphs draw past the
                // rectangle.
                const double top = item.topAnchored ? item.frame.y : item.frame.y - size.height() / 2;
                painter.drawText(QRectF(item.frame.x - size.width() / 2, top, size.width() + 1, size.height()),
                                 Qt::AlignCenter | Qt::TextDontClip, text);
                break;
            }
        }
    }
    painter.restore();
}

}  // namespace tickora::notation
