/*
 * Repairs the object store in four steps, each queued as a named operation on the shared
 * CoreDataManager, whose completion block runs the caller's handler. The first step gives presets
 * with fewer than two lines empty lines and deletes dead or empty playlist items and empty user
 * playlists. It also restores the default playlist and logs a summary. The second step merges
 * presets that share a creation date and deletes nameless stray presets, moving their practice
 * events to the trash preset. The third step recomputes every index letter, and the fourth updates
 * each preset's time signature; fixRegistryWithCompletionHandler runs the four in that order.
 */
#include "store/CoreDataCleanUp.h"

#include <algorithm>
#include <set>

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include "platform/DevLog.h"
#include "platform/Locale.h"
#include "store/CoreDataManager.h"
#include "store/Metronome.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "store/StoreServices.h"
#include "store/Tag.h"
#include "store/TagForPlaylists.h"

namespace tickora {

namespace {

// The old count-in row keeps its padded name.
constexpr const char* kPaddedCountInName = "   Count In   ";

void log(const std::string& line) {
    DevLog::write(line);
}

// Practice is the user's history: it outlives the preset it was logged against.
void moveEvents(const Preset& from, const Preset::Ptr& to) {
    // A null target or the preset itself is skipped, since moving events onto their own preset
    // changes nothing; null entries in the event list are also skipped.
    if (!to || to.get() == &from) return;
    for (const auto& event : from.practiceEvents())
        if (event) event->setPreset(to);
}

void deleteKeepingEvents(const Preset::Ptr& preset, ManagedObjectContext& context) {
    // The trash preset is fetched or created only when there is practice to keep, so deleting an
    // unpractised preset never creates one.
    if (preset->practiceEventsCount() > 0) moveEvents(*preset, Preset::getOrCreateTrashPresetInMoc(context));
    context.deleteObject(preset);
}

bool isSystemPreset(const Preset& preset) {
    // A preset with no creation date, a date at or before the 1970 epoch, or the archive or trash
    // role counts as a system preset and is never treated as a stray.
    const auto created = preset.dateCreated();
    return !created || *created <= Date::fromTimeIntervalSince1970(0) || preset.isArchivePreset() ||
           preset.isTrashPreset();
}

std::string leadingWhiteSpaceRemoved(const std::string& text) {
    // Only spaces and tabs are stripped, and only at the front: "  Rock" becomes "Rock", while a
    // name of blanks alone comes back unchanged.
    const auto start = text.find_first_not_of(" \t");
    return start == std::string::npos ? text : text.substr(start);
}

void saveReporting(ManagedObjectContext& context, const std::string& failurePrefix) {
    // A failed save is only logged, so the caller carries on with its next pass.
    if (auto saved = context.save(); !saved) log(failurePrefix + saved.error().localizedDescription);
}

}  // namespace

std::optional<std::string> CoreDataCleanUp::indexLetterForName(const std::string& name) {
    const auto start = name.find_first_not_of(" \t");
    // A name of only spaces and tabs has no letter, and callers store null for it.
    if (start == std::string::npos) return std::nullopt;
    const auto end = name.find_last_not_of(" \t");
    // Spaces and tabs are trimmed at both ends; end is never before start here, so the length is
    // at least one. The first grapheme is then uppercased.
    const std::string letter = Locale::uppercased(Locale::firstGrapheme(name.substr(start, end - start + 1)));
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(status);
    if (U_FAILURE(status) || !nfkd) return letter;
    // NFKD splits a composed letter into its base and combining marks, so "é" is uppercased to "É"
    // and returned as "E" plus a combining acute. If ICU fails, the uppercased letter is returned
    // undecomposed.
    const icu::UnicodeString decomposed = nfkd->normalize(icu::UnicodeString::fromUTF8(letter), status);
    if (U_FAILURE(status)) return letter;
    std::string out;
    decomposed.toUTF8String(out);
    return out;
}

// ---------------------------------------------------------------- step 1

CoreDataCleanUp::DeadItemCounts CoreDataCleanUp::deleteDeadSetlistSongsAndEmptySetlistsIn(
    ManagedObjectContext& context) {
    DeadItemCounts counts;
    // A preset that lost a line keeps everything else: it gets an empty line back.
    for (const auto& preset : Preset::getEmptyPresetsInMoc(context).value_or(Preset::List{})) {
        // Empty lines are added until there are two: a preset with one line gets one, a preset
        // with none gets two. Each preset is counted once, however many lines it needed.
        while (preset->metronomesCount() < 2)
            preset->addMetronomesObject(Metronome::createEmptyMetronomeinManagedObjectContext(context));
        ++counts.corruptPresetsRepaired;
    }
    for (const auto& item : SetlistSong::getDeadSetlistSongsInMoc(context)) {
        // The item's own preset goes with it, but its practice events are first moved to the trash
        // preset.
        if (const auto own = item->preset()) deleteKeepingEvents(own, context);
        context.deleteObject(item);
        ++counts.deadItemsRemoved;
    }
    for (const auto& item : SetlistSong::getEmptySetlistSongsInMoc(context)) {
        context.deleteObject(item);
        ++counts.emptyItemsRemoved;
    }
    // Item deletions are saved before the playlist pass; a failure is only logged.
    saveReporting(context, "!!!Error saving changes in Delete setlist songs that have no presets: ");

    for (const auto& setlist : Setlist::getAllEmptyUserSetlistsInManagedObjectContext(context)) {
        // Kept: a playlist in use, the default playlist, and one with the user's notes.
        if (setlist->setlistSongsCount() > 0 || setlist->isCurrentlyLoaded() || setlist->isDefaultSetlist() ||
            setlist->hasTextNotes())
            continue;
        log("Deleting Empty setlist " + setlist->name());
        context.deleteObject(setlist);
        ++counts.emptySetlistsDeleted;
    }
    // The default playlist is where loose items go; a store without it gets it back.
    if (!Setlist::getSetlistCreatedOnDate(Setlist::dateForDefaultSetlist(), context)) {
        // Called for its effect: it makes the default playlist, which is found by its fixed
        // creation date.
        Setlist::getDefaultSetlistInMoc(context);
        counts.defaultSetlistMade = true;
        StoreServices::diagnosticsLog("The Default Playlist was missing and has been made again\n");
    }

    // The summary counts omit the default playlist, which has its own log line above.
    if (counts.corruptPresetsRepaired == 0 && counts.deadItemsRemoved == 0 && counts.emptyItemsRemoved == 0 &&
        counts.emptySetlistsDeleted == 0 && !counts.defaultSetlistMade) {
        StoreServices::diagnosticsLog("Registry has no issues\n");
    } else {
        StoreServices::diagnosticsLog(
            std::to_string(counts.corruptPresetsRepaired) + " corrupt Presets repaired, " +
            std::to_string(counts.deadItemsRemoved) + " dead Playlist Songs removed, " +
            std::to_string(counts.emptyItemsRemoved) + " empty songs removed, " +
            std::to_string(counts.emptySetlistsDeleted) + " empty Setlists deleted\n");
    }
    return counts;
}

// ---------------------------------------------------------------- step 2

void CoreDataCleanUp::removeNullAndDuplicatePresetsIn(ManagedObjectContext& context) {
    std::vector<Preset::Ptr> nameless;
    // A system preset or a playlist row's own preset (an untitled section header)
    // is no stray record; deleting the latter would take its row with it.
    for (const auto& preset : Preset::getNullPresetsInMoc(context).value_or(Preset::List{}))
        if (!isSystemPreset(*preset) && !preset->songInSetlists()) nameless.push_back(preset);

    // Every creation date, system presets' included: two presets at one date
    // break every look-up by identity.
    std::set<double> seen, repeated;
    for (const auto& preset : Preset::allInstancesInManagedObjectContext(context).value_or(Preset::List{})) {
        const auto created = preset->dateCreated();
        if (!created) continue;
        const double t = created->timeIntervalSinceReferenceDate;
        // A date seen a second or third time lands in repeated once: dates 10, 10, 10 and 20 give
        // repeated {10}.
        if (!seen.insert(t).second) repeated.insert(t);
    }
    // Duplicates first, so that a second deleted-events preset has gone before
    // the nameless presets' practice looks for the one that stays.
    Preset::List duplicates;
    // Each merge appends the presets it removed to duplicates.
    for (double t : repeated) Preset::mergePresetsCreatedOnDate(Date(t), context, &duplicates);
    log("Found " + std::to_string(nameless.size()) + " NULL Presets, and " +
        std::to_string(duplicates.size()) + " Duplicate Presets");
    // A nameless preset already removed by a merge is not deleted a second time.
    const std::set<Preset::Ptr> deleted(duplicates.begin(), duplicates.end());
    for (const auto& preset : nameless)
        if (!deleted.contains(preset)) deleteKeepingEvents(preset, context);
}

// ---------------------------------------------------------------- step 3

void CoreDataCleanUp::resetFirstLettersIn(ManagedObjectContext& context) {
    // Nil fields are fixed before the user tags and presets are fetched below.
    Tag::fixNilTagsInManagedObjectContext(context);
    Preset::fixNilPresetsInManagedObjectContext(context);
    auto letterOf = [](const std::string& name) { return indexLetterForName(name); };

    std::int64_t tags = 0, playlistTags = 0, presets = 0, playlists = 0;
    for (const auto& tag : Tag::getAllUserTagsInManagedObjectContext(context).value_or(Tag::List{})) {
        // An empty name gets a null letter without calling the letter function.
        const auto letter = tag->tagName().empty() ? std::nullopt : letterOf(tag->tagName());
        tag->setValueForKey("firstLetter", letter ? Value(*letter) : Value());
        log(letter.value_or("") + " : " + tag->tagName());
        ++tags;
    }
    for (const auto& tag :
         TagForPlaylists::getAllUserTagsInManagedObjectContext(context).value_or(TagForPlaylists::List{})) {
        const auto letter = tag->tagName().empty() ? std::nullopt : letterOf(tag->tagName());
        tag->setValueForKey("firstLetter", letter ? Value(*letter) : Value());
        log(letter.value_or("") + " : " + tag->tagName());
        ++playlistTags;
    }
    for (const auto& preset : Preset::getAllPresetsInManagedObjectContext(context).value_or(Preset::List{})) {
        // Nothing to work a letter out from; the nameless step deals with it.
        if (preset->isNil("name") || preset->name() == kPaddedCountInName) continue;
        const std::string name = leadingWhiteSpaceRemoved(preset->name());
        // The name is written back only when trimming changed it, so untouched presets are not
        // modified.
        if (name != preset->name()) preset->setValueForKey("name", Value(name));
        const auto letter = letterOf(name);
        preset->setValueForKey("firstLetter", letter ? Value(*letter) : Value());
        log(letter.value_or("") + " : " + name);
        ++presets;
    }
    for (const auto& setlist : Setlist::getAllSetlistsInManagedObjectContext(context)) {
        const auto letter = setlist->name().empty() ? std::nullopt : letterOf(setlist->name());
        setlist->setValueForKey("firstLetter", letter ? Value(*letter) : Value());
        log(letter.value_or("") + " : " + setlist->name());
        ++playlists;
    }
    log(std::to_string(tags) + " Tags processed\n");
    log(std::to_string(playlistTags) + " Playlist Tags processed\n");
    log(std::to_string(presets) + " Presets processed\n");
    log(std::to_string(playlists) + " Playlists processed\n");
}

// ---------------------------------------------------------------- step 4

void CoreDataCleanUp::updateAllTimeSignaturesIn(ManagedObjectContext& context) {
    for (const auto& preset : Preset::getAllPresetsInManagedObjectContext(context).value_or(Preset::List{}))
        preset->updateTimeSig();
}

// ---------------------------------------------------------------- the jobs

void CoreDataCleanUp::deleteDeadSetlistSongsAndEmptySetlistsWithCompletionHandler(CompletionHandler handler) {
    // Steps one and two run through enqueueWithOperationName, while steps three and four use the
    // main-context queue.
    CoreDataManager::sharedManager().enqueueWithOperationName(
        "deleteDeadSetlistSongsAndEmptySetlists",
        [](ManagedObjectContext& context) { deleteDeadSetlistSongsAndEmptySetlistsIn(context); },
        [handler = std::move(handler)] {
            log("Deleter complete");
            if (handler) handler(true);
        });
}

void CoreDataCleanUp::removeNullPresetsWithCompletionHandler(CompletionHandler handler) {
    CoreDataManager::sharedManager().enqueueWithOperationName(
        "fix first letter", [](ManagedObjectContext& context) { removeNullAndDuplicatePresetsIn(context); },
        [handler = std::move(handler)] {
            log("removed null or duplicate presets");
            if (handler) handler(true);
        });
}

void CoreDataCleanUp::resetFirstLetterOfAllPresetsPlaylistsAndUserTagsWithCompletionHandler(
    CompletionHandler handler) {
    CoreDataManager::sharedManager().enqueueOnMainContextWithOperationName(
        "fix first letter", [](ManagedObjectContext& context) { resetFirstLettersIn(context); },
        [handler = std::move(handler)] {
            log("Fix Registry Complete");
            if (handler) handler(true);
        });
}

void CoreDataCleanUp::updateAllTimeSignaturesWithCompletionHandler(CompletionHandler handler) {
    CoreDataManager::sharedManager().enqueueOnMainContextWithOperationName(
        "Update All Time Signatures",
        [](ManagedObjectContext& context) { updateAllTimeSignaturesIn(context); },
        [handler = std::move(handler)] {
            if (handler) handler(true);
        });
}

// Each step starts from the completion of the one before, so none overlaps and
// each fetch sees the save before it.
void CoreDataCleanUp::fixRegistryWithCompletionHandler(CompletionHandler handler) {
    // Each step starts inside the previous step's completion. The bool is ignored, so later steps
    // run whatever it reports, and the caller's handler receives it only from the last step.
    deleteDeadSetlistSongsAndEmptySetlistsWithCompletionHandler([handler = std::move(handler)](bool) mutable {
        removeNullPresetsWithCompletionHandler([handler = std::move(handler)](bool) mutable {
            resetFirstLetterOfAllPresetsPlaylistsAndUserTagsWithCompletionHandler(
                [handler = std::move(handler)](bool) mutable {
                    updateAllTimeSignaturesWithCompletionHandler(std::move(handler));
                });
        });
    });
}

void CoreDataCleanUp::allUsedFileAttachmentsWithCompletionHandler(
    std::function<void(std::vector<std::string> fileNames)> handler) {
    // The set is shared by the work and completion closures, so both see the same names; it drops
    // repeated file names.
    auto names = std::make_shared<std::set<std::string>>();
    CoreDataManager::sharedManager().enqueueOnMainContextWithOperationName(
        "get file attachments",
        [names](ManagedObjectContext& context) {
            for (const auto& preset :
                 Preset::getAllPresetsWithFileAttachmentsInManagedObjectContext(context).value_or(
                     Preset::List{}))
                names->insert(preset->linkedDoc());
        },
        [names, handler = std::move(handler)] {
            // Names arrive in the set's ascending order, one per distinct linked file.
            if (handler) handler(std::vector<std::string>(names->begin(), names->end()));
            log("Returned used filenames");
        });
}

}  // namespace tickora
