/*
 * Builds the two dictionaries of built-in setting defaults: the main table and the notification
 * group. Each is a function-local static, built on its first call and then returned by reference,
 * so every caller shares the same table. The values are written with distinct literal types:
 * booleans, integers, doubles such as the 0.5 pans, one unsigned value and empty arrays. Both
 * tables are constant once built, and neither function takes any input.
 */
#include "preferences/DefaultTables.h"

#include "preferences/PreferenceKeys.h"

namespace tickora {

const Dictionary& mainDefaultsTable() {
    // A function-local static is initialised once, and C++ makes concurrent first calls wait for
    // that initialisation. The table is therefore built exactly once, even when several threads
    // ask for it at once.
    static const Dictionary table{
        {kDefault_mixAudioWithOthers, true},
        {kDefault_audioBusEnabled, false},
        {kDefault_shouldUseShortSounds, false},
        {kDefault_disableLongSounds, false},
        {kDefault_logAudioUnitState, false},
        {kDefault_statusBarVisible, false},
        {kPrefKey_flashEveryXNotes, 5},
        {kPrefKey_flashReset, 2},
        {kPrefKey_pendulumDisplayType, 3},
        {kPrefKey_defaultTempoNudge, 1},
        {kPrefKey_defaultTempoNudgeRememberedState, 1},
        {kPrefKey_defaultTempoNudgeHold, 0},
        {kPrefKey_countDownAlarm, 0},
        {kPrefKey_minSecondsToLog, 1},
        {kPrefKey_autoCapitalizeNames, false},
        {kPrefKey_playlistNudge, 0},
        {kPrefKey_defaultCountInBars, 0},
        {kDefault_defaultCountInBarsForPreset, 0},
        {kDefault_skipCountInWhenReached, true},
        {kDefault_tapTempoAllowed, false},
        {kDefault_tapTempoSound, 1},
        {kDefault_saveTempoChangeAutomatically, false},
        {kPrefKey_nextPrevQueue, 1},
        {kDefault_AutoLoadExternalLinks, false},
        {kPrefKey_flashWholeScreen, false},
        {kPrefKey_met0Pan, 0.5},
        {kPrefKey_met1Pan, 0.5},
        {kPrefKey_overlayPan, 0.5},
        {kDefault_volumeLimitingFactor, 1.0},
        {kDefault_autoSaveMixerVolumes, true},
        {kDefault_autoSaveEverything, true},
        {kDefault_BatterySavingMode, true},
        {kDefault_keyboardShortcutsEnabled, true},
        {kDefault_linkMasterToDeviceVolume, true},
        {kDefault_PlaylistSongFontSize, 16},
        {kPrefKey_amazingOn, 0},
        {kDefault_PlaylistItemAdderAppendTimeSig, true},
        {kDefault_dailyJournalFontSize, 14},
        {kPrefKey_leftySwitchSounds, 1},
        {kDefault_autoUpdateLibrarySettings, 0},
        {kDefault_autoUpdateSamePlaylistSettings, 0},
        {kDefault_autoUpdateOtherPlaylistSettings, 0},
        {kPrefKey_PDFMaxFontSize, 40},
        {kPrefKey_PDFNumbering, true},
        {kPrefKey_PDFSongKey, false},
        {kPrefKey_PDFBpmDisplay, false},
        {kPrefKey_PDFUpperCase, true},
        {kPrefKey_PDFtextMode, 0},
        {kPrefKey_usersCustomButtons, Array{}},
        {kPrefKey_FavouriteSounds, Array{}},
        {kPrefKey_userOrientationLock, 30u},
        {kPrefKey_presetSortType, 0},
        {kPrefKey_presetSortDirection, false},
        {kPrefKey_playlistSortType, 0},
        {kPrefKey_playlistSortDirection, false},
        {kPrefKey_polyrhythmTopNumber, 3},
        {kPrefKey_polyrhythmBottomNumber, 4},
    };
    // The reference refers to a static, so it stays valid for the rest of the program.
    return table;
}

// The notification keys are kept in a group of their own and follow the same build-once pattern as
// the main table.
const Dictionary& notificationDefaultsGroup() {
    static const Dictionary group{
        {kDefault_notificationsSystemHasAsked, false},
        {kPrefKey_notificationsRecordsEnabled, true},
        {kPrefKey_notificationsDailySummary, false},
        {kPrefKey_notificationsWeeklySummary, false},
        {kPrefKey_notificationsMonthlySummary, true},
        {kDefault_notificationsInbox, true},
        {kPrefKey_notificationsDailyReminderOn, false},
        {kPrefKey_notificationsMissedDays, 0},
        {kPrefKey_bestDay, 0},
    };
    return group;
}

}  // namespace tickora
