// Drawing the nudge ruler, layer by layer from the back: the tick strip with
// its time labels, the before-nudge mark, the pre-start shade, the previous bar
// (and the earlier ones), this bar and its label, the next bar, the playhead.
#include "transcribe/screen/views/NudgeRulerView.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "platform/DispatchQueue.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Color.h"
#include "ui/helpers/NumberHelpers.h"

namespace tickora {

namespace {

QColor withAlpha(QColor c, double alpha) {
    // c is a copy, so the caller's colour keeps its alpha.
    c.setAlphaF(alpha);
    return c;
}

QFont captionTwo(const QFont& base) {
    QFont f = base;
    // 78% of the base size, but never below 7 points: 12 becomes 9.36, and 8 becomes 7.
    f.setPointSizeF(std::max(7.0, base.pointSizeF() * 0.78));
    return f;
}

QString barLabel(const Marker& m) {
    // Without a section bar number the label is empty, and drawing it shows nothing.
    return m.sectionBarNumber ? QString("Bar %1").arg(*m.sectionBarNumber) : QString();
}

// Keeps very long blocks (a last bar reaching 1000 s) within reach of the painter.
QRectF clampedBlock(double x, double width, double height, double areaWidth) {
    // The block is cut to the range from -50 to areaWidth+50. For example, x -200 and width 100000
    // in a 300-wide area give left -50, right 350, width 400. A block lying wholly outside gets
    // width 0.
    const double left = std::max(x, -50.0);
    const double right = std::min(x + width, areaWidth + 50.0);
    return QRectF(left, 0, std::max(0.0, right - left), height);
}

}  // namespace

MediaButton::MediaButton(const std::string& imageName, std::function<void()> action, QWidget* parent)
    : QToolButton(parent) {
    setAutoRaise(true);
    setFixedSize(kSize, kSize);
    setIconSize({26, 26});
    setImageName(imageName);
    connect(this, &QToolButton::clicked, this, [action = std::move(action)] {
        if (action) action();
    });
}

void MediaButton::setImageName(const std::string& imageName) {
    // updateButtons sets the name on every refresh, so an unchanged name returns early instead of
    // building the icon again.
    if (imageName == imageName_) return;
    imageName_ = imageName;
    setObjectName(QString::fromStdString(imageName));
    setIcon(assets::symbolIcon(imageName, Color::systemBlue()));
}

std::vector<Tick> NudgeRulerView::editorTicks() {
    // Ten ticks per unit, with the major at 0 and the mid at 5.
    return {Tick::major, Tick::minor, Tick::minor, Tick::minor, Tick::minor,
            Tick::mid,   Tick::minor, Tick::minor, Tick::minor, Tick::minor};
}

NudgeRulerView::NudgeRulerView(Inputs inputs, QWidget* parent) : QWidget(parent), inputs_(std::move(inputs)) {
    setObjectName("NudgeRulerView");
    buttonRow_ = new QWidget(this);
    auto* row = new QHBoxLayout(buttonRow_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kSpacing);
    row->addStretch();
    for (int i = 0; i < kNudgeButtonCount; ++i) {
        // Buttons start with their not-playing symbols; each click handler captures that button's
        // change.
        const NudgeButton button = nudgeButton(i, false);
        const double change = button.change;
        buttons_[static_cast<std::size_t>(i)] = new MediaButton(
            button.symbol, [this, change] { press(change); }, buttonRow_);
        row->addWidget(buttons_[static_cast<std::size_t>(i)]);
    }
    row->addStretch();
    // The 44-point button row, the 10-point gap and at least 40 points of ruler.
    setMinimumHeight(MediaButton::kSize + kSpacing + 40);
    // The first refresh sets the symbols, enabled states and play state before the view is shown.
    refresh();
}

NudgeRulerView::~NudgeRulerView() {
    if (playheadTimer_) playheadTimer_->invalidate();
}

QRect NudgeRulerView::areaRect() const {
    // The ruler area is everything above the gap and the button row, and its height never goes
    // below 0.
    return QRect(0, 0, width(), std::max(0, height() - MediaButton::kSize - kSpacing));
}

NudgeRulerLayout NudgeRulerView::currentLayout() const {
    // The layout is rebuilt from the bindings on every call and never cached, so each paint, tap
    // and press sees the current bars and width.
    return NudgeRulerLayout::make(inputs_.thisBar(), inputs_.previousBar(), inputs_.nextBar(),
                                  areaRect().width(), inputs_.secWidth, inputs_.minBarDuration);
}

void NudgeRulerView::refresh() {
    updateButtons();
    followPlayState();
    update();
}

void NudgeRulerView::setModifyValue(std::function<double(double, double)> modifyValue) {
    inputs_.modifyValue = std::move(modifyValue);
}

void NudgeRulerView::updateButtons() {
    const auto r = currentLayout();
    // An unset isPlaying binding counts as not playing.
    const bool isPlaying = inputs_.isPlaying ? inputs_.isPlaying() : false;
    for (int i = 0; i < kNudgeButtonCount; ++i) {
        auto* b = buttons_[static_cast<std::size_t>(i)];
        b->setImageName(nudgeButton(i, isPlaying).symbol);
        // Indices below 2 move backward and above 2 move forward, each disabled when the layout
        // forbids it; index 2 is always enabled.
        b->setEnabled(i < 2 ? !r.backwardDisabled : i > 2 ? !r.forwardDisabled : true);
    }
}

void NudgeRulerView::press(double change) {
    // The press goes through nudgeBar with this bar's binding and modifyValue; the view holds
    // nothing, so it re-reads everything afterwards.
    nudgeBar(inputs_.thisBar, inputs_.modifyValue, change);
    refresh();
}

void NudgeRulerView::followPlayState() {
    playing_ = inputs_.isPlaying ? inputs_.isPlaying() : false;
    // The timer is made only when playing starts. Stopping invalidates it and repaints the last
    // playhead strip, which erases the line, since paintEvent draws it only while playing.
    if (playing_ && !playheadTimer_) {
        // The QPointer guards the timer callback: a tick after the view is gone does nothing.
        QPointer<NudgeRulerView> self(this);
        playheadTimer_ = DispatchTimer::repeating(DispatchQueue::main(), kPlayheadInterval, [self] {
            if (self) self->movePlayhead();
        });
    } else if (!playing_ && playheadTimer_) {
        playheadTimer_->invalidate();
        playheadTimer_.reset();
        update(playheadStrip(playheadX_).toAlignedRect());
    }
    // The playhead position is updated even when not playing, so playheadX_ always follows the
    // playback location.
    movePlayhead();
}

QRectF NudgeRulerView::playheadStrip(double x) const {
    // A 4-wide strip centred on x covers the 1-point line with margin for antialiasing.
    return QRectF(x - 2, 0, 4, areaRect().height());
}

void NudgeRulerView::movePlayhead() {
    // Without a location function the playhead sits at time 0.
    const double t =
        inputs_.currentPlaybackLocation ? static_cast<double>(inputs_.currentPlaybackLocation()) : 0.0;
    const double x = currentLayout().x(t);
    // If x is unchanged nothing is repainted; otherwise only the strip it leaves and the strip it
    // enters are.
    if (x == playheadX_) return;
    update(playheadStrip(playheadX_).toAlignedRect());
    playheadX_ = x;
    update(playheadStrip(playheadX_).toAlignedRect());
}

QRectF NudgeRulerView::previousBlockRect() const {
    const auto r = currentLayout();
    if (!r.hasPrevious) return {};
    return clampedBlock(r.xPreviousBar, r.previousWidth, areaRect().height(), r.W);
}

QRectF NudgeRulerView::nextBlockRect() const {
    const auto r = currentLayout();
    if (!r.hasNext) return {};
    // The next block starts half a width plus this bar's width from the left and is half the area
    // wide. With W 400 and a 100-wide bar it starts at 300 and is clamped at 450, so it is 150
    // wide.
    return clampedBlock(r.W / 2 + r.thisBarWidth, r.W / 2, areaRect().height(), r.W);
}

void NudgeRulerView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QRect area = areaRect();
    // area.bottom() is the area's last row, so the button row starts kSpacing below the area's
    // end.
    buttonRow_->setGeometry(0, area.bottom() + 1 + kSpacing, width(), MediaButton::kSize);
    // The layout depends on the width, so buttons and playhead are recomputed after a resize.
    refresh();
}

void NudgeRulerView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect area = areaRect();
    const double h = area.height();
    const auto r = currentLayout();
    const Marker thisBar = inputs_.thisBar();
    const auto previous = inputs_.previousBar();
    const auto next = inputs_.nextBar();
    const QColor white(Qt::white);
    const QFont small = captionTwo(font());
    p.setFont(small);
    const QFontMetricsF metrics(small);

    // The backdrop: the ruler draws in white, so it sits on the dark look.
    p.fillRect(area, QColor(28, 28, 30));
    p.save();
    // The clip keeps blocks, which may reach 50 points past either edge, out of the button row.
    p.setClipRect(area);

    // 1. Tick strip.
    p.setPen(QPen(withAlpha(white, 0.5), 1));
    // One unit per second up to maxSecs; the loop stops at the first unit starting past the right
    // edge.
    for (int i = 0; i < inputs_.maxSecs; ++i) {
        const double x = r.stripShift + r.s * i;
        if (x > r.W) break;
        for (const auto& line : Unit{i, inputs_.ticks}.path(x, 0, r.s, h)) {
            // The half-point offset puts each 1-point line on a pixel column, so it is not smeared
            // across two.
            p.drawLine(QPointF(line.x + 0.5, line.top), QPointF(line.x + 0.5, line.bottom));
        }
    }

    // 2. Before-nudge mark.
    const QPixmap triangle = assets::symbolPixmap("arrowtriangle.down.fill", {10, 10}, withAlpha(white, 0.4));
    // The 10-point triangle is centred on xBeforeNudge, 20 points above the middle.
    p.drawPixmap(QPointF(r.xBeforeNudge - 5, h / 2 - 20 - 5), triangle);

    // 3. Pre-start shade.
    p.fillRect(QRectF(r.xSongStart - r.W / 2, 0, r.W / 2, h), withAlpha(Qt::black, 0.7));

    auto block = [&](const QRectF& rect, const QColor& colour) {
        QPainterPath path;
        // The corner radii come from the cs input.
        path.addRoundedRect(rect, inputs_.cs.width(), inputs_.cs.height());
        p.fillPath(path, colour);
    };
    auto centredLabel = [&](const QString& text, double x, double alpha) {
        p.setPen(withAlpha(white, alpha));
        // The text starts 4 points in, with its baseline placed so the ascent is centred on the
        // middle line.
        p.drawText(QPointF(x + 4, h / 2 + metrics.ascent() / 2), text);
    };

    // 4. Previous bar, and the earlier ones.
    if (previous) {
        const QColor colour = withAlpha(r.previousTooShort ? QColor(Qt::red) : white, 0.2);
        block(previousBlockRect(), colour);
        centredLabel(barLabel(*previous), r.xPreviousBar, 0.6);
        // The earlier bars are one block running from 10 points past the left edge up to the
        // previous bar, in the previous bar's colour.
        if (r.showsEarlierBars) block(QRectF(-10, 0, r.xPreviousBar + 10, h), colour);
    }

    // 5 and 6. This bar and its label.
    block(clampedBlock(r.xThisBar, r.thisBarWidth, h, r.W),
          withAlpha(r.thisTooShort ? QColor(Qt::red) : Color::systemBlue(), 0.4));
    p.setPen(white);
    const double lineGap = metrics.lineSpacing();
    // The bar label sits just above the middle, and this bar's duration L one line below it.
    p.drawText(QPointF(r.xThisBar + 4, h / 2 - 2), barLabel(thisBar));
    p.drawText(QPointF(r.xThisBar + 4, h / 2 - 2 + lineGap),
               QString::fromStdString(formatMinutesSecondsHundredths(r.L, true)));

    // 7. Next bar.
    if (next) {
        block(nextBlockRect(), withAlpha(white, 0.2));
        centredLabel(barLabel(*next), r.W / 2 + r.thisBarWidth, 0.6);
    }

    // 8. Playhead.
    if (playing_) p.fillRect(QRectF(playheadX_, 0, 1, h), white);
    // Restoring removes the clip, so the column labels can be drawn below the ruler area.
    p.restore();

    // The column labels hang below the strip.
    p.setPen(palette().color(QPalette::PlaceholderText));
    for (int i = 0; i < inputs_.maxSecs; ++i) {
        const double x = r.stripShift + r.s * i;
        if (x > r.W) break;
        // Each label starts 8 points left of its unit's line, 15 points below the area's bottom.
        p.drawText(QPointF(x - 8, area.bottom() + 15), QString::fromStdString(r.columnLabel(i)));
    }
}

void NudgeRulerView::mouseReleaseEvent(QMouseEvent* event) {
    // Anything other than a left-button release, or a view with no tap handler, goes to the
    // default handling.
    if (event->button() != Qt::LeftButton || !inputs_.didTapMarker) return QWidget::mouseReleaseEvent(event);
    const QPointF at = event->position();
    // Later layers lie on top: the next bar's block wins over this bar's.
    if (auto next = inputs_.nextBar(); next && nextBlockRect().contains(at))
        return inputs_.didTapMarker(next);
    if (auto previous = inputs_.previousBar(); previous && previousBlockRect().contains(at)) {
        return inputs_.didTapMarker(previous);
    }
    // A tap on this bar or on empty ruler is not handed on.
    QWidget::mouseReleaseEvent(event);
}

}  // namespace tickora
