/*
 * Draws one dot per page with the current one fully opaque and the rest at 30 percent opacity. The
 * page count and current page are clamped whenever either is set. A click left of the current dot
 * moves back one page and a click right of it moves forward one, then runs the action.
 */
#include "platform/ui/PageControl.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "platform/ui/Color.h"

namespace tickora {

PageControl::PageControl(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
}

void PageControl::setNumberOfPages(int pages) {
    pages_ = std::max(0, pages);
    // The current page is pulled back into range when the count shrinks, and is 0 for zero pages.
    current_ = std::clamp(current_, 0, std::max(0, pages_ - 1));
    updateGeometry();
    update();
}

void PageControl::setCurrentPage(int page) {
    const int clamped = std::clamp(page, 0, std::max(0, pages_ - 1));
    if (clamped == current_) return;
    current_ = clamped;
    update();
}

QSize PageControl::sizeHint() const {
    // For three pages the dots take 3 * 7 + 2 * 9 = 39 pixels, so the hint is 57 by 15 with
    // margins.
    const int width = pages_ * kDotDiameter + std::max(0, pages_ - 1) * kDotSpacing;
    return {width + 2 * kDotSpacing, kDotDiameter + 2 * 4};
}

QRect PageControl::dotRect(int page) const {
    const int total = pages_ * kDotDiameter + std::max(0, pages_ - 1) * kDotSpacing;
    // The row of dots is centred horizontally and each dot sits 16 pixels right of the one before.
    const int left = (width() - total) / 2 + page * (kDotDiameter + kDotSpacing);
    return {left, (height() - kDotDiameter) / 2, kDotDiameter, kDotDiameter};
}

void PageControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor on = Color::label();
    QColor off = on;
    off.setAlphaF(0.3);
    for (int page = 0; page < pages_; ++page) {
        painter.setBrush(page == current_ ? on : off);
        painter.drawEllipse(dotRect(page));
    }
}

void PageControl::mouseReleaseEvent(QMouseEvent* event) {
    // With fewer than two pages there is nowhere to move, so clicks are ignored.
    if (pages_ < 2) return;
    const int x = event->position().toPoint().x();
    const QRect current = dotRect(current_);
    // A click on the current dot itself, or past the first or last page, changes nothing and runs
    // no action.
    const int next = x < current.left() ? current_ - 1 : x > current.right() ? current_ + 1 : current_;
    if (next < 0 || next >= pages_ || next == current_) return;
    current_ = next;
    update();
    if (action_) action_();
}

}  // namespace tickora
