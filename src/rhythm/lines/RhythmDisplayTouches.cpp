// What a touch on the display means: hit-testing, the editor's tap and
// long-press selection, the main display's long press, panning (which moves
// the edit selection or scrolls) and pinching (which zooms).
#include <algorithm>
#include <cmath>

#include "platform/DevLog.h"
#include "rhythm/lines/RhythmDisplayModel.h"

namespace tickora {

namespace {

// How far past its end the content may be scrolled, in points.
constexpr double kScrollEndMargin = 80;
// Bounds for the zoom a pinch may reach; pinchChanged clamps zoom_ times the gesture's scale to
// this range before zoomFactor adjusts it.
constexpr double kMinimumPinchZoom = 0.7;
constexpr double kMaximumPinchZoom = 3;

}  // namespace

// The tests run in order, so the first match wins. Anything above the accent row's bottom counts
// as the accent line, with no upper limit. The note and first sticking rows match only strictly
// inside their edges. Anything below the second sticking row's top counts as sticking2. Gaps and
// exact edges fall back to the notes line.
DisplayLine RhythmDisplayModel::lineAtLocation(double y) const {
    const auto strictlyInside = [y](const DisplayRect& row) { return y > row.y && y < row.bottom(); };
    if (y < fonts_.accentRow.bottom()) return DisplayLine::accent;
    if (strictlyInside(fonts_.noteRow)) return DisplayLine::notes;
    if (strictlyInside(fonts_.sticking1Row)) return DisplayLine::sticking1;
    if (y > fonts_.sticking2Row.y) return DisplayLine::sticking2;
    return DisplayLine::notes;
}

// A zero or negative note width returns 0 instead of dividing. std::trunc rounds toward zero, so a
// distance of 45 with notes 20 wide gives note 2, and a distance of -5 gives note 0, not -1.
std::int64_t RhythmDisplayModel::noteNumberAtLocation(double x) const {
    if (widthForEachNote_ <= 0) return 0;
    // The content is drawn kContentInset points in, so the point is measured
    // from there: without it the last points of a note would select the next.
    return static_cast<std::int64_t>(
        std::trunc((x - kContentInset - mScrollOffset_ - rhythmDisplayOffset()) / widthForEachNote_));
}

// The tap is flagged as a selection before tappedOnLine runs. An empty display accepts taps only
// on the notes line; a tap on any other line is just logged.
void RhythmDisplayModel::displayTapped(double x, double y) {
    mTappedToSelect_ = true;
    const std::int64_t position = noteNumberAtLocation(x);
    const DisplayLine line = lineAtLocation(y);
    if (!isEmpty() || line == DisplayLine::notes) {
        tappedOnLine(line, position);
    } else {
        DevLog::write("No rhythm entered");
    }
}

// The x position is ignored. On an empty display every long press goes to longPressRhythm,
// whatever line it lands on.
void RhythmDisplayModel::displayLongPressed(double, double y) {
    const DisplayLine line = isEmpty() ? DisplayLine::notes : lineAtLocation(y);
    switch (line) {
        case DisplayLine::accent:
            lineAccentLongPress();
            break;
        case DisplayLine::notes:
            longPressRhythm();
            break;
        case DisplayLine::sticking1:
            line1LongPress();
            break;
        case DisplayLine::sticking2:
            line2LongPress();
            break;
    }
}

// A touch on the line that is already selected, other than the notes line, leaves the selection
// alone when there is content. Any other touch acts like a tap at that point.
void RhythmDisplayModel::refreshMenuSelection(double x, double y) {
    const DisplayLine line = lineAtLocation(y);
    const bool keepSelection = !isEmpty() && line != DisplayLine::notes && line == mCurrentlySelectedLine_;
    if (keepSelection) return;
    mTappedToSelect_ = true;
    tappedOnLine(line, noteNumberAtLocation(x));
}

// A pan moves the highlighted sound only on the edit pattern page, and only when both the touch
// and the current selection are off the notes line; it then highlights the note under the finger
// at once. Any other pan scrolls.
void RhythmDisplayModel::panBegan(double x, double y) {
    if (isEmpty()) return;
    mIsSwiping_ = true;
    mIsSwipingSounds_ = inEditPatternPage() && lineAtLocation(y) != DisplayLine::notes &&
                        mCurrentlySelectedLine_ != DisplayLine::notes;
    if (mIsSwipingSounds_) highlightPosition(noteNumberAtLocation(x));
}

// Returns false until the translation passes one note's width. The ended flag clears mIsSwiping_
// even then. List edit mode reverses the direction. Scrolling clamps to [furthest, 0]: a
// 1000-point display in a 400-point window gives -(1000 - 320) = -680. Content that fits inside
// the window minus the margin gives 0, so it cannot move. True is returned even when neither
// branch acts.
bool RhythmDisplayModel::panChanged(double translationX, bool ended) {
    if (isEmpty()) return false;
    if (ended) mIsSwiping_ = false;
    int direction = translationX < 0 ? -1 : 1;
    if (listEditMode()) direction = -direction;
    if (std::fabs(translationX) <= widthForEachNote_) return false;
    if (mIsSwipingSounds_) {
        const std::int64_t next = indexOfNextNoteInDirection(direction);
        if (next >= 0) {
            highlightPosition(next);
        } else {
            positionCursorForNewElementAtEnd();
        }
    } else if (ScrollIndicatorModel::requiresScrollForDisplayWidth(widthOfDisplay_, 0,
                                                                   scrollIndicatorWidth_)) {
        const double furthest = std::min(0.0, -(widthOfDisplay_ - (mWidthOfWindow_ - kScrollEndMargin)));
        const double offset = std::clamp(mScrollOffset_ + translationX, furthest, 0.0);
        scrollIndicator_.scrollOffset = offset;
        updateViewBasedOnScrollOffset(offset);
    }
    return true;
}

// For example, zoom 2 with scale 2 gives 4, which is clamped to 3. The delegate hears only the
// final value, when the gesture ends. An empty display keeps its zoom.
double RhythmDisplayModel::pinchChanged(double scale, bool ended) {
    if (isEmpty()) return zoom_;
    const double z = std::clamp(zoom_ * scale, kMinimumPinchZoom, kMaximumPinchZoom);
    zoom_ = zoomFactor(z);
    if (ended) {
        if (delegate_) delegate_->zoomValueChangedTo(zoom_);
        DevLog::write("Zoom pinch finished. Tell delegate");
    }
    return zoom_;
}

// The swipe area takes touches only on the display-only view that has rhythmic content wider than
// its window.
bool RhythmDisplayModel::swipeAreaAcceptsTouches() const {
    return viewIsOnlyDisplay() && thisMetronomeHasRhythmicContent() && mWidthOfWindow_ < widthOfDisplay_;
}

}  // namespace tickora
