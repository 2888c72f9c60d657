/*
 * Maps the two enums to and from the names stored in files through two constant tables. rowOf and
 * the source rawValue index the tables by the enum's numeric value. The from-raw functions scan
 * the tables for an exact match and give nullopt for anything else.
 */
#include "exchange/files/TKImportExportDataType.h"

#include <array>
#include <utility>

namespace tickora {

namespace {

// One row per data type: the enum case, the name files store, and the singular shown to the user.
struct DataTypeRow {
    TKImportExportDataType type;
    const char* raw;
    const char* singular;
};

// Declaration order; the playlist kind says "Setlist" as the files always have.
constexpr std::array<DataTypeRow, 7> kDataTypes{{
    {TKImportExportDataType::presets, "ArchivePresets", "Preset"},
    {TKImportExportDataType::playlists, "ArchiveSetlist", "Playlist"},
    {TKImportExportDataType::practiceLog, "ArchivePracticeEvents", "Practice Event"},
    {TKImportExportDataType::files, "ArchiveFiles", "File"},
    {TKImportExportDataType::mixOfTypes, "ArchiveMixOfPresetsPlaylistsPracticeEvents", "Item"},
    {TKImportExportDataType::tempoAdvance, "TempoAdvance", "Tempo Advance Preset"},
    {TKImportExportDataType::unknownType, "unknownType", "Unknown Type"},
}};

// Kept in enum declaration order, because rawValue indexes this table by the case's value.
constexpr std::array<std::pair<TKDataSourceOrDestination, const char*>, 6> kSources{{
    {TKDataSourceOrDestination::notSet, "notSet"},
    {TKDataSourceOrDestination::demo, "demo"},
    {TKDataSourceOrDestination::library, "library"},
    {TKDataSourceOrDestination::store, "store"},
    {TKDataSourceOrDestination::backup, "backup"},
    {TKDataSourceOrDestination::shared, "shared"},
}};

// This relies on kDataTypes holding each case's row at the position of its enum value.
const DataTypeRow& rowOf(TKImportExportDataType type) {
    return kDataTypes[static_cast<std::size_t>(type)];
}

}  // namespace

const char* rawValue(TKImportExportDataType type) {
    return rowOf(type).raw;
}

// A linear scan with exact comparison, so "archivepresets" or "ArchivePresets " gives nullopt.
std::optional<TKImportExportDataType> importExportDataTypeFromRawValue(const std::string& raw) {
    for (const auto& row : kDataTypes)
        if (raw == row.raw) return row.type;
    return std::nullopt;
}

std::string displayNameForCount(TKImportExportDataType type, std::int64_t count) {
    std::string name = rowOf(type).singular;
    // Only counts of two or more take the plural: 0 and 1 give "Preset", 3 gives "Presets", and a
    // multiword singular just gets "s" ("Practice Events").
    if (count >= 2) name += "s";
    return name;
}

const char* rawValue(TKDataSourceOrDestination source) {
    return kSources[static_cast<std::size_t>(source)].second;
}

std::optional<TKDataSourceOrDestination> dataSourceOrDestinationFromRawValue(const std::string& raw) {
    for (const auto& [source, name] : kSources)
        if (raw == name) return source;
    return std::nullopt;
}

}  // namespace tickora
