#include "exchange/files/LibraryArchiveReader.h"

#include <algorithm>
#include <optional>
#include <string>

#include "exchange/files/TKImportExportDataType.h"
#include "platform/DevLog.h"
#include "platform/data/KeyedUnarchiver.h"
#include "store/LibraryArchiveKeys.h"

namespace tickora {

namespace {

struct ArchiveWalk {
    const LibraryArchiveLimits& limits;
    LibraryArchiveContents contents;
    std::size_t nestedArchives = 0;
};

// A dictionary read from one archive, and how many damaged values it held
// (each read as KeyedUnarchiver's marker).
struct ReadArchive {
    Dictionary root;
    std::size_t damagedValues = 0;
};

bool holdsDamagedValue(const Value& value) {
    if (KeyedUnarchiver::isDamagedValueMarker(value)) return true;
    if (const Array* items = value.asArray())
        return std::any_of(items->begin(), items->end(), holdsDamagedValue);
    if (const Dictionary* entries = value.asDictionary())
        return std::any_of(entries->begin(), entries->end(),
                           [](const auto& e) { return holdsDamagedValue(e.second); });
    return false;
}

// The records of `list`, less those holding a damaged value, which are counted.
// Only an archive that had damaged values is looked through.
Array soundRecords(Array&& list, std::size_t damagedValues, std::size_t& refused) {
    if (damagedValues == 0) return std::move(list);
    Array kept;
    kept.reserve(list.size());
    for (Value& record : list) {
        if (holdsDamagedValue(record)) {
            ++refused;
            continue;
        }
        kept.push_back(std::move(record));
    }
    devlog("Records refused for damaged values: %zu", refused);
    return kept;
}

// The root dictionary of an archive's bytes; anything else reads as the
// "fault" dictionary, which has no type and so adds nothing. The archives of a
// mix share the file's fixed allowance of decoded size, each beyond its own
// multiple of its size: with an allowance each, a few megabytes of nested
// archives could stand for gigabytes of records.
ReadArchive rootDictionaryOf(const Data& bytes, const LibraryArchiveLimits& limits, bool nested,
                             bool* unreadable = nullptr) {
    KeyedArchiveLimits archiveLimits;
    archiveLimits.maxDepth = limits.maxDepth;
    if (nested) archiveLimits.expansionAllowance /= std::max<std::size_t>(limits.maxNestedArchives, 1);
    ReadArchive read;
    auto root = KeyedUnarchiver::unarchivedRecordsFromData(bytes, archiveLimits, read.damagedValues);
    if (root.ok() && root->isDictionary()) {
        read.root = std::move(*root->asDictionary());
        return read;
    }
    if (unreadable) *unreadable = true;
    if (!root.ok()) devlog("Library file not read: %s", root.error().localizedDescription.c_str());
    DevLog::write("Couldn't unzip data");
    return {Dictionary{{"fault", Value("fault")}}, 0};
}

// The records are moved out of the archive just read rather than copied: a
// file's records would otherwise be held twice while an import starts.
Array* arrayUnder(Dictionary& dictionary, const char* key) {
    const auto it = dictionary.find(key);
    return it == dictionary.end() ? nullptr : it->second.asArray();
}

Error tooMany(const char* what, std::size_t limit) {
    return Error(kLibraryArchiveErrorDomain, LibraryArchiveReader::kTooManyRecords,
                 std::string("The file holds more than ") + std::to_string(limit) + " " + what + ".");
}

// Sorts one dictionary's records into the contents; a mix is handled by the caller.
std::optional<Error> takeRecords(ArchiveWalk& walk, TKImportExportDataType type, Dictionary& dictionary,
                                 std::size_t damagedValues) {
    auto& contents = walk.contents;
    const char* payloadKey = rawValue(type);
    Array* records = arrayUnder(dictionary, payloadKey);
    switch (type) {
        case TKImportExportDataType::presets:
        case TKImportExportDataType::playlists: {
            ++contents.importableArchives;
            const bool presets = type == TKImportExportDataType::presets;
            const std::size_t limit = presets ? walk.limits.maxPresets : walk.limits.maxPlaylists;
            if (records && records->size() > limit) return tooMany(presets ? "presets" : "playlists", limit);
            if (records) {
                (presets ? contents.presets : contents.playlists) =
                    soundRecords(std::move(*records), damagedValues, contents.refusedRecords);
                (presets ? contents.hasPresetList : contents.hasPlaylistList) = true;
            }
            const auto files = dictionary.find(kArchiveFiles);
            if (files != dictionary.end() && files->second.asData())
                contents.attachedFileZips.push_back(*files->second.asData());
            return std::nullopt;
        }
        case TKImportExportDataType::practiceLog:
            ++contents.importableArchives;
            if (!records) return std::nullopt;
            contents.hasPracticeEventList = true;
            if (records->size() > walk.limits.maxPracticeEvents - contents.practiceEvents.size())
                return tooMany("practice events", walk.limits.maxPracticeEvents);
            if (contents.practiceEvents.empty()) {
                contents.practiceEvents =
                    soundRecords(std::move(*records), damagedValues, contents.refusedRecords);
            } else {
                Array kept = soundRecords(std::move(*records), damagedValues, contents.refusedRecords);
                contents.practiceEvents.insert(contents.practiceEvents.end(),
                                               std::make_move_iterator(kept.begin()),
                                               std::make_move_iterator(kept.end()));
            }
            return std::nullopt;
        default:
            return std::nullopt;  // attached files alone, setlists of other apps, unknown: nothing to import
    }
}

// One dictionary at `level` 0 (the file) or 1 (an item of a mix).
std::optional<Error> walkDictionary(ArchiveWalk& walk, ReadArchive& archive, int level) {
    Dictionary& dictionary = archive.root;
    ++walk.contents.archivesRead;
    const auto typeEntry = dictionary.find(kArchiveTypeKey);
    if (typeEntry == dictionary.end()) return std::nullopt;  // no type: nothing from it
    const std::string* typeString = typeEntry->second.asString();
    const auto type = typeString ? importExportDataTypeFromRawValue(*typeString) : std::nullopt;
    if (!type) {
        DevLog::write(kUnknownDataTypeMessage);
        return Error(kLibraryArchiveErrorDomain, LibraryArchiveReader::kUnknownDataType,
                     kUnknownDataTypeUserMessage);
    }
    if (*type != TKImportExportDataType::mixOfTypes)
        return takeRecords(walk, *type, dictionary, archive.damagedValues);
    if (level > 0) return std::nullopt;  // mixes are expanded one level only

    const Array* items = arrayUnder(dictionary, rawValue(*type));
    if (!items) {
        devlog("A mixed library file without its list of archives");
        return std::nullopt;
    }
    for (const Value& item : *items) {
        const Data* bytes = item.asData();
        if (!bytes) continue;
        if (++walk.nestedArchives > walk.limits.maxNestedArchives)
            return Error(
                kLibraryArchiveErrorDomain, LibraryArchiveReader::kTooManyArchives,
                "The file holds more than " + std::to_string(walk.limits.maxNestedArchives) + " archives.");
        ReadArchive nested = rootDictionaryOf(*bytes, walk.limits, true);
        if (auto error = walkDictionary(walk, nested, level + 1)) return error;
    }
    return std::nullopt;
}

}  // namespace

Result<LibraryArchiveContents> LibraryArchiveReader::read(const Data& bytes,
                                                          const LibraryArchiveLimits& limits) {
    ArchiveWalk walk{limits, {}, 0};
    ReadArchive root = rootDictionaryOf(bytes, limits, false, &walk.contents.unreadable);
    if (auto error = walkDictionary(walk, root, 0)) return *error;
    return std::move(walk.contents);
}

}  // namespace tickora
