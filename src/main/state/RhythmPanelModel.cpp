/*
 * Keeps a snapshot of a line's timing in line_ and draws the panel from counters the display loop
 * writes. refreshViews applies the stored zoom, clears the panel when stopped, then highlights
 * totalCountsPlayed modulo the cycle's positions. The swing label is posted to the main queue with
 * a cancel token that the destructor cancels, so a post still pending after destruction does
 * nothing.
 */
#include "main/state/RhythmPanelModel.h"

#include "platform/DispatchQueue.h"
#include "store/Metronome.h"

namespace tickora {

void RhythmPanelModel::updateCurrentMetronome(const Metronome& line) {
    line_ = {line.timeSignatureTopValue(),       line.timeSignatureBottomValue(),
             line.numberOf16thsInPatternValue(), line.numberof16thNotesInBar(),
             line.numberOf16thNotesInABeat(),    double(line.swingValueValue())};
}

std::string RhythmPanelModel::getTimeSignatureInfoTextWithStatePlaying(bool playing) const {
    return RhythmPanelTexts::timeSignatureInfoText(line_, tag_, view_.numberOfPositionsInCurrentDisplay(),
                                                   playing, current16thNoteInList);
}

void RhythmPanelModel::clearMetronome() {
    view_.setDisplayCurrentCycle(0);
    isPlaying = false;
    current16thNoteInList = 0;
    totalCountsPlayed = 0;
    view_.setMuteImageHidden(true);
    view_.setTitle(getTimeSignatureInfoTextWithStatePlaying(false), false);
}

void RhythmPanelModel::refreshViews() {
    view_.setDisplayZoom(storedZoomForCurrentLayoutState);
    if (!isPlaying) {
        // Clearing zeroes totalCountsPlayed, so the highlight below lands on position 0 as well.
        clearMetronome();
        if (view_.numberOfPositionsInACycle() >= 1) view_.highlightPosition(0);
    }
    const std::int64_t positions = view_.numberOfPositionsInACycle();
    // A display without positions keeps its highlight and mute marker.
    if (positions < 1) return;
    // A negative count is clamped so the modulo cannot give a negative position; 10 counts over 4
    // positions highlight position 2.
    if (totalCountsPlayed < 0) totalCountsPlayed = 0;
    view_.highlightPosition(totalCountsPlayed % positions);
    if (isPlaying) {
        view_.setTitle(getTimeSignatureInfoTextWithStatePlaying(true), true);
        view_.setMuteImageHidden(!noteIsMuted);
    } else {
        view_.setMuteImageHidden(true);
    }
}

void RhythmPanelModel::updateSwingLabelWithDelay(std::int64_t delayPercent, std::int64_t delayType) {
    const std::string text = RhythmPanelTexts::swingLabelText(delayPercent, delayType, line_.swingValue);
    DispatchQueue::main().async([this, alive = alive_, text] {
        if (!alive.isCancelled()) view_.setSwingText(text);
    });
}

}  // namespace tickora
