/*
 * Edits one playlist item's settings page. configureWithSetlistSong copies the item's and its
 * preset's values into the public working fields. The picker callbacks change those fields, and
 * commitChanges clamps them and writes them back. The cue, name, stand-alone, notes, song-length
 * and song-key edits go straight to the preset instead, and several of them save at once. Row
 * visibility and titles are worked out again from item_ and its preset on every call.
 * configureWithSetlistSong must run before anything else, and viewWillAppear must run before the
 * relation-row queries.
 */
#include "playlists/PlaylistItemEditorModel.h"

#include <algorithm>

#include "library/manage/PresetHelpers.h"
#include "main/state/AppData.h"
#include "platform/DevLog.h"
#include "sounds/TKSounds.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "store/Tag.h"
#include "ui/helpers/PrettyName.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora {

// Null until an item is configured, so every preset-dependent method below checks it first.
std::shared_ptr<Preset> PlaylistItemEditorModel::preset() const {
    return item_ ? item_->preset() : nullptr;
}

void PlaylistItemEditorModel::configureWithSetlistSong(const std::shared_ptr<SetlistSong>& item) {
    // A null item is ignored: the previous item and its working values stay as they were.
    if (!item) return;
    item_ = item;
    const auto own = preset();
    hideInPDF = own && own->hideInPDF();
    // Exactly one of the two is on: an item with neither opens in timer mode.
    mOverrideRepeatEnabled = item->overrideRepeatsEnabledValue();
    mOverrideTimerEnabled = !mOverrideRepeatEnabled;
    // Without a preset the action falls back to kPlay and taps to 0.
    mActionWhenReached = own ? own->autoAdvanceActionWhenReached() : kPlay;
    mTempo = item->overrideTempoValue();
    // An override tempo of 0 means no override, so the preset's tempo is used. With neither, 0
    // stays until commitChanges clamps it to kMinimumTempo.
    if (mTempo == 0 && own) mTempo = own->tempoValue();
    mRepeat = item->overrideRepeatsValue();
    mTimer = item->overrideTimerValue();
    // Splits the stored seconds for the time picker, e.g. 125 gives 2 minutes and 5 seconds.
    mCountDownMins = mTimer / 60;
    mCountDownSecs = mTimer % 60;
    mNumberOfTapsBeforePlay = own ? own->tapsBeforePlaybackStartsValue() : 0;
    // The tap-tempo switch starts on only when the preset asks for at least one tap.
    mTapTempoEnabled = mNumberOfTapsBeforePlay > 0;
}

void PlaylistItemEditorModel::viewWillAppear() {
    const auto own = preset();
    // Having no preset counts as the only item with its name. The show* queries read this flag, so
    // it must be set before they are asked.
    mThisIsTheOnlyItemWithThisName = !own || own->numberOfSiblings() == 0;
}

bool PlaylistItemEditorModel::isSectionHeader() const {
    return item_ && item_->isSectionHeader();
}

bool PlaylistItemEditorModel::showsRelationsRows() const {
    // Section headers and names that no other item shares hide the linked-copies, master and
    // practice-log rows.
    return !isSectionHeader() && !mThisIsTheOnlyItemWithThisName;
}

bool PlaylistItemEditorModel::showsViewSiblingsButton() const {
    const auto own = preset();
    return showsRelationsRows() && own && !own->isStandAlonePresetValue();
}

bool PlaylistItemEditorModel::showsMasterRows() const {
    const auto own = preset();
    // Stand-alone items and items without a preset never show master rows, whatever masterPreset
    // would find.
    if (!showsRelationsRows() || !own || own->isStandAlonePresetValue()) return false;
    // The look-up also records a master found by name as the item's original.
    return item_->masterPreset() != nullptr;
}

bool PlaylistItemEditorModel::showsActionWhenReachedRow() const {
    const auto playlist = item_ ? item_->setlist() : nullptr;
    // The row only matters when the playlist keeps playing on auto-advance. A missing playlist
    // hides it.
    return !isSectionHeader() && playlist && playlist->autoAdvanceContinuePlayingValue();
}

bool PlaylistItemEditorModel::hasLink() const {
    const auto own = preset();
    return own && PresetLinkEditing::hasLink(*own);
}

std::string PlaylistItemEditorModel::renameTitle() const {
    const auto own = preset();
    return own ? own->name() : std::string();
}

std::string PlaylistItemEditorModel::standAloneTitle() const {
    const auto own = preset();
    // A missing preset also reads "Linked".
    return own && own->isStandAlonePresetValue() ? "Stand Alone" : "Linked";
}

std::string PlaylistItemEditorModel::repeatTitle() const {
    // A stored 0 means the item loops.
    if (mRepeat < 1) return "Loop";
    // Two-digit counts get three more blanks, as the designed picker column does.
    return std::to_string(mRepeat) + " " + (mRepeat >= 10 ? "   " : "") + "Rep" + (mRepeat == 1 ? "" : "s");
}

std::string PlaylistItemEditorModel::timerTitle() const {
    return timeHelperFunctions::timeFormatted(mTimer);
}

std::optional<PlaylistItemEditorModel::ActionTitle> PlaylistItemEditorModel::actionWhenReachedTitle() const {
    // A value outside 0–2 gets no title at all.
    switch (mActionWhenReached) {
        case kPlay:
            return ActionTitle{"PLAY When Reached", "play.fill", "buttonPrimary"};
        case kStop:
            return ActionTitle{"STOP When Reached", "stop.fill", "overridden"};
        case kSkip:
            return ActionTitle{"SKIP When Reached", "arrow.down", "labelSecondary"};
        default:
            return std::nullopt;
    }
}

std::string PlaylistItemEditorModel::songLengthTitle() const {
    const auto own = preset();
    const std::string text = timeHelperFunctions::timeFormatted(own ? own->songLengthValue() : 0);
    // An empty formatted time shows as "None". A missing preset is formatted as 0 seconds.
    return text.empty() ? "None" : "Duration: " + text;
}

std::string PlaylistItemEditorModel::songKeyTitle() const {
    const auto own = preset();
    if (!own || own->songKey().empty()) return "None";
    return "Key: " + own->songKey();
}

std::string PlaylistItemEditorModel::tagsText() const {
    std::string joined;
    if (const auto own = preset())
        for (const auto& tag : own->getAllUserTags()) {
            // Null tags are skipped, so no stray separators appear. The names are joined with ",
            // ".
            if (!tag) continue;
            if (!joined.empty()) joined += ", ";
            joined += tag->tagName();
        }
    return joined.empty() ? kTagsPlaceholder : joined;
}

// Tag 3 and any unknown tag give an empty string.
std::string PlaylistItemEditorModel::infoTextForTag(int tag) {
    switch (tag) {
        case 0:
            return "When this preset was first added to the playlist it had a tempo. Clicking the Reset "
                   "Tempo button "
                   "will reset the tempo to that original tempo";
        case 1:
            return "This preset is a copy of the one in the presets library.  Changes made to that preset "
                   "after "
                   "adding aren't reflected here. You can update this preset from the original with the "
                   "button on "
                   "the left. ";
        case 2:
            return "By default the note shown when this preset is playing is the note you set for the preset "
                   "it was "
                   "copied from. Swtich this 'ON' to override the note with a new one.";
        case 4:
            return "A Preset with the same name exists in the Presets Library. Use the 'Update Settings From "
                   "Master' "
                   "button to copy the contents of that Preset to this one.";
        case 5:
            return "This preset has a webpage or video associated with it. You can remove it by pushing the "
                   "button.    ";
        case 6:
            return "This will give you options to update notes for linked copies of this Preset.\n"
                   "It will turn on Override and copy the note content.\n"
                   "If there's a Master Preset in the Presets Library, it will give you the option to update "
                   "that "
                   "note too.";
        case 7:
            return "This will copy Practice Events from the Master Preset in the Presets Library to this "
                   "Playlist "
                   "version.";
        case 8:
            return "'Copies' are items in other Playlists (or the Preset Library) with the same name.\n"
                   "'Linked Copies' are those items that are set to 'Linked'\n"
                   "When saving changes, you'll be asked if you want to update any linked copies in other "
                   "Playlists.";
        case 9:
            return "Add a video or website or iCloud link that can be viewed when tapping the Playlist item.";
        default:
            return "";
    }
}

std::optional<PlaylistItemEditorModel::KeypadSetup> PlaylistItemEditorModel::keypadForTag(
    std::int64_t tag) const {
    // Only the repeats keypad offers loop-forever, since a repeat count of 0 means loop. The taps
    // keypad hides tap tempo.
    switch (tag) {
        case kTapsTag:
            return KeypadSetup{"Choose Taps", mNumberOfTapsBeforePlay, false, true};
        case kRepeatsTag:
            return KeypadSetup{"Repeats", mRepeat, true, false};
        case kTempoTag:
            return KeypadSetup{"Tempo", mTempo, false, false};
        default:
            DevLog::write(kNoKeypadTag);
            return std::nullopt;
    }
}

// Each value is held to what its attribute stores: a keypad accepts any digits.
void PlaylistItemEditorModel::numberPickerFinishedWithNumber(std::int64_t number, std::int64_t calledBy) {
    switch (calledBy) {
        case kTapsTag:
            mNumberOfTapsBeforePlay = std::clamp<std::int64_t>(number, 0, kMaximumTapsOrSeconds);
            break;
        case kRepeatsTag:
            // 0 is allowed here and is shown as "Loop".
            mRepeat = std::clamp<std::int64_t>(number, 0, kMaximumRepeats);
            break;
        case kTempoTag:
            // A typed 0 becomes kKeypadZeroTempo (30) rather than the minimum; anything else is
            // clamped, e.g. 5000 becomes 2000.
            mTempo = number == 0 ? kKeypadZeroTempo : std::clamp(number, kMinimumTempo, kMaximumTempo);
            break;
        default:
            break;
    }
}

void PlaylistItemEditorModel::repPickerDidSetReps(std::int64_t reps) {
    // Held to the same range as a keypad entry.
    mRepeat = std::clamp<std::int64_t>(reps, 0, kMaximumRepeats);
}

void PlaylistItemEditorModel::repeatsOrTimerChanged(int segment) {
    // Segment 0 means repetitions and anything else means timer, so exactly one flag is ever on.
    mOverrideRepeatEnabled = segment == 0;
    mOverrideTimerEnabled = segment != 0;
}

void PlaylistItemEditorModel::timePickerDidSetTime(std::int64_t seconds) {
    // Clamped and then split, e.g. 3725 gives 62 minutes and 5 seconds. Recombining gives the same
    // clamped value.
    seconds = std::clamp<std::int64_t>(seconds, 0, kMaximumTapsOrSeconds);
    mCountDownMins = seconds / 60;
    mCountDownSecs = seconds % 60;
    mTimer = mCountDownMins * 60 + mCountDownSecs;
    // The timer is never zero: 0 becomes 1 second, with minutes 0 and seconds 1.
    if (mTimer < 1) {
        mCountDownSecs = 1;
        mTimer = 1;
    }
}

void PlaylistItemEditorModel::usePresetTempo() {
    // Without a preset the working tempo is left alone.
    if (const auto own = preset()) mTempo = own->tempoValue();
}

void PlaylistItemEditorModel::tapTempoSwitched(bool on) {
    mTapTempoEnabled = on;
    // Turning the switch off drops the taps to 0. Turning it on starts at 4 only when no count is
    // set, and keeps an existing count otherwise.
    if (!on)
        mNumberOfTapsBeforePlay = 0;
    else if (mNumberOfTapsBeforePlay == 0)
        mNumberOfTapsBeforePlay = 4;
}

void PlaylistItemEditorModel::actionWhenReachedTouched() {
    // Cycles play, stop, skip and back to play, e.g. 2 becomes 0.
    mActionWhenReached = (mActionWhenReached + 1) % 3;
}

// The checks run in this order: a sound index of 1 or more wins over any text, then the
// single-blank kSilentCue text means silent, then any other text, and otherwise the name. A
// missing preset reads as the name.
int PlaylistItemEditorModel::cueSegment() const {
    const auto own = preset();
    if (!own) return kCueName;
    if (own->cueSoundIndex() >= 1) return kCueSound;
    const std::string text = own->cueText().value_or("");
    if (text == kSilentCue) return kCueSilent;
    if (!text.empty()) return kCueText;
    return kCueName;
}

std::string PlaylistItemEditorModel::cueTextButtonTitle() const {
    const auto own = preset();
    if (!own) return {};
    switch (cueSegment()) {
        case kCueSound:
            // An unknown sound index gives an empty title.
            return sounds::TKSounds::shared().nameForSoundWithSystemIndex(own->cueSoundIndex()).value_or("");
        case kCueSilent:
            return {};
        case kCueText:
            return own->cueText().value_or("");
        default:
            return own->name();
    }
}

void PlaylistItemEditorModel::cueTypeSelectorChanged(int segment) {
    const auto own = preset();
    if (!own) return;
    // The name segment clears both cue values. The silent segment stores kSilentCue with sound
    // index 0, so cueSegment reads it back as silent.
    if (segment == kCueName) {
        own->updateCueTextTo(std::nullopt);
        own->updateCueSoundIndexTo(0);
    } else if (segment == kCueSilent) {
        own->updateCueTextTo(std::string(kSilentCue));
        own->updateCueSoundIndexTo(0);
    }
}

std::string PlaylistItemEditorModel::announceTextFieldText() const {
    const auto own = preset();
    if (!own) return {};
    const std::string text = own->cueText().value_or("");
    // Text of one character or less, including the silent blank, shows the preset's name in the
    // field instead.
    return text.size() > 1 ? text : own->name();
}

void PlaylistItemEditorModel::setCueText(const std::string& text) {
    const auto own = preset();
    if (!own) return;
    // Empty text clears the cue back to the name. The sound index is zeroed because cueSegment
    // checks it before the text.
    own->updateCueTextTo(text.empty() ? std::nullopt : std::optional<std::string>(text));
    own->updateCueSoundIndexTo(0);
}

void PlaylistItemEditorModel::setCueSoundIndex(std::int64_t systemIndex) {
    const auto own = preset();
    if (!own) return;
    own->updateCueSoundIndexTo(systemIndex);
    // The text is cleared so that only the sound describes the cue.
    own->updateCueTextTo(std::nullopt);
}

void PlaylistItemEditorModel::turnOnCuesForPlaylist() {
    // Acts on AppData's currently loaded playlist rather than on item_->setlist().
    if (auto loaded = AppData::data().currentlyLoadedSetlist())
        loaded->shouldPlayAutoVoiceCueWhenAdvancing(true);
}

void PlaylistItemEditorModel::toggleStandAlone() {
    const auto own = preset();
    if (!own) return;
    // Saved at once, unlike the working values, which wait for commitChanges.
    own->setIsStandAlonePresetValue(!own->isStandAlonePresetValue());
    save();
}

std::string PlaylistItemEditorModel::overwriteFromOriginalPresetSettingsIncludingTempo(bool includingTempo) {
    // The returned strings are the alert's message.
    if (!item_ || !item_->masterPreset()) return kNoOriginal;
    item_->updateFromOriginalPresetIncludingTempo(includingTempo);
    if (includingTempo)
        if (const auto original = item_->originalPreset()) mTempo = original->tempoValue();
    if (const auto own = preset()) AppData::data().updatePreset(*own);
    return kSettingsUpdated;
}

std::int64_t PlaylistItemEditorModel::numberOfMasterPracticeEvents() const {
    const auto original = item_ ? item_->originalPreset() : nullptr;
    // 0 when there is no original.
    return original ? static_cast<std::int64_t>(original->practiceEventsCount()) : 0;
}

std::string PlaylistItemEditorModel::copyPracticeLogMessage() const {
    return "This will copy " + std::to_string(numberOfMasterPracticeEvents()) +
           " practice events from the parent preset to this version.";
}

void PlaylistItemEditorModel::copyPracticeLogFromOriginal() {
    const auto original = item_ ? item_->originalPreset() : nullptr;
    const auto own = preset();
    if (!original || !own) return;
    const auto playlist = item_->setlist();
    const std::optional<std::string> playlistName =
        playlist ? std::optional<std::string>(playlist->name()) : std::nullopt;
    // Each event is saved as a new event on this preset under this playlist's name. A missing star
    // is passed as -1 and a missing time stamp as now.
    for (const auto& event : original->practiceEvents()) {
        if (!event) continue;
        const std::int64_t star = event->star().isNull() ? -1 : event->star().toInt();
        PracticeEvent::savePracticeEventWithPreset(*own, playlistName, event->bpmValue(),
                                                   event->secondsValue(),
                                                   event->timeStamp().value_or(Date::now()), star);
    }
}

std::string PlaylistItemEditorModel::renameMessage() const {
    return "Choose a new name for:\n" + renameTitle() +
           "\n\nNote: Changing the name will unlink this item from any copies.";
}

bool PlaylistItemEditorModel::renameTo(const std::string& typed) {
    const auto own = preset();
    if (!own) return false;
    // A failed clean-up gives nullopt, which becomes empty and is refused below.
    const std::string name = PrettyName::trimmedAndCapitalizedName(typed).value_or("");
    // An empty name would leave the item nameless in every list: refused.
    if (name.empty()) return false;
    // The events are renamed so that their stored preset name matches the new name.
    for (const auto& event : own->practiceEvents())
        if (event) event->setPresetName(name);
    own->setName(name);
    // A new name unlinks the item: it becomes stand-alone and forgets its original, as
    // renameMessage warns.
    own->setIsStandAlonePresetValue(true);
    item_->setOriginalPreset(nullptr);
    save();
    return true;
}

std::string PlaylistItemEditorModel::appropriateNote() const {
    return item_ ? item_->appropriateNote() : std::string();
}

std::optional<std::string> PlaylistItemEditorModel::overriddenNoteText() const {
    const auto own = preset();
    // Only a linked preset with siblings or a master has a shared note that the item's own notes
    // could override.
    if (!own || own->isStandAlonePresetValue() || !PresetHelpers::hasLinkedSiblingsOrMasterWithPreset(*own))
        return std::nullopt;
    return item_->notes();
}

void PlaylistItemEditorModel::applyNote(const std::string& text, int noteType) {
    const auto own = preset();
    if (!item_ || !own) return;
    // For all linked copies, the item's own note is cleared so that the preset's note shows, and
    // the note is then pushed to the copies. Otherwise only this item's note changes.
    if (noteType == kNoteForAllLinked) {
        item_->setNotes("");
        own->setNotes(text);
        PresetHelpers::updatePresetTextNotesForCopiesOfPreset(*own);
    } else {
        item_->setNotes(text);
    }
    save();
}

void PlaylistItemEditorModel::setSongLength(std::int64_t seconds) {
    // Held to the int16 range: -5 gives 0 and 40000 gives 32767.
    if (const auto own = preset())
        own->setSongLengthValue(static_cast<std::int16_t>(std::clamp<std::int64_t>(seconds, 0, 32767)));
}

void PlaylistItemEditorModel::setSongKey(const std::string& key) {
    const auto own = preset();
    if (!own) return;
    // An empty key removes the attribute instead of storing an empty string.
    if (key.empty())
        own->setValueForKey("songKey", Value());
    else
        own->setSongKey(key);
}

std::vector<PresetLinkEditing::RemoveAction> PlaylistItemEditorModel::removeLinkActions() {
    return PresetLinkEditing::removeLinkActions(preset(), {});
}

void PlaylistItemEditorModel::commitChanges() {
    // The item may have gone while its page was open (its playlist emptied or
    // deleted from another screen): there is nothing left to write to.
    if (!item_ || !item_->isStillInContext()) return;
    // mTempo itself is clamped too, so a 0 left by configure is stored as 1.
    mTempo = std::clamp(mTempo, kMinimumTempo, kMaximumTempo);
    item_->setOverrideTempoValue(static_cast<std::uint16_t>(mTempo));
    item_->setOverrideRepeatsValue(
        static_cast<std::uint16_t>(std::clamp<std::int64_t>(mRepeat, 0, kMaximumRepeats)));
    // Written unclamped; timePickerDidSetTime keeps it within 1–32767, and configure copies the
    // stored value.
    item_->setOverrideTimerValue(mTimer);
    if (const auto own = preset()) {
        own->updateAutoAdvanceActionWhenReached(mActionWhenReached);
        // The taps are clamped before being narrowed to int16.
        own->setTapsBeforePlaybackStartsValue(static_cast<std::int16_t>(
            std::clamp<std::int64_t>(mNumberOfTapsBeforePlay, 0, kMaximumTapsOrSeconds)));
        own->updateHideInPDF(hideInPDF);
    }
    // Both flags are written, so the stored pair matches whichever segment was chosen last.
    item_->setOverrideRepeatsEnabledValue(mOverrideRepeatEnabled);
    item_->setOverrideTimerEnabledValue(mOverrideTimerEnabled);
    save();
    // The delegate is held weakly and is told only after saving. A delegate that has gone is
    // skipped.
    if (auto delegate = delegate_.lock()) delegate->editSetlistSongDidFinish();
}

void PlaylistItemEditorModel::save() {
    // Saves the whole store through AppData, not just this item.
    AppData::data().saveMoc();
}

}  // namespace tickora
