// The one settings object of the application. At creation it registers the
// defaults (the "DefaultPreferences" resource, then the main code table, then the
// notification group) and reads every setting once; from then on reading a
// setting is a memory read, and each assignment announces the new value, writes it
// back to the user defaults at once and posts the setting's notification, if any.
//
// Each setting is a Setting<T>: `prefs.flashType()` reads, `prefs.flashType = x`
// assigns, `prefs.flashType.sink(...)` subscribes to its changes and
// `prefs.flashType.binding()` serves a picker; `objectWillChange()` fires before any
// setting changes. Used on the main thread; the audio thread reads its one setting
// through AudioThreadSettings.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/data/UserDefaults.h"
#include "platform/Observable.h"
#include "preferences/AlertItem.h"
#include "preferences/LibraryTabPage.h"
#include "preferences/MoreOptionEnumerations.h"
#include "preferences/OptionEnumerations.h"
#include "preferences/PreferenceStore.h"
#include "preferences/RGBAColor.h"
#include "preferences/Setting.h"

namespace tickora {

class Preferences : public ObservableObject {
    // Runs the registration steps before any setting is read; declared first so it
    // is built first.
    struct Registration {
        Registration(UserDefaults& defaults, const std::filesystem::path& defaultsResource);
    };

  public:
    // Created on first use, once, however many threads ask at the same time, over
    // the standard user defaults and the resources' "DefaultPreferences.plist".
    static Preferences& shared();
    // Forgets the shared object so that the next shared() creates it again (for
    // tests, after moving the user defaults to a fresh folder). References taken
    // earlier must not be used afterwards.
    static void resetSharedForTesting();
    static std::filesystem::path defaultsResourcePath();

    // A settings object over any user defaults; an empty resource path registers no
    // resource. For tests and tools: the application uses shared().
    Preferences(UserDefaults& defaults, const std::filesystem::path& defaultsResource);
    ~Preferences() override = default;
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

  private:
    Registration registration_;
    PreferenceStore store_;
    const Date createdAt_ = Date::now();

  public:
    // Launch, display and logging.
    Published<std::optional<AlertItem>> alert{this, std::nullopt};
    Setting<bool> shouldLaunchWithDefaultPreset;
    Setting<bool> shouldLaunchWithGoalsDashboard;
    Setting<bool> shouldHideStatusBar;
    Setting<bool> isFullScreenNotationOn;
    Setting<MinSecondsToLog> minSecondsToLog;

    // The library tab: a plain property, stored but not published.
    LibraryTabPage libraryTab() const { return libraryTab_; }
    void setLibraryTab(LibraryTabPage tab);

    // Flashing, pendulum and note groups.
    Setting<PendulumType> pendulumType;
    Setting<FlashType> flashType;
    Setting<FlashPeriod> flashPeriod;
    Setting<FlashReset> flashReset;
    Setting<bool> highlightNoteGroups;

    // Tempo.
    Setting<DefaultTempoNudge> defaultTempoNudge;
    Setting<DefaultTempoNudgeHold> defaultTempoNudgeHold;
    Setting<bool> shouldUseDefaultTempoNudgeForPlaylist;
    Setting<bool> isTapTempoOnMainPageEnabled;
    Setting<bool> isTapTempoSoundEnabled;
    Setting<bool> isTempoDecimalEnabled;
    Setting<bool> shouldAutoSaveTempoChanged;

    // Rhythm editing.
    Setting<MakeLeftySettings> makeLeftyOption;

    // Audio and mixer.
    Setting<float> seq0Pan;
    Setting<float> seq1Pan;
    Setting<float> metronomePan;
    Setting<float> volumeLimitingFactor;
    Setting<bool> shouldUseShortSounds;
    Setting<bool> disableLoadingLongSoundsIntoMemory;
    Setting<bool> logAudioUnitState;
    Setting<bool> isHapticOn;
    Setting<bool> autoSaveMixerVolumes;
    Setting<bool> linkMasterToDeviceVolume;
    Setting<bool> isAudioBusEnabled;
    Setting<bool> mixAudioWithOthers;
    // Control from the watch and the control centre: the negation of
    // mixAudioWithOthers, which stores and announces the change.
    bool isCommandCenterControlEnabled() const { return !mixAudioWithOthers(); }
    void setIsCommandCenterControlEnabled(bool on) { mixAudioWithOthers = !on; }
    Binding<bool> isCommandCenterControlEnabledBinding();
    Setting<bool> batterySavingMode;

    // Polyrhythms, rates display and sound buttons.
    Setting<bool> polyrhythmsUseGrid;
    Setting<std::int64_t> polyrhythmsBaseRate;
    Setting<std::int64_t> polyrhythmsPolyRate;
    Setting<RatesDisplayType> ratesDisplayType;
    Setting<RatesDisplayTypeNumbers> ratesDisplayNumbers;
    Setting<RatesDisplayPosition> ratesDisplayPosition;
    Setting<bool> show4SoundButtons;
    Setting<bool> useCompoundTimeSignature;

    // Names, count-in, links and playlists.
    Setting<bool> shouldAutoCapitalizeNames;
    Setting<std::int64_t> defaultCountInBars;
    Setting<bool> shouldSkipCountInWhenReached;
    Setting<std::int64_t> defaultCountInBarsForPreset;
    Setting<bool> autoLoadExternalLinksInSplitScreen;
    Setting<bool> forScoreMode;
    Setting<bool> shouldWaitForNextCycle;
    Setting<bool> showTouches;
    Setting<AutoSaveSiblingType> autoSavePresetLibrary;
    Setting<AutoSaveSiblingType> autoSaveSamePlaylist;
    Setting<AutoSaveSiblingType> autoSaveOtherPlaylists;
    Setting<std::int64_t> autoAdvanceSound;

    // Playlist PDF export.
    Setting<bool> isPDFNumberingEnabled;
    Setting<bool> isPDFSongKeyEnabled;
    Setting<bool> isPDFTempoEnabled;
    Setting<bool> isPDFUpperCaseEnabled;
    Setting<std::int64_t> PDFMaxFontSize;
    Setting<PDFPlaylistTextMode> PDFLongTitleHandlingMode;

    // Keyboard and notifications.
    Setting<bool> isKeyboardShortcutsEnabled;
    Setting<bool> isNotificationAchievementsOn;
    Setting<bool> isNotificationDailySummaryOn;
    Setting<bool> isNotificationWeeklySummaryOn;
    Setting<bool> isNotificationMonthlySummaryOn;
    Setting<bool> isNotificationDailyReminderOn;
    Setting<bool> isNotificationInboxMessagesOn;
    Setting<MissedPracticeReminder> notificationMissedDays;
    Setting<Date> notificationDailyReminderTime;
    Setting<bool> notificationReminderOnGoalDaysOnly;

    // Colours.
    Setting<RGBAColor> seq1CircleNumberColor;
    Setting<RGBAColor> seq2CircleNumberColor;
    Setting<RGBAColor> timeSigCircleNumberColor;
    Setting<RGBAColor> bigNumbersNumberColor;
    Setting<RGBAColor> bigNumbersBGColor;
    Setting<RGBAColor> bigNumbersDetailColor;
    Setting<float> bigNumbersAlpha;

    // Orientation and sorting.
    Setting<std::int64_t> orientationLockMask;
    Setting<PresetSortBy> presetSortBy;
    Setting<bool> presetSortAscending;
    Setting<PlaylistSortBy> playlistSortBy;
    Setting<bool> playlistSortAscending;
    Setting<GoalsSortBy> goalsSortBy;
    Setting<bool> goalsSortAscending;

    // Song markup.
    Setting<VozorEdozavLeftButton> leftHandEditButton;
    Setting<bool> markupClick;

    // The summary of the launch settings on the settings screen.
    std::string launchSettingsDescription() const;
    std::string minSecondsToLogDescription() const;

    // Every interface orientation: portrait, upside down, and both landscapes.
    static constexpr std::int64_t kAllOrientationsMask = 30;

  private:
    LibraryTabPage libraryTab_;
};

}  // namespace tickora
