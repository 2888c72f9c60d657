// The sound-set assignment screen: the slots of the metronome set, rhythm 1 or
// rhythm 2 on the right, and on the left either the saved sound sets or the
// whole catalogue with its search and category menu. Its logic is the
// SoundAssignmentModel's; this widget draws it and passes the user's actions on.
//
// The caller sets what to edit, sets the delegate, then pushes the screen; the
// delegate hears each slot change at once and dismisses the screen on Done or
// Cancel (the screen never dismisses itself).
#pragma once

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/Menu.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "sounds/SoundAssignmentModel.h"
#include "sounds/views/SoundSetTableSource.h"
#include "sounds/views/TKSoundsTableSource.h"
#include "ui/TKStyledCustomViews/Storyboarded.h"

namespace tickora {
class CustomSwitchButton;
}  // namespace tickora

namespace tickora::sounds {

class SoundPickerHelpView;

// The menu of saved metronome sound sets, as a menu the main screen can show.
MenuPtr makeMetronomeSoundSetsMenu(const std::shared_ptr<Preset>& loadedPreset,
                                   std::function<void()> completion);

class SoundAssignmentViewController : public ViewController,
                                      public Storyboarded<SoundAssignmentViewController>,
                                      private SoundAssignmentPort,
                                      private SearchBarDelegate,
                                      private TableViewDataSource,
                                      private TableViewDelegate {
  public:
    static const char* storyboardName() { return "PresetsPlaylistsStoryboard"; }

    explicit SoundAssignmentViewController(TKSounds& catalogue = TKSounds::shared());
    ~SoundAssignmentViewController() override;

    // The screen for one rhythm line of a preset (line 0 or 1), opening on a
    // sticking slot; the delegate hears every change with the line's index.
    static std::shared_ptr<SoundAssignmentViewController> makeForLine(
        const std::shared_ptr<Preset>& preset, int line,
        std::weak_ptr<SoundAssignmentViewControllerDelegate> delegate, std::int64_t stickingNumber = 3);
    // The screen for the metronome's overlay voices of a preset.
    static std::shared_ptr<SoundAssignmentViewController> makeForMetronomeSounds(
        const std::shared_ptr<Preset>& preset, std::weak_ptr<SoundAssignmentViewControllerDelegate> delegate);

    // --- Set before the screen is shown.
    void setCalledByType(SoundSetType type) { model_->calledByType = type; }
    void setCalledByStickingNumber(std::int64_t sticking) { model_->calledByStickingNumber = sticking; }
    void setDelegate(std::weak_ptr<SoundAssignmentViewControllerDelegate> delegate) {
        model_->delegate = std::move(delegate);
    }
    void setSuppliedPreset(const std::shared_ptr<Preset>& preset) { model_->suppliedPreset = preset; }
    void setCallingFromEditPatternPage(bool editor) { model_->callingFromEditPatternPage = editor; }
    void setSettingPlaylistSounds(bool playlist) { model_->settingPlaylistSounds = playlist; }
    void setSingleSoundSystemIndex(std::int64_t index) { model_->singleSoundSystemIndex = index; }

    SoundAssignmentModel& model() { return *model_; }
    void done() { model_->done(); }
    void cancel() { model_->cancel(); }
    void tempCancel() { cancel(); }
    // A fresh menu of the catalogue's sections, as the category button shows.
    std::shared_ptr<Menu> soundCategoryMenu();
    void searchTouched();

    // --- The parts, for the screen's tests.
    TableView* tableViewAllSounds() const { return tableViewAllSounds_; }
    TableView* tableViewSoundButtons() const { return tableViewSoundButtons_; }
    TableView* tableViewSoundSets() const { return tableViewSoundSets_; }
    SegmentedControl* soundButtonSetSelector() const { return soundButtonSetSelector_; }
    SegmentedControl* soundSetOrSoundSelector() const { return soundSetOrSoundSelector_; }
    QPushButton* saveSoundSetButton() const { return saveSoundSetButton_; }
    SearchBar* searchBar() const { return searchBar_; }
    Button* allSoundsCategoryButton() const { return allSoundsCategoryButton_; }
    QLabel* emptySoundSetsLabel() const { return emptySoundSetsLabel_; }
    QLabel* emptySlotsLabel() const { return emptySlotsLabel_; }
    QWidget* controlPanel() const { return controlPanel_; }
    QWidget* soundSetStack() const { return soundSetStack_; }
    QWidget* allSoundsStack() const { return allSoundsStack_; }
    QWidget* applyButtonsStack() const { return applyButtonsStack_; }
    SoundPickerHelpView* helpView() const { return helpView_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

  private:
    // SoundAssignmentPort
    void reloadSoundButtonTable() override;
    void selectSoundButtonRow(std::optional<int> row) override;
    void animateSoundButtonRowsIn(double fromOffset) override;
    void popSoundLabels(bool everyVisibleRow) override;
    void reloadSoundSetTable() override;
    void animateSoundSetRowsIn(double fromOffset) override;
    void reloadAllSoundsTable() override;
    double allSoundsContentOffsetY() const override;
    void setAllSoundsContentOffsetY(double y) override;
    void selectAllSoundsRow(int section, int row, bool animated, bool scrollToMiddle) override;
    void animateAllSoundsRowsIn(double fromOffset) override;
    void showSides() override;
    void updateApplySwitches() override;
    void setSaveButtonTitle(const std::string& title) override;
    void pulseSaveButton(bool on) override;
    void presentSaveAlert(const SoundSetSaveAlert& alert) override;
    void showHelpCard() override;
    void hideHelpCard() override;
    void removeSearchBar() override;

    // SearchBarDelegate
    void textDidChange(SearchBar&, const std::string& text) override;

    // The saved-set list.
    int numberOfRowsInSection(TableView&, int) override;
    TableViewCell* cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) override;
    SwipeActionsConfigurationPtr trailingSwipeActionsConfigurationForRowAtIndexPath(
        TableView&, const IndexPath&) override;

    QWidget* buildSoundsSide();
    QWidget* buildControlPanel();
    CustomSwitchButton* applySwitch(SoundSetType type);

    TKSounds& catalogue_;
    std::shared_ptr<SoundAssignmentModel> model_;
    TKSoundsTableSource allSoundsSource_;
    SoundSetTableSource soundButtonsSource_;

    TableView* tableViewAllSounds_ = nullptr;
    TableView* tableViewSoundButtons_ = nullptr;
    TableView* tableViewSoundSets_ = nullptr;
    SegmentedControl* soundButtonSetSelector_ = nullptr;
    SegmentedControl* soundSetOrSoundSelector_ = nullptr;
    QPushButton* saveSoundSetButton_ = nullptr;
    SearchBar* searchBar_ = nullptr;
    Button* allSoundsCategoryButton_ = nullptr;
    QLabel* emptySoundSetsLabel_ = nullptr;
    QLabel* emptySlotsLabel_ = nullptr;
    QWidget* controlPanel_ = nullptr;
    QWidget* soundButtonsStackView_ = nullptr;
    QWidget* soundSetStack_ = nullptr;
    QWidget* allSoundsStack_ = nullptr;
    QWidget* applyButtonsStack_ = nullptr;
    CustomSwitchButton* applyMet_ = nullptr;
    CustomSwitchButton* applySeq1_ = nullptr;
    CustomSwitchButton* applySeq2_ = nullptr;
    QPointer<SoundPickerHelpView> helpView_;
};

}  // namespace tickora::sounds
