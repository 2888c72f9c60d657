// Where a library file was made, read from the first characters of its name:
// "{backup}" by the backup exporter, "{shr}" and "{backupOwn}" by the share
// manager, "{lib}" by the maker's online library. The importer takes the source
// from the file's address in percent-encoded form, where the braces read "%7B"
// and "%7D".
#pragma once

#include <string>

#include "exchange/files/TKImportExportDataType.h"

namespace tickora {

inline constexpr const char* kBackupFileTag = "{backup}";
inline constexpr const char* kBackupOwnFileTag = "{backupOwn}";
inline constexpr const char* kSharedFileTag = "{shr}";
inline constexpr const char* kLibraryFileTag = "{lib}";
inline constexpr const char* kPresetsDemoFileName = "presetsDemo.zef";
inline constexpr const char* kPlaylistsDemoFileName = "playlistsDemo.zef";

// The tests in order: library, shared, demo file names, backup, "/store/", else notSet.
TKDataSourceOrDestination importSourceForFileAddress(const std::string& percentEncodedAddress);

}  // namespace tickora
