// Writes each played stretch to the practice log as one practice event of the
// loaded preset. A stretch runs from the start of playing, or from the last
// logged point, to the moment it is closed: on stop, before another item is
// loaded, and before a tempo change takes effect. Paused time is taken off by
// the transport, which moves the stretch's start forward on resume.
//
// With a song shown (the transcribe view), a stretch counts only the time the
// song really played: a player that never got going (no sound device, a file
// it cannot read) logs nothing however long the transport ran.
//
// Stretches are measured on MonotonicClock, so a change of the wall clock does
// not bend them and tests run on virtual time; the event's time stamps are wall
// clock dates. Main thread.
#pragma once

#include "main/state/MainViewContext.h"

namespace tickora {

inline constexpr const char* kNCPracticeEventsEdited = "kNCPracticeEventsEdited";

class PracticeLogger {
  public:
    // The setting's value that switches logging off.
    static constexpr std::int64_t kLoggingOff = 10000;
    // A stretch must be longer than this to be logged, unless a minimum applies.
    static constexpr double kShortestStretch = 1.0;
    // The repetitions logged for an item that repeats without end, before the
    // remaining count is taken off.
    static constexpr std::int64_t kEndlessReps = -11;

    explicit PracticeLogger(MainViewContext& context) : c_(context) {}

    // Opens a stretch at the start of playing.
    void openStretch();
    // A pause of `seconds` does not count as practice.
    void excludePause(double seconds);
    void addToPracticeLog();

  private:
    // The timer's length replaces the measured one, unless it would reach back
    // into the previous event.
    void preferCompletedTimerLength();
    // The song's played seconds since the stretch opened; the next stretch starts from here.
    double takeSongSecondsPlayed();

    MainViewContext& c_;
    // The song's count of played seconds when the stretch opened.
    double songSecondsAtStretchStart_ = 0;
};

}  // namespace tickora
