/*
 * Places widgets from per-view pins that tie an edge, centre or size to the parent, a sibling or a
 * constant. Each pinned view gets one Pins child object that stores its pins, watches the widgets
 * it is pinned to (and its parent) through an event filter, and recomputes the geometry on every
 * resize, move, show or layout request. apply solves the horizontal and vertical axes separately
 * with solve, which reads each pin's current value through valueOf. The LayoutAnchors functions
 * only create or find the Pins object and add, clear or apply pins.
 */
#include "platform/ui/LayoutAnchors.h"

#include <QEvent>
#include <QPointer>

#include <optional>
#include <vector>

namespace tickora {
namespace {

struct Pin {
    Anchor anchor;
    // A constant pin stores its value in constant alone.
    QPointer<QWidget> to;  // null for a constant size
    Anchor toAnchor;
    int constant;
};

// Decides which axis a pin belongs to; Top, Bottom, CenterY and Height fall on the vertical side.
bool isHorizontal(Anchor anchor) {
    return anchor == Anchor::Left || anchor == Anchor::Right || anchor == Anchor::CenterX ||
           anchor == Anchor::Width;
}

// The pins of one view, kept as a child object of it, watching the views it is pinned to.
class Pins : public QObject {
  public:
    // Parented to the view, so the pins are destroyed with it.
    explicit Pins(QWidget* view) : QObject(view), view_(view) { setObjectName("tickoraLayoutPins"); }

    // At most one Pins per view: a lookup returns the existing child, and a new one is made only
    // when create is true.
    static Pins* of(QWidget* view, bool create) {
        for (QObject* child : view->children())
            if (auto* pins = dynamic_cast<Pins*>(child)) return pins;
        return create ? new Pins(view) : nullptr;
    }

    void add(Pin pin) {
        // A new pin of the same anchor replaces the old one.
        std::erase_if(pins_, [&](const Pin& old) { return old.anchor == pin.anchor; });
        // A pin to the view itself needs no filter, since the view's own moves are what apply
        // produces.
        if (pin.to && pin.to != view_) pin.to->installEventFilter(this);
        pins_.push_back(pin);
        apply();
    }

    void clear() {
        for (const Pin& pin : pins_)
            if (pin.to) pin.to->removeEventFilter(this);
        pins_.clear();
    }

    void apply() {
        QWidget* parent = view_->parentWidget();
        // The flag stops re-entry when setGeometry sets off an event that leads back into apply;
        // without a parent there are no coordinates to place in.
        if (!parent || applying_) return;
        applying_ = true;
        // Falls back to the current size when the view offers no valid size hint.
        const QSize hint = view_->sizeHint().isValid() ? view_->sizeHint() : view_->size();
        auto [x, width] =
            solve(true, view_->x(), view_->width() > 0 ? view_->width() : hint.width(), hint.width());
        auto [y, height] =
            solve(false, view_->y(), view_->height() > 0 ? view_->height() : hint.height(), hint.height());
        // Contradicting pins can give a negative length, e.g. insets wider than the parent; such
        // lengths become 0.
        view_->setGeometry(x, y, std::max(0, width), std::max(0, height));
        applying_ = false;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move ||
            event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)
            apply();
        return QObject::eventFilter(watched, event);
    }

  private:
    // The value of another view's anchor in the coordinates of this view's parent.
    std::optional<int> valueOf(const Pin& pin) const {
        if (!pin.to) return pin.constant;
        QWidget* other = pin.to;
        // The parent is measured in its own coordinates from (0,0), and a sibling by its geometry,
        // which is already in the parent's coordinates.
        const bool isParent = other == view_->parentWidget();
        const QRect r = isParent ? QRect(QPoint(0, 0), other->size()) : other->geometry();
        int value = 0;
        switch (pin.toAnchor) {
            case Anchor::Left:
                value = r.left();
                break;
            case Anchor::Right:
                // Right is left plus width, the exclusive edge, not QRect::right(), which is one
                // pixel less.
                value = r.left() + r.width();
                break;
            case Anchor::Top:
                value = r.top();
                break;
            case Anchor::Bottom:
                value = r.top() + r.height();
                break;
            case Anchor::CenterX:
                value = r.left() + r.width() / 2;
                break;
            case Anchor::CenterY:
                value = r.top() + r.height() / 2;
                break;
            case Anchor::Width:
                value = r.width();
                break;
            case Anchor::Height:
                value = r.height();
                break;
        }
        return value + pin.constant;
    }

    // Later pins on the same kind of anchor overwrite earlier ones, though add already keeps one
    // pin per anchor.
    std::pair<int, int> solve(bool horizontal, int position, int size, int preferred) const {
        std::optional<int> start, end, centre, length;
        for (const Pin& pin : pins_) {
            if (isHorizontal(pin.anchor) != horizontal) continue;
            const auto value = valueOf(pin);
            switch (pin.anchor) {
                case Anchor::Left:
                case Anchor::Top:
                    start = value;
                    break;
                case Anchor::Right:
                case Anchor::Bottom:
                    end = value;
                    break;
                case Anchor::CenterX:
                case Anchor::CenterY:
                    centre = value;
                    break;
                case Anchor::Width:
                case Anchor::Height:
                    length = value;
                    break;
            }
        }
        // Both edges decide position and size: Left 10 and Right 290 give x 10, width 280.
        if (start && end) return {*start, *end - *start};
        // An explicit size wins; otherwise a view pinned by an edge or centre takes its preferred
        // size, and an unpinned axis keeps its current size.
        const int l = length ? *length : (start || end || centre ? preferred : size);
        if (start) return {*start, l};
        if (end) return {*end - l, l};
        // Centred: centre 150 with length 80 gives position 110.
        if (centre) return {*centre - l / 2, l};
        // No positional pin on this axis keeps the current position.
        return {position, l};
    }

    QWidget* view_;
    std::vector<Pin> pins_;
    bool applying_ = false;
};

}  // namespace

void LayoutAnchors::pin(QWidget* view, Anchor anchor, QWidget* to, Anchor toAnchor, int constant) {
    // A null view or target is ignored; constant sizes go through pinWidth and pinHeight instead.
    if (!view || !to) return;
    Pins* pins = Pins::of(view, true);
    // The parent's resizes matter even when only siblings are named.
    if (QWidget* parent = view->parentWidget()) parent->installEventFilter(pins);
    pins->add(Pin{anchor, to, toAnchor, constant});
}

void LayoutAnchors::pinEdges(QWidget* view, QWidget* to, QMargins insets) {
    pin(view, Anchor::Left, to, Anchor::Left, insets.left());
    // Right and bottom insets are negated so positive insets move those edges inwards: inset 10 on
    // a 300-wide parent puts the right edge at 290.
    pin(view, Anchor::Right, to, Anchor::Right, -insets.right());
    pin(view, Anchor::Top, to, Anchor::Top, insets.top());
    pin(view, Anchor::Bottom, to, Anchor::Bottom, -insets.bottom());
}

void LayoutAnchors::pinCenter(QWidget* view, QWidget* to, QPoint offset) {
    pin(view, Anchor::CenterX, to, Anchor::CenterX, offset.x());
    pin(view, Anchor::CenterY, to, Anchor::CenterY, offset.y());
}

void LayoutAnchors::pinSize(QWidget* view, QSize size) {
    pinWidth(view, size.width());
    pinHeight(view, size.height());
}

void LayoutAnchors::pinWidth(QWidget* view, int width) {
    if (!view) return;
    // A null target makes valueOf return the constant itself as the width.
    Pins::of(view, true)->add(Pin{Anchor::Width, nullptr, Anchor::Width, width});
}

void LayoutAnchors::pinHeight(QWidget* view, int height) {
    if (!view) return;
    Pins::of(view, true)->add(Pin{Anchor::Height, nullptr, Anchor::Height, height});
}

void LayoutAnchors::unpinAll(QWidget* view) {
    if (!view) return;
    // Does not create a Pins object for an unpinned view.
    if (Pins* pins = Pins::of(view, false)) pins->clear();
}

void LayoutAnchors::layout(QWidget* view) {
    if (!view) return;
    // Does nothing for a view that has never been pinned.
    if (Pins* pins = Pins::of(view, false)) pins->apply();
}

}  // namespace tickora
