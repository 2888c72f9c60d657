/*
 * Draws a row of equal-width segments, each showing a title or a system image, over one rounded
 * background, and keeps track of which segment is selected. A mouse press picks a segment only
 * when the press and the release land on the same one, and the Left and Right keys step the
 * selection; both paths go through choose, which emits valueChanged and then runs the added
 * actions. In momentary mode a segment shows as chosen only while it is pressed, and the choice is
 * cleared once the actions have run. Insertions and removals shift selected_ so that it keeps
 * pointing at the same segment.
 */
#include "platform/ui/SegmentedControl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>

#include "platform/DevLog.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

namespace tickora {
namespace {
// kInset is the gap between the background's edge and every segment rect; kHeight is the fixed
// height both size hints return.
constexpr int kInset = 2;
constexpr int kHeight = 32;
}  // namespace

SegmentedControl::SegmentedControl(const std::vector<std::string>& titles, QWidget* parent)
    : QWidget(parent) {
    setObjectName("segmentedControl");
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Each segment starts enabled and with no image.
    for (const auto& title : titles) segments_.push_back({title, {}, true});
}

void SegmentedControl::insertSegmentWithTitle(const std::string& title, int index, bool) {
    // An out-of-range index is clamped rather than refused: index 9 with 3 segments inserts at 3,
    // the end.
    index = std::clamp(index, 0, numberOfSegments());
    segments_.insert(segments_.begin() + index, Segment{title, {}, true});
    // The selection follows its segment: with selected_ at 1, an insert at 0 moves that segment to
    // 2, and selected_ moves with it.
    if (selected_ >= index) ++selected_;
    updateGeometry();
    update();
}

void SegmentedControl::insertSegmentWithImage(const std::string& systemName, int index, bool) {
    index = std::clamp(index, 0, numberOfSegments());
    segments_.insert(segments_.begin() + index, Segment{{}, systemName, true});
    if (selected_ >= index) ++selected_;
    updateGeometry();
    update();
}

void SegmentedControl::removeSegmentAtIndex(int index, bool) {
    if (index < 0 || index >= numberOfSegments()) return;
    segments_.erase(segments_.begin() + index);
    // Removing the selected segment leaves none selected; removing one before it shifts selected_
    // down by one.
    if (selected_ == index)
        selected_ = noSegment;
    else if (selected_ > index)
        --selected_;
    updateGeometry();
    update();
}

void SegmentedControl::removeAllSegments() {
    segments_.clear();
    selected_ = noSegment;
    updateGeometry();
    update();
}

void SegmentedControl::setTitle(const std::string& title, int index) {
    if (index < 0 || index >= numberOfSegments()) return;
    segments_[std::size_t(index)].title = title;
    // Painting shows the image whenever one is set, so clearing it is what brings the title back.
    segments_[std::size_t(index)].image.clear();
    updateGeometry();
    update();
}

std::string SegmentedControl::titleForSegmentAtIndex(int index) const {
    if (index < 0 || index >= numberOfSegments()) return {};
    return segments_[std::size_t(index)].title;
}

void SegmentedControl::setImage(const std::string& systemName, int index) {
    if (index < 0 || index >= numberOfSegments()) return;
    segments_[std::size_t(index)].image = systemName;
    update();
}

void SegmentedControl::setEnabledForSegmentAtIndex(bool enabled, int index) {
    if (index < 0 || index >= numberOfSegments()) return;
    segments_[std::size_t(index)].enabled = enabled;
    update();
}

bool SegmentedControl::isEnabledForSegmentAtIndex(int index) const {
    return index >= 0 && index < numberOfSegments() && segments_[std::size_t(index)].enabled;
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
    // An out-of-range index selects nothing; unlike choose, this emits no signal and runs no
    // actions.
    selected_ = index >= 0 && index < numberOfSegments() ? index : noSegment;
    update();
}

void SegmentedControl::addAction(std::function<void(SegmentedControl&)> action) {
    if (action)
        actions_.push_back(std::move(action));
    else
        DevLog::write("Segmented control " + objectName().toStdString() + " was given no action");
}

QRect SegmentedControl::rectForSegmentAtIndex(int index) const {
    if (index < 0 || index >= numberOfSegments()) return {};
    // The edges come from one fractional width, each truncated on its own, so neighbours always
    // meet: a width of 104 with 3 segments gives 33.33 each, hence edges at 2, 35, 68 and 102,
    // with the last ending kInset short of the right side.
    const double width = double(this->width() - 2 * kInset) / numberOfSegments();
    const int left = kInset + int(width * index);
    const int right = kInset + int(width * (index + 1));
    return QRect(left, kInset, right - left, height() - 2 * kInset);
}

int SegmentedControl::segmentAt(QPoint point) const {
    for (int i = 0; i < numberOfSegments(); ++i)
        if (rectForSegmentAtIndex(i).adjusted(0, -kInset, 0, kInset).contains(point)) return i;
    return noSegment;
}

void SegmentedControl::choose(int index) {
    if (index == noSegment || !isEnabledForSegmentAtIndex(index)) return;
    // A momentary control reports every choice, including a repeat of the same segment.
    const bool changed = index != selected_ || momentary_;
    selected_ = index;
    update();
    // Choosing the segment that is already selected only repaints.
    if (!changed) return;
    // A choice may close the screen that holds the control (a page switch that
    // leaves the page): once it is gone nothing of it is touched again.
    const QPointer<SegmentedControl> self(this);
    emit valueChanged(index);
    if (!self) return;
    // The actions are copied so that an action which adds actions does not disturb the loop; self
    // is checked after each one because an action may delete the control.
    auto actions = actions_;
    for (auto& action : actions) {
        action(*this);
        if (!self) return;
    }
    if (momentary_) {
        // In momentary mode the choice is drawn only while the segment is pressed (see
        // paintEvent), so it is cleared here.
        selected_ = noSegment;
        update();
    }
}

void SegmentedControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isEnabled()) return;
    // The release must land on this same segment; a drag from one segment to another chooses
    // nothing.
    pressed_ = segmentAt(event->position().toPoint());
    event->accept();
}

void SegmentedControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isEnabled()) return;
    const int segment = segmentAt(event->position().toPoint());
    const int pressed = pressed_;
    pressed_ = noSegment;
    event->accept();
    // choose may delete the control, so touchEnded runs only if it still exists.
    const QPointer<SegmentedControl> self(this);
    if (segment != noSegment && segment == pressed) choose(segment);
    if (!self) return;
    touchEnded(segment);
}

void SegmentedControl::keyPressEvent(QKeyEvent* event) {
    // The stepped index is clamped to the row: Left on segment 0 gives 0 again, which choose only
    // repaints; in an empty control the index lies out of range, and choose's enabled check
    // refuses it.
    int next = selected_;
    if (event->key() == Qt::Key_Left)
        next = std::max(0, selected_ - 1);
    else if (event->key() == Qt::Key_Right)
        next = std::min(numberOfSegments() - 1, selected_ + 1);
    else
        return QWidget::keyPressEvent(event);
    choose(next);
}

void SegmentedControl::setTitleFont(const QFont& font, bool forSelected) {
    (forSelected ? selectedTitleFont_ : titleFont_) = font;
    updateGeometry();
    update();
}

QSize SegmentedControl::sizeHint() const {
    // Every segment gets the width of the widest one, and an image segment counts as 20: for three
    // titles whose widest is 40 pixels the hint is 3 × (40 + 28) + 4 = 208 by 32.
    const QFontMetrics metrics(selectedTitleFont_ ? *selectedTitleFont_ : font());
    int widest = 28;
    for (const auto& segment : segments_)
        widest = std::max(widest, segment.image.empty()
                                      ? metrics.horizontalAdvance(QString::fromStdString(segment.title))
                                      : 20);
    return QSize(std::max(1, numberOfSegments()) * (widest + 28) + 2 * kInset, kHeight);
}

QSize SegmentedControl::minimumSizeHint() const {
    return QSize(numberOfSegments() * 24, kHeight);
}

QColor SegmentedControl::selectedSegmentTintColor() const {
    return selectedTint_.resolve(Color::named("tertiarySystemBackground"));
}
void SegmentedControl::setSelectedSegmentTintColor(const QColor& color) {
    selectedTint_.setOwn(color);
    update();
}
void SegmentedControl::setAppearanceSelectedSegmentTintColor(const QColor& color) {
    selectedTint_.setTheme(color);
    update();
}
QColor SegmentedControl::backgroundColor() const {
    return background_.resolve(Color::named("systemFill"));
}
void SegmentedControl::setBackgroundColor(const QColor& color) {
    background_.setOwn(color);
    update();
}
void SegmentedControl::setAppearanceBackgroundColor(const QColor& color) {
    background_.setTheme(color);
    update();
}
QColor SegmentedControl::textColor() const {
    return text_.resolve(Color::label());
}
void SegmentedControl::setTextColor(const QColor& color) {
    text_.setOwn(color);
    update();
}
void SegmentedControl::setAppearanceTextColor(const QColor& color) {
    text_.setTheme(color);
    update();
}
QColor SegmentedControl::selectedTextColor() const {
    return selectedText_.resolve(textColor());
}
void SegmentedControl::setSelectedTextColor(const QColor& color) {
    selectedText_.setOwn(color);
    update();
}
void SegmentedControl::setAppearanceSelectedTextColor(const QColor& color) {
    selectedText_.setTheme(color);
    update();
}

void SegmentedControl::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath background;
    background.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(background, backgroundColor());
    // A momentary control draws no selection; the knob marks the pressed segment only while it is
    // held down.
    const bool showsSelection = selected_ != noSegment && !momentary_;
    // Thin dividers between segments that do not touch the selected one.
    for (int i = 1; i < numberOfSegments(); ++i) {
        // The divider at i lies on the left edge of segment i, so it is skipped when segment i or
        // segment i − 1 is the selected one.
        if (showsSelection && (i == selected_ || i - 1 == selected_)) continue;
        const QRect r = rectForSegmentAtIndex(i);
        painter.fillRect(QRect(r.left(), r.top() + 6, 1, r.height() - 12), Color::named("separator"));
    }
    if (showsSelection || (momentary_ && pressed_ != noSegment)) {
        const int shown = showsSelection ? selected_ : pressed_;
        QPainterPath knob;
        knob.addRoundedRect(QRectF(rectForSegmentAtIndex(shown)), 7, 7);
        // A faint copy of the knob, offset one pixel down, is drawn as its shadow before the knob
        // itself.
        painter.fillPath(knob.translated(0, 1), QColor(0, 0, 0, 20));
        painter.fillPath(knob, selectedSegmentTintColor());
    }
    for (int i = 0; i < numberOfSegments(); ++i) {
        Segment& segment = segments_[std::size_t(i)];
        const QRect r = rectForSegmentAtIndex(i);
        // Only segment contents outside the repaint region are skipped; the background, dividers
        // and knob are always drawn.
        if (!event->region().intersects(r)) continue;
        const bool isSelected = showsSelection && i == selected_;
        QColor color = isSelected ? selectedTextColor() : textColor();
        if (!segment.enabled || !isEnabled()) color.setAlphaF(0.3f);
        if (!segment.image.empty()) {
            const QPixmap pixmap = Image::systemPixmap(segment.image, 18, color);
            painter.drawPixmap(QRect(r.center().x() - 9, r.center().y() - 9, 18, 18), pixmap);
            continue;
        }
        QFont font = this->font();
        font.setPixelSize(13);
        font.setWeight(isSelected ? QFont::DemiBold : QFont::Normal);
        // A font that was set replaces the 13-pixel default entirely, weight included.
        if (isSelected && selectedTitleFont_) font = *selectedTitleFont_;
        if (!isSelected && titleFont_) font = *titleFont_;
        painter.setPen(color);
        const QFontMetrics metrics(font);
        const QString title = QString::fromStdString(segment.title);
        // The shaped text is rebuilt only when width, title or font change, and it is elided to
        // the rect's width minus 8 pixels.
        if (segment.shapedForWidth != r.width() || segment.shapedTitle != title || segment.shapedFont != font) {
            segment.shaped.set(metrics.elidedText(title, Qt::ElideRight, r.width() - 8), font);
            segment.shapedForWidth = r.width();
            segment.shapedTitle = title;
            segment.shapedFont = font;
        }
        const double lineHeight = segment.shaped.ascent() + segment.shaped.descent();
        // Centred on the shaped width; vertically the line box of ascent plus descent is centred,
        // and the baseline sits one ascent below its top.
        segment.shaped.draw(painter, QPointF(r.left() + (r.width() - segment.shaped.width()) / 2,
                                             r.top() + (r.height() - lineHeight) / 2 + segment.shaped.ascent()));
    }
}

}  // namespace tickora
