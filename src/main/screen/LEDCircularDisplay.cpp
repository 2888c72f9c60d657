/*
 * Shows one rate as a clock face. The constructor makes every LED once as a hidden child, and
 * placement then runs later on the main queue through redrawLeds. LEDCircleLayout decides how many
 * LEDs show, the square's side and each LED's frame; this widget only offsets those frames into
 * the centred LED area. paintEvent draws the ring from a cached pixmap and the hand as a one-pixel
 * bar rotated about the centre. Queued placements check the token cancelled in the destructor and
 * then do nothing.
 */
#include "main/screen/LEDCircularDisplay.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

#include "platform/DispatchQueue.h"
#include "ui/controls/ControlColors.h"
#include "ui/controls/LEDDot.h"

namespace tickora {

namespace {

// The LEDs' look at rest: the colour 30 % darker.
std::optional<QColor> offColorOf(const QColor& color) {
    // The adjuster's optional result is passed through as it is, so the constructor and
    // setLedColor derive the off colour by the same rule.
    return ControlColors::adjustedByPercentage(-30, color);
}

}  // namespace

LEDCircularDisplay::LEDCircularDisplay(QRect frame, double offAlpha, const QColor& color, double diameter,
                                       QWidget* parent)
    : QWidget(parent), ledDiameter(diameter), offAlpha_(offAlpha), color_(color) {
    setGeometry(frame);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The LEDs start as d×d squares at the origin, e.g. a diameter of 20.4 gives 20; layoutLeds
    // later sets their real frames.
    const int d = int(std::lround(diameter));
    for (int i = 0; i < LEDCircleLayout::kLEDCount; ++i) {
        auto* dot = new LEDDot(QRect(0, 0, d, d), color, offAlpha, true, false, QString::number(i + 1),
                               offColorOf(color), this);
        // Hidden until the first placement shows those below the layout's visible count.
        dot->hide();
        leds_[std::size_t(i)] = dot;
    }
    // Seeds the layout with count 0 and base 4, ignoring whether it changed; updateCircleToFit
    // then queues the first placement if the fit changes.
    layout_.updateRatesWithRateCount(0, 4);
    updateCircleToFit();
}

LEDCircularDisplay::~LEDCircularDisplay() {
    alive_.cancel();
}

void LEDCircularDisplay::updateRatesWithRateCount(std::int64_t count, std::int64_t base) {
    if (layout_.updateRatesWithRateCount(count, base)) redrawLeds();
}

void LEDCircularDisplay::redrawLeds() {
    // setHidden(false) queues no placement of its own, so the LEDs keep their last placement until
    // the next redraw request.
    if (hidden_) return;
    // Several requests in one pass each place the LEDs once more; the last one wins.
    DispatchQueue::main().async([this, alive = alive_] {
        if (!alive.isCancelled()) layoutLeds();
    });
}

void LEDCircularDisplay::setHidden(bool hidden) {
    hidden_ = hidden;
    setVisible(!hidden);
}

QRectF LEDCircularDisplay::ledArea() const {
    const double side = layout_.side();
    // Centres the square in the widget, e.g. 300×200 with a side of 180 puts its corner at (60,
    // 10).
    return QRectF((width() - side) / 2, (height() - side) / 2, side, side);
}

void LEDCircularDisplay::layoutLeds() {
    ++placements_;
    const QPointF origin = ledArea().topLeft();
    const int shown = layout_.visibleCount();
    for (int i = 0; i < LEDCircleLayout::kLEDCount; ++i) {
        LEDDot* dot = leds_[std::size_t(i)];
        // LEDs past the rate keep their place and are not shown.
        if (i >= shown) {
            dot->hide();
            continue;
        }
        // The layout's frame is relative to the LED area, so the area's corner is added to get
        // widget coordinates.
        const ViewRect r = layout_.frameOfLed(i, ledDiameter);
        dot->setGeometry(QRectF(origin.x() + r.x, origin.y() + r.y, r.width, r.height).toRect());
        dot->show();
    }
}

void LEDCircularDisplay::updateCircleToFit() {
    if (layout_.fitTo(width(), height())) {
        update();
        redrawLeds();
    }
}

void LEDCircularDisplay::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateCircleToFit();
}

void LEDCircularDisplay::flashLedForCount(std::int64_t index, double decay) {
    if (index < 0 || index >= LEDCircleLayout::kLEDCount) return;
    leds_[std::size_t(index)]->flashWithDecay(decay);
}

void LEDCircularDisplay::setLedColor(const QColor& color) {
    color_ = color;
    const auto off = offColorOf(color);
    for (LEDDot* dot : leds_) dot->setColors(color, off);
    update();
}

void LEDCircularDisplay::setHandAlpha(double alpha) {
    if (alpha == handAlpha_) return;
    handAlpha_ = alpha;
    update(handBounds(handDegrees_));
}

void LEDCircularDisplay::setOutlineAlpha(double alpha) {
    if (alpha == outlineAlpha_) return;
    outlineAlpha_ = alpha;
    update();
}

QRect LEDCircularDisplay::handBounds(double degrees) const {
    const QPointF centre = ledArea().center();
    const double length = layout_.side() / 2;
    const double radians = degrees * std::numbers::pi / 180;
    // 0° points up and 90° right, since the tip uses sine for x and minus cosine for y; with a
    // side of 200 centred at (100,100), 90° puts the tip at (200,100). The 2-pixel margin covers
    // the bar's width and antialiasing.
    const QPointF tip(centre.x() + length * std::sin(radians), centre.y() - length * std::cos(radians));
    return QRectF(centre, tip).normalized().adjusted(-2, -2, 2, 2).toAlignedRect();
}

void LEDCircularDisplay::setHandDegrees(double degrees) {
    const QRect before = handBounds(handDegrees_);
    handDegrees_ = degrees;
    // Uniting the old and new bands erases the previous hand as well as drawing the new one.
    update(before.united(handBounds(handDegrees_)));
}

void LEDCircularDisplay::rotateLineWithOverTime(double seconds) {
    // A new turn replaces a running one; the hand turns whatever its alpha.
    turn_.stop();
    // The fraction from 0 to 1 maps linearly to 0 to 360°; when the animation ends, finished or
    // not, the hand returns to 0.
    turn_ = Animator::animate(
        seconds, [this](double fraction) { setHandDegrees(360 * fraction); },
        [this](bool) { setHandDegrees(0); }, AnimationCurve::Linear, this);
}

void LEDCircularDisplay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = ledArea();
    const double t = LEDCircleLayout::kLineThickness;
    if (outlineAlpha_ > 0 && area.width() > t) {
        // The ring, a border of the line's thickness inside the LED area, is
        // drawn once per size and colour: each LED flash repaints the ring under it.
        QColor ring = color_;
        // The outline alpha scales the colour's own alpha, e.g. 0.05 on an opaque colour gives
        // 0.05.
        ring.setAlphaF(float(outlineAlpha_ * color_.alphaF()));
        const QSize side = area.size().toSize();
        if (ringImage_.size() != side || ringColor_ != ring) {
            ringImage_ = QPixmap(side);
            ringImage_.fill(Qt::transparent);
            QPainter ringPainter(&ringImage_);
            ringPainter.setRenderHint(QPainter::Antialiasing);
            QPainterPath path;
            const QRectF bounds(QPointF(0, 0), QSizeF(side));
            path.addEllipse(bounds);
            // The default odd-even fill leaves only the band between the two ellipses filled.
            path.addEllipse(bounds.adjusted(t, t, -t, -t));
            ringPainter.fillPath(path, ring);
            ringColor_ = ring;
        }
        painter.drawPixmap(area.topLeft(), ringImage_);
    }
    if (handAlpha_ > 0 && !hideRotatingLine) {
        const QPointF centre = area.center();
        painter.translate(centre);
        painter.rotate(handDegrees_);
        painter.setOpacity(handAlpha_);
        // The bar runs from the centre to the top edge; the painter's positive rotation is
        // clockwise on screen, matching handBounds.
        painter.fillRect(QRectF(-0.5, -area.height() / 2, 1, area.height() / 2), color_);
    }
}

}  // namespace tickora
