// Set-up, sizing and the build of the note row: the model's side of what the
// display is, before anything is highlighted (RhythmDisplayHighlight.cpp) or
// touched (RhythmDisplayTouches.cpp).
#include "rhythm/lines/RhythmDisplayModel.h"

#include <algorithm>
#include <cmath>

#include "platform/DevLog.h"
#include "store/Metronome.h"

namespace tickora {

namespace {

// The share of the view's height that the "q" glyph may take: a third and a
// bit on the main screen, more in the editor.
constexpr double kMainHeightRatio = 3.55;
constexpr double kEditHeightRatio = 3.2;

}  // namespace

// metrics_ holds a reference, so the metrics object must outlive the model.
RhythmDisplayModel::RhythmDisplayModel(const RhythmDisplayMetrics& metrics)
    : metrics_(metrics), fonts_(metrics) {}

void RhythmDisplayModel::setLine(const RhythmLineValues& line) {
    // Only stores the line and flags a rebuild; nothing is rebuilt until buildRhythmDisplay.
    line_ = line;
    rows_.accentsAreDetached = line.detachedAccents != 0;
    needsRebuild_ = true;
}

void RhythmDisplayModel::configure(RhythmDisplayMode mode, std::int64_t minimum, std::int64_t maximum,
                                   double zoom, double scrollCenter, bool noNeedToCenterNote,
                                   int numberOfLines) {
    mode_ = mode;
    fonts_.setBounds(minimum, maximum);
    // The font size stays 0 until zoomToFit sets it.
    fonts_.setFontSize(0);
    zoom_ = zoom;
    scrollIndicator_.scrollPointAsFractionOfViewWidth = scrollCenter;
    scrollIndicator_.scrollOnlyWhenNeccessary = true;
    noNeedToCenterNote_ = noNeedToCenterNote;
    numberOfLines_ = numberOfLines;
}

void RhythmDisplayModel::setUpForDisplay() {
    // The main display starts on the accent line with centering on and numberOfLines_ 0, so line
    // touches do not reach the delegate.
    configure(RhythmDisplayMode::mainDisplay, 6, 44, 1.5, 0.15, false, 0);
    mCurrentlySelectedLine_ = DisplayLine::accent;
    baseInit();
    zoomToFit();
}

void RhythmDisplayModel::setUpForRudiment() {
    configure(RhythmDisplayMode::entry, 6, 14, 1.8, 0.36, true, 2);
    rows_.lineToHighlight = DisplayLine::sticking1;
    mCurrentlySelectedLine_ = DisplayLine::sticking1;
    highlightedLine_ = DisplayLine::sticking1;
    rows_.line1volAlpha = rows_.line2volAlpha = 1;
    baseInit();
    zoomToFit();
}

void RhythmDisplayModel::baseInit() {
    // Before this runs, updateWidthToFitFrame only records the size. Here that size is replayed
    // with the height zeroed, so the height comparison fails and the font size is measured the
    // first time.
    if (baseInitDone_) return;
    refreshRhythmNotation();
    baseInitDone_ = true;
    const double width = mWidthOfWindow_, height = mHeightOfView_;
    mHeightOfView_ = 0;  // the first fitting always measures
    updateWidthToFitFrame(width, height);
}

void RhythmDisplayModel::updateWidthToFitFrame(double width, double height) {
    if (!baseInitDone_) {
        mWidthOfWindow_ = width;
        mHeightOfView_ = height;
        return;
    }
    // A zero or negative size is ignored. An unchanged height skips measuring but still re-zooms.
    if (width <= 0 || height <= 0) return;
    mWidthOfWindow_ = width;
    if (height != mHeightOfView_) {
        mHeightOfView_ = height;
        fonts_.maxFontSizeForFrameHeight =
            fonts_.fontSizeFittingHeight(height, viewIsOnlyDisplay() ? kMainHeightRatio : kEditHeightRatio);
        needsRedrawingBecauseFrameChanged_ = true;
    }
    zoomToFit();
}

void RhythmDisplayModel::zoomToFit() {
    // A stored zoom above 0 overrides fitting to the frame.
    if (storedZoom_ > 0) {
        zoom_ = storedZoom_;
        zoomFactor(zoom_);
        return;
    }
    double size = fonts_.maxFontSizeForFrameHeight;
    // The main display caps the size at the fonts' maximum, and the size is truncated to a whole
    // number.
    if (viewIsOnlyDisplay()) size = std::min(size, static_cast<double>(fonts_.maxFontSize));
    fonts_.setFontSize(static_cast<std::int64_t>(size));
    updateFontSizes();
}

double RhythmDisplayModel::zoomFactor(double z) {
    bool resized = false;
    const double reached = fonts_.zoomFactor(z, needsRedrawingBecauseFrameChanged_, resized);
    // Rebuilds only when the fonts report a resize.
    if (resized) updateFontSizes();
    return reached;
}

void RhythmDisplayModel::setStoredZoomForCurrentLayoutState(double zoom) {
    // Storing does not apply the zoom; it is used at the next zoomToFit.
    if (zoom == storedZoom_) return;
    storedZoom_ = zoom;
}

void RhythmDisplayModel::updateFontSizes() {
    needsRedrawingBecauseFrameChanged_ = false;
    fonts_.layOut(mHeightOfView_, viewIsOnlyDisplay());
    // The indicator runs along the bottom, 5 points in on the left and 10 on the right.
    scrollIndicatorWidth_ = std::max(0.0, mWidthOfWindow_ - 15);
    buildRhythmDisplay();
}

void RhythmDisplayModel::reset() {
    // Returns the selection to its defaults and clears the rows. The display is rebuilt only by a
    // later build call.
    needsRebuild_ = true;
    indexOfNoteToDelete_ = -1;
    indexOfNoteToAdd_ = -1;
    indexOfRateToAdd_ = 0;
    indexOfRateToDelete_ = -1;
    highlightedPositionIndex_ = 0;
    indexOfHighlightedNote_ = 0;
    highlightedRateIndex_ = 0;
    rows_.reset();
}

void RhythmDisplayModel::refreshRhythmNotation() {
    // Rebuilds the notation from the rate list and time signature, then caches the per-cycle
    // counts and the cycle's positions.
    rhythmNotation_.emplace(line_.rateList, line_.rateListNoteRates, line_.timeSignatureTop,
                            line_.timeSignatureBottom);
    numberOfNotesInACycle_ = rhythmNotation_->numberOfNotesInOneCycle();
    numberOfPositionsInACycle_ = rhythmNotation_->numberOfVisibleElementsInOneCycle();
    cyclePositions_ = DisplayStringGenerator::positionsOfLine(*rhythmNotation_);
}

// Returns the number of cycles needed to show the longest sticking list, rounded up; accents count
// only when detached. Example: a list of 10 with 4 notes per cycle gives (10 - 1) / 4 + 1 = 3. The
// note count is clamped to 1 so the division never divides by zero.
std::int64_t RhythmDisplayModel::cyclesRequiredToFitLongestSticking() const {
    const auto a = static_cast<std::int64_t>(line_.customRudimentA.size());
    const auto b = static_cast<std::int64_t>(line_.customRudimentB.size());
    const auto accents = static_cast<std::int64_t>(line_.customAccents.size());
    if (a == 0 && b == 0 && accents == 0) return 1;
    std::int64_t longest = std::max(a, b);
    if (rows_.accentsAreDetached && accents > longest) longest = accents;
    const std::int64_t notes = std::max<std::int64_t>(numberOfNotesInACycle_, 1);
    return (std::max<std::int64_t>(longest, 1) - 1) / notes + 1;
}

void RhythmDisplayModel::buildRhythmDisplay() {
    if (!baseInitDone_) {
        DevLog::write("Trying to add to rhythmView and it's not yet been created");
        return;
    }
    if (needsRebuild_ || !rhythmNotation_) refreshRhythmNotation();
    // Only entry mode shows several cycles; the other modes show one.
    const std::int64_t cycles = mode_ == RhythmDisplayMode::entry ? cyclesRequiredToFitLongestSticking() : 1;
    numberOfNotesInCurrentDisplay_ = cycles * numberOfNotesInACycle_;
    numberOfCyclesInCurrentDisplay_ = cycles;
    numberOfPositionsInCurrentDisplay_ = cycles * numberOfPositionsInACycle_;
    rhythmNotation_->setNumberOfCycles(static_cast<int>(cycles));
    noteOrRestAtIndexInCurrentDisplay_ = rhythmNotation_->noteOrRestAtIndexInDisplay();
    locationsOfNotesInCurrentDisplay_ = rhythmNotation_->locationsOfNotesInCurrentDisplay();
    indexesForRate_ = rhythmNotation_->indexesForRate();
    rateIndexForPosition_ = rhythmNotation_->rateIndexForPosition();
    // The rebuild flag stays set until notation is built, so an empty line refreshes the notation
    // again on the next build.
    needsRebuild_ = true;

    noteCells_.clear();
    brackets_.clear();
    nestedBrackets_.clear();
    barlines_.clear();
    cycleMarkers_.clear();
    highlightedCells_.clear();
    emptyStateText_.reset();
    markEverything();

    if (!thisMetronomeHasRhythmicContent()) {
        // The main display shows a blank text, while the editor shows its mode's prompt.
        emptyStateText_ = viewIsOnlyDisplay() ? " " : (listEditMode() ? kListEditEmptyText : kEntryEmptyText);
        widthOfDisplay_ = 0;
        // The rows of a line loaded before must not stay up.
        buildLineView();
        return;
    }
    buildNotation();
    needsRebuild_ = false;
    justLoadedNewPattern_ = true;
    // Re-selects the previous note index so the selection survives a rebuild. While playing, this
    // only affects the end-of-line case.
    highlightNoteNumber(indexOfHighlightedNote_);
    buildLineView();
    if (viewIsOnlyDisplay()) highlightCalculatedRows(highlightedPositionIndex_);
}

void RhythmDisplayModel::buildNotation() {
    const std::int64_t shown = numberOfPositionsInCurrentDisplay_;
    const std::string qs(static_cast<std::size_t>(std::max<std::int64_t>(shown, 1)), 'q');
    // Divides the width of a run of one q per position by the position count, so each note gets an
    // equal share. Example: 8 positions measuring 160 give 20. Below 2 positions the width is
    // divided by 1.
    widthForEachNote_ = metrics_.textWidth(kNotesFont, fonts_.noteFontSize(), qs) /
                        static_cast<double>(shown < 2 ? 1 : shown);
    const double w = widthForEachNote_;
    fonts_.noteRow.x = fonts_.accentRow.x = fonts_.tupletRow.x = fonts_.nestedTupletRow.x =
        rhythmDisplayOffset();
    fonts_.sticking1Row.x = fonts_.sticking2Row.x = rhythmDisplayOffset();

    double x = 0;
    int group = 0;
    for (const auto& rendering : rhythmNotation_->noteGroupDisplayRenderings()) {
        if (rendering.tuplet) {
            const auto n = static_cast<double>(rendering.notesAndRests.size());
            // A bracket starts a quarter note in and ends a quarter before the group's end.
            // Example: w = 20 and 3 notes give x + 5 and width 50. The group counter rises for
            // every rendering, so the tags match the indexes in indexesForRate_.
            brackets_.push_back({x + w / 4, n * w - w / 2, rendering.tuplet->label(),
                                 rendering.tuplet->showLine(), 2000 + group});
        }
        for (const auto& glyph : rendering.notesAndRests) {
            noteCells_.push_back(glyph);
            x += w;
        }
        ++group;
    }

    const auto& bars = rhythmNotation_->barlineLocationsAsPercentage();
    const double visible = static_cast<double>(rhythmNotation_->numberOfVisibleElementsInDisplay());
    double previous = 0;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        // Example: w = 20, 16 visible elements and bar fraction 0.5 give 160 - 4 = 156. Bar
        // numbers start at 2, and the last bar line hides its number.
        const double xb = w * visible * bars[i] - 0.2 * w;
        barlines_.push_back({xb, static_cast<int>(i) + 2, true});
        if (viewIsOnlyDisplay() && !line_.nestedTupletParentString.empty()) {
            // A nested bracket spans from the previous bar line to this one, inset by w/4 at each
            // end.
            const double from = (i == 0 ? 0 : previous) + w / 4;
            nestedBrackets_.push_back({from, xb - w / 4 - from, line_.nestedTupletParentString, true, 3000});
        }
        previous = xb;
    }
    if (!barlines_.empty()) barlines_.back().numberShown = false;

    if (inEditPatternPage()) {
        for (std::int64_t j = 1; j < numberOfCyclesInCurrentDisplay_; ++j) {
            // Markers stand at each cycle boundary after the first, 0.3 w to the left, labelled
            // with the number of the cycle they begin.
            const double at =
                static_cast<double>(j) * w * static_cast<double>(numberOfPositionsInACycle_) - 0.3 * w;
            cycleMarkers_.push_back({at, "\u21B3" + std::to_string(j + 1)});
        }
    }
    widthOfDisplay_ = x;
    for (DisplayRect* row : {&fonts_.noteRow, &fonts_.accentRow, &fonts_.tupletRow, &fonts_.nestedTupletRow,
                             &fonts_.sticking1Row, &fonts_.sticking2Row}) {
        // Every row is at least as wide as the window, even when the notation is narrower.
        row->width = std::max(mWidthOfWindow_, widthOfDisplay_);
    }
}

CalculatedRows::Context RhythmDisplayModel::rowContext() const {
    bool accentsHaveContent = false;
    // Accents count as content only when their summary has a bit set besides the computed bit.
    if (!line_.isEmpty() && line_.customAccents.size() > 0) {
        accentsHaveContent = (Metronome::accentLineBitwiseContainsValueForInputArray(line_.customAccents) &
                              ~Metronome::kSummaryComputedBit) != 0;
    }
    return CalculatedRows::Context{line_,
                                   cyclePositions_,
                                   viewIsOnlyDisplay(),
                                   playing_,
                                   mCurrentlySelectedLine_,
                                   cyclesRequiredToFitLongestSticking(),
                                   accentsHaveContent};
}

void RhythmDisplayModel::buildLineView() {
    rows_.buildLineView(rowContext());
    markEverything();
    // flashCursor runs after the rows are rebuilt, so the cursor is forced off when there are no
    // notes.
    flashCursor();
}

void RhythmDisplayModel::setVolumeForLine(int line, double volume) {
    rows_.setVolumeForLine(line, volume);
    markEverything();
}

DisplayRect RhythmDisplayModel::rowRect(DisplayLine line) const {
    switch (line) {
        case DisplayLine::accent:
            return fonts_.accentRow;
        case DisplayLine::notes:
            return fonts_.noteRow;
        case DisplayLine::sticking1:
            return fonts_.sticking1Row;
        case DisplayLine::sticking2:
            return fonts_.sticking2Row;
    }
    // Reached only for a value outside the enum's listed lines.
    return fonts_.noteRow;
}

DisplayRect RhythmDisplayModel::noteCellRect(std::int64_t position) const {
    const double w = widthForEachNote_;
    const DisplayRect& row = fonts_.noteRow;
    // The cell reaches 1 point past each neighbour boundary and starts half a row above the row's
    // y.
    return {row.x + static_cast<double>(position) * w - 1, row.y - row.height / 2, w + 2, 2 * row.height};
}

DisplayRect RhythmDisplayModel::columnRect(std::int64_t position) const {
    const DisplayRect cell = noteCellRect(position);
    return {cell.x, 0, cell.width, mHeightOfView_};
}

DisplayRect RhythmDisplayModel::bracketRect(const Bracket& bracket) const {
    // Tag 3000 selects the nested-tuplet row; every bracket is 2 tall.
    const DisplayRect& row = bracket.tag == 3000 ? fonts_.nestedTupletRow : fonts_.tupletRow;
    return {row.x + bracket.x, row.y, bracket.width, 2};
}

std::vector<RhythmDisplayModel::HelpText> RhythmDisplayModel::helpTexts() const {
    std::vector<HelpText> texts;
    if (!inEditPatternPage()) return texts;
    const auto add = [&](const std::string& text, const DisplayRect& row) {
        // Empty help strings are skipped, and texts start 10 points in.
        if (!text.empty()) texts.push_back({text, {10, row.y, mWidthOfWindow_, row.height}});
    };
    add(rows_.accentHelp, fonts_.accentRow);
    add(rows_.line1Help, fonts_.sticking1Row);
    add(rows_.line2Help, fonts_.sticking2Row);
    return texts;
}

RhythmDisplayModel::Changes RhythmDisplayModel::takeChanges() {
    // The pending changes are handed over and reset, so each change is reported once.
    Changes taken = std::move(changes_);
    changes_ = Changes{};
    return taken;
}

}  // namespace tickora
