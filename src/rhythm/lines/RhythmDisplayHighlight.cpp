// Where the user is: the play position on the main display, the edit
// selection and its insert/delete indexes in the editor, the blinking cursor,
// the selected line and the scrolling that keeps the highlight in view.
#include <algorithm>

#include "rhythm/lines/RhythmDisplayModel.h"

namespace tickora {

DisplayColor RhythmDisplayModel::colorOfPosition(std::int64_t position) const {
    if (std::find(highlightedCells_.begin(), highlightedCells_.end(), position) != highlightedCells_.end()) {
        return DisplayColor::notationHighlight;
    }
    return position >= numberOfPositionsInACycle_ ? DisplayColor::notationAutoLooped : DisplayColor::main;
}

DisplayColor RhythmDisplayModel::colorOfBracket(const Bracket& bracket) const {
    const bool lit =
        bracket.tag != 3000 && highlightedBracketGroup_ && 2000 + *highlightedBracketGroup_ == bracket.tag;
    return lit ? DisplayColor::notationHighlight : DisplayColor::notation;
}

DisplayColor RhythmDisplayModel::rowColor(const CalculatedRows::Row& row) const {
    if (viewIsOnlyDisplay()) {
        if (&row == &rows_.sticking1 && rows_.line1volAlpha == 0) return DisplayColor::notationStickingMuted;
        if (&row == &rows_.sticking2 && rows_.line2volAlpha == 0) return DisplayColor::notationStickingMuted;
    }
    return row.color;
}

void RhythmDisplayModel::markPositions(const std::vector<std::int64_t>& positions) {
    changes_.positions.insert(positions.begin(), positions.end());
}

const std::vector<int>* RhythmDisplayModel::positionsOfGroup(std::int64_t group) const {
    if (group < 0 || group >= static_cast<std::int64_t>(indexesForRate_.size())) return nullptr;
    return &indexesForRate_[static_cast<std::size_t>(group)];
}

void RhythmDisplayModel::colorAllBlue() {
    markPositions(highlightedCells_);
    highlightedCells_.clear();
    if (highlightedBracketGroup_) {
        if (const auto* group = positionsOfGroup(*highlightedBracketGroup_)) {
            markPositions(std::vector<std::int64_t>(group->begin(), group->end()));
        }
        highlightedBracketGroup_.reset();
    }
}

// Returns at once when the display has no positions. A negative position only moves the list-edit
// selection to the start. A position past the end, on any line but the accent line, moves the
// cursor after the last element. On the accent line it wraps to position 0 instead. Example: with
// 8 positions, p = 9 on the accent line is highlighted as 0.
void RhythmDisplayModel::highlightPosition(std::int64_t p) {
    // Whole note groups light up only on the main display, only with the host setting on, and only
    // when the line has more than one group.
    const bool groups = viewIsOnlyDisplay() && highlightNoteGroups_ && indexesForRate_.size() > 1;
    const std::int64_t count = numberOfPositionsInCurrentDisplay_;
    if (count <= 0) return;
    if (p < 0) {
        if (listEditMode()) putSelectionAtStart();
        return;
    }
    if (p >= count) {
        if (mCurrentlySelectedLine_ != DisplayLine::accent) {
            positionCursorForNewElementAtEnd();
            return;
        }
        p = 0;
    }
    highlightedPositionIndex_ = p;
    const std::vector<int>* group = nullptr;
    // The group comes from rateIndexForPosition_ and keeps its old value when p is beyond that
    // table. Adding goes after the group and deleting removes it. Example: p inside group 3 gives
    // add 4 and delete 3.
    if (listEditMode() || groups) {
        if (p < static_cast<std::int64_t>(rateIndexForPosition_.size())) {
            highlightedRateIndex_ = rateIndexForPosition_[static_cast<std::size_t>(p)];
        }
        group = positionsOfGroup(highlightedRateIndex_);
        indexOfRateToAdd_ = highlightedRateIndex_ + 1;
        indexOfRateToDelete_ = highlightedRateIndex_;
    }

    // Must run before p is pushed: colorAllBlue marks the old cells for repaint and then clears
    // highlightedCells_.
    colorAllBlue();
    highlightedCells_.push_back(p);
    // p is skipped in the group loop so it is not stored twice.
    if (group) {
        highlightedBracketGroup_ = highlightedRateIndex_;
        for (int position : *group) {
            if (position != p) highlightedCells_.push_back(position);
        }
    }
    markPositions(highlightedCells_);
    // Example: p = 4 with notes 20 wide gives x = 79.
    xCoordOfHighlightedNote_ = static_cast<double>(p) * widthForEachNote_ - 1;

    // The main display only moves the calculated rows' highlight and the scroll. The editor's
    // note, cursor and delegate state stay as they were.
    if (viewIsOnlyDisplay()) {
        highlightCalculatedRows(p);
        setScroll();
        return;
    }

    setScroll();
    const auto entryAt = [&](std::int64_t i) {
        return noteOrRestAtIndexInCurrentDisplay_[static_cast<std::size_t>(i)];
    };
    const auto entries = static_cast<std::int64_t>(noteOrRestAtIndexInCurrentDisplay_.size());
    // A negative entry is treated as no note. When p holds note n, new notes are inserted at n and
    // deletion removes n - 1. Example: note 5 gives add 5 and delete 4, with the cursor at p.
    const std::int64_t n = p < entries ? entryAt(p) : -1;
    indexOfHighlightedNote_ = n;
    indexOfNoteToAdd_ = n;
    indexOfNoteToDelete_ = n - 1;
    indexOfCursor_ = p;
    // With no note at p, the cursor jumps forward to the next position that has one and takes its
    // indexes. Example: entries [0,-1,1] and p = 1 give cursor 2, add 1 and delete 0.
    if (n < 0) {
        std::int64_t later = p;
        while (later < entries && entryAt(later) < 0) ++later;
        if (later < entries) {
            indexOfCursor_ = later;
            indexOfNoteToAdd_ = entryAt(later);
            indexOfNoteToDelete_ = entryAt(later) - 1;
        } else {
            // Only rests after the position: the selection stands after the
            // nearest earlier note.
            std::int64_t earlier = std::min(p, entries) - 1;
            while (earlier >= 1 && entryAt(earlier) < 0) --earlier;
            // The loop above stops at index 1, so entry 0 is checked here. If no earlier note
            // exists, the indexes keep n = -1 (add -1, delete -2) and the cursor stays at p.
            // Example: entries [0,-1,-1] and p = 2 give delete 0, add 1 and cursor 1.
            if (earlier >= 0 && entryAt(earlier) >= 0) {
                indexOfNoteToDelete_ = entryAt(earlier);
                indexOfNoteToAdd_ = entryAt(earlier) + 1;
                indexOfCursor_ = earlier + 1;
            }
        }
    }
    if (mIsSwiping_ && delegate_) delegate_->highlightedNoteChangedToIndex(p);
    // The tap flag lasts for one highlight and is cleared once the delegate has heard.
    if (mTappedToSelect_) {
        if (delegate_) delegate_->highlightedNoteChangedToIndex(p);
        mTappedToSelect_ = false;
    }
    // Toggles the blink and flags a cursor repaint, or forces the cursor off when there are no
    // notes.
    flashCursor();
}

// Clamps a negative position to 0. Marks the previous row-highlight position so its characters
// repaint. Counts the leading non-empty rows in highlight order, so a non-empty row after an empty
// one is not counted.
void RhythmDisplayModel::highlightCalculatedRows(std::int64_t position) {
    const std::int64_t at = std::max<std::int64_t>(position, 0);
    if (rowHighlightPosition_ >= 0) markPositions({rowHighlightPosition_});
    rowHighlightPosition_ = at;
    markPositions({at});
    rowsTakingHighlight_ = 0;
    for (const auto* row : rows_.rowsInHighlightOrder()) {
        if (row->isEmpty()) break;
        ++rowsTakingHighlight_;
    }
}

// A note equal to the position count means the slot after everything. No note is highlighted,
// notes add at the end and the last note is deleted. Rates add after the last group. Only the
// cursor repaint is flagged and highlightPosition is not called.
void RhythmDisplayModel::highlightNoteNumber(std::int64_t note) {
    const std::int64_t count = numberOfPositionsInCurrentDisplay_;
    if (note == count) {
        indexOfHighlightedNote_ = -1;
        indexOfNoteToAdd_ = numberOfNotesInCurrentDisplay_;
        indexOfNoteToDelete_ = indexOfNoteToAdd_ - 1;
        indexOfCursor_ = count;
        indexOfRateToAdd_ = static_cast<std::int64_t>(line_.rateList.size());
        indexOfRateToDelete_ = indexOfRateToAdd_ - 1;
        colorAllBlue();
        changes_.cursor = true;
        return;
    }
    const auto notes = static_cast<std::int64_t>(locationsOfNotesInCurrentDisplay_.size());
    const bool beyond = note < 0 || note >= notes;
    // Example: 4 notes and 6 positions send note 5 to the end. Note 7, or any negative note,
    // highlights position 0.
    if (beyond && note >= 0 && note < count) {
        positionCursorForNewElementAtEnd();
        return;
    }
    const std::int64_t position =
        beyond ? 0 : locationsOfNotesInCurrentDisplay_[static_cast<std::size_t>(note)];
    // While playing, the play position drives the highlight, so selecting by note does nothing.
    if (!playing_) highlightPosition(position);
}

void RhythmDisplayModel::positionCursorForNewElementAtEnd() {
    // This call returns at the first branch of highlightNoteNumber, so highlightPosition and this
    // method do not recurse into each other.
    highlightNoteNumber(numberOfPositionsInCurrentDisplay_);
    if (delegate_) delegate_->movedCursorToEndOfPattern();
}

void RhythmDisplayModel::highlightRateIndex(std::int64_t group) {
    const auto groups = static_cast<std::int64_t>(line_.rateList.size());
    if (groups == 0) return;
    // A group index at or past the count falls back to group - 1. Example: 3 groups and index 3
    // give group 2, while index 5 gives 4, which positionsOfGroup rejects.
    const auto* positions = positionsOfGroup(group < groups ? group : group - 1);
    if (!positions || positions->empty()) return;
    // Highlights the group's middle position: index 2 for both 5 and 4 positions.
    highlightPosition((*positions)[positions->size() / 2]);
}

void RhythmDisplayModel::highlightEndOfCycle() {
    // This is the last position of the first cycle, even when the display shows more cycles.
    if (numberOfPositionsInACycle_ > 0) highlightPosition(numberOfPositionsInACycle_ - 1);
}

void RhythmDisplayModel::putSelectionAtStart() {
    // Rate index -1 stands before the first group, so groups are added at 0 and none is deleted.
    // The highlighted position index is left as it was.
    highlightedRateIndex_ = -1;
    indexOfRateToAdd_ = 0;
    indexOfRateToDelete_ = -1;
    colorAllBlue();
}

// Positions with a negative entry are not selectable. Direction 1 returns the next selectable
// position after the highlight, or -1 if there is none. Any other direction searches backwards
// from h + direction, clamped to the last entry, and returns h when nothing is found. Example:
// direction -1, h = 3 and entries [0,-1,1,-1] give 2.
std::int64_t RhythmDisplayModel::indexOfNextNoteInDirection(int direction) const {
    const std::int64_t h = highlightedPositionIndex_;
    const auto entries = static_cast<std::int64_t>(noteOrRestAtIndexInCurrentDisplay_.size());
    const auto selectable = [&](std::int64_t i) {
        return i >= 0 && i < entries && noteOrRestAtIndexInCurrentDisplay_[static_cast<std::size_t>(i)] >= 0;
    };
    if (direction == 1) {
        for (std::int64_t i = h + 1; i < entries; ++i) {
            if (selectable(i)) return i;
        }
        return -1;
    }
    for (std::int64_t i = std::min(h + direction, entries - 1); i >= 0; --i) {
        if (selectable(i)) return i;
    }
    return h;
}

void RhythmDisplayModel::flashCursor() {
    // Without notes the cursor is forced off, and a repaint is flagged only if it was showing.
    if (!cursorHasNotes()) {
        if (cursorOn_) changes_.cursor = true;
        cursorOn_ = false;
        return;
    }
    cursorOn_ = !cursorOn_;
    changes_.cursor = true;
}

DisplayRect RhythmDisplayModel::cursorRect() const {
    // Falls back to the selected line when no line is highlighted. The cursor is 4 wide at the
    // cursor index's x and one row tall.
    const DisplayRect band = rowRect(highlightedLine_.value_or(mCurrentlySelectedLine_));
    return {widthForEachNote_ * static_cast<double>(indexOfCursor_), band.centerY() - 2 - band.height / 2, 4,
            band.height};
}

std::optional<DisplayRect> RhythmDisplayModel::bandRect() const {
    // The band exists only on the edit page with a highlighted line, and spans the window's width.
    if (!inEditPatternPage() || !highlightedLine_) return std::nullopt;
    const DisplayRect row = rowRect(*highlightedLine_);
    return DisplayRect{0, row.y, mWidthOfWindow_, row.height};
}

void RhythmDisplayModel::highlightLine(DisplayLine line) {
    highlightedLine_ = line;
    changes_.band = true;
    changes_.cursor = true;
}

void RhythmDisplayModel::makeCurrentLine(DisplayLine line) {
    mCurrentlySelectedLine_ = line;
    highlightLine(line);
}

void RhythmDisplayModel::switchToMode(RhythmDisplayMode mode) {
    mode_ = mode;
    // List edit always focuses the notes line. Everything is repainted because colours, cursor and
    // band depend on the mode.
    if (mode == RhythmDisplayMode::listEdit) highlightLine(DisplayLine::notes);
    markEverything();
}

void RhythmDisplayModel::tappedOnLine(DisplayLine line, std::int64_t position) {
    // The notes line enters list edit and tells the delegate before highlighting. Other lines
    // enter entry mode, highlight first and then run their own handler, which re-selects the line
    // and notifies the delegate.
    switchToMode(line == DisplayLine::notes ? RhythmDisplayMode::listEdit : RhythmDisplayMode::entry);
    makeCurrentLine(line);
    if (line == DisplayLine::notes) {
        rhythmDisplayTouched();
        highlightPosition(position);
        return;
    }
    highlightPosition(position);
    if (line == DisplayLine::accent) accentLineTouched();
    if (line == DisplayLine::sticking1) line1Touched();
    if (line == DisplayLine::sticking2) line2Touched();
}

void RhythmDisplayModel::accentLineTouched() {
    mCurrentlySelectedLine_ = DisplayLine::accent;
    // The delegate hears of a line touch only when more than one line is shown.
    if (numberOfLines_ > 1 && delegate_) delegate_->accentLineTouched();
    highlightLine(mCurrentlySelectedLine_);
}

void RhythmDisplayModel::line1Touched() {
    mCurrentlySelectedLine_ = DisplayLine::sticking1;
    if (numberOfLines_ > 1 && delegate_) delegate_->line1Touched();
    highlightLine(mCurrentlySelectedLine_);
}

void RhythmDisplayModel::line2Touched() {
    mCurrentlySelectedLine_ = DisplayLine::sticking2;
    if (numberOfLines_ > 1 && delegate_) delegate_->line2Touched();
    highlightLine(mCurrentlySelectedLine_);
}

void RhythmDisplayModel::line1LongPress() {
    mCurrentlySelectedLine_ = DisplayLine::sticking1;
    // A long press reaches the delegate whatever the number of lines.
    if (delegate_) delegate_->line1LongPress();
    highlightLine(mCurrentlySelectedLine_);
}

void RhythmDisplayModel::line2LongPress() {
    mCurrentlySelectedLine_ = DisplayLine::sticking2;
    if (delegate_) delegate_->line2LongPress();
    highlightLine(mCurrentlySelectedLine_);
}

void RhythmDisplayModel::lineAccentLongPress() {
    if (delegate_) delegate_->lineAccentLongPress();
}

void RhythmDisplayModel::longPressRhythm() {
    if (delegate_) delegate_->longPressRhythm();
}

void RhythmDisplayModel::rhythmDisplayTouched() {
    if (delegate_) delegate_->rhythmDisplayTouched();
}

void RhythmDisplayModel::setScroll() {
    // Example: position 3 of 12 scrolls to fraction 0.25, and an empty display scrolls to 0.
    // Centering is asked for unless noNeedToCenterNote_ is set.
    const double fraction = numberOfPositionsInCurrentDisplay_ > 0
                                ? static_cast<double>(highlightedPositionIndex_) /
                                      static_cast<double>(numberOfPositionsInCurrentDisplay_)
                                : 0;
    updateViewBasedOnScrollOffset(scrollIndicator_.setScrollForDisplayWidth(
        widthOfDisplay_, fraction, 0, !noNeedToCenterNote_, scrollIndicatorWidth_));
}

void RhythmDisplayModel::updateViewBasedOnScrollOffset(double offset) {
    // The just-loaded flag clears on every call, even when the offset is unchanged. A full repaint
    // happens only when the offset moves.
    justLoadedNewPattern_ = false;
    if (offset == mScrollOffset_) return;
    mScrollOffset_ = offset;
    markEverything();
}

void RhythmDisplayModel::centerNotationBecauseOfKeyboard(
    const std::function<void(std::function<void()>)>& afterHalfASecond) {
    // Overlapping calls are ignored until the caller runs the callback, which restores the
    // no-centering state. The callback captures this, so the model must still exist when it runs.
    if (isCentering_) return;
    isCentering_ = true;
    noNeedToCenterNote_ = false;
    afterHalfASecond([this] {
        noNeedToCenterNote_ = true;
        isCentering_ = false;
    });
}

std::pair<double, double> RhythmDisplayModel::bottomMiddleOfHighlightedNote() const {
    // Returns (0, 0) unless the highlighted position has a glyph. x adds the scroll offset to the
    // stored note x; y is the bottom of the note cell.
    if (highlightedPositionIndex_ < 0 ||
        highlightedPositionIndex_ >= static_cast<std::int64_t>(noteCells_.size())) {
        return {0, 0};
    }
    const DisplayRect cell = noteCellRect(highlightedPositionIndex_);
    return {xCoordOfHighlightedNote_ + mScrollOffset_, cell.bottom()};
}

}  // namespace tickora
