// Notifications the main screen observes that the screens and services around
// it post: the library, the practice log, the settings, the tempo keypad, the
// launch and the session timer.
#pragma once

namespace tickora {

inline constexpr const char* kTimerSecondElapsed = "timerSecondElapsed";
inline constexpr const char* kNC_hideBottomBar = "kNC_hideBottomBar";
inline constexpr const char* kNC_practiceLogDidClose = "kNC_practiceLogDidClose";
inline constexpr const char* kTriggerMVCmethod = "triggerMVCmethod";
inline constexpr const char* kNShowPlaylist = "kNShowPlaylist";
inline constexpr const char* kNC_viewPresetsWithTag = "kNC_viewPresetsWithTag";
inline constexpr const char* kNC_viewPlaylistsWithTag = "kNC_viewPlaylistsWithTag";
inline constexpr const char* kNC_setTempo = "kNC_setTempo";
inline constexpr const char* kLibraryViewDidLoad = "libraryViewDidLoad";
inline constexpr const char* kNC_PresetRenamed = "kNC_PresetRenamed";
inline constexpr const char* kNC_preferencesUpdated = "kNC_preferencesUpdated";
inline constexpr const char* kNC_updateDisplaySettings = "kNC_updateDisplaySettings";
inline constexpr const char* kNC_updateAirturnKeyCommands = "kNC_updateAirturnKeyCommands";
inline constexpr const char* kNCTempoEntryFinished = "kNCTempoEntryFinished";
inline constexpr const char* kNC_updateDemoFiles = "kNC_updateDemoFiles";
inline constexpr const char* kDidFinishLaunchingWithNoOptions = "didFinishLaunchingWithNoOptions";
inline constexpr const char* kDidBecomeActive = "didBecomeActive";
inline constexpr const char* kNC_showDailyJournal = "kNC_showDailyJournal";
inline constexpr const char* kNCselectedPlaylistItemsChanged = "kNCselectedPlaylistItemsChanged";

}  // namespace tickora
