// Starting, pausing and stopping the metronome. The engine plays from `start` to
// the full stop `stopBecauseOfEdit`; a pause keeps the engine's place and stops
// the output unit. A start may wait for a count-in, and a loaded playlist item
// is started by the library screen, which runs the playlist transport.
//
// Playing holds one bulk job of the store (its refreshes pause while playing):
// exactly one YES at the start and its NO at the stop, however the two are
// called. Main thread.
#pragma once

#include <memory>

#include "main/state/MainViewContext.h"
#include "platform/DispatchTimer.h"

namespace tickora {

class OutputUnitTransport;
class PracticeLogger;
class TimingAndRepeats;
class TimerLabel;
class TKAudiobus;

inline constexpr const char* kNC_TickoraStarted = "kNC_TickoraStarted";
inline constexpr const char* kNC_TickoraStopped = "kNC_TickoraStopped";
inline constexpr const char* kNC_TickoraStoppedCheckJumpToTop = "kNC_TickoraStoppedCheckJumpToTop";
inline constexpr const char* kNC_UpdatePracticeEventEditorTodayProgress =
    "kNC_UpdatePracticeEventEditorTodayProgress";

inline constexpr const char* kNoRhythmSetTitle = "No Rhythm Set";
inline constexpr const char* kNoRhythmSetMessage =
    "Rhythm 1 must not be empty.\nMetronome sounds are based on the time signature of Rhythm 1.";
inline constexpr const char* kEnterRhythmAction = "Enter Rhythm";
inline constexpr const char* kCancelAction = "Cancel";
inline constexpr const char* kPausedTitle = "Paused";
// The screen says "Click" where a phone says "Tap".
inline constexpr const char* kPausedDescription = "Tap anywhere to resume";
inline constexpr const char* kResumedTitle = "Resumed";

class Transport {
  public:
    static constexpr double kPauseHUDSeconds = 2.2;
    static constexpr double kPauseHUDDelay = 0.2;

    Transport(MainViewContext& context, PracticeLogger& logger, OutputUnitTransport& output,
              TimingAndRepeats& timing, TimerLabel& timerLabel);
    ~Transport();
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    // The play button, the rates display, the keyboard and remote commands.
    void toggleStartStop();
    // The library's play button.
    void toggleStartStopFromLibrary();
    void start();
    // The full stop. `byEdit`: an editor stops playing to change what plays, and
    // the output unit stops as well.
    void stopBecauseOfEdit(bool byEdit);
    void stopAudioUnit();
    // Pauses a playing metronome, or resumes a paused one; nothing while stopped.
    void togglePause();
    void InterruptionListenerCalled();
    void prevItemTouched();
    void nextItemTouched();
    // The display loop: every frame while playing.
    void toggleUIUpdateTimerSetOn(bool on);

    // The inter-app audio wrapper, asked before the unit stops; none on Linux.
    void setAudiobusWrapper(TKAudiobus* wrapper) { audiobusWrapper_ = wrapper; }
    bool bulkJobHeld() const { return bulkJobHeld_; }
    bool uiUpdateTimerRunning() const;

  private:
    void playCountIn(std::int64_t bars);
    void showNoRhythmSetAlert();
    void holdBulkJob(bool hold);
    bool shouldStopOutputUnit(bool byEdit) const;

    MainViewContext& c_;
    PracticeLogger& logger_;
    OutputUnitTransport& output_;
    TimingAndRepeats& timing_;
    TimerLabel& timerLabel_;
    TKAudiobus* audiobusWrapper_ = nullptr;
    bool bulkJobHeld_ = false;
};

}  // namespace tickora
