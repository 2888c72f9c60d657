/*
 * Builds and publishes the shared settings object. Constructing Preferences first registers
 * defaults (the bundled property list, then the code tables, then the notification group); the
 * PreferenceStore then snapshots them, and every setting member takes its starting value and
 * writer from the store. Writers post notifications or push values to the audio thread as each
 * setting's announcement, while libraryTab_ and showTouches use writers of their own. shared()
 * builds the instance on its first call under a mutex and keeps it for the life of the process;
 * resetSharedForTesting deletes it.
 */
#include "preferences/Preferences.h"

#include <atomic>
#include <mutex>

#include "platform/DevLog.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "platform/data/PropertyList.h"
#include "preferences/AudioThreadSettings.h"
#include "preferences/DefaultTables.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/PreferenceNotifications.h"
#include "preferences/PreferencesServices.h"
#include "preferences/TouchIndicator.h"

namespace tickora {

namespace {

// The published pointer to the shared instance, read without a lock on the fast path of shared()
// and written only while gCreation is held.
std::atomic<Preferences*> gSharedPreferences{nullptr};
// Serialises creation in shared() and deletion in resetSharedForTesting, so two first callers
// cannot both build an instance.
std::mutex gCreation;

// The resource is registered only when it is a dictionary (every key of a parsed
// dictionary is a string); anything else is skipped without a word, and the code
// tables and fallbacks still apply.
void registerDefaultsResource(UserDefaults& defaults, const std::filesystem::path& resource) {
    // An empty path means there is no resource; it returns before touching the file system.
    if (resource.empty()) return;
    std::error_code ec;
    // The error_code overload keeps a permission or I/O failure from throwing; such a path is
    // treated as missing.
    if (!std::filesystem::is_regular_file(resource, ec)) return;
    // A file that fails to parse gives an empty result and is skipped.
    auto contents = PropertyList::readFile(resource);
    if (!contents) return;
    // A top-level array or scalar has no dictionary form and is not registered.
    if (const Dictionary* dictionary = contents->asDictionary()) defaults.registerDefaults(*dictionary);
}

// Posts kNC_panChanged with no object; the item goes as its int and the level as the float, so
// setting seq1Pan to 0.25 posts kNC_panItemToUpdate 1 and kNC_panValue 0.25.
void postPanChanged(PanItem item, float value) {
    NotificationCenter::defaultCenter().post(
        kNC_panChanged, nullptr,
        Dictionary{{kNC_panItemToUpdate, static_cast<int>(item)}, {kNC_panValue, value}});
}

// Makes a level announcement bound to one pan item, so all four mixer levels share postPanChanged.
PreferenceStore::Announce<float> announcesPan(PanItem item) {
    return [item](const float& value) { postPanChanged(item, value); };
}

// Makes a switch announcement that posts a fixed name and drops the new value; observers must read
// the setting to learn it.
PreferenceStore::Announce<bool> announcesName(const char* name) {
    return [name](const bool&) { NotificationCenter::defaultCenter().post(name); };
}

// Generous bounds: values outside them can only come from a damaged file.
constexpr CountRange kBarsOfCountIn{1, 999};
// Preset count-in may be zero, unlike the general count-in, which starts at one bar.
constexpr CountRange kBarsOfPresetCountIn{0, 999};
// Shared by both polyrhythm numbers.
constexpr CountRange kPolyrhythmRate{1, 99};
constexpr CountRange kFontSize{1, 1000};
// Any non-negative integer; used for autoAdvanceSound.
constexpr CountRange kNonNegative{0, std::numeric_limits<std::int64_t>::max()};
// A usable mask is non-zero, no larger than kAllOrientationsMask, and sets no bit outside it.
constexpr CountRange kOrientationMask{1, Preferences::kAllOrientationsMask,
                                      Preferences::kAllOrientationsMask};
// Pans and the big-number alpha accept both ends, 0 and 1.
constexpr LevelRange kUnitLevel{0.0f, 1.0f};
// The engine divides by the volume limit, so 0 is never a usable value.
constexpr LevelRange kVolumeLimit{0.0f, 1.0f, true};

}  // namespace

// Must finish before store_ is built, because the store copies the registered defaults only once,
// at its construction.
Preferences::Registration::Registration(UserDefaults& defaults,
                                        const std::filesystem::path& defaultsResource) {
    DevLog::write("RegisteringDefaults in Preferences");
    // The bundled file is registered first, then the code table; the notification manager starts
    // before the notification group is registered.
    registerDefaultsResource(defaults, defaultsResource);
    defaults.registerDefaults(mainDefaultsTable());
    PreferencesServices::startLocalNotificationManager();
    defaults.registerDefaults(notificationDefaultsGroup());
}

// The bundled resource; registerDefaultsResource quietly skips it when it is absent or not a
// dictionary.
std::filesystem::path Preferences::defaultsResourcePath() {
    return Paths::resources() / "DefaultPreferences.plist";
}

Preferences& Preferences::shared() {
    // Fast path: this acquire load pairs with the release store below, so a caller that sees the
    // pointer also sees the fully built object.
    if (Preferences* existing = gSharedPreferences.load(std::memory_order_acquire)) return *existing;
    std::lock_guard lock(gCreation);
    // Rechecked under the lock, where the mutex already orders it, so a caller that waited while
    // another thread created the instance returns that one instead of building a second.
    if (Preferences* existing = gSharedPreferences.load(std::memory_order_relaxed)) return *existing;
    // Lives until the process ends.
    auto* created = new Preferences(UserDefaults::standardUserDefaults(), defaultsResourcePath());
    // Published only after construction completes; if construction throws, the pointer stays null
    // and the next call tries again.
    gSharedPreferences.store(created, std::memory_order_release);
    return *created;
}

// Precondition: no caller may still hold a reference from an earlier shared(), since the object is
// deleted; the next shared() builds a fresh one from the standard defaults.
void Preferences::resetSharedForTesting() {
    std::lock_guard lock(gCreation);
    // exchange clears the pointer and returns the old one in one step; when no instance exists, it
    // deletes null, which does nothing.
    delete gSharedPreferences.exchange(nullptr, std::memory_order_acq_rel);
}

// Each definition reads its key now, during member initialization, and carries the writer that
// later assignments run.
Preferences::Preferences(UserDefaults& defaults, const std::filesystem::path& defaultsResource)
    : registration_(defaults, defaultsResource),
      store_(defaults),
      shouldLaunchWithDefaultPreset(this, store_.switchSetting(kDefault_shouldLaunchWithDefault)),
      shouldLaunchWithGoalsDashboard(this, store_.switchSetting(kDefault_pageToShowAtLaunch)),
      shouldHideStatusBar(
          this, store_.switchSetting(kDefault_statusBarVisible, announcesName(kDefault_statusBarVisible))),
      isFullScreenNotationOn(this, store_.switchSetting(kDefault_fullScreenNotation)),
      minSecondsToLog(this, store_.optionSetting(kPrefKey_minSecondsToLog, MinSecondsToLog::everything)),
      pendulumType(this, store_.optionSetting(kPrefKey_pendulumDisplayType, PendulumType::pendulumAndBlocks)),
      flashType(this, store_.optionSetting(kPrefKey_flashWholeScreen, FlashType::playButton)),
      flashPeriod(this, store_.optionSetting(kPrefKey_flashEveryXNotes, FlashPeriod::timeSignaturePulse)),
      flashReset(this, store_.optionSetting(
                           kPrefKey_flashReset, FlashReset::resetEachBar, OptionPresence::required,
                           PreferenceStore::Announce<FlashReset>(AudioThreadSettings::setFlashReset))),
      highlightNoteGroups(this, store_.switchSetting(kDefault_highlightNoteGroups)),
      defaultTempoNudge(this, store_.optionSetting(kPrefKey_defaultTempoNudge, DefaultTempoNudge{1})),
      defaultTempoNudgeHold(this,
                            store_.optionSetting(kPrefKey_defaultTempoNudgeHold, DefaultTempoNudgeHold{0})),
      shouldUseDefaultTempoNudgeForPlaylist(this, store_.switchSetting(kPrefKey_playlistNudge)),
      isTapTempoOnMainPageEnabled(this, store_.switchSetting(kDefault_tapTempoAllowed)),
      isTapTempoSoundEnabled(this, store_.switchSetting(kDefault_tapTempoSound)),
      isTempoDecimalEnabled(this, store_.switchSetting(kDefault_decimalTempo)),
      shouldAutoSaveTempoChanged(this, store_.switchStartingOff(kDefault_saveTempoChangeAutomatically)),
      makeLeftyOption(this,
                      store_.optionSetting(kPrefKey_leftySwitchSounds, MakeLeftySettings::lettersAndSounds)),
      seq0Pan(this, store_.levelSetting(kPrefKey_met0Pan, kUnitLevel, announcesPan(PanItem::seq0Pan))),
      seq1Pan(this, store_.levelSetting(kPrefKey_met1Pan, kUnitLevel, announcesPan(PanItem::seq1Pan))),
      metronomePan(this,
                   store_.levelSetting(kPrefKey_overlayPan, kUnitLevel, announcesPan(PanItem::metronomePan))),
      volumeLimitingFactor(this, store_.levelSetting(kDefault_volumeLimitingFactor, kVolumeLimit,
                                                     announcesPan(PanItem::volumeLimitingFactor))),
      shouldUseShortSounds(this, store_.switchSetting(kDefault_shouldUseShortSounds)),
      disableLoadingLongSoundsIntoMemory(this, store_.switchSetting(kDefault_disableLongSounds)),
      logAudioUnitState(this, store_.switchSetting(kDefault_logAudioUnitState)),
      isHapticOn(this, store_.switchSetting(kDefault_hapticFeedback)),
      autoSaveMixerVolumes(this, store_.switchStartingOff(kDefault_autoSaveMixerVolumes)),
      linkMasterToDeviceVolume(this, store_.switchSetting(kDefault_linkMasterToDeviceVolume)),
      isAudioBusEnabled(
          this, store_.switchSetting(kDefault_audioBusEnabled, announcesName(kDefault_audioBusEnabled))),
      mixAudioWithOthers(
          this, store_.switchSetting(kDefault_mixAudioWithOthers, announcesName(kAudioSession_reset))),
      batterySavingMode(this, store_.switchSetting(kDefault_BatterySavingMode)),
      polyrhythmsUseGrid(this, store_.switchReadOnly(kPrefKey_polyrhythmGridSwitchState)),
      polyrhythmsBaseRate(this, store_.countSetting(kPrefKey_polyrhythmBottomNumber, kPolyrhythmRate)),
      polyrhythmsPolyRate(this, store_.countSetting(kPrefKey_polyrhythmTopNumber, kPolyrhythmRate)),
      ratesDisplayType(this,
                       store_.optionSetting(kDefault_ratesDisplayType, RatesDisplayType::separateCircles)),
      ratesDisplayNumbers(
          this, store_.optionSetting(kDefault_ratesDisplayNumbers, RatesDisplayTypeNumbers::counting)),
      ratesDisplayPosition(
          this, store_.optionSetting(kDefault_ratesDisplayPosition, RatesDisplayPosition::fullScreen)),
      show4SoundButtons(this, store_.switchSetting(kPrefKey_show4Buttons)),
      useCompoundTimeSignature(this, store_.switchSetting(kDefault_CompoundTimeSigOn)),
      shouldAutoCapitalizeNames(this, store_.switchSetting(kPrefKey_autoCapitalizeNames)),
      // Stored one lower than it reads: a stored 0 is one bar.
      defaultCountInBars(this, store_.countSetting(kPrefKey_defaultCountInBars, kBarsOfCountIn, 1)),
      shouldSkipCountInWhenReached(this, store_.switchSetting(kDefault_skipCountInWhenReached)),
      defaultCountInBarsForPreset(
          this, store_.countSetting(kDefault_defaultCountInBarsForPreset, kBarsOfPresetCountIn)),
      autoLoadExternalLinksInSplitScreen(this, store_.switchSetting(kDefault_AutoLoadExternalLinks)),
      forScoreMode(this, store_.switchSetting(kDefault_forScoreMode)),
      shouldWaitForNextCycle(this, store_.switchSetting(kPrefKey_nextPrevQueue)),
      // Starts from the touch indicator's mode, which the theme set-up took from the store.
      showTouches(this,
                  SettingDefinition<bool>{TouchIndicator::globalMode() == TouchIndicator::Mode::showAlways,
                                    [&defaults](const bool& on) {
                                        // Storing keeps the choice for the next launch; the mode
                                        // change below makes it take effect at once.
                                        defaults.setValue(Value(on), kDefault_showTouches);
                                        // Only showAlways and neverShow are ever written, while
                                        // the starting value treats every mode other than
                                        // showAlways as off.
                                        TouchIndicator::setGlobalMode(on ? TouchIndicator::Mode::showAlways
                                                                         : TouchIndicator::Mode::neverShow);
                                    }}),
      autoSavePresetLibrary(
          this, store_.optionSetting(kDefault_autoUpdateLibrarySettings, AutoSaveSiblingType::ask)),
      autoSaveSamePlaylist(
          this, store_.optionSetting(kDefault_autoUpdateSamePlaylistSettings, AutoSaveSiblingType::ask)),
      autoSaveOtherPlaylists(
          this, store_.optionSetting(kDefault_autoUpdateOtherPlaylistSettings, AutoSaveSiblingType::ask)),
      autoAdvanceSound(this, store_.countSetting(kPrefKey_amazingOn, kNonNegative)),
      isPDFNumberingEnabled(this, store_.switchSetting(kPrefKey_PDFNumbering)),
      isPDFSongKeyEnabled(this, store_.switchSetting(kPrefKey_PDFSongKey)),
      isPDFTempoEnabled(this, store_.switchSetting(kPrefKey_PDFBpmDisplay)),
      isPDFUpperCaseEnabled(this, store_.switchSetting(kPrefKey_PDFUpperCase)),
      PDFMaxFontSize(this, store_.countSetting(kPrefKey_PDFMaxFontSize, kFontSize)),
      PDFLongTitleHandlingMode(this,
                               store_.optionSetting(kPrefKey_PDFtextMode, PDFPlaylistTextMode::truncateEnd)),
      isKeyboardShortcutsEnabled(this, store_.switchSetting(kDefault_keyboardShortcutsEnabled)),
      isNotificationAchievementsOn(this, store_.switchSetting(kPrefKey_notificationsRecordsEnabled)),
      isNotificationDailySummaryOn(this, store_.switchSetting(kPrefKey_notificationsDailySummary)),
      isNotificationWeeklySummaryOn(this, store_.switchSetting(kPrefKey_notificationsWeeklySummary)),
      isNotificationMonthlySummaryOn(this, store_.switchSetting(kPrefKey_notificationsMonthlySummary)),
      isNotificationDailyReminderOn(this, store_.switchSetting(kPrefKey_notificationsDailyReminderOn)),
      isNotificationInboxMessagesOn(this, store_.switchSetting(kDefault_notificationsInbox)),
      notificationMissedDays(
          this, store_.optionSetting(kPrefKey_notificationsMissedDays, MissedPracticeReminder::noReminders)),
      notificationDailyReminderTime(this, store_.dateSetting(kPrefKey_notificationDailyTime, createdAt_)),
      notificationReminderOnGoalDaysOnly(this,
                                         store_.switchSetting(kDefault_notificationsDailyReminderGoalsOnly)),
      seq1CircleNumberColor(this, store_.colorSetting(kDefault_Seq1CircleColor, RGBAColor::systemBlue(),
                                                      kDefault_Seq1CircleColor)),
      seq2CircleNumberColor(this, store_.colorSetting(kDefault_Seq2CircleColor, RGBAColor::systemRed(),
                                                      kDefault_Seq1CircleColor)),
      timeSigCircleNumberColor(this, store_.colorSetting(kDefault_TimeSigCircleColor,
                                                         RGBAColor::systemGreen(), kDefault_Seq1CircleColor)),
      bigNumbersNumberColor(this, store_.colorSetting(kDefault_BigNumberTextColor, RGBAColor::white(),
                                                      kNC_updateBigNumbersColors)),
      bigNumbersBGColor(this, store_.colorSetting(kDefault_BigNumberBGColor, RGBAColor::black(),
                                                  kNC_updateBigNumbersColors)),
      bigNumbersDetailColor(this, store_.colorSetting(kDefault_BigNumberDetailTextColor, RGBAColor::white(),
                                                      kNC_updateBigNumbersColors)),
      bigNumbersAlpha(this, store_.levelSetting(kPrefKey_bigNumberAlpha, kUnitLevel)),
      orientationLockMask(this, store_.countSetting(kPrefKey_userOrientationLock, kOrientationMask)),
      presetSortBy(this, store_.optionSetting(kPrefKey_presetSortType, PresetSortBy::created,
                                              OptionPresence::missingReadsZero)),
      presetSortAscending(this, store_.switchSetting(kPrefKey_presetSortDirection)),
      playlistSortBy(this, store_.optionSetting(kPrefKey_playlistSortType, PlaylistSortBy::created,
                                                OptionPresence::missingReadsZero)),
      playlistSortAscending(this, store_.switchSetting(kPrefKey_playlistSortDirection)),
      goalsSortBy(this, store_.optionSetting(kPrefKey_goalSortType, GoalsSortBy::date,
                                             OptionPresence::missingReadsZero)),
      goalsSortAscending(this, store_.switchSetting(kPrefKey_goalSortDirection)),
      leftHandEditButton(this, store_.optionSetting(kPrefKey_leftHandButtonKey, VozorEdozavLeftButton::flag)),
      markupClick(this, store_.switchSetting(kDefault_MarkupClick)),
      libraryTab_(store_.readOption(kDefault_libraryTab, LibraryTabPage::presets)) {
    // The flashReset writer announces only on assignment, so the value read at construction is
    // pushed to the audio thread here once.
    AudioThreadSettings::setFlashReset(flashReset());
}

void Preferences::setLibraryTab(LibraryTabPage tab) {
    // Both the cached member and the stored raw integer are updated, and nothing is announced.
    libraryTab_ = tab;
    store_.defaults().setInteger(rawValue(tab), kDefault_libraryTab);
}

Binding<bool> Preferences::isCommandCenterControlEnabledBinding() {
    // The binding captures this, so it must not outlive this Preferences; it goes through the
    // accessor pair on each read and write instead of caching a value.
    return Binding<bool>([this] { return isCommandCenterControlEnabled(); },
                         [this](const bool& on) { setIsCommandCenterControlEnabled(on); });
}

std::string Preferences::launchSettingsDescription() const {
    // For example, with both switches on the text is "Launch with Metronome Preset, open to Goals
    // Dashboard".
    std::string text =
        shouldLaunchWithDefaultPreset() ? "Launch with Metronome Preset" : "Launch with last used Preset";
    if (shouldLaunchWithGoalsDashboard()) text += ", open to Goals Dashboard";
    return text;
}

std::string Preferences::minSecondsToLogDescription() const {
    // The title comes from the MinSecondsToLog table; a value with no tabled case would give just
    // "Min Practice To Log: ".
    return "Min Practice To Log: " + std::string(title(minSecondsToLog()));
}

}  // namespace tickora
