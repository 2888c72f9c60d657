// Finding presets: by name, by kind, by label and by attachment, the counts of
// siblings and practice events, and the duplicates that share one creation date.
//
// Names match by bound equality. A pattern match (LIKE) would treat "*" and "?" in
// a name as wildcards, so a preset named "Intro*" would find "Intro 2" as well and
// a rename or an import could change the wrong presets and their practice events.
#include <algorithm>
#include <unordered_set>

#include "platform/DevLog.h"
#include "store/CreationDateIdentity.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "store/SetlistSong.h"
#include "store/SystemTags.h"
#include "store/Tag.h"
#include "ui/helpers/PrettyName.h"

namespace tickora {

namespace {

// Keeps presets dated strictly after the epoch; a preset dated exactly at the epoch is left out.
Predicate datedAfter1970() {
    return Predicate::greater("dateCreated", Value(dateSince1970(0)));
}

Predicate datedAfter1970OrDailyLog() {
    // Also lets in the daily-log preset, matched on its exact creation date, wherever that date
    // falls relative to the epoch filter.
    return datedAfter1970() ||
           Predicate::equals("dateCreated", Value(dateSince1970(Preset::kDailyLogPresetSeconds)));
}

Predicate named(const std::string& name) {
    // Bound equality on the name, so "*" and "?" in a name are plain characters.
    return Predicate::equals("name", name);
}

Predicate notEmptyText(const char* key) {
    // Both a nil value and an empty string count as empty.
    return Predicate::isNotNil(key) && Predicate::notEquals(key, std::string());
}

// The flags are read as the typed accessors read them: a flag never set is NO.
Predicate isNo(const char* flag) {
    // Not-equal-to-true matches both false and nil.
    return Predicate::notEquals(flag, true);
}

Predicate libraryKind() {
    // Library presets have a nil or zero type; the sound-set queries below ask for type 1.
    return Predicate::isNil("type") || Predicate::equals("type", 0);
}

std::vector<ObjectID> presetIDs(const std::vector<std::shared_ptr<Preset>>& presets) {
    std::vector<ObjectID> ids;
    ids.reserve(presets.size());
    for (const auto& p : presets) ids.push_back(p->objectID());
    return ids;
}

std::vector<ObjectID> presetsOf(const std::shared_ptr<Tag>& tag) {
    // A null tag gives no IDs, so an "in" test matches nothing and a "not in" test matches every
    // preset.
    return tag ? presetIDs(tag->tagHasPresets()) : std::vector<ObjectID>{};
}

std::optional<Preset::List> nonEmpty(std::optional<Preset::List> presets) {
    // Folds an empty list into nullopt, so callers test one case.
    if (!presets || presets->empty()) return std::nullopt;
    return presets;
}

std::optional<Preset::List> sortedByName(const Predicate& predicate, SortDescriptor::Comparison comparison,
                                         ManagedObjectContext& context) {
    // Ascending by name, with the comparison the caller picks.
    return Preset::allInstancesWithPredicate(predicate, std::vector{SortDescriptor{"name", true, comparison}},
                                             0, context);
}

}  // namespace

Preset::Ptr Preset::getPresetWithName(const std::optional<std::string>& name, ManagedObjectContext& context) {
    if (!name) return nullptr;
    // A null name gives null without a fetch.
    return getPresetWithPredicate(named(*name) && datedAfter1970(), context);
}

Preset::Ptr Preset::getLinkedPresetWithName(const std::optional<std::string>& name,
                                            ManagedObjectContext& context) {
    if (!name) return nullptr;
    // Adds the stand-alone flag being NO to the plain name lookup.
    return getPresetWithPredicate(named(*name) && datedAfter1970() && isNo("isStandAlonePreset"), context);
}

Preset::Ptr Preset::getNonePlaylistPresetWithName(const std::optional<std::string>& name,
                                                  ManagedObjectContext& context) {
    if (!name) return nullptr;
    // Leaves out presets made by a playlist.
    return getPresetWithPredicate(named(*name) && isNo("createdBySetlist") && datedAfter1970(), context);
}

std::optional<Preset::List> Preset::getAllPresetsInManagedObjectContext(
    ManagedObjectContext& context, const std::optional<Predicate>& matchingPredicate) {
    return allInstancesWithPredicate(matchingPredicate, context);
}

std::optional<Preset::List> Preset::getAllPresetsInManagedObjectContext(ManagedObjectContext& context) {
    // Without a predicate the epoch filter applies, so presets dated at or before 1970 are left
    // out.
    return allInstancesWithPredicate(datedAfter1970(), context);
}

std::optional<Preset::List> Preset::getAllTranscribePresetsInManagedObjectContext(
    ManagedObjectContext& context) {
    // Transcribe presets are those with a non-empty transcribeID, the daily log included.
    return allInstancesWithPredicate(datedAfter1970OrDailyLog() && notEmptyText("transcribeID"), context);
}

std::optional<Preset::List> Preset::getAllNonePlaylistPresetsInManagedObjectContext(
    ManagedObjectContext& context) {
    return allInstancesWithPredicate(datedAfter1970OrDailyLog() && isNo("createdBySetlist"), context);
}

std::optional<Preset::List> Preset::getAllNonePlaylistPresetsWithEmptyTimeSigInManagedObjectContext(
    ManagedObjectContext& context) {
    // No date filter here: the built-in and epoch-dated presets are searched too.
    return allInstancesWithPredicate(isNo("createdBySetlist") && Predicate::isNil("timeSigString"), context);
}

std::optional<Preset::List> Preset::getNullPresetsInMoc(ManagedObjectContext& context) {
    return allInstancesWithPredicate(Predicate::isNil("name"), context);
}

std::optional<Preset::List> Preset::getEmptyPresetsInMoc(ManagedObjectContext& context) {
    // Presets normally have two lines; fewer means one or both are missing.
    return allInstancesWithPredicate(Predicate::less("metronomes.@count", 2), context);
}

std::optional<Preset::List> Preset::getAllPresetsWithName(const std::optional<std::string>& name,
                                                          ManagedObjectContext& context) {
    if (!name) return std::nullopt;
    // No date filter, unlike getPresetWithName; an empty result comes back as nullopt.
    return nonEmpty(allInstancesWithPredicate(named(*name), context));
}

std::optional<Preset::List> Preset::getAllLinkedPresetsWithName(const std::optional<std::string>& name,
                                                                ManagedObjectContext& context) {
    if (!name) return std::nullopt;
    return nonEmpty(allInstancesWithPredicate(named(*name) && isNo("isStandAlonePreset"), context));
}

std::optional<Preset::List> Preset::getAllPlaylistPresetsWithName(const std::optional<std::string>& name,
                                                                  ManagedObjectContext& context) {
    if (!name) return std::nullopt;
    // Playlist copies: made by a playlist and not stand-alone.
    return nonEmpty(allInstancesWithPredicate(
        named(*name) && Predicate::equals("createdBySetlist", true) && isNo("isStandAlonePreset"), context));
}

std::optional<Preset::List> Preset::getAllPresetsWithFileAttachmentsInManagedObjectContext(
    ManagedObjectContext& context) {
    return nonEmpty(allInstancesWithPredicate(notEmptyText("linkedDoc"), context));
}

std::optional<Preset::List> Preset::getAllPresetsWithTag(const std::shared_ptr<Tag>& tag,
                                                         ManagedObjectContext& context) {
    // The tag's members are passed as object IDs; localized sorting orders names as the user's
    // locale would.
    return sortedByName(datedAfter1970() && Predicate::in("self", presetsOf(tag)),
                        SortDescriptor::Comparison::LocalizedStandard, context);
}

std::optional<Preset::List> Preset::getAllPresetsWithTags(const std::vector<std::shared_ptr<Tag>>& tags,
                                                          ManagedObjectContext& context) {
    // An empty tag list gives nullopt rather than every preset.
    if (tags.empty()) return std::nullopt;
    std::vector<ObjectID> common = presetsOf(tags.front());
    // Narrows the first tag's members to those every later tag also carries. With A = {p1, p2,
    // p3}, B = {p2, p3} and C = {p3}, only p3 remains.
    for (std::size_t i = 1; i < tags.size(); ++i) {
        const std::vector<ObjectID> members = presetsOf(tags[i]);
        const std::unordered_set<ObjectID> carrying(members.begin(), members.end());
        std::erase_if(common, [&](const ObjectID& id) { return !carrying.contains(id); });
    }
    return sortedByName(datedAfter1970() && Predicate::in("self", std::move(common)),
                        SortDescriptor::Comparison::LocalizedStandard, context);
}

std::optional<Preset::List> Preset::getAllPresetsNotHavingTag(const std::shared_ptr<Tag>& tag,
                                                              ManagedObjectContext& context) {
    // A null tag matches nothing in the exclusion, so every preset dated after the epoch is
    // returned.
    return sortedByName(datedAfter1970() && !Predicate::in("self", presetsOf(tag)),
                        SortDescriptor::Comparison::Default, context);
}

std::optional<Preset::List> Preset::getAllNonSetlistPresetsNotHavingTag(const std::shared_ptr<Tag>& tag,
                                                                        ManagedObjectContext& context) {
    return sortedByName(datedAfter1970() && isNo("createdBySetlist") &&
                            !Predicate::in("self", presetsOf(tag)) && libraryKind(),
                        SortDescriptor::Comparison::Default, context);
}

std::optional<Preset::List> Preset::getAllNonSetlistPresetsHavingTag(const std::shared_ptr<Tag>& tag,
                                                                     ManagedObjectContext& context) {
    // Unsorted and with no date filter, unlike the not-having variant above.
    return allInstancesWithPredicate(
        isNo("createdBySetlist") && Predicate::in("self", presetsOf(tag)) && libraryKind(), context);
}

std::optional<Preset::List> Preset::getSoundSetsPresetsWithTag(const std::shared_ptr<Tag>& tag,
                                                               ManagedObjectContext& context) {
    return sortedByName(
        datedAfter1970() && Predicate::equals("type", 1) && Predicate::in("self", presetsOf(tag)),
        SortDescriptor::Comparison::LocalizedStandard, context);
}

std::optional<Preset::List> Preset::getAllMetSoundSetsInContext(ManagedObjectContext& context) {
    // Getting or creating the tag means this query may write a new system tag to the store.
    return getSoundSetsPresetsWithTag(
        Tag::getOrCreateSystemTagWithName(std::string(kTag_MetSoundSets), context), context);
}

std::optional<Preset::List> Preset::getAllSeqSoundSetsInContext(ManagedObjectContext& context) {
    return getSoundSetsPresetsWithTag(
        Tag::getOrCreateSystemTagWithName(std::string(kTag_SeqSoundSets), context), context);
}

std::optional<Preset::List> Preset::presetsWithGoalsInManagedObjectContext(ManagedObjectContext& context) {
    // The tag is only looked up, never created; if it is missing, the null tag makes the "in" test
    // match nothing.
    return getAllNonSetlistPresetsHavingTag(Tag::getSystemTagWithName(std::string(kTag_GoalIsSet), context),
                                            context);
}

std::optional<Preset::List> Preset::presetsWithoutGoalsInManagedObjectContext(ManagedObjectContext& context) {
    // The tag is created when missing, so that every non-playlist library preset then matches as
    // goal-less.
    return getAllNonSetlistPresetsNotHavingTag(
        Tag::getOrCreateSystemTagWithName(std::string(kTag_GoalIsSet), context), context);
}

bool Preset::attachedfileNameIsInUse(const std::string& fileName, ManagedObjectContext& context) {
    auto users = allInstancesWithPredicate(Predicate::equals("linkedDoc", fileName), context);
    if (!users || users->empty()) return false;
    // When the only user is the clipboard preset, its link is cleared on the spot and the name is
    // reported free. So this check can change the store.
    if (users->size() == 1 && isCreatedAt(users->front()->dateCreated(), kClipboardPresetSeconds)) {
        users->front()->setLinkedDoc(std::string());
        DevLog::write("Clipboard using it - let's remove so we can delete");
        return false;
    }
    return true;
}

std::int64_t Preset::numberOfSiblings() const {
    if (!managedObjectContext()) return 0;
    // Counts presets with the same name, this one included, minus one: three presets named
    // "Warmup" give 2. No match at all gives 0.
    auto same = getAllPresetsWithName(name(), *managedObjectContext());
    return same ? static_cast<std::int64_t>(same->size()) - 1 : 0;
}

std::int64_t Preset::numberOfPracticeEventsForPresets(const List& presets) {
    std::int64_t count = 0;
    for (const auto& preset : presets) count += static_cast<std::int64_t>(preset->practiceEventsCount());
    return count;
}

std::int64_t Preset::numberOfPracticeEventsForSetlistSongs(
    const std::vector<std::shared_ptr<SetlistSong>>& items) {
    std::int64_t count = 0;
    for (const auto& item : items)
        if (auto preset = item->preset()) count += static_cast<std::int64_t>(preset->practiceEventsCount());
    return count;
}

void Preset::hookUpPlaylistOrphans() {
    if (!managedObjectContext()) return;
    auto copies = getAllPlaylistPresetsWithName(name(), *managedObjectContext());
    if (!copies) return;
    // shared_from_this needs this preset to be owned by a shared_ptr.
    const auto self = std::static_pointer_cast<Preset>(shared_from_this());
    // Each playlist copy with this name that sits in a playlist gets this preset as its original,
    // replacing any earlier one.
    for (const auto& copy : *copies)
        if (auto item = copy->songInSetlists()) item->setOriginalPreset(self);
}

void Preset::fixNilPresetsInManagedObjectContext(ManagedObjectContext& context) {
    for (const auto& preset : getAllPresetsInManagedObjectContext(context).value_or(List{})) {
        // A name with no capital letter to take leaves the letter as an empty string.
        const auto letter = PrettyName::getCapitalFirstLetter(preset->name());
        preset->setFirstLetter(letter.value_or(std::string()));
    }
}

std::optional<Preset::List> Preset::getDuplicatePresetsCreatedOnDate(Date date,
                                                                     ManagedObjectContext& context) {
    // Newest modification first, so that the strict comparison below hands ties to the most
    // recently modified preset.
    auto presets = allInstancesWithPredicate(
        createdOnDate(date), std::vector{SortDescriptor::by("dateModified", false)}, 0, context);
    if (!presets || presets->empty()) return std::nullopt;
    if (presets->size() == 1) {
        DevLog::write("No dupes here");
        return std::nullopt;
    }
    std::size_t keeper = 0;
    // Practice event counts of 3, 5 and 5 keep index 1: the first 5 in newest-first order. Every
    // other preset is returned as a duplicate.
    for (std::size_t i = 1; i < presets->size(); ++i) {
        if ((*presets)[i]->practiceEventsCount() > (*presets)[keeper]->practiceEventsCount()) keeper = i;
    }
    presets->erase(presets->begin() + static_cast<std::ptrdiff_t>(keeper));
    return presets;
}

Preset::Ptr Preset::mergePresetsCreatedOnDate(Date date, ManagedObjectContext& context, List* removed) {
    const auto others = getDuplicatePresetsCreatedOnDate(date, context);
    // With no duplicates this is a plain lookup by date.
    if (!others) return getPresetCreatedOnDate(date, context);
    Ptr kept;
    // The kept preset is the one dated the same that is not in the duplicate list.
    for (const auto& preset : allInstancesWithPredicate(createdOnDate(date), context).value_or(List{}))
        if (std::find(others->begin(), others->end(), preset) == others->end()) kept = preset;
    for (const auto& duplicate : *others) {
        // A duplicate that sits in a playlist is left as it is, with its events.
        if (duplicate->songInSetlists()) continue;
        // Practice is the user's history: it stays, on the preset kept.
        for (const auto& event : duplicate->practiceEvents())
            if (event) event->setPreset(kept);
        // Its events have already moved, so deleting the duplicate removes no practice history;
        // removed, if given, lists what was deleted.
        context.deleteObject(duplicate);
        if (removed) removed->push_back(duplicate);
    }
    return kept;
}

}  // namespace tickora
