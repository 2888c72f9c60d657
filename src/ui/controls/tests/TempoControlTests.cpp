// The tempo control: what taps, holds and swipes tell the delegate, how a swipe
// moves the tempo, and the tap-tempo hand; then the same through the widget with
// a mouse.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QLabel>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/ui/testing/UITesting.h"
#include "ui/controls/TempoControl.h"
#include "ui/controls/TempoControlModel.h"

namespace tickora {
namespace {

struct RecordingDelegate : TempoControlDelegate {
    int taps = 0;
    int longPresses = 0;
    std::vector<std::int64_t> swipeEnds;
    void tempoControlTapped() override { ++taps; }
    void tempoControlLongPressed() override { ++longPresses; }
    void tempoControlSwipeEndedWithTempo(std::int64_t tempo) override { swipeEnds.push_back(tempo); }
};

class TempoControlModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        queue = ManualMainQueue::install();
        model.setDelegate(&delegate);
        model.setTapTempoAllowedReader([this] { return tapTempoAllowed; });
        model.setClock([this] { return queue->now(); });
    }
    std::shared_ptr<ManualMainQueue> queue;
    TempoControlModel model;
    RecordingDelegate delegate;
    bool tapTempoAllowed = false;
};

TEST_F(TempoControlModelTest, TempoIsClampedAndShownWithItsDecimalPart) {
    struct Case {
        std::int64_t set, shown;
    };
    for (auto c : {Case{0, 1}, Case{-7, 1}, Case{1, 1}, Case{120, 120}, Case{2000, 2000}, Case{5000, 2000}}) {
        model.setTempo(c.set);
        EXPECT_EQ(model.tempo(), c.shown) << c.set;
    }
    model.setTempo(96);
    model.setDecimalPortion(-5);
    EXPECT_EQ(model.tempoText(), "96.05");
    model.setDecimalPortion(5);
    EXPECT_EQ(model.tempoText(), "96.5");
    model.setDecimalPortion(0);
    EXPECT_EQ(model.tempoText(), "96");
    model.setTempo(95);
    EXPECT_EQ(model.classicalNameText(), "Andante moderato");
}

TEST_F(TempoControlModelTest, FastUpwardSwipeMovesInTensThenSlowSwipeStepsFromTheTenReached) {
    model.setTempo(120);
    model.panBegan();
    std::vector<std::int64_t> shown;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(model.panChanged(-600, -12));  // upwards, 600 points per second
        shown.push_back(model.tempo());
    }
    EXPECT_EQ(shown, (std::vector<std::int64_t>{130, 140}));
    // Slowing down: single steps (1.2 at 60 points per second) from the ten reached.
    ASSERT_TRUE(model.panChanged(-60, -8));
    EXPECT_EQ(model.tempo(), 141);
    ASSERT_TRUE(model.panChanged(-60, -8));
    EXPECT_EQ(model.tempo(), 142);
    // Downwards lowers it.
    ASSERT_TRUE(model.panChanged(50, 8));
    EXPECT_EQ(model.tempo(), 141);
}

TEST_F(TempoControlModelTest, MovementOfFivePointsOrLessChangesNothing) {
    model.setTempo(120);
    model.panBegan();
    EXPECT_FALSE(model.panChanged(-900, -5));
    EXPECT_FALSE(model.panChanged(-900, 5));
    EXPECT_EQ(model.tempo(), 120);
    queue->advance(1);
    EXPECT_TRUE(delegate.swipeEnds.empty());
    // Swiping is off: nothing at all, not even the end report.
    model.setSwipeEnabled(false);
    EXPECT_FALSE(model.panChanged(-900, -50));
    model.panEnded();
    EXPECT_EQ(model.tempo(), 120);
    EXPECT_TRUE(delegate.swipeEnds.empty());
}

TEST_F(TempoControlModelTest, DelegateHearsTheTempoWhenTheFingerRestsAndWhenTheSwipeEnds) {
    model.setTempo(100);
    model.touchDown();
    model.panBegan();
    model.panChanged(-60, -10);  // a slow step of 1.2
    EXPECT_EQ(model.tempo(), 101);
    queue->advance(0.19);
    EXPECT_TRUE(delegate.swipeEnds.empty());
    queue->advance(0.02);
    EXPECT_EQ(delegate.swipeEnds, std::vector<std::int64_t>{101});
    model.panEnded();
    model.touchUp();
    EXPECT_EQ(delegate.swipeEnds, (std::vector<std::int64_t>{101, 101}));
    // The swipe called off the hold: the release opens no tempo entry.
    queue->advance(1);
    EXPECT_EQ(delegate.longPresses, 0);
}

TEST_F(TempoControlModelTest, TapOpensTheEntryOnReleaseUnlessTapTempoIsOnThenOnlyAHoldDoes) {
    // Tap tempo off: a quick tap opens the entry on release, a hold when it fires.
    model.touchDown();
    queue->advance(0.3);
    model.touchUp();
    EXPECT_EQ(delegate.longPresses, 1);
    model.touchDown();
    queue->advance(0.5);
    EXPECT_EQ(delegate.longPresses, 2);
    model.touchUp();
    EXPECT_EQ(delegate.longPresses, 2);
    EXPECT_EQ(delegate.taps, 0);

    // Tap tempo on: each touch-down is a tap; only the hold opens the entry.
    tapTempoAllowed = true;
    model.touchDown();
    queue->advance(0.3);
    model.touchUp();
    queue->advance(1);
    EXPECT_EQ(delegate.taps, 1);
    EXPECT_EQ(delegate.longPresses, 2);
    DevLogCapture log;
    model.touchDown();
    queue->advance(0.5);
    EXPECT_EQ(delegate.taps, 2);
    EXPECT_EQ(delegate.longPresses, 3);
    EXPECT_TRUE(log.contains("Timer method called with user Info tapCount 4, and var tapCount 4"));
}

TEST_F(TempoControlModelTest, TapTempoHandStaysUpUntilTheTapsHaveStoppedForABitOverOneAndAHalfSeconds) {
    model.tapTempoActive();
    EXPECT_TRUE(model.isHandIconVisible());
    queue->advance(1.0);
    model.tapTempoActive();
    queue->advance(1.0);  // the first tap's check: only 1 s since the last tap
    EXPECT_TRUE(model.isHandIconVisible());
    queue->advance(0.99);
    EXPECT_TRUE(model.isHandIconVisible());
    queue->advance(0.02);  // the second tap's check, 2 s after it
    EXPECT_FALSE(model.isHandIconVisible());
}

class TempoControlWidgetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        queue = ManualMainQueue::install();
        owned = std::make_unique<TempoControl>();
        owned->resize(240, 150);
        owned->setDelegate(&delegate);
        owned->model().setTapTempoAllowedReader([] { return false; });
        owned->show();
    }
    std::shared_ptr<ManualMainQueue> queue;
    std::unique_ptr<TempoControl> owned;
    TempoControl& control() { return *owned; }
    RecordingDelegate delegate;
};

TEST_F(TempoControlWidgetTest, DraggingUpRaisesTheTempoAndAClickOpensTheEntry) {
    control().setTempo(120);
    EXPECT_EQ(uitest::labelText(&control(), "tempoLabel"), "120");
    EXPECT_EQ(uitest::labelText(&control(), "tempoClassicalName"), "Allegro");
    uitest::drag(&control(), {120, 120}, {120, 20}, 10);
    EXPECT_GT(control().tempo(), 120);
    ASSERT_FALSE(delegate.swipeEnds.empty());
    EXPECT_EQ(delegate.swipeEnds.back(), control().tempo());
    EXPECT_EQ(uitest::labelText(&control(), "tempoLabel"), std::to_string(control().tempo()));
    EXPECT_EQ(delegate.longPresses, 0);

    uitest::press(&control(), {120, 75});
    uitest::release(&control(), {120, 75});
    EXPECT_EQ(delegate.longPresses, 1);
}

// A sideways drag changes nothing and opens nothing, so the upward drag after
// it reaches the tempo.
TEST_F(TempoControlWidgetTest, AnUpwardDragAfterASidewaysOneIsTaken) {
    control().setTempo(120);
    uitest::drag(&control(), {40, 75}, {200, 75}, 10);
    EXPECT_EQ(control().tempo(), 120);
    EXPECT_EQ(delegate.longPresses, 0);
    uitest::drag(&control(), {120, 120}, {120, 20}, 10);
    EXPECT_GT(control().tempo(), 120);
    EXPECT_EQ(delegate.longPresses, 0);
}

// Each label's text, measured in the font it was given, lies within the label:
// the tempo's digits and the tempo word, descenders included ("Allegro").
TEST_F(TempoControlWidgetTest, TempoAndTempoWordFitTheirBoxesBothWays) {
    struct Case {
        QSize control;
        int tempo;
    } cases[] = {{{240, 150}, 120}, {{290, 150}, 120}, {{200, 120}, 40}, {{320, 200}, 208}};
    for (const auto& c : cases) {
        control().resize(c.control);
        control().setTempo(c.tempo);
        for (const char* name : {"tempoLabel", "tempoClassicalName"}) {
            auto* label = control().findChild<QLabel*>(name);
            ASSERT_NE(label, nullptr);
            const QSizeF text = QFontMetricsF(label->font()).size(0, label->text());
            const QSizeF box = label->contentsRect().size();
            EXPECT_LE(text.width(), box.width()) << name << " " << label->text().toStdString();
            EXPECT_LE(text.height(), box.height()) << name << " " << label->text().toStdString();
            EXPECT_GT(text.height(), box.height() / 2) << name << ": the text uses its box";
        }
    }
}

TEST_F(TempoControlWidgetTest, WheelStepsByOneAndReportsOnceTheWheelRests) {
    control().setTempo(120);
    const QPointF at(120, 75);
    for (int notch = 0; notch < 3; ++notch) {
        QWheelEvent wheel(at, control().mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&control(), &wheel);
    }
    EXPECT_EQ(control().tempo(), 123);
    queue->advance(0.25);
    EXPECT_EQ(delegate.swipeEnds, std::vector<std::int64_t>{123});
}

}  // namespace
}  // namespace tickora
