// The big-numbers overlay: its visibility bands, the touch rules and the panel
// settings on the model, and the real widget offscreen with a screenshot.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>

#include "engine/views/BigNumbersDisplayView.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/testing/UITesting.h"
#include "preferences/Preferences.h"
#include "ui/TKStyledCustomViews/TextControls.h"
#include "ui/controls/BigNumbers.h"
#include "ui/controls/CircularProgressView.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora {
namespace {

// Records each delegate call as a string so tests can compare whole sequences; playing and paused
// are what the model reads back when it decides what a tap means.
struct BigNumbersOwner : BigNumbersDisplayViewDelegate {
    std::vector<std::string> calls;
    bool playing = false;
    bool paused = false;
    void bigNumbersScreenButtonTouched() override { calls.push_back("startStop"); }
    void togglePause() override { calls.push_back("togglePause"); }
    void toggleBigNumbers() override { calls.push_back("toggleBigNumbers"); }
    void setBigNumbersPositionTo(std::int64_t p) override {
        calls.push_back("position " + std::to_string(p));
    }
    bool metronomeIsPlaying() const override { return playing; }
    bool metronomeIsPaused() const override { return paused; }
};

class BigNumbersDisplayTest : public ::testing::Test {
  protected:
    // The manual queue runs delayed work only on runPending; the fresh root directory and reset
    // defaults and preferences keep each test's stored settings apart, and the tablet idiom fixes
    // the layout the last test measures.
    void SetUp() override {
        queue = ManualMainQueue::install();
        Paths::setRootForTesting(dir.path());
        UserDefaults::resetForTesting();
        Preferences::resetSharedForTesting();
        DeviceInfo::setIdiom(DeviceInfo::Idiom::Tablet);
    }
    // Resetting shared state again keeps this test's settings out of later tests.
    void TearDown() override {
        Preferences::resetSharedForTesting();
        UserDefaults::resetForTesting();
        Paths::setRootForTesting({});
    }
    UserDefaults& defaults() { return UserDefaults::standardUserDefaults(); }

    std::shared_ptr<ManualMainQueue> queue;
    TemporaryDirectory dir;
    DevLogCapture log;
    BigNumbersOwner owner;
};

TEST_F(BigNumbersDisplayTest, VisibilityActsAsHiddenDimmedAndActive) {
    // Each row stores the details preference before building a fresh model. Up to 0.7, content
    // opacity follows visibility; at 0.8 and 0.95 content is fully opaque with no buttons or
    // touches; from 0.96 buttons and touches are on, and only the 0.96 row, with details on, shows
    // the ring.
    struct Case {
        double visibility;
        bool details;
        double content;
        bool buttons, touches, ring;
    };
    const Case cases[] = {
        {0.0, true, 0.0, false, false, false},  {0.5, true, 0.5, false, false, false},
        {0.7, true, 0.7, false, false, false},  {0.8, true, 1.0, false, false, false},
        {0.95, true, 1.0, false, false, false}, {0.96, true, 0.96, true, true, true},
        {1.0, false, 1.0, true, true, false},
    };
    for (const Case& c : cases) {
        defaults().setBool(c.details, kDefault_BigNumbersDetailsOn);
        BigNumbersDisplayModel model(defaults());
        model.setDisplayVisibility(c.visibility);
        EXPECT_DOUBLE_EQ(model.contentOpacity(), c.content) << c.visibility;
        EXPECT_EQ(model.buttonsOpaque(), c.buttons) << c.visibility;
        EXPECT_EQ(model.takesTouches(), c.touches) << c.visibility;
        EXPECT_EQ(model.showProgressCircle(), c.ring) << c.visibility;
    }

    // Pinned, it stays fully visible; closing still fades it to 0.05 and leaves it pinned.
    BigNumbersDisplayModel model(defaults());
    model.setIsPinned(true);
    // Pinned, a lower visibility is ignored and reads back as 1.0, while the close button still
    // drops it to 0.05 without unpinning.
    model.setDisplayVisibility(0.2);
    EXPECT_EQ(model.displayVisibility(), 1.0);
    model.closeButtonTouched();
    EXPECT_EQ(model.displayVisibility(), 0.05);
    EXPECT_TRUE(model.isPinned());
    // A visibility at or below 0.7 closes the panel.
    model.setIsPinned(false);
    model.showSettings();
    EXPECT_TRUE(model.controlsVisible());
    model.setDisplayVisibility(0.7);
    EXPECT_FALSE(model.controlsVisible());

    // The ring value is clamped to 0 through 100 and passes values in that range unchanged.
    EXPECT_EQ(BigNumbersDisplayModel::ringValue(-5), 0);
    EXPECT_EQ(BigNumbersDisplayModel::ringValue(130), 100);
    EXPECT_EQ(BigNumbersDisplayModel::ringValue(42.5f), 42.5f);
}

TEST_F(BigNumbersDisplayTest, ATapNearTheTopPausesAndBelowItStartsOrStops) {
    BigNumbersDisplayModel model(defaults());
    model.setDelegate(&owner);
    model.setDisplayVisibility(1);
    // The boundary is 150 points from the top: 149 pauses, 150 starts or stops.
    model.stopTouched(149);
    EXPECT_EQ(owner.calls, std::vector<std::string>{"togglePause"});
    model.stopTouched(150);
    EXPECT_EQ(owner.calls.back(), "startStop");
    // The tap faded the overlay, so a second tap is not the overlay's.
    EXPECT_FALSE(model.takesTouches());
    model.stopTouched(400);
    EXPECT_EQ(owner.calls.size(), 2u);

    // While paused, a tap anywhere resumes.
    owner.paused = true;
    model.stopTouched(600);
    EXPECT_EQ(owner.calls.back(), "togglePause");
    owner.paused = false;

    // A pinned overlay stays up after starting or stopping.
    model.setIsPinned(true);
    // Visibility is raised again because the earlier start/stop tap faded the overlay.
    model.setDisplayVisibility(1);
    model.stopTouched(300);
    EXPECT_EQ(owner.calls.back(), "startStop");
    EXPECT_TRUE(model.takesTouches());

    // With the panel open while playing, a tap only closes the panel.
    owner.calls.clear();
    owner.playing = true;
    model.showSettings();
    model.stopTouched(300);
    EXPECT_FALSE(model.controlsVisible());
    EXPECT_TRUE(owner.calls.empty());
    // The log is compared as a whole, so any change in what the model logs along this sequence of
    // taps fails here.
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"stop button touched", "stop button interaction enabled",
                                        "stop button touched", "stop button touched",
                                        "stop button interaction enabled", "stop button touched"}));
}

TEST_F(BigNumbersDisplayTest, ThePanelStoresDetailsAndBounceAndMapsThePositions) {
    // Bounce is stored as an integer, 1 reading as bounce; toggling writes 0, and details goes
    // from off to on, which a freshly built model reads back.
    defaults().setInteger(1, kDefault_BigNumbersBounce);
    BigNumbersDisplayModel model(defaults());
    model.setDelegate(&owner);
    EXPECT_EQ(model.bigNumberBounceOption(), BigNumbersBounceOptions::bounce);
    EXPECT_FALSE(model.detailsShown());
    model.toggleBounceTouched();
    model.toggleDetailsTouched();
    EXPECT_EQ(defaults().integerForKey(kDefault_BigNumbersBounce), 0);
    EXPECT_TRUE(defaults().boolForKey(kDefault_BigNumbersDetailsOn));
    BigNumbersDisplayModel reread(defaults());
    EXPECT_EQ(reread.bigNumberBounceOption(), BigNumbersBounceOptions::plain);
    EXPECT_TRUE(reread.detailsShown());

    // Four segments give three calls; the index check below holds only if segments 0, 1 and 2 ask
    // for positions 2, 0 and 3 and segment 3 asks for nothing.
    for (int segment : {0, 1, 2, 3}) model.positionModeChanged(segment);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"position 2", "position 0", "position 3"}));
    // A stored position selects the segment that asks for it again.
    for (std::int64_t position : {0, 2, 3})
        EXPECT_EQ(owner.calls[std::size_t(BigNumbersDisplayModel::segmentForPosition(position))],
                  "position " + std::to_string(position));
    // Position 1 and an unknown position both select segment 1, the segment that asks for position
    // 0.
    EXPECT_EQ(BigNumbersDisplayModel::segmentForPosition(1), 1);
    EXPECT_EQ(BigNumbersDisplayModel::segmentForPosition(9), 1);

    model.turnOffButtonTouched();
    EXPECT_EQ(owner.calls.back(), "toggleBigNumbers");
    // The close button shows after a stop only when pinned.
    model.tickoraStarted();
    EXPECT_TRUE(model.closeButtonHidden());
    model.tickoraStopped();
    EXPECT_TRUE(model.closeButtonHidden());
    model.setIsPinned(true);
    model.tickoraStopped();
    EXPECT_FALSE(model.closeButtonHidden());
}

TEST_F(BigNumbersDisplayTest, TheOverlayShowsTheBeatAndItsDetailsAndTakesTapsOnlyWhenActive) {
    uitest::ensureApplication();
    // The preferences are stored before the view is built; runPending then drains work queued
    // during construction before the window shows.
    defaults().setBool(true, kDefault_BigNumbersDetailsOn);
    defaults().setInteger(2, kDefault_BigNumbersiPadPosition);
    defaults().setInteger(1, kDefault_BigNumbersBounce);
    QWidget window;
    window.resize(700, 800);
    auto* display = new BigNumbersDisplayView(&window);
    display->setGeometry(window.rect());
    display->setDelegate(&owner);
    queue->runPending();
    window.show();

    display->demoDisplay();
    // The demo fills the counter with a placeholder.
    EXPECT_EQ(display->counterLabel()->text(), "Timer/Rep");
    display->setCounter("2 of 4");
    display->setPresetName("Paradiddles");
    display->setTempo("q= 120");
    display->flashBigNumber(3, 0.5, 4);  // the bounce option shows it without animation
    EXPECT_EQ(display->bigNumber()->visibleText(), "3");
    // 130 percent shows as a full ring, 1.0, so the percentage is clamped and shown as a fraction.
    display->setPercentComplete(130);
    EXPECT_DOUBLE_EQ(display->progressCircle()->shownProgress(), 1.0);
    display->setPercentComplete(60);

    // Dimmed: content, no buttons, taps pass through.
    display->setDisplayVisibility(0.8);
    EXPECT_FALSE(display->settingsButton()->isVisible());
    EXPECT_TRUE(display->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The dimmed band hides the ring even though details are on.
    EXPECT_FALSE(display->progressCircle()->isVisible());

    display->setDisplayVisibility(1);
    EXPECT_FALSE(display->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(display->settingsButton()->isVisible());
    EXPECT_TRUE(display->progressCircle()->isVisible());
    // In a 700 by 800 window the gear sits 15 from the right and bottom edges (645, 745) and the
    // close button 5 from the right at the top (665, 0).
    EXPECT_EQ(display->settingsButton()->geometry(), QRect(700 - 15 - 40, 800 - 15 - 40, 40, 40));
    EXPECT_EQ(display->closeButton()->geometry(), QRect(700 - 5 - 30, 0, 30, 30));
    EXPECT_TRUE(uitest::saveScreenshot(&window, uitest::screenshotPath("engine_views_big_numbers.png")));

    // A detail too wide for the display is set smaller, not cut.
    const QFont before = display->counterLabel()->font();
    const QString longCounter =
        "Repetition 12 of 48, timer 10:00 left, then the next playlist item: Paradiddle Diddles in Triplets";
    display->setCounter(longCounter.toStdString());
    const QFont fitted = display->counterLabel()->font();
    EXPECT_LT(fitted.pointSizeF(), before.pointSizeF());
    // The extra pixel allows for rounding between fractional text metrics and the label's
    // whole-pixel width.
    EXPECT_LE(QFontMetricsF(fitted).horizontalAdvance(longCounter), display->counterLabel()->width() + 1);
    display->setCounter("2 of 4");
    EXPECT_EQ(display->counterLabel()->font().pointSizeF(), before.pointSizeF())
        << "a short text is full size again";

    // The gear opens the panel: five rows of 40 on a tablet, 50 above the bottom, centred.
    ASSERT_TRUE(uitest::tap(display->settingsButton()));
    ASSERT_TRUE(display->controlsView()->isVisible());
    // Five rows of 40 give a height of 200, so y = 800 - 50 - 200 = 550 and x = (700 - 170) / 2 =
    // 265. The stored position 2 selects segment 0, matching segmentForPosition(2) in the test
    // above.
    EXPECT_EQ(display->controlsView()->geometry(), QRect((700 - 170) / 2, 800 - 50 - 200, 170, 200));
    EXPECT_EQ(display->positionChooser()->selectedSegmentIndex(), 0);
    EXPECT_TRUE(display->togglePinButton()->isVisible());
    EXPECT_TRUE(
        uitest::saveScreenshot(&window, uitest::screenshotPath("engine_views_big_numbers_panel.png")));
    uitest::tap(display->togglePinButton());
    EXPECT_TRUE(display->isPinned());

    // A tap on the number area (below the top 150 points) closes the panel first,
    // then starts playing; the pinned overlay stays up.
    display->hideSettings();
    // The owner is not playing, so with the panel closed the tap starts playing, and being pinned
    // keeps visibility at 1.0.
    ASSERT_TRUE(uitest::tap(display->stopButton()));
    EXPECT_EQ(owner.calls, std::vector<std::string>{"startStop"});
    EXPECT_EQ(display->displayVisibility(), 1.0);
}

}  // namespace
}  // namespace tickora
