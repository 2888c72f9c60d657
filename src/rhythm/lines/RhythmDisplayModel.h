// The rhythm display of one rhythm line, without Qt: what the widget draws
// (the note glyph of every position, tuplet brackets, bar lines, cycle
// markers, the accent, articulation and sticking rows, help texts, the cursor
// and the selection band), where it draws it, in which colour, and what a
// touch at a point means.
//
// One model serves the main screen (mode 0: read-only, the playing position
// highlighted) and the line editor (mode 1 entering stickings and accents at
// a blinking cursor, mode 2 editing note groups). Sizes come from the font
// metrics the widget measures; the calculated rows are CalculatedRows, the
// font sizes RhythmDisplayFonts, the scrolling ScrollIndicatorModel.
//
// Highlighting runs for every play-position change (up to 100 times a
// second): it rebuilds nothing and reports only the positions whose colours
// changed, so the widget repaints just those.
//
// Content coordinates: x from the content's left (which the widget draws
// kContentInset points right of its own left, plus the scroll offset), y from
// the display's top.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "rhythm/lines/CalculatedRows.h"
#include "rhythm/lines/RhythmDisplayFonts.h"
#include "rhythm/lines/RhythmDisplayTypes.h"
#include "rhythm/tools/RhythmLineValues.h"
#include "rhythm/tools/RhythmPatternWrapper.h"
#include "ui/helpers/ScrollIndicatorModel.h"

namespace tickora {

inline constexpr const char* kEntryEmptyText = "Tap Here to enter a rhythm.";
inline constexpr const char* kListEditEmptyText = "Add A Rhythm Using Buttons Below.";

class RhythmDisplayModel {
  public:
    // How far right of the widget's left the content starts.
    static constexpr double kContentInset = 8;

    struct Bracket {
        double x = 0;
        double width = 0;
        std::optional<std::string> label;
        bool showLine = true;
        int tag = 0;  // 2000 + note group, 3000 for the nested-tuplet brackets
    };
    struct Barline {
        double x = 0;  // from the note row's left
        int barNumber = 0;
        bool numberShown = true;
    };
    struct CycleMarker {
        double x = 0;  // from the note row's left
        std::string text;
    };
    // What changed since the widget last asked.
    struct Changes {
        bool everything = false;  // rebuilt, relaid or scrolled
        std::set<std::int64_t> positions;
        bool cursor = false;
        bool band = false;
    };

    explicit RhythmDisplayModel(const RhythmDisplayMetrics& metrics);

    void setDelegate(RhythmDisplayViewDelegate* delegate) { delegate_ = delegate; }

    // ---------------------------------------------------------------- set-up and line
    // The line shown (and the host's settings that the display reads).
    void setLine(const RhythmLineValues& line);
    const RhythmLineValues& line() const { return line_; }
    void setUpForDisplay();
    void setUpForRudiment();
    // The view's size; a zero size changes nothing, the same size only re-zooms.
    void updateWidthToFitFrame(double width, double height);
    void reset();
    void buildRhythmDisplay();
    void setNeedsRebuild(bool needed) { needsRebuild_ = needed; }
    // The host's play state, and its setting to highlight whole note groups.
    void setPlaying(bool playing) { playing_ = playing; }
    void setHighlightNoteGroups(bool on) { highlightNoteGroups_ = on; }
    void setCurrentCycle(std::int64_t cycle) { rows_.currentCycle = cycle; }
    void setVolumeForLine(int line, double volume);
    void setAccentsAreDetached(bool detached) { rows_.accentsAreDetached = detached; }
    // The sticking line the editor focuses (its help texts name it).
    void setLineToHighlight(DisplayLine line) { rows_.lineToHighlight = line; }
    void setStoredZoomForCurrentLayoutState(double zoom);
    double storedZoomForCurrentLayoutState() const { return storedZoom_; }

    RhythmDisplayMode mode() const { return mode_; }
    bool viewIsOnlyDisplay() const { return mode_ == RhythmDisplayMode::mainDisplay; }
    bool listEditMode() const { return mode_ == RhythmDisplayMode::listEdit; }
    bool inEditPatternPage() const { return mode_ != RhythmDisplayMode::mainDisplay; }
    bool isEmpty() const { return numberOfPositionsInCurrentDisplay_ <= 0; }
    bool thisMetronomeHasRhythmicContent() const { return !line_.isEmpty(); }

    // ---------------------------------------------------------------- counts
    std::int64_t numberOfNotesInACycle() const { return numberOfNotesInACycle_; }
    std::int64_t numberOfPositionsInACycle() const { return numberOfPositionsInACycle_; }
    std::int64_t numberOfCyclesInCurrentDisplay() const { return numberOfCyclesInCurrentDisplay_; }
    std::int64_t numberOfNotesInCurrentDisplay() const { return numberOfNotesInCurrentDisplay_; }
    std::int64_t numberOfPositionsInCurrentDisplay() const { return numberOfPositionsInCurrentDisplay_; }
    std::int64_t cyclesRequiredToFitLongestSticking() const;

    // ---------------------------------------------------------------- what to draw
    const RhythmDisplayFonts& fonts() const { return fonts_; }
    double widthForEachNote() const { return widthForEachNote_; }
    double rhythmDisplayOffset() const { return widthForEachNote_ / 3; }
    double widthOfDisplay() const { return widthOfDisplay_; }
    double viewWidth() const { return mWidthOfWindow_; }
    double viewHeight() const { return mHeightOfView_; }
    double zoom() const { return zoom_; }
    double scrollOffset() const { return mScrollOffset_; }
    // Glyph strings, one per position.
    const std::vector<std::string>& noteCells() const { return noteCells_; }
    DisplayColor colorOfPosition(std::int64_t position) const;
    // The rectangle of a position's note glyph (twice the note row's height,
    // centred on it), and of its whole column.
    DisplayRect noteCellRect(std::int64_t position) const;
    DisplayRect columnRect(std::int64_t position) const;
    const std::vector<Bracket>& brackets() const { return brackets_; }
    const std::vector<Bracket>& nestedBrackets() const { return nestedBrackets_; }
    DisplayColor colorOfBracket(const Bracket& bracket) const;
    DisplayRect bracketRect(const Bracket& bracket) const;
    const std::vector<Barline>& barlines() const { return barlines_; }
    const std::vector<CycleMarker>& cycleMarkers() const { return cycleMarkers_; }
    const CalculatedRows& rows() const { return rows_; }
    // A row's rectangle in content coordinates.
    DisplayRect rowRect(DisplayLine line) const;
    // The note row, the accent row and the sticking lines as the host lays
    // panels over them: each row's height, across the whole display.
    DisplayRect rhythmViewFrame() const { return acrossDisplay(DisplayLine::notes); }
    DisplayRect accentViewFrame() const { return acrossDisplay(DisplayLine::accent); }
    DisplayRect line1ViewFrame() const { return acrossDisplay(DisplayLine::sticking1); }
    DisplayRect line2ViewFrame() const { return acrossDisplay(DisplayLine::sticking2); }
    bool isMuted() const { return rows_.isMuted(); }
    // The position whose row characters are white (the play position on the
    // main display), and how many rows in highlight order take it.
    std::int64_t rowHighlightPosition() const { return rowHighlightPosition_; }
    int rowsTakingHighlight() const { return rowsTakingHighlight_; }
    DisplayColor rowColor(const CalculatedRows::Row& row) const;
    // The empty-state text over the note row ("" when the line has notes).
    const std::optional<std::string>& emptyStateText() const { return emptyStateText_; }
    // Help texts (edit page), in display coordinates: they do not scroll.
    struct HelpText {
        std::string text;
        DisplayRect rect;
    };
    std::vector<HelpText> helpTexts() const;
    // Cursor and band (edit page).
    bool cursorVisible() const {
        return cursorOn_ && !listEditMode() && inEditPatternPage() && cursorHasNotes();
    }
    DisplayRect cursorRect() const;
    std::optional<DisplayRect> bandRect() const;

    Changes takeChanges();

    // ---------------------------------------------------------------- highlight and selection
    void highlightPosition(std::int64_t position);
    void highlightNoteNumber(std::int64_t note);
    void highlightRateIndex(std::int64_t group);
    void highlightEndOfCycle();
    void putSelectionAtStart();
    void positionCursorForNewElementAtEnd();
    void colorAllBlue();
    void makeCurrentLine(DisplayLine line);
    void highlightLine(DisplayLine line);
    void switchToMode(RhythmDisplayMode mode);
    void tappedOnLine(DisplayLine line, std::int64_t position);
    std::int64_t indexOfNextNoteInDirection(int direction) const;
    void flashCursor();
    void centerNotationBecauseOfKeyboard(const std::function<void(std::function<void()>)>& afterHalfASecond);

    std::int64_t highlightedPositionIndex() const { return highlightedPositionIndex_; }
    std::int64_t indexOfHighlightedNote() const { return indexOfHighlightedNote_; }
    std::int64_t indexOfNoteToAdd() const { return indexOfNoteToAdd_; }
    std::int64_t indexOfNoteToDelete() const { return indexOfNoteToDelete_; }
    std::int64_t highlightedRateIndex() const { return highlightedRateIndex_; }
    std::int64_t indexOfRateToAdd() const { return indexOfRateToAdd_; }
    std::int64_t indexOfRateToDelete() const { return indexOfRateToDelete_; }
    std::int64_t indexOfCursor() const { return indexOfCursor_; }
    DisplayLine currentlySelectedLine() const { return mCurrentlySelectedLine_; }
    double xCoordOfHighlightedNote() const { return xCoordOfHighlightedNote_; }
    // The highlighted note's bottom middle in display coordinates; (0, 0) without one.
    std::pair<double, double> bottomMiddleOfHighlightedNote() const;

    // Line touches.
    void accentLineTouched();
    void line1Touched();
    void line2Touched();
    void line1LongPress();
    void line2LongPress();
    void lineAccentLongPress();
    void longPressRhythm();
    void rhythmDisplayTouched();

    // Sticking lookups for the editor.
    std::string getSymbolFromLine(int line, std::int64_t position) const {
        return rows_.getSymbolFromLine(line, position);
    }
    std::int64_t getSoundNumberFromLine(int line, std::int64_t position) const {
        return rows_.getSoundNumberFromLine(line, position);
    }

    // ---------------------------------------------------------------- touches, in display coordinates
    DisplayLine lineAtLocation(double y) const;
    std::int64_t noteNumberAtLocation(double x) const;
    // The editor's tap.
    void displayTapped(double x, double y);
    // The main display's long press, as it begins.
    void displayLongPressed(double x, double y);
    // The editor's long press before its menu opens: selects what is under it.
    void refreshMenuSelection(double x, double y);
    // A pan: begins at a point, then reports its translation since the start
    // (or since the last reset); returns true when the caller should reset the
    // translation to zero.
    void panBegan(double x, double y);
    bool panChanged(double translationX, bool ended);
    bool isSwiping() const { return mIsSwiping_; }
    // A pinch changing by `scale` since the last report; the zoom reached.
    double pinchChanged(double scale, bool ended);
    // Whether the main display's pan area takes touches now.
    bool swipeAreaAcceptsTouches() const;
    // Keeps the highlighted position in view.
    void setScroll();

  private:
    void configure(RhythmDisplayMode mode, std::int64_t minimum, std::int64_t maximum, double zoom,
                   double scrollCenter, bool noNeedToCenterNote, int numberOfLines);
    void baseInit();
    void zoomToFit();
    double zoomFactor(double z);
    void updateFontSizes();
    void refreshRhythmNotation();
    void buildNotation();
    void buildLineView();
    CalculatedRows::Context rowContext() const;
    void highlightCalculatedRows(std::int64_t position);
    void markPositions(const std::vector<std::int64_t>& positions);
    void markEverything() { changes_.everything = true; }
    void updateViewBasedOnScrollOffset(double offset);
    bool cursorHasNotes() const { return !locationsOfNotesInCurrentDisplay_.empty(); }
    DisplayRect acrossDisplay(DisplayLine line) const {
        const DisplayRect row = rowRect(line);
        return {0, row.y, mWidthOfWindow_, row.height};
    }
    const std::vector<int>* positionsOfGroup(std::int64_t group) const;

    const RhythmDisplayMetrics& metrics_;
    RhythmDisplayViewDelegate* delegate_ = nullptr;
    RhythmLineValues line_;
    std::optional<RhythmPatternWrapper> rhythmNotation_;
    std::vector<DisplayPosition> cyclePositions_;

    RhythmDisplayMode mode_ = RhythmDisplayMode::mainDisplay;
    bool baseInitDone_ = false;
    bool needsRebuild_ = true;
    bool needsRedrawingBecauseFrameChanged_ = false;
    bool justLoadedNewPattern_ = false;
    bool playing_ = false;
    bool highlightNoteGroups_ = false;

    RhythmDisplayFonts fonts_;
    double zoom_ = 1.5;
    double storedZoom_ = 0;
    double mWidthOfWindow_ = 0;
    double mHeightOfView_ = 0;
    double widthForEachNote_ = 0;
    double widthOfDisplay_ = 0;

    std::int64_t numberOfNotesInACycle_ = 0;
    std::int64_t numberOfPositionsInACycle_ = 0;
    std::int64_t numberOfCyclesInCurrentDisplay_ = 1;
    std::int64_t numberOfNotesInCurrentDisplay_ = 0;
    std::int64_t numberOfPositionsInCurrentDisplay_ = 0;
    std::vector<int> noteOrRestAtIndexInCurrentDisplay_;
    std::vector<int> locationsOfNotesInCurrentDisplay_;
    std::vector<std::vector<int>> indexesForRate_;
    std::vector<int> rateIndexForPosition_;

    std::vector<std::string> noteCells_;
    std::vector<Bracket> brackets_;
    std::vector<Bracket> nestedBrackets_;
    std::vector<Barline> barlines_;
    std::vector<CycleMarker> cycleMarkers_;
    std::optional<std::string> emptyStateText_;
    CalculatedRows rows_;

    // Selection.
    std::int64_t highlightedPositionIndex_ = 0;
    double xCoordOfHighlightedNote_ = 0;
    std::int64_t indexOfHighlightedNote_ = 0;
    std::int64_t indexOfNoteToAdd_ = -1;
    std::int64_t indexOfNoteToDelete_ = -1;
    std::int64_t highlightedRateIndex_ = 0;
    std::int64_t indexOfRateToAdd_ = 0;
    std::int64_t indexOfRateToDelete_ = -1;
    std::int64_t indexOfCursor_ = 0;
    DisplayLine mCurrentlySelectedLine_ = DisplayLine::sticking1;
    std::optional<DisplayLine> highlightedLine_;
    int numberOfLines_ = 0;
    bool cursorOn_ = false;
    bool mIsSwiping_ = false;
    bool mIsSwipingSounds_ = false;
    bool mTappedToSelect_ = false;
    bool noNeedToCenterNote_ = false;
    bool isCentering_ = false;
    // The positions drawn in the highlight colour, and the bracket with it.
    std::vector<std::int64_t> highlightedCells_;
    std::optional<std::int64_t> highlightedBracketGroup_;
    std::int64_t rowHighlightPosition_ = -1;
    int rowsTakingHighlight_ = 0;

    // Scrolling.
    ScrollIndicatorModel scrollIndicator_;
    double scrollIndicatorWidth_ = 0;
    double mScrollOffset_ = 0;

    Changes changes_;
};

}  // namespace tickora
