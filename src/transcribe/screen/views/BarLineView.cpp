/*
 * Paints the bar line strip from a BarLineLayout worked out from the model and the widget's size.
 * refresh rebuilds the layout and, only when it differs, repaints the pixel bounds of the lines
 * that changed. resizeEvent rebuilds it and repaints everything. paintEvent fills the bar lines
 * that meet the exposed area, then the white seek line, then the black start and end shading at
 * their opacities. Mouse events pass through to whatever lies below.
 */
#include "transcribe/screen/views/BarLineView.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

#include "platform/ui/Color.h"
#include "transcribe/screen/TranscribeModel.h"
#include "transcribe/screen/views/SectionViews.h"

namespace tickora {

namespace {

// The rect's top is centerY minus half the height; for example, a centre of 12 and a height of 20
// give a top of 2.
QRectF rectOf(const BarLineRect& r) { return {r.left(), r.centerY - r.height / 2, r.width, r.height}; }

// The rect is aligned outward to whole pixels and grown by one on every side, so the edge pixels
// of fractional rects are also repainted.
QRect pixelBounds(const BarLineRect& r) { return rectOf(r).toAlignedRect().adjusted(-1, -1, 1, 1); }

QColor barColor(const BarLine& line) {
    // Lines with no colour use the secondary label colour.
    return line.color ? qColorOfSection(*line.color) : Color::secondaryLabel();
}

}  // namespace

BarLineView::BarLineView(std::shared_ptr<TranscribeModel> model, QWidget* parent)
    : DeclarativeView(parent), model_(std::move(model)) {
    setObjectName("barLineView");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (model_) observe(*model_);
    refresh();
}

void BarLineView::refresh() {
    if (!model_) return;
    // Comparing whole layouts first skips all work when nothing moved.
    BarLineLayout next = BarLineLayout::make(BarLineInput::fromModel(*model_, width(), height()));
    if (next == layout_) return;
    // Repaint the union of what was drawn and what will be: only the lines that moved.
    QRegion dirty;
    const auto& old = layout_;
    std::size_t i = 0;
    for (; i < old.bars.size() && i < next.bars.size(); ++i) {
        if (!(old.bars[i] == next.bars[i])) {
            dirty += pixelBounds(old.bars[i].rect);
            dirty += pixelBounds(next.bars[i].rect);
        }
    }
    // When the counts differ, lines past the shared part exist on only one side, so each is added
    // on its own.
    for (std::size_t j = i; j < old.bars.size(); ++j) dirty += pixelBounds(old.bars[j].rect);
    for (std::size_t j = i; j < next.bars.size(); ++j) dirty += pixelBounds(next.bars[j].rect);
    auto both = [&](const std::optional<BarLineRect>& a, const std::optional<BarLineRect>& b) {
        if (a == b) return;
        if (a) dirty += pixelBounds(*a);
        if (b) dirty += pixelBounds(*b);
    };
    both(old.seekLine, next.seekLine);
    both(old.startShade, next.startShade);
    both(old.endShade, next.endShade);
    layout_ = std::move(next);
    update(dirty);
}

void BarLineView::resizeEvent(QResizeEvent*) {
    if (!model_) return;
    // A new size can move every line, so no diff is attempted and the whole widget repaints.
    layout_ = BarLineLayout::make(BarLineInput::fromModel(*model_, width(), height()));
    update();
}

void BarLineView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRectF exposed = event->rect();
    for (const auto& line : layout_.bars) {
        const QRectF r = rectOf(line.rect);
        // Only bars that meet the exposed rect are filled; the seek line and shades are drawn
        // regardless.
        if (r.intersects(exposed)) painter.fillRect(r, barColor(line));
    }
    if (layout_.seekLine) {
        painter.setOpacity(BarLineLayout::kSeekLineOpacity);
        painter.fillRect(rectOf(*layout_.seekLine), Qt::white);
    }
    // This opacity stays set for both shades.
    painter.setOpacity(BarLineLayout::kShadeOpacity);
    if (layout_.startShade) painter.fillRect(rectOf(*layout_.startShade), Qt::black);
    if (layout_.endShade) painter.fillRect(rectOf(*layout_.endShade), Qt::black);
}

}  // namespace tickora
