// How an edit on the main screen is reported: the small `changesMade…` family
// every editor calls, and the start-of-cycle handler that applies a rhythm
// change queued for a line's next cycle. Main thread.
#pragma once

#include <cstdint>

#include "main/state/DisplayPollPort.h"
#include "platform/DispatchTimer.h"

namespace tickora {

class AppData;

class ChangePropagation {
  public:
    explicit ChangePropagation(AppData& appData) : app_(appData) {}
    ~ChangePropagation() { alive_.cancel(); }
    ChangePropagation(const ChangePropagation&) = delete;
    ChangePropagation& operator=(const ChangePropagation&) = delete;

    // Not owned; null: none.
    void setView(DisplayPollView* view) { view_ = view ? view : &noView_; }
    void setHost(DisplayPollHost* host) { host_ = host ? host : &noHost_; }

    void changesMade();
    // Edits of a playlist item's own copy of a preset are not marked.
    void changesMadeIfNotPartOfPlaylist();
    // Rebuilds rhythm panel 1's (0) or 2's (1) computed line views, on the main queue.
    void changesMadeThatWillAffectComputedDisplayForMet(std::int64_t line);
    void changesMadeThatWillAffectComputedDisplay();
    // A cycle of rhythm `line` started: a rhythm change waiting for it is applied
    // (a change queued for both rhythms at the first cycle start of either).
    void newMetCycleStartedForMet(std::int64_t line);

  private:
    AppData& app_;
    DetachedDisplayPollView noView_;
    DisplayPollView* view_ = &noView_;
    DetachedDisplayPollHost noHost_;
    DisplayPollHost* host_ = &noHost_;
    CancelToken alive_;
};

}  // namespace tickora
