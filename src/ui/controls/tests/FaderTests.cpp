// The mixer fader: taps, long-press snaps by channel, drags, and its reports.
#include <gtest/gtest.h>

#include <QTest>

#include "platform/DispatchQueue.h"
#include "platform/ui/testing/UITesting.h"
#include "ui/controls/FaderModel.h"
#include "ui/controls/FaderVolumeControl.h"

namespace tickora {
namespace {

// Each case gives a sticking tag, a direction, a start value and the snap target: tag 101 goes up
// to the next multiple of ten and stays at 100; tag 301 goes down 50→33→0; 302 goes up 50→66; 352
// goes up 60→75; 351 goes down 25→0.
TEST(FaderModelTest, LongPressSnapsToTheChannelsNextPoint) {
    struct Case {
        std::uint32_t tag;
        bool above;
        int from, to;
    };
    for (auto c : {Case{101, true, 45, 50}, Case{101, true, 50, 60}, Case{101, true, 95, 100},
                   Case{101, true, 100, 100}, Case{101, false, 5, 0}, Case{301, false, 50, 33},
                   Case{301, false, 34, 33}, Case{301, false, 33, 0}, Case{301, false, 0, 0},
                   Case{302, true, 50, 66}, Case{352, true, 60, 75}, Case{351, false, 25, 0}}) {
        // The streamed text names the tag, direction and start value, so a failing case identifies
        // itself.
        EXPECT_EQ(FaderModel::longPressTarget(c.from, c.above, c.tag), c.to)
            << c.tag << (c.above ? " up from " : " down from ") << c.from;
    }
}

// A tap moves one step and is clamped to 0..100.
TEST(FaderModelTest, TapsStepByOneAndDragsByTheTravelWithinZeroToAHundred) {
    EXPECT_EQ(FaderModel::tapTarget(100, true), 100);
    EXPECT_EQ(FaderModel::tapTarget(0, false), 0);
    EXPECT_EQ(FaderModel::tapTarget(41, true), 42);
    // dragTarget takes the start value, a vertical offset (negative is up) and the travel: −100
    // over 200 of travel is half the range, +50, giving 100.
    EXPECT_EQ(FaderModel::dragTarget(50, -100, 200), 100);  // half the travel up: +50
    EXPECT_EQ(FaderModel::dragTarget(50, -500, 200), 100);
    // 1.5 / 200 × 100 = 0.75 of a step, so the value stays at 50.
    EXPECT_EQ(FaderModel::dragTarget(50, 1.5, 200), 50);  // less than a step is dropped
    // With zero travel no target can be derived, so the result is empty.
    EXPECT_EQ(FaderModel::dragTarget(50, -10, 0), std::nullopt);
}

// Records each delegate callback's value or title, ignoring the tag and font arguments, and counts
// taps.
struct Reports : FaderVolumeControlDelegate {
    std::vector<int> changed;
    std::vector<int> finished;
    std::vector<std::string> willChange;
    int taps = 0;
    void volumeValueChangedTo(int value, std::uint32_t) override { changed.push_back(value); }
    void volumeValueFinishedAt(int value, std::uint32_t) override { finished.push_back(value); }
    void volumeWillChangeForFaderLabel(const std::string& title, std::uint32_t, const QFont&) override {
        willChange.push_back(title);
    }
    void faderWasTapped(FaderVolumeControl&) override { ++taps; }
};

// Each test starts with a 40×274 fader that is shown and reports to `reports`.
class FaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        // ManualMainQueue makes queued work run only through advance() or runPending(), so the
        // tests control when scheduled updates land.
        queue = ManualMainQueue::install();
        fader = std::make_unique<FaderVolumeControl>();
        fader->resize(40, 274);
        fader->setDelegate(&reports);
        fader->show();
        // Lets 0.2 s of queued work run after show(), before any test body.
        queue->advance(0.2);
    }
    QPoint knobCentre() const { return fader->knobRect().center().toPoint(); }
    // The knob's free travel: the track less the knob, which is as tall as the fader is wide.
    double travel() const { return fader->trackRect().height() - fader->width(); }
    std::shared_ptr<ManualMainQueue> queue;
    Reports reports;
    std::unique_ptr<FaderVolumeControl> fader;
};

// A tap on the knob reports only the tap and leaves the value; a tap beside it steps the value by
// one and reports both a change and a finish.
TEST_F(FaderTest, TapOnTheKnobOnlyReportsTheTapAndATapBesideItSteps) {
    fader->moveFaderTo(50);
    QTest::mouseClick(fader.get(), Qt::LeftButton, {}, knobCentre());
    EXPECT_EQ(reports.taps, 1);
    EXPECT_TRUE(reports.changed.empty());
    EXPECT_EQ(fader->currentVol(), 50);

    // At 50 the knob sits well below y 20, so this tap lands above it and steps up to 51.
    QTest::mouseClick(fader.get(), Qt::LeftButton, {}, {20, 20});
    EXPECT_EQ(reports.changed, std::vector<int>{51});
    EXPECT_EQ(reports.finished, std::vector<int>{51});
    fader->moveFaderTo(100);
    QTest::mouseClick(fader.get(), Qt::LeftButton, {}, {20, 5});  // over the top title, above the knob
    // At 100 a tap above the knob cannot step further, yet the change and finish are still
    // reported, both at 100.
    EXPECT_EQ(reports.changed.back(), 100);                       // still reported at the top
    EXPECT_EQ(reports.finished.back(), 100);
}

// Tag 301 snaps down from 50 to 33 once the long press fires, with no finish reported; the finish
// comes only with the release.
TEST_F(FaderTest, LongPressSnapsAtItsStartAndReportsTheEnd) {
    fader->setStickingTag(301);
    fader->moveFaderTo(50);
    const QPoint below(20, 265);
    QTest::mousePress(fader.get(), Qt::LeftButton, {}, below);
    // Half a second of queued time is enough for the long press to fire here.
    queue->advance(0.5);
    EXPECT_EQ(fader->currentVol(), 33);
    EXPECT_TRUE(reports.finished.empty());
    QTest::mouseRelease(fader.get(), Qt::LeftButton, {}, below);
    EXPECT_EQ(reports.finished, std::vector<int>{33});
    // The knob offset is the value's fraction of the travel, 0.33 × travel for 33.
    EXPECT_NEAR(fader->knobOffset(), travel() * 0.33, 1e-9);
}

// A drag up 340 points from 80 clamps at 100.
TEST_F(FaderTest, DragPastTheTravelStaysAtAHundredAndReportsEachMove) {
    fader->moveFaderTo(80);
    const QPoint start = knobCentre();
    QTest::mousePress(fader.get(), Qt::LeftButton, {}, start);
    QTest::mouseMove(fader.get(), start - QPoint(0, 10));
    QTest::mouseMove(fader.get(), start - QPoint(0, 300));
    QTest::mouseMove(fader.get(), start - QPoint(0, 340));
    QTest::mouseRelease(fader.get(), Qt::LeftButton, {}, start - QPoint(0, 340));
    // The will-change report comes once for the whole drag, not once per move.
    EXPECT_EQ(reports.willChange, std::vector<std::string>{"??"});  // no top title yet
    ASSERT_GE(reports.changed.size(), 2u);
    EXPECT_EQ(reports.changed[reports.changed.size() - 1], 100);
    // The last two moves both land past the top, so both report 100.
    EXPECT_EQ(reports.changed[reports.changed.size() - 2], 100);
    EXPECT_EQ(reports.finished, std::vector<int>{100});
    EXPECT_EQ(fader->stripLineColor(), fader->faderStripLineColor());  // the active look is over
}

// A hidden fader stores the new value at once, but its knob stays at the old 40% until the fader
// is shown and queued work has run.
TEST_F(FaderTest, HiddenFaderStoresTheValueAndPlacesTheKnobOnceShown) {
    fader->moveFaderTo(40);
    queue->runPending();
    EXPECT_EQ(fader->volLabelTop()->text(), "40%");
    fader->hide();
    fader->moveFaderTo(90);
    EXPECT_EQ(fader->currentVol(), 90);
    EXPECT_NEAR(fader->knobOffset(), travel() * 0.4, 1e-9);
    fader->show();
    queue->advance(0.1);
    EXPECT_NEAR(fader->knobOffset(), travel() * 0.9, 1e-9);

    // The same value again moves the knob but schedules no new text.
    fader->volLabelTop()->setText("marker");
    fader->moveFaderTo(90);
    queue->runPending();
    // Had a new text been scheduled, runPending would have replaced the marker.
    EXPECT_EQ(fader->volLabelTop()->text(), "marker");
}

// Locking dims the strip line to about 0.3 alpha with a red of about 0.884; applying restores full
// alpha; clearing dims it again; unlocking returns the original colour.
TEST_F(FaderTest, MixerLockColoursTheLineDimUntilApplied) {
    const QColor off = fader->faderStripLineColor();
    fader->setLocalMixerLockState(true);
    EXPECT_NEAR(fader->stripLineColor().alphaF(), 0.3, 0.01);
    EXPECT_NEAR(fader->stripLineColor().redF(), 0.884, 0.01);
    fader->mixerLockVolWasApplied();
    EXPECT_EQ(fader->stripLineColor().alphaF(), 1.0f);
    fader->clearMixerLockVolumeApplied();
    EXPECT_NEAR(fader->stripLineColor().alphaF(), 0.3, 0.01);
    fader->setLocalMixerLockState(false);
    EXPECT_EQ(fader->stripLineColor(), off);
}

}  // namespace
}  // namespace tickora
