/*
 * Backs the preset details page. configureWithPreset loads either an existing preset or a new copy
 * of the loaded preset into working fields: name, tempo, preferred range, length, bracketing and
 * archive. The page's setters adjust those fields, and saveChangesToPreset writes them back and
 * saves the store. Tempi are clamped to kMinimumTempo..kMaximumTempo on entry and again on save,
 * and linked playlist copies are found by the preset's name. Notes, the song label and the key
 * change the preset directly rather than waiting for the save.
 */
#include "library/manage/PresetDetailsModel.h"

#include <algorithm>

#include "library/manage/PresetHelpers.h"
#include "main/state/AppData.h"
#include "platform/Date.h"
#include "store/Preset.h"
#include "store/SetlistSong.h"
#include "store/Tag.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora {

namespace {
std::int64_t clampTempo(std::int64_t tempo) {
    return std::clamp(tempo, PresetDetailsModel::kMinimumTempo, PresetDetailsModel::kMaximumTempo);
}
}  // namespace

void PresetDetailsModel::configureWithPreset(const PresetPtr& preset, const PresetPtr& loadedPreset,
                                             const std::vector<std::shared_ptr<Tag>>& filterLabels) {
    if (preset) {
        localPreset_ = preset;
        isNew_ = false;
    } else {
        // With neither a preset nor a loaded preset the model is left as it was, and every field
        // keeps its previous value.
        if (!loadedPreset) return;
        isNew_ = true;
        // The new preset is made from the loaded one, its name and tempo, then loses its goal and
        // notes and takes kNewPresetName; if creation fails, isNew_ is already true and
        // localPreset_ is null.
        localPreset_ = Preset::createNewPresetWithName(loadedPreset->name(), *loadedPreset,
                                                       loadedPreset->tempoValue(), 0);
        if (!localPreset_) return;
        localPreset_->wipeGoal();
        localPreset_->setNotes("");
        localPreset_->setName(kNewPresetName);
        // Each non-null label of the current filter is attached to the new preset.
        for (const auto& label : filterLabels)
            if (label) localPreset_->addPresetHasTagsObject(label);
        // Reset so that the first edit of the name field clears kNewPresetName (see
        // textFieldDidBeginEditing).
        hasStartedEditing = false;
    }
    nameChosen = localPreset_->name();
    mTempo = localPreset_->tempoValue();
    mMinBPM = localPreset_->currentPresetPreferredMinTempoValue();
    mMaxBPM = localPreset_->currentPresetPreferredMaxTempoValue();
    repairPreferredTempi();
    mSongLength = localPreset_->songLengthValue();
    mBracketingEnabled = localPreset_->tempoBracketingEnabledValue();
    mArchive = localPreset_->archivedValue();
    fetchLinkedCopies();
}

// A preset without a preferred range gets ±10 BPM around its tempo, held to
// the tempo range (tempo 5 would otherwise give a minimum of -5).
void PresetDetailsModel::repairPreferredTempi() {
    mTempo = clampTempo(mTempo);
    // Example: tempo 100 with stored minimum 0 and maximum 95 gives minimum 90, then the maximum
    // is raised to 100 because it lies below the tempo.
    if (mMinBPM == 0) mMinBPM = mTempo - 10;
    if (mTempo < mMinBPM) mMinBPM = mTempo;
    if (mMaxBPM == 0) mMaxBPM = mTempo + 10;
    if (mMaxBPM < mTempo) mMaxBPM = mTempo;
    mMinBPM = clampTempo(mMinBPM);
    mMaxBPM = clampTempo(mMaxBPM);
}

void PresetDetailsModel::fetchLinkedCopies() {
    // Cleared first so a preset with no context leaves an empty list rather than stale copies.
    setlistSongsFeaturingThisPreset.clear();
    if (!localPreset_ || !localPreset_->managedObjectContext()) return;
    // Copies are matched by the preset's current name, so a rename changes which playlist songs
    // are found.
    setlistSongsFeaturingThisPreset = SetlistSong::getAllLinkedSetlistSongsInManagedObjectContext(
        *localPreset_->managedObjectContext(), localPreset_->name());
}

void PresetDetailsModel::viewWillAppear() {
    if (!localPreset_) return;
    mThisIsTheOnlyItemWithThisName = localPreset_->numberOfSiblings() == 0;
    // When the preset is the only one with its name, the list is not refetched, and
    // showsUpdateCopiesRow hides the row anyway.
    if (!mThisIsTheOnlyItemWithThisName) fetchLinkedCopies();
}

bool PresetDetailsModel::showsUpdateCopiesRow() const {
    return !mThisIsTheOnlyItemWithThisName && !setlistSongsFeaturingThisPreset.empty();
}

bool PresetDetailsModel::showsRenameRow() const {
    return !isNew_ && localPreset_ && !localPreset_->isDefaultPreset();
}

bool PresetDetailsModel::hasLink() const {
    return localPreset_ && PresetLinkEditing::hasLink(*localPreset_);
}

bool PresetDetailsModel::hasAttachment() const {
    return localPreset_ && !localPreset_->linkedDoc().empty();
}

std::string PresetDetailsModel::tempoTitle() const {
    return std::to_string(mTempo) + " BPM";
}

std::string PresetDetailsModel::songLengthTitle() const {
    const std::string text = timeHelperFunctions::timeFormatted(mSongLength);
    return text.empty() ? "None" : "Duration: " + text;
}

std::string PresetDetailsModel::songKeyTitle() const {
    if (!localPreset_ || localPreset_->songKey().empty()) return "None";
    return "Key: " + localPreset_->songKey();
}

std::string PresetDetailsModel::tagsText() const {
    std::string joined;
    if (localPreset_)
        for (const auto& tag : localPreset_->getAllUserTags()) {
            if (!tag) continue;
            if (!joined.empty()) joined += ", ";
            joined += tag->tagName();
        }
    // Names are joined with ", " in the order getAllUserTags gives them; an empty result shows
    // kTagsPlaceholder.
    return joined.empty() ? kTagsPlaceholder : joined;
}

std::string PresetDetailsModel::linkedCopiesText() const {
    if (setlistSongsFeaturingThisPreset.empty()) return kNotUsedInPlaylists;
    return std::to_string(setlistSongsFeaturingThisPreset.size()) + " linked copies in Playlists";
}

std::string PresetDetailsModel::warningText() const {
    if (isNew_ || !localPreset_) return kCreatingNewPreset;
    // Imported presets show their source user and version, such as "import from name v3"; others
    // show the creation section title after a line break.
    if (localPreset_->onlineImportedValue())
        return "import from " + localPreset_->onlineUserName() + " v" +
               std::to_string(localPreset_->onlineVersionNumberValue());
    return "\nCreated: " + localPreset_->dateCreatedSectionTitle();
}

std::string PresetDetailsModel::infoTextForTag(int tag) {
    switch (tag) {
        case 1:
            return "Setting lower and upper values for tempo allows Tickora to help you practice over that "
                   "tempo "
                   "range.  Once set, you'll get an extra option to 'Load with least played tempo' when "
                   "loading the "
                   "preset.";
        case 3:
            return "Preset will only show up in the 'All' tab";
        case 4:
            return "Clicking this button will update all linked copies in Playlists to use the current "
                   "settings.";
        case 5:
            return "This preset has a webpage or video associated with it. You can remove it by pushing the "
                   "button.    ";
        case 6:
            return "Add a video or website or iCloud link that can be viewed when tapping the item.";
        default:
            return "";
    }
}

bool PresetDetailsModel::textFieldDidBeginEditing() {
    // Returns true only on the first edit of a new preset, after clearing the placeholder name so
    // typing starts from empty; later calls and existing presets return false and keep the name.
    if (!isNew_ || hasStartedEditing) return false;
    hasStartedEditing = true;
    nameChosen.clear();
    return true;
}

void PresetDetailsModel::numberPickerFinishedWithNumber(std::int64_t tempo) {
    mTempo = clampTempo(tempo);
}

void PresetDetailsModel::setPreferredTempo(bool lower, std::int64_t tempo) {
    (lower ? mMinBPM : mMaxBPM) = clampTempo(tempo);
}

void PresetDetailsModel::setSongLength(std::int64_t seconds) {
    // 32767 is the largest value the int16 length field holds; a length of at least one second
    // tags the preset with kSongLabel at once, before any save.
    mSongLength = std::clamp<std::int64_t>(seconds, 0, 32767);
    updateSongLabel(mSongLength >= 1);
}

void PresetDetailsModel::updateSongLabel(bool isSong) {
    if (!localPreset_ || !localPreset_->managedObjectContext()) return;
    auto label = Tag::getOrCreateTagWithName(std::string(kSongLabel), *localPreset_->managedObjectContext());
    if (!label) return;
    if (isSong)
        localPreset_->addPresetHasTagsObject(label);
    else
        localPreset_->removePresetHasTagsObject(label);
}

void PresetDetailsModel::setSongKey(const std::string& key) {
    if (!localPreset_) return;
    if (key.empty())
        localPreset_->setValueForKey("songKey", Value());
    else
        localPreset_->setSongKey(key);
}

void PresetDetailsModel::setNotes(const std::string& notes) {
    if (!localPreset_) return;
    // Notes are copied to the preset's copies and saved immediately, not at saveChangesToPreset.
    localPreset_->setNotes(notes);
    PresetHelpers::updatePresetTextNotesForCopiesOfPreset(*localPreset_);
    saveStore();
}

void PresetDetailsModel::overwriteDecendantPresetSettingsIncludingTempo(bool includingTempo) {
    // Saving first writes the current fields, which may include a new name, and the copies are
    // then refetched by that name before each takes the settings.
    saveChangesToPreset();
    fetchLinkedCopies();
    for (const auto& copy : setlistSongsFeaturingThisPreset)
        if (copy) copy->updateFromOriginalPresetIncludingTempo(includingTempo);
}

std::vector<PresetLinkEditing::RemoveAction> PresetDetailsModel::removeLinkActions() {
    return PresetLinkEditing::removeLinkActions(localPreset_, [this] { saveChangesToPreset(); });
}

void PresetDetailsModel::saveStore() {
    AppData::data().saveMoc();
}

bool PresetDetailsModel::presetIsStillStored() const {
    // The page outlives what it edits when the preset goes while it is open
    // (deleted in the library, or made again as its copies are updated).
    return localPreset_ && localPreset_->isStillInContext();
}

void PresetDetailsModel::saveChangesToPreset() {
    if (!presetIsStillStored()) return;
    // An inverted range is swapped rather than refused, so minimum 140 and maximum 120 save as
    // 120..140.
    if (mMaxBPM < mMinBPM) std::swap(mMinBPM, mMaxBPM);
    Preset::setNameForPreset(nameChosen, *localPreset_);
    localPreset_->setDateModified(Date::now());
    // Values are clamped again before the int16 casts so no out-of-range working value can wrap.
    localPreset_->setTempoValue(static_cast<std::int16_t>(clampTempo(mTempo)));
    localPreset_->setCurrentPresetPreferredMinTempoValue(static_cast<std::int16_t>(clampTempo(mMinBPM)));
    localPreset_->setCurrentPresetPreferredMaxTempoValue(static_cast<std::int16_t>(clampTempo(mMaxBPM)));
    localPreset_->setSongLengthValue(
        static_cast<std::int16_t>(std::clamp<std::int64_t>(mSongLength, 0, 32767)));
    const bool isSong = mSongLength > 0;
    localPreset_->setIsSongValue(isSong);
    localPreset_->setTempoBracketingEnabledValue(mBracketingEnabled);
    localPreset_->setArchivedValue(mArchive);
    updateSongLabel(isSong);
    saveStore();
    AppData::data().updateUndoIfLoadedPresetIs(*localPreset_);
    if (auto delegate = delegate_.lock()) delegate->editPresetDidFinish();
}

bool PresetDetailsModel::done() {
    // An empty name stops done before anything, the admin link included, is saved.
    if (nameChosen.empty()) return false;
    // The admin link is set only on a preset still in its context, as saveChangesToPreset also
    // skips a preset that has gone.
    if (presetIsStillStored()) localPreset_->makeAdminLink(mAdminLink);
    saveChangesToPreset();
    exit();
    return true;
}

void PresetDetailsModel::exit() {
    if (auto delegate = delegate_.lock()) delegate->editPresetDidFinish();
}

}  // namespace tickora
