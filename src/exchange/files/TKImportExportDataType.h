// The vocabulary of library files: what a file (or one part of a mixed file)
// holds, where library data comes from or goes, and the counts one phase of an
// import reports. The raw values are what the files store, so they are matched
// exactly, letter case included: a near miss is no kind at all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tickora {

enum class TKImportExportDataType {
    presets,
    playlists,
    practiceLog,
    files,
    mixOfTypes,
    tempoAdvance,
    unknownType,
};

// "ArchivePresets", "ArchiveSetlist", ... as stored under the container's type key.
const char* rawValue(TKImportExportDataType type);
std::optional<TKImportExportDataType> importExportDataTypeFromRawValue(const std::string& raw);
// "Preset" for fewer than two, else "Presets" ("Practice Events", "Items").
std::string displayNameForCount(TKImportExportDataType type, std::int64_t count);

enum class TKDataSourceOrDestination {
    notSet,
    demo,
    library,
    store,
    backup,
    shared,
};

// The case's own name ("notSet", "demo", ...).
const char* rawValue(TKDataSourceOrDestination source);
std::optional<TKDataSourceOrDestination> dataSourceOrDestinationFromRawValue(const std::string& raw);

}  // namespace tickora
