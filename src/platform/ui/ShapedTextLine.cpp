#include "platform/ui/ShapedTextLine.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextOption>

#include <cmath>

namespace tickora {

void ShapedTextLine::set(const QString& text, const QFont& font) {
    if (layout_ && text == text_ && font == font_) return;
    text_ = text;
    font_ = font;
    pictures_.clear();
    layout_ = std::make_unique<QTextLayout>(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout_->setTextOption(option);
    layout_->setCacheEnabled(true);
    layout_->beginLayout();
    QTextLine line = layout_->createLine();
    if (line.isValid()) line.setPosition(QPointF(0, 0));
    layout_->endLayout();
}

double ShapedTextLine::width() const {
    return layout_ && layout_->lineCount() > 0 ? layout_->lineAt(0).naturalTextWidth() : 0.0;
}

double ShapedTextLine::ascent() const {
    return layout_ && layout_->lineCount() > 0 ? layout_->lineAt(0).ascent() : 0.0;
}

double ShapedTextLine::descent() const {
    return layout_ && layout_->lineCount() > 0 ? layout_->lineAt(0).descent() : 0.0;
}

namespace {

constexpr std::size_t kPicturesKept = 4;

// The part of a coordinate past the device's pixel, in quarters of a pixel:
// closer than the eye can tell, and few enough that a scroll reuses them.
double quarterFraction(double value) {
    const double quarters = std::round((value - std::floor(value)) * 4.0);
    return quarters >= 4.0 ? 0.0 : quarters / 4.0;
}

}  // namespace

const ShapedTextLine::Picture& ShapedTextLine::pictureFor(const QColor& color, double pixelRatio,
                                                          QPointF fraction) const {
    for (const Picture& kept : pictures_)
        if (kept.color == color && kept.pixelRatio == pixelRatio && kept.fraction == fraction) return kept;
    if (pictures_.size() >= kPicturesKept) pictures_.erase(pictures_.begin());
    Picture picture{{}, color, pixelRatio, fraction, std::ceil((ascent() + descent()) / 4.0) + 2.0};
    const QSizeF size(width() + 2 * picture.margin + 1, ascent() + descent() + 2 * picture.margin + 1);
    picture.pixmap =
        QPixmap(QSize(int(std::ceil(size.width() * pixelRatio)), int(std::ceil(size.height() * pixelRatio))));
    picture.pixmap.setDevicePixelRatio(pixelRatio);
    picture.pixmap.fill(Qt::transparent);
    QPainter onPicture(&picture.pixmap);
    onPicture.setPen(color);
    layout_->draw(&onPicture, QPointF(picture.margin, picture.margin) + fraction);
    onPicture.end();
    pictures_.push_back(std::move(picture));
    return pictures_.back();
}

void ShapedTextLine::draw(QPainter& painter, QPointF baselineLeft) const {
    if (!layout_ || layout_->lineCount() == 0) return;
    const QPointF topLeft(baselineLeft.x(), baselineLeft.y() - ascent());
    const QPaintDevice* device = painter.device();
    // A painter that scales or turns the line, or a pen that is not one plain
    // colour, draws it glyph by glyph as before.
    if (!device || painter.worldTransform().type() > QTransform::TxTranslate ||
        painter.pen().brush().style() != Qt::SolidPattern) {
        layout_->draw(&painter, topLeft);
        return;
    }
    // The picture is placed on whole pixels of the device, its line drawn in it
    // at the rest of the offset, so the glyphs land where they would have.
    const QPointF onDevice = painter.worldTransform().map(topLeft);
    const QPointF fraction(quarterFraction(onDevice.x()), quarterFraction(onDevice.y()));
    const Picture& picture = pictureFor(painter.pen().color(), device->devicePixelRatio(), fraction);
    const QPointF whole(std::floor(onDevice.x() - fraction.x() + 0.5),
                        std::floor(onDevice.y() - fraction.y() + 0.5));
    painter.drawPixmap(whole - (onDevice - topLeft) - QPointF(picture.margin, picture.margin),
                       picture.pixmap);
}

}  // namespace tickora
