/*
 * Classifies incoming preset and playlist records: fixed creation dates mark the records the
 * application keeps for itself, a record's date is read from the values dictionary under its
 * kind's key, and the store's status error is mapped to an outcome.
 */
#include "exchange/import/RecordImportRules.h"

#include "store/CreationDateIdentity.h"
#include "store/ImportStatus.h"
#include "store/Preset.h"
#include "store/Setlist.h"

namespace tickora {

namespace {

// The record's own values are a dictionary under its kind's key.
constexpr const char* kArchiveSetlistDict = "kArchiveSetlistDict";

// Walks from the record to the dictionary under key and then to "dateCreated"; any missing level,
// or a level that is not a dictionary, gives nullopt, so a malformed record simply has no date.
std::optional<Date> creationDateUnder(const Value& record, const char* key) {
    const Dictionary* dict = record.asDictionary();
    if (!dict) return std::nullopt;
    const auto values = dict->find(key);
    if (values == dict->end() || !values->second.asDictionary()) return std::nullopt;
    const auto created = values->second.asDictionary()->find("dateCreated");
    if (created == values->second.asDictionary()->end()) return std::nullopt;
    return created->second.toDate();
}

}  // namespace

bool isSystemPresetDate(Date created) {
    // Only exact matches count, each compared with a date built from that many seconds since 1970.
    for (double seconds : {Preset::kImportPresetSeconds, Preset::kClipboardPresetSeconds,
                           Preset::kDailyLogPresetSeconds, Preset::kUndoPresetSeconds,
                           Preset::kDefaultPresetSeconds, 2.0, Preset::kTemplatePresetSeconds,
                           Preset::kDefaultPolyrhythmPresetSeconds})
        if (created == dateSince1970(seconds)) return true;
    // Besides those instants, every date in the closed span from the start of the demo presets to
    // the trash counts too, both ends included.
    return created >= dateSince1970(Preset::kStartOfDemoPresetsSeconds) &&
           created <= dateSince1970(Preset::kTrashPresetSeconds);
}

bool isSystemPlaylistDate(Date created) {
    for (double seconds : {Setlist::kImportSetlistSeconds, Setlist::kClipboardSetlistSeconds,
                           Setlist::kQuickAccessSetlistSeconds, Setlist::kDefaultSetlistSeconds})
        if (created == dateSince1970(seconds)) return true;
    return false;
}

std::optional<Date> presetRecordCreationDate(const Value& record) {
    return creationDateUnder(record, kArchivePresetDict);
}

std::optional<Date> playlistRecordCreationDate(const Value& record) {
    return creationDateUnder(record, kArchiveSetlistDict);
}

RecordImportOutcome recordImportOutcome(const Error& status) {
    // A nonzero code means the status is not a report, whatever its text says.
    if (status.code != 0) return RecordImportOutcome::unclassified;
    if (status.localizedDescription == kImportCreated) return RecordImportOutcome::created;
    if (status.localizedDescription == kImportOverwritten) return RecordImportOutcome::overwritten;
    if (status.localizedDescription == kImportSkipped) return RecordImportOutcome::skipped;
    return RecordImportOutcome::unclassified;
}

}  // namespace tickora
