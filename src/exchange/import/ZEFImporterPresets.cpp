// The preset phase: jobs of up to kPresetBatchSize records, one after the
// other, create or replace a preset per record (and, for the demo library,
// fold the incoming presets into the built-in ones of the same name; the last
// batch gives every demo preset its built-in date); a final job makes the
// "!Last_Import" label hold exactly what the batches created or replaced.
#include <algorithm>

#include "exchange/import/RecordImportRules.h"
#include "exchange/import/ZEFImporter.h"
#include "platform/DevLog.h"
#include "store/Preset.h"
#include "store/Tag.h"

namespace tickora {

namespace {

// The protected attributes of a built-in preset that a demo copy does not replace.
const std::vector<std::string>& keysNotToOverwriteWhenCopying() {
    static const std::vector<std::string> keys{
        "dateCreated",      "dateCreatedSectionTitle",        "dateModified",
        "practiceEvents",   "songInSetlists",                 "name",
        "firstLetter",      "currentPresetPreferredMinTempo", "currentPresetPreferredMaxTempo",
        "onlineID",         "onlineVersionNumber",            "onlineIsOwner",
        "onlineImported",   "onlineUserName",                 "createdBySetlist",
        "localContentReference", "statsLastPlayed",           "statsLeastPlayed",
        "statsLeastPlayedBPM",   "statsMostPlayedBPM",        "statsTotalTime"};
    return keys;
}

bool recordHasModificationDate(const Value& record) {
    const Dictionary* dict = record.asDictionary();
    if (!dict) return false;
    const auto values = dict->find(kArchivePresetDict);
    if (values == dict->end() || !values->second.asDictionary()) return false;
    const auto modified = values->second.asDictionary()->find("dateModified");
    return modified != values->second.asDictionary()->end() && modified->second.isDate();
}

}  // namespace

void ZEFImporter::importPresets() {
    DevLog::write("//\n>>>IMPORT PRESETS\n//\n");
    totalPresetsToImport_ = presetsToImport->size();
    importPresetBatch();
}

// One saved job per batch, one after the other; the first runs even for an
// empty list, which still empties the last-import label after it.
void ZEFImporter::importPresetBatch() {
    auto counts = std::make_shared<ImportStats>();
    counts->type = TKImportExportDataType::presets;
    auto unreadable = std::make_shared<std::optional<Error>>();
    auto self = shared_from_this();
    runJob(
        kImportPresetsJobName,
        [self, counts, unreadable](ManagedObjectContext& context) {
            auto records = self->presetsToImport->take(kPresetBatchSize);
            if (!records) {
                *unreadable = records.error();
                return;
            }
            self->importPresetRecords(context, *records, *counts);
            // The demo's order and dates take in every preset of the file, so
            // they are set with the last batch, in its transaction.
            if (self->importSource == TKDataSourceOrDestination::demo && self->presetsToImport->empty()) {
                self->setDemoPresetOrder(context);
                self->markAsInstalledUnchanged(context);
            }
        },
        [self, counts, unreadable] {
            if (*unreadable) {
                self->stopAfterUnreadableRecords(**unreadable);
                return;
            }
            // The batch is stored; its counts stand even if a later step fails.
            if (!self->presetImportStats_)
                self->presetImportStats_ = *counts;
            else
                *self->presetImportStats_ += *counts;
            if (!self->presetsToImport->empty()) {
                self->importPresetBatch();
                return;
            }
            self->runJob(
                kFinalizePresetsJobName,
                [self](ManagedObjectContext& context) {
                    if (self->importSource != TKDataSourceOrDestination::demo) self->setLastImportPresets(context);
                },
                [self] {
                    DevLog::write("Final chunk has been processed...");
                    self->presetsToImport.reset();
                    self->continueImport();
                });
        });
}

void ZEFImporter::importPresetRecords(ManagedObjectContext& context, const Array& records, ImportStats& stats) {
    const std::size_t total = totalPresetsToImport_;
    const std::int64_t granularity = granularityFor(total);
    const std::int64_t before = presetImportStats_ ? presetImportStats_->processedItemCount : 0;
    std::shared_ptr<Tag> sourceTag;
    if (forcesOverwrite()) {
        importAction = Preset::kImportAlwaysReplace;
        sourceTag = Tag::getOrCreateTagWithName(sourceTagName(), context);
    }
    const bool demo = importSource == TKDataSourceOrDestination::demo;
    for (const Value& record : records) {
        stats.processedItemCount += 1;
        const std::int64_t processed = before + stats.processedItemCount;
        if (processed % granularity == 0)
            updateProgress("Presets", static_cast<float>(processed) / static_cast<float>(total));

        // Someone else's file never replaces the records the application keeps for itself.
        if (forcesOverwrite()) {
            const auto created = presetRecordCreationDate(record);
            if (created && isSystemPresetDate(*created)) {
                DevLog::write("Skipping a system preset in a shared file");
                stats.skipped += 1;
                continue;
            }
        }
        Error status;
        Preset::Ptr preset =
            record.asDictionary()
                ? Preset::importPresetFromZippedData(*record.asDictionary(), context, importAction, {}, status)
                : nullptr;
        bool rename = false;
        if (preset && recordImportOutcome(status) == RecordImportOutcome::skipped) {
            stats.skipped += 1;
            continue;
        }
        if (preset && recordImportOutcome(status) == RecordImportOutcome::overwritten) {
            stats.overwritten += 1;
            presetsImported_.push_back(preset->objectID());
            continue;
        }
        if (preset && recordImportOutcome(status) == RecordImportOutcome::created) {
            stats.newlyImported += 1;
            presetsImported_.push_back(preset->objectID());
            rename = importSource != TKDataSourceOrDestination::backup;
            if (demo && !recordHasModificationDate(record))
                demoPresetsAsInstalled_.push_back(preset->objectID());
        }
        if (!preset) continue;  // bad data: counted as processed only
        if (sourceTag) {
            preset->addPresetHasTagsObject(sourceTag);
            if (rename) {
                preset->addSpaceToEndOfName();
                preset->wipeGoal();
            }
        }
        if (!demo) continue;
        if (Preset::Ptr builtIn = Preset::getDefaultPresetWithName(preset->name(), context);
            builtIn && builtIn != preset) {
            Preset::copyPresetAttributesFromPreset(*preset, *builtIn, keysNotToOverwriteWhenCopying());
            for (const auto& tag : preset->presetHasTags()) builtIn->addPresetHasTagsObject(tag);
            DevLog::write("Deleting " + preset->name() + " version, after copying");
            context.deleteObject(preset);
            presetObjectIDsToSetDemoOrderFor_.push_back(builtIn->objectID());
        } else {
            presetObjectIDsToSetDemoOrderFor_.push_back(preset->objectID());
        }
    }
}

void ZEFImporter::setDemoPresetOrder(ManagedObjectContext& context) {
    // Moving every built-in preset out of the built-in range first makes the
    // numbering below start at 1000 s: the incoming presets in file order, then
    // the other built-in ones.
    for (const auto& preset : Preset::getAllDemoPresetsInManagedObjectContext(context)) {
        preset->setDateCreated(Date::now());
        const ObjectID id = preset->objectID();
        if (std::find(presetObjectIDsToSetDemoOrderFor_.begin(), presetObjectIDsToSetDemoOrderFor_.end(), id) ==
            presetObjectIDsToSetDemoOrderFor_.end())
            presetObjectIDsToSetDemoOrderFor_.push_back(id);
    }
    context.processPendingChanges();
    for (const ObjectID& id : presetObjectIDsToSetDemoOrderFor_) {
        auto found = context.existingObjectWithID(id);
        if (!found || !*found) continue;
        auto preset = std::static_pointer_cast<Preset>(*found);
        preset->setDateCreated(Preset::getNextAvailableDefaultPresetDateInManagedObjectContext(context));
        auto demoTag = Tag::getOrCreateTagWithName(std::string(kDemoPresetTagName), context);
        std::vector<std::shared_ptr<Tag>> keep;
        if (demoTag) keep.push_back(demoTag);
        preset->removeAllUserTagsExcept(keep);
        context.processPendingChanges();
    }
}

// A built-in preset fresh from the demo library carries its built-in date as its
// modification date rather than the moment it was installed: nobody has changed
// it. So a backup restored afterwards, whose copy the user changed at any time,
// is newer and replaces it; with the installation's moment the user's older
// edit read as stale and was skipped.
void ZEFImporter::markAsInstalledUnchanged(ManagedObjectContext& context) {
    for (const ObjectID& id : demoPresetsAsInstalled_) {
        auto found = context.existingObjectWithID(id);
        if (!found || !*found) continue;
        auto preset = std::static_pointer_cast<Preset>(*found);
        if (preset->isDeleted() || !preset->dateCreated()) continue;
        preset->setDateModified(preset->dateCreated());
    }
}

void ZEFImporter::setLastImportPresets(ManagedObjectContext& context) {
    DevLog::write("Setting last import tag");
    auto tag = Tag::getOrCreateTagWithName(std::string(kLastImportTagName), context);
    if (!tag) return;
    for (const auto& old : tag->tagHasPresets()) tag->removeTagHasPresetsObject(old);
    for (const ObjectID& id : presetsImported_) {
        auto found = context.existingObjectWithID(id);
        if (found && *found) tag->addTagHasPresetsObject(std::static_pointer_cast<Preset>(*found));
    }
}

}  // namespace tickora
