/*
 * Tests for TKState, the shared play, pause and interface-flag state, run against a manual main
 * queue whose virtual time each test advances. They check the order of play-state notifications, a
 * launch-alert quiet period timed by that queue, the interface answers derived from the flags, and
 * the library tab selection that runs on the main queue. SetUp installs the queue before resetting
 * the state, and TearDown resets it again, clears the tab selector and restores the tablet idiom,
 * so no flag or callback reaches the next test.
 */
#include <gtest/gtest.h>

#include "main/state/TKState.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora {
namespace {

class TKStateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        queue = ManualMainQueue::install();
        TKState::resetForTesting();
    }
    void TearDown() override {
        TKState::resetForTesting();
        TKState::setLibraryTabSelector(nullptr);
        // One test switches to the phone idiom; restoring the tablet keeps that from leaking into
        // later tests.
        DeviceInfo::setIdiom(DeviceInfo::Idiom::Tablet);
    }
    std::shared_ptr<ManualMainQueue> queue;
};

// The play-state notifications posted while it lives.
struct Posted {
    // Subscribes to the three play-state names and records each name in the order posted; the
    // observers are held for the object's lifetime.
    Posted() {
        for (const char* name : {kNC_playStateChanged, kNC_TickoraPaused, kNC_TickoraUnPaused})
            observers.push_back(observe(name, [this](const Notification& n) { names.push_back(n.name); }));
    }
    std::vector<std::string> names;
    std::vector<ScopedObserver> observers;
};

TEST_F(TKStateTest, StoppingEndsAPauseAndAnnouncesBothInOrder) {
    TKState::setIsPlayingTo(true);
    TKState::setIsPausedTo(true);
    // Created after the first start and pause, so only the calls below are recorded.
    Posted posted;
    TKState::setIsPlayingTo(true);  // starting leaves a pause as it is
    EXPECT_TRUE(TKState::isPaused());
    TKState::setIsPlayingTo(false);
    EXPECT_FALSE(TKState::isPaused());
    EXPECT_FALSE(TKState::isPlaying());
    // The expected names cover the repeated start and the stop; the unpause is announced before
    // the final play-state change.
    EXPECT_EQ(posted.names,
              (std::vector<std::string>{kNC_playStateChanged, kNC_TickoraUnPaused, kNC_playStateChanged}));
    posted.names.clear();
    // Pausing and unpausing while stopped posts only the pause notifications and does not start
    // playback.
    TKState::setIsPausedTo(true);
    TKState::setIsPausedTo(false);
    EXPECT_EQ(posted.names, (std::vector<std::string>{kNC_TickoraPaused, kNC_TickoraUnPaused}));
    EXPECT_FALSE(TKState::isPlaying());
}

TEST_F(TKStateTest, LaunchAlertsStayAwayForTwentySecondsFromTheLatestRequest) {
    TKState::temporarilyDisableShowingOfLaunchAlerts();
    queue->advance(10.0);
    // The quiet period runs 20 s from the latest request: 10 s + 20 s = 30 s, so at 20.1 s and
    // 29.9 s alerts are still held back.
    TKState::temporarilyDisableShowingOfLaunchAlerts();  // the quiet now ends at 30 s
    queue->advance(10.1);
    EXPECT_FALSE(TKState::canShowAlerts()) << "the first request's end does not cut it short";
    queue->advance(9.8);
    EXPECT_FALSE(TKState::canShowAlerts());
    queue->advance(0.2);
    EXPECT_TRUE(TKState::canShowAlerts());
    TKState::setCanShowAlerts(false);
    // Lifts the quiet period at once, even after setCanShowAlerts(false).
    TKState::allowLaunchAlertsAgain();
    EXPECT_TRUE(TKState::canShowAlerts());
}

TEST_F(TKStateTest, DerivedAnswersFollowTheFlags) {
    // Goals mode keeps the navigation bar, whatever the panels say.
    TKState::setIsShowingEyeNotes(true);
    TKState::showingPlaylist(true);
    EXPECT_TRUE(TKState::shouldHideNavigationBar());
    TKState::enterGoalsMode();
    EXPECT_FALSE(TKState::shouldHideNavigationBar());
    EXPECT_FALSE(TKState::backButtonShouldShowGoals());  // a desktop is a tablet
    DeviceInfo::setIdiom(DeviceInfo::Idiom::Phone);
    EXPECT_TRUE(TKState::backButtonShouldShowGoals());

    // The introduction playlist without edit mode.
    TKState::isPlaylistsIntroductionLoaded(true);
    EXPECT_FALSE(TKState::shouldShowQuickAccessSection());
    EXPECT_TRUE(TKState::shouldHidePlaylistEditControlStrip());

    TKState::itemsAreSoloed(true);
    EXPECT_TRUE(TKState::shouldShowCancelLoopButton());
    // Edit mode hides the cancel-loop button even with soloed items, and switches the library
    // answers checked below; a second toggle leaves edit mode.
    TKState::togglePlaylistEditMode();
    EXPECT_FALSE(TKState::shouldShowCancelLoopButton());
    EXPECT_TRUE(TKState::shouldHideLibraryTabView());
    EXPECT_TRUE(TKState::allowSelectOfWebLinkRow());
    EXPECT_TRUE(TKState::shouldHideLoadPlaylistLinkButton());
    EXPECT_FALSE(TKState::shouldShowPlaylistSettingsSection());
    TKState::togglePlaylistEditMode();
    EXPECT_FALSE(TKState::isInPlaylistEditMode());

    TKState::toggleLibrarySelectMode();
    EXPECT_FALSE(TKState::shouldPresetAddButtonBeEnabled());
    TKState::quickAccessIsLoaded(true);
    EXPECT_FALSE(TKState::shouldShowPlaylistSettingsSection());
}

TEST_F(TKStateTest, LoadingAllPlaylistsShowsTheLibraryTabOnTheMainQueue) {
    int selected = 0;
    // The selector counts how often the library tab is shown.
    TKState::setLibraryTabSelector([&] { ++selected; });
    // The viewing flag changes at once, while the tab selection waits for the main queue;
    // unloading selects nothing.
    TKState::allPlaylistsIsLoaded();
    EXPECT_TRUE(TKState::isViewingAllPlaylists());
    EXPECT_EQ(selected, 0);
    queue->runPending();
    EXPECT_EQ(selected, 1);
    TKState::allPlaylistsIsUnloaded();
    EXPECT_FALSE(TKState::isViewingAllPlaylists());
    queue->runPending();
    EXPECT_EQ(selected, 1);
}

}  // namespace
}  // namespace tickora
