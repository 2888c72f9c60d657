// The process-wide state of the application: the loaded preset, playlist and
// playlist item, the system presets the main screen works with, the tempo in use,
// and the latencies the engine computes. Its loading operations are the one road
// by which a stored preset or playlist item becomes the loaded item and reaches the
// engine. Used on the main thread only; the render callback never reads it.
//
// The object is a facade: each concern lives in its own file beside it.
//   AppData.cpp               creation, access, system presets, undo copy
//   AppDataLoading.cpp        loading presets, playlists and items
//   AppDataTempo.cpp          the tempo in use, tempo bounds, the loaded preset's tempo,
//                             repeats and name (arithmetic in TempoCalculation)
//   AppDataClipboard.cpp      the clipboard preset
//   AppDataQuickAccess.cpp    the quick-access playlist
//   AppDataDeletedItems.cpp   practice events of deleted presets and playlists, store repairs
//   AppDataKonnakol.cpp       the konnakol chain table (defaults in KonnakolTable)
//   AppDataPrompts.cpp        orientation, one-time hints, the notification prompt
//   AppDataHelpers.cpp        sound numbers and the formatting helpers (FormattingHelpers)
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "main/state/MainControllerPort.h"
#include "main/state/TempoCalculation.h"
#include "platform/NotificationCenter.h"
#include "platform/Value.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"

namespace tickora {

class ManagedObjectContext;

// Notifications this object posts.
inline constexpr const char* kNC_loadingPreset = "kNC_loadingPreset";
inline constexpr const char* kNC_PresetWasLoaded = "kNC_PresetWasLoaded";
inline constexpr const char* kNC_PresetsLibraryMayNeedRedrawing = "kNC_PresetsLibraryMayNeedRedrawing";
inline constexpr const char* kMetronomesNeedReInitializing = "MetronomesNeedReInitializing";
// Notifications it observes, posted by the library importer, the practice log,
// the playlist manager and the save menu.
inline constexpr const char* kNC_importWillStart = "kNC_importWillStart";
inline constexpr const char* kNC_importDidFinish = "kNC_importDidFinish";
inline constexpr const char* kNC_practiceLogWillLoad = "kNC_practiceLogWillLoad";
inline constexpr const char* kNC_SetlistsWereDeleted = "kNC_SetlistsWereDeleted";
inline constexpr const char* kNC_updateUndoOfCurrentlyLoadedPreset = "kNC_updateUndoOfCurrentlyLoadedPreset";

inline constexpr const char* kDailyLogPresetName = "Daily Log";
inline constexpr const char* kClipboardPlaylistName = "Clipboard Playlist";

class AppData {
  public:
    static AppData& data();
    // Drops the shared instance and its observers; the next `data()` makes a new one.
    static void resetForTesting();

    AppData(const AppData&) = delete;
    AppData& operator=(const AppData&) = delete;
    ~AppData();

    // ------------------------------------------------------------ access and persistence
    std::shared_ptr<ManagedObjectContext> managedObjectContext() const;
    void saveMoc();
    bool bulkOperationInProgress() const;
    // Every YES must be paired with one NO: the store manager counts them.
    void setBulkOperationInProgress(bool inProgress);
    void rememberState();
    // At least 16, read once from the user defaults.
    double playlistFontSize();
    void setPlaylistFontSize(double size) { playlistFontSize_ = size; }

    // The main screen controller registers itself here; the loading operations call it.
    void setMainViewControllerInstance(MainControllerPort* controller) { mainViewController_ = controller; }
    MainControllerPort* mainViewControllerInstance() const { return mainViewController_; }

    // ------------------------------------------------------------ loaded items
    // Never nil once read: falls back to the default preset.
    Preset::Ptr currentlyLoadedPreset();
    void setCurrentlyLoadedPreset(const Preset::Ptr& preset);
    // Never nil once read: falls back to the default playlist.
    Setlist::Ptr currentlyLoadedSetlist();
    void setCurrentlyLoadedSetlist(const Setlist::Ptr& setlist);
    // A playlist item is loaded (a loaded playlist alone does not count).
    bool isSetlistLoaded() const { return currentlyLoadedSetlistSong != nullptr; }
    // Sets the loaded preset again, so its mirrored line snapshots are rebuilt.
    void updateStaticVersions();
    bool currentlyPlayingWillLoopForever();

    // ------------------------------------------------------------ loading
    void loadPreset(const Preset::Ptr& preset);
    void loadSetlist(const Setlist::Ptr& setlist);
    void loadSetlistSong(const SetlistSong::Ptr& item);
    void loadDefaultPreset();
    void loadPresetWithDateCreated(Date date);
    // The copy goes into the playlist at `index` (-1 appends, -2 first) and is loaded,
    // unless the playlist is the clipboard playlist.
    SetlistSong::Ptr duplicatePreset(const Preset::Ptr& preset, const Setlist::Ptr& setlist,
                                     const std::string& name, std::int64_t index, bool standAlone);
    void turnOnAccentLockForCurrentSetlist();
    void refreshTempoMultiplierValue();
    void updateTempoMultiplierValueFromPreset(const Preset& preset);

    // ------------------------------------------------------------ system presets
    // Fetched again on every read (nil without a store); created when missing.
    Preset::Ptr currentlyLoadedPresetUndoVersion();
    Preset::Ptr clipboardPreset();
    Preset::Ptr deletedPracticeEventsPreset();
    // Fetched once, then cached; nil drops the cache.
    Preset::Ptr dailyLogPreset();
    void setDailyLogPreset(const Preset::Ptr& preset) { dailyLogPreset_ = preset; }

    // The undo copy takes the preset's state (attributes and lines).
    void saveUndoState(const Preset& preset);
    void updateUndoStateOfCurrentlyLoadedPreset();
    // What the undo copy leaves out, both ways (the preset's identity, its
    // statistics and the texts that are edited elsewhere).
    static const std::vector<std::string>& undoExclusions();

    // ------------------------------------------------------------ saving and undoing (AppDataSaving.cpp)
    // What overwriting another preset with the loaded settings leaves out.
    static const std::vector<std::string>& overwriteExclusions();
    // The undo copy, the flag, the modification dates and the store.
    void updatePreset(Preset& preset);
    // Saves `preset` as above when it is the loaded one; returns whether it was.
    bool updateUndoIfLoadedPresetIs(Preset& preset);
    // Restores the loaded preset from the undo copy when the copy holds it.
    bool undoUnsavedChangesToCurrentPreset();
    void markCurrentlyLoadedPresetAndPlaylistAsModifiedNow();
    // The loaded settings onto another preset, keeping its identity and tempo.
    void overwritePreset(Preset& target);
    // Only while the default preset is loaded.
    void resetDefaultPreset();
    // After attributes were pasted into several presets: when the loaded preset is
    // among them, saves it (a playlist item's copy) and re-initialises the engine.
    bool updateIfLoadedPresetContainedIn(const Preset::List& presets);
    // A preset or playlist item waiting to be loaded once the unsaved changes
    // are dealt with (the library loads it).
    ManagedObjectPtr queuedItemToLoad;

    // ------------------------------------------------------------ tempo
    TempoCalculation calculateTempoWithTempoAdjustment(std::int64_t adjustment, std::int64_t percentage);
    TempoBoundary boundariesArePassedWithSliderValue(std::int64_t value) const;
    TempoBoundary boundariesArePassedWithTempo(std::int64_t tempo, bool goingUp) const;
    // The loaded preset's tempo, repeats and name, with their defaults and limits.
    std::int64_t tempo();
    void setTempo(std::int64_t tempo);
    std::int64_t repeats();
    void setRepeats(std::int64_t repeats);
    std::string name();
    void setName(const std::string& name);

    // ------------------------------------------------------------ clipboard
    void putInClipboardPreset(const Preset& preset);
    static std::string nameForClipboardUsingPreset(const Preset& preset);
    bool clipboardPresetIsCurrentPreset();

    // ------------------------------------------------------------ quick access
    const Setlist::List& quickAccessPlaylists();
    void setQuickAccessPlaylists(const Setlist::List& playlists);
    void refreshQuickAccess();
    Setlist::Ptr defaultQuickAccess();
    void clearQuickAccess();
    void cleanQuickAccessPlaylists();
    void saveChangesToQuickAccess();
    void attemptToUpdateSavedQuickAccessFromQuickAccess();
    void appendToLoadedQuickAccess(const Setlist::List& playlists);
    void loadQuickAccessFromSavedSetlist(const Setlist::Ptr& setlist);
    void useForQuickAccessSetlist(const Setlist::Ptr& setlist);
    void ensureSetlistIsFirstInDefaultQuickAccess(const Setlist::Ptr& setlist);

    // ------------------------------------------------------------ deleted items and repairs
    bool savePracticeEventsFromPresetToBeDeleted(Preset& preset);
    bool savePracticeEventsFromSetlistToBeDeleted(Setlist& setlist);
    void fixPracticeEventsWithNullTimeStampEnd();
    void wipeGoalIfAppropriate();
    void cleanUpAccidentalDefaultPresets();
    // Library deletes never wait on unsaved changes.
    bool canProceedAsThereAreNoUnsavedChanges() const { return true; }

    // ------------------------------------------------------------ konnakol and scales tables
    // Rows ["k", [chains of length k]]; from the daily-log preset, else the defaults.
    const Array& konnakolTableArray();
    void setKonnakolTableArray(std::optional<Array> table) { konnakolTableArray_ = std::move(table); }
    static Array defaultKonnakolChains();
    // A stored table as the editor may use it: at most 16 sections, chains of 1
    // to 16 entry indexes 0 to 69 filed under their length; other chains are
    // skipped. Empty when no good chain is left.
    static Array sanitizedKonnakolTable(const Array& stored);
    static Array addKonnakolChain(const Array& chain, const Array& table);
    static Array mergeKonnakolChain(const Array& table, const Array& withTable);
    static std::int64_t arrayOfArrays(const Array& arrays, const Array& containsArray);
    void importWillStart();
    void importDidFinish();

    // ------------------------------------------------------------ orientation, hints, prompts
    void forcePortraitModeState(bool force, bool phoneOnly);
    void attemptRotationToSavedOrientation();
    static std::string actionCompletedVersionOfKey(const std::string& key);
    void markThatUserHasCompletedActionForKey(const std::string& key);
    bool userHasCompletedActionForKey(const std::string& key) const;
    void resetToolTipHints();
    bool currentVersionAlreadySetKey(const std::string& key) const;
    bool userTickoraNotificationsOn() const;
    void remindAboutTickoraNotifications();

    // ------------------------------------------------------------ sound numbers
    static std::int64_t instrumentForSoundNum(std::int64_t soundNum);
    static std::int64_t melodicNoteIndexForSoundNum(std::int64_t soundNum);
    // Empties the application's private temporary folder (at termination).
    static void clearTmpDirectory();

    // ------------------------------------------------------------ state
    SetlistSong::Ptr currentlyLoadedSetlistSong;
    bool currentlyLoadedSetlistShowsAccentFaderForAllItems = false;
    bool presetWaitingInQueue = false;
    bool recalcRequiredForMet0 = false;
    bool recalcRequiredForMet1 = false;
    bool temporarilyForcePortraitMode = false;
    bool tempoAdjustmentIsOn = false;
    bool tempoWaitingToBeSet = false;
    bool tempoShouldChangeImmediately = false;
    bool timerIsWaitingToPlay = false;
    bool unsavedChanges = false;
    bool loadingSetListSong = false;
    bool manualTempoEntry = false;
    bool playCalledByAutoAdvance = false;
    bool tempoLockIsOn = false;
    bool setlistPrevNextManualOverride = false;
    bool initializedIntoBackupHolder = false;
    bool debugSectionTitleError = false;
    float graceNoteSecondsDelay = 0.0f;
    float bluetoothHeadphoneLatency = 0.0f;
    float UILatency = 0.0f;
    float secondsBeforeEndOfPatternToNotify = 0.0f;
    float quickAccessPlaylistRowOffset = 0.0f;
    float tempoMultiplierTypeValue = 1.0f;
    std::optional<Array> currentlyLoadedPresetTupletMultiplierComponents;
    std::optional<Date> dateCreatedOfPresetStoredInUndo;
    std::int64_t currentlyLoadedSetlistHasAllSongsInLibrary = -1;
    std::int64_t currentlyLoadedSetlistInitialPercentageSliderValue = 0;
    Preset::Ptr lastTappedPreset;
    std::int64_t daysSinceFirstLaunch = 0;
    std::optional<Array> konnakolTableArrayForMerge;
    Array arrayOfKonnakolFilesAndNames;
    std::int64_t tempoBeingUsed = 0;
    std::int64_t tempoBeingUsedDecimalPortion = 0;
    std::int64_t tempoUnderlyingTempo = 0;
    std::int64_t tempoPercentageMultipler = 100;
    std::int64_t manualOverrideTempo = 0;
    std::int64_t tempoAdjustment = 0;
    std::int64_t indexOfDisplayedEventEditorItem = 0;

    // Tables filled at creation.
    const Array& dictOfScales() const { return dictOfScales_; }
    const std::vector<std::int64_t>& oldBassNoteIndexes() const { return oldBassNoteIndexes_; }
    const std::vector<std::int64_t>& oldKeysNoteIndexes() const { return oldKeysNoteIndexes_; }
    const std::vector<std::int64_t>& tempoAdvanceEquivalentSoundMap() const {
        return tempoAdvanceEquivalentSoundMap_;
    }

  private:
    AppData();
    // The underlying tempo of the calculation, with the repair of a stored tempo of 0.
    std::int64_t underlyingTempo(bool& overridden);

    MainControllerPort* mainViewController_ = nullptr;
    Preset::Ptr currentlyLoadedPreset_;
    Setlist::Ptr currentlyLoadedSetlist_;
    Preset::Ptr dailyLogPreset_;
    Setlist::Ptr defaultQuickAccess_;
    Setlist::List quickAccessPlaylists_;
    bool quickAccessPlaylistsFilled_ = false;
    std::optional<Array> konnakolTableArray_;
    double playlistFontSize_ = 0.0;
    Array dictOfScales_;
    std::vector<std::int64_t> oldBassNoteIndexes_;
    std::vector<std::int64_t> oldKeysNoteIndexes_;
    std::vector<std::int64_t> tempoAdvanceEquivalentSoundMap_;
    std::vector<ScopedObserver> observers_;
};

}  // namespace tickora
