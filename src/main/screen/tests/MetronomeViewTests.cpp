// The rhythm panel widget offscreen: its title and swing label while playing
// and stopped, its parts' places, how little a moving play position repaints,
// and the gestures it passes on with its line.
#include <gtest/gtest.h>

#include "PaintRecorder.h"
#include "main/screen/MetronomeView.h"
#include "platform/DispatchQueue.h"
#include "platform/assets/Assets.h"
#include "platform/ui/testing/UITesting.h"
#include "rhythm/lines/views/RhythmDisplayView.h"

namespace tickora {
namespace {

using testing::PaintRecorder;
using testing::windowRectOf;

// `bars` bars of 4/4 in sixteenth notes.
RhythmLineValues sixteenthBars(int bars) {
    RhythmLineValues values;
    Array rates, lengths;
    for (int beat = 0; beat < 4 * bars; ++beat) {
        rates.emplace_back(4);
        lengths.emplace_back(4);
    }
    values.rateList = Value(rates);
    values.rateListNoteRates = Value(lengths);
    values.timeSignatureTop = 4;
    values.timeSignatureBottom = 4;
    values.sounds = Value(Array(18, Value(Array{10, 100, 50})));
    return values;
}

struct PanelOwner : metronomeProtocol {
    std::vector<std::string> calls;
    void longPressRhythmForMetronome(std::int64_t line) override { calls.push_back("rhythm " + std::to_string(line)); }
    void longPressSoundsForMetronome(std::int64_t line) override { calls.push_back("sounds " + std::to_string(line)); }
    void longPressAccentsForMetronome(std::int64_t line) override {
        calls.push_back("accents " + std::to_string(line));
    }
    std::shared_ptr<Menu> sequencerMenu(std::int64_t line) override {
        calls.push_back("menu " + std::to_string(line));
        return nullptr;
    }
    void zoomValueChangedTo(double zoom, std::int64_t line) override {
        calls.push_back("zoom " + std::to_string(zoom).substr(0, 3) + " " + std::to_string(line));
    }
};

class MetronomeViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        queue = ManualMainQueue::install();
        ASSERT_TRUE(assets::registerApplicationFonts());
        holder = std::make_unique<QWidget>();
        holder->resize(640, 200);
        // The main screen's dark page.
        holder->setAutoFillBackground(true);
        QPalette palette = holder->palette();
        palette.setColor(QPalette::Window, QColor(0x1C, 0x1C, 0x1E));
        holder->setPalette(palette);
        panel = new MetronomeView(1, holder.get());
        panel->setGeometry(holder->rect());
        panel->configureWithDelegate(&owner);
        holder->show();
    }
    // The panel showing `bars` bars of sixteenths, with the title's line values.
    void load(int bars, double swing = 0) {
        panel->rhythmDisplayView()->setLine(sixteenthBars(bars));
        panel->rhythmDisplayView()->setUpForDisplay();
        panel->model().setLine({4, 4, 16 * bars, 16, 4, swing});
        panel->refreshViews();
    }

    std::shared_ptr<ManualMainQueue> queue;
    PanelOwner owner;
    std::unique_ptr<QWidget> holder;
    MetronomeView* panel = nullptr;
};

TEST_F(MetronomeViewTest, ThePanelReadsTheBarAndBeatWhilePlayingAndItsSwingAndDelay) {
    load(3, 0.6);
    EXPECT_NE(panel->timeSigLabel()->text().indexOf("Rhythm 2"), -1);
    EXPECT_EQ(panel->timeSigLabel()->textFormat(), Qt::RichText);
    EXPECT_TRUE(uitest::saveScreenshot(holder.get(), uitest::screenshotPath("rhythm_panel_stopped.png")));

    auto& m = panel->model();
    m.isPlaying = true;
    m.current16thNoteInList = 25;  // the third beat of bar 2
    m.totalCountsPlayed = 24;
    m.noteIsMuted = true;
    panel->refreshViews();
    panel->updateSwingLabelWithDelay(50, 2);
    queue->runPending();
    EXPECT_EQ(panel->timeSigLabel()->text(), "Bar 2 of 3 (3/4)");
    EXPECT_EQ(panel->swingLabel()->text(), "delay = 1/8th : swing = 60%");
    EXPECT_TRUE(panel->muteImage()->isVisible());
    EXPECT_EQ(panel->rhythmDisplayView()->model().highlightedPositionIndex(), 24);

    // The title row on top, the swing label under the title, the rhythm below; all inside.
    const QRect title = windowRectOf(panel->timeSigLabel());
    const QRect swing = panel->swingLabelRect();
    const QRect rhythm = panel->rhythmViewFrame();
    EXPECT_EQ(title.height(), MetronomeView::kTitleHeight + 4);
    EXPECT_EQ(swing.top(), title.bottom() + 1);
    EXPECT_NEAR(swing.center().x(), title.center().x(), 1);
    EXPECT_GE(rhythm.top(), 1 + MetronomeView::kTitleHeight + MetronomeView::kStackSpacing);
    for (const QRect& r : {title.adjusted(0, 2, 0, -2), swing, rhythm}) EXPECT_TRUE(holder->rect().contains(r));
    EXPECT_TRUE(uitest::saveScreenshot(holder.get(), uitest::screenshotPath("rhythm_panel_playing.png")));

    // Stopping clears the position and never leaves the mute marker up.
    m.isPlaying = false;
    panel->refreshViews();
    EXPECT_FALSE(panel->muteImage()->isVisible());
    EXPECT_EQ(panel->rhythmDisplayView()->model().highlightedPositionIndex(), 0);
}

TEST_F(MetronomeViewTest, AMovingPlayPositionRepaintsOnlyTheCellsItLeavesAndEnters) {
    // A bar fits the panel, so the display does not scroll (a scroll repaints it all).
    load(1);
    auto& m = panel->model();
    m.isPlaying = true;
    m.current16thNoteInList = 1;
    m.totalCountsPlayed = 4;
    panel->refreshViews();
    PaintRecorder recorder(holder.get());
    recorder.settle();
    m.current16thNoteInList = 2;
    m.totalCountsPlayed = 5;
    panel->refreshViews();
    recorder.flush();
    ASSERT_FALSE(recorder.painted.empty());
    const QRect display = windowRectOf(panel->rhythmDisplayView());
    const QRect bounds = recorder.paintedBounds();
    // Two neighbouring cells, not the display of 16 positions.
    EXPECT_LT(bounds.width(), display.width() / 4);
    // A refresh at an unchanged position paints nothing.
    recorder.settle();
    panel->refreshViews();
    recorder.flush();
    EXPECT_TRUE(recorder.painted.empty());
}

TEST_F(MetronomeViewTest, TheDisplaysGesturesReachTheDelegateWithTheLine) {
    panel->longPressRhythm();
    panel->line2LongPress();
    panel->zoomValueChangedTo(1.5);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"rhythm 1", "sounds 1", "zoom 1.5 1"}));
    panel->configureWithDelegate(nullptr);
    panel->lineAccentLongPress();
    EXPECT_EQ(owner.calls.size(), 3u);
}

}  // namespace
}  // namespace tickora
