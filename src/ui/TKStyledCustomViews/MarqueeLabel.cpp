#include "ui/TKStyledCustomViews/MarqueeLabel.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPropertyAnimation>

#include <algorithm>

#include "platform/ui/Animator.h"

namespace tickora {
namespace {
constexpr int kPauseMilliseconds = 1000;
}

MarqueeLabel::MarqueeLabel(QRect frame, double fadeLength, QWidget* parent)
    : QWidget(parent), fadeLength_(std::min(fadeLength, frame.width() / 2.0)) {
    setGeometry(frame);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MarqueeLabel::setText(const std::string& text) {
    text_ = QString::fromStdString(text);
    restartScrolling();
    updateGeometry();
    update();
}

void MarqueeLabel::setTextColor(const QColor& color) {
    color_ = color;
    update();
}

bool MarqueeLabel::needsScrolling() const {
    return QFontMetricsF(font()).horizontalAdvance(text_) > width();
}

void MarqueeLabel::setOffset(double offset) {
    offset_ = offset;
    update();
}

QSize MarqueeLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(text_), metrics.height());
}

void MarqueeLabel::restartScrolling() {
    if (scrolling_) {
        scrolling_->stop();
        scrolling_->deleteLater();
    }
    setOffset(0);
    if (!needsScrolling() || !isVisible() || !Animator::areAnimationsEnabled()) return;
    const double distance = QFontMetricsF(font()).horizontalAdvance(text_) - width();
    auto* group = new QSequentialAnimationGroup(this);
    group->addPause(kPauseMilliseconds);
    auto* away = new QPropertyAnimation(this, "offset", group);
    away->setStartValue(0.0);
    away->setEndValue(distance);
    away->setDuration(int(scrollDuration_ * 1000));
    away->setEasingCurve(QEasingCurve::InOutQuad);
    group->addAnimation(away);
    group->addPause(kPauseMilliseconds);
    auto* back = new QPropertyAnimation(this, "offset", group);
    back->setStartValue(distance);
    back->setEndValue(0.0);
    back->setDuration(int(scrollDuration_ * 1000));
    back->setEasingCurve(QEasingCurve::InOutQuad);
    group->addAnimation(back);
    group->setLoopCount(-1);
    scrolling_ = group;
    group->start();
}

void MarqueeLabel::resizeEvent(QResizeEvent*) {
    restartScrolling();
}

void MarqueeLabel::showEvent(QShowEvent*) {
    restartScrolling();
}

void MarqueeLabel::hideEvent(QHideEvent*) {
    if (scrolling_) scrolling_->stop();
}

void MarqueeLabel::paintEvent(QPaintEvent*) {
    if (text_.isEmpty()) return;
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(color_);
    // Centred on the label's own font: a character drawn from a fallback font
    // with a taller line (the mark after system presets' names) must not move
    // the whole title down.
    const QFontMetricsF metrics(font());
    const double baseline = (height() - (metrics.ascent() + metrics.descent())) / 2 + metrics.ascent();
    // The title lies under the pendulum's sweep and repaints on its frames:
    // the line is shaped once per text and font.
    shaped_.set(text_, font());
    shaped_.draw(painter, QPointF(-offset_, baseline));
    if (fadeLength_ > 0 && needsScrolling()) {
        // The edges fade out, so a scrolling text does not end on a hard cut.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        QLinearGradient left(0, 0, fadeLength_, 0);
        left.setColorAt(0, Qt::black);
        left.setColorAt(1, Qt::transparent);
        painter.fillRect(QRectF(0, 0, fadeLength_, height()), left);
        QLinearGradient right(width() - fadeLength_, 0, width(), 0);
        right.setColorAt(0, Qt::transparent);
        right.setColorAt(1, Qt::black);
        painter.fillRect(QRectF(width() - fadeLength_, 0, fadeLength_, height()), right);
    }
}

}  // namespace tickora
