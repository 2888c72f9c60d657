// The practice-event phase: the events are taken in chunks of
// kPracticeEventChunkSize, each chunk decoded and stored in its own saved job,
// one after the other. An event is the same as a stored one
// when its preset's creation date and its time stamp are equal; such an event
// is updated in place, any other is created on its preset. Events whose preset
// is not in the store are skipped.
//
// A chunk reads what it needs in two fetches (its presets' IDs by date, then
// the stored events at its time stamps with their presets' dates) and matches
// every record through one map keyed by (preset date, time stamp), so a preset
// with a long log costs no scan per record.
#include <map>
#include <set>
#include <utility>

#include "exchange/import/ZEFImporter.h"
#include "platform/DevLog.h"
#include "platform/objectstore/PersistentContainer.h"
#include "platform/objectstore/SqliteStore.h"
#include "store/CoreDataManager.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"

namespace tickora {

namespace {

struct EventRecord {
    Date presetDate;
    Date timeStamp;
    const Dictionary* values;
};

// A record without its preset's date, its values or their time stamp has no identity.
std::optional<EventRecord> eventRecordFrom(const Value& record) {
    const Dictionary* dict = record.asDictionary();
    if (!dict) return std::nullopt;
    const auto date = dict->find(kArchivePracticeEventPresetDate);
    const auto values = dict->find(kArchivePracticeEvent);
    if (date == dict->end() || values == dict->end() || !values->second.asDictionary()) return std::nullopt;
    const auto presetDate = date->second.toDate();
    const Dictionary& eventValues = *values->second.asDictionary();
    const auto stamp = eventValues.find("timeStamp");
    if (!presetDate || stamp == eventValues.end()) return std::nullopt;
    const auto timeStamp = stamp->second.toDate();
    if (!timeStamp) return std::nullopt;
    return EventRecord{*presetDate, *timeStamp, &eventValues};
}

using EventKey = std::pair<double, double>;  // preset date, time stamp

EventKey keyOf(Date presetDate, Date timeStamp) {
    return {presetDate.timeIntervalSinceReferenceDate, timeStamp.timeIntervalSinceReferenceDate};
}

}  // namespace

void ZEFImporter::releasePracticeEventJob() {
    if (!holdsPracticeEventJob_) return;
    holdsPracticeEventJob_ = false;
    CoreDataManager& manager = CoreDataManager::sharedManager();
    manager.persistentContainer()->store().setCheckpointPages(SqliteStore::kDefaultCheckpointPages);
    manager.jobEnding(kOverallPracticeEventJobName);
}

void ZEFImporter::importPracticeEvents() {
    DevLog::write("//\n>>>IMPORT PRACTICE EVENTS\n//\n");
    if (!practiceEventsToImport) return;
    practiceEventImportStats_ = ImportStats{};
    practiceEventImportStats_->type = TKImportExportDataType::practiceLog;
    totalEventsToImport_ = static_cast<std::int64_t>(practiceEventsToImport->size());
    // Another user's practice is not the user's own log: a shared or library
    // file brings none.
    if (forcesOverwrite()) {
        DevLog::write("Practice events of a shared file are not imported");
        practiceEventImportStats_->skipped = totalEventsToImport_;
        practiceEventImportStats_->processedItemCount = totalEventsToImport_;
        practiceEventsToImport.reset();
        continueImport();
        return;
    }
    CoreDataManager::sharedManager().jobStarting(kOverallPracticeEventJobName);
    holdsPracticeEventJob_ = true;
    CoreDataManager::sharedManager().persistentContainer()->store().setCheckpointPages(
        kImportCheckpointPages);
    progressGranularity_ = granularityFor(practiceEventsToImport->size());
    continuePracticeEventImport();
}

void ZEFImporter::continuePracticeEventImport() {
    if (practiceEventsToImport->empty()) {
        // A present but empty list ends the phase as its last chunk would.
        DevLog::write("Couldn't get chunk!!");
        practiceEventsToImport.reset();
        releasePracticeEventJob();
        continueImport();
        return;
    }
    // Chunks are named by how many are left, this one included.
    const std::size_t n =
        (practiceEventsToImport->size() + kPracticeEventChunkSize - 1) / kPracticeEventChunkSize;
    // Counted apart and added only once the chunk is saved, so a failed chunk
    // reports nothing it did not keep.
    auto counts = std::make_shared<ImportStats>();
    auto unreadable = std::make_shared<std::optional<Error>>();
    auto self = shared_from_this();
    runJob(
        kPracticeEventChunkJobPrefix + std::to_string(n),
        [self, counts, unreadable](ManagedObjectContext& context) {
            auto chunk = self->practiceEventsToImport->take(kPracticeEventChunkSize);
            if (!chunk) {
                *unreadable = chunk.error();
                return;
            }
            self->importPracticeEventChunk(context, *chunk, *counts);
        },
        [self, counts, unreadable] {
            if (*unreadable) {
                self->stopAfterUnreadableRecords(**unreadable);
                return;
            }
            *self->practiceEventImportStats_ += *counts;
            // The last chunk's completion finds no chunk left and ends the phase.
            self->continuePracticeEventImport();
        });
}

void ZEFImporter::importPracticeEventChunk(ManagedObjectContext& context, const Array& chunk,
                                           ImportStats& counts) {
    std::vector<std::optional<EventRecord>> records;
    records.reserve(chunk.size());
    Array presetDates, timeStamps;
    std::set<double> seenDates, seenStamps;
    for (const Value& value : chunk) {
        records.push_back(eventRecordFrom(value));
        if (!records.back()) continue;
        if (seenDates.insert(records.back()->presetDate.timeIntervalSinceReferenceDate).second)
            presetDates.emplace_back(records.back()->presetDate);
        if (seenStamps.insert(records.back()->timeStamp.timeIntervalSinceReferenceDate).second)
            timeStamps.emplace_back(records.back()->timeStamp);
    }

    // The presets are looked up by date without reading their rows: an event
    // joins its preset's log as a fault, so a chunk that touches most of a
    // library's presets reads none of them.
    std::map<double, Preset::Ptr> presetByDate;
    if (!presetDates.empty()) {
        FetchRequest presets = Preset::fetchRequest();
        presets.predicate = Predicate::in("dateCreated", presetDates);
        if (auto found = context.fetchObjectIDsWithValues(presets, {"dateCreated"}))
            for (std::size_t i = 0; i < found->size(); ++i)
                if (auto created = found->value(i, 0).toDate())
                    presetByDate.emplace(
                        created->timeIntervalSinceReferenceDate,
                        std::static_pointer_cast<Preset>(context.objectWithID(found->ids[i])));
    }

    // Stored events at the chunk's time stamps, each with its preset's date,
    // read in one query; their rows are read together, for those to update.
    std::map<EventKey, PracticeEvent::Ptr> eventByKey;
    if (!timeStamps.empty()) {
        FetchRequest stored = PracticeEvent::fetchRequest();
        stored.predicate = Predicate::in("timeStamp", timeStamps);
        if (auto found = context.fetchObjectIDsWithValues(stored, {"preset.dateCreated", "timeStamp"})) {
            std::vector<ObjectID> ids;
            std::vector<EventKey> keys;
            for (std::size_t i = 0; i < found->size(); ++i) {
                const auto created = found->value(i, 0).toDate();
                const auto stamp = found->value(i, 1).toDate();
                if (!created || !stamp) continue;
                ids.push_back(found->ids[i]);
                keys.push_back(keyOf(*created, *stamp));
            }
            const auto events = context.objectsWithIDs(ids);
            for (std::size_t i = 0; i < events.size(); ++i)
                eventByKey.emplace(keys[i], std::static_pointer_cast<PracticeEvent>(events[i]));
        }
    }

    const std::int64_t alreadyProcessed = practiceEventImportStats_->processedItemCount;
    for (const auto& record : records) {
        const std::int64_t c = alreadyProcessed + counts.processedItemCount;
        counts.processedItemCount += 1;
        if (c % progressGranularity_ == 0)
            updateProgress(
                "Practice Events",
                static_cast<float>(c) / static_cast<float>(std::max<std::int64_t>(1, totalEventsToImport_)));
        if (!record) {
            counts.skipped += 1;
            continue;
        }
        const auto preset = presetByDate.find(record->presetDate.timeIntervalSinceReferenceDate);
        if (preset == presetByDate.end()) {
            counts.skipped += 1;
            continue;
        }
        const EventKey key = keyOf(record->presetDate, record->timeStamp);
        if (auto existing = eventByKey.find(key); existing != eventByKey.end()) {
            existing->second->setValuesFromImportedDictionary(*record->values);
            counts.overwritten += 1;
            continue;
        }
        auto event = PracticeEvent::createPracticeEventInManagedObjectContext(context);
        event->setValuesFromImportedDictionary(*record->values);
        event->setPreset(preset->second);
        // A second copy of the same event later in the file updates this one.
        eventByKey.emplace(key, event);
        counts.newlyImported += 1;
    }
}

}  // namespace tickora
