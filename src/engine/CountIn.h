// The count-in: before playing starts, the metronome shows and speaks the beat
// numbers of a few bars at the tempo about to be played, then starts playing.
// The first beat of each bar says the bar number: two bars of 4/4 speak 1, 2, 3,
// 4, 2, 2, 3, 4. The numbers are single sounds of the sample player ("voice_1",
// …); the start of playing has its own deadline, the whole count-in less the
// grace-note compensation, so it does not depend on the beat ticks.
//
// One count-in runs at a time for the whole process. Everything runs on the main
// queue: the start, each beat, the completion and the cancel, so the counters and
// the flag have one thread and tests run on the manual queue's virtual time.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/DispatchTimer.h"

namespace tickora::engine {

inline constexpr double kCountInSampleRate = 44100.0;

class CountIn {
  public:
    using ShowNumber = std::function<void(int bar, int beat)>;
    using Completion = std::function<void()>;
    // Speaks one number by its sound name ("voice_3").
    using Speaker = std::function<void(const std::string& soundName)>;
    // Sixteenths in one counted beat of a time signature, with the compound-time setting given.
    using PulseRule = std::function<int(int top, int bottom, bool compoundSettingOn)>;

    static CountIn& shared();
    // Without a speaker the numbers go to the shared sample player.
    explicit CountIn(Speaker speaker = {});
    ~CountIn();
    CountIn(const CountIn&) = delete;
    CountIn& operator=(const CountIn&) = delete;

    // The time-signature rules register the beat length at start-up; until then
    // (or with null) a counted beat is a quarter note.
    static void setPulseRule(PulseRule rule);
    static int pulseIn16ths(int top, int bottom, bool compoundSettingOn);

    // Whether the setting asks for a count-in before a preset plays.
    bool useCountIn() const;
    // Counted beats per bar, with the compound-time setting as it is now.
    int numBeatsToCountWithTop(int top, int bottom) const;
    static int numBeatsToCount(int top, int bottom, bool compoundSettingOn);
    // Seconds from the first count to the completion; never negative.
    static double countInLength(int bars, int tempo, int top, int bottom, int graceNoteCompensation,
                                bool compoundSettingOn);

    // Starts a count-in; while one runs, cancels it instead. `tempo` is in quarter
    // notes per minute; below 1 there is nothing to count and `completion` follows
    // at once. `graceNoteCompensation` is in samples at 44,100 per second.
    void playCountInNumberOfBars(int bars, int tempo, int topNumber, int bottomNumber,
                                 int graceNoteCompensation, ShowNumber showNumber, Completion completion);
    // Stops the running count-in without calling its completion.
    void cancelCountIn();

    bool isCounting() const { return isCounting_; }
    void setIsCounting(bool counting) { isCounting_ = counting; }
    const std::shared_ptr<DispatchTimer>& countInTimer() const { return countInTimer_; }
    const std::shared_ptr<DispatchTimer>& completionTimer() const { return completionTimer_; }
    // When the first count of the latest count-in was given, on MonotonicClock.
    std::optional<double> countInStartTime() const { return countInStartTime_; }

  private:
    struct Run;
    void begin(const std::shared_ptr<Run>& run);
    void tick(Run& run);
    void speak(int number);
    void stopTimers();

    Speaker speaker_;
    bool isCounting_ = false;
    std::shared_ptr<DispatchTimer> countInTimer_;
    std::shared_ptr<DispatchTimer> completionTimer_;
    std::optional<double> countInStartTime_;
    CancelToken pendingStart_;
    CancelToken alive_;
};

}  // namespace tickora::engine
