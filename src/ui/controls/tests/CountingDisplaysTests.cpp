// The big counting numbers, the flashing tapped tempo and the progress ring.
#include <gtest/gtest.h>

#include "platform/DispatchQueue.h"
#include "platform/ui/Animator.h"
#include "platform/ui/testing/UITesting.h"
#include "ui/controls/BeatKeyframes.h"
#include "ui/controls/BigNumbers.h"
#include "ui/controls/CircularProgressView.h"
#include "ui/controls/FlashingNumber.h"

namespace tickora {
namespace {

// Turns animations on for one test, so a fade can be seen at its start.
struct AnimationsOn {
    AnimationsOn() { Animator::setAnimationsEnabled(true); }
    ~AnimationsOn() { Animator::setAnimationsEnabled(false); }
};

TEST(BeatKeyframesTest, OutgoingNumberShrinksThenFadesAndTheNextPopsInAtTheVeryEnd) {
    const NumberLook full{1, 1};
    struct Case {
        double fraction;
        NumberLook fadingOut;
    };
    for (auto c : {Case{0, {1, 1}}, Case{0.875, {0.98, 1}}, Case{0.9375, {0.6, 0.3}}, Case{0.95, {0.6, 0}}}) {
        const NumberLook look = BeatKeyframes::shrinkAndFade(c.fraction, full, 0.98, 0.6);
        EXPECT_NEAR(look.scale, c.fadingOut.scale, 1e-9) << c.fraction;
        EXPECT_NEAR(look.alpha, c.fadingOut.alpha, 1e-9) << c.fraction;
    }
    const NumberLook hidden{0.6, 0};
    EXPECT_EQ(BeatKeyframes::popIn(0.968, hidden), hidden);
    EXPECT_NEAR(BeatKeyframes::popIn(0.984375, hidden).alpha, 0.5, 1e-9);
    EXPECT_EQ(BeatKeyframes::popIn(1, hidden), full);
    // At half a second per beat the next number starts to show 15.625 ms before the beat ends.
    EXPECT_NEAR((1 - BeatKeyframes::kPopInStart) * 0.5, 0.015625, 1e-12);
}

TEST(BigNumbersTest, EachBeatPreparesTheNextNumberAndWrapsAfterTheHighest) {
    uitest::ensureApplication();
    BigNumbers numbers;
    numbers.resize(300, 300);
    EXPECT_EQ(numbers.visibleText(), "1");
    numbers.setMaxNumber(4);
    struct Case {
        int beat;
        QString next;
    };
    for (auto c : {Case{1, "2"}, Case{3, "4"}, Case{4, "1"}, Case{9, "1"}}) {
        numbers.bounceNumber(c.beat);
        EXPECT_EQ(numbers.currentNumber(), c.beat);
        EXPECT_EQ(numbers.visibleText(), c.next) << c.beat;  // the beat's own number has faded
    }
    EXPECT_EQ(numbers.currentItemInPair(), 4);
    numbers.setMaxNumber(1);
    numbers.bounceNumber(1);
    EXPECT_EQ(numbers.visibleText(), "1");

    numbers.displayNumber(7);
    EXPECT_EQ(numbers.textOf(0), "7");
    EXPECT_EQ(numbers.lookOf(1).alpha, 0);
    numbers.reset();
    EXPECT_EQ(numbers.visibleText(), "1");
    EXPECT_EQ(numbers.currentItemInPair(), 0);

    EXPECT_EQ(advance(BigNumbersBounceOptions::plain), BigNumbersBounceOptions::bounce);
    EXPECT_EQ(advance(BigNumbersBounceOptions::bounce), BigNumbersBounceOptions::plain);
    EXPECT_EQ(allBigNumbersBounceOptions().size(), 2u);
}

TEST(FlashingNumberTest, StartsInvisibleShowsAFlashAtFullOpacityAndFadesToNothing) {
    uitest::ensureApplication();
    FlashingNumber number;
    number.resize(400, 300);
    EXPECT_EQ(number.opacity(), 0);
    {
        AnimationsOn on;
        number.flashWithText("120", 0.4);
        EXPECT_EQ(number.text(), "120");
        EXPECT_EQ(number.opacity(), 1);
        // A second flash while the first fades takes over at full opacity.
        number.flashWithText("121", 0.4);
        EXPECT_EQ(number.opacity(), 1);
        EXPECT_EQ(number.text(), "121");
    }
    number.flashWithText("122", 0.4);  // instant in tests: the end of the fade
    EXPECT_EQ(number.opacity(), 0);

    // A short number is set large; a long text smaller, but never below 80 points.
    number.flashWithText("8", 0.4);
    EXPECT_GT(number.fittedPointSize(), 150);
    number.flashWithText("A tempo far too long to fit this display at any readable size at all", 0.4);
    EXPECT_GE(number.fittedPointSize(), 80);
    EXPECT_LT(number.fittedPointSize(), 100);
    number.flashWithSymbol("hand.tap", 0.4);
    EXPECT_EQ(number.symbolName(), "hand.tap");
}

TEST(CircularProgressViewTest, ArcRunsClockwiseFromTheTopAndNeverPastAFullRing) {
    uitest::ensureApplication();
    auto queue = ManualMainQueue::install();
    float progress = 0.25f;
    CircularProgressView ring(Binding<float>([&] { return progress; }, [&](const float& p) { progress = p; }),
                              Qt::green);
    EXPECT_DOUBLE_EQ(ring.arcDegrees(), 90);
    for (auto [value, degrees] : {std::pair{1.5f, 360.0}, {0.0f, 0.0}, {-0.3f, 0.0}, {0.6f, 216.0}}) {
        progress = value;
        ring.refreshNow();
        EXPECT_NEAR(ring.arcDegrees(), degrees, 1e-4) << value;
    }
}

}  // namespace
}  // namespace tickora
