// Animations: instant and complete when animations are off, the shapes of the
// curves, stopping, and layout pins that follow the views they name.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGraphicsEffect>
#include <QImage>
#include <QLabel>
#include <QPalette>

#include "platform/DispatchQueue.h"
#include "platform/FrameClock.h"
#include "platform/ui/Animator.h"
#include "platform/ui/FrameClockAnimationDriver.h"
#include "platform/ui/LayoutAnchors.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

// Animations are off here, as ensureApplication leaves them, so each call sets its end value at
// once and calls its completion with true.
TEST(AnimatorTest, WithAnimationsOffEveryKindEndsAtOnceAndCompletes) {
    uitest::ensureApplication();
    QWidget view;
    view.resize(100, 100);
    std::vector<bool> done;
    auto record = [&](bool finished) { done.push_back(finished); };
    Animator::animateProperty(&view, "pos", QPoint(40, 30), 0.3, record);
    EXPECT_EQ(view.pos(), QPoint(40, 30));
    Animator::spring(&view, "size", QSize(200, 50), 0.5, 0.3, 0, record);
    EXPECT_EQ(view.size(), QSize(200, 50));
    // The view ends at the value of the last keyframe, 0.7.
    Animator::keyframes(&view, "windowOpacity", {{0.5, 0.2}, {1.0, 0.7}}, 1.0, record);
    EXPECT_NEAR(view.windowOpacity(), 0.7, 0.01);
    // The faded value is read back through Animator::opacity, not windowOpacity.
    Animator::fade(&view, 0.25, 0.3, record);
    EXPECT_DOUBLE_EQ(Animator::opacity(&view), 0.25);
    double last = -1;
    // The step callback's last fraction is 1.0 when the animation ends at once.
    Animator::animate(
        0.2, [&](double f) { last = f; }, record);
    EXPECT_DOUBLE_EQ(last, 1.0);
    // There were five calls, and each completion ran once with true.
    EXPECT_EQ(done, std::vector<bool>(5, true));
}

TEST(AnimatorTest, RunningAnimationStopsWithoutFinishing) {
    uitest::ensureApplication();
    // Animations are turned back off at the end, so tests after this one run instantly again.
    Animator::setAnimationsEnabled(true);
    QWidget view;
    std::vector<bool> done;
    // The animation lasts ten seconds, so it is surely still running when checked.
    Animation animation =
        Animator::animateProperty(&view, "pos", QPoint(100, 0), 10, [&](bool f) { done.push_back(f); });
    EXPECT_TRUE(animation.isRunning());
    // A second animation of the same property replaces the first, which does not finish.
    Animator::animateProperty(&view, "pos", QPoint(0, 100), 10, [&](bool f) { done.push_back(f); });
    // The first completion reports false. The second animation has not ended yet, so `done` holds
    // only that one false.
    EXPECT_FALSE(animation.isRunning());
    EXPECT_EQ(done, std::vector<bool>{false});
    Animator::setAnimationsEnabled(false);
}

// Animations step on the frame clock, one step per frame on the main queue's
// virtual time, and the clock stops with the last animation.
TEST(AnimatorTest, AnimationsStepOncePerFrameOfTheFrameClockWhichStopsWithTheLast) {
    uitest::ensureApplication();
    auto queue = ManualMainQueue::install();
    FrameClockAnimationDriver* driver = FrameClockAnimationDriver::install();
    Animator::setAnimationsEnabled(true);
    // Qt starts and stops its driver from its event loop, which runs between frames.
    const auto playFrames = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            QCoreApplication::processEvents();
            // Each frame advances the main queue's virtual time by one frame length, which drives
            // the frame clock.
            queue->advance(FrameClock::kFrameSeconds);
        }
        QCoreApplication::processEvents();
    };
    std::vector<double> steps;
    bool finished = false;
    Animator::animate(0.25, [&](double fraction) { steps.push_back(fraction); }, [&](bool f) { finished = f; },
                      AnimationCurve::Linear);
    // The expectation puts six frames at about 0.1 s of the 0.25 s animation: a linear fraction
    // near 0.4, within a tolerance of 0.1.
    playFrames(6);
    EXPECT_TRUE(FrameClock::main().isRunning());
    EXPECT_GE(steps.size(), 5u);
    EXPECT_LE(steps.size(), 7u) << "a step per frame, not per timer of Qt's own";
    ASSERT_FALSE(steps.empty());
    EXPECT_NEAR(steps.back(), 0.1 / 0.25, 0.1);
    // Twelve more frames pass the 0.25 s end, so the completion runs with true, the last step is
    // exactly 1.0 and the clock stops, having no animation left.
    playFrames(12);
    EXPECT_TRUE(finished);
    EXPECT_DOUBLE_EQ(steps.back(), 1.0);
    EXPECT_FALSE(FrameClock::main().isRunning());
    Animator::setAnimationsEnabled(false);
    delete driver;
}

// A view faded out and back in holds a child faded on its own: the child is
// still drawn, at its own opacity, over the view.
TEST(AnimatorTest, AViewFadedBackInStillDrawsAChildFadedOnItsOwn) {
    uitest::ensureApplication();
    // The widget gets an opaque background of `color` through its palette and autofill, so grabbed
    // pixels show the blend.
    const auto filled = [](QWidget* widget, Qt::GlobalColor color) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, color);
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
    };
    QWidget view;
    view.resize(100, 100);
    filled(&view, Qt::white);
    auto* child = new QWidget(&view);
    child->setGeometry(10, 10, 40, 40);
    filled(child, Qt::black);
    // With animations off, each fade ends at once, so these three run in order before the grab.
    Animator::fade(&view, 0.0, 0.3);
    Animator::fade(&view, 1.0, 0.3);
    Animator::fade(child, 0.5, 0.3);
    EXPECT_DOUBLE_EQ(Animator::opacity(&view), 1.0);
    EXPECT_DOUBLE_EQ(Animator::opacity(child), 0.5);
    // Point (30, 30) lies inside the child (10 to 50 on both axes). Black at 0.5 over white gives
    // a red channel near 128.
    const QColor drawn = view.grab().toImage().pixelColor(30, 30);
    EXPECT_NEAR(drawn.red(), 128, 8) << drawn.name().toStdString() << ": half black over white";
    // Faded out again, the view is drawn faded.
    Animator::fade(&view, 0.0, 0.3);
    EXPECT_DOUBLE_EQ(Animator::opacity(&view), 0.0);
    // Once faded out, the view carries an enabled graphics effect, which is what draws it faded.
    ASSERT_NE(view.graphicsEffect(), nullptr);
    EXPECT_TRUE(view.graphicsEffect()->isEnabled());
}

TEST(AnimatorTest, CurvesStartAtZeroEndAtOneAndSpringsBounceByTheirDamping) {
    for (auto curve : {AnimationCurve::Linear, AnimationCurve::EaseIn, AnimationCurve::EaseOut,
                       AnimationCurve::EaseInOut}) {
        EXPECT_DOUBLE_EQ(Animator::ease(curve, 0), 0);
        EXPECT_DOUBLE_EQ(Animator::ease(curve, 1), 1);
    }
    EXPECT_LT(Animator::ease(AnimationCurve::EaseIn, 0.3), 0.3);
    EXPECT_GT(Animator::ease(AnimationCurve::EaseOut, 0.3), 0.3);
    double overshootBouncy = 0, overshootDamped = 0;
    // The curve is sampled at 101 points from 0 to 1. The third argument 0.3 must overshoot past
    // 1.05, while 1.0 must never pass 1 beyond rounding.
    for (int i = 0; i <= 100; ++i) {
        overshootBouncy = std::max(overshootBouncy, Animator::springFraction(i / 100.0, 1.0, 0.3, 0));
        overshootDamped = std::max(overshootDamped, Animator::springFraction(i / 100.0, 1.0, 1.0, 0));
    }
    EXPECT_GT(overshootBouncy, 1.05);
    EXPECT_LE(overshootDamped, 1.0 + 1e-9);
    EXPECT_DOUBLE_EQ(Animator::springFraction(1.0, 1.0, 0.3, 0), 1.0);
    // Colours interpolate per channel: halfway from black to (200, 100, 50) is (100, 50, 25).
    EXPECT_EQ(Animator::interpolate(QColor(0, 0, 0), QColor(200, 100, 50), 0.5).value<QColor>(),
              QColor(100, 50, 25));
}

TEST(LayoutAnchorsTest, PinnedViewsFollowTheirParentAndSiblings) {
    uitest::ensureApplication();
    QWidget parent;
    parent.resize(400, 300);
    auto* bar = new QWidget(&parent);
    auto* body = new QWidget(&parent);
    auto* badge = new QLabel("3", &parent);
    // The bar is pinned at 0 to the left and right edges and 10 from the top, with a height of 44,
    // which gives (0, 10, 400, 44).
    LayoutAnchors::pin(bar, Anchor::Left, &parent, 0);
    LayoutAnchors::pin(bar, Anchor::Right, &parent, 0);
    LayoutAnchors::pin(bar, Anchor::Top, &parent, 10);
    LayoutAnchors::pinHeight(bar, 44);
    LayoutAnchors::pinEdges(body, &parent, QMargins(5, 0, 5, 5));
    // The body's top is 8 below the bar's bottom, 10 + 44 + 8 = 62. Its margins of 5 give a width
    // of 400 - 10 = 390 and a height of 300 - 5 - 62 = 233.
    LayoutAnchors::pin(body, Anchor::Top, bar, Anchor::Bottom, 8);
    LayoutAnchors::pinSize(badge, QSize(20, 20));
    LayoutAnchors::pinCenter(badge, body);
    parent.show();
    EXPECT_EQ(bar->geometry(), QRect(0, 10, 400, 44));
    EXPECT_EQ(body->geometry(), QRect(5, 62, 390, 233));
    auto centred = [&] {
        const QPointF a = QRectF(badge->geometry()).center(), b = QRectF(body->geometry()).center();
        return std::abs(a.x() - b.x()) <= 0.5 && std::abs(a.y() - b.y()) <= 0.5;
    };
    EXPECT_TRUE(centred());

    // After the resize the pins are applied again: width 600 - 10 = 590, height 500 - 5 - 62 =
    // 433. The badge keeps its pinned size and stays centred on the body.
    parent.resize(600, 500);
    EXPECT_EQ(bar->width(), 600);
    EXPECT_EQ(body->geometry(), QRect(5, 62, 590, 433));
    EXPECT_EQ(badge->size(), QSize(20, 20));
    EXPECT_TRUE(centred());
}

}  // namespace
}  // namespace tickora
