/*
 * Shows a text or a tinted symbol at full opacity and then fades it out. Each flash call sets the
 * content, stops any running fade and starts a new one from 1 to 0. paintEvent draws at the
 * current opacity, sizing text through LabelFontSearch and symbols from the widget's size.
 */
#include "ui/controls/FlashingNumber.h"

#include <QPainter>

#include "platform/assets/Assets.h"
#include "platform/ui/Image.h"
#include "ui/controls/ValueAnimation.h"
#include "ui/helpers/views/LabelFontSearch.h"

namespace tickora {

FlashingNumber::FlashingNumber(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    font_ = assets::font("HelveticaNeue-Light", kMaximumFontSize);
}

void FlashingNumber::setTextColor(const QColor& color) {
    color_ = color;
    update();
}

void FlashingNumber::flashWithText(const QString& text, double decay) {
    text_ = text;
    symbol_.clear();
    flash(decay);
}

void FlashingNumber::flashWithSymbol(const std::string& symbolName, double decay) {
    text_ = " ";
    symbol_ = symbolName;
    flash(decay);
}

void FlashingNumber::flash(double decay) {
    // A new flash takes over from one still fading.
    fade_.stop();
    fade_ = animateValue(this, opacity_, 1, 0, decay);
}

double FlashingNumber::fittedPointSize() const {
    // A symbol uses 80% of the height, capped at 800: a widget 300 points high gives 240.
    if (!symbol_.empty()) return std::min(double(height()) * 0.8, kMaximumFontSize);
    return LabelFontSearch::largestFittingSize(font_, text_, QSizeF(size()),
                                               kMaximumFontSize * kMinimumFontScale, kMaximumFontSize);
}

void FlashingNumber::paintEvent(QPaintEvent*) {
    if (opacity_ <= 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity_);
    if (!symbol_.empty()) {
        // The symbol fills a centred square 80% of the shorter side: a 100 by 50 widget gets a
        // 40-point square at (30, 5).
        const double side = std::min(width(), height()) * 0.8;
        const QRectF target(width() / 2.0 - side / 2, height() / 2.0 - side / 2, side, side);
        // Requested in device pixels, one more than the square's size, and scaled into the square.
        const QPixmap pixmap = Image::systemPixmap(symbol_, int(side * devicePixelRatioF()) + 1, color_);
        painter.drawPixmap(target, pixmap, QRectF(pixmap.rect()));
        return;
    }
    QFont font = font_;
    font.setPointSizeF(fittedPointSize());
    painter.setFont(font);
    painter.setPen(color_);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, text_);
}

}  // namespace tickora
