// The process-wide register of small facts that many screens must agree on:
// whether the metronome plays or is paused, whether the output unit runs, which
// library mode is on, which panels show, and whether launch alerts may appear
// now. The flags belong to the class; the shared instance holds nothing. Only the
// play and pause setters announce their changes. Main thread; nothing is stored.
#pragma once

#include <functional>

namespace tickora {

inline constexpr const char* kNC_playStateChanged = "kNC_playStateChanged";
inline constexpr const char* kNC_TickoraPaused = "kNC_TickoraPaused";
inline constexpr const char* kNC_TickoraUnPaused = "kNC_TickoraUnPaused";

class TKState {
  public:
    // Seconds for which launch alerts stay away after temporarilyDisableShowingOfLaunchAlerts.
    static constexpr double kLaunchAlertQuietSeconds = 20.0;

    static TKState& shared();

    // Stopping also ends a pause: "kNC_TickoraUnPaused" is posted, then "kNC_playStateChanged".
    static void setIsPlayingTo(bool playing);
    // Posts "kNC_TickoraPaused" or "kNC_TickoraUnPaused"; leaves isPlaying alone.
    static void setIsPausedTo(bool paused);

    static bool isPlaying() { return flags().isPlaying; }
    static bool isPaused() { return flags().isPaused; }
    static bool canShowAlerts() { return flags().canShowAlerts; }
    static bool audioUnitIsRunning() { return flags().audioUnitIsRunning; }
    static bool isShowingTranscribeView() { return flags().isShowingTranscribeView; }
    static bool isShowingEyeNotes() { return flags().isShowingEyeNotes; }
    static bool inGoalsMode() { return flags().inGoalsMode; }
    static bool isInPlaylistEditMode() { return flags().isInPlaylistEditMode; }
    static bool isInLibrarySelectMode() { return flags().isInLibrarySelectMode; }
    static bool isPlaylistsIntroductionLoaded() { return flags().isPlaylistsIntroductionLoaded; }
    static bool isAddingPresetsToPlaylist() { return flags().isAddingPresetsToPlaylist; }
    static bool isQuickAccessLoaded() { return flags().isQuickAccessLoaded; }
    static bool itemsAreSoloed() { return flags().itemsAreSoloed; }
    static bool isShowingPlaylist() { return flags().isShowingPlaylist; }
    static bool isViewingAllPlaylists() { return flags().isViewingAllPlaylists; }
    static bool isViewingPracticeLog() { return flags().isViewingPracticeLog; }

    static void setCanShowAlerts(bool on) { flags().canShowAlerts = on; }
    static void setAudioUnitIsRunning(bool on) { flags().audioUnitIsRunning = on; }
    static void setIsShowingTranscribeView(bool on) { flags().isShowingTranscribeView = on; }
    static void setIsShowingEyeNotes(bool on) { flags().isShowingEyeNotes = on; }
    static void setInGoalsMode(bool on) { flags().inGoalsMode = on; }
    static void setIsInPlaylistEditMode(bool on) { flags().isInPlaylistEditMode = on; }
    static void setIsInLibrarySelectMode(bool on) { flags().isInLibrarySelectMode = on; }
    static void setIsPlaylistsIntroductionLoaded(bool on) { flags().isPlaylistsIntroductionLoaded = on; }
    static void isPlaylistsIntroductionLoaded(bool on) { setIsPlaylistsIntroductionLoaded(on); }
    static void setIsAddingPresetsToPlaylist(bool on) { flags().isAddingPresetsToPlaylist = on; }
    static void setIsQuickAccessLoaded(bool on) { flags().isQuickAccessLoaded = on; }
    static void quickAccessIsLoaded(bool on) { setIsQuickAccessLoaded(on); }
    static void setItemsAreSoloed(bool on) { flags().itemsAreSoloed = on; }
    static void itemsAreSoloed(bool on) { setItemsAreSoloed(on); }
    static void showingPlaylist(bool on) { flags().isShowingPlaylist = on; }
    static void setIsShowingPlaylist(bool on) { showingPlaylist(on); }
    static void setIsViewingAllPlaylists(bool on) { flags().isViewingAllPlaylists = on; }
    static void setIsViewingPracticeLog(bool on) { flags().isViewingPracticeLog = on; }

    static void enterGoalsMode() { setInGoalsMode(true); }
    static void exitGoalsMode() { setInGoalsMode(false); }
    static void enterPlaylistEditMode() { setIsInPlaylistEditMode(true); }
    static void exitPlaylistEditMode() { setIsInPlaylistEditMode(false); }
    static void togglePlaylistEditMode() { setIsInPlaylistEditMode(!isInPlaylistEditMode()); }
    static void enterLibrarySelectMode() { setIsInLibrarySelectMode(true); }
    static void exitLibrarySelectMode() { setIsInLibrarySelectMode(false); }
    static void toggleLibrarySelectMode() { setIsInLibrarySelectMode(!isInLibrarySelectMode()); }
    // Also asks the tab bar, on the main queue, to show the library.
    static void allPlaylistsIsLoaded();
    static void allPlaylistsIsUnloaded() { setIsViewingAllPlaylists(false); }
    static void practiceLogIsLoaded();
    static void practiceLogIsUnloaded();

    // Alerts stay away for 20 seconds from the latest call: a later call (a link
    // arriving during a crash launch's quiet time) extends the quiet time, and an
    // earlier call's end never cuts it short.
    static void temporarilyDisableShowingOfLaunchAlerts();
    static void allowLaunchAlertsAgain() { setCanShowAlerts(true); }

    static bool backButtonShouldShowGoals();
    static bool shouldHideNavigationBar();
    static bool shouldHideLibraryTabView();
    static bool shouldPresetAddButtonBeEnabled();
    static bool shouldShowQuickAccessSection();
    static bool shouldHidePlaylistEditControlStrip();
    static bool shouldShowPlaylistSettingsSection();
    static bool shouldShowCancelLoopButton();
    static bool allowSelectOfWebLinkRow();
    static bool shouldHideLoadPlaylistLinkButton();

    // The application shell's tab bar registers how to show the library tab.
    static void setLibraryTabSelector(std::function<void()> selectLibraryTab);
    // Every flag back to its value at process start (tests).
    static void resetForTesting();

  private:
    struct Flags {
        bool isPlaying = false;
        bool isPaused = false;
        bool canShowAlerts = true;
        bool audioUnitIsRunning = false;
        bool isShowingTranscribeView = false;
        bool isShowingEyeNotes = false;
        bool inGoalsMode = false;
        bool isInPlaylistEditMode = false;
        bool isInLibrarySelectMode = false;
        bool isPlaylistsIntroductionLoaded = false;
        bool isAddingPresetsToPlaylist = false;
        bool isQuickAccessLoaded = false;
        bool itemsAreSoloed = false;
        bool isShowingPlaylist = false;
        bool isViewingAllPlaylists = false;
        bool isViewingPracticeLog = false;
    };
    static Flags& flags();
};

}  // namespace tickora
