// The notification names the navigation posts and observes. Names that other
// subsystems own as well are kept in this namespace so that a file may include
// both without the definitions meeting.
#pragma once

namespace tickora::navigation {

// The tab bar follows the pages opened: the page travels as the user info (its raw value).
inline constexpr const char* kDidSelectTabNotification = "didSelectTabNotification";
// Hides (true) or shows (false) the tab bar: a Boolean as the user info.
inline constexpr const char* kToggleTabBarVisibility = "ToggleTabBarVisibility";
inline constexpr const char* kNC_UpdateUnreadBadgeCount = "kNC_UpdateUnreadBadgeCount";
inline constexpr const char* kNC_unreadCount = "kNC_unreadCount";
inline constexpr const char* kNC_scrollToTopOrLoadedPreset = "kNC_scrollToTopOrLoadedPreset";
inline constexpr const char* kNC_scrollToTopOrLoadedPlaylist = "kNC_scrollToTopOrLoadedPlaylist";
inline constexpr const char* kNC_dismissBecauseLoadingImports = "kNC_dismissBecauseLoadingImports";
inline constexpr const char* kNC_practiceLogWillLoad = "kNC_practiceLogWillLoad";
inline constexpr const char* kNShowGoalListFromLibrary = "kNShowGoalListFromLibrary";
inline constexpr const char* kNShowPlaylist = "kNShowPlaylist";
inline constexpr const char* kNSongLookupPreset = "kNSongLookupPreset";
inline constexpr const char* kNSongLookupPlaylist = "kNSongLookupPlaylist";
inline constexpr const char* kNC_viewPresetsWithTag = "kNC_viewPresetsWithTag";
inline constexpr const char* kNC_viewPlaylistsWithTag = "kNC_viewPlaylistsWithTag";
inline constexpr const char* kNC_tagName = "kNC_tagName";
inline constexpr const char* kNC_showDailyJournal = "kNC_showDailyJournal";
inline constexpr const char* kAudioSession_willLoadTuner = "kAudioSession_willLoadTuner";
inline constexpr const char* kAudioSession_didDismissTuner = "kAudioSession_didDismissTuner";
// A tempo from outside (the desktop's intents): {"tempo": integer}; the main screen applies its limits.
inline constexpr const char* kNC_setTempo = "kNC_setTempo";
inline constexpr const char* kTempoKey = "tempo";
// The application delegate's: first step of resigning active, becoming active
// (object: the delegate), and the demo files' refresh on activation.
inline constexpr const char* kNC_applicationWillEnterBackground = "kNC_applicationWillEnterBackground";
inline constexpr const char* kDidBecomeActive = "didBecomeActive";
inline constexpr const char* kNC_updateDemoFiles = "kNC_updateDemoFiles";

}  // namespace tickora::navigation
