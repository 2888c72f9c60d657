// Names on the notification bus that the library screen answers and no lower
// subsystem defines. The user-info key of a value-carrying name is the name.
#pragma once

namespace tickora {

// A playlist to load, by its creation date.
inline constexpr const char* kLoadSetlistWithCreatedDate = "loadSetlistWithCreatedDate";
// The playlist settings sheet saved its changes.
inline constexpr const char* kNC_playlistSettingsChanged = "kNC_playlistSettingsChanged";
inline constexpr const char* kNC_demoImportDidFinish = "kNC_demoImportDidFinish";

}  // namespace tickora
