// The library screen as a widget, in the main screen's library pane: the
// presets pane (library selector, presets table, action toolbar), the playlist
// pane (playlist table over the eye-notes panel) with the playlist transport
// under it or in a column at its right, and the toolbars of select mode and of
// adding presets to a playlist. Its views are built in code and named as the
// screen's design names them; the layouts keep their placements in named lists
// that a layout pass empties and fills again.
//
// The rules are the model's (`LibraryViewController` and its concerns): this
// widget shows what the model tells it through `LibraryViewPort` and hands
// touches back. On its first appearance it becomes the main screen's delegate
// and its library pane and menu actions. Main thread.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QSlider>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "library/screen/LibraryCommandsViewPort.h"
#include "library/screen/LibraryItemsViewPort.h"
#include "library/screen/LibraryMenusViewPort.h"
#include "library/screen/LibraryViewController.h"
#include "library/screen/LibraryViewPort.h"
#include "library/screen/views/PlaylistControlStrip.h"
#include "library/screen/views/PlaylistTransportLayoutPort.h"
#include "main/state/MainScreenServices.h"
#include "main/state/MenusAndPromptsPort.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "ui/TKStyledCustomViews/MyPopTipView.h"
#include "ui/TKStyledCustomViews/StartStopButtonView.h"
#include "ui/TKStyledCustomViews/StyledBars.h"
#include "ui/controls/CustomSwitchButton.h"
#include "ui/controls/GroupView.h"
#include "ui/controls/PushButton.h"
#include "ui/controls/TempoTweakButton.h"

namespace tickora {

class QuickAccessStripView;
class QuickAccessStripCell;

class LibraryFindingView;
class LibraryTablesView;
class LongPressGestureRecognizer;
class MainScreenViewController;
class SegmentedControl;
class TempoEntryViewController;

class LibraryScreenViewController : public ViewController,
                                    public LibraryViewPort,
                                    public LibraryItemsViewPort,
                                    public LibraryCommandsViewPort,
                                    public LibraryMenusViewPort,
                                    public LibraryPaneActions,
                                    public LibraryMenuActions {
  public:
    // One placement of a view, installed in a list and applied on every layout pass.
    using Constraint = std::function<void()>;
    using ConstraintList = std::vector<Constraint>;

    LibraryScreenViewController(MainViewController& main, AppData& appData,
                                std::unique_ptr<SpeechSynthesizer> voice = nullptr);
    ~LibraryScreenViewController() override;

    // Registers the screen for the library page; the page's request carries
    // the main screen's model (`MainViewController*`) as its subject.
    static void registerPage();

    LibraryViewController& model() { return *model_; }

    // ------------------------------------------------------------ screen life
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    // Linux sends no memory warnings; tests call it.
    void didReceiveMemoryWarning();

    // ------------------------------------------------------------ views (tests read them)
    QWidget* presetsLayoutView() const { return presetsLayoutView_; }
    QWidget* presetsTableStackView() const { return presetsTableStackView_; }
    PresetsTableView* mTableView() const { return mTableView_; }
    QWidget* setlistLayoutView() const { return setlistLayoutView_; }
    QWidget* playlistAndEyenotesStack() const { return playlistAndEyenotesStack_; }
    PlaylistTableView* mTableViewSetlist() const { return mTableViewSetlist_; }
    QWidget* eyeNotesDisplay() const { return eyeNotesDisplay_; }
    QWidget* notesDisplayMasterView() const { return notesDisplayMasterView_; }
    QLabel* notesDisplayLabel() const { return notesDisplayLabel_; }
    QLabel* loadedPlaylistItemName() const { return loadedPlaylistItemName_; }
    QWidget* transportControlsView() const { return transportControlsView_; }
    StartStopButtonView* startStopButtonView() const { return startStopButtonView_; }
    PushButton* mPreviousButton() const { return mPreviousButton_; }
    PushButton* mNextButton() const { return mNextButton_; }
    PushButton* muteButton() const { return muteButton_; }
    GroupView* tempoControlView() const { return tempoControlView_; }
    QLabel* tempoLabel() const { return tempoLabel_; }
    QSlider* tempoPercentageSlider() const { return tempoPercentageSlider_; }
    QLabel* tempoPercentageLabel() const { return tempoPercentageLabel_; }
    CustomSwitchButton* tempoLockSwitch() const { return tempoLockSwitch_; }
    TempoTweakButton* increaseTempoButton() const { return increaseTempoButton_; }
    ToolBarForPresetOrPlaylist* presetActionToolBar() const { return presetActionToolBar_; }
    QWidget* scrollToBottomButton() const { return scrollToBottomButton_; }
    QWidget* helpBanner() const { return helpBanner_; }
    QWidget* tapTempoGroupView() const { return tapTempoGroupView_; }
    double tempoPercentageSliderBottomOffset() const { return tempoPercentageSliderBottomOffset_; }
    double scrollToBottomButtonAlpha() const { return scrollToBottomAlpha_; }
    PlaylistTransportLayoutPort& playlistTransportLayout() { return *playlistTransportLayout_; }
    const ConstraintList& tempConstraints() const { return tempConstraints_; }
    const ConstraintList& tempConstraintsForEyeNotes() const { return tempConstraintsForEyeNotes_; }
    // Places every view from the installed lists (the widget's resize runs it).
    void layoutViews();
    void placeTotalLengthOfSelected();

    // ------------------------------------------------------------ the eye-notes panel
    // Opens or closes the panel (its ellipsis menu's "Close Notes").
    void showEyeNotes(bool show);
    MenuItem playlistNotesDisplayEllipsisMenu();
    void setEyeNotesIsVisible(bool visible) override { showEyeNotes(visible); }
    // The playlist pane's back button: its menu of followed links, or a tap
    // that opens the playlist manager.
    void rebuildPlaylistBackButton();

    // ------------------------------------------------------------ LibraryViewPort
    void updatePlayButtonImage() override;
    void setTempoLabels(const std::string& text, bool overridden) override;
    void setTempoPercentageSliderValue(float value) override;
    void setTempoPercentageLabel(const std::string& text) override;
    bool isTempoPercentageSliderVisible() override;
    bool isTempoControlVisible() override;
    void setLoadedPlaylistItemName(const std::string& text) override;
    void reloadSetlistTableView() override;
    void reloadPresetTableView() override;
    void installGenericConstraints() override;
    void tallLayout() override;
    void wideLayout() override;
    void showTempoPercentageSlider(bool visible, double bottomOffset) override;
    void updateTransportLayoutForCurrentOrientation() override;
    void remakeTapTempoConstraints() override;
    void setTapToStartButtons(bool revealButton, bool fingerOverlay) override;
    void setTapTempoGroupVisible(bool visible) override;
    void flashTapToStartButton() override;
    bool isTempoLockOn() override;
    void setTempoLockOn(bool on) override;
    void unhighlightTransportButtons() override;
    void presentButtonPicker(double width, double height) override;
    void setScrollToBottomButtonAlpha(double alpha) override;
    bool isEyeNotesDisplayShown() override;
    void setLoadedPlaylistItemNameShown(bool shown) override;
    void setPlaylistTableHidden(bool hidden) override;
    void setEyeNotesMinimizedHeight(std::optional<double> height) override;
    void showEyeNotesText(const EyeNotesText& text) override;
    void scrollEyeNotesToTop() override;
    std::string replaceTapWithClickIfNeeded(const std::string& text) override;
    void selectSetlistRow(std::int64_t row) override;
    void scrollSetlistRowIntoPlace(std::int64_t row, std::int64_t rowsAbove, bool forceAnimated) override;
    void scrollPresetRowIntoPlace(int section, int row, std::int64_t rowsAbove, bool animated) override;
    bool isTableEditing(LibraryTable table) override;
    void selectRow(LibraryTable table, int section, int row, bool animated) override;
    void deselectRow(LibraryTable table, int section, int row, bool animated) override;
    bool isRowSelected(LibraryTable table, int section, int row) override;
    void reloadRow(LibraryTable table, int section, int row) override;
    void highlightDropRow(LibraryTable table, int section, int row, bool on) override;
    void flashCellsForSetlistSongs(const std::vector<SetlistSong::Ptr>& items) override;
    void showBanner(const LibraryBanner& banner) override;
    void presentStyledAlert(const std::string& title, const std::optional<std::string>& message,
                            std::vector<LibraryAlertAction> actions) override;
    void openHelpPage(const std::string& page) override;
    bool isGettingStartedURL(const std::string& address) override;
    void openGettingStartedWebpage() override;
    void showWebsite(const std::string& address) override;
    void showYouTubeVideo(const std::string& code) override;
    void showQuickLook(bool show, const std::string& fileName) override;
    // Opens the main screen's document panel; the file in it is the attachments' to show.
    void quickLookAttachedFile(const std::string& fileName) override;
    void presetDetailPages(const Preset::Ptr& preset, const SetlistSong::Ptr& item) override;
    void showSetlistSongEditPage(const SetlistSong::Ptr& item, int row) override;
    // What an item's settings page tells the library once it wrote the item.
    std::function<void()> itemEditorDidFinish();
    void showRepeatPicker(const std::vector<SetlistSong::Ptr>& items, int row) override;
    void showTextEditor(const std::string& title, const std::string& text,
                        const std::optional<std::string>& overriddenText, const std::string& placeholder,
                        std::function<void(const std::string&, std::int64_t)> completion) override;
    void setActionButton(const std::string& title, bool opensMenu, const std::string& totalLength) override;
    void showPresetsPane() override { showPresetsTable(); }
    void showPlaylistPane() override { showSetlistTable(); }
    // One tool tip at a time: a new one replaces the one on screen at once.
    void showToolTip(const std::string& text, LibraryTipAnchor anchor, double seconds) override;
    void dismissToolTip() override;
    void showInfoHUD(const std::string& title, const std::string& description, double displayTime,
                     double afterDelay) override;
    void showMessage(const std::string& message) override;
    void setDropSupportEnabled(bool enabled) override;
    void setTableEditing(LibraryTable table, bool editing) override;
    void showActionToolBar(bool show) override;
    void showAddPresetsToPlaylistActionBar(bool show) override;
    void setAddPresetsToPlaylistTitle(const std::string& title) override;
    void setPlaylistControlPanel(const PlaylistControlPanel& panel) override;
    std::vector<QuickAccessStripView*> quickAccessStrips() const;
    std::vector<QuickAccessStripCell*> quickAccessStripCells() const;
    void reloadQuickAccessStrip() override;
    void scrollQuickAccessStripTo(std::int64_t card) override;
    void presentAlert(const std::string& title, const std::string& message, std::vector<AlertChoice> actions) override;
    void presentNameAlert(const std::string& title, const std::string& prefill,
                          std::function<void(const std::string&)> save) override;
    void updateTransportLayoutWithSetlistConfig(const std::shared_ptr<Setlist>& setlist) override;
    MyPopTipView* tooltip() const { return tooltip_; }
    BarButtonItem* presetAddButton() const { return presetAddButton_.get(); }
    BarButtonItem* playlistTitleMenuButton() const { return playlistTitleMenuButton_.get(); }
    // The title button shows the loaded playlist's name and opens the title menu.
    void setPlaylistTitle(const std::string& title) override;
    PlaylistControlStrip* playlistControlStrip() const { return playlistControlStrip_; }
    ToolBarForPresetOrPlaylist* playlistActionToolBar() const { return playlistActionToolBar_; }
    ToolBarForPresetOrPlaylist* addPresetsToPlaylistToolbar() const { return addPresetsToPlaylistToolbar_; }
    LibraryTablesView& tablesView() { return *tables_; }
    LibraryFindingView* findingView() const { return finding_.get(); }
    // The presets pane's ellipsis menu: search, labels, the sorts and the pane's own entries.
    MenuPtr presetEllipsisMenu();
    std::string presetsSearchText() override;
    std::int64_t presetsSearchScope() override;
    void exitSearch() override;

    // ------------------------------------------------------------ keypads, taps and rows (LibraryScreenTempoEntry.cpp)
    // One keypad at a time: a new one closes the one still open.
    void presentKeypad(std::shared_ptr<TempoEntryModel> keypad, const LibraryKeypadPresentation& how) override;
    void dismissKeypad() override;
    std::shared_ptr<TempoEntryViewController> keypadPage() const { return keypadPage_.lock(); }
    void setTempoPercentageSliderTapEnabled(bool enabled) override { sliderTapEnabled_ = enabled; }
    bool tempoPercentageSliderTapEnabled() const { return sliderTapEnabled_; }
    // The rows are read again from the loaded playlist; the selection stays.
    void refreshPlaylistView() override;
    void clearPresetSelection() override;
    // The presets pane marks the loaded library preset's row.
    void loadPreset(const Preset::Ptr& preset) override;
    void scrollToTopOrLoadedPreset() override;
    void showPlaylistIfHidden() override;
    const std::string& actionButtonTitle() const { return actionButtonTitle_; }

    // ------------------------------------------------------------ LibraryPaneActions
    void constraintLayoutWithOrientationIsPortrait(bool portrait) override {
        model_->layout().layoutWithOrientationIsPortrait(portrait);
    }
    void showPresetsTable() override;
    void showSetlistTable() override;
    void pickSetlist(bool /*animated*/) override { model_->navigation().playlistManager().pickSetlist(); }
    void showGoalList() override { model_->navigation().goalList().showGoalList(); }
    void userSwipedFromLeftEdge() override { model_->navigation().panes().userSwipedFromLeftEdge(); }
    void libraryPageDidAppearOnScreen() override { model_->navigation().panes().libraryPageDidAppearOnScreen(); }
    void libraryPageDidLeaveScreen() override { model_->navigation().panes().libraryPageDidLeaveScreen(); }
    // The tablet's resize: the stored pane size flips; the main screen's
    // completion then lays the split out again at the new size.
    void toggleLibraryMinimizedSize(std::function<void()> completion) override;

    // ------------------------------------------------------------ the panes' bars (LibraryScreenPanes.cpp)
    void setupNavbar(const LibraryNavBar& bar) override;
    void setBackButtonHasMenu(bool hasMenu) override;
    bool isNavigationBarHidden() override;
    void setNavigationBarHidden(bool hidden) override;
    void setEyeNotesShown(bool shown) override;
    void scrollToQuickAccessRow() override;
    void presentNameAlertWithAction(const std::string& title, const std::string& placeholder,
                                    const std::string& actionTitle,
                                    std::function<void(const std::string&)> save) override;
    std::array<double, 4> presetActionsButtonRect() override;
    std::array<double, 4> playlistTitleButtonRect() override;
    BarButtonItem* backButton() const { return backButton_.get(); }
    BarButtonItem* helpButtonItem() const { return helpButtonItem_.get(); }
    BarButtonItem* playlistEllipsisButton() const { return playlistEllipsisButton_.get(); }
    BarButtonItem* presetEllipsisButton() const { return presetEllipsisButton_.get(); }
    const LibraryNavBar& navBar() const { return navBar_; }
    void keyboardCMDf() override { model_->screenEvents().keyboardCMDf(); }
    void keyboardLeftArrow() override { model_->screenEvents().keyboardLeftArrow(); }
    void keyboardRightArrow() override { model_->screenEvents().keyboardRightArrow(); }
    void keyboardDelete() override { model_->screenEvents().keyboardDelete(); }
    void keyboardN() override { model_->screenEvents().keyboardN(); }
    void previousItem() override { model_->screenEvents().keyboardLeftArrow(); }
    void nextItem() override { model_->screenEvents().keyboardRightArrow(); }
    void loadSetlistAndMakeActive(const std::shared_ptr<Setlist>& setlist, bool active) override;
    // ------------------------------------------------------------ the main screen's calls (LibraryScreenMainCalls.cpp)
    void showLibraryTempoControllerWithFirstDigit(std::int64_t digit) override;
    void selectAppropriatePreset() override;
    // The playlist pane for a playlist item's preset, else the presets pane.
    void showAppropriatePaneOnLibraryPage() override;
    void updateTagFilterShowingItemsWithNoTags(bool showing) override;
    void moreInfoTappedForPreset(Preset& preset) override;
    void checkMoreInfoForPreset(Preset& preset, bool autoShowing, bool shouldShowAlert) override;
    void clearTagFilter() override;
    void refreshView() override;
    void newPolyrhythmPlaylist() override;

    // ------------------------------------------------------------ LibraryMenuActions
    void turnOffTempoLock() override { model_->chosenItems().nudges().turnOffTempoLock(); }
    // Shares the selected presets (LibraryScreenSharing.cpp).
    void shareButtonTouched() override;
    void turnOnTempoLockIfAppropriate() override { model_->chosenItems().nudges().turnOnTempoLockIfAppropriate(); }

    // ------------------------------------------------------------ LibraryItemsViewPort (LibraryScreenChosenItems.cpp)
    void setLoopButton(bool selected, bool enabled) override;
    void setCancelLoopButtonHidden(bool hidden) override;
    std::pair<double, double> libraryDimensions() override;
    std::shared_ptr<BarButtonItem> loopButton() const { return loopButton_; }
    PushButton* cancelLoopButton() const { return cancelLoopButton_; }
    bool isSectionHeaderOrEditModeWithSelectedItems() const override {
        return model_->layout().isSectionHeaderOrEditModeWithSelectedItems();
    }
    void deleteSelected() override { model_->screenEvents().keyboardDelete(); }
    // The main screen's edits reach the items the playlist commands put in scope.
    std::string playlistItemsBeingModifiedByActionBlock() const override {
        return model_->playlistCommands().modify().playlistItemsBeingModifiedByActionBlock();
    }
    void onPresetofAllOrSelectedSetlistSongsPerformAction(std::function<void(Preset&)> action,
                                                          std::function<void()> completion) override {
        model_->playlistCommands().modify().onPresetOfAllOrSelectedSetlistSongsPerformAction(action);
        if (completion) completion();
    }
    std::vector<std::shared_ptr<SetlistSong>> actionBlockSetlistSongsToModify() const override {
        return model_->playlistCommands().modify().actionBlockSetlistSongsToModify().value_or(
            std::vector<std::shared_ptr<SetlistSong>>{});
    }
    void createPlaylistWithAutoTempoChangeCalledFromSequencer(bool fromSequencer) override {
        model_->playlistCommands().presetPlaylists().createPlaylistWithAutoTempoChangeCalledFromSequencer(fromSequencer);
    }

    // ------------------------------------------------------------ LibraryCommandsViewPort (LibraryScreenPlaylistCommands.cpp)
    void presentItemAdder(const std::shared_ptr<ViewController>& page, double width, double height) override;
    void dismissPresented() override;
    bool showPdfDocument(const std::string& path) override;
    std::shared_ptr<ViewController> itemAdder() const { return itemAdder_; }

  private:
    // The steps of the view's set-up, in their order.
    void setupEyeNotes();
    void setupTableConfig();
    void setupRowHighlightViews();
    void pullThemeColors();
    void setupTempoAndTransportControls();
    void setupLoadedPlaylistLabel();
    void setupTempConstraints();
    void setupActionsBars();
    static void presetsPlaylistSelectorChanged(SegmentedControl& control);
    void setupLibrarySelector();
    // Drops onto both tables; rows are not dragged out of the playlist.
    void initializeDragAndDropSupport();
    // The navigation bar's add button (a new preset) and the quick-access menu.
    void setupMenuButtons();
    // The search fields, the label filter bar and the pages that finding
    // presets opens (`LibraryFindingView`).
    void setupFilterView();
    // The presets table's one-time wiring; the presets pane shows first.
    void configure();
    void updatePlaylistControlPanel() { model_->modes().updatePlaylistControlPanel(); }
    QWidget* anchorView(LibraryTipAnchor anchor) const;
    // The help banner over the presets, shown ten times until closed.
    void configureWhatIsTip();
    void viewWillTransitionToSize(QSize size);
    void viewSafeAreaInsetsDidChange();
    QWidget* safeAreaSpacer(QPointer<QWidget>& spacer, const char* name);
    void resizeFinished();
    void configureDynamicPlaylistTransportControls();
    void installTempoControlConstraints();
    // The tempo label's click opens the tempo keypad; a click on the
    // percentage slider's handle the percentage keypad, while a drag, the
    // wheel, the keys or a click in the groove change the value and finish it.
    void setupTempoTaps();
    // Where the screen's alerts and keypads are presented from: the page on top
    // of the library's own (a sheet such as the playlists library may be open,
    // and a page that presents already presents nothing more).
    ViewController* frontPresenter();
    // The selected playlist items' rows, selected again after a reload.
    void reSelectRowsForSelectedSetlistSongs();
    // Attaches to the main screen that holds this screen in its pane, if any.
    void attachToMainScreen();
    void detachFromMainScreen();
    void buttonPickerFinished();
    static void removeMyConstraints(ConstraintList& list) { list.clear(); }
    void placeTempoControl();

    std::unique_ptr<LibraryViewController> model_;
    std::unique_ptr<PlaylistTransportLayoutPort> playlistTransportLayout_;
    std::shared_ptr<StartStopButtonViewDelegate> startStopDelegate_;
    std::unique_ptr<LibraryTablesView> tables_;
    std::unique_ptr<LibraryFindingView> finding_;
    MainScreenViewController* mainScreen_ = nullptr;
    // Gone once the main screen is: its view holds this screen's.
    QPointer<QWidget> mainScreenView_;
    bool isTallLayout_ = true;

    QPointer<QWidget> presetsLayoutView_;
    QPointer<QWidget> presetsTableStackView_;
    QPointer<PresetsTableView> mTableView_;
    QPointer<ToolBarForPresetOrPlaylist> presetActionToolBar_;
    QPointer<ToolBarForPresetOrPlaylist> playlistActionToolBar_;
    QPointer<ToolBarForPresetOrPlaylist> addPresetsToPlaylistToolbar_;
    QPointer<QWidget> totalLengthOfSelectedLabel_;
    QPointer<QWidget> librarySelector_;
    QPointer<QWidget> setlistLayoutView_;
    QPointer<QWidget> playlistAndEyenotesStack_;
    QPointer<PlaylistTableView> mTableViewSetlist_;
    QPointer<QWidget> scrollToBottomShadeView_;
    QPointer<QWidget> scrollToBottomButton_;
    QPointer<QWidget> presetRowHighlight_;
    QPointer<QWidget> presetRowInfoButtonHighlight_;
    QPointer<QWidget> setlistRowHighlight_;
    QPointer<QWidget> eyeNotesDisplay_;
    QPointer<QWidget> notesDisplayMasterView_;
    QPointer<QWidget> notesDisplayExtendView_;
    QPointer<Button> notesDisplayEllipsisButton_;
    QPointer<QScrollArea> notesDisplayScrollView_;
    QPointer<QLabel> notesDisplayLabel_;
    QPointer<QLabel> loadedPlaylistItemName_;
    QPointer<PlaylistControlStrip> playlistControlStrip_;
    QPointer<MyPopTipView> tooltip_;
    bool actionToolBarShown_ = false;
    bool totalLengthOfSelectedShown_ = false;
    bool addPresetsBarShown_ = false;
    QPointer<QWidget> transportControlsView_;
    QPointer<QWidget> transportControlsGuideSize_;
    QPointer<QWidget> transportOverlayView_;
    QPointer<StartStopButtonView> startStopButtonView_;
    QPointer<PushButton> mPreviousButton_;
    QPointer<PushButton> mNextButton_;
    QPointer<PushButton> muteButton_;
    QPointer<GroupView> tempoControlView_;
    QPointer<QLabel> tempoLabel_;
    QPointer<QLabel> tempoPercentageLabel_;
    QPointer<QSlider> tempoPercentageSlider_;
    QPointer<TempoTweakButton> increaseTempoButton_;
    QPointer<TempoTweakButton> decreaseTempoButton_;
    QPointer<CustomSwitchButton> tempoLockSwitch_;
    QPointer<QWidget> tapTempoGroupView_;
    QPointer<QWidget> libraryParentViewLeftSideSafeArea_;
    QPointer<QWidget> libraryParentViewRightSideSafeArea_;
    QPointer<QWidget> libraryParentViewTopSafeArea_;

    // The placements: the generic ones (made once), the tall or wide layout's,
    // the eye-notes panel's, and the tempo control's inner ones.
    ConstraintList genericConstraints_;
    ConstraintList tempConstraints_;
    ConstraintList tempConstraintsForEyeNotes_;
    ConstraintList tempConstraintsForLibraryBar_;
    ConstraintList transportControlsConstraints_;
    double tempoPercentageSliderBottomOffset_ = 30.0;
    double scrollToBottomAlpha_ = 1.0;
    std::optional<double> eyeNotesMinimizedHeight_;
    bool playlistTableHidden_ = false;
    bool eyeNotesShown_ = false;
    std::shared_ptr<ViewController> buttonPicker_;
    std::shared_ptr<BarButtonItem> presetActionsButton_;
    std::shared_ptr<BarButtonItem> presetActionsDoneButton_;
    std::shared_ptr<BarButtonItem> playlistActionsButton_;
    // Working on chosen items: the loop button, the cancel-loop button over the
    // playlist, and the tempo-tweak buttons' forwarder (LibraryScreenChosenItems.cpp).
    void setupChosenItems();
    // The playlist commands' port: the item adder popover and the PDF page.
    void setupPlaylistCommands();
    // The menus of the bars' and the control strip's buttons.
    void setupLibraryMenus();
    std::shared_ptr<ViewController> itemAdder_;
    void placeCancelLoopButton();
    std::shared_ptr<BarButtonItem> loopButton_;
    QPointer<PushButton> cancelLoopButton_;
    bool cancelLoopHidden_ = true;
    std::unique_ptr<TempoTweakButtonDelegate> tempoTweakForwarder_;
    std::shared_ptr<BarButtonItem> addPresetsToPlaylistButton_;
    std::shared_ptr<BarButtonItem> presetAddButton_;
    std::shared_ptr<BarButtonItem> quickAccessButton_;
    std::shared_ptr<BarButtonItem> playlistTitleMenuButton_;
    // The panes' bars: back, the playlist's ellipsis, help, the presets' ellipsis.
    void setupPaneBarButtons();
    // The mouse's back button over the playlist goes back as the edge swipe does.
    void installBackGesture();
    std::shared_ptr<BarButtonItem> backButton_;
    std::shared_ptr<BarButtonItem> playlistEllipsisButton_;
    std::shared_ptr<BarButtonItem> helpButtonItem_;
    std::shared_ptr<BarButtonItem> presetEllipsisButton_;
    std::shared_ptr<BarButtonItem> playlistPracticeLogButton_;
    LibraryNavBar navBar_;
    QPointer<QWidget> helpBanner_;
    QPointer<QWidget> tapToShowTapToStartButton_;
    QPointer<QWidget> tapToStartButton_;
    QPointer<QWidget> closeTapTempoButton_;
    QPointer<QWidget> tapTempoFingerButtonForPlayOverlay_;
    QSize previousSize_;
    QMetaObject::Connection viewGone_;
    QColor overriddenColor_;
    std::string actionButtonTitle_;
    QColor buttonColor_;
    std::weak_ptr<TempoEntryViewController> keypadPage_;
    bool sliderTapEnabled_ = true;
};

}  // namespace tickora
