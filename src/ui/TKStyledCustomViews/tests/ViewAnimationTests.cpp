// Attention animations, keyframe shorthands, the tap action, content priorities
// and the modal control view's layout.
#include <QPointer>
#include <QTest>

#include <numbers>

#include "StyledFixture.h"
#include "platform/ui/Animator.h"
#include "ui/TKStyledCustomViews/ControlPanel.h"
#include "ui/TKStyledCustomViews/KeyframeAnimation.h"
#include "ui/TKStyledCustomViews/UIViewExtensions.h"
#include "ui/TKStyledCustomViews/ViewLayer.h"

namespace tickora {
namespace {

using ViewAnimationTest = StyledFixture;

// Two pulses and a flash share one key, so only one animation remains. Its curve repeats every 2
// seconds, so t = 1001, an odd second, lands on `from`, 0.1.
TEST_F(ViewAnimationTest, PulseAndFlashRunOnceUnderOneKeyAndFlashOffClearsEverything) {
    QWidget view;
    ViewLayer* layer = ViewLayer::of(&view);
    UIView::pulsate(&view, 0.1, 0.3);
    UIView::pulsate(&view, 0.5, 0.9);
    UIView::flash(&view, true);
    ASSERT_EQ(layer->animationCount(), 1);
    const LayerAnimation* pulse = layer->animationForKey(UIView::kPulseAnimationKey);
    ASSERT_NE(pulse, nullptr);
    // Starts at `to`, falls to `from` over a second and comes back, for ever.
    EXPECT_DOUBLE_EQ(pulse->valueAt(0, *pulse->fromValue, *pulse->toValue), 0.3);
    EXPECT_DOUBLE_EQ(pulse->valueAt(1, *pulse->fromValue, *pulse->toValue), 0.1);
    EXPECT_DOUBLE_EQ(pulse->valueAt(2, *pulse->fromValue, *pulse->toValue), 0.3);
    EXPECT_DOUBLE_EQ(pulse->valueAt(1001, *pulse->fromValue, *pulse->toValue), 0.1);

    UIView::pulse(&view, true);  // an unkeyed soft pulse beside it
    // Turning the flash off removes the keyed and unkeyed animations alike and resets alpha from
    // 0.5 back to 1.
    UIView::setAlpha(&view, 0.5);
    EXPECT_EQ(layer->animationCount(), 2);
    UIView::flash(&view, false);
    EXPECT_EQ(layer->animationCount(), 0);
    EXPECT_EQ(UIView::alpha(&view), 1.0);

    UIView::flash(&view, true);
    const LayerAnimation* flash = layer->animationForKey(UIView::kPulseAnimationKey);
    ASSERT_NE(flash, nullptr);
    // At 0.7 seconds the flash curve is expected to stand at its `to` value, 0.2.
    EXPECT_DOUBLE_EQ(flash->valueAt(0.7, 1.0, 0.2), 0.2);
    // Switching the soft pulse off must also leave no animations.
    UIView::pulse(&view, false);
    EXPECT_EQ(layer->animationCount(), 0);
}

// 3π radians is one and a half turns of 2π each, added cumulatively over 2 seconds.
TEST_F(ViewAnimationTest, RotationIsOneAndAHalfTurnsThenGone) {
    QWidget view;
    Animator::setAnimationsEnabled(true);
    UIView::rotate(&view, 2.0);
    const LayerAnimation* rotation = ViewLayer::of(&view)->animationForKey(UIView::kRotationAnimationKey);
    ASSERT_NE(rotation, nullptr);
    EXPECT_DOUBLE_EQ(*rotation->toValue, 3 * std::numbers::pi);
    EXPECT_TRUE(rotation->cumulative);
    EXPECT_DOUBLE_EQ(rotation->totalDuration(), 2.0);
    Animator::setAnimationsEnabled(false);
    // Without animations a finite animation is over as it starts.
    UIView::rotate(&view, 2.0);
    // After all animations are cleared, a new rotation with animations off leaves nothing under
    // the rotation key.
    ViewLayer::of(&view)->removeAllAnimations();
    UIView::rotate(&view, 2.0);
    EXPECT_EQ(ViewLayer::of(&view)->animationForKey(UIView::kRotationAnimationKey), nullptr);
}

// The attention bounce ends back at scale 1. The keyframe block calls its completion with true and
// ends at its last values: scale 1.4 and alpha 0, then 1 and 1 after popInKeyframe.
TEST_F(ViewAnimationTest, AttentionBounceAndKeyframesEndAtTheirFinalValues) {
    QWidget view;
    UIView::drawAttentionTo(&view, 3, 0.7);
    EXPECT_DOUBLE_EQ(ViewLayer::of(&view)->scale(), 1.0);

    bool finished = false;
    KeyframeAnimation::animate(
        1.0, [&] { UIView::addBounceOutKeyframes(&view, 0.5, 1.4); }, [&](bool done) { finished = done; });
    EXPECT_TRUE(finished);
    EXPECT_DOUBLE_EQ(ViewLayer::of(&view)->scale(), 1.4);
    EXPECT_DOUBLE_EQ(UIView::alpha(&view), 0.0);
    KeyframeAnimation::animate(1.0, [&] { UIView::popInKeyframe(&view); });
    EXPECT_DOUBLE_EQ(ViewLayer::of(&view)->scale(), 1.0);
    EXPECT_DOUBLE_EQ(UIView::alpha(&view), 1.0);
}

// The centre of 100×40 is (50, 20). At scale 2 the corner sits at 50 − 2·50 = −50 and 20 − 2·20 =
// −20, and that offset goes into the translation.
TEST_F(ViewAnimationTest, AnchorPointMovesWithoutMovingWhatIsDrawn) {
    QWidget view;
    view.resize(100, 40);
    ViewLayer* layer = ViewLayer::of(&view);
    layer->setScale(2.0);
    // With the anchor at the centre, the scaled top-left corner is drawn at (−50, −20).
    UIView::setAnchorPointKeepingPosition(&view, QPointF(0, 0));
    EXPECT_EQ(layer->anchorPoint(), QPointF(0, 0));
    // Now the corner is the anchor: drawn at translation + (0, 0).
    EXPECT_EQ(layer->translation(), QPointF(-50, -20));
}

// A tap with nothing stored is ignored. A second action replaces the first, so only the second
// runs on a click.
TEST_F(ViewAnimationTest, TapActionRunsOnlyWhenSet) {
    QWidget view;
    view.resize(40, 40);
    UIView::handleTapGestureWithSender(&view);  // nothing stored: nothing happens
    int first = 0, second = 0;
    UIView::addTapGestureAction(&view, [&] { ++first; });
    UIView::addTapGestureAction(&view, [&] { ++second; });
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(first, 0) << "the second action replaced the first";
    EXPECT_GE(second, 1);
}

// The hugging shorthand stores 750 and fixes the horizontal policy. The combined one ignores 900
// and sets 1 on both axes, leaving the vertical policy preferred.
TEST_F(ViewAnimationTest, PriorityShorthandsIgnoreTheirArgument) {
    QWidget view;
    UIView::setHuggingToPriority(&view, 750);
    EXPECT_EQ(UIView::contentHuggingPriority(&view, Qt::Horizontal), 750);
    EXPECT_EQ(view.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    UIView::setHuggingAndCompressionFor(&view, 900);
    for (Qt::Orientation axis : {Qt::Horizontal, Qt::Vertical}) {
        EXPECT_EQ(UIView::contentHuggingPriority(&view, axis), 1);
        EXPECT_EQ(UIView::contentCompressionResistancePriority(&view, axis), 1);
    }
    EXPECT_EQ(view.sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
}

// At width 1000 the control is capped at 400 and centred at (1000 − 400) / 2 = 300, 7 above the
// bottom: 600 − 7 − 60. At width 250 it takes the full width. Right-aligned, it sits at 1000 − 320
// with full height.
TEST_F(ViewAnimationTest, ModalControlViewIsCentredAndAtMost400Wide) {
    struct Case {
        int superviewWidth;
        bool alignRight;
        QRect expected;
    } cases[] = {
        {1000, false, QRect(300, 600 - 7 - 60, 400, 60)},  // never wider than 400
        {250, false, QRect(0, 600 - 7 - 60, 250, 60)},     // narrower than the minimum: the superview's width
        {1000, true, QRect(1000 - 320, 0, 320, 600)},      // right-aligned, full height
    };
    // Clears the safe-area reader so no offset shifts the expected rectangles.
    UIView::setSafeAreaOffsetHorizontalReader(nullptr);
    for (const Case& c : cases) {
        QWidget superview;
        superview.resize(c.superviewWidth, 600);
        auto* control = new QWidget(&superview);
        superview.show();
        UIView::installConstraintsForModalControlView(control, 320, 60, c.alignRight);
        EXPECT_EQ(control->geometry(), c.expected) << c.superviewWidth << (c.alignRight ? " right" : "");
        // A ControlPanel with radius 15 is expected behind the control, with the same geometry.
        auto* panel = superview.findChild<ControlPanel*>();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->geometry(), control->geometry());
        EXPECT_EQ(ViewLayer::of(panel)->cornerRadius(), 15);
        // Halving the superview must resize the control, and the panel must follow it.
        superview.resize(c.superviewWidth / 2, 500);  // the layout follows the superview
        EXPECT_LE(control->width(), std::min(400, c.alignRight ? 320 : c.superviewWidth / 2));
        EXPECT_EQ(panel->geometry(), control->geometry());
    }
}

TEST_F(ViewAnimationTest, RightAlignedControlKeepsClearOfTheSafeArea) {
    UIView::setSafeAreaOffsetHorizontalReader([] { return 24.0; });
    QWidget superview;
    superview.resize(800, 400);
    auto* control = new QWidget(&superview);
    UIView::installConstraintsForModalControlView(control, 300, 50, true);
    // QRect::right is left + width − 1, hence the + 1 to reach 800 − 24 = 776.
    EXPECT_EQ(control->geometry().right() + 1, 800 - 24);
    // Resets the reader so later tests see no safe-area offset.
    UIView::setSafeAreaOffsetHorizontalReader(nullptr);
}

}  // namespace
}  // namespace tickora
