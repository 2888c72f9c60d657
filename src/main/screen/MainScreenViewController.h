// The main metronome screen as a widget: the library pane and the rhythm area
// side by side in a scrolling area, the navigation bar with the loaded preset's
// name, the two rhythm panels, the control area (repeats, tempo, tweak buttons,
// count-down timer, play button, icon buttons), the bottom message bar, and the
// overlays (big numbers, counted-in number, pause icon, lock button, cover).
//
// The logic is the screen's models' (MainScreenModel beside the transport):
// this widget builds the views, places them where a layout pass says, shows
// what the models and the preset loader tell it, and hands touches and keys
// back. The displays that follow the music (big numbers, rates display, beat
// LEDs, pendulum, progress bar, screen flash) are MainScreenDisplays', which
// this widget forwards the display poll's and the beat feedback's calls to.
// Areas other pieces of work fill (the library screen, the mixer, the
// practice-event strip, the transcribe view) are containers here until their
// widgets arrive.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <memory>

#include "main/state/MainScreenModel.h"
#include "main/state/MainViewPort.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewController.h"
#include "ui/controls/RepeatsControl.h"
#include "ui/controls/TempoControlModel.h"
#include "ui/controls/TempoTweakRepeater.h"

class QPushButton;

namespace tickora {

class BarButtonItem;
class FittableFontLabel;
class FlashingNumber;
class GroupView;
class MainScreenDisplays;
class MetronomeView;
class TempoEntryViewController;
struct MainViewProperties;
class NavigationBar;
class PresetTitleScrollButton;
class RhythmDisplayView;
class StartStopButtonView;
class TempoControl;
class TempoTweakButton;
class MainScreenKeyFilter;
class MainScreenMenusGlue;
class MainScreenSounds;
class LibraryMenuActions;

class PracticeEventStripSlot;
class RhythmPanelsDelegate;

class MainScreenViewController : public ViewController,
                                 public MainScreenPort,
                                 public MainViewPort,
                                 public TempoControlDelegate,
                                 public TempoTweakButtonDelegate,
                                 public RepeatsControlDelegate {
  public:
    explicit MainScreenViewController(std::shared_ptr<MainScreenModel> model = nullptr);
    ~MainScreenViewController() override;

    MainScreenModel& model() { return *model_; }
    // Not owned; none: starting does nothing.
    void setTransport(MainScreenTransport* transport);
    MainScreenTransport& transport() { return *transport_; }
    // The engine's record, the transport's remembered visibilities and the
    // pendulum's model, for the beat feedback. Not owned.
    void setEngineSide(engine::EngineState& state, MainViewProperties* properties, Pendulum* pendulum);
    // The alarm's overlay: a tap dismisses the timer sound.
    void setTimerSoundDismisser(std::function<void()> dismiss) { dismissTimerSound_ = std::move(dismiss); }
    // The library screen shown in the library pane (a placeholder until one is
    // given). A screen that announces its own load ("libraryViewDidLoad" on its
    // first appearance) is not announced here, so the joint layout runs once.
    void setLibraryScreen(std::shared_ptr<ViewController> library, bool announcesItsLoad = false);
    // What the menus ask of the library screen (none: a stand-in).
    void setMenusLibrary(LibraryMenuActions* library);
    // The menu buttons and their models' presenter; the mixer and the sounds
    // screens. Both exist once the view is loaded.
    MainScreenMenusGlue* menusGlue() const { return menusGlue_.get(); }
    MainScreenSounds* sounds() const { return sounds_.get(); }
    // What the rhythm panels' gestures reach; exists once the view is loaded.
    RhythmPanelsDelegate* panelsDelegate() const { return panelsDelegate_.get(); }

    // ------------------------------------------------------------ views (tests read them)
    QWidget* libraryPane() const { return libraryPane_; }
    QWidget* sequencerView() const { return sequencer_; }
    // The metronome's own pane (beside the library pane on a tablet).
    QWidget* metronomePane() const { return sequencer_; }
    NavigationBar* navBar() const { return navBar_; }
    PresetTitleScrollButton* presetLabelButton() const { return presetLabel_; }
    QWidget* metronomeParentView() const { return metronomeParent_; }
    MetronomeView* metronomeView(int line) const { return panels_[line == 0 ? 0 : 1]; }
    RhythmDisplayView* rhythmDisplay(int line) const;
    MainScreenDisplays& displays() { return *displays_; }
    QWidget* controlButtonParentView() const { return controlButtonParent_; }
    TempoControl* tempoControl() const { return tempoControl_; }
    StartStopButtonView* startStopButtonView() const { return startStop_; }
    RepeatsControl* repeatsControl() const { return repeats_; }
    QWidget* bottomBar() const { return bottomBar_; }
    QWidget* bigNumbersDisplay() const;
    // The open tempo keypad, if any.
    std::shared_ptr<TempoEntryViewController> tempoEntryPage() const { return tempoEntryPage_.lock(); }
    QWidget* coverAllView() const { return coverAll_; }
    QWidget* fullScreenMetParentView() const { return fullScreenMetParent_; }
    QWidget* quickLookView() const { return quickLook_; }

    // ------------------------------------------------------------ screen life
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    // ------------------------------------------------------------ layout
    double windowWidth() const override;
    double windowHeight() const override;
    double navBarHeight() const override;
    bool libraryScreenExists() const override { return libraryScreen_ != nullptr; }
    // The library screen lays itself out with each layout pass.
    void libraryConstraintLayout(bool portrait) override {
        model_->context().library->constraintLayoutWithOrientationIsPortrait(portrait);
    }
    void applyLayout(const MainLayoutFrames& frames, bool animated) override;
    void loadMixer() override;
    bool mixerButtonIsOn() const override;
    void updateMixer() override;
    // The mixer models' part of the screen: the panel and its button.
    MixerPanelPort* showVolumeMixer(double height, bool tallLayout) override;
    void dismissVolumeMixer() override;
    bool isMixerButtonOn() override;
    void setMixerButtonOn(bool on) override;
    void fadeCoverAllView() override;
    void layoutChanged() override;
    void setVerticalDividerAlpha(double alpha) override;
    void makeFirstResponder() override;
    QuickLookPanel* quickLookPanel() override;

    // ------------------------------------------------------------ bottom bar
    void setUpBottomBar(const std::string& text) override;
    void animateBottomBar(bool shown) override;
    double bottomBarAlpha() const override { return bottomBarShown_ ? 1.0 : 0.0; }

    // ------------------------------------------------------------ notation placement and messages
    void moveRhythmPanelsToFullScreen(bool on) override;
    void setFullScreenMetParentHidden(bool hidden) override;
    void setTranscribeViewHidden(bool hidden) override;
    void setMet0TimeSigButtonEnabled(bool enabled) override;
    void showInfoHUD(const std::string& title, const std::string& description, double displayTime,
                     double afterDelay) override;
    void showHUDWithTitle(const std::string& title) override;
    void hideHUDs() override;

    // ------------------------------------------------------------ chrome
    void presentAlert(const std::string& title, const std::string& message,
                      std::vector<AlertChoice> buttons) override;
    void showPrevNextItemButtons(bool show) override;
    void setLockButtonOn(bool on) override;
    void setBigNumbersAlpha(double alpha) override;
    void toggleBigNumbers() override;
    void setTempoAndPlayButtonAlpha(double alpha) override;
    void updateStaticUI() override;
    void flashTapTempoNumber(const std::string& text, double decay) override;
    void showTextPage(const std::string& title, const std::string& text) override;

    // ------------------------------------------------------------ what a load refreshes
    void reloadMetronomeView(std::int64_t line) override;
    void updateSeqLayoutHidingSeq2(bool hide) override;
    void setTimeSignatureLabels(std::int64_t line, const std::string& top,
                                const std::string& bottom) override;
    void updateTempoUI(std::int64_t tempo, std::int64_t decimalPortion) override;
    void resetRepeats(std::int64_t repeats, bool usingTimer, bool usingPlaylist) override;
    void updateCountDownTimerLabel(std::int64_t seconds) override;

    // ------------------------------------------------------------ what the transport shows
    void refreshStartStopButton() override;
    void setStartStopButtonPlaying(bool playing) override;
    void showPauseIcon(bool paused) override;
    void showInfoHUD(const InfoHUD& hud) override;
    void setTapToStopOverlayAlpha(double alpha) override;
    void showSequencerIfNotVisible() override { model_->navigation().showSequencerIfNotVisible(); }
    void bigNumbersAlpha(double alpha) override { setBigNumbersAlpha(alpha); }
    void showRatesUI(bool show) override;
    void clearBigNumbersDisplay() override;
    void setBigNumbersCounterText(const std::string& text) override;
    void flashScreen() override;
    void flashLEDfor16thPartial(std::int64_t sixteenth) override;
    void fullScreenNotation(bool on) override { model_->fullScreen().fullScreenNotation(on); }
    void turnOnFullScreenNotationIfAppropriate() override {
        model_->fullScreen().turnOnFullScreenNotationIfAppropriate();
    }
    void flashTapTempoNumberWithNumber(int bar, int beat) override;
    bool practiceEventPopOutButtonIsOn() override { return practiceEventPopOut_; }
    bool practiceEventPopOutButtonIsOn() const override { return practiceEventPopOut_; }
    void setPracticeEventPopOutButtonOn(bool on) override { practiceEventPopOut_ = on; }
    // The strip shows itself; there is no separate pop-out button to bounce on the desktop screen.
    void drawAttentionToPracticeEventButton() override {}
    // The practice log reads the loaded preset's name from the global state; the
    // screen keeps no label of its own for it.
    void setCurrentPresetName(const std::string&) override {}
    // The practice log's strip, when the log installed its maker.
    void showNewPracticeEvent() override;
    void practiceEventEditorLayoutChanged() override;
    double practiceEventEditorAlpha() const override;
    // The strip's toggle: the area takes its room in the layout, or gives it back.
    void setPracticeEventEditorShown(bool on) override;
    PracticeEventStripSlot* practiceEventStrip() const { return practiceEventStrip_.get(); }
    QWidget* practiceEventEditorArea() const { return practiceEventEditor_; }
    void updateRepeatsWithRepeatsRemainingValue(std::int64_t remaining) override;
    void setCountDownTimerText(const std::string& text) override;
    void showTranscribeViewIfAppropriateForPreset(Preset& preset) override {
        model_->fullScreen().showTranscribeViewIfAppropriateForPreset(preset);
    }
    void transcribeStart() override { model_->fullScreen().transcribeFeature().startTranscribe(); }
    void transcribeStop() override { model_->fullScreen().transcribeFeature().stopTranscribe(); }
    double transcribeSecondsPlayed() override { return model_->fullScreen().transcribeFeature().secondsPlayed(); }
    // Where the transcribe screen shows while a transcribe preset is loaded.
    QWidget* transcribeParentView() const { return transcribeParent_; }
    void toggleQuickLook() override { model_->navigation().toggleQuickLook(); }
    void showLibraryIfNotVisible() override { model_->navigation().showLibraryIfNotVisible(); }
    void recalcSizeAfterChange() override { model_->layout().recalcSizeAfterChange(); }

    // ------------------------------------------------------------ the screen's subscriptions
    void bottomBarCloseButtonTouched() override { model_->bottomBar().bottomBarCloseButtonTouched(); }
    void handleTriggerMethodNotification(const Notification& n) override {
        model_->hooks().handleTriggerMethodNotification(n);
    }
    void showPlaylist() override { model_->navigation().showPlaylist(); }
    void libraryViewDidLoad() override;
    void loadDefault() override;
    void showGettingStarted() override;
    void showDidFinishLaunchingWithNoOptionsAlerts() override;
    void showDidBecomeActiveAlerts() override;
    void listenerForPresetWasManuallyRenamed() override {
        model_->hooks().listenerForPresetWasManuallyRenamed();
    }
    void listenerForPresetWasLoaded() override;
    // The loader's refreshes of the displays.
    void updateRatesDisplayForEmptyMet(bool rhythm2IsEmpty, bool timeSigAs3rdRate) override;
    void updateLedTimeSig(std::int64_t top, std::int64_t barlineBottom) override;
    void updateBigNumbers(const std::string& presetName, const std::string& tempoText) override;
    void configureQuickSettingsButtons() override;

    // ------------------------------------------------------------ what the display poll writes
    void setBigNumbersPercentComplete(float fraction) override;
    void updateRhythmPanel(std::int64_t line, const RhythmPanelPosition& position) override;
    void rebuildCalculatedLineViews(std::int64_t line) override;
    void updateCurrentCycle(std::int64_t line, std::int64_t cycle) override;
    bool rateNumbersVisible() override;
    void updateRateForMet(std::int64_t line, std::int64_t notes, std::int64_t sixteenths) override;
    void rotateLineForMet(std::int64_t line, double seconds) override;
    void flashLedForMet(std::int64_t line, std::int64_t count, double decay) override;
    void updatePresetTitle(const std::string& cleanedName) override;

    // ------------------------------------------------------------ pendulum and progress bar
    void setPendulumAlpha(double alpha) override;
    void setPendulumFrame(const PendulumFrame& frame) override;
    void animatePendulumToX(double x, double seconds) override;
    double pendulumTravelWidth() override;
    void setPresetProgress(float progress) override;

    // ------------------------------------------------------------ the tempo setter's display
    void showWaitingForNextCycleHUD(const std::string& title, const std::string& subtitle) override;
    void showTimedHUD(const std::string& title, double displayTime, double afterDelay) override;
    void hideTempoHUDs() override { hideHUDs(); }
    void setTempoMultiplierLabel(const std::string& label) override;
    void tapTempoActive() override;
    std::int64_t currentPage() override;
    bool isLibraryPageVisible() override;
    void presentTempoEntry(std::shared_ptr<TempoEntryModel> keypad, bool fullScreen) override;
    void dismissTempoEntry() override;
    void updateAudioSettingPrefs() override { model_->hooks().updateAudioSettingPrefs(); }
    void updateDisplaySettingPrefs() override { model_->hooks().updateDisplaySettingPrefs(); }
    void updateAirturnKeyCommands() override { model_->keyCommands().updateAirturnKeyCommands(); }
    void aPresetIsLoading() override { model_->setUp().aPresetIsLoading(); }
    void showDailyJournal() override { model_->navigation().showDailyJournal(); }
    void updatePracticeLogRelatedElements() override { model_->navigation().updatePracticeLogRelatedElements(); }

    // ------------------------------------------------------------ controls' delegates
    void tempoControlTapped() override;
    void tempoControlLongPressed() override;
    void tempoControlSwipeEndedWithTempo(std::int64_t tempo) override;
    void tempoTweakStepWithDirectionUp(bool up) override;
    void tempoTweakJumpWithDirectionUp(bool up) override;
    void repeatsButtonTouched() override { transport_->repeatsButtonTouched(); }

    // ------------------------------------------------------------ the rhythm lines' controls
    // (MainScreenViewControllerLines.cpp)
    QPushButton* muteButton(int line) const { return muteButtons_[line == 0 ? 0 : 1]; }
    QPushButton* timeSigButton(int line) const { return timeSigButtons_[line == 0 ? 0 : 1]; }
    QPushButton* countDownTimerButton() const { return countDownTimerButton_; }
    QWidget* shuffleLockStrip() const { return shuffleStrip_; }
    QPushButton* shuffleCounterButton() const { return shuffleCounter_; }
    QWidget* volumeChangeDisplay() const { return volumeChange_; }
    // Present only while the session timer reports a remaining time.
    std::shared_ptr<BarButtonItem> sessionTimerBarItem() const { return sessionTimerItem_; }
    bool sessionTimerItemShown() const { return sessionTimerShown_; }
    void toggleRecordEnable() override;
    // No route picker on a desktop: the desktop's sound settings choose the output.
    void showAirPlayMenu() override;
    void showVolumeChangeDisplay(const std::string& label, const std::string& fontName) override;
    void hideVolumeChangeDisplay() override;
    void setVolumeChangeValueText(const std::string& text) override;
    void showBigNumbersDemo() override;
    void setPanelVolumeForLine(std::int64_t line, std::int64_t handLine, std::int64_t volume) override;
    void updateSwingLabelWithDelay(std::int64_t line, std::int64_t delayPercent, std::int64_t delayType) override;
    void setPanelStoredZoom(std::int64_t line, double zoom) override;
    void setMuteButtonSelected(std::int64_t line, bool selected) override;
    ViewRect rhythmPanelFrame(std::int64_t line) override;
    ViewRect sequencerParentFrame() override;
    double mainViewWidth() override { return windowWidth(); }
    double mainViewHeight() override { return windowHeight(); }
    void updateShuffleLockStrip(const ShuffleStripState& state) override;

    // ------------------------------------------------------------ the rest of the screen's ports
    // (MainScreenViewControllerPorts.cpp)
    // A desktop window has no safe-area insets.
    LayoutInsets safeAreaInsets() const override { return {}; }
    void fitCountDownTimerLabel() override;
    void redrawMainScreenMetronomeThings() override;
    // The display poll has given the panel its cycle; a cycle start shows nothing more.
    void newMetCycleStartedForMet(std::int64_t) override {}
    void hideTimeSigIfAppropriate(bool hideRhythm1, bool hideRhythm2) override;
    void updateMultiplierImage() override;
    void setCountDownTimerOverridden(bool overridden) override;
    bool lockButtonIsOn() override;
    void setLockButtonAlpha(double alpha, double fadeSeconds) override;
    // A desktop window has no orientation to lock: the lock keeps the screen's controls still.
    void lockOrientation(bool) override {}
    void pdfOfNotation() override;
    // The main screen controller's loader display and models answer these for the
    // loaded item (the mixer, the mute buttons, the swing label, the count-down
    // label, the shuffle lock, saving, the rhythm editor); the controller never
    // asks the screen for them, so the screen has nothing to add.
    void updateMixerVolumes() override {}
    void updateMuteButtonForMet(std::int64_t) override {}
    void updateSwingLabelForMet(std::int64_t) override {}
    void resetCountdownTimerLabel() override {}
    void restartCountdownTimerLabel() override {}
    void isMixerLockOn() override {}
    void tellCurrentPresetToLoop() override {}
    void updatePreset(Preset&) override {}
    void changesMadeSoReInitializePresetShouldResetMet0AndMet1(bool, bool, bool) override {}
    bool haveWeReachedAutoShufflePoint() override { return false; }
    void pullShuffleLockSettingsFromPreset() override {}
    void executeShuffleLockAction() override {}
    void editRudimentsForMet(std::int64_t, std::int64_t) override {}
    void markCurrentlyLoadedPresetAndPlaylistAsModifiedNow() override {}
    void updateMixerFromSystemVolume() override {}
    void handleTimerNotification(const Notification&) override {}
    void panChanged(const Notification&) override {}
    // The library's own filters answer its label links; the screen is not asked.
    void viewPresetsWithTag(const Notification&) override {}
    void viewPlaylistsWithTag(const Notification&) override {}
    // Demo files come with the application's resources on the desktop; nothing to download.
    void attemptToDownloadDemoFiles() override {}
    void setShuffleCounterTitle(const std::string& title) override;
    void showShuffleLockHUD(std::int64_t line, const std::string& title) override;
    void drawAttentionToShuffleButton(ShuffleStripButton button) override;
    void setSessionTimerBarItem(bool present) override;
    void setSessionTimerButton(const std::string& title, bool enabled) override;
    void showTipAboutRLKHFaders() override;

  private:
    class PlayButtonDelegate;
    void buildViews();
    void buildNavBar();
    void buildControls();
    void buildOverlays();
    void windowResized();
    void place(QWidget* widget, const LayoutRect& frame);
    void showLine(std::int64_t line);
    void attachEngineSide();
    void attachMenusAndSounds();
    void buildLineControls();
    void placeLineControls(const MainLayoutFrames& f);
    void refreshRightBarItems();
    void showHelpButtonWhenItHasAPage();
    void refreshLineButtons(std::int64_t line);

    std::shared_ptr<MainScreenModel> model_;
    MainScreenTransport* transport_ = &MainScreenContext::noTransport;
    std::shared_ptr<ViewController> libraryScreen_;
    std::shared_ptr<PlayButtonDelegate> playDelegate_;
    std::unique_ptr<MainScreenKeyFilter> keyFilter_;
    std::shared_ptr<MainScreenSounds> sounds_;
    std::unique_ptr<RhythmPanelsDelegate> panelsDelegate_;
    std::unique_ptr<MainScreenMenusGlue> menusGlue_;
    std::vector<ScopedObserver> observers_;
    // The bar shows the preset's name, not the screen's title.
    NavigationItem navItem_;

    QWidget* anchor_ = nullptr;
    QWidget* content_ = nullptr;
    QWidget* libraryPane_ = nullptr;
    QWidget* sequencer_ = nullptr;
    NavigationBar* navBar_ = nullptr;
    PresetTitleScrollButton* presetLabel_ = nullptr;
    QWidget* metronomeParent_ = nullptr;
    QWidget* met0Guide_ = nullptr;
    QWidget* met1Guide_ = nullptr;
    QWidget* separator_ = nullptr;
    MetronomeView* panels_[2] = {nullptr, nullptr};
    QWidget* fullScreenMetParent_ = nullptr;
    QWidget* met0FullScreenGuide_ = nullptr;
    QWidget* met1FullScreenGuide_ = nullptr;
    QWidget* controlButtonParent_ = nullptr;
    RepeatsControl* repeats_ = nullptr;
    TempoControl* tempoControl_ = nullptr;
    GroupView* tweakGroup_ = nullptr;
    TempoTweakButton* tempoTweakDec_ = nullptr;
    TempoTweakButton* tempoTweakInc_ = nullptr;
    QPushButton* prevItemButton_ = nullptr;
    QPushButton* nextItemButton_ = nullptr;
    GroupView* timerGroup_ = nullptr;
    FittableFontLabel* countDownTimerLabel_ = nullptr;
    StartStopButtonView* startStop_ = nullptr;
    GroupView* iconButtons_ = nullptr;
    QWidget* practiceEventEditor_ = nullptr;
    std::unique_ptr<PracticeEventStripSlot> practiceEventStrip_;
    QWidget* transcribeParent_ = nullptr;
    QWidget* bottomBar_ = nullptr;
    QLabel* bottomBarLabel_ = nullptr;
    std::unique_ptr<MainScreenDisplays> displays_;
    FlashingNumber* flashingNumber_ = nullptr;
    QWidget* lockButton_ = nullptr;
    QWidget* verticalDivider_ = nullptr;
    QWidget* coverAll_ = nullptr;
    QWidget* quickLook_ = nullptr;
    QLabel* hud_ = nullptr;

    QPushButton* muteButtons_[2] = {nullptr, nullptr};
    QPushButton* timeSigButtons_[2] = {nullptr, nullptr};
    QPushButton* countDownTimerButton_ = nullptr;
    QWidget* shuffleStrip_ = nullptr;
    QPushButton* shuffleButtons_[3] = {nullptr, nullptr, nullptr};
    QPushButton* shuffleCounter_ = nullptr;
    QWidget* volumeChange_ = nullptr;
    QLabel* volumeChangeLabel_ = nullptr;
    QLabel* volumeChangeValue_ = nullptr;
    std::vector<std::shared_ptr<BarButtonItem>> rightItems_;
    std::shared_ptr<BarButtonItem> sessionTimerItem_;
    bool sessionTimerShown_ = false;

    bool bottomBarShown_ = false;
    bool practiceEventPopOut_ = false;
    bool met0TimeSigEnabled_ = true;
    bool fullScreen_ = false;
    QWidget* pauseIcon_ = nullptr;
    QWidget* tapToStop_ = nullptr;
    std::function<void()> dismissTimerSound_;
    engine::EngineState* engineState_ = nullptr;
    MainViewProperties* properties_ = nullptr;
    Pendulum* pendulum_ = nullptr;
    std::weak_ptr<TempoEntryViewController> tempoEntryPage_;
    // Timers on the main queue stop once the screen is gone.
    MainQueueWork work_;
    bool libraryAnnouncesItsLoad_ = false;
};

// The screen a page shows while the subsystem that builds it does not exist yet.
class PageNotAvailableScreen : public ViewController {
  public:
    explicit PageNotAvailableScreen(std::string title);
    void loadView() override;
    static constexpr const char* kMessage = "This page is not available yet.";
};

}  // namespace tickora
