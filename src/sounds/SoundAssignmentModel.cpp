/*
 * Drives the sound-assignment screen through a port of view calls. From a supplied preset it
 * builds three sound sets (metronome, rhythm 1, rhythm 2), or without one a single-sound set, and
 * the button-set selector switches between them. The user picks catalogue sounds for the selected
 * slot, or loads, saves and updates saved sets stored as presets. The catalogue's delegate and
 * each set's delegate point back at this model, so viewDidLoad must run on a model owned by a
 * shared_ptr. On done, the sets whose apply flag is on go to the delegate; on cancel, every
 * existing set sends its undo sounds.
 */
#include "sounds/SoundAssignmentModel.h"

#include <algorithm>

#include "main/state/TKState.h"
#include "platform/Date.h"
#include "platform/DevLog.h"
#include "sounds/UserActionCounting.h"
#include "store/CoreDataManager.h"
#include "store/Metronome.h"
#include "store/Preset.h"
#include "store/SystemTags.h"
#include "store/Tag.h"

namespace tickora::sounds {

namespace {

constexpr const char* kSpeaker = "\U0001F508";      // 🔈
constexpr const char* kOpenFolder = "\U0001F4C2 ";  // 📂 and a blank

// Matches the six blanks of the C locale's isspace without consulting any locale.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

// This flag is shared by every instance, so a card shown by one screen keeps later screens from
// showing it again. Nothing in this file sets it back to false.
bool SoundAssignmentModel::showingHelpArrow = false;

SoundAssignmentModel::SoundAssignmentModel(TKSounds& catalogue) : catalogue_(catalogue) {}

ManagedObjectContext& SoundAssignmentModel::context() {
    // The view context is fetched on first use and cached for later calls.
    if (!context_) context_ = CoreDataManager::sharedManager().viewContext();
    return *context_;
}

// ---------------------------------------------------------------- life cycle

void SoundAssignmentModel::viewDidLoad() {
    catalogue_.refreshFavourites();
    // The sets must exist before the delegate hookup and before configureSelector, which reads
    // them.
    configureRelevantSoundSets();
    // shared_from_this throws std::bad_weak_ptr (since C++17) unless a shared_ptr already owns
    // this model.
    catalogue_.delegate = shared_from_this();
    catalogue_.assigningSingleSound = isSingleSoundMode();
    configureSelector();
}

void SoundAssignmentModel::configureRelevantSoundSets() {
    auto preset = suppliedPreset.lock();
    if (!preset) {
        // Without a preset, only single-sound mode builds a set. In any other case no set exists,
        // and the relevant-set lookups return null.
        if (isSingleSoundMode())
            soundSetSingleSound_ = SoundSet::initWithSingleSoundIndex(singleSoundSystemIndex, catalogue_);
    } else {
        soundSetMet_ = SoundSet::initWithPreset(*preset, SoundSetType::met, catalogue_);
        soundSetSeq1_ = SoundSet::initWithPreset(*preset, SoundSetType::seq1, catalogue_);
        soundSetSeq2_ = SoundSet::initWithPreset(*preset, SoundSetType::seq2, catalogue_);
    }
    for (const auto& set : existingSets()) set->delegate = shared_from_this();
    // The metronome sounds always open on the beat slot, "1".
    if (calledByType == SoundSetType::met) calledByStickingNumber = 10;
}

void SoundAssignmentModel::configureSelector() {
    // The type's integer value is used as the segment, which relevantSoundSet reads as 0
    // metronome, 1 rhythm 1 and 2 rhythm 2.
    soundButtonSetSelectorChanged(static_cast<int>(calledByType));
    if (isSingleSoundMode()) return;
    SoundSet* relevant = relevantSoundButtonDataSource();
    if (!relevant) return;
    const auto& buttons = relevant->soundButtons();
    // Finds the row of the slot the screen was opened from and selects it both in the view and in
    // the set. An unknown slot leaves the selection as it was.
    auto it = std::find_if(buttons.begin(), buttons.end(),
                           [&](const SoundButton& b) { return b.buttonID == calledByStickingNumber; });
    if (it == buttons.end()) return;
    const int row = static_cast<int>(it - buttons.begin());
    if (port_) port_->selectSoundButtonRow(row);
    relevant->selectWithRow(row, true);
}

void SoundAssignmentModel::viewDidAppear() {
    // Uses segment 1 in single-sound mode and 0 otherwise. This is the first selector change,
    // which the help-card check skips.
    soundsOrSetsSelectorChanged(isSingleSoundMode() ? 1 : 0);
}

void SoundAssignmentModel::viewWillDisappear() {
    catalogue_.storeFavourites();
}

// ---------------------------------------------------------------- state

std::vector<std::shared_ptr<SoundSet>> SoundAssignmentModel::existingSets() const {
    std::vector<std::shared_ptr<SoundSet>> sets;
    // Sets are listed in the fixed order single, met, seq1, seq2, with null ones left out.
    for (const auto& set : {soundSetSingleSound_, soundSetMet_, soundSetSeq1_, soundSetSeq2_})
        if (set) sets.push_back(set);
    return sets;
}

std::shared_ptr<SoundSet> SoundAssignmentModel::relevantSoundSet() const {
    if (isSingleSoundMode()) return soundSetSingleSound_;
    // Any segment other than 1 or 2 falls back to the metronome set.
    switch (soundButtonSetSelector_) {
        case 2:
            return soundSetSeq2_;
        case 1:
            return soundSetSeq1_;
        default:
            return soundSetMet_;
    }
}

std::string SoundAssignmentModel::emptySlotsText() const {
    // No notice appears for the metronome or a single sound. For a rhythm, it appears when there
    // is no preset, when its line (met1 for rhythm 2, met0 for rhythm 1) is missing or empty, or
    // when its set has no rows.
    if (isSingleSoundMode() || soundButtonSetSelector_ == 0) return {};
    const bool second = soundButtonSetSelector_ == 2;
    const auto preset = suppliedPreset.lock();
    const auto line = preset ? (second ? preset->met1() : preset->met0()) : nullptr;
    const auto set = relevantSoundSet();
    if (line && !line->isEmpty() && set && set->numberOfRows() > 0) return {};
    return std::string(second ? "Rhythm 2" : "Rhythm 1") +
           " has no notes yet, so no sound plays from it. Add notes with \"Edit Rhythm\" in the menu of its "
           "title on the main screen, then choose their sounds here.";
}

const std::vector<std::shared_ptr<Preset>>& SoundAssignmentModel::relevantSoundSetDataSource() const {
    // Segment 0 lists metronome sets; segments 1 and 2 share the rhythm list.
    return soundButtonSetSelector_ == 0 ? soundSetsForMet_ : soundSetsForSeq_;
}

std::string SoundAssignmentModel::titleForSoundSetType() const {
    switch (soundButtonSetSelector_) {
        case 0:
            return "Met";
        case 1:
            return "Rhy1";
        case 2:
            return "Rhy2";
        default:
            return "??";
    }
}

std::string SoundAssignmentModel::soundsetDisplayName(const std::string& presetName) {
    std::string name = presetName;
    const std::string speaker = kSpeaker, folder = kOpenFolder;
    // Replaces every speaker sign with the folder sign plus a blank. The search resumes past the
    // inserted text, so that text is never searched again. Example: speaker + "Funk" becomes
    // folder + " Funk".
    for (auto at = name.find(speaker); at != std::string::npos; at = name.find(speaker, at + folder.size()))
        name.replace(at, speaker.size(), folder);
    return name;
}

bool SoundAssignmentModel::saveActionEnabledForText(const std::string& text) {
    // Returns true when any byte is not a blank, so an empty or all-blank name disables saving.
    // Bytes of multi-byte characters count as non-blank.
    return std::any_of(text.begin(), text.end(), [](char c) { return !isBlank(c); });
}

bool SoundAssignmentModel::applySwitchIsOn(SoundSetType type) const {
    switch (type) {
        case SoundSetType::met:
            return applyMet_;
        case SoundSetType::seq1:
            return applySeq1_;
        case SoundSetType::seq2:
            return applySeq2_;
        // Set types other than these three have no apply switch and read as off.
        default:
            return false;
    }
}

void SoundAssignmentModel::setApplySwitch(SoundSetType type, bool on) {
    switch (type) {
        case SoundSetType::met:
            applyMet_ = on;
            break;
        case SoundSetType::seq1:
            applySeq1_ = on;
            break;
        case SoundSetType::seq2:
            applySeq2_ = on;
            break;
        // Other types change nothing and skip the view update.
        default:
            return;
    }
    if (port_) port_->updateApplySwitches();
}

void SoundAssignmentModel::reloadSoundSetLists() {
    soundSetsForMet_ = SoundSet::allMetSoundSets(context());
    soundSetsForSeq_ = SoundSet::allSeqSoundSets(context());
    // Row indexes of the old lists no longer hold, so the loaded-set row is cleared.
    selectedSoundSetRow_.reset();
    if (port_) port_->reloadSoundSetTable();
}

// ---------------------------------------------------------------- selectors

void SoundAssignmentModel::soundButtonSetSelectorChanged(int segment) {
    // The unsaved-changes flag of the set being left is dropped before the segment changes.
    unsavedSoundsetChanges(false);
    soundButtonSetSelector_ = segment;
    SoundSet* relevant = relevantSoundButtonDataSource();
    if (relevant) {
        // The new set takes the last tapped slot row, so the same row stays selected across
        // segments.
        relevant->setSelectedIndex(selectedSoundButtonRowIndex_);
        relevant->allSoundsDelegate = shared_from_this();
    }
    refreshSoundButtonTable();
    if (port_)
        port_->animateSoundButtonRowsIn(segment < previousSoundButtonIndex_ ? -kRowAnimationOffset
                                                                            : kRowAnimationOffset);
    // The saved-set list depends on the segment, so it is reloaded here, which also clears the
    // loaded set.
    reloadSoundSetLists();
    if (port_) port_->setSaveButtonTitle("Save Set (" + titleForSoundSetType() + ")");
    // The hidden indexes depend on the new set's selected slot, so they and the search are
    // refreshed after the switch.
    updateHiddenIndexesAndSearchString();
    previousSoundButtonIndex_ = segment;
}

void SoundAssignmentModel::soundsOrSetsSelectorChanged(int segment) {
    soundSetOrSoundSelector_ = segment;
    if (port_) port_->showSides();
    refreshSoundButtonTable();
    if (port_) {
        if (viewingSoundSets())
            port_->animateSoundSetRowsIn(-kRowAnimationOffset);
        else
            port_->animateAllSoundsRowsIn(kRowAnimationOffset);
    }
    // The refresh at appearance is the first, so the card comes up at the
    // earliest with a later move to the sounds; never where only sounds show.
    if (timesSelectorChanged_ > 0 && !showingHelpArrow && !viewingSoundSets() && !isSingleSoundMode())
        addHelpArrowView();
    ++timesSelectorChanged_;
}

void SoundAssignmentModel::refreshSoundButtonTable() {
    // selectRelevantSoundButtonRows is reached only through here, which is why it can use port_
    // without its own check.
    if (!port_) return;
    port_->reloadSoundButtonTable();
    selectRelevantSoundButtonRows();
}

void SoundAssignmentModel::selectRelevantSoundButtonRows() {
    SoundSet* relevant = relevantSoundButtonDataSource();
    // While saved sets show, no slot row is highlighted.
    if (viewingSoundSets() || !relevant)
        port_->selectSoundButtonRow(std::nullopt);
    else
        port_->selectSoundButtonRow(relevant->selectedIndex());
}

void SoundAssignmentModel::soundSetSelectedRowWithIndex(int index) {
    // The row is remembered for later segment switches, and then the hidden indexes follow the new
    // slot. Tapping a slot while saved sets show switches to the sounds table.
    selectedSoundButtonRowIndex_ = index;
    updateHiddenIndexesAndSearchString();
    if (viewingSoundSets()) switchToSoundsTable();
}

// ---------------------------------------------------------------- slot changes

void SoundAssignmentModel::tableViewPickedSound(const TKSoundPtr& sound) {
    if (!sound) return;
    // The preview plays only when the metronome is stopped. The set's slot changes either way, and
    // its apply switch is turned on.
    if (!TKState::isPlaying()) catalogue_.playSoundWithName(sound->fileName, 0);
    if (SoundSet* relevant = relevantSoundButtonDataSource()) relevant->setSoundTo(sound);
    updateApplyButtonState();
    // Only a loaded saved set is marked as changed.
    if (soundsetIsActive()) unsavedSoundsetChanges(true);
}

void SoundAssignmentModel::newSoundHasBeenSetWithSoundSetType(SoundSetType type, std::int64_t stickingNum,
                                                              const TKSoundPtr& sound) {
    // The rhythm editor edits one line: reports of the other sets would change
    // lines it does not hold.
    if (callingFromEditPatternPage && type != calledByType) return;
    // Reports the slot, the new system index, and 1 for rhythm 2 or 0 for the other types. sound
    // must be non-null here, since its systemIndex is read directly.
    if (auto d = delegate.lock())
        d->soundNumber(stickingNum, sound->systemIndex, type == SoundSetType::seq2 ? 1 : 0);
    if (port_) port_->popSoundLabels(false);
}

void SoundAssignmentModel::updateApplyButtonState() {
    SoundSet* relevant = relevantSoundButtonDataSource();
    // Picks the apply flag of the shown set. Only a switch that is off is turned on, and only then
    // is the view updated.
    bool* flag = relevant == soundSetMet_.get()    ? &applyMet_
                 : relevant == soundSetSeq1_.get() ? &applySeq1_
                 : relevant == soundSetSeq2_.get() ? &applySeq2_
                                                   : nullptr;
    if (!relevant || !flag || *flag) return;
    *flag = true;
    if (port_) port_->updateApplySwitches();
}

void SoundAssignmentModel::unsavedSoundsetChanges(bool unsaved) {
    // A repeated value changes nothing and does not re-pulse the save button.
    if (unsaved == unsavedSoundsetChanges_) return;
    unsavedSoundsetChanges_ = unsaved;
    if (port_) port_->pulseSaveButton(unsaved);
}

// ---------------------------------------------------------------- saved sets

void SoundAssignmentModel::soundSetRowTapped(int row) {
    const auto& list = relevantSoundSetDataSource();
    SoundSet* relevant = relevantSoundButtonDataSource();
    // Out-of-range rows and a missing set are ignored.
    if (row < 0 || row >= static_cast<int>(list.size()) || !relevant) return;
    const std::shared_ptr<Preset> preset = list[static_cast<std::size_t>(row)];
    selectedSoundSetRow_ = row;
    // Loading copies the saved set's sounds into the slots and turns its apply switch on. Because
    // the slots now match the loaded set, this clears the unsaved flag.
    relevant->updateAssignedSoundsFromSoundSetPresetWithPreset(*preset);
    updateApplyButtonState();
    if (port_) port_->popSoundLabels(true);
    unsavedSoundsetChanges(false);
}

void SoundAssignmentModel::deleteSoundSetAtRow(int row) {
    const auto& list = relevantSoundSetDataSource();
    if (row < 0 || row >= static_cast<int>(list.size())) return;
    // The deleted preset's row and every later row index change, so the lists are reloaded right
    // after.
    context().deleteObject(list[static_cast<std::size_t>(row)]);
    reloadSoundSetLists();
}

void SoundAssignmentModel::saveSoundSetButtonTouched() {
    // Saving first brings the saved-set table forward.
    if (soundSetOrSoundSelector_ != 0) switchToSoundsetTable();
    const std::string x = titleForSoundSetType();
    SoundSetSaveAlert alert;
    if (soundsetIsActive() && unsavedSoundsetChanges_) {
        alert.title = "Update/Save Set";
        alert.message = "The loaded Set has changed. You can update it, or save the current sounds for " + x +
                        " as a new Set";
    } else {
        alert.title = "Save Set";
        alert.message = "Save the current sounds for " + x + " as a Set";
    }
    alert.saveTitle = soundsetIsActive() ? "Save As New" : "Save";
    if (soundsetIsActive()) {
        // Relies on selectedSoundSetRow_ holding a row of the current list whenever
        // soundsetIsActive is true.
        const auto& loaded = relevantSoundSetDataSource()[static_cast<std::size_t>(*selectedSoundSetRow_)];
        alert.updateTitle = "Update " + soundsetDisplayName(loaded->name());
    }
    if (port_) port_->presentSaveAlert(alert);
}

void SoundAssignmentModel::saveSoundSetWithName(const std::string& text) {
    SoundSet* relevant = relevantSoundButtonDataSource();
    // An empty name saves nothing, but the lists still reload and the changed flag still clears.
    if (!text.empty() && relevant) {
        ManagedObjectContext& ctx = context();
        // A preset is fetched or created for the current moment, marked type 1, and named with the
        // speaker sign in front. soundsetDisplayName turns that sign into a folder sign for
        // display.
        std::shared_ptr<Preset> preset = Preset::getOrCreatePresetCreatedOnDate(Date::now(), ctx);
        preset->setTypeValue(1);
        preset->setName(kSpeaker + text);
        // The label is the system one the set lists are read by, so the new set is listed.
        const char* label = soundButtonSetSelector_ == 0 ? kTag_MetSoundSets : kTag_SeqSoundSets;
        preset->addPresetHasTagsObject(Tag::getOrCreateSystemTagWithName(std::string(label), ctx));
        updateSoundsetPreset(*preset, *relevant);
    }
    reloadSoundSetLists();
    unsavedSoundsetChanges(false);
}

void SoundAssignmentModel::updateLoadedSoundSet() {
    SoundSet* relevant = relevantSoundButtonDataSource();
    if (!soundsetIsActive() || !relevant) return;
    const auto& loaded = relevantSoundSetDataSource()[static_cast<std::size_t>(*selectedSoundSetRow_)];
    loaded->setTypeValue(1);
    updateSoundsetPreset(*loaded, *relevant);
    unsavedSoundsetChanges(false);
}

void SoundAssignmentModel::updateSoundsetPreset(Preset& preset, const SoundSet& set) {
    // Only the preset's met0 line gets the slot sounds, whatever the segment, and a preset without
    // it is left unchanged. Each button's slot letter gets its assigned sound's system index.
    std::shared_ptr<Metronome> line = preset.met0();
    if (!line) return;
    for (const SoundButton& button : set.soundButtons())
        line->changeSoundForStickingLetter(button.buttonID, button.assignedSound->systemIndex);
}

// ---------------------------------------------------------------- catalogue side

void SoundAssignmentModel::showSound(const TKSoundPtr& sound, bool shouldScroll) {
    if (!sound) return;
    const auto& sections = catalogue_.filteredTableArray;
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const TableSection& section = sections[s];
        // The favourites section is skipped, so the row found is the one in the sound's own
        // category. The first section of that category decides, and a sound missing from it
        // selects nothing.
        if (section.sectionCategory == SC_Favorites || section.sectionCategory != sound->category) continue;
        const auto& sounds = section.sectionSounds.value_or(std::vector<TKSoundPtr>{});
        auto it = std::find_if(sounds.begin(), sounds.end(),
                               [&](const TKSoundPtr& s) { return s->systemIndex == sound->systemIndex; });
        if (it == sounds.end()) return;
        const bool soundsShown = !viewingSoundSets();
        if (port_)
            port_->selectAllSoundsRow(static_cast<int>(s), static_cast<int>(it - sounds.begin()), soundsShown,
                                      !soundsShown || shouldScroll);
        // A preview the user asked for plays also while the metronome runs.
        if (soundsShown && shouldScroll) catalogue_.playSoundWithName(sound->fileName, 0);
        return;
    }
}

void SoundAssignmentModel::updateHiddenIndexesAndSearchString() {
    SoundSet* relevant = relevantSoundButtonDataSource();
    // Hidden indexes follow the selected slot, or 0 when there is no set. The current search is
    // then reapplied so the table reflects both.
    catalogue_.updateHiddenSystemIndexesForStickingNumber(relevant ? relevant->selectedStickingNumber() : 0);
    updateSearchResultsForSearchController(searchText_);
}

void SoundAssignmentModel::updateSearchResultsForSearchController(const std::string& text) {
    searchText_ = text;
    // Typing while saved sets show switches to the sounds table.
    if (viewingSoundSets() && !text.empty()) switchToSoundsTable();
    filterContentForSearchText(text);
}

void SoundAssignmentModel::filterContentForSearchText(const std::string& text) {
    // The catalogue reloads its table through its delegate, which is this screen.
    catalogue_.updateSearchString(text);
    // This reload is needed only when another object holds the catalogue's delegate role.
    if (catalogue_.delegate.lock().get() != this) reloadTableViewAllSounds();
}

double SoundAssignmentModel::tableViewAllSoundsContentOffsetY() const {
    return port_ ? port_->allSoundsContentOffsetY() : 0;
}

// Only the y offset reaches the view; x is ignored.
void SoundAssignmentModel::setTableViewAllSoundsContentOffset(double, double y) {
    if (port_) port_->setAllSoundsContentOffsetY(y);
}

void SoundAssignmentModel::reloadTableViewAllSounds() {
    if (port_) port_->reloadAllSoundsTable();
}

// ---------------------------------------------------------------- help card

void SoundAssignmentModel::addHelpArrowView() {
    // Shows nothing once the key's count, read here with false, is above 1. The count is passed
    // true only when the card closes, in helpCardClosed.
    if (UserActionCounting::numberOfTimesAlertShownWithKey(kHelpArrowKey, false) > 1) return;
    if (port_) port_->showHelpCard();
    helpCardShown_ = true;
    showingHelpArrow = true;
}

void SoundAssignmentModel::helpCardClosed() {
    // Only a card this instance showed is counted and hidden, and showingHelpArrow stays true
    // afterwards.
    if (!helpCardShown_) return;
    helpCardShown_ = false;
    UserActionCounting::numberOfTimesAlertShownWithKey(kHelpArrowKey, true);
    if (port_) port_->hideHelpCard();
}

// ---------------------------------------------------------------- closing

void SoundAssignmentModel::done() {
    if (port_) port_->removeSearchBar();
    std::vector<std::shared_ptr<SoundSet>> chosen;
    // Sets go over in metronome, rhythm 1, rhythm 2 order, each only if it exists and its apply
    // switch is on. An empty list still reaches the delegate.
    if (soundSetMet_ && applyMet_) chosen.push_back(soundSetMet_);
    if (soundSetSeq1_ && applySeq1_) chosen.push_back(soundSetSeq1_);
    if (soundSetSeq2_ && applySeq2_) chosen.push_back(soundSetSeq2_);
    if (auto d = delegate.lock()) d->soundAssignmentViewControllerDidFinishWithSoundsets(chosen);
}

void SoundAssignmentModel::cancel() {
    if (port_) port_->removeSearchBar();
    // Every existing set sends its undo sounds, whether its switch is on or not, before the
    // delegate is told.
    for (const auto& set : existingSets()) set->sendUndoSounds();
    if (auto d = delegate.lock()) d->soundAssignmentViewControllerDidCancel();
}

}  // namespace tickora::sounds
