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

// The root dictionary of an archive's bytes; anything else reads as the
// "fault" dictionary, which has no type and so adds nothing. The archives of a
// mix share the file's fixed allowance of decoded size, each beyond its own
// multiple of its size: with an allowance each, a few megabytes of nested
// archives could stand for gigabytes of records.
Dictionary rootDictionaryOf(const Data& bytes, const LibraryArchiveLimits& limits, bool nested,
                            bool* unreadable = nullptr) {
    KeyedArchiveLimits archiveLimits;
    archiveLimits.maxDepth = limits.maxDepth;
    if (nested) archiveLimits.expansionAllowance /= std::max<std::size_t>(limits.maxNestedArchives, 1);
    auto root = KeyedUnarchiver::unarchivedObjectFromData(bytes, archiveLimits);
    if (root.ok() && root->isDictionary()) return *root->asDictionary();
    if (unreadable) *unreadable = true;
    if (!root.ok()) devlog("Library file not read: %s", root.error().localizedDescription.c_str());
    DevLog::write("Couldn't unzip data");
    return Dictionary{{"fault", Value("fault")}};
}

const Array* arrayUnder(const Dictionary& dictionary, const char* key) {
    const auto it = dictionary.find(key);
    return it == dictionary.end() ? nullptr : it->second.asArray();
}

Error tooMany(const char* what, std::size_t limit) {
    return Error(kLibraryArchiveErrorDomain, LibraryArchiveReader::kTooManyRecords,
                 std::string("The file holds more than ") + std::to_string(limit) + " " + what + ".");
}

// Sorts one dictionary's records into the contents; a mix is handled by the caller.
std::optional<Error> takeRecords(ArchiveWalk& walk, TKImportExportDataType type,
                                 const Dictionary& dictionary) {
    auto& contents = walk.contents;
    const char* payloadKey = rawValue(type);
    const Array* records = arrayUnder(dictionary, payloadKey);
    switch (type) {
        case TKImportExportDataType::presets:
        case TKImportExportDataType::playlists: {
            ++contents.importableArchives;
            const bool presets = type == TKImportExportDataType::presets;
            const std::size_t limit = presets ? walk.limits.maxPresets : walk.limits.maxPlaylists;
            if (records && records->size() > limit) return tooMany(presets ? "presets" : "playlists", limit);
            if (records) {
                (presets ? contents.presets : contents.playlists) = *records;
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
            contents.practiceEvents.insert(contents.practiceEvents.end(), records->begin(), records->end());
            return std::nullopt;
        default:
            return std::nullopt;  // attached files alone, setlists of other apps, unknown: nothing to import
    }
}

// One dictionary at `level` 0 (the file) or 1 (an item of a mix).
std::optional<Error> walkDictionary(ArchiveWalk& walk, const Dictionary& dictionary, int level) {
    ++walk.contents.archivesRead;
    const auto typeEntry = dictionary.find(kArchiveTypeKey);
    if (typeEntry == dictionary.end()) return std::nullopt;  // no type: nothing from it
    const std::string* typeString = typeEntry->second.asString();
    const auto type = typeString ? importExportDataTypeFromRawValue(*typeString) : std::nullopt;
    if (!type) {
        DevLog::write(kUnknownDataTypeMessage);
        return Error(kLibraryArchiveErrorDomain, LibraryArchiveReader::kUnknownDataType,
                     kUnknownDataTypeMessage);
    }
    if (*type != TKImportExportDataType::mixOfTypes) return takeRecords(walk, *type, dictionary);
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
        if (auto error = walkDictionary(walk, rootDictionaryOf(*bytes, walk.limits, true), level + 1))
            return error;
    }
    return std::nullopt;
}

}  // namespace

Result<LibraryArchiveContents> LibraryArchiveReader::read(const Data& bytes,
                                                          const LibraryArchiveLimits& limits) {
    ArchiveWalk walk{limits, {}, 0};
    const Dictionary root = rootDictionaryOf(bytes, limits, false, &walk.contents.unreadable);
    if (auto error = walkDictionary(walk, root, 0)) return *error;
    return std::move(walk.contents);
}

}  // namespace tickora
