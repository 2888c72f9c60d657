/*
 * Builds library-file records and their keyed archive in two ways: archiveOfRecords packs a record
 * list already in memory and returns the encoded data, while writeArchiveOfRecords asks recordAt
 * for each record and encodes it into the file writer as it goes. Both label the archive through
 * groupLabel, so a missing or empty group tag is written as kNoGroupTag.
 */
#include "store/LibraryArchive.h"

#include <algorithm>

#include "platform/DevLog.h"
#include "platform/data/KeyedArchiveFileWriter.h"
#include "platform/data/KeyedArchiver.h"

namespace tickora {

namespace {

std::string groupLabel(const std::optional<std::string>& groupTag) {
    return groupTag && !groupTag->empty() ? *groupTag : kNoGroupTag;
}

}  // namespace

Dictionary attributeValuesOf(const ManagedObject& object) {
    Dictionary values;
    for (const AttributeDescription& attribute : object.entity().attributes())
        values[attribute.name] = object.valueForKey(attribute.name);
    return values;
}

std::vector<std::string> namesInRecord(const Dictionary& record, const char* key) {
    std::vector<std::string> names;
    const auto it = record.find(key);
    // A missing key, or a value that is not an array, gives an empty list; each entry is turned
    // into text with toString, whatever its type.
    if (it == record.end() || !it->second.asArray()) return names;
    for (const Value& name : *it->second.asArray()) names.push_back(name.toString());
    return names;
}

std::optional<Data> archiveOfRecords(const char* kind, Array records,
                                     const std::optional<std::string>& groupTag, std::optional<Value> files) {
    Dictionary archive{{kArchiveTypeKey, Value(kind)},
                       {kind, Value(std::move(records))},
                       {kArchiveGroupTag, Value(groupLabel(groupTag))}};
    if (files) archive[kArchiveFiles] = std::move(*files);
    auto data = KeyedArchiver::archivedDataWithRootObject(Value(std::move(archive)));
    if (!data) {
        DevLog::write(std::string("Could not archive ") + kind + ": " + data.error().localizedDescription);
        return std::nullopt;
    }
    return std::move(*data);
}

Status writeArchiveOfRecords(const char* kind, std::size_t count,
                             const std::function<std::optional<Dictionary>(std::size_t)>& recordAt,
                             const std::optional<std::string>& groupTag,
                             const std::optional<std::filesystem::path>& filesZip,
                             const std::filesystem::path& file) {
    KeyedArchiveFileWriter writer(file);
    std::vector<KeyedArchiveFileWriter::Uid> records;
    records.reserve(count);
    // A record for which recordAt returns nothing is skipped, so the encoded array can hold fewer
    // than count entries.
    for (std::size_t i = 0; i < count; ++i)
        if (auto record = recordAt(i)) records.push_back(writer.encode(Value(std::move(*record))));
    // In the order the in-memory archive has them (a dictionary's keys sorted).
    std::vector<std::pair<std::string_view, KeyedArchiveFileWriter::Uid>> entries;
    if (filesZip) entries.emplace_back(kArchiveFiles, writer.encodeFileContents(*filesZip));
    entries.emplace_back(kArchiveGroupTag, writer.encode(Value(groupLabel(groupTag))));
    entries.emplace_back(kArchiveTypeKey, writer.encode(Value(kind)));
    entries.emplace_back(kind, writer.encodeArray(records));
    // Pairs compare by key text first, so the dictionary's keys end up in ascending order
    // whichever kind is passed in.
    std::sort(entries.begin(), entries.end());
    // The dictionary is encoded last, after every value it refers to; finish gets its uid, and a
    // failing status is logged before being returned.
    const Status written = writer.finish(writer.encodeDictionary(entries));
    if (!written) DevLog::write(std::string("Could not archive ") + kind + ": " + written.error().localizedDescription);
    return written;
}

}  // namespace tickora
