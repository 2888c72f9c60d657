// Animations in the platform's shape: a plain timed change with an easing curve,
// a spring, keyframes and fades, each with a completion. When animations are off
// (Animations::setEnabled(false), as every screen test sets) each one applies its
// final state at once and calls its completion before returning, so tests see the
// end state without waiting.
#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <vector>

namespace tickora {

enum class AnimationCurve { Linear, EaseIn, EaseOut, EaseInOut };

// A running animation; empty once it has finished. Stopping leaves the animated
// value where it is and calls the completion with false.
class Animation {
  public:
    Animation() = default;
    explicit Animation(QVariantAnimation* animation) : animation_(animation) {}
    bool isRunning() const { return animation_ && animation_->state() == QAbstractAnimation::Running; }
    void stop();

  private:
    QPointer<QVariantAnimation> animation_;
};

class Animator {
  public:
    using Completion = std::function<void(bool finished)>;
    // Called with the eased fraction of the animation, from 0 to 1.
    using Step = std::function<void(double fraction)>;

    struct Keyframe {
        double relativeStartTime;  // 0 to 1 of the duration
        QVariant value;
    };

    static bool areAnimationsEnabled();
    static void setAnimationsEnabled(bool enabled);

    // Drives `step` over `seconds`; `owner` ends the animation when destroyed.
    static Animation animate(double seconds, Step step, Completion completion = {},
                             AnimationCurve curve = AnimationCurve::EaseInOut, QObject* owner = nullptr);
    // Animates a property (double, int, QPoint(F), QSize(F), QRect(F), QColor) from
    // its current value. A new animation of the same property replaces the old one.
    static Animation animateProperty(QObject* target, const char* property, const QVariant& to,
                                     double seconds, Completion completion = {},
                                     AnimationCurve curve = AnimationCurve::EaseInOut);
    // A damped spring: dampingRatio 1 settles without overshoot, lower values bounce;
    // initialVelocity is in distances (the whole change) per second.
    static Animation spring(QObject* target, const char* property, const QVariant& to, double seconds,
                            double dampingRatio, double initialVelocity = 0, Completion completion = {});
    // Straight lines between keyframes; the value before the first keyframe is the current one.
    static Animation keyframes(QObject* target, const char* property, std::vector<Keyframe> frames,
                               double seconds, Completion completion = {});
    // Fades a view's opacity (through an opacity effect) to `opacity`.
    static Animation fade(QWidget* view, double opacity, double seconds, Completion completion = {});
    static double opacity(const QWidget* view);

    // The shapes behind the animations, exposed for tests.
    static double ease(AnimationCurve curve, double t);
    static double springFraction(double t, double seconds, double dampingRatio, double initialVelocity);
    static QVariant interpolate(const QVariant& from, const QVariant& to, double fraction);
};

}  // namespace tickora
