// The main metronome screen's model: the owner of the audio engine's platform
// side, and the composition of the screen's small models, one per concern:
//   Transport              start, pause and stop
//   CycleEvents            the engine's musical events on the main queue
//   OutputUnitTransport    running the output unit
//   AudioSessionController the audio set-up, the session, calls, the background, device loss
//   PracticeLogger         played stretches into the practice log
//   TimingAndRepeats       tempo, timing, repeats, the count-down label, end-of-item flags
//   TimerAlarm             the count-down and session alarms
//   RemoteCommands         pedals, the lock-screen transport, shortcuts, the screen lock
//   TempoSetter            every tempo change, the tempo keypad, taps and nudges
//   DisplayPoll            the per-frame poll of the play position, the static refresh
//   ChangePropagation      edits reported, rhythm changes applied at their line's cycle start
//   Pendulum, PresetProgress  the pendulum and the progress bar
//   MainViewTempoHost      the other models' answers to the tempo and display models
//   MainLineModels         the mixer and the actions on the rhythm lines
//   MainViewProperties     the screen's plain values
// It is made once, at launch, before the screen exists: it subscribes to what
// the screen answers, registers itself with the global state as the loaded
// item's controller, and pumps the engine's events. The widget attaches its
// `MainViewPort` later, the library its `TickoraPlayStateDelegate`.
// Main thread.
#pragma once

#include <memory>
#include <vector>

#include "engine/AudioEngine.h"
#include "main/state/AudioSessionController.h"
#include "main/state/ChangePropagation.h"
#include "main/state/CycleEvents.h"
#include "main/state/DisplayPoll.h"
#include "main/state/MainLineModels.h"
#include "main/state/MainViewContext.h"
#include "main/state/MainViewTempoHost.h"
#include "main/state/OutputUnitTransport.h"
#include "main/state/PendulumAndProgress.h"
#include "main/state/PracticeLogger.h"
#include "main/state/PresetLoader.h"
#include "main/state/RemoteCommands.h"
#include "main/state/TKAudiobus.h"
#include "main/state/TempoSetter.h"
#include "main/state/TimerAlarm.h"
#include "main/state/TimerLabel.h"
#include "main/state/TimingAndRepeats.h"
#include "main/state/Transport.h"

namespace tickora {

class ManagedObjectContext;

class MainViewController : public MainControllerPort {
  public:
    // How often the engine's events are handed to the main screen while
    // stopped; while playing, once per frame.
    static constexpr double kIdleEventInterval = 0.1;

    explicit MainViewController(engine::AudioEngine& engine);
    MainViewController(engine::AudioEngine& engine, AppData& appData);
    ~MainViewController() override;
    MainViewController(const MainViewController&) = delete;
    MainViewController& operator=(const MainViewController&) = delete;

    // The widget, once it exists; null: no screen.
    void setView(MainViewPort* view);
    MainViewPort& view() { return *context_.view; }
    // The library screen, the receiver of the play-state events; null: none.
    void setDelegate(TickoraPlayStateDelegate* library);
    TickoraPlayStateDelegate* delegate() const { return context_.library; }

    Transport& transport() { return transport_; }
    CycleEvents& cycleEvents() { return cycleEvents_; }
    OutputUnitTransport& outputUnit() { return output_; }
    AudioSessionController& audio() { return audio_; }
    PracticeLogger& practiceLogger() { return logger_; }
    TimingAndRepeats& timing() { return timing_; }
    TimerAlarm& alarm() { return alarm_; }
    RemoteCommands& remote() { return remote_; }
    TempoSetter& tempo() { return tempo_; }
    DisplayPoll& displayPoll() { return displayPoll_; }
    ChangePropagation& changes() { return changes_; }
    Pendulum& pendulum() { return pendulum_; }
    PresetProgress& progress() { return progress_; }
    TimerLabel& countDownTimerLabel2() { return countDownLabel_; }
    PresetLoader& loader() { return loader_; }
    MainLineModels& lines() { return lines_; }
    MainViewProperties& properties() { return context_.properties; }
    engine::AudioEngine& engine() { return context_.engine; }

    // The object store's main-thread context, fetched anew on every call.
    std::shared_ptr<ManagedObjectContext> managedObjectContext();
    // The inter-app audio wrapper follows its setting; its kit has no Linux
    // build, so there is never one and every message to it is lost.
    TKAudiobus* audiobusWrapper() { return nullptr; }
    void audiobusPrefChanged();
    void updateListenersAboutPlayStateChange();

    // ------------------------------------------------------------ what the global state calls
    void updateAutoAdvanceContinuePlaying(bool continuePlaying) override;
    void addToPracticeLog() override;
    void pullShuffleLockSettingsFromPreset() override;
    void showTranscribeViewIfAppropriateForPreset(Preset& preset) override;
    void initializePreset() override;
    void initializePresetIntoBackupHolder() override;
    void resetMetronome() override;

  private:
    class LoaderDisplay;
    void initialize();
    void subscribe(const char* name, std::function<void(const Notification&)> handler);

    MainViewContext context_;
    PresetLoader loader_;
    std::unique_ptr<LoaderDisplay> loaderDisplay_;
    TimerLabel countDownLabel_;
    PracticeLogger logger_;
    OutputUnitTransport output_;
    TimingAndRepeats timing_;
    TimerAlarm alarm_;
    Transport transport_;
    CycleEvents cycleEvents_;
    AudioSessionController audio_;
    RemoteCommands remote_;
    MainViewTempoHost tempoHost_;
    TempoSetter tempo_;
    PresetProgress progress_;
    Pendulum pendulum_;
    ChangePropagation changes_;
    DisplayPoll displayPoll_;
    MainLineModels lines_;
    std::vector<ScopedObserver> observers_;
};

}  // namespace tickora
