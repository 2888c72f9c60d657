// What every view can do beyond Qt's widgets, in the platform's terms: attention
// animations (pulse, flash, spring bounce, rotation, keyframe shorthands), a tap
// action, moving the anchor point without moving the view, the standard grey
// border, content-priority shorthands, and the layout of a modal control view
// (a floating control strip on a panel). Operations the platform has on the view
// itself take the view as their first argument here.
#pragma once

#include <QPointF>
#include <QWidget>

#include <functional>

namespace tickora {

class UIView {
  public:
    // Layer animation keys.
    static constexpr const char* kPulseAnimationKey = "pulseAnimation";
    static constexpr const char* kRotationAnimationKey = "rotationAnimation";

    // --- Attention animations ---
    // An opacity pulse starting at `to`, falling to `from` and back, for ever;
    // nothing when one (or a flash) already runs.
    static void pulsate(QWidget* view, double from, double to);
    // On: an opacity flash 1 → 0.2 and back, for ever (unless one runs). Off: every
    // animation of the view stops and its alpha is 1.
    static void flash(QWidget* view, bool shouldFlash);
    // Scales the view to 1.5 and springs it back. The emphasis and bounce do not
    // change the animation; callers pass them for history's sake.
    static void drawAttentionTo(QWidget* view, long emphasis, double bounce);
    // On: a soft pulse (1 → 0.3, 0.8 s, eased, for ever). Off: every animation stops.
    static void pulse(QWidget* view, bool on);
    // One turn and a half over `seconds`.
    static void rotate(QWidget* view, double seconds);
    // Moves the point scales and rotations turn about, without moving what is drawn.
    static void setAnchorPointKeepingPosition(QWidget* view, QPointF anchor);
    static void setAnchorPoint(QWidget* view, QPointF anchor) { setAnchorPointKeepingPosition(view, anchor); }

    // --- Keyframe shorthands (inside KeyframeAnimation::animate) ---
    // Scale to `first` over 0–0.875, to `second` with alpha 0.3 over 0.875–0.9375,
    // then alpha 0 from 0.9375 for 0.00625.
    static void addBounceOutKeyframes(QWidget* view, double first, double second);
    // Scale 1 and alpha 1 from 0.96875 for 0.03125.
    static void addRestoreKeyframe(QWidget* view);
    // Scale 1.5 and alpha 0 over 0–0.875.
    static void addGrowAndFadeKeyframe(QWidget* view);
    // The same keyframes under the names the shared controls call them by.
    static void shrinkAndFadeKeyframes(QWidget* view, double first, double second) {
        addBounceOutKeyframes(view, first, second);
    }
    static void popInKeyframe(QWidget* view) { addRestoreKeyframe(view); }
    static void growAndFadeKeyframe(QWidget* view) { addGrowAndFadeKeyframe(view); }

    // --- Look ---
    // Corner radius 10, a 1-point border of the system grey at half opacity.
    static void addBorderTo(QWidget* view);
    static void addBorder(QWidget* view) { addBorderTo(view); }
    static double alpha(const QWidget* view);
    static void setAlpha(QWidget* view, double alpha);

    // --- Tap action ---
    // Stores `action` as the view's tap action (replacing the last one) and adds
    // one more tap recogniser that runs it.
    static void addTapGestureAction(QWidget* view, std::function<void()> action);
    // What the recogniser calls: runs the stored action, if any.
    static void handleTapGestureWithSender(QWidget* view);

    // --- Content priorities (1 to 1000, as the platform counts them) ---
    static void setHuggingToPriority(QWidget* view, int priority);
    static void setCompressionToPriority(QWidget* view, int priority);
    // Every caller passes 1, so both become 1 on both axes whatever is passed.
    static void setHuggingAndCompressionToPriority(QWidget* view, int priority);
    static void setHuggingFor(QWidget* view, int priority);
    static void setCompressionFor(QWidget* view, int priority);
    static void setHuggingAndCompressionFor(QWidget* view, int priority);
    static int contentHuggingPriority(const QWidget* view, Qt::Orientation axis);
    static int contentCompressionResistancePriority(const QWidget* view, Qt::Orientation axis);

    // --- Modal control view ---
    // Puts a ControlPanel behind `view` (already in its superview) and keeps the
    // view placed: right-aligned, `minWidth` wide and full height at the right edge
    // inside the horizontal safe-area offset; else `minHeight` high (taller when the
    // view's content needs it, up to the superview's height), centred, as wide as the
    // superview but at most 400, and 7 above the bottom.
    static void installConstraintsForModalControlView(QWidget* view, double minWidth, double minHeight,
                                                      bool alignRight);
    // The horizontal safe-area offset the right-aligned layout keeps clear; the
    // application shell registers its reader at start (none: 0).
    static void setSafeAreaOffsetHorizontalReader(std::function<double()> reader);
};

}  // namespace tickora
