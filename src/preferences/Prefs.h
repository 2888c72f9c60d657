// The settings as class operations, for the classes that neither hold nor observe
// the settings object. Every read is the settings object's value in memory; every
// write goes through the settings object, which stores and announces it. Only
// setLibraryTab and supportedInterfaceOrientations also reach the user defaults.
//
// flashResetChoice is the one operation the real-time audio thread calls: it
// reads a lock-free atomic copy, allocates nothing, and never creates the
// settings object. Every other operation belongs to the main thread.
#pragma once

#include <cstdint>

#include "platform/Date.h"
#include "preferences/RGBAColor.h"

namespace tickora {

class Prefs {
  public:
    Prefs() = delete;

    // Switches; where the name differs from the setting's, the comment names it.
    static bool shouldLaunchWithDefaultPreset();
    static bool shouldLaunchWithGoalsDashboard();
    static bool defaultToSkipWhenReached();  // shouldSkipCountInWhenReached
    static bool highlightNoteGroups();
    static bool isTapTempoOnMainPageEnabled();
    static bool shouldUseDefaultTempoNudgeForPlaylist();
    static bool linkToMasterDeviceVolume();  // linkMasterToDeviceVolume
    static bool autoSaveMixerVolumes();
    static bool shouldUseShortSounds();
    static bool disableLoadingLongSoundsIntoMemory();
    static bool isHapticOn();
    static bool isShowing4SoundButtons();  // show4SoundButtons
    static bool isFullScreenNotationOn();
    static bool shouldHideStatusBar();
    static bool batterySavingMode();
    static bool shouldWaitForNextCycle();
    static bool autoLoadExternalLinksInSplitScreen();
    static bool forScoreMode();
    static bool isPDFNumberingEnabled();
    static bool isPDFSongKeyEnabled();
    static bool isPDFTempoEnabled();
    static bool isPDFUpperCaseEnabled();
    static bool presetSortAscending();
    static bool playlistSortAscending();
    static bool shouldAutoCapitalizeNames();
    static bool isTapTempoSoundEnabled();
    static bool isTempoDecimalEnabled();
    static bool shouldAutoSaveTempoChanged();
    static bool mixAudioWithOthers();
    static bool isAudioBusEnabled();
    static bool showTouches();
    static bool isKeyboardShortcutsEnabled();
    static bool isNotificationAchievementsOn();
    static bool isNotificationDailySummaryOn();
    static bool isNotificationWeeklySummaryOn();
    static bool isNotificationMonthlySummaryOn();
    static bool isNotificationDailyReminderOn();
    static bool isNotificationInboxMessagesOn();
    static bool notificationReminderOnGoalDaysOnly();

    // Integers; options are passed as their raw values.
    static std::int64_t defaultCountInBars();
    static std::int64_t defaultCountInBarsForPreset();
    static std::int64_t whatToFlash();  // flashType
    static std::int64_t flashPeriod();
    static std::int64_t pendulumType();
    static std::int64_t tempoNudge();      // defaultTempoNudge
    static std::int64_t tempoNudgeHold();  // defaultTempoNudgeHold
    static std::int64_t ratesDisplayPosition();
    static std::int64_t minSecondsToLog();
    static std::int64_t autoSavePresetLibrary();
    static std::int64_t autoSaveSamePlaylist();
    static std::int64_t autoSaveOtherPlaylists();
    static std::int64_t PDFMaxFontSize();
    static std::int64_t PDFLongTitleHandlingMode();
    static std::int64_t orientationLockMask();
    static std::int64_t presetSortBy();
    static std::int64_t playlistSortBy();
    static std::int64_t notificationMissedDays();
    static std::int64_t libraryTab();
    // 1: the flash count restarts at each cycle, 2: at each bar, 0: never.
    // Safe on the audio thread.
    static std::int64_t flashResetChoice() noexcept;

    // Derived: the sounds swap with the letters; the alternative advance sound is chosen.
    static bool makeLeftyShouldSwitchSounds();
    static bool useFrickinAmazingSound();

    static float seq0Pan();
    static float seq1Pan();
    static float metronomePan();
    static float volumeLimitingFactor();
    // The single-precision setting widened to double.
    static double bigNumbersAlpha();

    static RGBAColor seq1CircleColor();     // seq1CircleNumberColor
    static RGBAColor seq2CircleColor();     // seq2CircleNumberColor
    static RGBAColor timeSigCircleColor();  // timeSigCircleNumberColor
    static Date notificationDailyReminderTime();

    // Posts kNC_rotationAttempted (with classObject() as object) on every call, then
    // reads "userOrientationLock" straight from the user defaults: a stored value,
    // else the registered one, else 0. It never creates the settings object.
    static std::uint64_t supportedInterfaceOrientations();

    // Writes. Raw values the enumeration does not define are ignored.
    static void setLibraryTab(std::int64_t tab);
    static void setIsHapticOn(bool on);
    static void setIsShowing4SoundButtons(bool on);
    static void setBigNumbersAlpha(float alpha);
    static void setOrientationLock(std::int64_t mask);
    static void setPresetSortBy(std::int64_t order);
    static void setPresetSortAscending(bool ascending);
    static void setPlaylistSortBy(std::int64_t order);
    static void setPlaylistSortAscending(bool ascending);
    static void setIsAudioBusEnabled(bool on);

    // The object the facade's notifications carry.
    static const void* classObject();
};

}  // namespace tickora
