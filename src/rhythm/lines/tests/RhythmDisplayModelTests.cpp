/*
 * Checks RhythmDisplayModel against LinearMetrics, so every expected size is an exact multiple of
 * the font size. The fixture builds a model in one of two ways, main display or rudiment editor,
 * each passing its line and frame before the final setup call. Each test then drives the model
 * through taps, pans, pinches, long presses, highlight calls or rebuilds. It reads back layout,
 * rows, colours and texts, and RecordingDelegate collects what the model reports. The delegate is
 * a fixture member, so every model built in one test reports into the same lists.
 */
#include <gtest/gtest.h>

#include "LinearMetrics.h"
#include "platform/DevLog.h"
#include "rhythm/lines/RhythmDisplayModel.h"

namespace tickora::testing {
namespace {

// Touches and long presses are appended to calls in arrival order under short names, highlighted
// indices go to a separate list, and zoom keeps only the last reported value.
struct RecordingDelegate : RhythmDisplayViewDelegate {
    std::vector<std::string> calls;
    std::vector<std::int64_t> highlighted;
    double zoom = 0;
    void highlightedNoteChangedToIndex(std::int64_t p) override { highlighted.push_back(p); }
    void movedCursorToEndOfPattern() override { calls.push_back("end"); }
    void accentLineTouched() override { calls.push_back("accent"); }
    void line1Touched() override { calls.push_back("line1"); }
    void line2Touched() override { calls.push_back("line2"); }
    void rhythmDisplayTouched() override { calls.push_back("rhythm"); }
    void lineAccentLongPress() override { calls.push_back("accent hold"); }
    void longPressRhythm() override { calls.push_back("rhythm hold"); }
    void line1LongPress() override { calls.push_back("line1 hold"); }
    void line2LongPress() override { calls.push_back("line2 hold"); }
    void zoomValueChangedTo(double z) override { zoom = z; }
};

class RhythmDisplayModelTest : public ::testing::Test {
  protected:
    // Both builders run the same steps except the last, so any difference between a main display
    // and an editor on the same line and frame comes from setUpForDisplay versus setUpForRudiment.
    std::unique_ptr<RhythmDisplayModel> mainDisplay(const RhythmLineValues& line, double width = 600,
                                                    double height = 200) {
        auto model = std::make_unique<RhythmDisplayModel>(metrics);
        model->setDelegate(&delegate);
        model->setLine(line);
        model->updateWidthToFitFrame(width, height);
        model->setUpForDisplay();
        return model;
    }
    std::unique_ptr<RhythmDisplayModel> editor(const RhythmLineValues& line, double width = 600,
                                               double height = 200) {
        auto model = std::make_unique<RhythmDisplayModel>(metrics);
        model->setDelegate(&delegate);
        model->setLine(line);
        model->updateWidthToFitFrame(width, height);
        model->setUpForRudiment();
        return model;
    }
    // Concatenates with no separator, so any spaces in an expected string such as "R L R L " must
    // come from the entries themselves.
    static std::string joined(const std::vector<std::string>& entries) {
        std::string text;
        for (const auto& e : entries) text += e;
        return text;
    }

    LinearMetrics metrics;
    RecordingDelegate delegate;
};

// Each case puts four one-note groups (four positions) against sticking and accent lists of
// various lengths; the cycle count is the number of four-position passes needed to show the
// longest list that counts, with a minimum of one.
TEST_F(RhythmDisplayModelTest, TheEditorShowsAsManyCyclesAsTheLongestListNeeds) {
    struct Case {
        std::int64_t stickings;
        bool detachedAccents;
        std::int64_t accents;
        std::int64_t cycles;
        std::vector<std::string> markers;
    };
    // Worked cases: 10 stickings need 3 cycles (4 + 4 + 2) and 8 need exactly 2; an empty list
    // still shows 1; 9 accents only count when detached, giving 3 cycles instead of 1.
    const Case cases[] = {
        {10, false, 0, 3, {"\u21B32", "\u21B33"}},
        {8, false, 0, 2, {"\u21B32"}},
        {0, false, 0, 1, {}},
        {4, false, 9, 1, {}},
        {4, true, 9, 3, {"\u21B32", "\u21B33"}},
    };
    for (const auto& c : cases) {
        auto line = lineOf({1, 1, 1, 1});
        // Only the list lengths matter here; every sticking is 2 and every accent 1.
        line.customRudimentA = Value(Array(static_cast<std::size_t>(c.stickings), Value(2)));
        line.customAccents = Value(Array(static_cast<std::size_t>(c.accents), Value(1)));
        line.detachedAccents = c.detachedAccents;
        auto model = editor(line);
        EXPECT_EQ(model->numberOfCyclesInCurrentDisplay(), c.cycles) << c.stickings << "/" << c.accents;
        EXPECT_EQ(model->numberOfPositionsInCurrentDisplay(), 4 * c.cycles);
        std::vector<std::string> markers;
        for (const auto& m : model->cycleMarkers()) markers.push_back(m.text);
        EXPECT_EQ(markers, c.markers);
        // Whenever markers exist, the first one sits 0.3 of a note width before the end of the
        // first cycle's four positions.
        if (!model->cycleMarkers().empty()) {
            const double w = model->widthForEachNote();
            EXPECT_DOUBLE_EQ(model->cycleMarkers()[0].x, 4 * w - 0.3 * w);
        }
    }
}

// Eight one-note groups in 4/4 make two bars with one position per note.
TEST_F(RhythmDisplayModelTest, MainDisplaySizesBarLinesAndRows) {
    auto line = lineOf({1, 1, 1, 1, 1, 1, 1, 1});  // two bars of 4/4
    line.customRudimentA = ints({2, 1});
    auto model = mainDisplay(line, 600, 400);
    // The height alone would allow 55 here.
    EXPECT_EQ(model->fonts().fontSize, 44);
    // With a font size of 44, each note is as wide as one 88-point character (0.6 × 88 = 52.8),
    // the first note is indented by a third of that, and eight notes span 422.4 points of the
    // 600-point frame.
    EXPECT_DOUBLE_EQ(model->fonts().maxFontSizeForFrameHeight, 55);
    EXPECT_DOUBLE_EQ(model->widthForEachNote(), 0.6 * 88);
    EXPECT_DOUBLE_EQ(model->rhythmDisplayOffset(), 0.6 * 88 / 3);
    EXPECT_DOUBLE_EQ(model->widthOfDisplay(), 8 * 0.6 * 88);

    // Two barlines: the first, after bar one, is labelled bar 2 and shows its number, 0.2 of a
    // note width before position 4; the second does not show its number.
    ASSERT_EQ(model->barlines().size(), 2u);
    EXPECT_EQ(model->barlines()[0].barNumber, 2);
    EXPECT_TRUE(model->barlines()[0].numberShown);
    EXPECT_FALSE(model->barlines()[1].numberShown);
    const double w = model->widthForEachNote();
    EXPECT_DOUBLE_EQ(model->barlines()[0].x, 4 * w - 0.2 * w);
    EXPECT_TRUE(model->cycleMarkers().empty());

    // The two-entry list {2, 1} repeats across all eight positions; these expectations pair 2 with
    // R and 1 with L.
    EXPECT_EQ(joined(model->rows().sticking1.entries), "R L R L R L R L ");
    // Rows stack: accent over the notes, the sticking lines under them.
    const auto& f = model->fonts();
    EXPECT_DOUBLE_EQ(f.accentRow.bottom(), f.noteRow.y);
    EXPECT_DOUBLE_EQ(f.sticking1Row.y, f.noteRow.bottom());
    // 0.9 × (44 + 3) = 42.3 points.
    EXPECT_DOUBLE_EQ(f.sticking1Row.height, 0.9 * (44 + 3));
    EXPECT_GT(f.nestedTupletRow.y, 0);
    EXPECT_LT(f.sticking2Row.bottom(), 400);
    EXPECT_EQ(model->line1ViewFrame(), (DisplayRect{0, f.sticking1Row.y, 600, f.sticking1Row.height}));
}

// While playing, each cycle's sticking row starts at the list index where the previous cycle
// stopped, and the display tracks that start in currentCycleIndexA and nextCycleIndexA.
TEST_F(RhythmDisplayModelTest, WhilePlayingEachCycleStartsWhereTheLastOneStopped) {
    struct Case {
        Value stickings;
        std::string first, second;
    };
    // With {2, 1} the second cycle starts at index 4, and 4 mod 2 = 0, so it repeats the first;
    // with {2, 1, 3} it starts at 4 mod 3 = 1 and reads L H R L.
    const Case cases[] = {
        {ints({2, 1}), "R L R L ", "R L R L "},
        {ints({2, 1, 3}), "R L H R ", "L H R L "},
    };
    for (const auto& c : cases) {
        auto line = lineOf({1, 1, 1, 1});
        line.customRudimentA = c.stickings;
        auto model = mainDisplay(line);
        model->setPlaying(true);
        model->setCurrentCycle(0);
        model->buildRhythmDisplay();
        EXPECT_EQ(joined(model->rows().sticking1.entries), c.first);
        EXPECT_EQ(model->rows().nextCycleIndexA, 4);

        model->setCurrentCycle(1);
        model->buildRhythmDisplay();
        EXPECT_EQ(model->rows().currentCycleIndexA, 4);
        EXPECT_EQ(joined(model->rows().sticking1.entries), c.second);

        model->setPlaying(false);  // stopped: the rows start from the lists' beginnings again
        model->buildRhythmDisplay();
        EXPECT_EQ(joined(model->rows().sticking1.entries), c.first);
        EXPECT_EQ(model->rows().currentCycleIndexA, 0);
    }
}

// The main display's empty text is a single space, while the editor's text depends on its mode;
// the test rebuilds after switching to listEdit before reading the new text.
TEST_F(RhythmDisplayModelTest, EmptyLinesShowTheirModesText) {
    auto main = mainDisplay(lineOf({}));
    EXPECT_EQ(main->emptyStateText(), std::optional<std::string>(" "));
    EXPECT_TRUE(main->isEmpty());
    auto entry = editor(lineOf({}));
    EXPECT_EQ(entry->emptyStateText(), std::optional<std::string>("Tap Here to enter a rhythm."));
    entry->switchToMode(RhythmDisplayMode::listEdit);
    entry->buildRhythmDisplay();
    EXPECT_EQ(entry->emptyStateText(), std::optional<std::string>("Add A Rhythm Using Buttons Below."));

    // A tap on an empty display's sticking line selects nothing.
    DevLogCapture log;
    entry->displayTapped(100, entry->fonts().sticking1Row.centerY());
    EXPECT_TRUE(log.contains("No rhythm entered"));
}

TEST_F(RhythmDisplayModelTest, HelpTextsOfEmptyRowsInTheEditor) {
    auto line = lineOf({1, 1});
    line.customRudimentA = ints({2});
    auto model = editor(line);
    auto texts = model->helpTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Tap for Accents/Ties/Flams/Diddles");
    EXPECT_EQ(texts[1].text, "Line 2: Tap To Add Sounds");
    EXPECT_DOUBLE_EQ(texts[1].rect.x, 10);

    model->setLineToHighlight(DisplayLine::sticking2);
    model->buildRhythmDisplay();
    EXPECT_EQ(model->helpTexts()[1].text, "Line 2 (tap+hold for Options)");
    line.customRudimentA = ints({});
    model->setLine(line);
    model->buildRhythmDisplay();
    texts = model->helpTexts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1].text, "Line 1: Tap To Add Sounds");
    EXPECT_EQ(texts[2].text, "Line 2 ");
}

// Groups of 3, 2, 1 and 4 notes; positions 0 to 2 form the first group.
TEST_F(RhythmDisplayModelTest, HighlightingRecoloursOnlyWhatChanged) {
    auto model = mainDisplay(lineOf({3, 2, 1, 4}));
    // Clears the changes left over from setup so that the next take sees only the highlight.
    model->takeChanges();
    model->highlightPosition(2);
    auto changes = model->takeChanges();
    EXPECT_FALSE(changes.everything);
    EXPECT_EQ(model->colorOfPosition(2), DisplayColor::notationHighlight);
    EXPECT_EQ(model->colorOfPosition(1), DisplayColor::main);

    // Moving the highlight from 2 to 3 marks both the old and the new position as changed, and
    // position 2 is recoloured back to the main colour.
    model->highlightPosition(3);
    changes = model->takeChanges();
    EXPECT_EQ(changes.positions, (std::set<std::int64_t>{2, 3}));
    EXPECT_EQ(model->colorOfPosition(2), DisplayColor::main);

    // Past the end on the main display: back to the first position.
    model->highlightPosition(10);
    EXPECT_EQ(model->highlightedPositionIndex(), 0);

    // With group highlighting on, the whole group and its bracket light up.
    model->setHighlightNoteGroups(true);
    // Position 1 lies in the first group, so positions 0, 1 and 2 and the first bracket all light
    // up, while the row highlight stays on position 1.
    model->highlightPosition(1);
    for (int p : {0, 1, 2}) EXPECT_EQ(model->colorOfPosition(p), DisplayColor::notationHighlight);
    ASSERT_FALSE(model->brackets().empty());
    EXPECT_EQ(model->colorOfBracket(model->brackets()[0]), DisplayColor::notationHighlight);
    EXPECT_EQ(model->rowHighlightPosition(), 1);

    // One note group: only the note itself.
    auto single = mainDisplay(lineOf({4}));
    single->setHighlightNoteGroups(true);
    single->highlightPosition(1);
    EXPECT_EQ(single->colorOfPosition(0), DisplayColor::main);
    EXPECT_EQ(single->colorOfPosition(1), DisplayColor::notationHighlight);
}

TEST_F(RhythmDisplayModelTest, EditSelectionAndTheEndState) {
    // One note, one rest and groups of 2 and 3 give 1 + 1 + 2 + 3 = 7 positions, of which 6 hold
    // notes.
    auto line = lineOf({1, 0, 2, 3});  // q, rest, two eighths, a triplet: 7 positions, 6 notes
    line.customRudimentA = ints({2});
    auto model = editor(line);
    // The rest has no note index (-1); the cursor is at position 2, a note added goes in as note
    // 1, and a delete removes note 0.
    model->highlightPosition(1);  // the rest: the selection moves on to the next note
    EXPECT_EQ(model->indexOfHighlightedNote(), -1);
    EXPECT_EQ(model->indexOfCursor(), 2);
    EXPECT_EQ(model->indexOfNoteToAdd(), 1);
    EXPECT_EQ(model->indexOfNoteToDelete(), 0);

    // Highlighting position 7, one past the last, puts the cursor at the end: note 6 is added
    // after all six notes, rate 4 after all four rates, and rate 3, the last, is the one deleted.
    model->highlightNoteNumber(model->numberOfPositionsInCurrentDisplay());
    EXPECT_EQ(model->indexOfHighlightedNote(), -1);
    EXPECT_EQ(model->indexOfCursor(), 7);
    EXPECT_EQ(model->indexOfNoteToAdd(), 6);
    EXPECT_EQ(model->indexOfRateToAdd(), 4);
    EXPECT_EQ(model->indexOfRateToDelete(), 3);

    delegate.calls.clear();
    model->highlightPosition(99);  // past the end with a sticking line selected
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"end"});
}

// left is where the first note starts on screen; each tap at the sticking row's centre should
// select exactly one position and report it once.
TEST_F(RhythmDisplayModelTest, TapsSelectTheNoteUnderThePointer) {
    auto line = lineOf({1, 1, 1, 1});
    line.customRudimentA = ints({2, 1});
    auto model = editor(line);
    const double w = model->widthForEachNote();
    const double left = RhythmDisplayModel::kContentInset + model->rhythmDisplayOffset();
    const double y = model->fonts().sticking1Row.centerY();
    struct Case {
        double x;
        std::int64_t position;
    };
    // The last 8 points of a note still select that note.
    for (const Case c : {Case{left + 1, 0}, Case{left + w - 1, 0}, Case{left + w - 8, 0},
                         Case{left + w + 1, 1}, Case{left + 3 * w - 0.5, 2}}) {
        delegate.highlighted.clear();
        model->displayTapped(c.x, y);
        EXPECT_EQ(model->highlightedPositionIndex(), c.position) << c.x;
        EXPECT_EQ(delegate.highlighted, std::vector<std::int64_t>{c.position});
    }
    EXPECT_EQ(model->currentlySelectedLine(), DisplayLine::sticking1);
    EXPECT_EQ(model->mode(), RhythmDisplayMode::entry);

    // A tap on the note row switches the editor to listEdit and reports a rhythm touch, whereas
    // sticking-row taps left it in entry mode.
    model->displayTapped(left + 1, model->fonts().noteRow.centerY());
    EXPECT_EQ(model->mode(), RhythmDisplayMode::listEdit);
    EXPECT_EQ(delegate.calls.back(), "rhythm");
    EXPECT_EQ(model->lineAtLocation(model->fonts().accentRow.centerY()), DisplayLine::accent);
    EXPECT_EQ(model->lineAtLocation(model->fonts().sticking2Row.centerY()), DisplayLine::sticking2);
}

// On the main display a pan moves the content only once it passes one note width; in the editor, a
// pan that starts on a note moves the selection instead.
TEST_F(RhythmDisplayModelTest, PansMoveTheSelectionOrScrollOnlyPastOnePosition) {
    // Sixteen bars: far wider than the view.
    auto line = lineOf({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                        1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                        1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    line.customRudimentA = ints({2, 1});
    auto main = mainDisplay(line, 400, 200);
    const double w = main->widthForEachNote();
    main->panBegan(200, main->fonts().noteRow.centerY());
    // A drag of w − 1 leaves the offset at 0 and returns false; a drag of w + 1 scrolls by exactly
    // that amount and returns true.
    EXPECT_FALSE(main->panChanged(-(w - 1), false));
    EXPECT_EQ(main->scrollOffset(), 0);
    EXPECT_TRUE(main->panChanged(-(w + 1), false));
    EXPECT_DOUBLE_EQ(main->scrollOffset(), -(w + 1));
    main->panChanged(-100000, true);  // never further than the end plus a margin
    // The offset stops where the last note leaves 80 points of the 400-point frame empty.
    EXPECT_DOUBLE_EQ(main->scrollOffset(), -(main->widthOfDisplay() - (400 - 80)));
    main->panChanged(100000, true);  // nor right of the start
    EXPECT_EQ(main->scrollOffset(), 0);

    auto edit = editor(line, 400, 200);
    const double y = edit->fonts().sticking1Row.centerY();
    const double x = RhythmDisplayModel::kContentInset + edit->rhythmDisplayOffset() + 1;
    edit->panBegan(x, y);
    EXPECT_EQ(edit->highlightedPositionIndex(), 0);
    // Half a note width keeps position 0, and one and a half widths reach position 1.
    edit->panChanged(edit->widthForEachNote() * 0.5, false);
    EXPECT_EQ(edit->highlightedPositionIndex(), 0);
    edit->panChanged(edit->widthForEachNote() * 1.5, false);
    EXPECT_EQ(edit->highlightedPositionIndex(), 1);
}

// The pinch zoom and the font size move together: font size = 6 + (zoom − 0.5) × 38, cut to an
// integer and capped by the height limit.
TEST_F(RhythmDisplayModelTest, PinchingStopsAtItsLimitsAndReportsTheZoomReached) {
    auto model = mainDisplay(lineOf({1, 1, 1, 1}), 600, 200);
    const double heightLimit = model->fonts().maxFontSizeForFrameHeight;
    ASSERT_DOUBLE_EQ(heightLimit, 27.6875);  // a note-row "q" (twice the size) fitting 200 / 3.55 points

    // A pinch of 100 is capped by the height: the font size is cut to 27, and the zoom is worked
    // back from 27.6875 as 21.6875 / 38 + 0.5, about 1.07.
    model->pinchChanged(100, false);
    EXPECT_EQ(model->fonts().fontSize, static_cast<std::int64_t>(heightLimit));
    EXPECT_DOUBLE_EQ(model->zoom(), (heightLimit - 6) / 38 + 0.5);

    // A tiny pinch stops at the zoom floor of 0.7, and the delegate holds 0.7 after this call.
    model->pinchChanged(0.0001, true);
    EXPECT_DOUBLE_EQ(model->zoom(), 0.7);
    EXPECT_EQ(model->fonts().fontSize, 13);  // 6 + 0.2 × 38 = 13.6
    EXPECT_DOUBLE_EQ(delegate.zoom, 0.7);

    // A stored zoom is taken at the next fitting.
    model->setStoredZoomForCurrentLayoutState(1.0);
    model->updateWidthToFitFrame(600, 200);
    EXPECT_EQ(model->fonts().fontSize, 25);  // 6 + 0.5 × 38
    model->updateWidthToFitFrame(0, 200);
    EXPECT_EQ(model->fonts().fontSize, 25);
}

// Long presses at the centre of each of the four rows report, in that order, the hold callback for
// that row.
TEST_F(RhythmDisplayModelTest, LongPressesNameTheLineUnderThem) {
    auto model = mainDisplay(lineOf({1, 1}));
    const auto& f = model->fonts();
    model->displayLongPressed(50, f.accentRow.centerY());
    model->displayLongPressed(50, f.noteRow.centerY());
    model->displayLongPressed(50, f.sticking1Row.centerY());
    model->displayLongPressed(50, f.sticking2Row.centerY());
    EXPECT_EQ(delegate.calls,
              (std::vector<std::string>{"accent hold", "rhythm hold", "line1 hold", "line2 hold"}));
}

}  // namespace
}  // namespace tickora::testing
