// What the records of presets and playlists share inside library files: an
// entity's attribute dictionary, the label-name lists, and the keyed archive
// that packs a list of records with its group label and attached files.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/Value.h"
#include "platform/objectstore/ManagedObject.h"
#include "store/LibraryArchiveKeys.h"

namespace tickora {

// Every attribute by name, null where it has no value.
Dictionary attributeValuesOf(const ManagedObject& object);
// The texts of a list of names under `key`; none when the key is missing.
std::vector<std::string> namesInRecord(const Dictionary& record, const char* key);
// {kArchiveTypeKey: kind, kind: records, kArchiveGroupTag: the label (kNoGroupTag
// when none or empty), "ArchiveFiles" when there are files} as a keyed archive;
// nothing when it cannot be encoded (logged).
std::optional<Data> archiveOfRecords(const char* kind, Array records,
                                     const std::optional<std::string>& groupTag, std::optional<Value> files);

// The same archive written straight into `file`, for backups of a whole
// library: the records are made one at a time by `recordAt` (0 to count - 1;
// none leaves that one out) and dropped once written, and the attached files'
// zip is copied in from `filesZip`. So only one record is in memory at a time.
Status writeArchiveOfRecords(const char* kind, std::size_t count,
                             const std::function<std::optional<Dictionary>(std::size_t)>& recordAt,
                             const std::optional<std::string>& groupTag,
                             const std::optional<std::filesystem::path>& filesZip,
                             const std::filesystem::path& file);

}  // namespace tickora
