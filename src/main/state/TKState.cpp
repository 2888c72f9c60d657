/*
 * Keeps every flag in one function-local static Flags, built on first use, behind the class's
 * static accessors; shared() hands out a separate instance that holds none of them. The play and
 * pause setters update the flags before posting, so observers read the new values. The library tab
 * selector is another function-local static: the shell registers it, and it is called later on the
 * main queue. The should and allow queries only combine flags and keep no state of their own.
 */
#include "main/state/TKState.h"

#include <cstdint>

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora {

namespace {

// Empty until setLibraryTabSelector runs. allPlaylistsIsLoaded checks it only when its queued
// block runs, so a selector registered in between is still used.
std::function<void()>& libraryTabSelector() {
    static std::function<void()> selector;
    return selector;
}

void post(const char* name) {
    NotificationCenter::defaultCenter().post(name);
}

}  // namespace

TKState& TKState::shared() {
    static TKState state;
    return state;
}

TKState::Flags& TKState::flags() {
    static Flags flags;
    return flags;
}

void TKState::setIsPlayingTo(bool playing) {
    // Stopping clears the pause first, so "unpaused" is posted before the play-state change.
    // Starting leaves the pause flag as it is.
    if (!playing) {
        flags().isPaused = false;
        post(kNC_TickoraUnPaused);
    }
    flags().isPlaying = playing;
    post(kNC_playStateChanged);
}

void TKState::setIsPausedTo(bool paused) {
    flags().isPaused = paused;
    post(paused ? kNC_TickoraPaused : kNC_TickoraUnPaused);
}

void TKState::allPlaylistsIsLoaded() {
    setIsViewingAllPlaylists(true);
    // The flag is set at once. The tab switch waits for the main queue and is skipped if no
    // selector is registered by then.
    DispatchQueue::main().async([] {
        if (const auto& select = libraryTabSelector()) select();
    });
}

void TKState::practiceLogIsLoaded() {
    DevLog::write("Practice Log Loaded");
    setIsViewingPracticeLog(true);
}

void TKState::practiceLogIsUnloaded() {
    DevLog::write("Practice Log Unloaded");
    setIsViewingPracticeLog(false);
}

void TKState::temporarilyDisableShowingOfLaunchAlerts() {
    // Only the latest request's end lets alerts back.
    static std::uint64_t latestRequest = 0;
    // Each call takes a new number, and a delayed block reopens alerts only if no later call has
    // taken one since. Calls at 0 s and 5 s: the block at 20 s sees 1 against 2 and does nothing;
    // the block at 25 s reopens alerts.
    const std::uint64_t request = ++latestRequest;
    setCanShowAlerts(false);
    DispatchQueue::main().asyncAfter(kLaunchAlertQuietSeconds, [request] {
        if (request == latestRequest) setCanShowAlerts(true);
    });
}

bool TKState::backButtonShouldShowGoals() {
    return inGoalsMode() && DeviceInfo::isIphone();
}

bool TKState::shouldHideNavigationBar() {
    // Goals mode always keeps the bar. Otherwise the bar hides only when eye notes and the
    // playlist both show.
    if (inGoalsMode()) return false;
    return isShowingEyeNotes() && isShowingPlaylist();
}

bool TKState::shouldHideLibraryTabView() {
    return isAddingPresetsToPlaylist() || isInPlaylistEditMode() || isInLibrarySelectMode();
}

bool TKState::shouldPresetAddButtonBeEnabled() {
    return !isAddingPresetsToPlaylist() && !isInLibrarySelectMode();
}

bool TKState::shouldShowQuickAccessSection() {
    // Hidden in edit mode or once quick access is loaded. Otherwise it shows until the playlists
    // introduction is loaded.
    if (isInPlaylistEditMode() || isQuickAccessLoaded()) return false;
    return !isPlaylistsIntroductionLoaded();
}

bool TKState::shouldHidePlaylistEditControlStrip() {
    return isPlaylistsIntroductionLoaded();
}

bool TKState::shouldShowPlaylistSettingsSection() {
    return !isQuickAccessLoaded() && !isInPlaylistEditMode();
}

bool TKState::shouldShowCancelLoopButton() {
    return itemsAreSoloed() && !isInPlaylistEditMode();
}

bool TKState::allowSelectOfWebLinkRow() {
    return isInPlaylistEditMode() || isInLibrarySelectMode();
}

bool TKState::shouldHideLoadPlaylistLinkButton() {
    // Hidden exactly when a web link row may be selected.
    return allowSelectOfWebLinkRow();
}

void TKState::setLibraryTabSelector(std::function<void()> selectLibraryTab) {
    libraryTabSelector() = std::move(selectLibraryTab);
}

void TKState::resetForTesting() {
    // Resets only the flags. The registered library tab selector and the alert request count stay
    // as they were.
    flags() = Flags{};
}

}  // namespace tickora
