// A preset's record inside library files and backups, and the import that
// matches a record to a stored preset by its creation date and then creates,
// overwrites or skips it.
//
// Records come from files we did not write. The whole record is checked before
// the store is touched (ArchiveRecordCheck.h): a bad one gives the bad-data
// status and creates nothing, so an import never leaves half a preset behind.
#include "platform/DevLog.h"
#include "store/ArchiveRecordCheck.h"
#include "store/ExportFileName.h"
#include "store/ImportStatus.h"
#include "store/LibraryArchive.h"
#include "store/Metronome.h"
#include "store/Preset.h"
#include "store/StoreServices.h"
#include "store/Tag.h"
#include "store/TickoraModel.h"

namespace tickora {

namespace {

// What stays with this store: its online bookkeeping and its own statistics.
bool neverImported(const std::string& key) {
    // Keys are matched exactly. setValuesFromImportedDictionary skips every key listed here, so
    // overwriting a preset from a file keeps this store's online fields, its statsTotalTime and
    // its localContentReference.
    return key == "onlineID" || key == "onlineIsOwner" || key == "onlineImported" ||
           key == "statsTotalTime" || key == "localContentReference";
}

// Keeps only the tags whose system flag equals systemTags, in the order of the tag vector. Export
// calls it once for each kind, so each tag lands in exactly one of the two name lists.
Array namesOf(const std::vector<std::shared_ptr<Tag>>& tags, bool systemTags) {
    Array names;
    for (const auto& tag : tags)
        if (tag->isSystemTag() == systemTags) names.emplace_back(tag->tagName());
    return names;
}

// Dereferences without any guard. Callers use it only after checkArchiveRecord has confirmed that
// the key holds a dictionary.
const Dictionary& dictionaryAt(const Dictionary& record, const char* key) {
    return *record.at(key).asDictionary();
}

// A record line with no matching line on the preset is logged and dropped. The rest of the record
// is still applied.
void applyLine(const std::shared_ptr<Metronome>& line, const Dictionary& values) {
    if (line)
        line->setValuesFromImportedDictionary(values);
    else
        DevLog::write("Preset record has a line the preset lacks");
}

// Requires a record that has passed checkArchiveRecord. Preset attributes go first, then met0's
// values onto met0 and met1's onto met1, matched by position and not by content.
void applyRecord(Preset& preset, const Dictionary& record) {
    preset.setValuesFromImportedDictionary(dictionaryAt(record, kArchivePresetDict));
    applyLine(preset.met0(), dictionaryAt(record, kArchiveMet0Dict));
    applyLine(preset.met1(), dictionaryAt(record, kArchiveMet1Dict));
    // The extra properties were replaced as text; the parsed copy is stale.
    preset.forceReloadOfDictionaryOfExtraProperties();
}

// A record without a modification date never counts as later. A stored preset without one loses to
// any dated record. Equal times give false, so a record saved at the same moment is skipped.
bool isLater(const std::optional<Date>& a, const std::optional<Date>& b) {
    if (!a) return false;
    return !b || a->timeIntervalSinceReferenceDate > b->timeIntervalSinceReferenceDate;
}

// Runs only when the record is written. Caller tags are added first, skipping nulls. Then come the
// record's system and user tags, looked up by name or created, so reimporting reuses tags already
// in the store.
void addLabels(Preset& preset, const Dictionary& record, const std::vector<std::shared_ptr<Tag>>& addTags,
               ManagedObjectContext& context) {
    for (const auto& tag : addTags)
        if (tag) preset.addPresetHasTagsObject(tag);
    for (const std::string& name : namesInRecord(record, kArchivePresetSystemTags))
        if (auto tag = Tag::getOrCreateSystemTagWithName(name, context)) preset.addPresetHasTagsObject(tag);
    for (const std::string& name : namesInRecord(record, kArchivePresetUserTags)) {
        // This is a substring test: any user tag whose name merely contains kNoGroupTag is
        // skipped, not only an exact match.
        if (name.find(kNoGroupTag) != std::string::npos) continue;
        if (auto tag = Tag::getOrCreateTagWithName(name, context)) preset.addPresetHasTagsObject(tag);
    }
}

}  // namespace

Dictionary Preset::getNSDictionaryOfValues() const {
    return attributeValuesOf(*this);
}

// An invalid preset gives nullopt. Otherwise the result has the same five keys that
// checkArchiveRecord looks for on import.
std::optional<Dictionary> Preset::getArchiveDictForExport() const {
    if (!isValidPreset()) return std::nullopt;
    const auto tags = presetHasTags();
    return Dictionary{{kArchivePresetDict, Value(getNSDictionaryOfValues())},
                      {kArchiveMet0Dict, Value(met0()->getNSDictionaryOfValues())},
                      {kArchiveMet1Dict, Value(met1()->getNSDictionaryOfValues())},
                      {kArchivePresetSystemTags, Value(namesOf(tags, true))},
                      {kArchivePresetUserTags, Value(namesOf(tags, false))}};
}

// An empty list gives nullopt. Invalid presets add no record, so the archive can hold fewer
// records than presets, even none. The zipped files are still gathered for the full list.
std::optional<Data> Preset::zipPresets(const List& presets, const std::optional<std::string>& groupTag,
                                       std::int64_t includingFiles) {
    if (presets.empty()) return std::nullopt;
    Array records;
    for (const auto& preset : presets)
        if (auto record = preset->getArchiveDictForExport()) records.emplace_back(std::move(*record));
    return archiveOfRecords(kArchivePresets, std::move(records), groupTag,
                            StoreServices::zippedFilesFor(presets, includingFiles));
}

// Stops at the first failure and returns its error. An empty Status, from return {}, means the
// record passed. The three dictionaries must exist first, because every later step reads them with
// at().
Status Preset::checkArchiveRecord(const Dictionary& record) {
    const ManagedObjectModel& model = *TickoraModel::model();
    for (const char* key : {kArchivePresetDict, kArchiveMet0Dict, kArchiveMet1Dict}) {
        const auto it = record.find(key);
        if (it == record.end() || !it->second.asDictionary())
            return archiveRecordError(ArchiveRecordError::notADictionary, key, "missing");
    }
    // Checks the preset's attribute values against the model's entity for kEntityName.
    if (auto s = checkAttributeDictionary(record.at(kArchivePresetDict), *model.entity(kEntityName),
                                          kArchivePresetDict);
        !s)
        return s;
    // Identity is by creation date: a record without one could only ever make a
    // preset that nothing finds again.
    if (!record.at(kArchivePresetDict)["dateCreated"].isDate())
        return archiveRecordError(ArchiveRecordError::wrongType, "kArchivePresetDict.dateCreated", "missing");
    // Both rhythm lines must pass, since applyRecord applies both.
    for (const char* key : {kArchiveMet0Dict, kArchiveMet1Dict})
        if (auto s = checkRhythmLineRecord(record.at(key), key); !s) return s;
    // Tag lists are optional. An absent list passes, but one that is present must be a valid name
    // list.
    for (const char* key : {kArchivePresetSystemTags, kArchivePresetUserTags}) {
        const auto it = record.find(key);
        if (it != record.end())
            if (auto s = checkNameList(it->second, key); !s) return s;
    }
    return {};
}

// Keys are skipped if they are null, in neverImported, or not an attribute of this entity, which
// also drops unknown keys. Attributes missing from the record keep their current values, so an
// overwrite merges rather than resets.
void Preset::setValuesFromImportedDictionary(const Dictionary& values) {
    for (const auto& [key, value] : values) {
        if (value.isNull() || neverImported(key) || !entity().attributeNamed(key)) continue;
        // The stored value itself: no setter runs, so the name, its letter, the
        // dates and their section titles are taken exactly as the record has them.
        setValueForKey(key, value);
    }
}

// Uses the same check as import but reports nothing to the caller. A bad record only logs and
// leaves the preset unchanged. Unlike import, it stamps dateModified and adds no tags.
void Preset::setPresetDataFromDict(const Dictionary& record, ManagedObjectContext& /*context*/) {
    if (auto check = checkArchiveRecord(record); !check) {
        DevLog::write("Bad Data: " + check.error().localizedDescription);
        return;
    }
    applyRecord(*this, record);
    setDateModified(Date::now());
}

Preset::Ptr Preset::importPresetFromZippedData(const Dictionary& record, ManagedObjectContext& context,
                                               std::uint64_t importAction,
                                               const std::vector<std::shared_ptr<Tag>>& addTags,
                                               Error& importStatus) {
    // A refused record returns nullptr with a bad-data status. Every record that passes returns a
    // preset.
    if (auto check = checkArchiveRecord(record); !check) {
        DevLog::write("Preset record refused: " + check.error().localizedDescription);
        importStatus = importBadDataError(check.error().localizedDescription);
        return nullptr;
    }
    const Dictionary& values = dictionaryAt(record, kArchivePresetDict);
    // The dereference holds because checkArchiveRecord has confirmed dateCreated is a date.
    const Date created = *values.at("dateCreated").toDate();
    // Creation only happens when this lookup finds nothing.
    Ptr preset = getPresetCreatedOnDate(created, context);
    const bool existed = preset != nullptr;
    // An importAction other than the three known ones leaves status empty and write false. An
    // existing preset is then returned unchanged.
    std::string status;
    bool write = false;
    if (!existed) {
        preset = getOrCreatePresetCreatedOnDate(created, context);
        status = kImportCreated;
        write = true;
    } else if (importAction == kImportWhenNewer) {
        const auto it = values.find("dateModified");
        const std::optional<Date> recordModified = it != values.end() ? it->second.toDate() : std::nullopt;
        // The daily log gathers practice from every device, so the file's copy always wins.
        const bool dailyLog = created == Date::fromTimeIntervalSince1970(kDailyLogPresetSeconds);
        // Example: record modified at 1000 s and stored at 900 s gives overwrite. Record without a
        // date gives skip, except for the daily log.
        write = dailyLog || isLater(recordModified, preset->dateModified());
        devlog(write ? "preset: %s, will overwrite" : "preset: %s, will be skipped", preset->name().c_str());
        status = write ? kImportOverwritten : kImportSkipped;
    } else if (importAction == kImportAlwaysReplace) {
        status = kImportOverwritten;
        write = true;
    } else if (importAction == kImportAlwaysSkip) {
        status = kImportSkipped;
    }
    // Set on every path that passed the check, including skips.
    importStatus = importStatusError(status, "The Preset Was Created");
    // New presets also go through here, since write is true for them. A skipped preset receives
    // neither the record's values nor addTags.
    if (write) {
        applyRecord(*preset, record);
        addLabels(*preset, record, addTags, context);
    }
    return preset;
}

std::string Preset::getExportFileName() const {
    return exportFileNameFor(name(), "Preset");
}

void Preset::preparePresetsForDemoExport(const List& presets) {
    // An empty list, or a first preset without a context, changes nothing. The label is created in
    // the first preset's context.
    if (presets.empty() || !presets.front()->managedObjectContext()) return;
    auto demoLabel =
        Tag::getOrCreateTagWithName(std::string("\U0001F5A5"), *presets.front()->managedObjectContext());
    for (std::size_t i = 0; i < presets.size(); ++i) {
        // Creation date is the identity on import, so each preset gets a distinct one. Example:
        // three presets get about now, now+1 s and now+2 s.
        presets[i]->setDateCreated(Date::now().addingTimeInterval(static_cast<double>(i)));
        std::vector<std::shared_ptr<Tag>> keep;
        if (demoLabel) {
            keep.push_back(demoLabel);
            presets[i]->addPresetHasTagsObject(demoLabel);
        }
        // If the label could not be made, keep is empty and all user tags are removed.
        presets[i]->removeAllUserTagsExcept(keep);
    }
}

}  // namespace tickora
