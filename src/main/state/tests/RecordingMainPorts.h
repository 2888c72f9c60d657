// The shared recording fakes of the main screen's ports.
// Each call is recorded by name (RecordedPortCalls); queries answer as a freshly
// made screen would not be asked to: empty, zero or false. A test fake derives
// from the recording fake of its port and overrides only what it looks at.
#pragma once

#include "main/state/BeatFeedback.h"
#include "main/state/MainScreenPort.h"
#include "main/state/MainViewPort.h"
#include "main/state/MenusAndPromptsPort.h"
#include "main/state/RatesDisplayModel.h"
#include "main/state/RhythmPanelModel.h"
#include "main/state/TempoEntryModel.h"
#include "main/state/tests/RecordedPortCalls.h"

namespace tickora {

// Fake of the main screen's transport controls. Commands record their name, and both state queries
// answer false, as for a stopped engine with recording off.
class RecordingMainScreenTransport : public MainScreenTransport, public RecordedPortCalls {
  public:
    void toggleStartStop() override { recordPortCall("toggleStartStop"); }
    void start() override { recordPortCall("start"); }
    void stopBecauseOfEdit(bool) override { recordPortCall("stopBecauseOfEdit"); }
    // The function number is not kept, so every function logs the same "executeFunction" entry.
    void executeFunction(std::int64_t) override { recordPortCall("executeFunction"); }
    void tempoTweakJumpWithDirectionUp(bool) override { recordPortCall("tempoTweakJumpWithDirectionUp"); }
    // The first digit is dropped.
    void showTempoControllerWithFirstDigit(std::int64_t) override {
        recordPortCall("showTempoControllerWithFirstDigit");
    }
    // The line index is dropped, so edits of different rhythms log alike.
    void editRhythm(std::int64_t) override { recordPortCall("editRhythm"); }
    void repeatsButtonTouched() override { recordPortCall("repeatsButtonTouched"); }
    // The tempo value is not kept; a test that checks the tempo set needs an override.
    void setTempoWithValue(std::int64_t) override { recordPortCall("setTempoWithValue"); }
    // Records even though const, through the mutable log; {} for bool is false, so the engine
    // always reads as stopped.
    bool engineIsPlaying() const override {
        recordPortCall("engineIsPlaying");
        return {};
    }
    // Likewise false: recording never reads as enabled.
    bool recordEnabled() const override {
        recordPortCall("recordEnabled");
        return {};
    }
    void muteTouched(std::int64_t) override { recordPortCall("muteTouched"); }
    void timeSigButtonTouched(std::int64_t) override { recordPortCall("timeSigButtonTouched"); }
    void callCountDownTimer() override { recordPortCall("callCountDownTimer"); }
    void showSessionTimer() override { recordPortCall("showSessionTimer"); }
    void shuffleStripButtonTouched(std::int64_t) override { recordPortCall("shuffleStripButtonTouched"); }
    void shuffleCounterTouched() override { recordPortCall("shuffleCounterTouched"); }
    void updateMultiplierImage() override { recordPortCall("updateMultiplierImage"); }
};

// Fake of the beat-feedback view. Every method is a command that records its name only; timings,
// counts and texts are discarded.
class RecordingBeatFeedbackView : public BeatFeedbackView, public RecordedPortCalls {
  public:
    void movePendulum() override { recordPortCall("movePendulum"); }
    // The number, the duration and the further count are all dropped; a test that checks which
    // number flashed needs its own override.
    void flashBigNumber(std::int64_t, double, std::int64_t) override { recordPortCall("flashBigNumber"); }
    void setBigNumbersCounterText(const std::string&) override { recordPortCall("setBigNumbersCounterText"); }
    void setBigNumbersDisplayVisibility(double) override { recordPortCall("setBigNumbersDisplayVisibility"); }
    void setBigNumbersPinned(bool) override { recordPortCall("setBigNumbersPinned"); }
    void bigNumbersDemoDisplay() override { recordPortCall("bigNumbersDemoDisplay"); }
    void previewBigNumbers(double) override { recordPortCall("previewBigNumbers"); }
    void setBigNumbersFader(double) override { recordPortCall("setBigNumbersFader"); }
    // The rates calls stop at the log; nothing is passed on to a rates display from this fake.
    void ratesUpdateRateForMet(std::int64_t, std::int64_t, std::int64_t) override {
        recordPortCall("ratesUpdateRateForMet");
    }
    void ratesFlashLedForMet(std::int64_t, std::int64_t, double) override {
        recordPortCall("ratesFlashLedForMet");
    }
    void ratesRotateLineForMet(std::int64_t, double) override { recordPortCall("ratesRotateLineForMet"); }
    void setRatesDisplayHidden(bool) override { recordPortCall("setRatesDisplayHidden"); }
    // The position passed is not stored.
    void placeRatesDisplay(RatesDisplayPosition) override { recordPortCall("placeRatesDisplay"); }
    void ledDisplayFlashLedForCount(std::int64_t, double) override {
        recordPortCall("ledDisplayFlashLedForCount");
    }
    void flashScreenView(double, double) override { recordPortCall("flashScreenView"); }
    void flashButtonsWithDecay(double) override { recordPortCall("flashButtonsWithDecay"); }
    // Title, text and both times are dropped.
    void showInfoHUD(const std::string&, const std::string&, double, double) override {
        recordPortCall("showInfoHUD");
    }
    void showLibraryIfNotVisible() override { recordPortCall("showLibraryIfNotVisible"); }
    void toggleStartStop() override { recordPortCall("toggleStartStop"); }
    void refreshLibraryLoadedItem() override { recordPortCall("refreshLibraryLoadedItem"); }
    void configureQuickSettingsButtons() override { recordPortCall("configureQuickSettingsButtons"); }
};

// Fake of the view the display poll updates; its one query answers false.
class RecordingDisplayPollView : public DisplayPollView, public RecordedPortCalls {
  public:
    void setBigNumbersPercentComplete(float) override { recordPortCall("setBigNumbersPercentComplete"); }
    void updateRhythmPanel(std::int64_t, const RhythmPanelPosition&) override {
        recordPortCall("updateRhythmPanel");
    }
    void rebuildCalculatedLineViews(std::int64_t) override { recordPortCall("rebuildCalculatedLineViews"); }
    void updateCurrentCycle(std::int64_t, std::int64_t) override { recordPortCall("updateCurrentCycle"); }
    // false: the rate numbers read as not visible.
    bool rateNumbersVisible() override {
        recordPortCall("rateNumbersVisible");
        return {};
    }
    // The same name is recorded by RecordingMainViewPort and RecordingPresetLoaderDisplay, but
    // each object has its own log, so counts never mix between fakes.
    void updateRateForMet(std::int64_t, std::int64_t, std::int64_t) override {
        recordPortCall("updateRateForMet");
    }
    void rotateLineForMet(std::int64_t, double) override { recordPortCall("rotateLineForMet"); }
    void flashLedForMet(std::int64_t, std::int64_t, double) override { recordPortCall("flashLedForMet"); }
    void updatePresetTitle(const std::string&) override { recordPortCall("updatePresetTitle"); }
};

// Fake of the host the display poll calls back into; its queries answer 0 and false.
class RecordingDisplayPollHost : public DisplayPollHost, public RecordedPortCalls {
  public:
    // 0 seconds remaining on the count-down.
    double countDownTimeRemaining() override {
        recordPortCall("countDownTimeRemaining");
        return {};
    }
    void refreshRepsLabel() override { recordPortCall("refreshRepsLabel"); }
    void updateTempoUI() override { recordPortCall("updateTempoUI"); }
    void setCurrentPresetName(const std::string&) override { recordPortCall("setCurrentPresetName"); }
    // Both reset flags are dropped, so which lines were to be reset cannot be read from the log.
    void reinitializePresetResettingMet0AndMet1(bool, bool) override {
        recordPortCall("reinitializePresetResettingMet0AndMet1");
    }
    void computeMetronomeTiming() override { recordPortCall("computeMetronomeTiming"); }
    // false: no rhythm change is reported as applied by the engine.
    bool rhythmChangeAppliedByEngine(bool, bool) override {
        recordPortCall("rhythmChangeAppliedByEngine");
        return {};
    }
};

// Fake of the preset progress view; the progress fraction is discarded.
class RecordingPresetProgressView : public PresetProgressView, public RecordedPortCalls {
  public:
    void setPresetProgress(float) override { recordPortCall("setPresetProgress"); }
};

// Fake of the pendulum view: frames and positions are dropped, and the travel width answers 0.
class RecordingPendulumView : public PendulumView, public RecordedPortCalls {
  public:
    void setPendulumAlpha(double) override { recordPortCall("setPendulumAlpha"); }
    void setPendulumFrame(const PendulumFrame&) override { recordPortCall("setPendulumFrame"); }
    void animatePendulumToX(double, double) override { recordPortCall("animatePendulumToX"); }
    // A travel width of 0, so any position a caller scales by it comes out 0.
    double pendulumTravelWidth() override {
        recordPortCall("pendulumTravelWidth");
        return {};
    }
};

// Fake of the mixer panel: commands record their name, and the one query finds no neighbour.
class RecordingMixerPanelPort : public MixerPanelPort, public RecordedPortCalls {
  public:
    // The volumes are not stored.
    void setFaderVolumes(const FaderVolumes&) override { recordPortCall("setFaderVolumes"); }
    void setFaderVolume(std::int64_t, std::int64_t) override { recordPortCall("setFaderVolume"); }
    void setMasterVolume(float) override { recordPortCall("setMasterVolume"); }
    // The set of hidden faders and their titles are both dropped.
    void updateMixerHidingFadersInArray(const std::set<std::int64_t>&, const FaderTitles&) override {
        recordPortCall("updateMixerHidingFadersInArray");
    }
    void setSwingLinkState(bool) override { recordPortCall("setSwingLinkState"); }
    void setDelayLinkState(bool) override { recordPortCall("setDelayLinkState"); }
    void setHapticState(bool) override { recordPortCall("setHapticState"); }
    void updateMixerLockState(bool) override { recordPortCall("updateMixerLockState"); }
    // An empty optional: no fader is adjacent in either direction.
    std::optional<std::int64_t> adjacentFaderTo(std::int64_t, bool) override {
        recordPortCall("adjacentFaderTo");
        return {};
    }
    void showMetronomeSection() override { recordPortCall("showMetronomeSection"); }
    void updateChangeableThings() override { recordPortCall("updateChangeableThings"); }
};

// Fake of the editors and pickers opened for a line. It records that one was presented but never
// calls back, so no choice ever returns to the caller.
class RecordingLineEditorsPort : public LineEditorsPort, public RecordedPortCalls {
  public:
    void presentRandomMuteEditor(const RandomMuteRequest&) override {
        recordPortCall("presentRandomMuteEditor");
    }
    void presentTransposeEditor(const TransposeRequest&) override {
        recordPortCall("presentTransposeEditor");
    }
    void presentDisplaceShuffleEditor(const DisplaceShuffleRequest&) override {
        recordPortCall("presentDisplaceShuffleEditor");
    }
    void presentSwingEditor(const SwingRequest&) override { recordPortCall("presentSwingEditor"); }
    // The callback is dropped without being called; a test that needs a chosen delay must override
    // this.
    void presentDelayPicker(std::int64_t, std::function<void(std::int64_t)>) override {
        recordPortCall("presentDelayPicker");
    }
    // The marker picker's two values likewise never come back.
    void presentMarkerPicker(std::int64_t, std::int64_t,
                             std::function<void(std::int64_t, std::int64_t)>) override {
        recordPortCall("presentMarkerPicker");
    }
    // The timer result callback is never called.
    void presentPresetTimer(std::function<void(const PresetTimerResult&)>) override {
        recordPortCall("presentPresetTimer");
    }
    // The chosen session time never comes back.
    void presentSessionTimer(std::function<void(std::int64_t)>) override {
        recordPortCall("presentSessionTimer");
    }
    // Neither the chosen-sound callback nor the second, argument-less callback is ever called.
    void presentSingleSoundPicker(std::int64_t, std::function<void(const ChosenSound&)>,
                                  std::function<void()>) override {
        recordPortCall("presentSingleSoundPicker");
    }
    void presentFullSoundPicker(std::int64_t) override { recordPortCall("presentFullSoundPicker"); }
    // The three values and the flag are dropped; only that the picker opened is recorded.
    void presentTimeSignaturePicker(std::int64_t, std::int64_t, std::int64_t, bool) override {
        recordPortCall("presentTimeSignaturePicker");
    }
    void presentPasteAttributes(const PasteAttributesRequest&) override {
        recordPortCall("presentPasteAttributes");
    }
    void presentRudimentEditor(const RudimentEditorRequest&) override {
        recordPortCall("presentRudimentEditor");
    }
    // The fader index and flag are dropped.
    void presentGiantFader(std::int64_t, bool) override { recordPortCall("presentGiantFader"); }
    void dismissGiantFader() override { recordPortCall("dismissGiantFader"); }
    // The animation flag is dropped.
    void dismissPresented(bool) override { recordPortCall("dismissPresented"); }
    void openHelpPage(std::int64_t) override { recordPortCall("openHelpPage"); }
};

// Fake of the actions on a rhythm line: commands record their name, and both queries answer false.
class RecordingRhythmLineActions : public RhythmLineActions, public RecordedPortCalls {
  public:
    // Both indices are dropped, so edits on different lines and positions log alike.
    void editRudimentsForMet(std::int64_t, std::int64_t) override { recordPortCall("editRudimentsForMet"); }
    void changeSoundsForMet(std::int64_t) override { recordPortCall("changeSoundsForMet"); }
    void swingTouchedForMet(std::int64_t) override { recordPortCall("swingTouchedForMet"); }
    void displaceOrShuffleTouchedForMet(std::int64_t) override {
        recordPortCall("displaceOrShuffleTouchedForMet");
    }
    void autoCountingTouchedForMet(std::int64_t) override { recordPortCall("autoCountingTouchedForMet"); }
    void disableAutoCountingTouchedForMet(std::int64_t) override {
        recordPortCall("disableAutoCountingTouchedForMet");
    }
    void transposeOrSwapTouchedForMet(std::int64_t) override {
        recordPortCall("transposeOrSwapTouchedForMet");
    }
    void randomMutingTouchedForMet(std::int64_t) override { recordPortCall("randomMutingTouchedForMet"); }
    void showPasteAttributes(std::int64_t, std::int64_t, bool) override {
        recordPortCall("showPasteAttributes");
    }
    void createStrokeGuideAlert() override { recordPortCall("createStrokeGuideAlert"); }
    void clearMetronome(std::int64_t) override { recordPortCall("clearMetronome"); }
    void setMetronomeToClear(std::int64_t) override { recordPortCall("setMetronomeToClear"); }
    // The line, sound and volume are all dropped; only that a volume was set is recorded.
    void setVolumeForMetronome(std::int64_t, std::int64_t, double) override {
        recordPortCall("setVolumeForMetronome");
    }
    void updateMixerVolumes() override { recordPortCall("updateMixerVolumes"); }
    void setAllSoundVolumesToMaxForMetronome(std::int64_t) override {
        recordPortCall("setAllSoundVolumesToMaxForMetronome");
    }
    // Neither the volume nor the list of faders is kept.
    void setMetronomeVolumesToForFaders(double, const std::vector<std::int64_t>&) override {
        recordPortCall("setMetronomeVolumesToForFaders");
    }
    // false: the mixer button reads as off.
    bool mixerButtonIsOn() const override {
        recordPortCall("mixerButtonIsOn");
        return {};
    }
    void openMixer() override { recordPortCall("openMixer"); }
    void updateKonnakolDrumForMetronome(std::int64_t, std::int64_t) override {
        recordPortCall("updateKonnakolDrumForMetronome");
    }
    void updateCountSoundsForMetronome(std::int64_t) override {
        recordPortCall("updateCountSoundsForMetronome");
    }
    void updateAllSoundsFromPreset(Preset&) override { recordPortCall("updateAllSoundsFromPreset"); }
    void showSoundPickerFor(std::int64_t) override { recordPortCall("showSoundPickerFor"); }
    void refreshLoadedItem() override { recordPortCall("refreshLoadedItem"); }
    void computeMetronomeTiming() override { recordPortCall("computeMetronomeTiming"); }
    bool line2IsEmptyOnScreen() const override {
        recordPortCall("line2IsEmptyOnScreen");
        return {};
    }
};

// Fake of the main screen as a whole. Its size queries all answer 0 and its flags false, so any
// layout worked from these answers starts from a zero-sized window with no bars shown.
class RecordingMainScreenPort : public MainScreenPort, public RecordedPortCalls {
  public:
    // Width and height both 0.
    double windowWidth() const override {
        recordPortCall("windowWidth");
        return {};
    }
    double windowHeight() const override {
        recordPortCall("windowHeight");
        return {};
    }
    // A default-built LayoutInsets.
    LayoutInsets safeAreaInsets() const override {
        recordPortCall("safeAreaInsets");
        return {};
    }
    // A navigation bar height of 0.
    double navBarHeight() const override {
        recordPortCall("navBarHeight");
        return {};
    }
    // false: no library screen exists.
    bool libraryScreenExists() const override {
        recordPortCall("libraryScreenExists");
        return {};
    }
    void libraryConstraintLayout(bool) override { recordPortCall("libraryConstraintLayout"); }
    // The frames and the animation flag are not kept; a test that checks the layout itself needs
    // an override.
    void applyLayout(const MainLayoutFrames&, bool) override { recordPortCall("applyLayout"); }
    void fadeCoverAllView() override { recordPortCall("fadeCoverAllView"); }
    void loadMixer() override { recordPortCall("loadMixer"); }
    void layoutChanged() override { recordPortCall("layoutChanged"); }
    void practiceEventEditorLayoutChanged() override { recordPortCall("practiceEventEditorLayoutChanged"); }
    // Alpha 0: the practice event editor reads as fully transparent.
    double practiceEventEditorAlpha() const override {
        recordPortCall("practiceEventEditorAlpha");
        return {};
    }
    bool mixerButtonIsOn() const override {
        recordPortCall("mixerButtonIsOn");
        return {};
    }
    bool practiceEventPopOutButtonIsOn() const override {
        recordPortCall("practiceEventPopOutButtonIsOn");
        return {};
    }
    void setVerticalDividerAlpha(double) override { recordPortCall("setVerticalDividerAlpha"); }
    void fitCountDownTimerLabel() override { recordPortCall("fitCountDownTimerLabel"); }
    void makeFirstResponder() override { recordPortCall("makeFirstResponder"); }
    // A null pointer: there is no quick look panel to act on.
    QuickLookPanel* quickLookPanel() override {
        recordPortCall("quickLookPanel");
        return {};
    }
    void setUpBottomBar(const std::string&) override { recordPortCall("setUpBottomBar"); }
    void animateBottomBar(bool) override { recordPortCall("animateBottomBar"); }
    // 0: the bottom bar reads as transparent.
    double bottomBarAlpha() const override {
        recordPortCall("bottomBarAlpha");
        return {};
    }
    void moveRhythmPanelsToFullScreen(bool) override { recordPortCall("moveRhythmPanelsToFullScreen"); }
    void setFullScreenMetParentHidden(bool) override { recordPortCall("setFullScreenMetParentHidden"); }
    void setTranscribeViewHidden(bool) override { recordPortCall("setTranscribeViewHidden"); }
    void setMet0TimeSigButtonEnabled(bool) override { recordPortCall("setMet0TimeSigButtonEnabled"); }
    // Title, text and both times are dropped; RecordingMainViewPort records its own showInfoHUD,
    // taking an InfoHUD, under the same name.
    void showInfoHUD(const std::string&, const std::string&, double, double) override {
        recordPortCall("showInfoHUD");
    }
    void showHUDWithTitle(const std::string&) override { recordPortCall("showHUDWithTitle"); }
    void hideHUDs() override { recordPortCall("hideHUDs"); }
    // The choices are taken by value and dropped here, so no choice is ever picked.
    void presentAlert(const std::string&, const std::string&, std::vector<AlertChoice>) override {
        recordPortCall("presentAlert");
    }
    void showPrevNextItemButtons(bool) override { recordPortCall("showPrevNextItemButtons"); }
    void setLockButtonOn(bool) override { recordPortCall("setLockButtonOn"); }
    // The alpha is not kept; both alpha setters log their name only.
    void setBigNumbersAlpha(double) override { recordPortCall("setBigNumbersAlpha"); }
    void setTempoAndPlayButtonAlpha(double) override { recordPortCall("setTempoAndPlayButtonAlpha"); }
    void updateStaticUI() override { recordPortCall("updateStaticUI"); }
    void updateMixer() override { recordPortCall("updateMixer"); }
    void flashTapTempoNumber(const std::string&, double) override { recordPortCall("flashTapTempoNumber"); }
    void showTextPage(const std::string&, const std::string&) override { recordPortCall("showTextPage"); }
};

// Fake of the main view, the largest port. Commands record their name and drop their arguments;
// queries answer 0, false or a default value, except transcribeSecondsPlayed, whose answer a test
// can set.
class RecordingMainViewPort : public MainViewPort, public RecordedPortCalls {
  public:
    // Both flags are dropped.
    void hideTimeSigIfAppropriate(bool, bool) override { recordPortCall("hideTimeSigIfAppropriate"); }
    void updateRatesDisplayForEmptyMet(bool, bool) override {
        recordPortCall("updateRatesDisplayForEmptyMet");
    }
    void reloadMetronomeView(std::int64_t) override { recordPortCall("reloadMetronomeView"); }
    void configureQuickSettingsButtons() override { recordPortCall("configureQuickSettingsButtons"); }
    void updateMixerVolumes() override { recordPortCall("updateMixerVolumes"); }
    void updateStaticUI() override { recordPortCall("updateStaticUI"); }
    void updateMuteButtonForMet(std::int64_t) override { recordPortCall("updateMuteButtonForMet"); }
    void updateSwingLabelForMet(std::int64_t) override { recordPortCall("updateSwingLabelForMet"); }
    void updateSeqLayoutHidingSeq2(bool) override { recordPortCall("updateSeqLayoutHidingSeq2"); }
    void layoutChanged() override { recordPortCall("layoutChanged"); }
    // Records only; the call has nothing to answer.
    void isMixerLockOn() override { recordPortCall("isMixerLockOn"); }
    void setTimeSignatureLabels(std::int64_t, const std::string&, const std::string&) override {
        recordPortCall("setTimeSignatureLabels");
    }
    // The line and time signature value are dropped.
    void updateLedTimeSig(std::int64_t, std::int64_t) override { recordPortCall("updateLedTimeSig"); }
    void updateRateForMet(std::int64_t, std::int64_t, std::int64_t) override {
        recordPortCall("updateRateForMet");
    }
    void updateTempoUI(std::int64_t, std::int64_t) override { recordPortCall("updateTempoUI"); }
    void resetRepeats(std::int64_t, bool, bool) override { recordPortCall("resetRepeats"); }
    void updateCountDownTimerLabel(std::int64_t) override { recordPortCall("updateCountDownTimerLabel"); }
    void resetCountdownTimerLabel() override { recordPortCall("resetCountdownTimerLabel"); }
    void restartCountdownTimerLabel() override { recordPortCall("restartCountdownTimerLabel"); }
    void hideHUDs() override { recordPortCall("hideHUDs"); }
    void updateMultiplierImage() override { recordPortCall("updateMultiplierImage"); }
    // Both texts are dropped.
    void updateBigNumbers(const std::string&, const std::string&) override {
        recordPortCall("updateBigNumbers");
    }
    void setStartStopButtonPlaying(bool) override { recordPortCall("setStartStopButtonPlaying"); }
    void refreshStartStopButton() override { recordPortCall("refreshStartStopButton"); }
    void showPauseIcon(bool) override { recordPortCall("showPauseIcon"); }
    // The HUD's contents are not kept.
    void showInfoHUD(const InfoHUD&) override { recordPortCall("showInfoHUD"); }
    void presentAlert(const std::string&, const std::string&, std::vector<AlertChoice>) override {
        recordPortCall("presentAlert");
    }
    void setTapToStopOverlayAlpha(double) override { recordPortCall("setTapToStopOverlayAlpha"); }
    void showSequencerIfNotVisible() override { recordPortCall("showSequencerIfNotVisible"); }
    void bigNumbersAlpha(double) override { recordPortCall("bigNumbersAlpha"); }
    void showRatesUI(bool) override { recordPortCall("showRatesUI"); }
    void clearBigNumbersDisplay() override { recordPortCall("clearBigNumbersDisplay"); }
    void setBigNumbersCounterText(const std::string&) override { recordPortCall("setBigNumbersCounterText"); }
    void fullScreenNotation(bool) override { recordPortCall("fullScreenNotation"); }
    void turnOnFullScreenNotationIfAppropriate() override {
        recordPortCall("turnOnFullScreenNotationIfAppropriate");
    }
    // Both numbers are dropped.
    void flashTapTempoNumberWithNumber(int, int) override { recordPortCall("flashTapTempoNumberWithNumber"); }
    void flashScreen() override { recordPortCall("flashScreen"); }
    void flashLEDfor16thPartial(std::int64_t) override { recordPortCall("flashLEDfor16thPartial"); }
    void newMetCycleStartedForMet(std::int64_t) override { recordPortCall("newMetCycleStartedForMet"); }
    void redrawMainScreenMetronomeThings() override { recordPortCall("redrawMainScreenMetronomeThings"); }
    void updateRepeatsWithRepeatsRemainingValue(std::int64_t) override {
        recordPortCall("updateRepeatsWithRepeatsRemainingValue");
    }
    void setCountDownTimerOverridden(bool) override { recordPortCall("setCountDownTimerOverridden"); }
    void setCountDownTimerText(const std::string&) override { recordPortCall("setCountDownTimerText"); }
    // false: the pop-out button reads as off.
    bool practiceEventPopOutButtonIsOn() override {
        recordPortCall("practiceEventPopOutButtonIsOn");
        return {};
    }
    void drawAttentionToPracticeEventButton() override {
        recordPortCall("drawAttentionToPracticeEventButton");
    }
    void showNewPracticeEvent() override { recordPortCall("showNewPracticeEvent"); }
    void setCurrentPresetName(const std::string&) override { recordPortCall("setCurrentPresetName"); }
    void tellCurrentPresetToLoop() override { recordPortCall("tellCurrentPresetToLoop"); }
    void updatePreset(Preset&) override { recordPortCall("updatePreset"); }
    // All three flags are dropped.
    void changesMadeSoReInitializePresetShouldResetMet0AndMet1(bool, bool, bool) override {
        recordPortCall("changesMadeSoReInitializePresetShouldResetMet0AndMet1");
    }
    // false: the auto-shuffle point is never reported as reached.
    bool haveWeReachedAutoShufflePoint() override {
        recordPortCall("haveWeReachedAutoShufflePoint");
        return {};
    }
    void pullShuffleLockSettingsFromPreset() override { recordPortCall("pullShuffleLockSettingsFromPreset"); }
    void showTranscribeViewIfAppropriateForPreset(Preset&) override {
        recordPortCall("showTranscribeViewIfAppropriateForPreset");
    }
    void executeShuffleLockAction() override { recordPortCall("executeShuffleLockAction"); }
    void editRudimentsForMet(std::int64_t, std::int64_t) override { recordPortCall("editRudimentsForMet"); }
    void markCurrentlyLoadedPresetAndPlaylistAsModifiedNow() override {
        recordPortCall("markCurrentlyLoadedPresetAndPlaylistAsModifiedNow");
    }
    void loadDefault() override { recordPortCall("loadDefault"); }
    void transcribeStart() override { recordPortCall("transcribeStart"); }
    void transcribeStop() override { recordPortCall("transcribeStop"); }
    // Records the call and answers with the field below.
    double transcribeSecondsPlayed() override {
        recordPortCall("transcribeSecondsPlayed");
        return transcribeSecondsPlayedAnswer;
    }
    // Public so a test can set the seconds played before the code under test asks; starts at 0.
    double transcribeSecondsPlayedAnswer = 0;
    void toggleQuickLook() override { recordPortCall("toggleQuickLook"); }
    void toggleBigNumbers() override { recordPortCall("toggleBigNumbers"); }
    void showAirPlayMenu() override { recordPortCall("showAirPlayMenu"); }
    void toggleRecordEnable() override { recordPortCall("toggleRecordEnable"); }
    void showLibraryIfNotVisible() override { recordPortCall("showLibraryIfNotVisible"); }
    void showGettingStarted() override { recordPortCall("showGettingStarted"); }
    void pdfOfNotation() override { recordPortCall("pdfOfNotation"); }
    void recalcSizeAfterChange() override { recordPortCall("recalcSizeAfterChange"); }
    void updateMixerFromSystemVolume() override { recordPortCall("updateMixerFromSystemVolume"); }
    void setLockButtonOn(bool) override { recordPortCall("setLockButtonOn"); }
    // false: the lock button reads as off.
    bool lockButtonIsOn() override {
        recordPortCall("lockButtonIsOn");
        return {};
    }
    void setLockButtonAlpha(double, double) override { recordPortCall("setLockButtonAlpha"); }
    void lockOrientation(bool) override { recordPortCall("lockOrientation"); }
    // The notification is not kept.
    void handleTimerNotification(const Notification&) override { recordPortCall("handleTimerNotification"); }
    void bottomBarCloseButtonTouched() override { recordPortCall("bottomBarCloseButtonTouched"); }
    void updatePracticeLogRelatedElements() override { recordPortCall("updatePracticeLogRelatedElements"); }
    void handleTriggerMethodNotification(const Notification&) override {
        recordPortCall("handleTriggerMethodNotification");
    }
    void showPlaylist() override { recordPortCall("showPlaylist"); }
    void viewPresetsWithTag(const Notification&) override { recordPortCall("viewPresetsWithTag"); }
    void viewPlaylistsWithTag(const Notification&) override { recordPortCall("viewPlaylistsWithTag"); }
    void libraryViewDidLoad() override { recordPortCall("libraryViewDidLoad"); }
    void listenerForPresetWasManuallyRenamed() override {
        recordPortCall("listenerForPresetWasManuallyRenamed");
    }
    void listenerForPresetWasLoaded() override { recordPortCall("listenerForPresetWasLoaded"); }
    void panChanged(const Notification&) override { recordPortCall("panChanged"); }
    void updateAudioSettingPrefs() override { recordPortCall("updateAudioSettingPrefs"); }
    void updateDisplaySettingPrefs() override { recordPortCall("updateDisplaySettingPrefs"); }
    void updateAirturnKeyCommands() override { recordPortCall("updateAirturnKeyCommands"); }
    void attemptToDownloadDemoFiles() override { recordPortCall("attemptToDownloadDemoFiles"); }
    void showDidFinishLaunchingWithNoOptionsAlerts() override {
        recordPortCall("showDidFinishLaunchingWithNoOptionsAlerts");
    }
    void showDidBecomeActiveAlerts() override { recordPortCall("showDidBecomeActiveAlerts"); }
    void aPresetIsLoading() override { recordPortCall("aPresetIsLoading"); }
    void showDailyJournal() override { recordPortCall("showDailyJournal"); }
    void showWaitingForNextCycleHUD(const std::string&, const std::string&) override {
        recordPortCall("showWaitingForNextCycleHUD");
    }
    void showTimedHUD(const std::string&, double, double) override { recordPortCall("showTimedHUD"); }
    void hideTempoHUDs() override { recordPortCall("hideTempoHUDs"); }
    void setTempoMultiplierLabel(const std::string&) override { recordPortCall("setTempoMultiplierLabel"); }
    void tapTempoActive() override { recordPortCall("tapTempoActive"); }
    // Always page 0.
    std::int64_t currentPage() override {
        recordPortCall("currentPage");
        return {};
    }
    // false: the library page reads as hidden.
    bool isLibraryPageVisible() override {
        recordPortCall("isLibraryPageVisible");
        return {};
    }
    // The shared model is only a parameter, so this fake does not keep it alive after the call.
    void presentTempoEntry(std::shared_ptr<TempoEntryModel>, bool) override {
        recordPortCall("presentTempoEntry");
    }
    void dismissTempoEntry() override { recordPortCall("dismissTempoEntry"); }
    void setBigNumbersPercentComplete(float) override { recordPortCall("setBigNumbersPercentComplete"); }
    void updateRhythmPanel(std::int64_t, const RhythmPanelPosition&) override {
        recordPortCall("updateRhythmPanel");
    }
    void rebuildCalculatedLineViews(std::int64_t) override { recordPortCall("rebuildCalculatedLineViews"); }
    void updateCurrentCycle(std::int64_t, std::int64_t) override { recordPortCall("updateCurrentCycle"); }
    bool rateNumbersVisible() override {
        recordPortCall("rateNumbersVisible");
        return {};
    }
    void rotateLineForMet(std::int64_t, double) override { recordPortCall("rotateLineForMet"); }
    void flashLedForMet(std::int64_t, std::int64_t, double) override { recordPortCall("flashLedForMet"); }
    void updatePresetTitle(const std::string&) override { recordPortCall("updatePresetTitle"); }
    void setPendulumAlpha(double) override { recordPortCall("setPendulumAlpha"); }
    void setPendulumFrame(const PendulumFrame&) override { recordPortCall("setPendulumFrame"); }
    void animatePendulumToX(double, double) override { recordPortCall("animatePendulumToX"); }
    double pendulumTravelWidth() override {
        recordPortCall("pendulumTravelWidth");
        return {};
    }
    void setPresetProgress(float) override { recordPortCall("setPresetProgress"); }
    // A null pointer: no mixer panel comes back to drive.
    MixerPanelPort* showVolumeMixer(double, bool) override {
        recordPortCall("showVolumeMixer");
        return {};
    }
    void dismissVolumeMixer() override { recordPortCall("dismissVolumeMixer"); }
    // false: the mixer button reads as off.
    bool isMixerButtonOn() override {
        recordPortCall("isMixerButtonOn");
        return {};
    }
    void setMixerButtonOn(bool) override { recordPortCall("setMixerButtonOn"); }
    void showVolumeChangeDisplay(const std::string&, const std::string&) override {
        recordPortCall("showVolumeChangeDisplay");
    }
    void hideVolumeChangeDisplay() override { recordPortCall("hideVolumeChangeDisplay"); }
    void setVolumeChangeValueText(const std::string&) override { recordPortCall("setVolumeChangeValueText"); }
    void setPracticeEventEditorShown(bool) override { recordPortCall("setPracticeEventEditorShown"); }
    void setPracticeEventPopOutButtonOn(bool) override { recordPortCall("setPracticeEventPopOutButtonOn"); }
    void showBigNumbersDemo() override { recordPortCall("showBigNumbersDemo"); }
    // Line, fader and volume are all dropped.
    void setPanelVolumeForLine(std::int64_t, std::int64_t, std::int64_t) override {
        recordPortCall("setPanelVolumeForLine");
    }
    void updateSwingLabelWithDelay(std::int64_t, std::int64_t, std::int64_t) override {
        recordPortCall("updateSwingLabelWithDelay");
    }
    void setPanelStoredZoom(std::int64_t, double) override { recordPortCall("setPanelStoredZoom"); }
    void setMuteButtonSelected(std::int64_t, bool) override { recordPortCall("setMuteButtonSelected"); }
    // A default-built ViewRect, whichever panel is asked for.
    ViewRect rhythmPanelFrame(std::int64_t) override {
        recordPortCall("rhythmPanelFrame");
        return {};
    }
    // The sequencer parent gets a default-built ViewRect as well.
    ViewRect sequencerParentFrame() override {
        recordPortCall("sequencerParentFrame");
        return {};
    }
    // Width and height of the main view both answer 0.
    double mainViewWidth() override {
        recordPortCall("mainViewWidth");
        return {};
    }
    double mainViewHeight() override {
        recordPortCall("mainViewHeight");
        return {};
    }
    void updateShuffleLockStrip(const ShuffleStripState&) override {
        recordPortCall("updateShuffleLockStrip");
    }
    void setShuffleCounterTitle(const std::string&) override { recordPortCall("setShuffleCounterTitle"); }
    // The count and the text are dropped.
    void showShuffleLockHUD(std::int64_t, const std::string&) override {
        recordPortCall("showShuffleLockHUD");
    }
    // Which button is not kept.
    void drawAttentionToShuffleButton(ShuffleStripButton) override {
        recordPortCall("drawAttentionToShuffleButton");
    }
    void setSessionTimerBarItem(bool) override { recordPortCall("setSessionTimerBarItem"); }
    void setSessionTimerButton(const std::string&, bool) override { recordPortCall("setSessionTimerButton"); }
    void showTipAboutRLKHFaders() override { recordPortCall("showTipAboutRLKHFaders"); }
};

// Fake of the messages view: alerts, heads-ups and tool tips record by name, and hasControl
// answers false.
class RecordingMessagesView : public MessagesView, public RecordedPortCalls {
  public:
    void presentAlert(const AlertRequest&) override { recordPortCall("presentAlert"); }
    // The id is dropped, so showHeadsUp and hideHeadsUp entries cannot be paired by id in the log.
    void showHeadsUp(HeadsUpId, const HeadsUpRequest&) override { recordPortCall("showHeadsUp"); }
    void hideHeadsUp(HeadsUpId) override { recordPortCall("hideHeadsUp"); }
    void showToolTip(const ToolTipRequest&) override { recordPortCall("showToolTip"); }
    void hideToolTip() override { recordPortCall("hideToolTip"); }
    // false: no control of any name is found.
    bool hasControl(const std::string&) const override {
        recordPortCall("hasControl");
        return {};
    }
    void updateStaticUI() override { recordPortCall("updateStaticUI"); }
    void updateMultiplierImage() override { recordPortCall("updateMultiplierImage"); }
};

// Fake of what the preset loader updates on screen. It records the same call names as
// RecordingMainViewPort, in its own log.
class RecordingPresetLoaderDisplay : public PresetLoaderDisplay, public RecordedPortCalls {
  public:
    void hideTimeSigIfAppropriate(bool, bool) override { recordPortCall("hideTimeSigIfAppropriate"); }
    // The two flags are dropped; only the fact of the update is recorded.
    void updateRatesDisplayForEmptyMet(bool, bool) override {
        recordPortCall("updateRatesDisplayForEmptyMet");
    }
    void reloadMetronomeView(std::int64_t) override { recordPortCall("reloadMetronomeView"); }
    void configureQuickSettingsButtons() override { recordPortCall("configureQuickSettingsButtons"); }
    void updateMixerVolumes() override { recordPortCall("updateMixerVolumes"); }
    void updateStaticUI() override { recordPortCall("updateStaticUI"); }
    void updateMuteButtonForMet(std::int64_t) override { recordPortCall("updateMuteButtonForMet"); }
    void updateSwingLabelForMet(std::int64_t) override { recordPortCall("updateSwingLabelForMet"); }
    void updateSeqLayoutHidingSeq2(bool) override { recordPortCall("updateSeqLayoutHidingSeq2"); }
    void layoutChanged() override { recordPortCall("layoutChanged"); }
    void isMixerLockOn() override { recordPortCall("isMixerLockOn"); }
    void setTimeSignatureLabels(std::int64_t, const std::string&, const std::string&) override {
        recordPortCall("setTimeSignatureLabels");
    }
    void updateLedTimeSig(std::int64_t, std::int64_t) override { recordPortCall("updateLedTimeSig"); }
    void updateRateForMet(std::int64_t, std::int64_t, std::int64_t) override {
        recordPortCall("updateRateForMet");
    }
    void updateTempoUI(std::int64_t, std::int64_t) override { recordPortCall("updateTempoUI"); }
    void resetRepeats(std::int64_t, bool, bool) override { recordPortCall("resetRepeats"); }
    void updateCountDownTimerLabel(std::int64_t) override { recordPortCall("updateCountDownTimerLabel"); }
    void resetCountdownTimerLabel() override { recordPortCall("resetCountdownTimerLabel"); }
    void restartCountdownTimerLabel() override { recordPortCall("restartCountdownTimerLabel"); }
    void hideHUDs() override { recordPortCall("hideHUDs"); }
    void updateMultiplierImage() override { recordPortCall("updateMultiplierImage"); }
    void updateBigNumbers(const std::string&, const std::string&) override {
        recordPortCall("updateBigNumbers");
    }
};

// Recording base of the rates display port; the rates tests' RatesPort derives from it and
// overrides only the calls it inspects.
class RecordingRatesDisplayPort : public RatesDisplayPort, public RecordedPortCalls {
  public:
    // A default-built ViewRect; a fake that needs a real area, as RatesPort does with 600 by 400,
    // overrides this.
    ViewRect parentBounds() const override {
        recordPortCall("parentBounds");
        return {};
    }
    void applyLayout(const RatesLayout&) override { recordPortCall("applyLayout"); }
    // The looks and the redraw flags are dropped here.
    void applyCircleLooks(const std::array<RatesCircleLook, kRatesLineCount>&,
                          const std::array<bool, kRatesLineCount>&) override {
        recordPortCall("applyCircleLooks");
    }
    void setThirdRateHidden(bool) override { recordPortCall("setThirdRateHidden"); }
    void setRowTimeSignatureTop(int, std::int64_t) override { recordPortCall("setRowTimeSignatureTop"); }
    void setCircleRateCount(int, std::int64_t) override { recordPortCall("setCircleRateCount"); }
    void flashRowLed(int, std::int64_t, double) override { recordPortCall("flashRowLed"); }
    void flashCircleLed(int, std::int64_t, double) override { recordPortCall("flashCircleLed"); }
    // The one call RatesPort leaves as it is, so in the rates tests it shows up in
    // recordedPortCalls, not in RatesPort's calls.
    void rotateHand(int, double) override { recordPortCall("rotateHand"); }
    void setBigNumberText(int, const std::string&) override { recordPortCall("setBigNumberText"); }
};

// Fake of a rhythm panel view: commands record their name, and both position counts answer 0.
class RecordingRhythmPanelView : public RhythmPanelView, public RecordedPortCalls {
  public:
    // 0 positions, both per cycle and in the current display.
    std::int64_t numberOfPositionsInACycle() const override {
        recordPortCall("numberOfPositionsInACycle");
        return {};
    }
    std::int64_t numberOfPositionsInCurrentDisplay() const override {
        recordPortCall("numberOfPositionsInCurrentDisplay");
        return {};
    }
    void setDisplayZoom(double) override { recordPortCall("setDisplayZoom"); }
    void highlightPosition(std::int64_t) override { recordPortCall("highlightPosition"); }
    void setDisplayCurrentCycle(std::int64_t) override { recordPortCall("setDisplayCurrentCycle"); }
    void setMuteImageHidden(bool) override { recordPortCall("setMuteImageHidden"); }
    void setTitle(const std::string&, bool) override { recordPortCall("setTitle"); }
    void setSwingText(const std::string&) override { recordPortCall("setSwingText"); }
};

// Fake of the tempo entry view: every command records its name, and isPlaying answers false.
class RecordingTempoEntryView : public TempoEntryView, public RecordedPortCalls {
  public:
    void setTempoDisplayText(const std::string&) override { recordPortCall("setTempoDisplayText"); }
    void setMillisecondsText(const std::string&) override { recordPortCall("setMillisecondsText"); }
    void classicalSelectorDidSetTempo(std::int64_t) override {
        recordPortCall("classicalSelectorDidSetTempo");
    }
    void setTempoDisplayHighlighted(bool) override { recordPortCall("setTempoDisplayHighlighted"); }
    void setDotKeyEnabled(bool) override { recordPortCall("setDotKeyEnabled"); }
    void setMultiplierLabel(const std::string&) override { recordPortCall("setMultiplierLabel"); }
    // Both flags are dropped, so the log does not show which way the done key was set.
    void setDoneKeyAsPlayKey(bool, bool) override { recordPortCall("setDoneKeyAsPlayKey"); }
    void flashDoneKey(double) override { recordPortCall("flashDoneKey"); }
    void showHUD(const std::string&, double) override { recordPortCall("showHUD"); }
    void showInfoWithOkButton(const std::string&, const std::string&) override {
        recordPortCall("showInfoWithOkButton");
    }
    // The offered multipliers are not kept.
    void presentMultiplierMenu(const std::vector<std::int64_t>&) override {
        recordPortCall("presentMultiplierMenu");
    }
    // The three tuplet values are dropped.
    void presentCustomTupletEditor(std::int64_t, std::int64_t, std::int64_t) override {
        recordPortCall("presentCustomTupletEditor");
    }
    void presentTempoWordsPopUp(const std::vector<std::string>&) override {
        recordPortCall("presentTempoWordsPopUp");
    }
    void playTapTempoSound() override { recordPortCall("playTapTempoSound"); }
    // false: the view reports that nothing is playing.
    bool isPlaying() override {
        recordPortCall("isPlaying");
        return {};
    }
};

}  // namespace tickora
