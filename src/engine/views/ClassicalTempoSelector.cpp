/*
 * Draws the tempo words side by side, one strip-width apart, shifted left by a scroll offset, and
 * turns pans, taps and wheel turns into changes of that offset. A pan drags the offset directly;
 * its end, or a wheel notch, starts an eased animation of the contentOffset property to a whole
 * word's position, and only a finished animation hands the resting offset to the model, which
 * picks the tempo. The model calls back through scrollToItem when a tempo is set elsewhere, which
 * jumps without animation. A resize keeps the middle word and refits the one font shared by all
 * words.
 */
#include "engine/views/ClassicalTempoSelector.h"

#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "platform/ui/Color.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace tickora::engine {

namespace {

// The words take the application's "main" colour, once the theme provides it.
QColor wordColor() {
    return Color::hasNamed("main") ? Color::named("main") : Color::label();
}

}  // namespace

// Passing this to the model makes this widget the model's strip, so the model's scrollToItem and
// reloadData calls land here. The font is fitted now at the construction size and again on every
// resize.
ClassicalTempoSelector::ClassicalTempoSelector(QWidget* parent) : QWidget(parent), model_(this) {
    setObjectName("ClassicalTempoSelector");
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName("Tempo word");
    fitWordFont();
    addGestureRecognizer(this, new PanGestureRecognizer([this](GestureRecognizer& g) {
                             panned(static_cast<PanGestureRecognizer&>(g));
                         }));
    // Only a recognized tap asks the model for the word list; every pan state, by contrast, goes
    // to panned.
    addGestureRecognizer(this, new TapGestureRecognizer([this](GestureRecognizer& g) {
                             if (g.state() == GestureRecognizer::Recognized) model_.didSelectItem();
                         }));
}

// Assumes at least one word, since std::clamp needs the lower bound not to exceed the upper one.
int ClassicalTempoSelector::clampedIndex(int index) const {
    return std::clamp(index, 0, model_.numberOfItems() - 1);
}

// Word i covers offsets from i*w up to (i+1)*w, so adding half a width picks the cell holding the
// middle: with w = 200 and offset 250, floor(350/200) = 1. A zero-width strip gives word 0.
int ClassicalTempoSelector::currentIndex() const {
    if (width() <= 0) return 0;
    return clampedIndex(static_cast<int>(std::floor((offset_ + width() / 2.0) / width())));
}

void ClassicalTempoSelector::setContentOffset(double offset) {
    if (offset == offset_) return;
    offset_ = offset;
    update();
}

// Stops any glide first so it cannot pull the offset away from the jump; unlike settleOn, no tempo
// is reported afterwards.
void ClassicalTempoSelector::scrollToItem(int index) {
    settling_.stop();
    setContentOffset(double(clampedIndex(index)) * width());
}

// An index past either end is clamped, so a swipe beyond the last word glides back onto it. Only a
// callback reporting finished passes the offset on, so a glide cut short sets no tempo.
void ClassicalTempoSelector::settleOn(int index) {
    const double target = double(clampedIndex(index)) * width();
    settling_ = Animator::animateProperty(
        this, "contentOffset", target, kSettleSeconds,
        [this](bool finished) {
            if (finished) model_.scrollViewDidEndDecelerating(offset_, width());
        },
        AnimationCurve::EaseOut);
}

void ClassicalTempoSelector::panned(PanGestureRecognizer& pan) {
    switch (pan.state()) {
        // Began records where the drag started and falls through so its first movement is applied
        // too.
        case GestureRecognizer::State::Began:
            settling_.stop();
            panStartOffset_ = offset_;
            panStartIndex_ = currentIndex();
            [[fallthrough]];
        case GestureRecognizer::State::Changed: {
            // A leftward drag has negative x translation and so raises the offset, revealing later
            // words; the clamp holds it between the first and last word, e.g. 5 words at w = 200
            // give a limit of 800.
            const double limit = double(model_.numberOfItems() - 1) * width();
            setContentOffset(std::clamp(panStartOffset_ - pan.translationInView().x(), 0.0, limit));
            break;
        }
        case GestureRecognizer::State::Ended: {
            // One word at a time, in the direction of the swipe.
            const double moved = offset_ - panStartOffset_;
            const double speed = -pan.velocityInView().x();
            int step = 0;
            if (moved > kPageThreshold * width() || speed > kFlickSpeed) step = 1;
            if (moved < -kPageThreshold * width() || speed < -kFlickSpeed) step = -1;
            settleOn(panStartIndex_ + step);
            break;
        }
        case GestureRecognizer::State::Cancelled:
            // A cancelled pan glides back to its starting word, which is still reported once the
            // glide finishes.
            settleOn(panStartIndex_);
            break;
        default:
            break;
    }
}

void ClassicalTempoSelector::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    // Uses whichever axis moved more. A negative notch (wheel turned toward the user) moves to the
    // next word; each event moves one word whatever its size, starting from the word currently
    // under the middle.
    const int notch = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
    if (notch == 0) {
        // A zero delta is ignored so the event can go to the parent.
        event->ignore();
        return;
    }
    settleOn(currentIndex() + (notch < 0 ? 1 : -1));
    event->accept();
}

// The old offset no longer lines up with a word at the new width, so the word is found with the
// old width: offset 400 at old width 200 is word 2 (floor(500/200)), and at new width 300 the
// offset becomes 600. With no old width, the current index at the new width is used.
void ClassicalTempoSelector::resizeEvent(QResizeEvent* event) {
    // Keep the same word in the middle when the strip changes width.
    const int index = event->oldSize().width() > 0 && event->oldSize().width() != width()
                          ? clampedIndex(static_cast<int>(std::floor(
                                (offset_ + event->oldSize().width() / 2.0) / event->oldSize().width())))
                          : currentIndex();
    offset_ = double(index) * width();
    fitWordFont();
    QWidget::resizeEvent(event);
}

void ClassicalTempoSelector::fitWordFont() {
    QFont font = this->font();
    font.setWeight(QFont::DemiBold);
    const int room = width() - 2 * kChevronRoom;
    // Starts at half the height within 12 to 22 pixels (height 44 gives 22, height 20 gives 12)
    // and shrinks a pixel at a time until every word fits between the chevrons; if none fits, the
    // loop leaves the font at 8 pixels.
    for (int size = std::clamp(height() / 2, 12, 22); size >= 8; --size) {
        font.setPixelSize(size);
        const QFontMetrics metrics(font);
        const bool fits =
            std::all_of(model_.items().begin(), model_.items().end(), [&](const std::string& word) {
                return metrics.horizontalAdvance(QString::fromStdString(word)) <= room;
            });
        if (fits) break;
    }
    wordFont_ = font;
}

void ClassicalTempoSelector::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const int w = width();
    if (w <= 0) return;
    painter.setFont(wordFont_);
    painter.setPen(wordColor());
    // Only cells overlapping the view are drawn: with w = 200 and offset 250, first = 1 and last =
    // floor(449/200) = 2, and word 1 starts at x = 200 - 250 = -50. The minus one stops an offset
    // on an exact boundary from drawing the next word: offset 200 gives last = 1.
    const int first = std::max(0, static_cast<int>(std::floor(offset_ / w)));
    const int last =
        std::min(model_.numberOfItems() - 1, static_cast<int>(std::floor((offset_ + w - 1) / w)));
    for (int i = first; i <= last; ++i) {
        const QRectF cell(double(i) * w - offset_, 0, w, height());
        painter.drawText(cell, Qt::AlignCenter, QString::fromStdString(model_.items()[std::size_t(i)]));
    }
    // Faint chevrons where there is a word to swipe to.
    painter.setPen(Color::secondaryLabel());
    const int index = currentIndex();
    // The chevrons sit a third of kChevronRoom in from each edge; the left one shows only if a
    // word precedes the middle one, the right one only if one follows.
    const QRectF edge(kChevronRoom / 3, 0, w - 2 * (kChevronRoom / 3), height());
    if (index > 0) painter.drawText(edge, Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("\u2039"));
    if (index < model_.numberOfItems() - 1)
        painter.drawText(edge, Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("\u203A"));
}

}  // namespace tickora::engine
