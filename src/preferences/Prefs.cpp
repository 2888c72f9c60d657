/*
 * Each operation reads or writes the shared settings object, so the first call that reaches
 * settings() creates it and runs its registration. Enumerated settings leave as raw integers
 * through rawValue and come back through fromRawValue, which gives nothing for integers the
 * enumeration does not define. Two reads stay off that path: flashResetChoice uses the audio
 * thread's copy, and supportedInterfaceOrientations reads the user defaults through a store of its
 * own.
 */
#include "preferences/Prefs.h"

#include "platform/NotificationCenter.h"
#include "platform/data/UserDefaults.h"
#include "preferences/AudioThreadSettings.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/PreferenceNotifications.h"
#include "preferences/PreferenceStore.h"
#include "preferences/Preferences.h"

namespace tickora {

namespace {

// The first call builds the shared object, registering the defaults and reading every setting;
// later calls return the same object, so each operation below costs one memory read or one
// assignment.
Preferences& settings() {
    return Preferences::shared();
}

}  // namespace

bool Prefs::shouldLaunchWithDefaultPreset() {
    return settings().shouldLaunchWithDefaultPreset();
}
bool Prefs::shouldLaunchWithGoalsDashboard() {
    return settings().shouldLaunchWithGoalsDashboard();
}
bool Prefs::defaultToSkipWhenReached() {
    return settings().shouldSkipCountInWhenReached();
}
bool Prefs::highlightNoteGroups() {
    return settings().highlightNoteGroups();
}
bool Prefs::isTapTempoOnMainPageEnabled() {
    return settings().isTapTempoOnMainPageEnabled();
}
bool Prefs::shouldUseDefaultTempoNudgeForPlaylist() {
    return settings().shouldUseDefaultTempoNudgeForPlaylist();
}
bool Prefs::linkToMasterDeviceVolume() {
    return settings().linkMasterToDeviceVolume();
}
bool Prefs::autoSaveMixerVolumes() {
    return settings().autoSaveMixerVolumes();
}
bool Prefs::shouldUseShortSounds() {
    return settings().shouldUseShortSounds();
}
bool Prefs::disableLoadingLongSoundsIntoMemory() {
    return settings().disableLoadingLongSoundsIntoMemory();
}
bool Prefs::isHapticOn() {
    return settings().isHapticOn();
}
bool Prefs::isShowing4SoundButtons() {
    return settings().show4SoundButtons();
}
bool Prefs::isFullScreenNotationOn() {
    return settings().isFullScreenNotationOn();
}
bool Prefs::shouldHideStatusBar() {
    return settings().shouldHideStatusBar();
}
bool Prefs::batterySavingMode() {
    return settings().batterySavingMode();
}
bool Prefs::shouldWaitForNextCycle() {
    return settings().shouldWaitForNextCycle();
}
bool Prefs::autoLoadExternalLinksInSplitScreen() {
    return settings().autoLoadExternalLinksInSplitScreen();
}
bool Prefs::forScoreMode() {
    return settings().forScoreMode();
}
bool Prefs::isPDFNumberingEnabled() {
    return settings().isPDFNumberingEnabled();
}
bool Prefs::isPDFSongKeyEnabled() {
    return settings().isPDFSongKeyEnabled();
}
bool Prefs::isPDFTempoEnabled() {
    return settings().isPDFTempoEnabled();
}
bool Prefs::isPDFUpperCaseEnabled() {
    return settings().isPDFUpperCaseEnabled();
}
bool Prefs::presetSortAscending() {
    return settings().presetSortAscending();
}
bool Prefs::playlistSortAscending() {
    return settings().playlistSortAscending();
}
bool Prefs::shouldAutoCapitalizeNames() {
    return settings().shouldAutoCapitalizeNames();
}
bool Prefs::isTapTempoSoundEnabled() {
    return settings().isTapTempoSoundEnabled();
}
bool Prefs::isTempoDecimalEnabled() {
    return settings().isTempoDecimalEnabled();
}
bool Prefs::shouldAutoSaveTempoChanged() {
    return settings().shouldAutoSaveTempoChanged();
}
bool Prefs::mixAudioWithOthers() {
    return settings().mixAudioWithOthers();
}
bool Prefs::isAudioBusEnabled() {
    return settings().isAudioBusEnabled();
}
bool Prefs::showTouches() {
    return settings().showTouches();
}
bool Prefs::isKeyboardShortcutsEnabled() {
    return settings().isKeyboardShortcutsEnabled();
}
bool Prefs::isNotificationAchievementsOn() {
    return settings().isNotificationAchievementsOn();
}
bool Prefs::isNotificationDailySummaryOn() {
    return settings().isNotificationDailySummaryOn();
}
bool Prefs::isNotificationWeeklySummaryOn() {
    return settings().isNotificationWeeklySummaryOn();
}
bool Prefs::isNotificationMonthlySummaryOn() {
    return settings().isNotificationMonthlySummaryOn();
}
bool Prefs::isNotificationDailyReminderOn() {
    return settings().isNotificationDailyReminderOn();
}
bool Prefs::isNotificationInboxMessagesOn() {
    return settings().isNotificationInboxMessagesOn();
}
bool Prefs::notificationReminderOnGoalDaysOnly() {
    return settings().notificationReminderOnGoalDaysOnly();
}
std::int64_t Prefs::defaultCountInBars() {
    return settings().defaultCountInBars();
}
std::int64_t Prefs::defaultCountInBarsForPreset() {
    return settings().defaultCountInBarsForPreset();
}
// Options go out as raw integers, so callers compare against numbers that must stay in step with
// the enumeration's raw values.
std::int64_t Prefs::whatToFlash() {
    return rawValue(settings().flashType());
}
std::int64_t Prefs::flashPeriod() {
    return rawValue(settings().flashPeriod());
}
std::int64_t Prefs::pendulumType() {
    return rawValue(settings().pendulumType());
}
std::int64_t Prefs::tempoNudge() {
    return rawValue(settings().defaultTempoNudge());
}
std::int64_t Prefs::tempoNudgeHold() {
    return rawValue(settings().defaultTempoNudgeHold());
}
std::int64_t Prefs::ratesDisplayPosition() {
    return rawValue(settings().ratesDisplayPosition());
}
std::int64_t Prefs::minSecondsToLog() {
    return rawValue(settings().minSecondsToLog());
}
std::int64_t Prefs::autoSavePresetLibrary() {
    return rawValue(settings().autoSavePresetLibrary());
}
std::int64_t Prefs::autoSaveSamePlaylist() {
    return rawValue(settings().autoSaveSamePlaylist());
}
std::int64_t Prefs::autoSaveOtherPlaylists() {
    return rawValue(settings().autoSaveOtherPlaylists());
}
// PDFMaxFontSize and orientationLockMask are plain integer settings and pass through without
// rawValue.
std::int64_t Prefs::PDFMaxFontSize() {
    return settings().PDFMaxFontSize();
}
std::int64_t Prefs::PDFLongTitleHandlingMode() {
    return rawValue(settings().PDFLongTitleHandlingMode());
}
std::int64_t Prefs::orientationLockMask() {
    return settings().orientationLockMask();
}
std::int64_t Prefs::presetSortBy() {
    return rawValue(settings().presetSortBy());
}
std::int64_t Prefs::playlistSortBy() {
    return rawValue(settings().playlistSortBy());
}
std::int64_t Prefs::notificationMissedDays() {
    return rawValue(settings().notificationMissedDays());
}
std::int64_t Prefs::libraryTab() {
    return rawValue(settings().libraryTab());
}

// Never calls settings(), so the real-time thread neither creates the settings object nor touches
// its Setting fields; the value is the copy AudioThreadSettings holds.
std::int64_t Prefs::flashResetChoice() noexcept {
    return AudioThreadSettings::flashReset();
}

// True only for lettersAndSounds; every other MakeLeftySettings case gives false.
bool Prefs::makeLeftyShouldSwitchSounds() {
    return settings().makeLeftyOption() == MakeLeftySettings::lettersAndSounds;
}
// An integer setting compared with 1: a stored 0, 2 or any other number gives false.
bool Prefs::useFrickinAmazingSound() {
    return settings().autoAdvanceSound() == 1;
}

float Prefs::seq0Pan() {
    return settings().seq0Pan();
}
float Prefs::seq1Pan() {
    return settings().seq1Pan();
}
float Prefs::metronomePan() {
    return settings().metronomePan();
}
float Prefs::volumeLimitingFactor() {
    return settings().volumeLimitingFactor();
}
// The widening is exact, so a stored 0.3f comes back as 0.30000001192092896, not 0.3.
double Prefs::bigNumbersAlpha() {
    return static_cast<double>(settings().bigNumbersAlpha());
}

RGBAColor Prefs::seq1CircleColor() {
    return settings().seq1CircleNumberColor();
}
RGBAColor Prefs::seq2CircleColor() {
    return settings().seq2CircleNumberColor();
}
RGBAColor Prefs::timeSigCircleColor() {
    return settings().timeSigCircleNumberColor();
}
Date Prefs::notificationDailyReminderTime() {
    return settings().notificationDailyReminderTime();
}

// Only the address matters: the function-local static lives for the whole program, so every call
// returns the same pointer for observers to compare with a notification's object.
const void* Prefs::classObject() {
    static const char tag = 0;
    return &tag;
}

std::uint64_t Prefs::supportedInterfaceOrientations() {
    // The post comes before the read, so observers hear every query, including those whose stored
    // mask is damaged.
    NotificationCenter::defaultCenter().post(kNC_rotationAttempted, classObject());
    // A negative or otherwise damaged mask reads as the registered one.
    const PreferenceStore store(UserDefaults::standardUserDefaults());
    // A store of its own over the standard defaults keeps this off settings(), so an early
    // rotation query does not create the settings object; it still sees what setOrientationLock
    // wrote, since each assignment is written back at once.
    const CountRange masks{0, Preferences::kAllOrientationsMask, Preferences::kAllOrientationsMask};
    // No negative mask comes back here, so the cast keeps the bits; a stored 6 returns 6.
    return static_cast<std::uint64_t>(store.readCount(kPrefKey_userOrientationLock, masks));
}

// An integer LibraryTabPage does not define gives no page, so the stored tab stays as it was; a
// defined one is stored without being published.
void Prefs::setLibraryTab(std::int64_t tab) {
    if (auto page = fromRawValue<LibraryTabPage>(tab)) settings().setLibraryTab(*page);
}
// Each setter is a plain assignment: the Setting announces the change, writes it to the user
// defaults and posts its notification, if any, so callers need no save step.
void Prefs::setIsHapticOn(bool on) {
    settings().isHapticOn = on;
}
void Prefs::setIsShowing4SoundButtons(bool on) {
    settings().show4SoundButtons = on;
}
void Prefs::setBigNumbersAlpha(float alpha) {
    settings().bigNumbersAlpha = alpha;
}
void Prefs::setOrientationLock(std::int64_t mask) {
    settings().orientationLockMask = mask;
}
void Prefs::setPresetSortBy(std::int64_t order) {
    // An order PresetSortBy does not define leaves the setting unchanged and announces nothing.
    if (auto value = fromRawValue<PresetSortBy>(order)) settings().presetSortBy = *value;
}
void Prefs::setPresetSortAscending(bool ascending) {
    settings().presetSortAscending = ascending;
}
void Prefs::setPlaylistSortBy(std::int64_t order) {
    if (auto value = fromRawValue<PlaylistSortBy>(order)) settings().playlistSortBy = *value;
}
void Prefs::setPlaylistSortAscending(bool ascending) {
    settings().playlistSortAscending = ascending;
}
// Like every setter here, this belongs on the main thread, where the settings object and its
// subscribers live.
void Prefs::setIsAudioBusEnabled(bool on) {
    settings().isAudioBusEnabled = on;
}

}  // namespace tickora
