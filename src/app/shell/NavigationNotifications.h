// The notification names the navigation posts and observes. Those the main
// screen observes are its own (main/state/MainViewNotifications.h) and are named
// here too, so the navigation's code reads them from one place.
#pragma once

#include "main/state/MainViewNotifications.h"

namespace tickora::navigation {

// The main screen's: the lists it shows (filtered by "kNC_tagName"), the
// playlist, the daily journal, a tempo from outside, and the delegate's
// activation (object: the delegate) and demo files' refresh.
using tickora::kDidBecomeActive;
using tickora::kNC_setTempo;
using tickora::kNC_showDailyJournal;
using tickora::kNC_updateDemoFiles;
using tickora::kNC_viewPlaylistsWithTag;
using tickora::kNC_viewPresetsWithTag;
using tickora::kNShowPlaylist;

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
inline constexpr const char* kNSongLookupPreset = "kNSongLookupPreset";
inline constexpr const char* kNSongLookupPlaylist = "kNSongLookupPlaylist";
inline constexpr const char* kNC_tagName = "kNC_tagName";
inline constexpr const char* kAudioSession_willLoadTuner = "kAudioSession_willLoadTuner";
inline constexpr const char* kAudioSession_didDismissTuner = "kAudioSession_didDismissTuner";
// A tempo from outside (the desktop's intents, kNC_setTempo): {"tempo": integer};
// the main screen applies its limits.
inline constexpr const char* kTempoKey = "tempo";
// The application delegate's first step of resigning active.
inline constexpr const char* kNC_applicationWillEnterBackground = "kNC_applicationWillEnterBackground";

}  // namespace tickora::navigation
