// The playlist phase: jobs of up to kPlaylistBatchSize records, one after the
// other, create or replace a playlist (with its items) per record and label
// what came from someone else; the last batch marks what the phase brought in
// with the "!Last_Import" playlist label, or, for the demo library, dates the
// demo playlists as built-in ones and removes the previous default playlist.
// A playlist record holds a preset record per item, so a backup's playlists
// are never decoded, or held in one transaction, all at once.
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
    totalPlaylistsToImport_ = playlistsToImport->size();
    defaultPlaylistsToCleanUp_.clear();
    importPlaylistBatch();
}

// One saved job per batch; the first runs even for an empty list, which still
// empties the last-import label (or clears the demo's old default playlist).
void ZEFImporter::importPlaylistBatch() {
    auto counts = std::make_shared<ImportStats>();
    counts->type = TKImportExportDataType::playlists;
    auto loadedPlaylistDeleted = std::make_shared<bool>(false);
    auto batchImported = std::make_shared<std::vector<ObjectID>>();
    auto unreadable = std::make_shared<std::optional<Error>>();
    const bool firstBatch = !playlistImportStats_.has_value();
    auto self = shared_from_this();
    runJob(
        kImportPlaylistsJobName,
        [self, counts, loadedPlaylistDeleted, batchImported, unreadable, firstBatch](ManagedObjectContext& context) {
            auto records = self->playlistsToImport->take(kPlaylistBatchSize);
            if (!records) {
                *unreadable = records.error();
                return;
            }
            self->importPlaylistRecords(context, *records, *counts, firstBatch, self->playlistsToImport->empty(),
                                        *batchImported, *loadedPlaylistDeleted);
        },
        [self, counts, loadedPlaylistDeleted, batchImported, unreadable] {
            if (*unreadable) {
                self->stopAfterUnreadableRecords(**unreadable);
                return;
            }
            // The batch is stored; its counts and playlists stand even if a later step fails.
            if (!self->playlistImportStats_)
                self->playlistImportStats_ = *counts;
            else
                *self->playlistImportStats_ += *counts;
            self->playlistsImported_.insert(self->playlistsImported_.end(), batchImported->begin(),
                                            batchImported->end());
            if (*loadedPlaylistDeleted) {
                NotificationCenter::defaultCenter().post(kNC_loadedSetlistWasDeleted);
                DevLog::write(">? Loaded playlist was deleted");
            }
            if (!self->playlistsToImport->empty()) {
                self->importPlaylistBatch();
                return;
            }
            DevLog::write("PLAYLISTS IMPORTED: overwrittenCount:" +
                          std::to_string(self->playlistImportStats_->overwritten) + ", newCount" +
                          std::to_string(self->playlistImportStats_->newlyImported));
            DevLog::write("//\n>>>IMPORT PLAYLISTS COMPLETE\n//\n");
            self->playlistsToImport.reset();
            self->continueImport();
        });
}

void ZEFImporter::importPlaylistRecords(ManagedObjectContext& context, const Array& records, ImportStats& stats,
                                        bool firstBatch, bool lastBatch, std::vector<ObjectID>& batchImported,
                                        bool& loadedPlaylistDeleted) {
    const std::size_t total = totalPlaylistsToImport_;
    const std::int64_t granularity = granularityFor(total);
    const std::int64_t before = playlistImportStats_ ? playlistImportStats_->processedItemCount : 0;
    const bool demo = importSource == TKDataSourceOrDestination::demo;
    std::shared_ptr<TagForPlaylists> sourceTag;
    if (forcesOverwrite()) {
        importAction = Preset::kImportAlwaysReplace;
        sourceTag = TagForPlaylists::getOrCreateTagWithName(sourceTagName(), context);
    }
    if (demo && firstBatch) {
        // Every stored default playlist (there may be more than one), and none
        // made here only to be deleted again.
        for (const auto& defaultPlaylist :
             Setlist::getSetlistsMatchingPredicate(createdOnDate(Setlist::dateForDefaultSetlist()), context)
                 .value_or(Setlist::List{})) {
            DevLog::write("Will clean up " + defaultPlaylist->name() + " " +
                          (defaultPlaylist->isCurrentlyLoaded() ? ":** LOADED **" : ""));
            defaultPlaylistsToCleanUp_.push_back(defaultPlaylist->objectID());
        }
        DevLog::write("Added playlists to clean up pile");
    }
    std::vector<Setlist::Ptr> imported;
    for (const Value& record : records) {
        DevLog::write("importing a Playlist");
        stats.processedItemCount += 1;
        const std::int64_t processed = before + stats.processedItemCount;
        if (processed % granularity == 0)
            updateProgress("Playlists", static_cast<float>(processed) / static_cast<float>(total));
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
            DevLog::write("status: overwritten. Import count : " +
                          std::to_string(playlistsImported_.size() + imported.size()));
            stats.overwritten += 1;
            imported.push_back(playlist);
            continue;
        }
        if (playlist && recordImportOutcome(status) == RecordImportOutcome::created) {
            imported.push_back(playlist);
            DevLog::write("status: created. Import count : " +
                          std::to_string(playlistsImported_.size() + imported.size()));
            stats.newlyImported += 1;
        }
        if (sourceTag && playlist) {
            playlist->addPlaylistHasTagsObject(sourceTag);
            Setlist::addSuffixToPresetsInSetlist(sourceTag->tagName(), *playlist);
            playlist->wipeGoal();
        }
    }
    for (const auto& playlist : imported) batchImported.push_back(playlist->objectID());
    if (!lastBatch) return;

    // Everything the phase brought in: the batches before this one and this one.
    std::vector<ObjectID> phaseImported = playlistsImported_;
    phaseImported.insert(phaseImported.end(), batchImported.begin(), batchImported.end());
    if (demo) {
        const auto demoPlaylists = playlistsWithIDs(phaseImported, context);
        double nextDemoSecond = 3;
        for (const auto& playlist : demoPlaylists) {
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
        if (defaultPlaylistsToCleanUp_.empty()) DevLog::write("nothing to delete");
        for (const auto& playlist : playlistsWithIDs(defaultPlaylistsToCleanUp_, context)) {
            // The incoming default playlist may have replaced the old one in place.
            if (std::find(phaseImported.begin(), phaseImported.end(), playlist->objectID()) != phaseImported.end())
                continue;
            if (playlist->isCurrentlyLoaded()) loadedPlaylistDeleted = true;
            context.deleteObject(playlist);
        }
        return;
    }
    DevLog::write("Setting last import tag");
    auto tag = TagForPlaylists::getOrCreateTagWithName(std::string(kLastImportTagName), context);
    if (!tag) return;
    for (const auto& old : tag->tagHasPlaylists()) tag->removeTagHasPlaylistsObject(old);
    for (const auto& playlist : playlistsWithIDs(phaseImported, context)) tag->addTagHasPlaylistsObject(playlist);
}

}  // namespace tickora
