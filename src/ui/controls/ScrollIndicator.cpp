/*
 * Hands the scroll arithmetic to ScrollIndicatorModel and owns only the bar's frame, alpha and
 * fade. A setScrollForDisplayWidth call returns the model's offset. When the line fits, it hides
 * the bar at once. When the model reports a shown bar, it places the bar and starts a fresh fade.
 */
#include "ui/controls/ScrollIndicator.h"

#include <QPainter>

#include "ui/controls/ValueAnimation.h"

namespace tickora {

ScrollIndicator::ScrollIndicator(QWidget* parent) : QWidget(parent) {
    // The bar only draws, so clicks pass through to the views beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Inset 5 on each side; the width here is the widget's size before any layout.
    bar_ = QRectF(5, 0, width() - 10, barHeight_);
}

void ScrollIndicator::setScrollIndicatorHeight(double height) {
    barHeight_ = height;
    bar_.setHeight(height);
    update();
}

void ScrollIndicator::setScrollIndicatorColor(const QColor& color) {
    color_ = color;
    update();
}

void ScrollIndicator::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A bar that is showing keeps the frame the model gave it until it has faded out.
    if (barAlpha_ <= 0) bar_ = QRectF(5, 0, width() - 10, barHeight_);
}

bool ScrollIndicator::requiresScrollForDisplayWidth(double contentWidth, double padding) const {
    return ScrollIndicatorModel::requiresScrollForDisplayWidth(contentWidth, padding, width());
}

double ScrollIndicator::setScrollForDisplayWidth(double contentWidth, double fractionalPosition,
                                                 double padding, bool keepNoteCentered) {
    ScrollIndicatorModel::Bar bar;
    // Computed against the current width before the model updates its state.
    const bool fits = !requiresScrollForDisplayWidth(contentWidth, padding);
    const double offset = model_.setScrollForDisplayWidth(contentWidth, fractionalPosition, padding,
                                                          keepNoteCentered, width(), &bar);
    if (fits) {
        fade_.stop();
        barAlpha_ = 0;
        update();
    } else if (bar.shown) {
        bar_ = QRectF(bar.x, 0, bar.width, barHeight_);
        fade_.stop();
        // The running fade is stopped first, so two animations never drive barAlpha_ together.
        fade_ = animateValue(this, barAlpha_, shownAlpha_, 0, kBarFadeSeconds);
    }
    return offset;
}

void ScrollIndicator::paintEvent(QPaintEvent*) {
    // Nothing to draw while fully faded.
    if (barAlpha_ <= 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(barAlpha_);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color_);
    painter.drawRoundedRect(bar_, 2, 2);
}

}  // namespace tickora
