// The assignment screen's model: opening on the caller's slot, picking and
// reporting, saving, updating, applying and deleting saved sets, Done and
// Cancel, the two sides and the search, and the help card.
#include <gtest/gtest.h>

#include "SoundScreensFixture.h"
#include "sounds/SoundAssignmentModel.h"

namespace tickora::sounds::testing {
namespace {

// Stands in for the screen's caller. It records each soundNumber report, the set types passed by
// each Done, and each cancel.
struct AssignmentCaller : SoundAssignmentViewControllerDelegate {
    struct Change {
        // sticking is the slot, index is the catalogue system index, and met is reported with
        // them: 1 for rhythm 2's slots and 0 for rhythm 1's in these tests.
        std::int64_t sticking, index;
        int met;
        bool operator==(const Change&) const = default;
    };
    std::vector<Change> changes;
    std::vector<std::vector<SoundSetType>> finished;
    int cancelled = 0;
    void soundNumber(std::int64_t sticking, std::int64_t index, int met) override {
        changes.push_back({sticking, index, met});
    }
    void soundAssignmentViewControllerDidFinishWithSoundsets(
        const std::vector<std::shared_ptr<SoundSet>>& sets) override {
        std::vector<SoundSetType> types;
        // Only the types are kept, so Done is checked by which sets it passes and in what order.
        for (const auto& s : sets) types.push_back(s->type());
        finished.push_back(types);
    }
    void soundAssignmentViewControllerDidCancel() override { ++cancelled; }
};

// Fake view port. Reloads and animations are logged as strings in events, selections and the
// scroll offset are stored, and the help card and save-button pulse are counted up and down, so
// each count shows what is left on screen.
struct RecordingAssignmentPort : SoundAssignmentPort {
    std::optional<int> selectedSlotRow;
    std::vector<std::string> events;
    std::optional<SoundSetSaveAlert> alert;
    std::optional<std::pair<int, int>> selectedSound;
    bool selectedSoundScrolled = false, selectedSoundAnimated = false;
    // The catalogue list's scroll offset, which the model reads and writes when favourites change.
    double offset = 0;
    int helpCards = 0, pulses = 0;
    std::string saveTitle;

    void reloadSoundButtonTable() override { events.push_back("reloadSlots"); }
    void selectSoundButtonRow(std::optional<int> row) override { selectedSlotRow = row; }
    void animateSoundButtonRowsIn(double from) override {
        events.push_back("slotsIn" + std::to_string(int(from)));
    }
    void popSoundLabels(bool all) override { events.push_back(all ? "popAll" : "pop"); }
    void reloadSoundSetTable() override { events.push_back("reloadSets"); }
    void animateSoundSetRowsIn(double) override { events.push_back("setsIn"); }
    void reloadAllSoundsTable() override { events.push_back("reloadSounds"); }
    double allSoundsContentOffsetY() const override { return offset; }
    void setAllSoundsContentOffsetY(double y) override { offset = y; }
    void selectAllSoundsRow(int section, int row, bool animated, bool middle) override {
        selectedSound = {section, row};
        selectedSoundAnimated = animated;
        selectedSoundScrolled = middle;
    }
    void animateAllSoundsRowsIn(double) override { events.push_back("soundsIn"); }
    void showSides() override {}
    void updateApplySwitches() override {}
    void setSaveButtonTitle(const std::string& title) override { saveTitle = title; }
    // Net count: +1 for on, -1 for off.
    void pulseSaveButton(bool on) override { pulses += on ? 1 : -1; }
    void presentSaveAlert(const SoundSetSaveAlert& a) override { alert = a; }
    void showHelpCard() override { ++helpCards; }
    void hideHelpCard() override { --helpCards; }
    void removeSearchBar() override { events.push_back("removeSearch"); }
};

class SoundAssignmentModelTest : public SoundScreensFixture {
  protected:
    void SetUp() override {
        SoundScreensFixture::SetUp();
        // showingHelpArrow is static and shared by all models, so each test starts with it false,
        // as in a new process.
        SoundAssignmentModel::showingHelpArrow = false;
        loaded = preset("Loaded", {1, 2, 3, 4});
        loaded->met1()->setCustomRudimentA(Value(Array{Value(3)}));
    }
    // Sets up a model the way the caller does: port, context, delegate, calling slot and preset,
    // all before viewDidLoad and viewDidAppear. The reports and previews made while opening are
    // then cleared, so each test sees only its own.
    std::shared_ptr<SoundAssignmentModel> open(SoundSetType type, std::int64_t sticking = 3,
                                               bool fromEditor = false) {
        auto model = std::make_shared<SoundAssignmentModel>(catalogue);
        model->setPort(&port);
        model->setContext(view);
        model->delegate = caller;
        model->calledByType = type;
        model->calledByStickingNumber = sticking;
        model->suppliedPreset = loaded;
        model->callingFromEditPatternPage = fromEditor;
        model->viewDidLoad();
        model->viewDidAppear();
        caller->changes.clear();
        played.clear();
        return model;
    }
    // The sound of a row of the filtered catalogue list whose name holds `text`.
    TKSoundPtr soundNamed(const std::string& text) {
        // Returns the first match in allSounds order, or null when no name matches.
        for (const auto& s : *catalogue.allSounds)
            if (s->displayName.find(text) != std::string::npos) return s;
        return nullptr;
    }
    // The system indices of a set's slots in slot order, used to compare the sounds of two sets.
    std::vector<std::int64_t> assigned(const SoundSet& set) {
        std::vector<std::int64_t> out;
        for (const auto& b : set.soundButtons()) out.push_back(b.assignedSound->systemIndex);
        return out;
    }

    Preset::Ptr loaded;
    RecordingAssignmentPort port;
    std::shared_ptr<AssignmentCaller> caller = std::make_shared<AssignmentCaller>();
};

TEST_F(SoundAssignmentModelTest, OpensOnTheCallersSlotAndShowsItsSound) {
    auto model = open(SoundSetType::seq2, 3);
    // Rhythm 2 is segment 2 of the set selector, and the caller's slot 3 becomes the selected
    // sticking number.
    EXPECT_EQ(model->soundButtonSetSelectorSegment(), 2);
    EXPECT_EQ(model->relevantSoundButtonDataSource(), model->soundSetSeq2().get());
    EXPECT_EQ(model->relevantSoundButtonDataSource()->selectedStickingNumber(), 3);
    EXPECT_TRUE(model->viewingSoundSets());  // the stored sets side at appearance
    EXPECT_EQ(port.saveTitle, "Save Set (Rhy2)");
    EXPECT_EQ(port.selectedSlotRow, std::nullopt);  // no slot selected on the sets side
    // The model registers itself as the catalogue's delegate, held weakly, hence lock().
    EXPECT_EQ(catalogue.delegate.lock(), model);
    EXPECT_FALSE(catalogue.assigningSingleSound);

    // The metronome set always opens on the beat slot.
    auto met = open(SoundSetType::met, 3);
    // 10 is selected even though 3 was passed.
    EXPECT_EQ(met->relevantSoundButtonDataSource()->selectedStickingNumber(), 10);
    EXPECT_EQ(met->titleForSoundSetType(), "Met");
}

TEST_F(SoundAssignmentModelTest, PickingAssignsReportsAndPreviewsUnlessPlaying) {
    auto model = open(SoundSetType::seq2, 3);
    auto kick = catalogue.catalogueSoundWithSystemIndex(7);
    model->tableViewPickedSound(kick);
    // The pick is reported as slot 3, sound 7 and met 1 for rhythm 2, and previewed by its file
    // name.
    EXPECT_EQ(caller->changes, (std::vector<AssignmentCaller::Change>{{3, 7, 1}}));
    EXPECT_EQ(played, std::vector<std::string>{kick->fileName});
    EXPECT_TRUE(model->applySwitchIsOn(SoundSetType::seq2));
    EXPECT_FALSE(model->applySwitchIsOn(SoundSetType::seq1));
    EXPECT_FALSE(model->unsavedSoundsetChangesFlag());  // no saved set loaded

    // While playing, a pick is still assigned and reported but not previewed. After switching to
    // segment 1, the report comes from rhythm 1 with met 0.
    TKState::setIsPlayingTo(true);
    played.clear();
    model->soundButtonSetSelectorChanged(1);
    model->tableViewPickedSound(kick);
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(caller->changes.back(), (AssignmentCaller::Change{3, 7, 0}));
}

TEST_F(SoundAssignmentModelTest, ASetSavedFromRhythm2AppliesToRhythm1WithTheSameSounds) {
    auto model = open(SoundSetType::seq2, 3);
    // Give rhythm 2 eight sounds of its own.
    const std::vector<std::int64_t> chosen = {7, 10, 20, 30, 40, 50, 60, 70};
    // Selecting each row in turn before picking gives the eight slots distinct sounds.
    for (int row = 0; row < 8; ++row) {
        model->relevantSoundButtonDataSource()->setSelectedIndex(row);
        model->tableViewPickedSound(catalogue.catalogueSoundWithSystemIndex(chosen[row]));
    }
    const auto rhythm2 = assigned(*model->soundSetSeq2());

    // With no set loaded, the alert offers only Save and no update title.
    model->saveSoundSetButtonTouched();
    ASSERT_TRUE(port.alert);
    EXPECT_EQ(port.alert->title, "Save Set");
    EXPECT_EQ(port.alert->message, "Save the current sounds for Rhy2 as a Set");
    EXPECT_EQ(port.alert->saveTitle, "Save");
    EXPECT_FALSE(port.alert->updateTitle);
    // A name of only whitespace disables Save. Any other character enables it.
    EXPECT_FALSE(SoundAssignmentModel::saveActionEnabledForText(" \t\n"));
    EXPECT_TRUE(SoundAssignmentModel::saveActionEnabledForText(" Funk "));
    model->saveSoundSetWithName(" Funk ");
    ASSERT_EQ(SoundSet::allSeqSoundSets(*view).size(), 1u);
    EXPECT_EQ(SoundSet::allSeqSoundSets(*view)[0]->name(), "\U0001F508 Funk ");  // stored untrimmed
    EXPECT_TRUE(SoundSet::allMetSoundSets(*view).empty());
    // The display name swaps the stored prefix for another one, followed by two spaces, and keeps
    // the name itself untrimmed.
    EXPECT_EQ(SoundAssignmentModel::soundsetDisplayName("\U0001F508 Funk "), "\U0001F4C2  Funk ");
    // Saving does not select the new row.
    EXPECT_FALSE(model->selectedSoundSetRow());

    // On rhythm 1, the set gives the same eight sounds, reported for line 0.
    model->soundButtonSetSelectorChanged(1);
    caller->changes.clear();
    // Applying row 0 on rhythm 1 copies the saved sounds into rhythm 1 and reports all eight
    // slots.
    model->soundSetRowTapped(0);
    EXPECT_EQ(assigned(*model->soundSetSeq1()), rhythm2);
    ASSERT_EQ(caller->changes.size(), 8u);
    for (const auto& c : caller->changes) EXPECT_EQ(c.met, 0);
    EXPECT_TRUE(model->soundsetIsActive());
    EXPECT_FALSE(model->unsavedSoundsetChangesFlag());
    EXPECT_EQ(port.events.back(), "popAll");

    // Cancel after the load sends back every slot's first sound first, then cancels.
    caller->changes.clear();
    model->cancel();
    EXPECT_EQ(caller->cancelled, 1);
    // 24 is three sets of eight slots.
    ASSERT_EQ(caller->changes.size(), 24u);  // every slot of every set
    std::vector<std::int64_t> rhythm1Back;
    // Reports 8 to 15 belong to rhythm 1 and carry each slot's undoSound, which differs from the
    // sounds of the applied set.
    for (std::size_t i = 8; i < 16; ++i) rhythm1Back.push_back(caller->changes[i].index);
    std::vector<std::int64_t> undo;
    for (const auto& b : model->soundSetSeq1()->soundButtons()) undo.push_back(b.undoSound->systemIndex);
    EXPECT_EQ(rhythm1Back, undo);
    EXPECT_NE(rhythm1Back, rhythm2);
    // Cancel also removes the search bar.
    EXPECT_NE(std::find(port.events.begin(), port.events.end(), "removeSearch"), port.events.end());
}

TEST_F(SoundAssignmentModelTest, ALoadedSetOffersUpdateAndChangesMarkItUnsaved) {
    auto model = open(SoundSetType::seq1, 3);
    // Saves under a plain name and loads it at row 0, so the alert now offers both update and
    // save-as-new.
    model->saveSoundSetWithName("Rock");
    model->soundSetRowTapped(0);
    model->saveSoundSetButtonTouched();
    EXPECT_EQ(port.alert->title, "Save Set");  // loaded, nothing changed yet
    EXPECT_EQ(port.alert->saveTitle, "Save As New");
    EXPECT_EQ(port.alert->updateTitle, "Update \U0001F4C2 Rock");

    // Changing a slot of the loaded set raises the unsaved flag, pulses the save button once, and
    // switches the alert to its update wording.
    model->tableViewPickedSound(catalogue.catalogueSoundWithSystemIndex(7));
    EXPECT_TRUE(model->unsavedSoundsetChangesFlag());
    EXPECT_EQ(port.pulses, 1);
    model->saveSoundSetButtonTouched();
    EXPECT_EQ(port.alert->title, "Update/Save Set");
    EXPECT_EQ(
        port.alert->message,
        "The loaded Set has changed. You can update it, or save the current sounds for Rhy1 as a new Set");

    // Update writes the change into the stored set, so slot 3 of its first line becomes 7. The set
    // stays loaded and the flag clears.
    model->updateLoadedSoundSet();
    EXPECT_EQ(model->selectedSoundSetRow(), 0);  // still loaded
    EXPECT_FALSE(model->unsavedSoundsetChangesFlag());
    EXPECT_EQ(SoundSet::allSeqSoundSets(*view)[0]->met0()->soundIndexForStickingLetter(3), 7);

    // Changing the set clears the flag and the list selection; deleting drops the set.
    model->tableViewPickedSound(catalogue.catalogueSoundWithSystemIndex(10));
    // Switching to rhythm 2 clears both the unsaved flag and the loaded state, even though a
    // change was pending.
    model->soundButtonSetSelectorChanged(2);
    EXPECT_FALSE(model->unsavedSoundsetChangesFlag());
    EXPECT_FALSE(model->soundsetIsActive());
    model->deleteSoundSetAtRow(0);
    EXPECT_TRUE(SoundSet::allSeqSoundSets(*view).empty());
    // After its only set is deleted, the current side's data source is empty.
    EXPECT_TRUE(model->relevantSoundSetDataSource().empty());
}

TEST_F(SoundAssignmentModelTest, DoneHandsOverTheSwitchedOnSetsAndTheEditorHearsOnlyItsLine) {
    auto model = open(SoundSetType::seq1, 3);
    model->tableViewPickedSound(catalogue.catalogueSoundWithSystemIndex(7));
    // The pick switched on rhythm 1. The metronome is switched on here by hand.
    model->setApplySwitch(SoundSetType::met, true);
    model->done();
    ASSERT_EQ(caller->finished.size(), 1u);
    // Done passes the switched-on sets with met before seq1.
    EXPECT_EQ(caller->finished[0], (std::vector<SoundSetType>{SoundSetType::met, SoundSetType::seq1}));

    // Opened from the pattern editor, applying and then cancelling reports only rhythm 2's eight
    // slots, each time with met 1.
    auto editor = open(SoundSetType::seq2, 3, true);
    editor->saveSoundSetWithName("Any");
    editor->soundSetRowTapped(0);
    editor->cancel();
    for (const auto& c : caller->changes) EXPECT_EQ(c.met, 1);
    EXPECT_EQ(caller->changes.size(), 16u);  // rhythm 2's eight, twice
}

TEST_F(SoundAssignmentModelTest, SingleSoundModeAssignsOnTapAndHandsOverNothing) {
    auto model = std::make_shared<SoundAssignmentModel>(catalogue);
    model->setPort(&port);
    model->delegate = caller;
    model->calledByType = SoundSetType::singleSound;
    model->singleSoundSystemIndex = 7;
    model->viewDidLoad();
    model->viewDidAppear();
    // In single-sound mode the model opens on the sounds side, and the catalogue's own row
    // selection does the assigning.
    EXPECT_TRUE(catalogue.assigningSingleSound);
    EXPECT_FALSE(model->viewingSoundSets());
    catalogue.updateSearchString("");
    ASSERT_TRUE(catalogue.didSelectRowAtIndexPath(0, 0));
    // Row 0 of section 0 is reported once, as sticking 0 and met 0.
    ASSERT_EQ(caller->changes.size(), 1u);
    EXPECT_EQ(caller->changes[0].sticking, 0);
    EXPECT_EQ(caller->changes[0].met, 0);
    model->done();
    // Done still calls the caller, with an empty list of sets.
    EXPECT_TRUE(caller->finished.at(0).empty());
    EXPECT_EQ(port.helpCards, 0);
}

TEST_F(SoundAssignmentModelTest, SearchAndSlotSelectionMoveToTheSoundsSide) {
    auto model = open(SoundSetType::seq1, 3);
    // Any search text moves the screen to the sounds side.
    model->updateSearchResultsForSearchController("k");
    EXPECT_FALSE(model->viewingSoundSets());
    model->switchToSoundsetTable();
    model->updateSearchResultsForSearchController("");

    // Selecting a slot selects its sound in the catalogue without scrolling or sound.
    model->relevantSoundButtonDataSource()->selectWithRow(1, true);
    // selectWithRow(1, true) selects the slot's sound with animation, but does not scroll it to
    // the middle or play it.
    EXPECT_FALSE(model->viewingSoundSets());
    ASSERT_TRUE(port.selectedSound);
    EXPECT_TRUE(port.selectedSoundAnimated);
    EXPECT_FALSE(port.selectedSoundScrolled);
    EXPECT_TRUE(played.empty());
    // Its show button scrolls to it and plays it, even while the metronome runs.
    TKState::setIsPlayingTo(true);
    // The show button scrolls and plays even while playing, unlike a pick.
    model->relevantSoundButtonDataSource()->showButtonTouched(1);
    EXPECT_TRUE(port.selectedSoundScrolled);
    EXPECT_EQ(played.size(), 1u);

    // A sound only in the favourites section is not found.
    catalogue.updateSearchString("");
    port.selectedSound.reset();
    // The copy differs from the catalogue's sound 7 only in its favourite category, and with that
    // change showSound selects no row.
    auto copy = catalogue.catalogueSoundWithSystemIndex(7)->copy();
    copy->setCategoryToFavorite();
    model->showSound(copy, false);
    EXPECT_FALSE(port.selectedSound);
}

TEST_F(SoundAssignmentModelTest, FavouritesMoveTheListBy44NeverBelowTheTop) {
    auto model = open(SoundSetType::seq1, 3);
    port.offset = 0;
    // Adding a favourite moves the list by 44 from 0. Removing one moves it back by 44 but stops
    // at 0, so 20 becomes 0 rather than -24.
    catalogue.addFavoriteWithSystemIndex(7);
    EXPECT_EQ(port.offset, 44);
    port.offset = 20;
    catalogue.removeFavoriteWithSystemIndex(7);
    EXPECT_EQ(port.offset, 0);
    // Disappearing saves the favourites, now empty, under kFavouriteSoundsKey.
    model->viewWillDisappear();
    EXPECT_EQ(defaults->objectForKey(kFavouriteSoundsKey), Value(Array{}));
}

TEST_F(SoundAssignmentModelTest, HelpCardComesUpOncePerProcessUntilClosedTwice) {
    auto model = open(SoundSetType::seq1, 3);
    EXPECT_EQ(port.helpCards, 0);  // the refresh at appearance never shows it
    model->switchToSoundsTable();
    EXPECT_EQ(port.helpCards, 1);
    // Closing brings the count back to 0.
    model->helpCardClosed();
    EXPECT_EQ(port.helpCards, 0);
    model->switchToSoundsetTable();
    model->switchToSoundsTable();
    EXPECT_EQ(port.helpCards, 0);  // once per process

    SoundAssignmentModel::showingHelpArrow = false;  // a new process
    auto again = open(SoundSetType::seq1, 3);
    again->switchToSoundsTable();
    EXPECT_EQ(port.helpCards, 1);
    again->helpCardClosed();
    // Reset again, so the third model's silence comes from the two closings and not from the
    // per-process flag.
    SoundAssignmentModel::showingHelpArrow = false;
    auto third = open(SoundSetType::seq1, 3);
    third->switchToSoundsTable();
    EXPECT_EQ(port.helpCards, 0);  // closed twice: never again
}

}  // namespace
}  // namespace tickora::sounds::testing
