/*
 * Adds view behaviour to plain QWidgets by storing it on the widget itself: opacity, scale,
 * rotation and anchor animations on its ViewLayer; a tap action in a child object; and layout
 * priorities in dynamic properties that are turned into a Qt size policy. A modal control view is
 * positioned by an event-filter object owned by the view, which also moves a ControlPanel sibling
 * stacked beneath it. The right-aligned layout reads a horizontal safe-area offset through a
 * reader that is installed once for the whole program.
 */
#include "ui/TKStyledCustomViews/UIViewExtensions.h"

#include <QEvent>
#include <QPointer>
#include <QSizePolicy>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ui/Animator.h"
#include "platform/ui/Color.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/TKStyledCustomViews/ControlPanel.h"
#include "ui/TKStyledCustomViews/KeyframeAnimation.h"
#include "ui/TKStyledCustomViews/ViewLayer.h"

namespace tickora {
namespace {

// A single reader is shared by all modal layouts; while it is empty, the offset reads as 0.
std::function<double()>& safeAreaOffsetReader() {
    static std::function<double()> reader;
    return reader;
}

// The tap action lives on the view, replaced by each new one.
class TapAction : public QObject {
  public:
    explicit TapAction(QWidget* view) : QObject(view) { setObjectName("tickoraTapAction"); }
    // The first TapAction found among the view's children is used, so every later action replaces
    // the one before it; with `create` false, a view without one gives null.
    static TapAction* of(QWidget* view, bool create) {
        for (QObject* child : view->children())
            if (auto* action = dynamic_cast<TapAction*>(child)) return action;
        return create ? new TapAction(view) : nullptr;
    }
    std::function<void()> action;
};

// Priorities are kept on the view, and Qt's size policy follows them: a view that
// hugs its content weakly (below 500) may grow, one that resists compression
// weakly may shrink.
constexpr const char* kHugging[] = {"tickoraHuggingH", "tickoraHuggingV"};
// Index 0 holds the horizontal key and index 1 the vertical, matching axisIndex.
constexpr const char* kCompression[] = {"tickoraCompressionH", "tickoraCompressionV"};
constexpr int kDefaultHugging = 250;
constexpr int kDefaultCompression = 750;

int axisIndex(Qt::Orientation axis) {
    return axis == Qt::Horizontal ? 0 : 1;
}

int storedPriority(const QWidget* view, const char* name, int fallback) {
    const QVariant value = view->property(name);
    return value.isValid() ? value.toInt() : fallback;
}

void applySizePolicy(QWidget* view) {
    QSizePolicy policy = view->sizePolicy();
    for (Qt::Orientation axis : {Qt::Horizontal, Qt::Vertical}) {
        const int i = axisIndex(axis);
        const bool mayGrow = storedPriority(view, kHugging[i], kDefaultHugging) < 500;
        const bool mayShrink = storedPriority(view, kCompression[i], kDefaultCompression) < 500;
        // With the defaults (hugging 250, compression 750) the view may grow but not shrink,
        // giving Minimum; priority 1 on both gives Preferred.
        const QSizePolicy::Policy chosen = mayGrow && mayShrink ? QSizePolicy::Preferred
                                           : mayGrow            ? QSizePolicy::Minimum
                                           : mayShrink          ? QSizePolicy::Maximum
                                                                : QSizePolicy::Fixed;
        if (axis == Qt::Horizontal)
            policy.setHorizontalPolicy(chosen);
        else
            policy.setVerticalPolicy(chosen);
    }
    view->setSizePolicy(policy);
}

void setPriority(QWidget* view, const char* const names[2], int priority) {
    if (!view) return;
    // Vertical first, then horizontal, as the platform's shorthand does.
    view->setProperty(names[1], std::clamp(priority, 1, 1000));
    // Both axes get the same value, clamped to 1–1000, so 0 is stored as 1 and 2000 as 1000.
    view->setProperty(names[0], std::clamp(priority, 1, 1000));
    applySizePolicy(view);
}

// Keeps a modal control view where its constraints put it, and its panel under it.
class ModalControlLayout : public QObject {
  public:
    ModalControlLayout(QWidget* view, ControlPanel* panel, double minWidth, double minHeight, bool alignRight)
        : QObject(view),
          view_(view),
          panel_(panel),
          minWidth_(minWidth),
          minHeight_(minHeight),
          alignRight_(alignRight) {
        // The filter on the superview catches its resizes and shows, and the filter on the view
        // catches its own moves, resizes and layout requests; both call place() or move the panel.
        view->parentWidget()->installEventFilter(this);
        view->installEventFilter(this);
        place();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        if (watched == view_ && (type == QEvent::Move || type == QEvent::Resize)) {
            // The panel is kept on exactly the view's frame, so it follows any change in the
            // view's geometry, not only changes place() makes.
            if (panel_) panel_->setGeometry(view_->geometry());
        } else if (watched == view_ && type == QEvent::LayoutRequest && !alignRight_) {
            // Controls shown or hidden may change the height the content needs.
            place();
        } else if (watched != view_ && (type == QEvent::Resize || type == QEvent::Show)) {
            // A resized or newly shown superview changes the width, height and bottom edge that
            // the frame is built from.
            place();
        }
        return QObject::eventFilter(watched, event);
    }

    void place() {
        QWidget* superview = view_->parentWidget();
        if (!superview) return;
        const double width = superview->width();
        const double height = superview->height();
        QRectF frame;
        if (alignRight_) {
            const double offset = safeAreaOffsetReader() ? safeAreaOffsetReader()() : 0.0;
            // A 1000 × 700 superview with an offset of 20 and a minimum width of 300 puts the view
            // at x = 680, 300 wide and the full 700 tall.
            frame = QRectF(width - offset - minWidth_, 0, minWidth_, height);
        } else {
            // Left and right pinned to the superview's edges (priority 500) give way
            // to the required caps of 400 and the superview's width; the minimum
            // width (750) cannot beat those caps either, so the width is the cap.
            const double w = std::min(400.0, width);
            // At least the minimum height, taller when the content needs it, within the superview.
            const double needed = std::min<double>(view_->sizeHint().height(), height - 14);
            const double h = std::max(minHeight_, needed);
            // In a 1000 × 700 superview with a content height of 500, w = 400 and h = 500 (when
            // the minimum is lower), placed at x = 300, y = 700 − 7 − 500 = 193.
            frame = QRectF((width - w) / 2, height - 7 - h, w, h);
        }
        view_->setGeometry(frame.toRect());
        if (panel_) panel_->setGeometry(view_->geometry());
    }

  private:
    QWidget* view_;
    QPointer<ControlPanel> panel_;
    double minWidth_, minHeight_;
    bool alignRight_;
};

}  // namespace

void UIView::pulsate(QWidget* view, double from, double to) {
    ViewLayer* layer = ViewLayer::of(view);
    // A pulse already running under this key is kept, so repeated calls do not stack animations.
    if (!layer || layer->animationForKey(kPulseAnimationKey)) return;
    LayerAnimation animation;
    animation.keyPath = "opacity";
    animation.fromValue = to;
    animation.toValue = from;
    animation.duration = 1.0;
    animation.autoreverses = true;
    animation.repeatCount = LayerAnimation::repeatForever;
    layer->addAnimation(animation, kPulseAnimationKey);
}

void UIView::flash(QWidget* view, bool shouldFlash) {
    ViewLayer* layer = ViewLayer::of(view);
    if (!layer) return;
    // Turning it off removes every animation on the layer, not just the flash, and restores full
    // opacity.
    if (!shouldFlash) {
        layer->removeAllAnimations();
        layer->setOpacity(1.0);
        return;
    }
    // Flash shares the pulse key with pulsate, so if either is already running, the other does
    // nothing.
    if (layer->animationForKey(kPulseAnimationKey)) return;
    LayerAnimation animation;
    animation.keyPath = "opacity";
    animation.fromValue = 1.0;
    animation.toValue = 0.2;
    animation.duration = 0.7;
    animation.autoreverses = true;
    animation.repeatCount = LayerAnimation::repeatForever;
    layer->addAnimation(animation, kPulseAnimationKey);
}

void UIView::drawAttentionTo(QWidget* view, long emphasis, double bounce) {
    (void)emphasis;
    (void)bounce;
    // Emphasis and bounce do not affect the animation: the layer starts at 1.5 times its size and
    // a spring animation runs on its scale.
    ViewLayer* layer = ViewLayer::of(view);
    if (!layer) return;
    layer->setScale(1.5);
    Animator::spring(layer, "scale", 1.0, 1.5, 0.2, 6.0);
}

void UIView::pulse(QWidget* view, bool on) {
    ViewLayer* layer = ViewLayer::of(view);
    if (!layer) return;
    // When stopped, all layer animations are removed, and then the geometry is refreshed and the
    // view repainted.
    if (!on) {
        layer->removeAllAnimations();
        view->updateGeometry();
        view->update();
        return;
    }
    LayerAnimation animation;
    animation.keyPath = "opacity";
    animation.fromValue = 1.0;
    animation.toValue = 0.3;
    animation.duration = 0.8;
    animation.timing = AnimationCurve::EaseInOut;
    animation.autoreverses = true;
    animation.repeatCount = LayerAnimation::repeatForever;
    layer->addAnimation(animation);
}

void UIView::rotate(QWidget* view, double seconds) {
    ViewLayer* layer = ViewLayer::of(view);
    if (!layer) return;
    LayerAnimation animation;
    animation.keyPath = "transform.rotation.z";
    // 3π radians is one and a half turns over `seconds`, played once.
    animation.toValue = 3 * std::numbers::pi;
    animation.duration = seconds;
    animation.cumulative = true;
    animation.repeatCount = 1;
    layer->addAnimation(animation, kRotationAnimationKey);
}

void UIView::setAnchorPointKeepingPosition(QWidget* view, QPointF anchor) {
    ViewLayer* layer = ViewLayer::of(view);
    if (!layer) return;
    // Drawn point = A + M·(p − A) + t, with M the scale and rotation about the
    // anchor A. Keeping every drawn point while A moves to A′ takes
    // t′ = t + (A − A′) − M·(A − A′).
    const QPointF oldAnchor(view->width() * layer->anchorPoint().x(),
                            view->height() * layer->anchorPoint().y());
    const QPointF newAnchor(view->width() * anchor.x(), view->height() * anchor.y());
    // Scale is uniform, so the order of rotation and scale in m does not matter. For a 100 × 100
    // view at scale 2 whose anchor moves from the centre to (0, 0), delta is (50, 50) and the
    // translation shifts by (50, 50) − (100, 100) = (−50, −50).
    QTransform m;
    m.rotateRadians(layer->rotation());
    m.scale(layer->scale(), layer->scale());
    const QPointF delta = oldAnchor - newAnchor;
    layer->setTranslation(layer->translation() + delta - m.map(delta));
    layer->setAnchorPoint(anchor);
}

void UIView::addBounceOutKeyframes(QWidget* view, double first, double second) {
    // Each keyframe starts at the sum of the previous one's two timing numbers (0 + 0.875, 0.875 +
    // 0.0625), so they run back to back.
    KeyframeAnimation::addKeyframe(view, 0, 0.875, first, std::nullopt);
    KeyframeAnimation::addKeyframe(view, 0.875, 0.0625, second, 0.3);
    KeyframeAnimation::addKeyframe(view, 0.9375, 0.00625, std::nullopt, 0.0);
}

void UIView::addRestoreKeyframe(QWidget* view) {
    // This keyframe starts at 0.96875 and adds 0.03125, ending at 1.
    KeyframeAnimation::addKeyframe(view, 0.96875, 0.03125, 1.0, 1.0);
}

void UIView::addGrowAndFadeKeyframe(QWidget* view) {
    KeyframeAnimation::addKeyframe(view, 0, 0.875, 1.5, 0.0);
}

void UIView::addBorderTo(QWidget* view) {
    ViewLayer* layer = ViewLayer::of(view);
    if (!layer) return;
    layer->setCornerRadius(10);
    QColor grey = Color::systemGray();
    grey.setAlphaF(0.5f);
    layer->setBorderColor(grey);
    layer->setBorderWidth(1);
}

double UIView::alpha(const QWidget* view) {
    // Reading uses existing(), so a view that has no layer reports full opacity.
    const ViewLayer* layer = ViewLayer::existing(view);
    return layer ? layer->opacity() : 1.0;
}

void UIView::setAlpha(QWidget* view, double alpha) {
    if (ViewLayer* layer = ViewLayer::of(view)) layer->setOpacity(alpha);
}

void UIView::addTapGestureAction(QWidget* view, std::function<void()> action) {
    if (!view) return;
    // Only the latest action is kept on the view; the handler reads it at tap time.
    TapAction::of(view, true)->action = std::move(action);
    // Without this, a view marked transparent for mouse events would never receive the presses the
    // recognizer needs.
    view->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    QPointer<QWidget> guarded(view);
    // The guard ensures a tap recognized after the view is destroyed calls nothing.
    auto* recognizer = new TapGestureRecognizer([guarded](GestureRecognizer& gesture) {
        if (gesture.state() == GestureRecognizer::Recognized && guarded) handleTapGestureWithSender(guarded);
    });
    addGestureRecognizer(view, recognizer);
}

void UIView::handleTapGestureWithSender(QWidget* view) {
    if (!view) return;
    // A view without a stored action ignores the tap.
    TapAction* stored = TapAction::of(view, false);
    if (stored && stored->action) stored->action();
}

void UIView::setHuggingToPriority(QWidget* view, int priority) {
    setPriority(view, kHugging, priority);
}

void UIView::setCompressionToPriority(QWidget* view, int priority) {
    setPriority(view, kCompression, priority);
}

// The priority argument is not read: both hugging and compression become 1 on both axes, giving
// Preferred.
void UIView::setHuggingAndCompressionToPriority(QWidget* view, int) {
    setHuggingToPriority(view, 1);
    setCompressionToPriority(view, 1);
}

void UIView::setHuggingFor(QWidget* view, int) {
    setHuggingToPriority(view, 1);
}

void UIView::setCompressionFor(QWidget* view, int) {
    setCompressionToPriority(view, 1);
}

void UIView::setHuggingAndCompressionFor(QWidget* view, int priority) {
    setHuggingFor(view, priority);
    setCompressionFor(view, priority);
}

// An unset priority reads as the default, 250 for hugging and 750 for compression.
int UIView::contentHuggingPriority(const QWidget* view, Qt::Orientation axis) {
    return storedPriority(view, kHugging[axisIndex(axis)], kDefaultHugging);
}

int UIView::contentCompressionResistancePriority(const QWidget* view, Qt::Orientation axis) {
    return storedPriority(view, kCompression[axisIndex(axis)], kDefaultCompression);
}

void UIView::installConstraintsForModalControlView(QWidget* view, double minWidth, double minHeight,
                                                   bool alignRight) {
    if (!view || !view->parentWidget()) return;  // the view must already be in its superview
    // The panel belongs to the superview and is stacked beneath the view, so it draws behind the
    // view at the same frame.
    auto* panel = new ControlPanel(view->parentWidget());
    panel->stackUnder(view);
    panel->show();
    // The layout object is a child of the view, so it is deleted with it and needs no other owner.
    new ModalControlLayout(view, panel, minWidth, minHeight, alignRight);
}

void UIView::setSafeAreaOffsetHorizontalReader(std::function<double()> reader) {
    // The reader is called again on each right-aligned placement, so its value is read fresh every
    // time and not stored.
    safeAreaOffsetReader() = std::move(reader);
}

}  // namespace tickora
