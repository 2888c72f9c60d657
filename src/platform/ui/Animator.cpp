/*
 * Runs every animation as a QVariantAnimation from 0 to 1 whose ticks feed a step function, and
 * turns that fraction into a value: eased for plain and property animations, a damped spring, or
 * straight lines between keyframes. Property animations read their start value when they begin and
 * are registered per object and property name, so a second one on the same pair cancels the first,
 * whose completion hears false. With animations off or no positive duration, the end step and
 * completion run at once and an empty Animation comes back. Fades go through the same property
 * path on a QGraphicsOpacityEffect's opacity.
 */
#include "platform/ui/Animator.h"

#include <QColor>
#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "platform/ui/Transition.h"

namespace tickora {
namespace {

using PropertyKey = std::pair<QObject*, QByteArray>;

// Holds one live animation per object and property name. Entries leave when replaced or when their
// animation is destroyed, and the QPointer turns null once the animation is gone.
std::map<PropertyKey, QPointer<QVariantAnimation>>& running() {
    static std::map<PropertyKey, QPointer<QVariantAnimation>> animations;
    return animations;
}

// An animation that calls its completion once: with true when it finishes, with
// false when it is stopped or replaced. One that dies with its owner calls nothing,
// since what the completion would touch may be going away with it.
class CompletingAnimation : public QVariantAnimation {
  public:
    CompletingAnimation(QObject* owner, Animator::Completion completion)
        : QVariantAnimation(owner), completion_(std::move(completion)) {}
    // The completion is moved out and cleared first, so it runs at most once, even if complete is
    // reached again from inside the completion or after a cancel.
    void complete(bool finished) {
        auto completion = std::move(completion_);
        completion_ = nullptr;
        if (completion) completion(finished);
    }
    // Stops now and reports that it did not finish.
    void cancel() {
        stop();
        complete(false);
        deleteLater();
    }

  private:
    Animator::Completion completion_;
};

// With animations off or no positive duration, the end state is applied and the completion told
// true before returning, and no object is made, so callers get an empty Animation.
QVariantAnimation* run(double seconds, Animator::Step step, Animator::Completion completion, QObject* owner) {
    if (!Animator::areAnimationsEnabled() || seconds <= 0) {
        step(1.0);
        if (completion) completion(true);
        return nullptr;
    }
    auto* animation = new CompletingAnimation(owner, std::move(completion));
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    // Duration is in milliseconds, at least one: 0.0004 s rounds to 0 and becomes 1 ms, and 0.25 s
    // becomes 250 ms.
    animation->setDuration(std::max(1, int(std::lround(seconds * 1000))));
    QObject::connect(animation, &QVariantAnimation::valueChanged, animation,
                     [step](const QVariant& value) { step(value.toDouble()); });
    // Applies the end once more before completing, so the final state is exactly step(1.0)
    // whatever the last tick delivered.
    QObject::connect(animation, &QVariantAnimation::finished, animation, [animation, step] {
        step(1.0);
        animation->complete(true);
        animation->deleteLater();
    });
    animation->start();
    return animation;
}

Animation runOnProperty(QObject* target, const char* property, double seconds,
                        std::function<QVariant(const QVariant& from, double t)> valueAt,
                        Animator::Completion completion) {
    // With no target nothing runs and the completion is never called.
    if (!target) return {};
    const PropertyKey key{target, QByteArray(property)};
    // The old entry is erased before the cancel, so a completion that starts a new animation on
    // the same key registers it without meeting the old one.
    if (auto it = running().find(key); it != running().end()) {
        QPointer<QVariantAnimation> previous = it->second;
        running().erase(it);
        if (auto* replaced = dynamic_cast<CompletingAnimation*>(previous.data())) replaced->cancel();
    }
    // The start value is read after the cancel, so a replacing animation starts from wherever the
    // old one left the value, for example halfway through a fade.
    const QVariant from = target->property(property);
    QPointer<QObject> guard(target);
    const QByteArray name(property);
    // The step holds the target weakly and a copy of the name: the caller's string need not
    // outlive this call, and ticks after the target is gone set nothing.
    auto step = [guard, name, from, valueAt](double t) {
        if (guard) guard->setProperty(name.constData(), valueAt(from, t));
    };
    QVariantAnimation* animation = run(seconds, step, std::move(completion), target);
    if (animation) {
        running()[key] = animation;
        QObject::connect(animation, &QObject::destroyed, [key] {
            // Erases only an entry whose pointer has gone null, so a newer animation that took the
            // key is kept.
            if (auto it = running().find(key); it != running().end() && !it->second) running().erase(it);
        });
    }
    return Animation(animation);
}

}  // namespace

void Animation::stop() {
    // Cancelling tells the completion false and leaves the value where it is; on an empty or
    // finished handle only the pointer is cleared.
    if (auto* animation = dynamic_cast<CompletingAnimation*>(animation_.data())) animation->cancel();
    animation_ = nullptr;
}

bool Animator::areAnimationsEnabled() {
    return Animations::enabled();
}

void Animator::setAnimationsEnabled(bool enabled) {
    Animations::setEnabled(enabled);
}

double Animator::ease(AnimationCurve curve, double t) {
    // Out-of-range input is clamped to 0..1. With the cubic curves, t = 0.5 gives 0.125 for EaseIn
    // and 0.875 for EaseOut.
    t = std::clamp(t, 0.0, 1.0);
    switch (curve) {
        case AnimationCurve::Linear:
            return t;
        case AnimationCurve::EaseIn:
            return QEasingCurve(QEasingCurve::InCubic).valueForProgress(t);
        case AnimationCurve::EaseOut:
            return QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t);
        case AnimationCurve::EaseInOut:
            return QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(t);
    }
    return t;
}

double Animator::springFraction(double t, double seconds, double dampingRatio, double initialVelocity) {
    // The ends are exact, so the final step(1.0) puts the property on its target even though the
    // spring has not quite settled.
    if (t >= 1.0) return 1.0;
    if (t <= 0.0) return 0.0;
    // Ratios above 1 are treated as critically damped; the floor on the duration keeps omega
    // finite.
    const double zeta = std::clamp(dampingRatio, 0.05, 1.0);
    const double duration = std::max(seconds, 0.001);
    // The natural frequency that brings the envelope to a thousandth of the change by the end.
    const double omega = 6.9 / (zeta * duration);
    const double time = t * duration;
    if (zeta >= 1.0) {
        // Critically damped. For a 1 s spring with no initial velocity, t = 0.5 gives 1 -
        // exp(-3.45) * 4.45, about 0.86. The velocity term makes the slope at time 0 equal
        // initialVelocity.
        return 1.0 - std::exp(-omega * time) * (1.0 + (omega - initialVelocity) * time);
    }
    // Under-damped: a decaying cosine around the target, so the fraction passes 1 and swings back;
    // the sine's weight again makes the starting slope equal initialVelocity.
    const double omegaD = omega * std::sqrt(1.0 - zeta * zeta);
    const double envelope = std::exp(-zeta * omega * time);
    return 1.0 - envelope * (std::cos(omegaD * time) +
                             ((zeta * omega - initialVelocity) / omegaD) * std::sin(omegaD * time));
}

QVariant Animator::interpolate(const QVariant& from, const QVariant& to, double f) {
    auto mix = [f](double a, double b) { return a + (b - a) * f; };
    // The type of `to` decides the shape, and `from` is converted to it. A spring can push f
    // outside 0..1, which extrapolates: 0 to 10 at f = 1.2 gives 12.
    switch (to.typeId()) {
        case QMetaType::Int:
            // Whole-number types round half away from zero: 0 to 5 at f = 0.5 gives 3.
            return int(std::lround(mix(from.toInt(), to.toInt())));
        case QMetaType::Double:
        case QMetaType::Float:
            return mix(from.toDouble(), to.toDouble());
        case QMetaType::QPoint: {
            const QPoint a = from.toPoint(), b = to.toPoint();
            return QPoint(int(std::lround(mix(a.x(), b.x()))), int(std::lround(mix(a.y(), b.y()))));
        }
        case QMetaType::QPointF: {
            const QPointF a = from.toPointF(), b = to.toPointF();
            return QPointF(mix(a.x(), b.x()), mix(a.y(), b.y()));
        }
        case QMetaType::QSize: {
            const QSize a = from.toSize(), b = to.toSize();
            return QSize(int(std::lround(mix(a.width(), b.width()))),
                         int(std::lround(mix(a.height(), b.height()))));
        }
        case QMetaType::QSizeF: {
            const QSizeF a = from.toSizeF(), b = to.toSizeF();
            return QSizeF(mix(a.width(), b.width()), mix(a.height(), b.height()));
        }
        case QMetaType::QRect: {
            const QRect a = from.toRect(), b = to.toRect();
            return QRect(int(std::lround(mix(a.x(), b.x()))), int(std::lround(mix(a.y(), b.y()))),
                         int(std::lround(mix(a.width(), b.width()))),
                         int(std::lround(mix(a.height(), b.height()))));
        }
        case QMetaType::QRectF: {
            const QRectF a = from.toRectF(), b = to.toRectF();
            return QRectF(mix(a.x(), b.x()), mix(a.y(), b.y()), mix(a.width(), b.width()),
                          mix(a.height(), b.height()));
        }
        case QMetaType::QColor: {
            const QColor a = from.value<QColor>(), b = to.value<QColor>();
            return QColor::fromRgbF(float(mix(a.redF(), b.redF())), float(mix(a.greenF(), b.greenF())),
                                    float(mix(a.blueF(), b.blueF())), float(mix(a.alphaF(), b.alphaF())));
        }
        default:
            // Types without a shape hold the start value until f reaches 1, then switch to the end
            // value.
            return f < 1.0 ? from : to;
    }
}

Animation Animator::animate(double seconds, Step step, Completion completion, AnimationCurve curve,
                            QObject* owner) {
    // Easing happens inside the step, so run's closing call with 1.0 reaches the step as
    // ease(curve, 1), which is 1.
    return Animation(run(
        seconds, [step = std::move(step), curve](double t) { step(ease(curve, t)); }, std::move(completion),
        owner));
}

Animation Animator::animateProperty(QObject* target, const char* property, const QVariant& to, double seconds,
                                    Completion completion, AnimationCurve curve) {
    return runOnProperty(
        target, property, seconds,
        [to, curve](const QVariant& from, double t) { return interpolate(from, to, ease(curve, t)); },
        std::move(completion));
}

Animation Animator::spring(QObject* target, const char* property, const QVariant& to, double seconds,
                           double dampingRatio, double initialVelocity, Completion completion) {
    return runOnProperty(
        target, property, seconds,
        [=](const QVariant& from, double t) {
            return interpolate(from, to, springFraction(t, seconds, dampingRatio, initialVelocity));
        },
        std::move(completion));
}

Animation Animator::keyframes(QObject* target, const char* property, std::vector<Keyframe> frames,
                              double seconds, Completion completion) {
    // The sort is stable, so frames with equal start times keep their given order; it sorts by the
    // raw times, while the loop below clamps them to 0..1.
    std::stable_sort(frames.begin(), frames.end(), [](const Keyframe& a, const Keyframe& b) {
        return a.relativeStartTime < b.relativeStartTime;
    });
    // With no frames nothing changes and the completion hears true at once, whatever the target.
    if (frames.empty()) {
        if (completion) completion(true);
        return {};
    }
    return runOnProperty(
        target, property, seconds,
        [frames](const QVariant& from, double t) {
            double previousTime = 0;
            QVariant previous = from;
            for (const auto& frame : frames) {
                const double start = std::clamp(frame.relativeStartTime, 0.0, 1.0);
                // Finds the first frame at or after t and mixes toward it from the previous one.
                // With frames at 0.5 (A) and 1.0 (B), t = 0.25 is halfway from the start value to
                // A, and t = 0.75 is halfway from A to B. A frame that shares the previous start
                // time has a zero span and takes its own value.
                if (t <= start) {
                    const double span = start - previousTime;
                    return interpolate(previous, frame.value, span > 0 ? (t - previousTime) / span : 1.0);
                }
                previousTime = start;
                previous = frame.value;
            }
            // Past the last frame's start, the last value holds.
            return frames.back().value;
        },
        std::move(completion));
}

Animation Animator::fade(QWidget* view, double opacity, double seconds, Completion completion) {
    if (!view) return {};
    // An existing opacity effect is reused, so a fade continues from its current opacity; a new
    // one starts fully opaque.
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(view);
        effect->setOpacity(1.0);
        view->setGraphicsEffect(effect);
    }
    // The effect is re-enabled before animating, since a finished fade-in switches it off.
    effect->setEnabled(true);
    const double target = std::clamp(opacity, 0.0, 1.0);
    // Back at full opacity the effect is switched off until the next fade: one
    // left on draws the view's children straight onto the paint device, and a
    // child fading on its own then finds that device taken and is not drawn.
    QPointer<QGraphicsOpacityEffect> faded = effect;
    return animateProperty(
        effect, "opacity", target, seconds,
        [faded, target, completion = std::move(completion)](bool finished) {
            // Only a fade that finished at full opacity switches the effect off; a stopped fade,
            // or one to less than 1, leaves it on. The QPointer covers an effect deleted in the
            // meantime.
            if (finished && target >= 1.0 && faded) faded->setEnabled(false);
            if (completion) completion(finished);
        },
        AnimationCurve::EaseInOut);
}

double Animator::opacity(const QWidget* view) {
    // No view counts as invisible. A view without an opacity effect, or with another kind of
    // effect, counts as fully opaque, and a switched-off effect still reports its last opacity.
    if (!view) return 0;
    if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect()))
        return effect->opacity();
    return 1.0;
}

}  // namespace tickora
