/*
 * Implements the layer state behind each widget: it paints the look (fill, gradient sublayers,
 * border), keeps the clip mask, and runs keyed animations. Every setter ends in refresh(), which
 * adds a LayerEffect when opacity, transform, shadow or any registered animation needs one,
 * removes it at rest, and repaints. An animation's from and to values are fixed when it is added.
 * A QVariantAnimation driver then turns its 0–1 progress into seconds, and LayerAnimation::valueAt
 * turns those seconds into the drawn value. The presentation getters read the value of the
 * animation added last for a key path, or the model value when none runs.
 */
#include "ui/TKStyledCustomViews/ViewLayer.h"

#include <QChildEvent>
#include <QEvent>
#include <QPaintEvent>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <cmath>

#include "ui/TKStyledCustomViews/LayerEffect.h"

namespace tickora {
namespace {

// A radius of zero or below gives a plain rectangle; the outline, mask, cached fill and border all
// go through here.
QPainterPath roundedPath(const QRectF& rect, double radius) {
    QPainterPath path;
    if (radius > 0)
        path.addRoundedRect(rect, radius, radius);
    else
        path.addRect(rect);
    return path;
}

}  // namespace

// --- GradientLayer ---

void GradientLayer::removeFromSuperlayer() {
    // The back pointer is cleared before the owner drops its entry, because that drop may release
    // the last reference to this layer; nothing of this object is touched after the call.
    if (!superlayer_) return;
    ViewLayer* owner = superlayer_;
    superlayer_ = nullptr;
    owner->detachSublayer(this);
}

void GradientLayer::paint(QPainter& painter) const {
    if (hidden || opacity <= 0 || frame.isEmpty() || colors.empty()) return;
    // Unit points map into the frame: frame (10, 20, 100×50) with start (0.5, 0) and end (0.5, 1)
    // runs from (60, 20) to (60, 70).
    QLinearGradient gradient(
        frame.left() + frame.width() * startPoint.x(), frame.top() + frame.height() * startPoint.y(),
        frame.left() + frame.width() * endPoint.x(), frame.top() + frame.height() * endPoint.y());
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // Colours past the given locations are spaced evenly by index: three colours and no
        // locations give 0, 0.5 and 1; a single colour sits at 0.
        const double at = i < locations.size() ? locations[i]
                          : colors.size() == 1 ? 0.0
                                               : double(i) / double(colors.size() - 1);
        gradient.setColorAt(std::clamp(at, 0.0, 1.0), colors[i]);
    }
    painter.save();
    painter.setOpacity(painter.opacity() * std::min(opacity, 1.0));
    painter.fillRect(frame, gradient);
    painter.restore();
}

// --- LayerAnimation ---

double LayerAnimation::totalDuration() const {
    // Duration 0.5, autoreverses, repeatCount 3 gives 0.5 × 2 × 3 = 3 s; a repeatCount below 1
    // counts as one pass.
    if (repeatCount >= repeatForever) return std::numeric_limits<double>::infinity();
    return duration * (autoreverses ? 2 : 1) * std::max(1.0, repeatCount);
}

double LayerAnimation::valueAt(double seconds, double from, double to) const {
    // A zero duration shows the end value at once.
    if (duration <= 0) return to;
    const double cycle = duration * (autoreverses ? 2 : 1);
    const double total = totalDuration();
    const double clamped = std::clamp(seconds, 0.0, total);
    // Duration 1, autoreverses, repeatCount 2: cycle 2, total 4. At 3.5 s, cycles is 1 and within
    // is 1.5, so t = 2 − 1.5 = 0.5 on the way back.
    const double cycles = std::floor(clamped / cycle);
    double within = clamped - cycles * cycle;
    // At exactly the end, floor would start a cycle that never runs (within 0); pinning within to
    // a full cycle keeps the last cycle's final value, for example `from` again after an
    // autoreverse.
    if (clamped >= total && std::isfinite(total)) within = cycle;  // the end of the last cycle
    double t = std::min(1.0, within / duration);
    if (autoreverses && within > duration) t = std::max(0.0, 2.0 - within / duration);
    const double eased = Animator::ease(timing, t);
    double value = from + (to - from) * eased;
    // Each completed cycle adds one full span, capped at repeatCount − 1: from 0 to 1, duration 1,
    // repeatCount 3, at 2.5 s gives 0.5 + 2 = 2.5.
    if (cumulative) value += (to - from) * std::min(cycles, std::max(0.0, repeatCount - 1));
    return value;
}

// --- ViewLayer ---

ViewLayer::ViewLayer(QWidget* view) : QObject(view), view_(view) {
    // The layer is a child of the view, so it dies with the view, and existing() finds it by
    // scanning the view's children.
    setObjectName("tickoraViewLayer");
    view->installEventFilter(this);
}

ViewLayer* ViewLayer::of(QWidget* view) {
    if (!view) return nullptr;
    // Looking up first keeps of() from making a second layer for the same view.
    if (ViewLayer* layer = existing(view)) return layer;
    return new ViewLayer(view);
}

ViewLayer* ViewLayer::existing(const QWidget* view) {
    if (!view) return nullptr;
    for (QObject* child : view->children())
        if (auto* layer = qobject_cast<ViewLayer*>(child)) return layer;
    return nullptr;
}

void ViewLayer::setCornerRadius(double radius) {
    cornerRadius_ = radius;
    updateMask();
    refresh();
}

void ViewLayer::setMasksToBounds(bool masks) {
    masksToBounds_ = masks;
    updateMask();
    refresh();
}

void ViewLayer::setBorderWidth(double width) {
    borderWidth_ = width;
    refresh();
}

void ViewLayer::setBorderColor(const QColor& color) {
    borderColor_ = color;
    refresh();
}

void ViewLayer::setBackgroundColor(const QColor& color) {
    backgroundColor_ = color;
    refresh();
}

void ViewLayer::setShadowColor(const QColor& color) {
    shadowColor_ = color;
    refresh();
}

void ViewLayer::setShadowRadius(double radius) {
    shadowRadius_ = radius;
    refresh();
}

void ViewLayer::setShadowOpacity(double opacity) {
    shadowOpacity_ = std::clamp(opacity, 0.0, 1.0);
    refresh();
}

void ViewLayer::setShadowOffset(QPointF offset) {
    shadowOffset_ = offset;
    refresh();
}

void ViewLayer::setOpacity(double opacity) {
    opacity_ = std::clamp(opacity, 0.0, 1.0);
    refresh();
}

void ViewLayer::setScale(double scale) {
    scale_ = scale;
    refresh();
}

void ViewLayer::setRotation(double radians) {
    rotation_ = radians;
    refresh();
}

double ViewLayer::modelValue(const std::string& keyPath) const {
    // An unknown key path reads as 0, so an animation on it with no from or to runs from 0 to 0.
    if (keyPath == "opacity") return opacity_;
    if (keyPath == "transform.scale") return scale_;
    if (keyPath == "transform.rotation.z") return rotation_;
    return 0;
}

std::optional<double> ViewLayer::animatedValue(const std::string& keyPath) const {
    // The animation added last wins, as the platform stacks them.
    for (auto it = animations_.rbegin(); it != animations_.rend(); ++it)
        if ((*it)->animation.keyPath == keyPath) return (*it)->value;
    return std::nullopt;
}

double ViewLayer::presentationOpacity() const {
    // Only opacity is clamped; a cumulative or overshooting animation may carry it outside 0–1,
    // while scale and rotation pass through as they are.
    return std::clamp(animatedValue("opacity").value_or(opacity_), 0.0, 1.0);
}

double ViewLayer::presentationScale() const {
    return animatedValue("transform.scale").value_or(scale_);
}

double ViewLayer::presentationRotation() const {
    return animatedValue("transform.rotation.z").value_or(rotation_);
}

void ViewLayer::insertSublayer(GradientLayerPtr layer, int index) {
    if (!layer) return;
    // Detaching from any previous owner first keeps a layer in one list at a time; reinserting
    // into the same owner just moves it. An index of 0 draws beneath the rest, and out-of-range
    // indices are clamped to the ends.
    layer->removeFromSuperlayer();
    layer->superlayer_ = this;
    index = std::clamp(index, 0, int(sublayers_.size()));
    sublayers_.insert(sublayers_.begin() + index, std::move(layer));
    refresh();
}

void ViewLayer::detachSublayer(GradientLayer* layer) {
    const auto it = std::find_if(sublayers_.begin(), sublayers_.end(),
                                 [layer](const GradientLayerPtr& held) { return held.get() == layer; });
    if (it == sublayers_.end()) return;
    // The owner may hold the last reference; it goes once the list no longer needs it.
    GradientLayerPtr keep = *it;
    sublayers_.erase(it);
    refresh();
}

void ViewLayer::addAnimation(const LayerAnimation& animation, std::optional<std::string> key) {
    if (key) {
        // The replaced animation is removed before the new one is appended, so the newcomer ends
        // up last and wins in animatedValue.
        for (std::size_t i = 0; i < animations_.size(); ++i)
            if (animations_[i]->key == key) {
                removeRunning(i);
                break;
            }
    }
    auto running = std::make_unique<Running>();
    running->key = key;
    running->animation = animation;
    // Missing ends are read from the model value now, not when frames are drawn.
    running->from = animation.fromValue.value_or(modelValue(animation.keyPath));
    running->to = animation.toValue.value_or(modelValue(animation.keyPath));
    running->value = running->from;
    // With animations off, a finite animation is dropped without being registered, while an
    // endless one is kept without a driver and reports its `from` value for as long as it stays.
    if (!Animator::areAnimationsEnabled() && std::isfinite(animation.totalDuration())) {
        // Over as soon as it starts; the model value shows again.
        refresh();
        return;
    }
    animations_.push_back(std::move(running));
    if (Animator::areAnimationsEnabled()) startDriver(*animations_.back());
    refresh();
}

void ViewLayer::startDriver(Running& running) {
    const double total = running.animation.totalDuration();
    const bool endless = !std::isfinite(total);
    // An endless animation loops one cycle for ever: duration 0.8 with autoreverses gives a 1600
    // ms loop, and progress 0.25 maps to 0.4 s. A finite one runs its whole total once. Drivers
    // never run shorter than 1 ms.
    const double cycle = running.animation.duration * (running.animation.autoreverses ? 2 : 1);
    auto* driver = new QVariantAnimation(this);
    driver->setStartValue(0.0);
    driver->setEndValue(1.0);
    driver->setDuration(std::max(1, int(std::lround((endless ? cycle : total) * 1000))));
    driver->setLoopCount(endless ? -1 : 1);
    // Each Running lives on the heap behind a unique_ptr, so this pointer survives growth of the
    // vector; removeRunning disconnects the driver before the Running is freed.
    Running* target = &running;
    const double span = endless ? cycle : total;
    connect(driver, &QVariantAnimation::valueChanged, this, [this, target, span](const QVariant& value) {
        target->value = target->animation.valueAt(value.toDouble() * span, target->from, target->to);
        refresh();
    });
    // Earlier removals may have shifted indices, so the finished entry is searched for by pointer.
    connect(driver, &QVariantAnimation::finished, this, [this, target] {
        for (std::size_t i = 0; i < animations_.size(); ++i)
            if (animations_[i].get() == target) {
                removeRunning(i);
                break;
            }
    });
    running.driver = driver;
    // The driver deletes itself once stopped; the QPointer in Running then reads null.
    driver->start(QAbstractAnimation::DeleteWhenStopped);
}

void ViewLayer::removeRunning(std::size_t index) {
    // The entry is taken out before refresh() runs, so needsEffect no longer counts it. The driver
    // is disconnected before being stopped, so nothing it emits while stopping reaches handlers
    // that hold the freed pointer.
    std::unique_ptr<Running> running = std::move(animations_[index]);
    animations_.erase(animations_.begin() + long(index));
    if (running->driver) {
        running->driver->disconnect(this);
        running->driver->stop();
    }
    refresh();
}

const LayerAnimation* ViewLayer::animationForKey(const std::string& key) const {
    for (const auto& running : animations_)
        if (running->key == key) return &running->animation;
    return nullptr;
}

std::vector<std::string> ViewLayer::animationKeys() const {
    std::vector<std::string> keys;
    for (const auto& running : animations_)
        if (running->key) keys.push_back(*running->key);
    return keys;
}

void ViewLayer::removeAnimationForKey(const std::string& key) {
    for (std::size_t i = 0; i < animations_.size(); ++i)
        if (animations_[i]->key == key) return removeRunning(i);
}

void ViewLayer::removeAllAnimations() {
    while (!animations_.empty()) removeRunning(animations_.size() - 1);
}

bool ViewLayer::needsEffect() const {
    // Any registered animation keeps the effect in place, even one whose value currently equals
    // the model value.
    return (opacity_ < 1 && !opacityPaintedInLook()) || scale_ != 1 || rotation_ != 0 ||
           !translation_.isNull() || shadowOpacity_ > 0 || !animations_.empty();
}

bool ViewLayer::opacityPaintedInLook() const {
    // Opacity can be folded into the look only while the view has no direct child widgets, since
    // those children would not fade with it.
    return opacityInLook_ && view_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty();
}

LayerEffect* ViewLayer::effect(bool create) {
    // Only a LayerEffect is reused; when creating, any other effect on the view is replaced by
    // setGraphicsEffect.
    if (auto* existing = qobject_cast<LayerEffect*>(view_->graphicsEffect())) return existing;
    if (!create) return nullptr;
    auto* made = new LayerEffect(this, view_);
    view_->setGraphicsEffect(made);
    return made;
}

void ViewLayer::refresh() {
    if (needsEffect()) {
        effect(true)->layerChanged();
    } else if (effect(false)) {
        // At rest the view draws itself again: an effect left in place costs an
        // offscreen pass at every paint, and inside another effect (a sheet's
        // shadow) the view would not be drawn at all.
        view_->setGraphicsEffect(nullptr);
    }
    view_->update();
}

void ViewLayer::updateMask() {
    // The mask is made only when clipping a rounded, non-empty view; otherwise it is cleared.
    // Resize events rebuild it.
    if (masksToBounds_ && cornerRadius_ > 0 && !view_->size().isEmpty()) {
        const QPainterPath path = roundedPath(QRectF(QPointF(0, 0), QSizeF(view_->size())), cornerRadius_);
        view_->setMask(QRegion(path.toFillPolygon().toPolygon()));
    } else {
        view_->clearMask();
    }
}

void ViewLayer::paintLook(QPainter& painter, const QRectF& rect, const QColor& background) const {
    const QColor fill = background.isValid() ? background : backgroundColor_;
    const bool hasGradients = std::any_of(sublayers_.begin(), sublayers_.end(),
                                          [](const GradientLayerPtr& layer) { return !layer->hidden; });
    // With nothing to draw, the painter is left untouched.
    if (!fill.isValid() && !hasGradients && borderWidth_ <= 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // When a LayerEffect is present, the effect applies the opacity itself; skipping it here keeps
    // the fade from being applied twice.
    const bool fadesInLook = opacityPaintedInLook() && !qobject_cast<LayerEffect*>(view_->graphicsEffect());
    if (fadesInLook) painter.setOpacity(painter.opacity() * opacity_);
    // A look that fades on every frame (a beat's flash) and is a plain fill is
    // drawn once and copied after: a translucent fill of more than a few dozen
    // lines is split among Qt's painting threads, whose hand-offs cost more
    // than the fill, while a copy at the painter's opacity stays on this thread.
    if (fadesInLook && !hasGradients && borderWidth_ <= 0 && fill.isValid() && fill.alpha() > 0 &&
        painter.transform().type() <= QTransform::TxTranslate) {
        const QSize pixels = rect.size().toSize();
        // The cached image is rebuilt only when the size, fill or radius changes; every other
        // frame copies it at the painter's opacity.
        if (fadingFill_.size() != pixels || fadingFillColor_ != fill || fadingFillRadius_ != cornerRadius_) {
            fadingFill_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            fadingFill_.fill(Qt::transparent);
            QPainter fillPainter(&fadingFill_);
            fillPainter.setRenderHint(QPainter::Antialiasing);
            fillPainter.fillPath(roundedPath(QRectF(QPointF(0, 0), rect.size()), cornerRadius_), fill);
            fadingFillColor_ = fill;
            fadingFillRadius_ = cornerRadius_;
        }
        // An empty rectangle yields a null image, which is skipped.
        if (!fadingFill_.isNull()) painter.drawImage(rect.topLeft().toPoint(), fadingFill_);
        painter.restore();
        return;
    }
    const QPainterPath outline = roundedPath(rect, cornerRadius_);
    if (fill.isValid() && fill.alpha() > 0) painter.fillPath(outline, fill);
    if (hasGradients) {
        painter.save();
        // Gradients are clipped to the rounded outline only when the layer masks to its bounds.
        if (masksToBounds_) painter.setClipPath(outline);
        // Sublayers draw in order, the first beneath the others.
        for (const auto& layer : sublayers_) layer->paint(painter);
        painter.restore();
    }
    if (borderWidth_ > 0 && borderColor_.isValid() && borderColor_.alpha() > 0) {
        // The border lies inside the bounds, as the platform draws it.
        const double inset = borderWidth_ / 2;
        QPen pen(borderColor_, borderWidth_);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(
            roundedPath(rect.adjusted(inset, inset, -inset, -inset), std::max(0.0, cornerRadius_ - inset)));
    }
    painter.restore();
}

bool ViewLayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_) {
        if (event->type() == QEvent::Resize) {
            updateMask();
        } else if (event->type() == QEvent::ChildAdded && opacityInLook_ &&
                   static_cast<QChildEvent*>(event)->child()->isWidgetType()) {
            // A view that now holds another fades as a whole again.
            refresh();
        } else if (event->type() == QEvent::Paint && !paintedByView_) {
            // The filter sees the paint event before the widget does and returns false, so the
            // look lies beneath the widget's own drawing.
            QPainter painter(view_);
            paintLook(painter, QRectF(view_->rect()));
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tickora
