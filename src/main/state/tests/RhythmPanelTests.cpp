// The rhythm panel's texts and the play position it shows.
#include <gtest/gtest.h>
#include <cmath>

#include "main/state/RhythmPanelModel.h"
#include "main/state/tests/RecordingMainPorts.h"
#include "platform/DispatchQueue.h"

using namespace tickora;

namespace {

// A 4/4 line of `bars` bars.
RhythmPanelLine fourFourBars(double bars) {
    // The third field is 16 times the bar count, so 1.5 bars gives 24 sixteenths and the title
    // shows "of 1.50"; the last field is the swing fraction.
    return {4, 4, std::int64_t(16 * bars), 16, 4, 0};
}

struct PanelDisplay : RecordingRhythmPanelView {
    // Reported both as the cycle length and as the current display's size; setting it to 0 lets a
    // test check that a refresh then leaves the highlight and the mute marker alone.
    std::int64_t positions = 8;
    std::vector<std::int64_t> highlights;
    bool muteHidden = true;
    std::string title;
    bool titlePlaying = false;
    std::string swing;
    std::int64_t numberOfPositionsInACycle() const override { return positions; }
    std::int64_t numberOfPositionsInCurrentDisplay() const override { return positions; }
    void highlightPosition(std::int64_t p) override { highlights.push_back(p); }
    void setMuteImageHidden(bool hidden) override { muteHidden = hidden; }
    void setTitle(const std::string& text, bool playing) override {
        title = text;
        titlePlaying = playing;
    }
    void setSwingText(const std::string& text) override { swing = text; }
};

}  // namespace

// The tag counts from 0, so tag 1 titles as "Rhythm 2"; a stopped panel with 0 positions adds the
// signature, and a playing panel whose signature top is 0 gets an empty title.
TEST(RhythmPanelTexts, TheTitleNamesTheRhythmWhileStoppedAndTheBarAndBeatWhilePlaying) {
    struct Case {
        RhythmPanelLine line;
        std::int64_t tag, positions;
        bool playing;
        std::int64_t sixteenth;
        const char* title;
    };
    const Case cases[] = {
        {fourFourBars(1), 1, 8, false, 0, "Rhythm 2"},
        {fourFourBars(1), 1, 0, false, 0, "Rhythm 2 : 4/4"},
        {{0, 4, 16, 0, 4, 0}, 0, 8, true, 1, ""},
        // Without a signature the stopped title still names the rhythm.
        {{0, 0, 0, 0, 0, 0}, 1, 0, false, 0, "Rhythm 2"},
        {fourFourBars(2), 0, 8, true, 1, "Bar 1 of 2 (1/4)"},
        // The third beat of bar 2 of 3: sixteenth 16 + 8 + 1.
        {fourFourBars(3), 0, 12, true, 25, "Bar 2 of 3 (3/4)"},
        {fourFourBars(1.5), 0, 6, true, 21, "Bar 2 of 1.50 (2/4)"},
        // Before the first sixteenth counts as the first.
        {fourFourBars(2), 0, 8, true, 0, "Bar 1 of 2 (1/4)"},
        // A line without sixteenths per bar or beat divides by 0 as 0.
        {{3, 8, 6, 0, 0, 0}, 0, 8, true, 5, "Bar 1 of 0 (1/8)"},
    };
    // The expected title is streamed so a failure names its case.
    for (const Case& c : cases)
        EXPECT_EQ(RhythmPanelTexts::timeSignatureInfoText(c.line, c.tag, c.positions, c.playing, c.sixteenth),
                  c.title)
            << c.title;
}

// From these cases: unit 0 reads delays against 1/16, unit 1 against 1/8 and unit 2 against 1/4.
// For example 50% of 1/4 is 1/8 and 75% of 1/4 is 3/16. Swing 0.5 and 0.33 have names, and other
// swings show as percentages.
TEST(RhythmPanelTexts, SwingAndDelayReadAsFractionsPercentagesOrSwingNames) {
    struct Case {
        std::int64_t delay, unit;
        double swing;
        const char* text;
    };
    const Case cases[] = {
        {30, 0, 0, "delay = 30% of 1/16th"},
        {0, 0, 0.5, "Dotted note swing"},
        {50, 2, 0.6, "delay = 1/8th : swing = 60%"},
        {50, 0, 0.6, "delay = 1/32nd : swing = 60%"},
        {12, 1, 0, "delay = 1/64th"},
        {75, 2, 0.33, "delay = 3/16th : Triplet Swing"},
        {75, 0, 0, "delay = 75% of 1/16th"},
        {40, 7, 0, "delay = 40% of 16th"},
        {0, 2, 0, ""},
        {-5, 0, 0.2, "swing = 20%"},
    };
    // An unknown unit (7) prints "16th" without the "1/"; a delay of 0 or below with no swing
    // gives an empty label, and a negative delay with swing shows only the swing.
    for (const Case& c : cases)
        EXPECT_EQ(RhythmPanelTexts::swingLabelText(c.delay, c.unit, c.swing), c.text) << c.text;
}

// 0.53f widened to double is about 52.99999; rounding keeps it 53, where truncation would give 52.
TEST(RhythmPanelTexts, StoredPercentagesRoundToTheNearestInsteadOfLosingOne) {
    // Single-precision fractions sit just below these percentages.
    for (float stored : {0.53f, 0.59f, 0.29f, 0.57f})
        EXPECT_EQ(RhythmPanelTexts::percentOf(double(stored)), std::llround(double(stored) * 100)) << stored;
    EXPECT_EQ(RhythmPanelTexts::swingText(double(0.53f)), "swing = 53%");
    EXPECT_EQ(RhythmPanelTexts::swingText(double(0.59f)), "swing = 59%");
    // A delay of 0.12 names its fraction instead of showing "11% of 1/16th".
    EXPECT_EQ(RhythmPanelTexts::delayText(RhythmPanelTexts::percentOf(double(0.12f)), 0), "delay = 1/128th");
}

TEST(RhythmPanelModel, ThePlayPositionHighlightsItsPlaceInTheCycleAndTheMuteMarkerOnlyWhilePlaying) {
    // The model sets the swing label through the main queue, so the test installs a manual queue
    // it can drain later.
    auto queue = ManualMainQueue::install();
    PanelDisplay display;
    RhythmPanelModel panel(display, 1);
    panel.setLine(fourFourBars(2));

    panel.isPlaying = true;
    panel.current16thNoteInList = 5;
    panel.totalCountsPlayed = 11;
    panel.noteIsMuted = true;
    // With 8 positions, 11 counts highlight 11 mod 8 = 3; sixteenth 5 is beat (5−1)/4+1 = 2 of bar
    // 1; a muted note shows the marker only while playing.
    panel.refreshViews();
    EXPECT_EQ(display.highlights, std::vector<std::int64_t>{3});
    EXPECT_EQ(display.title, "Bar 1 of 2 (2/4)");
    EXPECT_TRUE(display.titlePlaying);
    EXPECT_FALSE(display.muteHidden);

    // A negative count highlights position 0.
    panel.totalCountsPlayed = -4;
    panel.refreshViews();
    EXPECT_EQ(display.highlights.back(), 0);

    // A display without positions keeps its highlight and marker.
    display.positions = 0;
    panel.totalCountsPlayed = 6;
    panel.refreshViews();
    EXPECT_EQ(display.highlights.size(), 2u);
    EXPECT_FALSE(display.muteHidden);

    // Stopping hides the mute marker, titles the panel by its rhythm (tag 1 gives "Rhythm 2"),
    // highlights 0 and resets the played count to 0.
    display.positions = 8;
    panel.isPlaying = false;
    panel.refreshViews();
    EXPECT_TRUE(display.muteHidden);
    EXPECT_EQ(display.title, "Rhythm 2");
    EXPECT_FALSE(display.titlePlaying);
    EXPECT_EQ(display.highlights.back(), 0);
    EXPECT_EQ(panel.totalCountsPlayed, 0);

    // The swing label is set on the main queue.
    panel.setLine({4, 4, 16, 16, 4, 0.6});
    // The text is set only when the main queue runs; 50% against 1/16 reads as 1/32, and the
    // line's 0.6 swing adds "swing = 60%".
    panel.updateSwingLabelWithDelay(50, 0);
    EXPECT_EQ(display.swing, "");
    queue->runPending();
    EXPECT_EQ(display.swing, "delay = 1/32nd : swing = 60%");
}
