// What the records of presets and playlists share inside library files: an
// entity's attribute dictionary, the label-name lists, and the keyed archive
// that packs a list of records with its group label and attached files.
#pragma once

#include <optional>
#include <string>
#include <vector>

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

}  // namespace tickora
