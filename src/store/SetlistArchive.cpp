// A playlist's record inside library files, the archive of several playlists,
// and the import that matches a record to a stored playlist by creation date.
//
// A record comes from a file we did not write, so the whole of it (the
// playlist's values, its labels, every item and every item's preset) is checked
// before the store is touched: a bad record gives the bad-data status and
// changes nothing.
#include "platform/DevLog.h"
#include "store/ArchiveRecordCheck.h"
#include "store/CreationDateIdentity.h"
#include "store/ExportFileName.h"
#include "store/ImportStatus.h"
#include "store/LibraryArchive.h"
#include "store/PlaylistServices.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "store/TagForPlaylists.h"
#include "store/TickoraModel.h"

namespace tickora {

namespace {

constexpr const char* kArchiveSetlistDict = "kArchiveSetlistDict";
constexpr const char* kArchiveArrayOfSetlistSongs = "kArchiveArrayOfSetlistSongs";
constexpr const char* kArchiveSetlistSystemTags = "kArchiveSetlistSystemTags";
constexpr const char* kArchiveSetlistUserTags = "kArchiveSetlistUserTags";

// Far beyond any playlist a person plays through.
constexpr std::size_t kMaximumItemsInARecord = 10000;

// What stays with this store: online bookkeeping and its own statistics. Some
// names are spelt as no attribute is; they keep nothing out and are kept as stored.
bool neverImportedIntoPlaylist(const std::string& key) {
    static const std::vector<std::string> keys{
        "onlineID",       "onlineIsOwner",        "onlineImported",      "practiceEvents",
        "songInSetlists", "statsLeastPlayed",     "statsLeastPlayedBPM", "statsMostPlayedBPM",
        "statsTotalTime", "localContentReference"};
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

Status checkItemRecord(const Value& item, const std::string& where) {
    const Dictionary* record = item.asDictionary();
    if (!record) return archiveRecordError(ArchiveRecordError::notADictionary, where, "not a dictionary");
    const auto values = record->find(kArchiveSetlistSongDict);
    if (values != record->end())
        if (auto s = checkAttributeDictionary(values->second,
                                              *TickoraModel::model()->entity(SetlistSong::kEntityName),
                                              where + "." + kArchiveSetlistSongDict);
            !s)
            return s;
    const auto preset = record->find(kArchiveSetlistSongPresetDict);
    if (preset == record->end() || !preset->second.asDictionary())
        return archiveRecordError(ArchiveRecordError::notADictionary, where, "no preset record");
    if (auto s = Preset::checkArchiveRecord(*preset->second.asDictionary()); !s)
        return archiveRecordError(ArchiveRecordError::wrongType, where, s.error().localizedDescription);
    return {};
}

// The stored playlist a record with this creation date goes into. A date is a
// playlist's identity, but a built-in playlist can have been made twice (the
// launch makes the default playlist in the window's context while an import
// makes one in its own): the copy `pick` prefers takes the record and the
// others go, with their items, so a restore leaves exactly the playlists the
// file holds and no item's preset is left to another copy's item.
Setlist::Ptr playlistForRecordCreatedOn(Date created, ManagedObjectContext& context,
                                        const std::function<Setlist::Ptr(const Setlist::List&)>& pick) {
    auto matches = Setlist::getSetlistsMatchingPredicate(createdOnDate(created), context);
    if (!matches || matches->empty()) return nullptr;
    if (matches->size() == 1) return matches->front();
    Setlist::Ptr kept = pick(*matches);
    for (const auto& other : *matches) {
        if (other == kept) continue;
        DevLog::write("Removing a second playlist of the same creation date: " + other->name());
        for (const auto& item : other->setlistSongs())
            if (item) context.deleteObject(item);
        context.deleteObject(other);
    }
    context.processPendingChanges();
    return kept;
}

}  // namespace

Dictionary Setlist::getNSDictionaryOfValues() const {
    return attributeValuesOf(*this);
}

Dictionary Setlist::getArchiveDictForExport() const {
    Array items, systemTags, userTags;
    for (const auto& item : setlistSongs()) {
        if (auto record = item ? item->getArchiveDictForExport() : std::nullopt)
            items.emplace_back(std::move(*record));
        else
            DevLog::write("We had a dead setlist song");
    }
    for (const auto& tag : playlistHasTags())
        (tag->isSystemTag() ? systemTags : userTags).emplace_back(tag->tagName());
    return Dictionary{{kArchiveSetlistDict, Value(getNSDictionaryOfValues())},
                      {kArchiveArrayOfSetlistSongs, Value(std::move(items))},
                      {kArchiveSetlistSystemTags, Value(std::move(systemTags))},
                      {kArchiveSetlistUserTags, Value(std::move(userTags))}};
}

std::optional<Data> Setlist::zipSetlists(const List& setlists, const std::optional<std::string>& groupTag,
                                         std::int64_t includingFiles) {
    if (setlists.empty()) return std::nullopt;
    Array records;
    for (const auto& setlist : setlists)
        if (setlist) records.emplace_back(setlist->getArchiveDictForExport());
    return archiveOfRecords(kArchiveSetlist, std::move(records), groupTag,
                            PlaylistServices::zippedFilesFor(setlists, includingFiles));
}

Status Setlist::checkArchiveRecord(const Dictionary& record) {
    const auto values = record.find(kArchiveSetlistDict);
    if (values == record.end() || !values->second.asDictionary())
        return archiveRecordError(ArchiveRecordError::notADictionary, kArchiveSetlistDict, "missing");
    if (record.find(kArchiveSetlistSystemTags) == record.end())
        return archiveRecordError(ArchiveRecordError::wrongType, kArchiveSetlistSystemTags, "missing");
    if (auto s = checkAttributeDictionary(values->second, *TickoraModel::model()->entity(kEntityName),
                                          kArchiveSetlistDict);
        !s)
        return s;
    // Identity is by creation date: without one the playlist could never be found again.
    if (!values->second["dateCreated"].isDate())
        return archiveRecordError(ArchiveRecordError::wrongType, "kArchiveSetlistDict.dateCreated",
                                  "missing");
    for (const char* key : {kArchiveSetlistSystemTags, kArchiveSetlistUserTags}) {
        const auto it = record.find(key);
        if (it != record.end())
            if (auto s = checkNameList(it->second, key); !s) return s;
    }
    const auto items = record.find(kArchiveArrayOfSetlistSongs);
    if (items == record.end() || items->second.isNull()) return {};
    const Array* list = items->second.asArray();
    if (!list)
        return archiveRecordError(ArchiveRecordError::wrongType, kArchiveArrayOfSetlistSongs, "not a list");
    if (list->size() > kMaximumItemsInARecord)
        return archiveRecordError(ArchiveRecordError::tooLarge, kArchiveArrayOfSetlistSongs,
                                  std::to_string(list->size()) + " items");
    for (std::size_t i = 0; i < list->size(); ++i)
        if (auto s = checkItemRecord(
                (*list)[i], std::string(kArchiveArrayOfSetlistSongs) + "[" + std::to_string(i) + "]");
            !s)
            return s;
    return {};
}

void Setlist::setValuesFromImportedDictionary(const Dictionary& values) {
    for (const auto& [key, value] : values) {
        if (value.isNull() || neverImportedIntoPlaylist(key) || !entity().attributeNamed(key)) continue;
        setValueForKey(key, value);
    }
}

Setlist::Ptr Setlist::importSetlistFromZippedData(
    const Dictionary& record, ManagedObjectContext& context, std::int64_t importAction,
    const std::vector<std::shared_ptr<TagForPlaylists>>& addTags, Error& importStatus) {
    if (auto check = checkArchiveRecord(record); !check) {
        DevLog::write("Playlist record refused: " + check.error().localizedDescription);
        importStatus = importBadDataError(check.error().localizedDescription);
        return nullptr;
    }
    const Dictionary& values = *record.at(kArchiveSetlistDict).asDictionary();
    const Date created = *values.at("dateCreated").toDate();
    const bool isDefault = created == dateForDefaultSetlist();
    Ptr target = playlistForRecordCreatedOn(created, context, &pickBuiltInSetlist);
    if (target) {
        if (!isDefault && importAction == 0) {
            importStatus = importStatusError(kImportExists, "The Preset Exists");
            return target;
        }
        importStatus = importStatusError(kImportOverwritten, "The Preset Exists");
        // The default playlist is always brought up to date.
        if (isDefault) importAction = 1;
    } else {
        target = getOrCreateSetlistCreatedOnDate(created, context);
        importStatus = importStatusError(kImportCreated, "The Preset Was Created");
    }

    for (const auto& tag : addTags)
        if (tag) target->addPlaylistHasTagsObject(tag);
    for (const std::string& name : namesInRecord(record, kArchiveSetlistSystemTags))
        if (auto tag = TagForPlaylists::getOrCreateSystemTagWithName(name, context))
            target->addPlaylistHasTagsObject(tag);
    for (const std::string& name : namesInRecord(record, kArchiveSetlistUserTags)) {
        if (name.find(kNoGroupTag) != std::string::npos) continue;
        if (auto tag = TagForPlaylists::getOrCreateTagWithName(name, context))
            target->addPlaylistHasTagsObject(tag);
    }
    // The old items are let go, not deleted: the repairs remove what no playlist holds.
    target->setSetlistSongs({});
    target->setValuesFromImportedDictionary(values);
    const auto items = record.find(kArchiveArrayOfSetlistSongs);
    if (items != record.end() && items->second.asArray())
        for (const Value& item : *items->second.asArray())
            SetlistSong::importSetlistSongFromZippedData(*item.asDictionary(), context, importAction, target);
    for (const auto& item : target->setlistSongs())
        if (item && !item->preset()) context.deleteObject(item);
    context.processPendingChanges();
    target->setDateModified(Date::now());
    return target;
}

std::string Setlist::getExportFileName() const {
    return exportFileNameFor(name(), "Playlist");
}

void Setlist::prepareSetlistsForDemoExport(const List& setlists) {
    for (std::size_t k = 0; k < setlists.size(); ++k) {
        const Ptr& setlist = setlists[k];
        if (!setlist || !setlist->managedObjectContext()) continue;
        setlist->setDateCreated(Date::now().addingTimeInterval(static_cast<double>(k)));
        setlist->removeAllUserTagsExcept({});
        if (auto demo = TagForPlaylists::getOrCreateTagWithName(std::string("Demo"),
                                                                *setlist->managedObjectContext()))
            setlist->addPlaylistHasTagsObject(demo);
    }
}

}  // namespace tickora
