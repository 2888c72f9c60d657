/*
 * Does the main screen's timing work for the tempo setter and the timer label. Tempo and timing go
 * through the loader and the engine. The engine's frame counts per holder become the app's seconds
 * figures. The count-down label is set up and given its text. The playlist's auto-advance settings
 * are copied into the engine state. The playing holder is c_.currentHolder() and the spare one is
 * 1 - current. Timing figures are always read from the playing holder. Each full computation, and
 * each installed staged tempo, stamps the recalculation date.
 */
#include "main/state/TimingAndRepeats.h"

#include <cmath>
#include <cstdio>

#include "engine/EngineConstants.h"
#include "platform/audio/AudioSession.h"
#include "platform/data/UserDefaults.h"

namespace tickora {

namespace {

// The engine's notice comes this many frames before the end of a pattern ahead
// of the moment the screen should know of it.
constexpr double kNoticeFramesOfScreen = 2000.0;
// Frame counts in the engine state are turned into seconds at this rate.
constexpr double kFramesPerSecond = 44100.0;

// Only Bluetooth A2DP, Bluetooth LE and AirPlay outputs count as wireless.
bool isWireless(const std::string& portType) {
    return portType == kAudioSessionPortBluetoothA2DP || portType == kAudioSessionPortBluetoothLE ||
           portType == kAudioSessionPortAirPlay;
}

}  // namespace

TimingAndRepeats::TimingAndRepeats(MainViewContext& context, TimerLabel& timerLabel)
    : c_(context), timerLabel_(timerLabel) {
    // Both delegate calls below check that the label is this one, so other labels fall back to
    // their own behaviour.
    timerLabel_.setDelegate(this);
}

// ---------------------------------------------------------------- tempo and timing

void TimingAndRepeats::updateTempo() {
    // The current holder is done first, then the spare one. With holder 0 current, the order is 0,
    // then 1.
    const std::size_t current = c_.currentHolder();
    updateTempoForHolder(current);
    updateTempoForHolder(1 - current);
}

void TimingAndRepeats::updateTempoForHolder(std::size_t holder) {
    // The loader brings the global state's tempo figures up to date, writes the
    // holder's tempo and refreshes the tempo control.
    c_.loader.updateTempoForHolder(holder);
    // Read after the loader call, so the library is told the figures the loader has just brought
    // up to date.
    const std::int64_t underlying = c_.appData.tempoUnderlyingTempo;
    const std::int64_t decimal = c_.appData.tempoBeingUsedDecimalPortion;
    // Tempo figures are captured by value. When no library is registered, nobody is told.
    c_.onMain([&c = c_, underlying, decimal] {
        if (c.library) c.library->tempoChangedTo(underlying, decimal);
    });
}

void TimingAndRepeats::updateTempoUI() {
    AppData& app = c_.appData;
    auto preset = app.currentlyLoadedPreset();
    // With the tempo lock on, or no preset loaded, the decimal is the app's decimal in use.
    // Otherwise it is the preset's own tempo decimal.
    const std::int64_t decimal =
        app.tempoLockIsOn || !preset ? app.tempoBeingUsedDecimalPortion : preset->tempoDecimalValue();
    const std::int64_t tempo = app.tempoBeingUsed, underlying = app.tempoUnderlyingTempo;
    c_.onMain([&c = c_, tempo, underlying, decimal] {
        c.view->updateTempoUI(tempo, decimal);
        if (c.library) c.library->tempoChangedTo(underlying, decimal);
    });
}

void TimingAndRepeats::computeMetronomeTiming() {
    // Only the current holder is timed, with the declaration's default previous tempo. The date is
    // stamped after that.
    computeMetronomeTimingForHolder(c_.currentHolder());
    markThatTempoRecalcHappened();
}

// Times both holders without stamping the recalculation date.
void TimingAndRepeats::resetTemposForBothHolders() {
    const std::size_t current = c_.currentHolder();
    computeMetronomeTimingForHolder(current);
    computeMetronomeTimingForHolder(1 - current);
}

void TimingAndRepeats::computeMetronomeTimingForHolder(std::size_t holder, std::int64_t previousTempo) {
    auto& st = c_.state();
    const bool current = holder == c_.currentHolder();
    // There are three cases. The current holder, given a previous tempo or while the engine plays,
    // goes through changeTempo at once (last argument false), which keeps the position. Any holder
    // of a stopped engine is timed directly. The spare holder of a playing engine is skipped and
    // publishes nothing. Example: stopped, holder 1 current, previous tempo 120, gives changeTempo
    // for holder 1.
    if (current && (previousTempo >= 1 || st.isPlaying)) {
        // The engine stages it for the playing holder, so the callback never reads
        // half-written lists, and keeps the musical position.
        c_.engine.changeTempo(st.tempo[holder], previousTempo, c_.appData.tempoMultiplierTypeValue, false);
    } else if (!st.isPlaying) {
        c_.engine.computeMetronomeTimingForHolder(holder);
    } else {
        // The spare holder of a playing engine was timed when it was loaded; it
        // may be switched in at any cycle end, so it is left alone.
        return;
    }
    // Published even after timing the spare holder, because the figures are always read from the
    // current holder.
    publishTimingFigures();
}

void TimingAndRepeats::stageTempoForNextCycle(std::int64_t previousTempo) {
    const std::size_t h = c_.currentHolder();
    // Differs from the immediate path only in its last argument, true here.
    c_.engine.changeTempo(c_.state().tempo[h], previousTempo, c_.appData.tempoMultiplierTypeValue, true);
}

void TimingAndRepeats::stagedTempoInstalled() {
    // No engine call: the timing is already installed, and only the figures and the date follow
    // it.
    publishTimingFigures();
    markThatTempoRecalcHappened();
}

void TimingAndRepeats::publishTimingFigures() {
    // The figures of the holder that plays: timing the spare holder last (as a
    // start does) must not leave the spare holder's notice in their place.
    auto& st = c_.state();
    AppData& app = c_.appData;
    const std::size_t current = c_.currentHolder();
    // Example: 441 grace frames give 0.01 s.
    app.graceNoteSecondsDelay = float(double(st.graceDelayFrames[current]) / kFramesPerSecond);
    // The notice is moved 2000 frames later for the screen. Example: 46305 frames before the end
    // gives (46305 − 2000) / 44100 ≈ 1.0047 s.
    app.secondsBeforeEndOfPatternToNotify =
        float((double(st.notifyFramesBeforeEnd[current]) - kNoticeFramesOfScreen) / kFramesPerSecond);
    // The UI latency is the grace delay plus the wireless latency last found by updateUILatency.
    app.UILatency = app.graceNoteSecondsDelay + app.bluetoothHeadphoneLatency;
}

void TimingAndRepeats::markThatTempoRecalcHappened() {
    c_.properties.dateLastPlayedOrChangedTempo = Date::now();
}

void TimingAndRepeats::updateUILatency() {
    float latency = 0.0f;
    auto& defaults = UserDefaults::standardUserDefaults();
    // Each output's name and port type are written to the defaults in turn. After the loop they
    // hold the first wireless output, where the loop stops, or else the last output.
    for (const auto& port : AudioSession::sharedInstance().currentRouteOutputs()) {
        defaults.setObject(Value(port.portName), kNameOfOutputDevice);
        defaults.setObject(Value(port.portType), kNameOfPortForOutputDevice);
        if (isWireless(port.portType)) {
            latency = kWirelessLatencySeconds;
            break;
        }
    }
    AppData& app = c_.appData;
    // With no outputs, or no wireless one, the latency is 0.
    app.bluetoothHeadphoneLatency = latency;
    app.UILatency = app.graceNoteSecondsDelay + latency;
}

// ---------------------------------------------------------------- repeats and timer

void TimingAndRepeats::updateRepeats() {
    updateRepeatsForHolder(c_.currentHolder());
}

void TimingAndRepeats::updateRepeatsForHolder(std::size_t holder) {
    c_.loader.updateRepeatsForHolder(holder);
}

void TimingAndRepeats::refreshRepsLabel() {
    // Shows only the repeats left on the playing holder.
    c_.timingView().updateRepeatsWithRepeatsRemainingValue(c_.state().repeatsRemaining[c_.currentHolder()]);
}

void TimingAndRepeats::updateCountDownTimer() {
    // The loader sets the engine's timer and, through the screen, this label.
    c_.loader.updateCountDownTimer();
    const auto& item = c_.appData.currentlyLoadedSetlistSong;
    // Either override on the loaded item marks the timer as overridden. With no item loaded, it is
    // not.
    const bool overridden =
        item && (item->overrideRepeatsEnabledValue() || item->overrideTimerEnabledValue());
    c_.onMain([&c = c_, overridden] { c.timingView().setCountDownTimerOverridden(overridden); });
}

void TimingAndRepeats::showCountDownTime(std::int64_t seconds) {
    // Sets the label to count down from `seconds` without starting it. A running label counts on
    // from the full time.
    timerLabel_.setTimerType(TimerLabel::Type::countDown);
    timerLabel_.setCountDownTime(double(seconds));
    timerLabel_.reset();
}

void TimingAndRepeats::resetCountDownLabel() {
    // Switches to counting up from zero, and stays running or paused as it was.
    timerLabel_.setTimerType(TimerLabel::Type::countUp);
    timerLabel_.reset();
}

void TimingAndRepeats::restartCountDownLabel() {
    timerLabel_.reset();
    timerLabel_.start();
}

std::string TimingAndRepeats::timerText(double t) {
    // Seconds and minutes come from the truncated whole seconds, hours from t / 3600. Examples: 45
    // gives 45s, 90 gives 01m30s, 3725 gives 1h02m05s, and 90000 gives 25h00m00s.
    const auto whole = static_cast<long>(t);
    const long seconds = whole % 60, minutes = whole / 60 % 60, hours = static_cast<long>(t / 3600.0);
    char text[48];
    if (hours > 23)
        std::snprintf(text, sizeof text, "%02ldh%02ldm%02lds", hours, minutes, seconds);
    else if (hours >= 1)
        std::snprintf(text, sizeof text, "%01ldh%02ldm%02lds", hours, minutes, seconds);
    else if (minutes >= 1)
        std::snprintf(text, sizeof text, "%02ldm%02lds", minutes, seconds);
    else
        std::snprintf(text, sizeof text, "%02lds", seconds);
    return text;
}

std::optional<std::string> TimingAndRepeats::customTextForTime(TimerLabel& label, double t) {
    // Other labels get no custom text and fall back to their own format.
    if (&label != &timerLabel_) return std::nullopt;
    // Under a tenth of a second left on a count-down, the stopping text is shown instead of a
    // time.
    if (t < 0.1 && label.timerType() == TimerLabel::Type::countDown) return std::string(kCountDownStopping);
    // A NaN or negative time is replaced by the engine state's timer start seconds.
    if (std::isnan(t) || t < 0.0) t = double(c_.state().timerStartSeconds);
    std::string text = timerText(t);
    // In timer mode 1 of the playing holder, the same text also goes to the big numbers counter.
    if (c_.state().timerMode[c_.currentHolder()] == 1) c_.visuals().setBigNumbersCounterText(text);
    return text;
}

void TimingAndRepeats::countDownFinished(TimerLabel& label) {
    if (&label != &timerLabel_) return;
    AppData& app = c_.appData;
    auto preset = app.currentlyLoadedPreset();
    // These are the same checks as queueTimerAlarm, with one more: the engine must also be
    // playing.
    if (!preset || !preset->countDownAlarmIsOn()) return;
    if (const auto& item = app.currentlyLoadedSetlistSong) {
        auto playlist = item->setlist();
        if (playlist && playlist->autoAdvanceContinuePlayingValue() && app.playCalledByAutoAdvance) return;
    }
    if (!c_.state().isPlaying) return;
    // The flag is set before the stop hook is called. With no hook set, only the flag changes.
    app.timerIsWaitingToPlay = true;
    if (stopAtEndOfCountOff_) stopAtEndOfCountOff_();
}

// ---------------------------------------------------------------- end of an item in a playlist

void TimingAndRepeats::updateAutoAdvanceContinuePlaying(bool continuePlaying) {
    auto& st = c_.state();
    st.autoAdvanceContinuePlaying = continuePlaying;
    // Without a loaded playlist, the cues come from a default-constructed PlaylistCues.
    const PlaylistCues cues = c_.appData.isSetlistLoaded() ? AppDataServices::cues() : PlaylistCues{};
    st.autoVoiceCue = cues.autoVoiceCue;
    st.voiceCue34 = cues.voiceCue34;
    st.cueOneBar = cues.cue1Bar;
}

void TimingAndRepeats::updateNextAvailableItemWillPlayWhenReached(bool willPlay) {
    c_.state().nextItemWillPlayWhenReached = willPlay;
}

void TimingAndRepeats::autoAdvanceEnded() {
    // Only continue-playing is cleared. The cue settings stay as they were.
    c_.state().autoAdvanceContinuePlaying = false;
}

void TimingAndRepeats::updateAutoAdvanceSoundInState() {
    // The advance sound is set only for a loaded item whose playlist continues on its own and
    // whose cues ask for the sound. Otherwise it is false.
    bool play = false;
    if (const auto& item = c_.appData.currentlyLoadedSetlistSong) {
        auto playlist = item->setlist();
        play = playlist && playlist->autoAdvanceContinuePlayingValue() &&
               AppDataServices::cues().playSoundWhenAdvancing;
    }
    c_.state().playSoundWhenAdvancing = play;
}

}  // namespace tickora
