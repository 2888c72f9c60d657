// The sound-set assignment screen without its widgets: which catalogue sound
// each sound slot of a preset's lines plays, across the metronome set, rhythm
// 1 and rhythm 2 (or one cue sound), and the named sound sets saved from them.
//
// Every slot change is reported at once to the caller, which applies it to the
// loaded preset and the engine; Done hands over the sets whose apply switch is
// on; Cancel first reports the sound every slot had when the screen opened.
// The model keeps the screen's state (selectors, selections, flags) and tells
// its port, the widget, what to redraw; the widget reads the state back.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sounds/SoundSet.h"

namespace tickora::sounds {

class SoundAssignmentViewControllerDelegate {
  public:
    virtual ~SoundAssignmentViewControllerDelegate() = default;
    // A slot's sound changed: its sticking number, the sound's system index and
    // the line (1 for a slot of rhythm 2, else 0).
    virtual void soundNumber(std::int64_t stickingNumber, std::int64_t systemIndex, int met) = 0;
    virtual void soundAssignmentViewControllerDidFinishWithSoundsets(
        const std::vector<std::shared_ptr<SoundSet>>& soundsets) = 0;
    virtual void soundAssignmentViewControllerDidCancel() = 0;
};

// The save alert: a text field for the name, then the actions in this order:
// the save action (enabled only while the trimmed name is not empty), the
// update action when a saved set is loaded, and "Cancel".
struct SoundSetSaveAlert {
    std::string title;
    std::string message;
    std::string saveTitle;
    std::optional<std::string> updateTitle;
};

// What the model asks of the screen's widgets.
class SoundAssignmentPort {
  public:
    virtual ~SoundAssignmentPort() = default;
    // The slot table: rows from relevantSoundButtonDataSource(); a row selected
    // (none: every row deselected), without animation or scrolling.
    virtual void reloadSoundButtonTable() = 0;
    virtual void selectSoundButtonRow(std::optional<int> row) = 0;
    // The visible rows fade in from 0 while moving in from a sideways offset, 0.05 s apart.
    virtual void animateSoundButtonRowsIn(double fromOffset) = 0;
    // The sound label of the selected slot row (or of every visible row) pops.
    virtual void popSoundLabels(bool everyVisibleRow) = 0;
    // The saved-set list: rows from relevantSoundSetDataSource(), selection from selectedSoundSetRow().
    virtual void reloadSoundSetTable() = 0;
    virtual void animateSoundSetRowsIn(double fromOffset) = 0;
    // The catalogue list (its rows are the catalogue's filtered sections).
    virtual void reloadAllSoundsTable() = 0;
    virtual double allSoundsContentOffsetY() const = 0;
    virtual void setAllSoundsContentOffsetY(double y) = 0;
    virtual void selectAllSoundsRow(int section, int row, bool animated, bool scrollToMiddle) = 0;
    virtual void animateAllSoundsRowsIn(double fromOffset) = 0;
    // Which side shows (viewingSoundSets()), the apply switches, the save button.
    virtual void showSides() = 0;
    virtual void updateApplySwitches() = 0;
    virtual void setSaveButtonTitle(const std::string& title) = 0;
    virtual void pulseSaveButton(bool on) = 0;
    virtual void presentSaveAlert(const SoundSetSaveAlert& alert) = 0;
    // The "Assigning Sounds" card over the screen; its "Got It" calls helpCardClosed().
    virtual void showHelpCard() = 0;
    virtual void hideHelpCard() = 0;
    virtual void removeSearchBar() = 0;
};

class SoundAssignmentModel : public SoundSetDelegate,
                             public SoundSetDropHost,
                             public AllSoundsPickerDelegate,
                             public std::enable_shared_from_this<SoundAssignmentModel> {
  public:
    static constexpr const char* kHelpArrowKey = "soundPickerArrowHelp";
    static constexpr double kRowAnimationOffset = 30;

    explicit SoundAssignmentModel(TKSounds& catalogue = TKSounds::shared());

    // --- Set by the caller before the screen loads.
    std::weak_ptr<SoundAssignmentViewControllerDelegate> delegate;
    SoundSetType calledByType = SoundSetType::seq1;
    std::int64_t calledByStickingNumber = 3;
    std::weak_ptr<Preset> suppliedPreset;
    bool callingFromEditPatternPage = false;
    bool settingPlaylistSounds = false;
    std::int64_t singleSoundSystemIndex = 0;

    // The store context the saved sets live in; the shared view context when unset.
    void setContext(std::shared_ptr<ManagedObjectContext> context) { context_ = std::move(context); }
    void setPort(SoundAssignmentPort* port) { port_ = port; }

    // --- Life cycle, as the widget goes through it.
    void viewDidLoad();
    void viewDidAppear();
    void viewWillDisappear();

    // --- State the widget shows.
    bool isSingleSoundMode() const { return calledByType == SoundSetType::singleSound; }
    int soundButtonSetSelectorSegment() const { return soundButtonSetSelector_; }
    int soundSetOrSoundSelectorSegment() const { return soundSetOrSoundSelector_; }
    bool viewingSoundSets() const override { return soundSetOrSoundSelector_ == 0; }
    bool applySwitchIsOn(SoundSetType type) const;
    void setApplySwitch(SoundSetType type, bool on);
    bool unsavedSoundsetChangesFlag() const { return unsavedSoundsetChanges_; }
    std::optional<int> selectedSoundSetRow() const { return selectedSoundSetRow_; }
    int selectedSoundButtonRowIndex() const { return selectedSoundButtonRowIndex_; }
    int timesSelectorChanged() const { return timesSelectorChanged_; }
    std::shared_ptr<SoundSet> soundSetSingleSound() const { return soundSetSingleSound_; }
    std::shared_ptr<SoundSet> soundSetMet() const { return soundSetMet_; }
    std::shared_ptr<SoundSet> soundSetSeq1() const { return soundSetSeq1_; }
    std::shared_ptr<SoundSet> soundSetSeq2() const { return soundSetSeq2_; }

    SoundSet* relevantSoundButtonDataSource() override { return relevantSoundSet().get(); }
    std::shared_ptr<SoundSet> relevantSoundSet() const;
    const std::vector<std::shared_ptr<Preset>>& relevantSoundSetDataSource() const;
    std::string titleForSoundSetType() const;
    // On a rhythm's tab while that rhythm has no notes (or no line to give
    // sounds to): why its slots play nothing and what to do. Empty otherwise.
    std::string emptySlotsText() const;
    bool soundsetIsActive() const { return selectedSoundSetRow_.has_value(); }
    // A set's name as lists show it: every "🔈" becomes "📂 ".
    static std::string soundsetDisplayName(const std::string& presetName);
    // The save action takes a name only when it is not blank.
    static bool saveActionEnabledForText(const std::string& text);

    // --- The user's actions.
    void soundButtonSetSelectorChanged(int segment);
    void soundsOrSetsSelectorChanged(int segment);
    void switchToSoundsTable() { soundsOrSetsSelectorChanged(1); }
    void switchToSoundsetTable() { soundsOrSetsSelectorChanged(0); }
    // A tap on a row of the saved-set list applies that set.
    void soundSetRowTapped(int row);
    void deleteSoundSetAtRow(int row);
    void saveSoundSetButtonTouched();
    void saveSoundSetWithName(const std::string& text);
    void updateLoadedSoundSet();
    void updateSearchResultsForSearchController(const std::string& text);
    void filterContentForSearchText(const std::string& text);
    void helpCardClosed();
    void done();
    void cancel();

    // --- Reports from the slot sets and the catalogue.
    void tableViewPickedSound(const TKSoundPtr& sound) override;
    void newSoundHasBeenSetWithSoundSetType(SoundSetType type, std::int64_t stickingNum,
                                            const TKSoundPtr& sound) override;
    void refreshSoundButtonTable() override;
    void soundSetSelectedRowWithIndex(int index) override;
    void showSound(const TKSoundPtr& sound, bool shouldScroll) override;
    void updateApplyButtonState() override;
    void unsavedSoundsetChanges(bool unsaved) override;
    bool hasSelectedSoundSetRow() const override { return soundsetIsActive(); }
    void updateHiddenIndexesAndSearchString() override;
    double tableViewAllSoundsContentOffsetY() const override;
    void setTableViewAllSoundsContentOffset(double x, double y) override;
    void reloadTableViewAllSounds() override;

    // Writes the set's slots into line 1 of the preset.
    static void updateSoundsetPreset(Preset& preset, const SoundSet& set);

    // Set for the rest of the process once the help card came up.
    static bool showingHelpArrow;

  private:
    ManagedObjectContext& context();
    void configureRelevantSoundSets();
    void configureSelector();
    void reloadSoundSetLists();
    void selectRelevantSoundButtonRows();
    void addHelpArrowView();
    std::vector<std::shared_ptr<SoundSet>> existingSets() const;

    TKSounds& catalogue_;
    SoundAssignmentPort* port_ = nullptr;
    std::shared_ptr<ManagedObjectContext> context_;

    std::shared_ptr<SoundSet> soundSetSingleSound_;
    std::shared_ptr<SoundSet> soundSetMet_;
    std::shared_ptr<SoundSet> soundSetSeq1_;
    std::shared_ptr<SoundSet> soundSetSeq2_;
    std::vector<std::shared_ptr<Preset>> soundSetsForMet_;
    std::vector<std::shared_ptr<Preset>> soundSetsForSeq_;
    std::optional<int> selectedSoundSetRow_;
    bool applyMet_ = false;
    bool applySeq1_ = false;
    bool applySeq2_ = false;
    bool unsavedSoundsetChanges_ = false;
    int soundButtonSetSelector_ = 1;
    int soundSetOrSoundSelector_ = 0;
    int previousSoundButtonIndex_ = 1;
    int selectedSoundButtonRowIndex_ = 0;
    int timesSelectorChanged_ = 0;
    std::string searchText_;
    bool helpCardShown_ = false;
};

}  // namespace tickora::sounds
