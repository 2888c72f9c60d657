/*
 * Runs the process's single count-in on the main queue: playCountInNumberOfBars builds a Run
 * holding the beat interval, counted beats and total length, then queues begin. begin gives the
 * first count and starts a repeating tick for the later numbers and a one-shot completion at the
 * full length. Every queued closure checks the alive token first, and pendingStart_ lets a cancel
 * drop a start still waiting in the queue.
 */
#include "engine/CountIn.h"

#include <algorithm>
#include <mutex>

#include "engine/SamplePlayer.h"
#include "platform/MonotonicClock.h"
#include "preferences/Preferences.h"

namespace tickora::engine {

namespace {

std::mutex gRuleMutex;
CountIn::PulseRule gPulseRule;

constexpr int kSixteenthsPerQuarter = 4;

std::string voiceName(int number) {
    return "voice_" + std::to_string(number);
}

bool isPowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

}  // namespace

// One count-in: its shape and its counters, shared by its timers.
struct CountIn::Run {
    int bars = 0;
    int beatsPerBar = 1;
    double interval = 0.0;
    double length = 0.0;
    int bar = 1;
    int beat = 2;  // beat 1 of bar 1 is given at the start, before the first tick
    ShowNumber showNumber;
    Completion completion;
};

CountIn& CountIn::shared() {
    static CountIn countIn;
    return countIn;
}

CountIn::CountIn(Speaker speaker) : speaker_(std::move(speaker)) {}

CountIn::~CountIn() {
    alive_.cancel();
    pendingStart_.cancel();
    stopTimers();
}

void CountIn::setPulseRule(PulseRule rule) {
    std::lock_guard lock(gRuleMutex);
    gPulseRule = std::move(rule);
}

int CountIn::pulseIn16ths(int top, int bottom, bool compoundSettingOn) {
    PulseRule rule;
    {
        std::lock_guard lock(gRuleMutex);
        // The rule is copied under the lock and called outside it, so a rule that itself calls
        // setPulseRule does not block on the mutex.
        rule = gPulseRule;
    }
    return rule ? rule(top, bottom, compoundSettingOn) : kSixteenthsPerQuarter;
}

bool CountIn::useCountIn() const {
    return Preferences::shared().defaultCountInBarsForPreset() > 0;
}

int CountIn::numBeatsToCountWithTop(int top, int bottom) const {
    return numBeatsToCount(top, bottom, Preferences::shared().useCompoundTimeSignature());
}

int CountIn::numBeatsToCount(int top, int bottom, bool compoundSettingOn) {
    // With the setting on, 6/8 counts 2 beats and 12/8 counts 4, while 3/8 stays 3 because the top
    // must be at least 4; a bottom of 16 always counts 4, and a bottom below 2 passes the
    // power-of-two test.
    if (bottom == 16) return 4;
    const bool powerOfTwoBottom = bottom < 2 || isPowerOfTwo(bottom);
    if (compoundSettingOn && top >= 4 && top % 3 == 0 && powerOfTwoBottom) return top / 3;
    return top;
}

double CountIn::countInLength(int bars, int tempo, int top, int bottom, int graceNoteCompensation,
                              bool compoundSettingOn) {
    if (tempo < 1) return 0.0;
    // Two bars of 4/4 at 120 with the default quarter-note pulse give an interval of 60 / 120 * 4
    // * 0.25 = 0.5 s and 0.5 * 2 * 4 = 4 s; a compensation of 4410 samples takes off 0.1 s,
    // leaving 3.9 s.
    const double interval = 60.0 / tempo * pulseIn16ths(top, bottom, compoundSettingOn) * 0.25;
    const int beats = std::max(1, numBeatsToCount(top, bottom, compoundSettingOn));
    return std::max(0.0, interval * bars * beats - graceNoteCompensation / kCountInSampleRate);
}

void CountIn::playCountInNumberOfBars(int bars, int tempo, int topNumber, int bottomNumber,
                                      int graceNoteCompensation, ShowNumber showNumber,
                                      Completion completion) {
    // A request made while counting acts as a toggle: it stops the running count-in and starts
    // nothing.
    if (isCounting_) {
        cancelCountIn();
        return;
    }
    stopTimers();
    pendingStart_.cancel();
    if (tempo < 1) {
        // Nothing to count at no tempo: playing starts straight away.
        DispatchQueue::main().async([alive = alive_, completion = std::move(completion)] {
            if (!alive.isCancelled() && completion) completion();
        });
        return;
    }
    isCounting_ = true;

    const bool compound = Preferences::shared().useCompoundTimeSignature();
    auto run = std::make_shared<Run>();
    run->bars = bars;
    run->beatsPerBar = std::max(1, numBeatsToCount(topNumber, bottomNumber, compound));
    run->interval = 60.0 / tempo * pulseIn16ths(topNumber, bottomNumber, compound) * 0.25;
    run->length = countInLength(bars, tempo, topNumber, bottomNumber, graceNoteCompensation, compound);
    run->showNumber = std::move(showNumber);
    run->completion = std::move(completion);

    // Every number is decoded now, so the first play of each is as quick as the rest.
    if (!speaker_) {
        // Bar numbers are spoken on each bar's first beat, so the highest number needed is the
        // larger of bars and beats per bar.
        const int highest = std::max(bars, run->beatsPerBar);
        for (int n = 1; n <= highest; ++n) SamplePlayer::shared().preloadSoundWithName(voiceName(n));
    }

    // A fresh token is needed because the previous one was just cancelled and would stop this
    // start too.
    pendingStart_ = CancelToken();
    DispatchQueue::main().async([this, alive = alive_, start = pendingStart_, run] {
        if (!alive.isCancelled() && !start.isCancelled()) begin(run);
    });
}

void CountIn::begin(const std::shared_ptr<Run>& run) {
    countInStartTime_ = MonotonicClock::now();
    if (run->showNumber) run->showNumber(1, 1);
    speak(1);
    // The start of playing keeps its own deadline, apart from the beat ticks.
    completionTimer_ = DispatchTimer::once(DispatchQueue::main(), run->length, [this, alive = alive_, run] {
        if (alive.isCancelled()) return;
        if (run->completion) run->completion();
        // The flag clears only after the completion has run, so isCounting() still reads true
        // inside it.
        isCounting_ = false;
    });
    countInTimer_ =
        DispatchTimer::repeating(DispatchQueue::main(), run->interval, [this, alive = alive_, run] {
            if (!alive.isCancelled()) tick(*run);
        });
}

void CountIn::tick(Run& run) {
    // Once every bar has been spoken, the repeating timer stops itself; starting playback is left
    // to the completion timer.
    if (run.bar > run.bars) {
        if (countInTimer_) countInTimer_->invalidate();
        isCounting_ = false;
        return;
    }
    // The numbers are those of this beat, taken now, not when a later reader looks.
    if (run.showNumber) run.showNumber(run.bar, run.beat);
    speak(run.beat == 1 ? run.bar : run.beat);
    // After the last counted beat of a bar, the beat wraps to 1 and the bar advances, so the next
    // tick speaks the new bar's number.
    if (++run.beat > run.beatsPerBar) {
        run.beat = 1;
        ++run.bar;
    }
}

void CountIn::speak(int number) {
    if (speaker_)
        speaker_(voiceName(number));
    else
        SamplePlayer::shared().playSoundWithName(voiceName(number));
}

void CountIn::stopTimers() {
    if (countInTimer_) countInTimer_->invalidate();
    if (completionTimer_) completionTimer_->invalidate();
    completionTimer_.reset();
}

void CountIn::cancelCountIn() {
    isCounting_ = false;
    pendingStart_.cancel();
    stopTimers();
}

}  // namespace tickora::engine
