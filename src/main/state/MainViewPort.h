// What the main screen's models ask of the screen, one interface per concern, so
// that each model sees only the part of the screen it drives and the concerns
// built later (the tempo keypad and display loop, the play visuals, the line
// actions and the mixer, saving and the menus) fill in their own part. Every
// call defaults to nothing: the models run, and the metronome plays, with no
// screen at all. The widget implements `MainViewPort`, the sum of them; tests
// fake the concern they look at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "main/state/AppDataServices.h"
#include "main/state/DisplayPollPort.h"
#include "main/state/LineActionPorts.h"
#include "main/state/PendulumAndProgress.h"
#include "main/state/PresetLoader.h"
#include "main/state/TempoSetterPorts.h"
#include "platform/NotificationCenter.h"

namespace tickora {

// A heads-up message: shown `afterDelay` seconds from now for `displayTime`
// seconds, or until its OK button is pressed.
struct InfoHUD {
    std::string title;
    std::string description;
    double displayTime = 0.0;
    double afterDelay = 0.0;
    bool withOkButton = false;
    bool stickAround = false;
};

// The controls and overlays of the transport: the start/stop button, the pause
// icon, heads-up messages, alerts and the tap-to-stop overlay of the alarm.
class TransportView {
  public:
    virtual ~TransportView() = default;
    virtual void setStartStopButtonPlaying(bool /*playing*/) {}
    virtual void refreshStartStopButton() {}
    // Paused: the icon fades to 0.8 and its button to 0.4 and takes taps (a tap
    // resumes); resumed: both fade out and the button ignores taps. Over 0.2 s.
    virtual void showPauseIcon(bool /*paused*/) {}
    virtual void showInfoHUD(const InfoHUD& /*hud*/) {}
    // Actions in the order given, the first a cancel when titled so.
    virtual void presentAlert(const std::string& /*title*/, const std::string& /*message*/,
                              std::vector<AlertChoice> /*actions*/) {}
    virtual void setTapToStopOverlayAlpha(double /*alpha*/) {}
    // On a tablet, the metronome page comes into view (the transcribe view was over it).
    virtual void showSequencerIfNotVisible() {}
};

// What shows only while playing: the pendulum, the big numbers, the rates
// display, full-screen notation and the counted-in numbers.
class PlayVisuals {
  public:
    virtual ~PlayVisuals() = default;
    virtual void bigNumbersAlpha(double /*alpha*/) {}
    virtual void showRatesUI(bool /*show*/) {}
    virtual void clearBigNumbersDisplay() {}
    virtual void setBigNumbersCounterText(const std::string& /*text*/) {}
    virtual void fullScreenNotation(bool /*on*/) {}
    virtual void turnOnFullScreenNotationIfAppropriate() {}
    virtual void flashTapTempoNumberWithNumber(int /*bar*/, int /*beat*/) {}
    // The engine's beat feedback, as it arrives on the main queue.
    virtual void flashScreen() {}
    virtual void flashLEDfor16thPartial(std::int64_t /*partial*/) {}
    virtual void newMetCycleStartedForMet(std::int64_t /*line*/) {}
};

// The redraws that follow a stop (the display poll copies the play position
// into the screen's DisplayPollView while playing).
class DisplayLoopView {
  public:
    virtual ~DisplayLoopView() = default;
    virtual void redrawMainScreenMetronomeThings() {}
};

// The repeats control and the count-down timer label.
class TimingView {
  public:
    virtual ~TimingView() = default;
    virtual void updateRepeatsWithRepeatsRemainingValue(std::int64_t /*remaining*/) {}
    // The label's colour: the playlist's override colour, or the primary button colour.
    virtual void setCountDownTimerOverridden(bool /*overridden*/) {}
    virtual void setCountDownTimerText(const std::string& /*text*/) {}
};

// The practice-event strip and the button that pops it out.
class PracticeLogView {
  public:
    virtual ~PracticeLogView() = default;
    virtual bool practiceEventPopOutButtonIsOn() { return false; }
    // Makes the pop-out button bounce (emphasis 18, bounce 25).
    virtual void drawAttentionToPracticeEventButton() {}
    // Only when the strip exists.
    virtual void showNewPracticeEvent() {}
    // The practice log's record of the loaded preset's name.
    virtual void setCurrentPresetName(const std::string& /*name*/) {}
};

// Operations of the screen's other concerns that the transport, the remote
// commands, the subscriptions and the tempo setter call: the shuffle lock, the
// rhythm editor, repeats, saving, the default preset, the transcribe view and
// the screen lock.
class ScreenOperations {
  public:
    virtual ~ScreenOperations() = default;
    // The loaded preset repeats without end (the repeats concern).
    virtual void tellCurrentPresetToLoop() {}
    // The undo copy, the flag and the save of an edited preset (the save concern).
    virtual void updatePreset(Preset&) {}
    // The edited preset loaded again into the playing holder, the named lines rewound.
    virtual void changesMadeSoReInitializePresetShouldResetMet0AndMet1(bool /*met0*/, bool /*met1*/,
                                                                       bool /*alsoResetRepsAndTimer*/) {}
    virtual bool haveWeReachedAutoShufflePoint() { return false; }
    virtual void pullShuffleLockSettingsFromPreset() {}
    virtual void showTranscribeViewIfAppropriateForPreset(Preset&) {}
    virtual void executeShuffleLockAction() {}
    virtual void editRudimentsForMet(std::int64_t /*line*/, std::int64_t /*highlightingLine*/) {}
    virtual void markCurrentlyLoadedPresetAndPlaylistAsModifiedNow() {}
    virtual void loadDefault() {}
    virtual void transcribeStart() {}
    virtual void transcribeStop() {}
    virtual void toggleQuickLook() {}
    virtual void toggleBigNumbers() {}
    virtual void showAirPlayMenu() {}
    virtual void toggleRecordEnable() {}
    virtual void showLibraryIfNotVisible() {}
    virtual void showGettingStarted() {}
    virtual void pdfOfNotation() {}
    virtual void recalcSizeAfterChange() {}
    virtual void updateMixerFromSystemVolume() {}
    // The screen lock's button and the orientation lock it sets.
    virtual void setLockButtonOn(bool /*on*/) {}
    virtual bool lockButtonIsOn() { return false; }
    virtual void setLockButtonAlpha(double /*alpha*/, double /*fadeSeconds*/) {}
    virtual void lockOrientation(bool /*locked*/) {}
};

// The handlers of the screen's subscriptions that belong to concerns built beside
// the transport. Each is named as the screen names it.
class SubscriptionHandlers {
  public:
    virtual ~SubscriptionHandlers() = default;
    virtual void handleTimerNotification(const Notification&) {}
    virtual void bottomBarCloseButtonTouched() {}
    virtual void updatePracticeLogRelatedElements() {}
    virtual void handleTriggerMethodNotification(const Notification&) {}
    virtual void showPlaylist() {}
    virtual void viewPresetsWithTag(const Notification&) {}
    virtual void viewPlaylistsWithTag(const Notification&) {}
    virtual void libraryViewDidLoad() {}
    virtual void listenerForPresetWasManuallyRenamed() {}
    virtual void listenerForPresetWasLoaded() {}
    virtual void panChanged(const Notification&) {}
    virtual void updateAudioSettingPrefs() {}
    virtual void updateDisplaySettingPrefs() {}
    virtual void updateAirturnKeyCommands() {}
    virtual void updateMultiplierImage() {}
    virtual void attemptToDownloadDemoFiles() {}
    virtual void showDidFinishLaunchingWithNoOptionsAlerts() {}
    virtual void showDidBecomeActiveAlerts() {}
    virtual void aPresetIsLoading() {}
    virtual void showDailyJournal() {}
    virtual void isMixerLockOn() {}
};

// The whole screen, as the widget implements it. The load refreshes come from
// the preset loader's display.
class MainViewPort : public PresetLoaderDisplay,
                     public TransportView,
                     public PlayVisuals,
                     public DisplayLoopView,
                     public TimingView,
                     public PracticeLogView,
                     public ScreenOperations,
                     public SubscriptionHandlers,
                     public TempoDisplayPort,
                     public DisplayPollView,
                     public PendulumView,
                     public PresetProgressView,
                     public LineActionsView {
  public:
    // PresetLoaderDisplay and SubscriptionHandlers both name these refreshes.
    void updateMultiplierImage() override {}
    void isMixerLockOn() override {}
    // The loader and the display poll both show a rate.
    void updateRateForMet(std::int64_t /*line*/, std::int64_t /*notes*/,
                          std::int64_t /*sixteenths*/) override {}
};

}  // namespace tickora
