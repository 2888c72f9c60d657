// The repeats label of the main screen and the beat lamps.
#include <gtest/gtest.h>

#include <QTest>

#include "platform/ui/Animator.h"
#include "platform/ui/testing/UITesting.h"
#include "ui/controls/ControlColors.h"
#include "ui/controls/LEDDot.h"
#include "ui/controls/RepeatsControl.h"
#include "ui/controls/RepeatsModel.h"

namespace tickora {
namespace {

TEST(RepeatsModelTest, BaseTextNamesTheRepeats) {
    struct Case {
        std::int64_t repeats;
        bool timer;
        std::string text;
    };
    // 1 and 2 are named in words and 3 or more by number. A timer with 0 gives "Played: ". 0 or
    // fewer without a timer gives "Loop".
    for (const auto& c :
         {Case{1, false, "Play once"}, Case{2, false, "Play twice"}, Case{3, false, "Play 3 times"},
          Case{0, true, "Played: "}, Case{-1, false, "Loop"}, Case{0, false, "Loop"}}) {
        // A new model per case, so usingTimer and the repeats from one case never carry into the
        // next.
        RepeatsModel model;
        model.usingTimer = c.timer;
        model.resetRepeats(c.repeats);
        EXPECT_EQ(model.text(), c.text) << c.repeats;
        // isLooping depends only on repeats ≤ 0, so it is true in the timer case with 0 too.
        EXPECT_EQ(model.isLooping(), c.repeats <= 0);
    }
}

TEST(RepeatsModelTest, WhilePlayingTheRunningRepetitionIsShownOnceEach) {
    // mRepsDisplayed is static and shared by every RepeatsModel; resetting it keeps an earlier
    // test's count from holding back the first display here.
    RepeatsModel::mRepsDisplayed = RepeatsModel::kNoneDisplayed;
    RepeatsModel model;
    model.resetRepeats(4);
    // The repetition shown is repeats − remaining: 4 − 3 = 1. The call returns true when the text
    // changed.
    EXPECT_TRUE(model.updateRepeatsWithRepeatsRemainingValue(3, true));
    EXPECT_EQ(model.text(), "Play 4 times (1)");
    EXPECT_FALSE(model.updateRepeatsWithRepeatsRemainingValue(3, true));  // the same report again
    // A count-in reports more remaining than there are repeats: 4 − 5 = −1, shown as −2.
    EXPECT_TRUE(model.updateRepeatsWithRepeatsRemainingValue(5, true));
    EXPECT_EQ(model.text(), "Play 4 times (-2)");
    // 4 − 2 = 2.
    EXPECT_TRUE(model.updateRepeatsWithRepeatsRemainingValue(2, true));
    EXPECT_EQ(model.text(), "Play 4 times (2)");
    // Another control showing the same repetition does not repeat it: the count is shared.
    RepeatsModel other;
    other.resetRepeats(4);
    EXPECT_FALSE(other.updateRepeatsWithRepeatsRemainingValue(2, true));
    // Stopping returns to the base text, and the next repetition shows even if equal to the last.
    EXPECT_TRUE(model.updateRepeatsWithRepeatsRemainingValue(0, false));
    EXPECT_EQ(model.text(), "Play 4 times");
    EXPECT_EQ(RepeatsModel::mRepsDisplayed, RepeatsModel::kNoneDisplayed);
    EXPECT_TRUE(model.updateRepeatsWithRepeatsRemainingValue(2, true));
    EXPECT_EQ(model.text(), "Play 4 times (2)");

    RepeatsModel loop;
    loop.resetRepeats(0);
    EXPECT_TRUE(loop.updateRepeatsWithRepeatsRemainingValue(-11, true));
    // For a looping model a report of −11 remaining gives "Loop 1".
    EXPECT_EQ(loop.text(), "Loop 1");
}

struct TapCounter : RepeatsControlDelegate {
    int taps = 0;
    void repeatsButtonTouched() override { ++taps; }
};

TEST(RepeatsControlTest, ShowsTheCountInThePlaylistColourAndReportsTaps) {
    uitest::ensureApplication();
    // The shared count is reset again so "(1)" can show in this test.
    RepeatsModel::mRepsDisplayed = RepeatsModel::kNoneDisplayed;
    bool playing = true;
    // The playing-state reader is static and captures the local `playing`; it is set back to
    // nullptr at the end, before `playing` goes out of scope.
    RepeatsControl::setPlayingStateReader([&] { return playing; });
    TapCounter delegate;
    std::unique_ptr<RepeatsControl> control(RepeatsControl::initWithDelegate(&delegate));
    control->show();
    EXPECT_EQ(control->size(), QSize(100, 100));
    control->resetRepeats(4);
    control->setIsUsingPlaylist(true);
    // This overload takes no playing flag; the control asks the reader, which returns true here,
    // so the count shows.
    control->updateRepeatsWithRepeatsRemainingValue(3);
    EXPECT_EQ(uitest::labelText(control.get(), "repeatsLabel"), "Play 4 times (1)");
    EXPECT_EQ(control->textColor(), ControlColors::overridden());
    control->setIsUsingPlaylist(false);
    EXPECT_EQ(control->textColor(), ControlColors::main());
    // Clicking the label, not the whole control, must reach the delegate once.
    QTest::mouseClick(control->repeatsLabel(), Qt::LeftButton);
    EXPECT_EQ(delegate.taps, 1);
    RepeatsControl::setPlayingStateReader(nullptr);
}

TEST(LEDDotTest, FlashReturnsToTheOffColourAndAlpha) {
    uitest::ensureApplication();
    // Off alpha 0.2 and the given off colour dark green are what the dot shows at rest.
    LEDDot dot(QRect(0, 0, 30, 30), Qt::green, 0.2, true, false, "3", QColor(Qt::darkGreen));
    EXPECT_EQ(dot.currentAlpha(), 0.2);
    EXPECT_EQ(dot.currentBackground(), QColor(Qt::darkGreen));
    Animator::setAnimationsEnabled(true);
    dot.flashWithDecay(0.3);
    // With animations on, the flash is caught at its start: full alpha and white, before any decay
    // has run.
    EXPECT_EQ(dot.currentAlpha(), 1);
    EXPECT_EQ(dot.currentBackground(), QColor(Qt::white));
    Animator::setAnimationsEnabled(false);
    // With animations off the decay is immediate, so the dot is back at its off alpha and colour.
    dot.flashWithDecay(0.3);  // instant in tests: the end of the decay
    EXPECT_EQ(dot.currentAlpha(), 0.2);
    EXPECT_EQ(dot.currentBackground(), QColor(Qt::darkGreen));

    LEDDot plain(QRect(0, 0, 20, 20), Qt::red, 0, false, true, "");
    // Without an off colour the resting background is the dot's own colour.
    EXPECT_EQ(plain.currentBackground(), QColor(Qt::red));
    EXPECT_EQ(plain.geometry(), QRect(0, 0, 20, 20));
}

}  // namespace
}  // namespace tickora
