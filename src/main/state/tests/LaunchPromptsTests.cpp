// The review request's rule, keyed tool tips and their limits, the help pages, the heads-up displays'
// lifetimes, the page record and the default preset's reset.
#include "MenusFixture.h"
#include "main/state/MainScreenHelpPages.h"
#include "main/state/tests/RecordingLibraryPorts.h"
#include "platform/data/UserDefaults.h"

namespace tickora {
namespace {

using testing::MenusFixture;

// Adds to the menus fixture a record of the help page keys opened, which fills only after
// installOpener has run.
class LaunchPromptsTest : public MenusFixture {
  protected:
    LaunchPrompts& prompts() { return menus().prompts(); }
    std::vector<std::string> opened;
    // Installs a fresh set of menus services whose only hook, openHelpPage, appends each key to
    // opened. Until this runs, help requests reach no opener and leave opened empty.
    void installOpener() {
        MenusServices services;
        services.openHelpPage = [this](const std::string& key) { opened.push_back(key); };
        MenusServices::install(services);
    }
};

// shouldAskForReview takes the days since first launch, the activation count, the seconds since
// the last ask (empty if never asked) and the days-between setting. At least 22 days and 31
// activations are both needed. The last three cases show the gap must hold more whole days than
// the setting: 3 days against 2 asks, against 3 does not, and one second short of 3 days against 2
// does not.
TEST_F(LaunchPromptsTest, AReviewIsAskedForAfter22DaysAnd31Activations) {
    // sinceAsked is in seconds, so whole days are written as multiples of this.
    constexpr double kDay = 86400;
    struct Case {
        std::int64_t days;
        std::int64_t activations;
        std::optional<double> sinceAsked;
        std::int64_t daysBetween;
        bool ask;
    };
    for (const Case& c : {Case{22, 31, std::nullopt, 0, true}, Case{21, 31, std::nullopt, 0, false},
                          Case{22, 30, std::nullopt, 0, false}, Case{21, 30, std::nullopt, 0, false},
                          Case{100, 100, 0.0, 10, true},  // a stored date of now counts as never asked
                          Case{22, 31, 3 * kDay, 2, true}, Case{22, 31, 3 * kDay, 3, false},
                          Case{22, 31, 3 * kDay - 1, 2, false}}) {
        EXPECT_EQ(LaunchPrompts::shouldAskForReview(c.days, c.activations, c.sinceAsked, c.daysBetween),
                  c.ask)
            << c.days << " days, " << c.activations << " activations, " << c.daysBetween << " between";
    }
}

TEST_F(LaunchPromptsTest, TheReviewRequestRecordsItsDateAndStopsWhenRatingIsDone) {
    auto& defaults = UserDefaults::standardUserDefaults();
    int requests = 0;
    prompts().setReviewRequest([&requests] { ++requests; });
    // Both launch thresholds are set exactly at their minimum, and the gap between asks is set to
    // 5 days.
    app().daysSinceFirstLaunch = 22;
    defaults.setInteger(31, LaunchPrompts::kAppBecameActiveCountKey);
    defaults.setInteger(5, kDaysBetweenShowingReview);

    // The first-launch date is stored at once, but the review request only runs from the fake main
    // queue.
    prompts().showDidFinishLaunchingWithNoOptionsAlerts();
    EXPECT_TRUE(defaults.objectForKey(kUserFirstLaunchDate).toDate());
    // Only the sum of both delays brings the request due, so advancing by this much fires it once.
    mainQueue->advance(LaunchPrompts::kLaunchAlertsDelay + LaunchPrompts::kReviewDelay);
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(defaults.objectForKey(kDefault_AppRatingDateLastAsked).toDate());
    EXPECT_FALSE(prompts().askForReview());  // asked today: not again before 5 whole days

    // Removing the stored date takes away the 5-day gap, so each false below comes from the
    // rating-done settings alone.
    defaults.removeObjectForKey(kDefault_AppRatingDateLastAsked);
    defaults.setBool(true, kDefault_RatingDoneDoNotAsk);
    EXPECT_FALSE(prompts().askForReview());
    defaults.setBool(false, kDefault_RatingDoneDoNotAsk);
    defaults.setInteger(
        0, LaunchPrompts::kRatingDoneForVersionKey);  // the importer's version without one installed
    EXPECT_FALSE(prompts().askForReview());
    // None of the later checks reached the request, so the count is still the single launch-time
    // ask.
    EXPECT_EQ(requests, 1);
}

// Each request asks for the tip under key "kDefault_TestTip" with a limit of 3 and no forcing,
// then waits out the keyed delay so the tip can appear.
TEST_F(LaunchPromptsTest, AKeyedTipShowsAtMostItsLimitAndOnlyOneAtATime) {
    auto request = [this] {
        menus().tips().showToolTipWithText("Hello", "mixerButton", 20, "kDefault_TestTip", 3, false);
        mainQueue->advance(ToolTips::kKeyedTipDelay);
    };
    for (int i = 0; i < 3; ++i) {
        request();
        ASSERT_EQ(messages.tips.size(), std::size_t(i + 1));
        // A user dismissal clears the screen, so the next request is held back only by the limit
        // and not by a tip still showing.
        menus().tips().popTipViewWasDismissedByUser();
    }
    // The fourth and fifth requests come after three showings, so the limit stops both.
    request();
    request();
    EXPECT_EQ(messages.tips.size(), 3u);

    // A tip on screen holds back an unforced keyed request; a forced one replaces it.
    menus().tips().showToolTipWithText("First", "mixerButton", 0);
    // Empty key, a limit of 1 and no forcing: it waits behind "First".
    menus().tips().showToolTipWithText("Second", "mixerButton", 0, "", 1, false);
    mainQueue->advance(ToolTips::kKeyedTipDelay);
    EXPECT_EQ(messages.tips.back().text, "First");
    menus().tips().showToolTipWithText("Third", "mixerButton", 0, "", 1, true);
    mainQueue->advance(ToolTips::kKeyedTipDelay);
    EXPECT_EQ(messages.tips.back().text, "Third");

    // One that times out is gone, so the next keyed tip may show.
    menus().tips().showToolTipWithText("Brief", "mixerButton", 2.0);
    mainQueue->advance(2.0);
    EXPECT_FALSE(menus().tips().isShowing());
}

// Marking the action done beforehand means the rhythm tip's keyed request never shows, even after
// its delay.
TEST_F(LaunchPromptsTest, ATipForADoneActionNeverShows) {
    app().markThatUserHasCompletedActionForKey(kDefault_tipAboutChangingRhythm);
    prompts().showTipAboutChangingRhythm();
    mainQueue->advance(ToolTips::kKeyedTipDelay);
    EXPECT_TRUE(messages.tips.empty());
    // The getting-started prompt also reports false in this state.
    EXPECT_FALSE(prompts().showGettingStarted());

    // The mixer's tips point at the mixer while it is open, else at its button.
    prompts().showTipAboutRLKHFaders();
    mainQueue->advance(ToolTips::kKeyedTipDelay);
    ASSERT_EQ(messages.tips.size(), 1u);
    EXPECT_EQ(messages.tips.back().anchor, "mixerButton");
    // Now a mixer exists, but the first mixer tip was never dismissed, so this second one cannot
    // show.
    messages.mixerExists = true;
    prompts().showTipAboutAccentFader();
    mainQueue->advance(ToolTips::kKeyedTipDelay);
    EXPECT_EQ(messages.tips.size(), 1u);  // the first is still up
}

TEST_F(LaunchPromptsTest, HelpOpensThePageOfWhatTheScreenShows) {
    // With no opener installed yet, opened ends with three keys and not four.
    menus().help().helpTouched();  // nothing installed: nothing opens
    installOpener();
    menus().help().helpTouched();
    // Showing the transcribe view switches the page that help opens from the active-preset page to
    // the audio-file page.
    TKState::setIsShowingTranscribeView(true);
    menus().help().helpTouched();
    prompts().showTipAboutCopiedPreset();
    messages.press("Learn About Copy and Paste");
    EXPECT_EQ(opened,
              (std::vector<std::string>{"URL_HelpActivePreset", "URL_HelpAudioFile", "URL_Help_CopyPaste"}));
    // Page number 1 opens nothing.
    EXPECT_FALSE(MainScreenHelpPages::openHelpPageWithPage(1));
}

// "Timed" lasts 1.5 seconds. "Sticky" stays out of visibleHUDs and outlives hideHUDs, leaving only
// when hideCurrentHud runs. "Tracked" has no duration and goes only with hideHUDs.
TEST_F(LaunchPromptsTest, HeadsUpDisplaysEndByTimeByOkOrWithTheOthers) {
    auto& huds = menus().huds();
    huds.showInfoHUDwithTitle("Timed", "", 1.5, false, false);
    huds.showInfoHUDwithTitle("Sticky", "", 4, true, true);
    huds.showHUDWithTitle("Tracked");
    EXPECT_EQ(huds.visibleHUDs().size(), 2u);  // the sticky one is not tracked
    mainQueue->advance(1.5);
    EXPECT_FALSE(huds.isShowing("Timed"));
    huds.hideHUDs();
    EXPECT_FALSE(huds.isShowing("Tracked"));
    EXPECT_TRUE(huds.isShowing("Sticky"));
    huds.hideCurrentHud();  // its OK button
    EXPECT_TRUE(huds.onScreen().empty());

    // The waiting-for-cycle display depends on playback state: stopped shows nothing, and once
    // playing it shows with fixed texts and sets the flag.
    huds.showWaitingForNewCycleHUDWithPresetName("Groove");
    EXPECT_TRUE(huds.onScreen().empty());  // never while stopped
    TKState::setIsPlayingTo(true);
    huds.showWaitingForNewCycleHUD();
    ASSERT_EQ(huds.onScreen().size(), 1u);
    EXPECT_EQ(huds.onScreen()[0].request.title, "Waiting for new cycle");
    EXPECT_EQ(huds.onScreen()[0].request.subtitle, "Preset will load when new cycle starts");
    EXPECT_TRUE(huds.waitingForNextCycleHUD);
}

// Repeating the same page number sends no second notice: page 0 yields one "appeared", page 1 one
// "left".
TEST_F(LaunchPromptsTest, TheLibraryHearsOnceThatItsPageCameOrWent) {
    struct LibraryPageRecording : RecordingLibraryPane {
        std::vector<std::string> calls;
        void libraryPageDidAppearOnScreen() override { calls.push_back("appeared"); }
        void libraryPageDidLeaveScreen() override { calls.push_back("left"); }
    } pane;
    model->setLibrary(&pane);
    model->navigation().setCurrentPage(0);
    model->navigation().setCurrentPage(0);
    model->navigation().setCurrentPage(1);
    model->navigation().setCurrentPage(1);
    EXPECT_EQ(pane.calls, (std::vector<std::string>{"appeared", "left"}));
    EXPECT_EQ(MainScreenServices::layout(), 0);
    // pane lives on this test's stack, so the model's pointer to it is cleared before the test
    // returns.
    model->setLibrary(nullptr);
}

// A loaded non-default preset gets no confirmation alert. The default preset, with its tempo moved
// to 77, is reset to 120 only after its button is pressed.
TEST_F(LaunchPromptsTest, TheDefaultPresetIsResetOnlyWhileLoadedAndAfterConfirming) {
    auto groove = preset("Groove", 100);
    app().loadPreset(groove);
    menus().help().resetDefault();
    EXPECT_TRUE(messages.alerts.empty());

    app().loadDefaultPreset();
    auto metronome = app().currentlyLoadedPreset();
    metronome->setTempoValue(77);
    menus().help().resetDefault();
    ASSERT_EQ(messages.alerts.size(), 1u);
    EXPECT_EQ(messages.lastAlert().title, "Reset Metronome Preset?");
    EXPECT_EQ(messages.lastAlert().buttonTitles(),
              (std::vector<std::string>{"Reset Metronome Preset", "Cancel"}));
    messages.press("Reset Metronome Preset");
    // Lets the queued work of the reset run before its effects on the preset, the line models and
    // the library are checked.
    settle();
    EXPECT_EQ(metronome->tempoValue(), 120);
    EXPECT_EQ(app().tempoBeingUsed, 120);
    EXPECT_EQ(lines.calls.back(), "toClear -1");
    EXPECT_NE(std::find(library.calls.begin(), library.calls.end(), "turnOffTempoLock"), library.calls.end());
}

}  // namespace
}  // namespace tickora
