/*
 * Draws spinning-wheel columns, one per component, whose row counts come from the data source and
 * whose titles, widths and row heights may come from the delegate. Each Wheel keeps its row count,
 * its selected row and a fractional position that sets which row sits under the band. Every change
 * of selection goes through settle, which clamps the row and animates the position to it; drags,
 * clicks, flings, mouse wheel and keys pass notify, so the delegate hears didSelectRow, while
 * selectRow does not. paintEvent projects each wheel onto a drum that fills the view's height.
 */
#include "platform/ui/PickerView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "platform/ui/Color.h"

namespace tickora {
namespace {
constexpr double kOverscroll = 0.4;    // rows a wheel may be pulled past its ends
// A fling adds the release speed, in rows per second, times this many seconds to the position.
constexpr double kFlingSeconds = 0.3;  // how far a flung wheel runs on, in seconds of its speed
constexpr int kComponentSpacing = 6;
constexpr double kPi = 3.14159265358979323846;
}  // namespace

PickerView::PickerView(QWidget* parent) : QWidget(parent) {
    setObjectName("pickerView");
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PickerView::setDataSource(PickerViewDataSource* dataSource) {
    dataSource_ = dataSource;
    reloadAllComponents();
}

void PickerView::setDelegate(PickerViewDelegate* delegate) {
    delegate_ = delegate;
    update();
}

int PickerView::numberOfRowsInComponent(int component) const {
    if (component < 0 || component >= numberOfComponents()) return 0;
    return wheels_[std::size_t(component)].rows;
}

void PickerView::reloadAllComponents() {
    // A missing data source or a negative count gives no components.
    const int count = dataSource_ ? std::max(0, dataSource_->numberOfComponents(*this)) : 0;
    wheels_.resize(std::size_t(count));
    for (int c = 0; c < count; ++c) reloadComponent(c);
    update();
}

void PickerView::reloadComponent(int component) {
    if (component < 0 || component >= numberOfComponents() || !dataSource_) return;
    Wheel& wheel = wheels_[std::size_t(component)];
    // Any running animation is stopped first so it cannot move the wheel past the new row count.
    wheel.animation.stop();
    wheel.rows = std::max(0, dataSource_->numberOfRowsInComponent(*this, component));
    // The selection is kept within the new rows and the position snaps to it without animating.
    wheel.selected = std::clamp(wheel.selected, 0, std::max(0, wheel.rows - 1));
    wheel.position = wheel.selected;
    update();
}

void PickerView::selectRow(int row, int component, bool animated) {
    if (component < 0 || component >= numberOfComponents()) return;
    // notify is false, so a selection made in code does not call the delegate's didSelectRow.
    settle(component, row, animated, false);
}

int PickerView::selectedRowInComponent(int component) const {
    if (component < 0 || component >= numberOfComponents() || wheels_[std::size_t(component)].rows == 0)
        return -1;
    return wheels_[std::size_t(component)].selected;
}

int PickerView::rowUnderSelectionBand(int component) const {
    if (component < 0 || component >= numberOfComponents()) return -1;
    const Wheel& wheel = wheels_[std::size_t(component)];
    if (wheel.rows == 0) return -1;
    // This rounds the live position, so during a drag or animation it can differ from the selected
    // row.
    return std::clamp(int(std::lround(wheel.position)), 0, wheel.rows - 1);
}

void PickerView::setRowHeight(double height) {
    // Row heights below 8 pixels are raised to 8.
    rowHeight_ = std::max(8.0, height);
    updateGeometry();
    update();
}

double PickerView::rowHeightFor(int component) const {
    double height =
        delegate_ ? delegate_->rowHeightForComponent(*const_cast<PickerView*>(this), component) : -1;
    // A delegate height of zero or less falls back to the view's row height.
    return height > 0 ? height : rowHeight_;
}

QRect PickerView::rectForComponent(int component) const {
    const int count = numberOfComponents();
    if (component < 0 || component >= count) return {};
    // Components with a width of their own keep it; the rest share what is left.
    std::vector<double> widths(std::size_t(count), -1);
    double fixed = 0;
    int flexible = 0;
    for (int c = 0; c < count; ++c) {
        widths[std::size_t(c)] =
            delegate_ ? delegate_->widthForComponent(*const_cast<PickerView*>(this), c) : -1;
        if (widths[std::size_t(c)] > 0)
            fixed += widths[std::size_t(c)];
        else
            ++flexible;
    }
    // For a 300-pixel view with three components, one fixed at 100, available is 300 - 12 - 100 =
    // 188 and each flexible component gets 94.
    const double available = width() - kComponentSpacing * (count - 1) - fixed;
    const double share = flexible ? std::max(0.0, available / flexible) : 0;
    double total = kComponentSpacing * (count - 1);
    for (double w : widths) total += w > 0 ? w : share;
    // When the columns are narrower than the view, as with only fixed widths, they are centred;
    // when wider, they start at 0.
    double x = std::max(0.0, (width() - total) / 2);
    for (int c = 0; c < component; ++c)
        x += (widths[std::size_t(c)] > 0 ? widths[std::size_t(c)] : share) + kComponentSpacing;
    const double w = widths[std::size_t(component)] > 0 ? widths[std::size_t(component)] : share;
    return QRect(int(x), 0, int(w), height());
}

int PickerView::componentAt(QPoint point) const {
    for (int c = 0; c < numberOfComponents(); ++c) {
        QRect r = rectForComponent(c);
        // Each column is widened by half the gap on each side, so a point in a gap belongs to a
        // neighbouring column.
        r.adjust(-kComponentSpacing / 2, 0, kComponentSpacing / 2, 0);
        if (r.contains(point)) return c;
    }
    return -1;
}

void PickerView::setPosition(int component, double position) {
    Wheel& wheel = wheels_[std::size_t(component)];
    // A wheel of 10 rows can be dragged from -0.4 to 9.4, a little past its first and last rows.
    wheel.position = std::clamp(position, -kOverscroll, std::max(0, wheel.rows - 1) + kOverscroll);
    update();
}

void PickerView::settle(int component, int row, bool animated, bool notify) {
    Wheel& wheel = wheels_[std::size_t(component)];
    // An empty wheel has no row to select, so nothing changes and no delegate call is made.
    if (wheel.rows == 0) return;
    row = std::clamp(row, 0, wheel.rows - 1);
    wheel.animation.stop();
    const bool changed = row != wheel.selected;
    wheel.selected = row;
    const double start = wheel.position;
    // The animation's callbacks may run after the picker is destroyed, so they reach it through a
    // guarded pointer and check the component still exists.
    QPointer<PickerView> self(this);
    auto step = [self, component, start, row](double f) {
        if (self && component < self->numberOfComponents())
            self->setPosition(component, start + (row - start) * f);
    };
    auto done = [self, component, row, notify, changed](bool finished) {
        // The delegate is told only when the animation finished, the caller asked for notice and
        // the row really changed.
        if (!self || !finished || !notify || !changed || !self->delegate_) return;
        self->delegate_->didSelectRow(*self, row, component);
    };
    const double distance = std::abs(row - start);
    // The duration grows with the distance: 5 rows take 0.15 + 0.1 = 0.25 seconds, and from 22.5
    // rows on the cap of 0.6 seconds applies.
    wheel.animation = Animator::animate(animated ? std::min(0.6, 0.15 + 0.02 * distance) : 0, step, done,
                                        AnimationCurve::EaseOut, this);
}

QColor PickerView::textColor() const {
    return text_.resolve(Color::label());
}
void PickerView::setTextColor(const QColor& color) {
    text_.setOwn(color);
    update();
}
void PickerView::setAppearanceTextColor(const QColor& color) {
    text_.setTheme(color);
    update();
}
QColor PickerView::selectionBandColor() const {
    return band_.resolve(Color::named("systemFill"));
}
void PickerView::setSelectionBandColor(const QColor& color) {
    band_.setOwn(color);
    update();
}
void PickerView::setAppearanceSelectionBandColor(const QColor& color) {
    band_.setTheme(color);
    update();
}

QSize PickerView::sizeHint() const {
    // The hint is seven rows tall and 90 pixels per component wide, at least 120.
    return QSize(std::max(120, numberOfComponents() * 90), int(rowHeight_ * 7));
}

void PickerView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double centre = height() / 2.0;
    // The band that marks the chosen rows spans every component.
    if (numberOfComponents() > 0) {
        const QRect first = rectForComponent(0), last = rectForComponent(numberOfComponents() - 1);
        const double band = rowHeightFor(0);
        QPainterPath path;
        path.addRoundedRect(
            QRectF(first.left() - 4, centre - band / 2, last.right() - first.left() + 9, band), 8, 8);
        painter.fillPath(path, selectionBandColor());
    }
    QFont font = this->font();
    font.setPixelSize(20);
    for (int c = 0; c < numberOfComponents(); ++c) {
        const Wheel& wheel = wheels_[std::size_t(c)];
        const QRect column = rectForComponent(c);
        const double rowHeight = rowHeightFor(c);
        // The wheel is a drum whose radius makes the visible half-circle fill the height.
        const double radius = height() / 2.0;
        // Rows further than a quarter of the drum's circumference from the centre cannot show;
        // with a height of 224 and rows of 32, radius is 112 and reach is ceil(5.5) + 1 = 7 rows
        // either side.
        const int reach = int(std::ceil(radius * kPi / 2 / rowHeight)) + 1;
        const int nearest = int(std::lround(wheel.position));
        painter.save();
        painter.setClipRect(column.adjusted(-2, 0, 2, 0));
        for (int row = std::max(0, nearest - reach); row <= std::min(wheel.rows - 1, nearest + reach);
             ++row) {
            // A row's distance from the position, in pixels along the drum, over the radius gives
            // its angle; rows at or past a right angle face away and are skipped.
            const double angle = (row - wheel.position) * rowHeight / radius;
            if (std::abs(angle) >= kPi / 2) continue;
            const double y = centre + radius * std::sin(angle);
            const double squash = std::cos(angle);
            QColor color = textColor();
            // Rows fade and flatten towards the drum's edges: opacity goes from 1 at the centre
            // down to 0.25 at the rim.
            color.setAlphaF(float(std::clamp(0.25 + 0.75 * squash * squash, 0.0, 1.0)));
            // Without a delegate each row shows its index.
            const std::string title = delegate_ ? delegate_->titleForRow(*this, row, c) : std::to_string(row);
            painter.save();
            painter.translate(column.center().x(), y);
            painter.scale(1.0, squash);
            painter.setFont(font);
            painter.setPen(color);
            painter.drawText(QRectF(-column.width() / 2.0, -rowHeight / 2, column.width(), rowHeight),
                             Qt::AlignCenter, QString::fromStdString(title));
            painter.restore();
        }
        painter.restore();
    }
}

void PickerView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragComponent_ = componentAt(event->position().toPoint());
    // A press outside every column starts no drag.
    if (dragComponent_ < 0) return;
    focusedComponent_ = dragComponent_;
    Wheel& wheel = wheels_[std::size_t(dragComponent_)];
    wheel.animation.stop();
    dragStartPosition_ = wheel.position;
    pressPoint_ = event->position();
    moved_ = false;
    velocity_.reset();
    velocity_.addSample(event->position(), qint64(event->timestamp()));
    event->accept();
}

void PickerView::mouseMoveEvent(QMouseEvent* event) {
    if (dragComponent_ < 0) return;
    velocity_.addSample(event->position(), qint64(event->timestamp()));
    const double dy = event->position().y() - pressPoint_.y();
    // Until the pointer moves the platform's drag distance, the press stays a click and the wheel
    // does not move.
    if (!moved_ && std::abs(dy) < QApplication::startDragDistance()) return;
    moved_ = true;
    // Dragging up turns the wheel towards later rows.
    setPosition(dragComponent_, dragStartPosition_ - dy / rowHeightFor(dragComponent_));
    event->accept();
}

void PickerView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || dragComponent_ < 0) return;
    const int component = dragComponent_;
    dragComponent_ = -1;
    const double rowHeight = rowHeightFor(component);
    const Wheel& wheel = wheels_[std::size_t(component)];
    int target;
    if (!moved_) {
        // A click above or below the band turns the wheel to the row clicked.
        const double angle =
            std::asin(std::clamp((event->position().y() - height() / 2.0) / (height() / 2.0), -1.0, 1.0));
        target = int(std::lround(wheel.position + angle * (height() / 2.0) / rowHeight));
    } else {
        const double speed =
            -velocity_.velocityAt(qint64(event->timestamp())).y() / rowHeight;  // rows per second
        target = int(std::lround(wheel.position + speed * kFlingSeconds));
    }
    settle(component, target, true, true);
    event->accept();
}

void PickerView::wheelEvent(QWheelEvent* event) {
    const int component = componentAt(event->position().toPoint());
    // Angle deltas count 120 per notch, so a smaller delta rounds to zero and is ignored;
    // scrolling up selects earlier rows, without animation.
    const int steps = event->angleDelta().y() / 120;
    if (component < 0 || steps == 0) return event->ignore();
    const Wheel& wheel = wheels_[std::size_t(component)];
    settle(component, wheel.selected - steps, false, true);
    event->accept();
}

void PickerView::keyPressEvent(QKeyEvent* event) {
    if (numberOfComponents() == 0) return QWidget::keyPressEvent(event);
    // The focused column is clamped in case components were removed since it was set.
    focusedComponent_ = std::clamp(focusedComponent_, 0, numberOfComponents() - 1);
    switch (event->key()) {
        case Qt::Key_Up:
            settle(focusedComponent_, wheels_[std::size_t(focusedComponent_)].selected - 1, true, true);
            break;
        case Qt::Key_Down:
            settle(focusedComponent_, wheels_[std::size_t(focusedComponent_)].selected + 1, true, true);
            break;
        case Qt::Key_Left:
            focusedComponent_ = std::max(0, focusedComponent_ - 1);
            break;
        case Qt::Key_Right:
            focusedComponent_ = std::min(numberOfComponents() - 1, focusedComponent_ + 1);
            break;
        default:
            return QWidget::keyPressEvent(event);
    }
    event->accept();
}

}  // namespace tickora
