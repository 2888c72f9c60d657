// Duplicates, base presets, the sibling and master look-ups, notes shared with
// copies, and the small clean-ups of a preset's labels and links.
#include "library/manage/PresetHelpers.h"

#include "main/state/PresetSaving.h"
#include "platform/NotificationCenter.h"
#include "rhythm/tools/presets/PolyrhythmHelpers.h"
#include "store/CoreDataManager.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "store/SystemTags.h"
#include "store/Tag.h"

namespace tickora {

// A null preset returns without calling the completion, and Cancel in the prompt never completes
// either. The prompt offers the source name plus " Copy" and excludes no preset, so every existing
// library name is refused. On success the goal is wiped, the context saved, and the completion
// gets an empty message with the copy.
void PresetHelpers::duplicatePreset(const PresetPtr& preset, const PromptCaller& caller,
                                    std::function<void(const std::string&, const PresetPtr&)> completion) {
    if (!preset) return;
    ManagedObjectContext* context = preset->managedObjectContext();
    if (!context) {
        if (completion) completion(kNoContextDuplicate, nullptr);
        return;
    }
    promptForPresetNameAndValidateWithTitle(
        kDuplicateTitle, kDuplicateMessage, preset->name() + " Copy", caller, *context, nullptr,
        [preset, completion = std::move(completion)](const std::string& name) {
            PresetPtr copy = Preset::createNewPresetWithName(name, *preset, preset->tempoValue(), 0);
            if (!copy) {
                if (completion) completion(kDuplicateFailed, nullptr);
                return;
            }
            copy->wipeGoal();
            CoreDataManager::sharedManager().saveContext();
            if (completion) completion("", copy);
        });
}

// The playlist copy goes through a temporary library-level record that the new item is built from.
// Every failure returns null, and a failed item removes the temporary record at once.
std::shared_ptr<SetlistSong> PresetHelpers::duplicatePreset(const PresetPtr& preset,
                                                            const std::shared_ptr<Setlist>& setlist,
                                                            const std::string& name, std::int64_t index,
                                                            bool setIsStandAlone) {
    if (!preset || !preset->managedObjectContext()) return nullptr;
    ManagedObjectContext* context = preset->managedObjectContext();
    PresetPtr temporary = Preset::createNewPresetWithName(name, *preset, preset->tempoValue(), 0);
    if (!temporary) return nullptr;
    temporary->wipeGoal();
    temporary->setIsStandAlonePresetValue(setIsStandAlone);
    // Source and new copy are linked by their equal names only while neither is stand-alone.
    if (!setIsStandAlone) preset->setIsStandAlonePresetValue(false);

    auto item = SetlistSong::createNewSetlistSongFor(setlist, temporary, index);
    if (!item) {
        context->deleteObject(temporary);
        return nullptr;
    }
    // The item's override tempo takes the source's tempo, narrowed to 16 bits.
    item->setOverrideTempoValue(static_cast<std::uint16_t>(preset->tempoValue()));
    // Item properties are copied only when the source has its own playlist item.
    if (auto source = preset->songInSetlists()) item->updatePropertiesFrom(*source);
    // The item holds its own copy; the temporary library record goes once this
    // operation has returned, as the item's callers may still read it now.
    context->perform([context, temporary] {
        // The deferred block checks isDeleted so a record removed in the meantime is not deleted
        // twice.
        if (!temporary->isDeleted()) context->deleteObject(temporary);
    });
    if (!setIsStandAlone && name == preset->name()) item->masterPreset();
    // The notification is posted here even though this function does not save the context itself.
    NotificationCenter::defaultCenter().post(kNC_SaveCompleted);
    return item;
}

void PresetHelpers::createBasePresetWithName(const std::string& name, const std::shared_ptr<Setlist>& setlist,
                                             std::int64_t setlistIndex, const std::optional<TagList>& tags,
                                             ManagedObjectContext& moc,
                                             const std::function<void(const PresetPtr&)>& completionHandler) {
    // With a setlist the record is scratch, so it takes the fixed scratch date and the name
    // unchanged. Without one it takes the current time and a name that avoids library collisions.
    const Date date = setlist ? scratchPresetDate() : now();
    const std::string finalName = setlist ? name : nameAvoidingLibraryCollision(name, moc);
    PresetPtr preset = Preset::createOrUpdateWithDateCreated(date, finalName, 4, 4, 120, moc);
    // If creation fails, the completion is never called.
    if (!preset) return;
    if (setlist) {
        auto item = SetlistSong::createNewSetlistSongFor(setlist, preset, setlistIndex);
        // The scratch record is copied into the item and never left behind.
        moc.deleteObject(preset);
        if (!item) return;
        // From here on the item's own preset is used, because the scratch record has been deleted;
        // its tempo feeds the override.
        item->setOverrideTempoValue(static_cast<std::uint16_t>(item->preset()->tempoValue()));
        item->updateCalculatedNoteInfo();
        if (completionHandler) completionHandler(item->preset());
        return;
    }
    // Tags are applied only on the library path, skipping null entries. Nothing here saves the
    // context.
    if (tags)
        for (const auto& tag : *tags)
            if (tag) preset->addPresetHasTagsObject(tag);
    if (completionHandler) completionHandler(preset);
}

std::optional<std::vector<std::shared_ptr<SetlistSong>>> PresetHelpers::siblingSetlistSongsForPreset(
    const Preset& preset) {
    // An empty name or no context gives none, which callers can tell apart from an empty list.
    if (preset.name().empty() || !preset.managedObjectContext()) return std::nullopt;
    return SetlistSong::getAllLinkedSetlistSongsInManagedObjectContext(*preset.managedObjectContext(),
                                                                       preset.name());
}

PresetHelpers::PresetPtr PresetHelpers::masterPresetForPlaylistPreset(const Preset& preset) {
    if (preset.name().empty() || !preset.managedObjectContext()) return nullptr;
    PresetPtr library = Preset::getNonePlaylistPresetWithName(preset.name(), *preset.managedObjectContext());
    // A library preset asking about itself gets null, so only a separate library record counts as
    // a master.
    if (!library || library->objectID() == preset.objectID()) return nullptr;
    return library;
}

bool PresetHelpers::hasLinkedSiblingsOrMasterWithPreset(const Preset& preset) {
    if (masterPresetForPlaylistPreset(preset)) return true;
    const auto siblings = siblingSetlistSongsForPreset(preset);
    // A single item bearing the name is not enough; more than one is needed.
    return siblings && siblings->size() > 1;
}

void PresetHelpers::updatePresetTextNotesForCopiesOfPreset(const Preset& preset) {
    // The notes are read once and written to every sibling's preset and to the master. The context
    // is saved once afterwards, even when nothing matched.
    const std::string notes = preset.notes();
    if (const auto siblings = siblingSetlistSongsForPreset(preset))
        for (const auto& item : *siblings)
            if (auto copy = item->preset()) copy->setNotes(notes);
    if (auto master = masterPresetForPlaylistPreset(preset)) master->setNotes(notes);
    CoreDataManager::sharedManager().saveContext();
}

std::string PresetHelpers::cleanedPresetName(const std::string& name) {
    return Preset::cleanedPresetName(name);
}

void PresetHelpers::removeSoundSet(Preset& preset) {
    preset.setTypeValue(0);
    auto view = CoreDataManager::sharedManager().viewContext();
    // System tags are looked up in the view context when there is one, otherwise in the preset's
    // own. With neither, the type is still reset but the tags stay.
    ManagedObjectContext* context = view ? view.get() : preset.managedObjectContext();
    if (!context) return;
    removeTagsFrom(preset, {Tag::getOrCreateSystemTagWithName(kTag_SeqSoundSets, *context),
                            Tag::getOrCreateSystemTagWithName(kTag_MetSoundSets, *context)});
}

void PresetHelpers::removeTagsFrom(Preset& preset, const TagList& tagsToRemove) {
    for (const auto& carried : preset.presetHasTags())
        for (const auto& tag : tagsToRemove)
            if (tag && carried && tag->objectID() == carried->objectID()) {
                preset.removePresetHasTagsObject(carried);
                break;
            }
}

void PresetHelpers::removeExtraInfoFrom(Preset& preset) {
    // Only non-empty values are cleared, so an absent link stays absent rather than becoming an
    // empty string.
    if (!preset.extraInfoYouTubeCode().value_or("").empty()) preset.updateExtraInfoYoutubeCodeto("");
    if (!preset.extraInfoWebsiteURL().value_or("").empty()) preset.updateExtraInfoWebsiteURLto("");
}

void PresetHelpers::loadPresetByNotificationWithPresetDateCreated(Date dateCreated) {
    // The date travels in the user info under the same key as the notification's name.
    NotificationCenter::defaultCenter().post(kNC_loadPresetWithCreatedDate, nullptr,
                                             Dictionary{{kNC_loadPresetWithCreatedDate, Value(dateCreated)}});
}

}  // namespace tickora
