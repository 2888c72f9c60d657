// The user-defaults keys the application shell's records own.
#pragma once

namespace tickora {

// The build string and version integer of the last launch (start-up tasks).
inline constexpr const char* kDefault_lastCheckedBuildString = "lastCheckedBuildString";
inline constexpr const char* kDefault_VersionLastOpened = "kDefault_VersionLastOpened";
// When the output unit was last logged as started (diagnostics log).
inline constexpr const char* kDefault_AudioUnitStartTime = "AudioUnitStartTime";
// Creation dates of the preset and playlist to load at the next launch.
inline constexpr const char* kDefault_loadedPreset = "loadedPreset";
inline constexpr const char* kDefault_loadedSetlist = "loadedSetlist";

// Launches and activations counted, and when the application last resigned
// active (application delegate).
inline constexpr const char* kDefault_AppDidLaunchCount = "kDefault_AppDidLaunchCount";
inline constexpr const char* kDefault_AppBecameActiveCount = "kDefault_AppBecameActiveCount";
inline constexpr const char* kDefault_appEnteredBackground = "kDefault_appEnteredBackground";

}  // namespace tickora
