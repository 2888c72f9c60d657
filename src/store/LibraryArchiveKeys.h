// The keys of a library file's container that the store writes when it packs
// presets, playlists or practice events on their own (the archive writer owns
// the other forms).
#pragma once

namespace tickora {

inline constexpr const char* kArchiveTypeKey = "kArchiveTypeKey";
inline constexpr const char* kArchiveGroupTag = "kArchiveGroupTag";
inline constexpr const char* kArchiveFiles = "ArchiveFiles";
inline constexpr const char* kArchivePresets = "ArchivePresets";
inline constexpr const char* kArchiveSetlist = "ArchiveSetlist";
inline constexpr const char* kArchivePracticeEvents = "ArchivePracticeEvents";
// The group label of an archive made without one (a private-use icon character);
// a user label holding it is never created on import.
inline constexpr const char* kNoGroupTag = "\uF01A";

}  // namespace tickora
