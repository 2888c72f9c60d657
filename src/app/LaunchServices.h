// The launch sequence, in the application delegate's order, run by the
// application and, with a window that no one sees, by the tests: the settings
// with their mirrored keys, the readers that lower layers ask for settings and
// screen facts, the services the store's entities ask of the layers above it,
// the object store with its work once it is ready (the start-up tasks among
// it), the crashed-last-run check; then the audio with its error alert and its
// recording, the window, and the steps that end the launch; then what the
// life-cycle hooks record.
#pragma once

#include <functional>
#include <memory>

#include "engine/AudioEngine.h"
#include "main/state/MainViewNotifications.h"
#include "platform/NotificationCenter.h"

namespace tickora {

namespace engine {
class SamplerEngine;
}

class AudioErrorAlertPresenter;
class LockScreenTransport;
class MainViewController;
class RecordedAudioSaver;
class SampleSetLoading;
class StoreInUseAlert;
class WindowGreetings;
class CrashNotice;
class ViewController;
class Window;

// Each step of the store-ready work opens a developer-log line with this prefix
// and the step's name.
inline constexpr const char* kStoreReadyStepPrefix = "Store ready: ";

// Call once on the main thread, after the application object exists and before
// the window: the settings, the keychain, the store, and the check of how the
// last run ended. The answer keeps the store's start-up work observed: the
// launch holds it for as long as the application lives.
[[nodiscard]] ScopedObserver startCoreServices();
// Call once the window shows: crash reporting starts, launch alerts are held
// back (a launch with a link, file or shortcut) or announced, and the audio is
// readied when `readyAudio` (both posts with `delegate` as the object). The
// crash state found at launch stays until the first screen has read it.
void finishLaunching(const void* delegate, bool launchedWithOptions, bool readyAudio = true);

// The life-cycle records: the diagnostics log, the settings on disk, and on a
// clean quit the removal of the crash lock.
void recordEnteredBackground();
void recordBecameActive();
void recordTermination();

// What lives as long as the application besides its screens: the audio (engine,
// output unit, samples, the single sounds over them), the main screen's model
// that runs it (readied by "kNC_SetUpToneUnit"), the lock-screen transport, the
// alert that reports audio errors, the recording's toggle ("kNC_toggleRecord")
// and the hand-over of a finished recording.
class ApplicationServices {
  public:
    // `window` answers the window that alerts and dialogs belong to.
    explicit ApplicationServices(std::function<Window*()> window);
    ~ApplicationServices();
    ApplicationServices(const ApplicationServices&) = delete;
    ApplicationServices& operator=(const ApplicationServices&) = delete;

    engine::AudioEngine& engine() { return engine_; }
    MainViewController& mainViewController() { return *mainViewController_; }
    RecordedAudioSaver& recordedAudioSaver() { return *saver_; }
    // The window the main screen goes into (null before there is one).
    Window* window() const { return window_ ? window_() : nullptr; }

  private:
    // A single sound (a tap click, a count-in) wants the output running; never
    // during a pause, which would play the paused metronome on.
    void startOutputForSingleSound();

    std::function<Window*()> window_;
    engine::AudioEngine engine_;
    std::unique_ptr<engine::SamplerEngine> sampler_;
    std::unique_ptr<SampleSetLoading> samples_;
    std::unique_ptr<MainViewController> mainViewController_;
    std::unique_ptr<LockScreenTransport> lockScreen_;
    std::shared_ptr<AudioErrorAlertPresenter> presenter_;
    std::shared_ptr<RecordedAudioSaver> saver_;
    ScopedObserver toggleRecord_;
};

struct LaunchedApplication {
    ~LaunchedApplication();
    // The store's start-up work, once the store is ready.
    ScopedObserver storeReady;
    bool shortcutGiven = false;
    std::unique_ptr<Window> window;
    std::unique_ptr<ApplicationServices> services;
    // Tells the user when another process holds the library.
    std::unique_ptr<StoreInUseAlert> storeInUse;
    // Greetings (sheets and notices that open by themselves) open one at a time.
    std::unique_ptr<WindowGreetings> greetings;
    // Tells the user, once, when the last run crashed.
    std::unique_ptr<CrashNotice> crashNotice;
};

struct LaunchSettings {
    // Readies the output unit and decodes the samples; tests that bring their
    // own output unit leave it off.
    bool readyAudio = true;
    // A launch that opens a link or file holds the launch alerts back.
    bool launchedWithOptions = false;
    // The object of the launch's notifications (the application delegate).
    const void* delegate = nullptr;
    // The launch's last step: loads what the main screen starts with and opens
    // the page of the launch's desktop shortcut, or shows the start page; answers
    // whether there was a shortcut. Only a launch without one clears the crash
    // state, so a shortcut launch keeps it for the screen it opens.
    std::function<bool()> openLaunchItem{};
};

// The whole launch: the core services, the launch counted, the application's
// services, the main window showing `rootViewController`, and the end of the
// launch. Returns what it made; `launched->shortcutGiven` is the last step's answer.
std::unique_ptr<LaunchedApplication> launchApplication(std::shared_ptr<ViewController> rootViewController,
                                                       LaunchSettings settings = {});
// The same with a root screen made once the application's services exist (the
// main screen plays through the engine they own).
std::unique_ptr<LaunchedApplication> launchApplication(
    const std::function<std::shared_ptr<ViewController>(ApplicationServices&)>& makeRootViewController,
    LaunchSettings settings = {});

}  // namespace tickora
