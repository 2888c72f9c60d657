/*
 * Draws tuplet brackets, both as a standalone widget and through the static paintBracket for other
 * painters. textRect centres the label on the area, and paintBracket splits the line around it.
 * paintedRect gives the union of area, caps and text. The widget uses that union as its geometry,
 * so the caps and a number that stick out of the 2-pt area are not clipped. Its area stays in
 * parent coordinates and is translated into widget coordinates when painting.
 */
#include "rhythm/tools/views/TupletView.h"

#include <QFontMetricsF>
#include <QPainter>

namespace tickora {

namespace {

constexpr double kLineThickness = 2;
constexpr double kTextGap = 4;

QRectF textRect(const QRectF& area, const std::optional<std::string>& label, const QFont& font) {
    // With no label, the text rect has zero size at the centre, so the pieces stop 4 pt either
    // side. For an area from 20 to 180, they end at 96 and resume at 104.
    if (!label || label->empty()) return QRectF(area.center(), QSizeF(0, 0));
    const QFontMetricsF metrics(font);
    const QString text = QString::fromStdString(*label);
    const QSizeF size(metrics.horizontalAdvance(text), metrics.height());
    return QRectF(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2, size.width(),
                  size.height());
}

}  // namespace

void TupletView::paintBracket(QPainter& painter, const QRectF& area, const std::optional<std::string>& label,
                              bool showLine, const QFont& font, const QColor& color) {
    const QRectF text = textRect(area, label, font);
    if (showLine) {
        // Caps hang down a third of the font's line height.
        const double capHeight = QFontMetricsF(font).height() / 3;
        const double leftEnd = text.left() - kTextGap;
        const double rightStart = text.right() + kTextGap;
        // A piece is drawn only if it has positive length, so text wider than the area leaves no
        // line on that side.
        if (leftEnd > area.left())
            painter.fillRect(QRectF(area.left(), area.top(), leftEnd - area.left(), kLineThickness), color);
        if (area.right() > rightStart) {
            painter.fillRect(QRectF(rightStart, area.top(), area.right() - rightStart, kLineThickness),
                             color);
        }
        painter.fillRect(QRectF(area.left(), area.top(), kLineThickness, capHeight), color);
        painter.fillRect(QRectF(area.right() - kLineThickness, area.top(), kLineThickness, capHeight), color);
    }
    // A missing or empty label gives an empty rect, so nothing is drawn as text.
    if (text.isEmpty()) return;
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(text, Qt::AlignCenter | Qt::TextDontClip, QString::fromStdString(*label));
}

QRectF TupletView::paintedRect(const QRectF& area, const std::optional<std::string>& label, bool showLine,
                               const QFont& font) {
    QRectF covered = area | textRect(area, label, font);
    // The caps reach below the 2-pt area, so their height is added to the covered rectangle.
    if (showLine) covered |= QRectF(area.left(), area.top(), area.width(), QFontMetricsF(font).height() / 3);
    return covered;
}

TupletView::TupletView(const notation::TupletUI& tuplet, const QFont& font, const QColor& color,
                       const QRectF& area, QWidget* parent)
    : QWidget(parent), label_(tuplet.label()), showLine_(tuplet.showLine()), font_(font), color_(color) {
    // The bracket ignores the mouse, so taps pass to the views beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setArea(area);
}

void TupletView::setArea(const QRectF& area) {
    area_ = area;
    // toAlignedRect rounds outward, so fractional edges still fit inside the widget.
    setGeometry(paintedRect(area_, label_, showLine_, font_).toAlignedRect());
    update();
}

void TupletView::updateColor(const QColor& color) {
    // An unchanged colour skips the repaint.
    if (color == color_) return;
    color_ = color;
    update();
}

void TupletView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The area is in parent coordinates, so it is shifted by the widget's top-left before
    // painting.
    paintBracket(painter, area_.translated(-QPointF(geometry().topLeft())), label_, showLine_, font_, color_);
}

}  // namespace tickora
