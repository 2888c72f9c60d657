// What the main screen's models ask of the screen, one interface per concern, so
// that each model sees only the part of the screen it drives and the concerns
// built later (the tempo keypad and display loop, the play visuals, the line
// actions and the mixer, saving and the menus) fill in their own part. The
// widget implements `MainViewPort`, the sum of them, and answers every call;
// until it attaches, the models run, and the metronome plays, against the
// detached stand-in at the end of this file. Tests use the shared recording fakes.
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
    virtual void setStartStopButtonPlaying(bool /*playing*/) = 0;
    virtual void refreshStartStopButton() = 0;
    // Paused: the icon fades to 0.8 and its button to 0.4 and takes taps (a tap
    // resumes); resumed: both fade out and the button ignores taps. Over 0.2 s.
    virtual void showPauseIcon(bool /*paused*/) = 0;
    virtual void showInfoHUD(const InfoHUD& /*hud*/) = 0;
    // Actions in the order given, the first a cancel when titled so.
    virtual void presentAlert(const std::string& /*title*/, const std::string& /*message*/,
                              std::vector<AlertChoice> /*actions*/) = 0;
    virtual void setTapToStopOverlayAlpha(double /*alpha*/) = 0;
    // On a tablet, the metronome page comes into view (the transcribe view was over it).
    virtual void showSequencerIfNotVisible() = 0;
};

// What shows only while playing: the pendulum, the big numbers, the rates
// display, full-screen notation and the counted-in numbers.
class PlayVisuals {
  public:
    virtual ~PlayVisuals() = default;
    virtual void bigNumbersAlpha(double /*alpha*/) = 0;
    virtual void showRatesUI(bool /*show*/) = 0;
    virtual void clearBigNumbersDisplay() = 0;
    virtual void setBigNumbersCounterText(const std::string& /*text*/) = 0;
    virtual void fullScreenNotation(bool /*on*/) = 0;
    virtual void turnOnFullScreenNotationIfAppropriate() = 0;
    virtual void flashTapTempoNumberWithNumber(int /*bar*/, int /*beat*/) = 0;
    // The engine's beat feedback, as it arrives on the main queue.
    virtual void flashScreen() = 0;
    virtual void flashLEDfor16thPartial(std::int64_t /*partial*/) = 0;
    virtual void newMetCycleStartedForMet(std::int64_t /*line*/) = 0;
};

// The redraws that follow a stop (the display poll copies the play position
// into the screen's DisplayPollView while playing).
class DisplayLoopView {
  public:
    virtual ~DisplayLoopView() = default;
    virtual void redrawMainScreenMetronomeThings() = 0;
};

// The repeats control and the count-down timer label.
class TimingView {
  public:
    virtual ~TimingView() = default;
    virtual void updateRepeatsWithRepeatsRemainingValue(std::int64_t /*remaining*/) = 0;
    // The label's colour: the playlist's override colour, or the primary button colour.
    virtual void setCountDownTimerOverridden(bool /*overridden*/) = 0;
    virtual void setCountDownTimerText(const std::string& /*text*/) = 0;
};

// The practice-event strip and the button that pops it out.
class PracticeLogView {
  public:
    virtual ~PracticeLogView() = default;
    virtual bool practiceEventPopOutButtonIsOn() = 0;
    // Makes the pop-out button bounce (emphasis 18, bounce 25).
    virtual void drawAttentionToPracticeEventButton() = 0;
    // Only when the strip exists.
    virtual void showNewPracticeEvent() = 0;
    // The practice log's record of the loaded preset's name.
    virtual void setCurrentPresetName(const std::string& /*name*/) = 0;
};

// Operations of the screen's other concerns that the transport, the remote
// commands, the subscriptions and the tempo setter call: the shuffle lock, the
// rhythm editor, repeats, saving, the default preset, the transcribe view and
// the screen lock.
class ScreenOperations {
  public:
    virtual ~ScreenOperations() = default;
    // The loaded preset repeats without end (the repeats concern).
    virtual void tellCurrentPresetToLoop() = 0;
    // The undo copy, the flag and the save of an edited preset (the save concern).
    virtual void updatePreset(Preset&) = 0;
    // The edited preset loaded again into the playing holder, the named lines rewound.
    virtual void changesMadeSoReInitializePresetShouldResetMet0AndMet1(bool /*met0*/, bool /*met1*/,
                                                                       bool /*alsoResetRepsAndTimer*/) = 0;
    virtual bool haveWeReachedAutoShufflePoint() = 0;
    virtual void pullShuffleLockSettingsFromPreset() = 0;
    virtual void showTranscribeViewIfAppropriateForPreset(Preset&) = 0;
    virtual void executeShuffleLockAction() = 0;
    virtual void editRudimentsForMet(std::int64_t /*line*/, std::int64_t /*highlightingLine*/) = 0;
    virtual void markCurrentlyLoadedPresetAndPlaylistAsModifiedNow() = 0;
    virtual void loadDefault() = 0;
    virtual void transcribeStart() = 0;
    virtual void transcribeStop() = 0;
    // The seconds the shown song has really played since it was loaded.
    virtual double transcribeSecondsPlayed() = 0;
    virtual void toggleQuickLook() = 0;
    virtual void toggleBigNumbers() = 0;
    virtual void showAirPlayMenu() = 0;
    virtual void toggleRecordEnable() = 0;
    virtual void showLibraryIfNotVisible() = 0;
    virtual void showGettingStarted() = 0;
    virtual void pdfOfNotation() = 0;
    virtual void recalcSizeAfterChange() = 0;
    virtual void updateMixerFromSystemVolume() = 0;
    // The screen lock's button and the orientation lock it sets.
    virtual void setLockButtonOn(bool /*on*/) = 0;
    virtual bool lockButtonIsOn() = 0;
    virtual void setLockButtonAlpha(double /*alpha*/, double /*fadeSeconds*/) = 0;
    virtual void lockOrientation(bool /*locked*/) = 0;
};

// The handlers of the screen's subscriptions that belong to concerns built beside
// the transport. Each is named as the screen names it.
class SubscriptionHandlers {
  public:
    virtual ~SubscriptionHandlers() = default;
    virtual void handleTimerNotification(const Notification&) = 0;
    virtual void bottomBarCloseButtonTouched() = 0;
    virtual void updatePracticeLogRelatedElements() = 0;
    virtual void handleTriggerMethodNotification(const Notification&) = 0;
    virtual void showPlaylist() = 0;
    virtual void viewPresetsWithTag(const Notification&) = 0;
    virtual void viewPlaylistsWithTag(const Notification&) = 0;
    virtual void libraryViewDidLoad() = 0;
    virtual void listenerForPresetWasManuallyRenamed() = 0;
    virtual void listenerForPresetWasLoaded() = 0;
    virtual void panChanged(const Notification&) = 0;
    virtual void updateAudioSettingPrefs() = 0;
    virtual void updateDisplaySettingPrefs() = 0;
    virtual void updateAirturnKeyCommands() = 0;
    virtual void updateMultiplierImage() = 0;
    virtual void attemptToDownloadDemoFiles() = 0;
    virtual void showDidFinishLaunchingWithNoOptionsAlerts() = 0;
    virtual void showDidBecomeActiveAlerts() = 0;
    virtual void aPresetIsLoading() = 0;
    virtual void showDailyJournal() = 0;
    virtual void isMixerLockOn() = 0;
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
    // PresetLoaderDisplay and SubscriptionHandlers both name these refreshes;
    // the widget answers each once for both.
    void updateMultiplierImage() override = 0;
    void isMixerLockOn() override = 0;
    // The loader and the display poll both show a rate.
    void updateRateForMet(std::int64_t line, std::int64_t notes, std::int64_t sixteenths) override = 0;
};

// Before the widget attaches: the models run and the metronome plays with no screen; nothing shows, and
// questions to the screen answer as a freshly opened one would.
class DetachedMainViewPort final : public MainViewPort {
  public:
    void hideTimeSigIfAppropriate(bool, bool) override {}
    void updateRatesDisplayForEmptyMet(bool, bool) override {}
    void reloadMetronomeView(std::int64_t) override {}
    void configureQuickSettingsButtons() override {}
    void updateMixerVolumes() override {}
    void updateStaticUI() override {}
    void updateMuteButtonForMet(std::int64_t) override {}
    void updateSwingLabelForMet(std::int64_t) override {}
    void updateSeqLayoutHidingSeq2(bool) override {}
    void layoutChanged() override {}
    void isMixerLockOn() override {}
    void setTimeSignatureLabels(std::int64_t, const std::string&, const std::string&) override {}
    void updateLedTimeSig(std::int64_t, std::int64_t) override {}
    void updateRateForMet(std::int64_t, std::int64_t, std::int64_t) override {}
    void updateTempoUI(std::int64_t, std::int64_t) override {}
    void resetRepeats(std::int64_t, bool, bool) override {}
    void updateCountDownTimerLabel(std::int64_t) override {}
    void resetCountdownTimerLabel() override {}
    void restartCountdownTimerLabel() override {}
    void hideHUDs() override {}
    void updateMultiplierImage() override {}
    void updateBigNumbers(const std::string&, const std::string&) override {}
    void setStartStopButtonPlaying(bool) override {}
    void refreshStartStopButton() override {}
    void showPauseIcon(bool) override {}
    void showInfoHUD(const InfoHUD&) override {}
    void presentAlert(const std::string&, const std::string&, std::vector<AlertChoice>) override {}
    void setTapToStopOverlayAlpha(double) override {}
    void showSequencerIfNotVisible() override {}
    void bigNumbersAlpha(double) override {}
    void showRatesUI(bool) override {}
    void clearBigNumbersDisplay() override {}
    void setBigNumbersCounterText(const std::string&) override {}
    void fullScreenNotation(bool) override {}
    void turnOnFullScreenNotationIfAppropriate() override {}
    void flashTapTempoNumberWithNumber(int, int) override {}
    void flashScreen() override {}
    void flashLEDfor16thPartial(std::int64_t) override {}
    void newMetCycleStartedForMet(std::int64_t) override {}
    void redrawMainScreenMetronomeThings() override {}
    void updateRepeatsWithRepeatsRemainingValue(std::int64_t) override {}
    void setCountDownTimerOverridden(bool) override {}
    void setCountDownTimerText(const std::string&) override {}
    bool practiceEventPopOutButtonIsOn() override { return {}; }
    void drawAttentionToPracticeEventButton() override {}
    void showNewPracticeEvent() override {}
    void setCurrentPresetName(const std::string&) override {}
    void tellCurrentPresetToLoop() override {}
    void updatePreset(Preset&) override {}
    void changesMadeSoReInitializePresetShouldResetMet0AndMet1(bool, bool, bool) override {}
    bool haveWeReachedAutoShufflePoint() override { return {}; }
    void pullShuffleLockSettingsFromPreset() override {}
    void showTranscribeViewIfAppropriateForPreset(Preset&) override {}
    void executeShuffleLockAction() override {}
    void editRudimentsForMet(std::int64_t, std::int64_t) override {}
    void markCurrentlyLoadedPresetAndPlaylistAsModifiedNow() override {}
    void loadDefault() override {}
    void transcribeStart() override {}
    void transcribeStop() override {}
    double transcribeSecondsPlayed() override { return 0; }
    void toggleQuickLook() override {}
    void toggleBigNumbers() override {}
    void showAirPlayMenu() override {}
    void toggleRecordEnable() override {}
    void showLibraryIfNotVisible() override {}
    void showGettingStarted() override {}
    void pdfOfNotation() override {}
    void recalcSizeAfterChange() override {}
    void updateMixerFromSystemVolume() override {}
    void setLockButtonOn(bool) override {}
    bool lockButtonIsOn() override { return {}; }
    void setLockButtonAlpha(double, double) override {}
    void lockOrientation(bool) override {}
    void handleTimerNotification(const Notification&) override {}
    void bottomBarCloseButtonTouched() override {}
    void updatePracticeLogRelatedElements() override {}
    void handleTriggerMethodNotification(const Notification&) override {}
    void showPlaylist() override {}
    void viewPresetsWithTag(const Notification&) override {}
    void viewPlaylistsWithTag(const Notification&) override {}
    void libraryViewDidLoad() override {}
    void listenerForPresetWasManuallyRenamed() override {}
    void listenerForPresetWasLoaded() override {}
    void panChanged(const Notification&) override {}
    void updateAudioSettingPrefs() override {}
    void updateDisplaySettingPrefs() override {}
    void updateAirturnKeyCommands() override {}
    void attemptToDownloadDemoFiles() override {}
    void showDidFinishLaunchingWithNoOptionsAlerts() override {}
    void showDidBecomeActiveAlerts() override {}
    void aPresetIsLoading() override {}
    void showDailyJournal() override {}
    void showWaitingForNextCycleHUD(const std::string&, const std::string&) override {}
    void showTimedHUD(const std::string&, double, double) override {}
    void hideTempoHUDs() override {}
    void setTempoMultiplierLabel(const std::string&) override {}
    void tapTempoActive() override {}
    std::int64_t currentPage() override { return 1; }
    bool isLibraryPageVisible() override { return {}; }
    void presentTempoEntry(std::shared_ptr<TempoEntryModel>, bool) override {}
    void dismissTempoEntry() override {}
    void setBigNumbersPercentComplete(float) override {}
    void updateRhythmPanel(std::int64_t, const RhythmPanelPosition&) override {}
    void rebuildCalculatedLineViews(std::int64_t) override {}
    void updateCurrentCycle(std::int64_t, std::int64_t) override {}
    bool rateNumbersVisible() override { return true; }
    void rotateLineForMet(std::int64_t, double) override {}
    void flashLedForMet(std::int64_t, std::int64_t, double) override {}
    void updatePresetTitle(const std::string&) override {}
    void setPendulumAlpha(double) override {}
    void setPendulumFrame(const PendulumFrame&) override {}
    void animatePendulumToX(double, double) override {}
    double pendulumTravelWidth() override { return {}; }
    void setPresetProgress(float) override {}
    MixerPanelPort* showVolumeMixer(double, bool) override { return {}; }
    void dismissVolumeMixer() override {}
    bool isMixerButtonOn() override { return {}; }
    void setMixerButtonOn(bool) override {}
    void showVolumeChangeDisplay(const std::string&, const std::string&) override {}
    void hideVolumeChangeDisplay() override {}
    void setVolumeChangeValueText(const std::string&) override {}
    void setPracticeEventEditorShown(bool) override {}
    void setPracticeEventPopOutButtonOn(bool) override {}
    void showBigNumbersDemo() override {}
    void setPanelVolumeForLine(std::int64_t, std::int64_t, std::int64_t) override {}
    void updateSwingLabelWithDelay(std::int64_t, std::int64_t, std::int64_t) override {}
    void setPanelStoredZoom(std::int64_t, double) override {}
    void setMuteButtonSelected(std::int64_t, bool) override {}
    ViewRect rhythmPanelFrame(std::int64_t) override { return {}; }
    ViewRect sequencerParentFrame() override { return {}; }
    double mainViewWidth() override { return {}; }
    double mainViewHeight() override { return {}; }
    void updateShuffleLockStrip(const ShuffleStripState&) override {}
    void setShuffleCounterTitle(const std::string&) override {}
    void showShuffleLockHUD(std::int64_t, const std::string&) override {}
    void drawAttentionToShuffleButton(ShuffleStripButton) override {}
    void setSessionTimerBarItem(bool) override {}
    void setSessionTimerButton(const std::string&, bool) override {}
    void showTipAboutRLKHFaders() override {}
};

}  // namespace tickora
