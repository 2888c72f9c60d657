/*
 * Opens a library file as a keyed archive and fills LibraryFileRecords with lists of records that
 * are decoded later, not with values. open opens the root, and walkArchive reads its type: a
 * single kind goes to takeRecords, while each data item of a mix is opened as a nested archive
 * over the same buffer and walked at level 1. One ArchiveWalk carries the limits, the results and
 * the nested count through the whole file, and read then decodes every list into plain values.
 */
#include "exchange/files/LibraryArchiveReader.h"

#include <algorithm>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "exchange/files/TKImportExportDataType.h"
#include "platform/DevLog.h"
#include "platform/data/KeyedArchiveReader.h"
#include "store/LibraryArchiveKeys.h"

namespace tickora {

namespace {

using Ref = KeyedArchiveReader::Ref;

// nestedArchives counts the nested archives opened across the file against maxNestedArchives.
struct ArchiveWalk {
    const LibraryArchiveLimits& limits;
    LibraryFileRecords contents;
    std::size_t nestedArchives = 0;
};

// One archive of the file, its root dictionary's entries found (the last of
// equal keys counts) and nothing else decoded yet.
struct OpenArchive {
    // Shared, so every LibraryRecordList built from this archive holds the reader.
    std::shared_ptr<KeyedArchiveReader> reader;
    std::map<std::string, Ref> entries;

    std::optional<Ref> entry(const std::string& key) const {
        const auto it = entries.find(key);
        return it == entries.end() ? std::nullopt : std::optional(it->second);
    }
};

// The root dictionary of an archive; anything else reads as no archive, which
// has no type and so adds nothing. The archives of a mix share the file's fixed
// allowance of decoded size, each beyond its own multiple of its size: with an
// allowance each, a few megabytes of nested archives could stand for gigabytes
// of records.
std::optional<OpenArchive> openArchive(const std::shared_ptr<const Data>& file,
                                       std::span<const std::uint8_t> bytes,
                                       const LibraryArchiveLimits& limits, bool nested,
                                       bool* unreadable = nullptr) {
    KeyedArchiveLimits archiveLimits;
    archiveLimits.maxDepth = limits.maxDepth;
    // With the default of 64, each nested archive gets one sixty-fourth of the allowance; the max
    // keeps a limit of 0 from dividing by zero.
    if (nested) archiveLimits.expansionAllowance /= std::max<std::size_t>(limits.maxNestedArchives, 1);
    auto reader = KeyedArchiveReader::open(file, bytes, archiveLimits);
    if (reader) {
        auto shared = std::make_shared<KeyedArchiveReader>(std::move(reader).value());
        if (auto entries = shared->dictionaryEntries(shared->root())) {
            OpenArchive archive{shared, {}};
            for (auto& [key, value] : *entries) archive.entries.insert_or_assign(std::move(key), value);
            return archive;
        }
    }
    // Only the root's call passes the flag, so a nested archive never marks the file unreadable.
    if (unreadable) *unreadable = true;
    if (!reader) devlog("Library file not read: %s", reader.error().localizedDescription.c_str());
    DevLog::write("Couldn't unzip data");
    return std::nullopt;
}

// tooMany("presets", 100000) gives "The file holds more than 100000 presets.".
Error tooMany(const char* what, std::size_t limit) {
    return Error(kLibraryArchiveErrorDomain, LibraryArchiveReader::kTooManyRecords,
                 std::string("The file holds more than ") + std::to_string(limit) + " " + what + ".");
}

// The records of a list, less those holding a damaged value, which are counted.
LibraryRecordList soundRecords(const OpenArchive& archive, const std::vector<Ref>& list,
                               std::size_t& refused) {
    std::vector<Ref> kept;
    kept.reserve(list.size());
    // refused is a running total across lists, so the log reports this list's share as the
    // difference.
    const std::size_t refusedBefore = refused;
    for (Ref record : list) {
        if (archive.reader->holdsDamagedValue(record))
            ++refused;
        else
            kept.push_back(record);
    }
    if (refused > refusedBefore) devlog("Records refused for damaged values: %zu", refused - refusedBefore);
    return LibraryRecordList(archive.reader, std::move(kept));
}

// Sorts one dictionary's records into the contents; a mix is handled by the caller.
std::optional<Error> takeRecords(ArchiveWalk& walk, TKImportExportDataType type, const OpenArchive& archive) {
    // Every preset, playlist or practice-log archive counts as importable, even without its list.
    // A later presets or playlists list replaces the earlier one, while practice events are
    // appended. Limits are checked before damaged records are left out.
    auto& contents = walk.contents;
    const auto listRef = archive.entry(rawValue(type));
    const auto records = listRef ? archive.reader->arrayItems(*listRef) : std::nullopt;
    switch (type) {
        case TKImportExportDataType::presets:
        case TKImportExportDataType::playlists: {
            ++contents.importableArchives;
            const bool presets = type == TKImportExportDataType::presets;
            const std::size_t limit = presets ? walk.limits.maxPresets : walk.limits.maxPlaylists;
            if (records && records->size() > limit) return tooMany(presets ? "presets" : "playlists", limit);
            if (records) {
                (presets ? contents.presets : contents.playlists) =
                    soundRecords(archive, *records, contents.refusedRecords);
                (presets ? contents.hasPresetList : contents.hasPlaylistList) = true;
            }
            if (const auto files = archive.entry(kArchiveFiles)) {
                auto zip = archive.reader->decode(*files);
                if (zip && zip->asData()) contents.attachedFileZips.push_back(std::move(*zip->asData()));
            }
            return std::nullopt;
        }
        case TKImportExportDataType::practiceLog:
            ++contents.importableArchives;
            if (!records) return std::nullopt;
            contents.hasPracticeEventList = true;
            // This is written as the room left, which cannot overflow, since events are appended
            // only after passing it. Example: with 1,999,990 events held, a list of 11 exceeds the
            // 10 left and fails.
            if (records->size() > walk.limits.maxPracticeEvents - contents.practiceEvents.size())
                return tooMany("practice events", walk.limits.maxPracticeEvents);
            contents.practiceEvents.append(soundRecords(archive, *records, contents.refusedRecords));
            return std::nullopt;
        default:
            return std::nullopt;  // attached files alone, setlists of other apps, unknown: nothing to import
    }
}

// One dictionary at `level` 0 (the file) or 1 (an item of a mix).
std::optional<Error> walkArchive(ArchiveWalk& walk, const OpenArchive& archive, int level) {
    // Counted before the type is read, so a dictionary with no type still counts.
    ++walk.contents.archivesRead;
    const auto typeEntry = archive.entry(kArchiveTypeKey);
    if (!typeEntry) return std::nullopt;  // no type: nothing from it
    const auto typeValue = archive.reader->decode(*typeEntry);
    const std::string* typeString = typeValue ? typeValue->asString() : nullptr;
    // A type value that is not a string fails the file like an unknown type string.
    const auto type = typeString ? importExportDataTypeFromRawValue(*typeString) : std::nullopt;
    if (!type) {
        DevLog::write(kUnknownDataTypeMessage);
        return Error(kLibraryArchiveErrorDomain, LibraryArchiveReader::kUnknownDataType,
                     kUnknownDataTypeUserMessage);
    }
    if (*type != TKImportExportDataType::mixOfTypes) return takeRecords(walk, *type, archive);
    if (level > 0) return std::nullopt;  // mixes are expanded one level only

    const auto listRef = archive.entry(rawValue(*type));
    const auto items = listRef ? archive.reader->arrayItems(*listRef) : std::nullopt;
    if (!items) {
        devlog("A mixed library file without its list of archives");
        return std::nullopt;
    }
    for (Ref item : *items) {
        // Items with no data in place are skipped and do not count toward the limit.
        const auto bytes = archive.reader->dataInPlace(item);
        if (!bytes) continue;
        // With the default limit, the 65th data item fails the whole file.
        if (++walk.nestedArchives > walk.limits.maxNestedArchives)
            return Error(
                kLibraryArchiveErrorDomain, LibraryArchiveReader::kTooManyArchives,
                "The file holds more than " + std::to_string(walk.limits.maxNestedArchives) + " archives.");
        const auto nested = openArchive(archive.reader->buffer(), *bytes, walk.limits, true);
        if (!nested) {
            // walkArchive does not run for it, so it is counted here instead.
            ++walk.contents.archivesRead;  // read, and found to hold nothing
            continue;
        }
        // The first error from a nested archive ends the walk, and everything gathered is
        // discarded.
        if (auto error = walkArchive(walk, *nested, level + 1)) return error;
    }
    return std::nullopt;
}

}  // namespace

// A null file becomes an empty buffer, which does not open: the result is marked unreadable with
// one archive read and no error. Only an unknown type or an exceeded limit makes open fail.
Result<LibraryFileRecords> LibraryArchiveReader::open(std::shared_ptr<const Data> file,
                                                      const LibraryArchiveLimits& limits) {
    ArchiveWalk walk{limits, {}, 0};
    if (!file) file = std::make_shared<const Data>();
    const std::span<const std::uint8_t> bytes(*file);
    const auto root = openArchive(file, bytes, limits, false, &walk.contents.unreadable);
    if (!root) {
        ++walk.contents.archivesRead;
        return std::move(walk.contents);
    }
    if (auto error = walkArchive(walk, *root, 0)) return *error;
    return std::move(walk.contents);
}

// The bytes are copied into a shared buffer and the three lists are decoded in full; the first
// list that fails to decode fails the whole read, and the counts and flags are copied across as
// they are.
Result<LibraryArchiveContents> LibraryArchiveReader::read(const Data& bytes,
                                                          const LibraryArchiveLimits& limits) {
    auto records = open(std::make_shared<const Data>(bytes), limits);
    if (!records) return records.error();
    LibraryArchiveContents contents;
    for (auto [from, to] : {std::pair{&records->presets, &contents.presets},
                            std::pair{&records->playlists, &contents.playlists},
                            std::pair{&records->practiceEvents, &contents.practiceEvents}}) {
        auto all = from->takeAll();
        if (!all) return all.error();
        *to = std::move(all).value();
    }
    contents.attachedFileZips = std::move(records->attachedFileZips);
    contents.archivesRead = records->archivesRead;
    contents.importableArchives = records->importableArchives;
    contents.unreadable = records->unreadable;
    contents.refusedRecords = records->refusedRecords;
    contents.hasPresetList = records->hasPresetList;
    contents.hasPlaylistList = records->hasPlaylistList;
    contents.hasPracticeEventList = records->hasPracticeEventList;
    return contents;
}

}  // namespace tickora
