// The logic of one rhythm panel of the main screen (rhythm 1 or 2): the play
// position that the display loop writes into it, shown as the highlighted
// position of the line's rhythm display, the title row and the mute marker;
// and the swing and delay label. The panel widget implements the view.
// Main thread; the swing label is set on the main queue.
#pragma once

#include <cstdint>
#include <string>

#include "main/state/RhythmPanelTexts.h"
#include "platform/DispatchTimer.h"

namespace tickora {

class Metronome;

class RhythmPanelView {
  public:
    virtual ~RhythmPanelView() = default;
    // The rhythm display's positions in one cycle and in what it shows.
    virtual std::int64_t numberOfPositionsInACycle() const = 0;
    virtual std::int64_t numberOfPositionsInCurrentDisplay() const = 0;
    virtual void setDisplayZoom(double /*zoom*/) = 0;
    virtual void highlightPosition(std::int64_t /*position*/) = 0;
    virtual void setDisplayCurrentCycle(std::int64_t /*cycle*/) = 0;
    virtual void setMuteImageHidden(bool /*hidden*/) = 0;
    // Playing: the plain text, centred on one line. Stopped: the text followed by
    // the "ellipsis.circle" symbol in the primary button colour at 13 points.
    virtual void setTitle(const std::string& /*text*/, bool /*playing*/) = 0;
    virtual void setSwingText(const std::string& /*text*/) = 0;
};

class RhythmPanelModel {
  public:
    // `tag` is the line index, 0 or 1.
    RhythmPanelModel(RhythmPanelView& view, std::int64_t tag) : view_(view), tag_(tag) {}
    ~RhythmPanelModel() { alive_.cancel(); }
    RhythmPanelModel(const RhythmPanelModel&) = delete;
    RhythmPanelModel& operator=(const RhythmPanelModel&) = delete;

    std::int64_t tag() const { return tag_; }
    void updateCurrentMetronome(const Metronome& line);
    void setLine(const RhythmPanelLine& line) { line_ = line; }
    const RhythmPanelLine& line() const { return line_; }

    // Written by the display loop before refreshViews.
    bool isPlaying = false;
    std::int64_t current16thNoteInList = 0;
    std::int64_t totalCountsPlayed = 0;
    bool noteIsMuted = false;
    double storedZoomForCurrentLayoutState = 1.0;

    void refreshViews();
    void clearMetronome();
    std::string getTimeSignatureInfoTextWithStatePlaying(bool playing) const;
    // Delay percent and unit; the swing is the line's. The text is set on the main queue.
    void updateSwingLabelWithDelay(std::int64_t delayPercent, std::int64_t delayType);

  private:
    RhythmPanelView& view_;
    const std::int64_t tag_;
    RhythmPanelLine line_;
    CancelToken alive_;
};

}  // namespace tickora
