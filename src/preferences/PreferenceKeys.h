// Every user-defaults key of the settings. A key that begins "kDefault_" is named
// by its own text; the others are named kPrefKey_ followed by their text.
#pragma once

namespace tickora {

// Launch, display and logging.
inline constexpr const char* kDefault_shouldLaunchWithDefault = "kDefault_shouldLaunchWithDefault";
// Backs shouldLaunchWithGoalsDashboard, a switch; when it is on, launchSettingsDescription adds ",
// open to Goals Dashboard".
inline constexpr const char* kDefault_pageToShowAtLaunch = "kDefault_pageToShowAtLaunch";
// Backs shouldHideStatusBar; each assignment also posts a notification whose name is this same
// text, so renaming the key renames that notification.
inline constexpr const char* kDefault_statusBarVisible = "kDefault_statusBarVisible";
// Backs isFullScreenNotationOn, a plain switch with no announcement.
inline constexpr const char* kDefault_fullScreenNotation = "kDefault_fullScreenNotation";
// Holds a raw MinSecondsToLog value; a number that is no tabled case reads as
// MinSecondsToLog::everything.
inline constexpr const char* kPrefKey_minSecondsToLog = "minSecondsToLog";
// Not a Setting: read once at construction into libraryTab_ (fallback LibraryTabPage::presets) and
// rewritten as a raw integer by setLibraryTab.
inline constexpr const char* kDefault_libraryTab = "kDefault_libraryTab";

// Flashing, pendulum and note groups.
inline constexpr const char* kPrefKey_pendulumDisplayType = "pendulumDisplayType";
// Holds a raw FlashType integer for flashType, not a boolean; an untabled number reads as
// FlashType::playButton.
inline constexpr const char* kPrefKey_flashWholeScreen = "flashWholeScreen";
// Holds a raw FlashPeriod for flashPeriod, with fallback FlashPeriod::timeSignaturePulse.
inline constexpr const char* kPrefKey_flashEveryXNotes = "flashEveryXNotes";
// Holds a raw FlashReset; the value is also handed to AudioThreadSettings at construction and
// after every assignment.
inline constexpr const char* kPrefKey_flashReset = "flashReset";
// Backs highlightNoteGroups, a plain switch.
inline constexpr const char* kDefault_highlightNoteGroups = "kDefault_highlightNoteGroups";

// Tempo.
inline constexpr const char* kPrefKey_defaultTempoNudge = "defaultTempoNudge";
inline constexpr const char* kPrefKey_defaultTempoNudgeRememberedState = "defaultTempoNudgeRememberedState";
// Holds the raw DefaultTempoNudgeHold value; an untabled number reads as raw value 0.
inline constexpr const char* kPrefKey_defaultTempoNudgeHold = "defaultTempoNudgeHold";
// Backs shouldUseDefaultTempoNudgeForPlaylist, a switch.
inline constexpr const char* kPrefKey_playlistNudge = "playlistNudge";
// Backs isTapTempoOnMainPageEnabled.
inline constexpr const char* kDefault_tapTempoAllowed = "kDefault_tapTempoAllowed";
inline constexpr const char* kDefault_tapTempoSound = "kDefault_tapTempoSound";
inline constexpr const char* kDefault_decimalTempo = "kDefault_decimalTempo";
// Backs shouldAutoSaveTempoChanged, which starts off at every creation: assignments are stored
// under this key but never read back.
inline constexpr const char* kDefault_saveTempoChangeAutomatically = "kDefault_saveTempoChangeAutomatically";
inline constexpr const char* kPrefKey_countDownAlarm = "countDownAlarm";

// Rhythm editing.
inline constexpr const char* kPrefKey_leftySwitchSounds = "leftySwitchSounds";

// Audio and mixer.
inline constexpr const char* kPrefKey_met0Pan = "met0Pan";
// Backs seq1Pan, a level from 0 to 1; assignments post kNC_panChanged with item 1.
inline constexpr const char* kPrefKey_met1Pan = "met1Pan";
// Backs metronomePan, a level from 0 to 1 announced as pan item 2.
inline constexpr const char* kPrefKey_overlayPan = "overlayPan";
// Backs volumeLimitingFactor: a stored 0 is unusable because the range excludes its minimum, so it
// reads as the registered default when that is usable; assignments post pan item 3.
inline constexpr const char* kDefault_volumeLimitingFactor = "kDefault_volumeLimitingFactor";
inline constexpr const char* kDefault_shouldUseShortSounds = "kDefault_shouldUseShortSounds";
// Backs disableLoadingLongSoundsIntoMemory.
inline constexpr const char* kDefault_disableLongSounds = "kDefault_disableLongSounds";
inline constexpr const char* kDefault_logAudioUnitState = "kDefault_logAudioUnitState";
// Backs isHapticOn.
inline constexpr const char* kDefault_hapticFeedback = "kDefault_hapticFeedback";
// Backs autoSaveMixerVolumes, which starts off at every creation whatever this key holds.
inline constexpr const char* kDefault_autoSaveMixerVolumes = "kDefault_autoSaveMixerVolumes";
inline constexpr const char* kDefault_autoSaveEverything = "kDefault_autoSaveEverything";
inline constexpr const char* kDefault_linkMasterToDeviceVolume = "kDefault_linkMasterToDeviceVolume";
// Backs isAudioBusEnabled; assignments post a notification named by this same text.
inline constexpr const char* kDefault_audioBusEnabled = "kDefault_audioBusEnabled";
// Backs mixAudioWithOthers; assignments post kAudioSession_reset, not a notification of this name.
inline constexpr const char* kDefault_mixAudioWithOthers = "kDefault_mixAudioWithOthers";
inline constexpr const char* kDefault_BatterySavingMode = "kDefault_BatterySavingMode";

// Polyrhythms, rates display and sound buttons.
inline constexpr const char* kPrefKey_polyrhythmGridSwitchState = "polyrhythmGridSwitchState";
// Backs polyrhythmsBaseRate; only integers from 1 to 99 are usable.
inline constexpr const char* kPrefKey_polyrhythmBottomNumber = "polyrhythmBottomNumber";
// Backs polyrhythmsPolyRate, with the same 1 to 99 range as the base rate.
inline constexpr const char* kPrefKey_polyrhythmTopNumber = "polyrhythmTopNumber";
// Holds a raw RatesDisplayType, with fallback RatesDisplayType::separateCircles.
inline constexpr const char* kDefault_ratesDisplayType = "kDefault_ratesDisplayType";
// Holds a raw RatesDisplayTypeNumbers, with fallback counting.
inline constexpr const char* kDefault_ratesDisplayNumbers = "kDefault_ratesDisplayNumbers";
// Holds a raw RatesDisplayPosition, with fallback fullScreen.
inline constexpr const char* kDefault_ratesDisplayPosition = "kDefault_ratesDisplayPosition";
// Backs show4SoundButtons.
inline constexpr const char* kPrefKey_show4Buttons = "show4Buttons";
// Backs useCompoundTimeSignature.
inline constexpr const char* kDefault_CompoundTimeSigOn = "kDefault_CompoundTimeSigOn";
inline constexpr const char* kPrefKey_usersCustomButtons = "usersCustomButtons";
inline constexpr const char* kPrefKey_FavouriteSounds = "FavouriteSounds";

// Names, count-in, links and playlists.
inline constexpr const char* kPrefKey_autoCapitalizeNames = "autoCapitalizeNames";
// Stored one lower than defaultCountInBars reads: stored 0 reads as 1 bar, writing 4 stores 3, and
// only stored values from 0 to 998 are usable.
inline constexpr const char* kPrefKey_defaultCountInBars = "defaultCountInBars";
inline constexpr const char* kDefault_skipCountInWhenReached = "kDefault_skipCountInWhenReached";
// Backs defaultCountInBarsForPreset, stored with no offset; values from 0 to 999 are usable.
inline constexpr const char* kDefault_defaultCountInBarsForPreset = "kDefault_defaultCountInBarsForPreset";
// Backs autoLoadExternalLinksInSplitScreen.
inline constexpr const char* kDefault_AutoLoadExternalLinks = "kDefault_AutoLoadExternalLinks";
inline constexpr const char* kDefault_forScoreMode = "kDefault_forScoreMode";
// Backs shouldWaitForNextCycle, a switch.
inline constexpr const char* kPrefKey_nextPrevQueue = "nextPrevQueue";
// Shared by the showTouches setting and the theme set-up that switches the
// touch indicator at launch.
inline constexpr const char* kDefault_showTouches = "kDefault_showTouches";
// This key and the next two hold raw AutoSaveSiblingType values for the library, the same playlist
// and other playlists; each falls back to AutoSaveSiblingType::ask.
inline constexpr const char* kDefault_autoUpdateLibrarySettings = "kDefault_autoUpdateLibrarySettings";
inline constexpr const char* kDefault_autoUpdateSamePlaylistSettings =
    "kDefault_autoUpdateSamePlaylistSettings";
inline constexpr const char* kDefault_autoUpdateOtherPlaylistSettings =
    "kDefault_autoUpdateOtherPlaylistSettings";
// Backs autoAdvanceSound, a count where any non-negative integer is usable.
inline constexpr const char* kPrefKey_amazingOn = "amazingOn";
inline constexpr const char* kDefault_PlaylistSongFontSize = "kDefault_PlaylistSongFontSize";
inline constexpr const char* kDefault_PlaylistItemAdderAppendTimeSig =
    "kDefault_PlaylistItemAdderAppendTimeSig";
inline constexpr const char* kDefault_dailyJournalFontSize = "kDefault_dailyJournalFontSize";

// Playlist PDF export.
inline constexpr const char* kPrefKey_PDFNumbering = "PDFNumbering";
// Backs isPDFSongKeyEnabled.
inline constexpr const char* kPrefKey_PDFSongKey = "PDFSongKey";
// Backs isPDFTempoEnabled.
inline constexpr const char* kPrefKey_PDFBpmDisplay = "PDFBpmDisplay";
inline constexpr const char* kPrefKey_PDFUpperCase = "PDFUpperCase";
// Backs PDFMaxFontSize; usable values run from 1 to 1000.
inline constexpr const char* kPrefKey_PDFMaxFontSize = "PDFMaxFontSize";
// Holds a raw PDFPlaylistTextMode for PDFLongTitleHandlingMode, with fallback truncateEnd.
inline constexpr const char* kPrefKey_PDFtextMode = "PDFtextMode";

// Keyboard and notifications.
inline constexpr const char* kDefault_keyboardShortcutsEnabled = "kDefault_keyboardShortcutsEnabled";
inline constexpr const char* kDefault_notificationsSystemHasAsked = "kDefault_notificationsSystemHasAsked";
// Backs isNotificationAchievementsOn.
inline constexpr const char* kPrefKey_notificationsRecordsEnabled = "notificationsRecordsEnabled";
inline constexpr const char* kPrefKey_notificationsDailySummary = "notificationsDailySummary";
inline constexpr const char* kPrefKey_notificationsWeeklySummary = "notificationsWeeklySummary";
inline constexpr const char* kPrefKey_notificationsMonthlySummary = "notificationsMonthlySummary";
inline constexpr const char* kPrefKey_notificationsDailyReminderOn = "notificationsDailyReminderOn";
// Backs isNotificationInboxMessagesOn.
inline constexpr const char* kDefault_notificationsInbox = "kDefault_notificationsInbox";
// Holds a raw MissedPracticeReminder, with fallback noReminders.
inline constexpr const char* kPrefKey_notificationsMissedDays = "notificationsMissedDays";
// Backs notificationDailyReminderTime as a date; with neither a usable stored date nor a usable
// registered date, it reads createdAt_.
inline constexpr const char* kPrefKey_notificationDailyTime = "notificationDailyTime";
// Backs notificationReminderOnGoalDaysOnly.
inline constexpr const char* kDefault_notificationsDailyReminderGoalsOnly =
    "kDefault_notificationsDailyReminderGoalsOnly";
inline constexpr const char* kPrefKey_bestDay = "bestDay";

// Colours.
inline constexpr const char* kDefault_Seq1CircleColor = "kDefault_Seq1CircleColor";
// Falls back to system red; assignments post the kDefault_Seq1CircleColor notification, as all
// three circle colours do.
inline constexpr const char* kDefault_Seq2CircleColor = "kDefault_Seq2CircleColor";
// Falls back to system green and also announces through kDefault_Seq1CircleColor.
inline constexpr const char* kDefault_TimeSigCircleColor = "kDefault_TimeSigCircleColor";
// This colour and the next two post kNC_updateBigNumbersColors; their fallbacks are white text, a
// black background and white detail.
inline constexpr const char* kDefault_BigNumberTextColor = "kDefault_BigNumberTextColor";
inline constexpr const char* kDefault_BigNumberBGColor = "kDefault_BigNumberBGColor";
inline constexpr const char* kDefault_BigNumberDetailTextColor = "kDefault_BigNumberDetailTextColor";
// Backs bigNumbersAlpha, a level from 0 to 1 with no announcement.
inline constexpr const char* kPrefKey_bigNumberAlpha = "bigNumberAlpha";

// Orientation and sorting.
inline constexpr const char* kPrefKey_userOrientationLock = "userOrientationLock";
// When neither the key nor its registered default holds a usable number, this reads raw value 0 if
// that is a tabled case; PresetSortBy::created is used only when the number is untabled.
inline constexpr const char* kPrefKey_presetSortType = "presetSortType";
// Backs presetSortAscending, a switch.
inline constexpr const char* kPrefKey_presetSortDirection = "presetSortDirection";
// Follows the same rule of reading a missing key as zero, with fallback PlaylistSortBy::created.
inline constexpr const char* kPrefKey_playlistSortType = "playlistSortType";
inline constexpr const char* kPrefKey_playlistSortDirection = "playlistSortDirection";
// Follows the same rule of reading a missing key as zero, with fallback GoalsSortBy::date.
inline constexpr const char* kPrefKey_goalSortType = "goalSortType";
inline constexpr const char* kPrefKey_goalSortDirection = "goalSortDirection";

// Song markup.
inline constexpr const char* kPrefKey_leftHandButtonKey = "leftHandButtonKey";
// Backs markupClick, a switch.
inline constexpr const char* kDefault_MarkupClick = "kDefault_MarkupClick";

// Mirrored through the cloud key-value store, and date stamps.
inline constexpr const char* kDefault_readInboxItems = "kDefault_readInboxItems";
inline constexpr const char* kDefault_deletedInboxItems = "kDefault_deletedInboxItems";
inline constexpr const char* kPrefKey_UserLastOpenedPracticeLog = "UserLastOpenedPracticeLog";

}  // namespace tickora
