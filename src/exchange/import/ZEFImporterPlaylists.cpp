// The playlist phase: one job creates or replaces a playlist (with its items)
// per record, labels what came from someone else, and marks what it brought in
// with the "!Last_Import" playlist label; for the demo library it dates the
// demo playlists as built-in ones and removes the previous default playlist.
#include <algorithm>

#include "exchange/import/RecordImportRules.h"
#include "exchange/import/ZEFImporter.h"
#include "library/manage/Deleter.h"
#include "platform/DevLog.h"
#include "platform/NotificationCenter.h"
#include "store/CreationDateIdentity.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/TagForPlaylists.h"

namespace tickora {

namespace {

std::vector<Setlist::Ptr> playlistsWithIDs(const std::vector<ObjectID>& ids, ManagedObjectContext& context) {
    std::vector<Setlist::Ptr> out;
    for (const ObjectID& id : ids) {
        auto found = context.existingObjectWithID(id);
        if (found && *found) out.push_back(std::static_pointer_cast<Setlist>(*found));
    }
    return out;
}

}  // namespace

void ZEFImporter::importPlaylists() {
    DevLog::write("//\n>>>IMPORT PLAYLISTS\n//\n\n");
    auto stats = std::make_shared<ImportStats>();
    stats->type = TKImportExportDataType::playlists;
    auto loadedPlaylistDeleted = std::make_shared<bool>(false);
    auto unreadable = std::make_shared<std::optional<Error>>();
    auto self = shared_from_this();
    runJob(
        kImportPlaylistsJobName,
        [self, stats, loadedPlaylistDeleted, unreadable](ManagedObjectContext& context) {
            // Playlists land in one transaction (the demo's clean-up and the
            // label need all of them), and are far fewer than presets.
            auto records = self->playlistsToImport->takeAll();
            if (!records) {
                *unreadable = records.error();
                return;
            }
            self->importPlaylistRecords(context, *records, *stats, *loadedPlaylistDeleted);
        },
        [self, stats, loadedPlaylistDeleted, unreadable] {
            if (*unreadable) {
                self->stopAfterUnreadableRecords(**unreadable);
                return;
            }
            DevLog::write("PLAYLISTS IMPORTED: overwrittenCount:" + std::to_string(stats->overwritten) +
                          ", newCount" + std::to_string(stats->newlyImported));
            DevLog::write("//\n>>>IMPORT PLAYLISTS COMPLETE\n//\n");
            if (*loadedPlaylistDeleted) {
                NotificationCenter::defaultCenter().post(kNC_loadedSetlistWasDeleted);
                DevLog::write(">? Loaded playlist was deleted");
            }
            self->playlistImportStats_ = *stats;
            self->playlistsToImport.reset();
            self->continueImport();
        });
}

void ZEFImporter::importPlaylistRecords(ManagedObjectContext& context, const Array& records, ImportStats& stats,
                                        bool& loadedPlaylistDeleted) {
    const std::size_t total = records.size();
    const std::int64_t granularity = granularityFor(total);
    const bool demo = importSource == TKDataSourceOrDestination::demo;
    std::shared_ptr<TagForPlaylists> sourceTag;
    if (forcesOverwrite()) {
        importAction = Preset::kImportAlwaysReplace;
        sourceTag = TagForPlaylists::getOrCreateTagWithName(sourceTagName(), context);
    }
    std::vector<Setlist::Ptr> cleanUp;
    if (demo) {
        // Every stored default playlist (there may be more than one), and none
        // made here only to be deleted again.
        for (const auto& defaultPlaylist :
             Setlist::getSetlistsMatchingPredicate(createdOnDate(Setlist::dateForDefaultSetlist()), context)
                 .value_or(Setlist::List{})) {
            DevLog::write("Will clean up " + defaultPlaylist->name() + " " +
                          (defaultPlaylist->isCurrentlyLoaded() ? ":** LOADED **" : ""));
            cleanUp.push_back(defaultPlaylist);
        }
        DevLog::write("Added playlists to clean up pile");
    }
    std::vector<Setlist::Ptr> imported;
    for (const Value& record : records) {
        DevLog::write("importing a Playlist");
        stats.processedItemCount += 1;
        if (stats.processedItemCount % granularity == 0)
            updateProgress("Playlists", static_cast<float>(stats.processedItemCount) / static_cast<float>(total));
        if (forcesOverwrite()) {
            const auto created = playlistRecordCreationDate(record);
            if (created && isSystemPlaylistDate(*created)) {
                DevLog::write("status: skipped (a system playlist in a shared file)");
                stats.skipped += 1;
                continue;
            }
        }
        Error status;
        Setlist::Ptr playlist =
            record.asDictionary()
                ? Setlist::importSetlistFromZippedData(*record.asDictionary(), context,
                                                       static_cast<std::int64_t>(importAction), {}, status)
                : nullptr;
        if (playlist && recordImportOutcome(status) == RecordImportOutcome::skipped) {
            DevLog::write("status: skipped");
            stats.skipped += 1;
            continue;
        }
        if (playlist && recordImportOutcome(status) == RecordImportOutcome::overwritten) {
            DevLog::write("status: overwritten. Import count : " + std::to_string(imported.size()));
            stats.overwritten += 1;
            imported.push_back(playlist);
            continue;
        }
        if (playlist && recordImportOutcome(status) == RecordImportOutcome::created) {
            imported.push_back(playlist);
            DevLog::write("status: created. Import count : " + std::to_string(imported.size()));
            stats.newlyImported += 1;
        }
        if (sourceTag && playlist) {
            playlist->addPlaylistHasTagsObject(sourceTag);
            Setlist::addSuffixToPresetsInSetlist(sourceTag->tagName(), *playlist);
            playlist->wipeGoal();
        }
    }
    for (const auto& playlist : imported) playlistsImported_.push_back(playlist->objectID());

    if (demo) {
        double nextDemoSecond = 3;
        for (const auto& playlist : imported) {
            if (playlist->name() == kPlaylistsIntroductionName) {
                playlist->setDateCreated(Setlist::dateForDefaultSetlist());
                DevLog::write(std::string(kPlaylistsIntroductionName) + " has " +
                              std::to_string(playlist->setlistSongs().size()) + " songs");
            } else {
                playlist->setDateCreated(Preset::dateForStartOfDemoPresets().addingTimeInterval(nextDemoSecond));
                nextDemoSecond += 1;
            }
            playlist->removeAllUserTags();
            Setlist::removeUserTagsFromPresetsInSetlist(*playlist);
        }
        DevLog::write(">>> cleanUpDuplicateDemoPlaylists()");
        if (cleanUp.empty()) DevLog::write("nothing to delete");
        for (const auto& playlist : cleanUp) {
            // The incoming default playlist may have replaced the old one in place.
            if (std::find(imported.begin(), imported.end(), playlist) != imported.end()) continue;
            if (playlist->isCurrentlyLoaded()) loadedPlaylistDeleted = true;
            context.deleteObject(playlist);
        }
        return;
    }
    DevLog::write("Setting last import tag");
    auto tag = TagForPlaylists::getOrCreateTagWithName(std::string(kLastImportTagName), context);
    if (!tag) return;
    for (const auto& old : tag->tagHasPlaylists()) tag->removeTagHasPlaylistsObject(old);
    for (const auto& playlist : playlistsWithIDs(playlistsImported_, context)) tag->addTagHasPlaylistsObject(playlist);
}

}  // namespace tickora
