/*
 * Checks the tooltip counters kept in user defaults, with their per-tip limits, the "known"
 * marker, the demo-silence and show-all switches, and unknown tip numbers. It also covers the tip
 * manager's current tip, Scheduler's elapsed time since a stored date and its alert counter, and
 * help page addresses with their https-only overrides. Each test starts from MessagingFixture's
 * fresh defaults and captured log, so every stored count or log line seen comes from that test
 * alone.
 */
#include <vector>

#include "MessagingFixture.h"
#include "app/shell/MakerWebsite.h"
#include "app/shell/DeepLinks.h"
#include "app/shell/HelpPages.h"
#include "messaging/HelpPagesFacade.h"
#include "messaging/Scheduler.h"
#include "messaging/TKTipManager.h"

namespace tickora::testing {
namespace {

using TipsTest = MessagingFixture;

// Calls the tip `calls` times and lists which calls showed it.
std::vector<bool> showings(std::int64_t tip, std::int64_t times, int calls, std::vector<std::string>* texts = nullptr) {
    // One entry per call: the tip's own result; shown texts are collected only when a vector is
    // passed.
    std::vector<bool> shown;
    for (int i = 0; i < calls; ++i)
        shown.push_back(TKToolTip::tip(tip, times, [&](const std::string& text) {
            if (texts) texts->push_back(text);
        }));
    return shown;
}

TEST_F(TipsTest, ALimitedTipShowsUpToItsLimitWithItsText) {
    std::vector<std::string> texts;
    // With a limit of 3, four calls show three times, yet the stored counter reaches 4, so a
    // refused call is still counted.
    EXPECT_EQ(showings(6, 3, 4, &texts), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(texts, std::vector<std::string>(3, "Showing filtered results. Tap X to clear."));
    EXPECT_EQ(defaults().integerForKey("knowsAboutFilterBar"), 4);
}

TEST_F(TipsTest, AnUnlimitedTipShowsUntilKnownWithoutCounting) {
    // A limit of 0 means no limit, and the counter stays at 0 while the tip shows.
    EXPECT_EQ(showings(10, 0, 3), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(defaults().integerForKey("knowsAboutWhatIsAPlaylist"), 0);
    TKToolTip::knowsAboutTip(10);
    // Marking the tip as known stores kKnownCount, after which it shows neither with no limit nor
    // with a limit of 99.
    EXPECT_EQ(defaults().integerForKey("knowsAboutWhatIsAPlaylist"), TKToolTip::kKnownCount);
    EXPECT_EQ(showings(10, 0, 1), std::vector<bool>{false});
    EXPECT_EQ(showings(10, 99, 1), std::vector<bool>{false});
}

TEST_F(TipsTest, TheSwitchesOverrideTheCount) {
    TKToolTip::setSilenceAllTipsForDemo(true);
    // Silence wins over a count that would still allow showing.
    EXPECT_EQ(showings(9, 5, 2), (std::vector<bool>{false, false}));
    EXPECT_EQ(defaults().integerForKey("knowsAboutWhatIsAPreset"), 0) << "silenced tips are not counted";

    TKToolTip::setSilenceAllTipsForDemo(false);
    TKToolTip::knowsAboutTip(9);
    // Show-all wins over the known marker set just before.
    TKToolTip::setShowAllTipsForTesting(true);
    EXPECT_EQ(showings(9, 5, 1), std::vector<bool>{true});
}

TEST_F(TipsTest, AnUnknownTipNumberShowsNothing) {
    // -1, 11 and 1000 are unknown; each tip call and each knowsAboutTip call writes one log line,
    // so 3 × 2 = 6.
    for (const std::int64_t tip : {-1, 11, 1000}) {
        EXPECT_FALSE(TKToolTip::tip(tip, 5, [](const std::string&) { ADD_FAILURE(); }));
        TKToolTip::knowsAboutTip(tip);
    }
    EXPECT_EQ(log.lines().size(), 6u);
}

TEST_F(TipsTest, TheTipManagerForgetsACompletedTip) {
    auto& manager = TKTipManager::shared();
    manager.setProcessingTip(TickoraTip::AudioFileTip);
    EXPECT_EQ(manager.processingTip(), TickoraTip::AudioFileTip);
    manager.tipCompleted();
    EXPECT_EQ(manager.processingTip(), TickoraTip::NoTip);
}

using SchedulerTest = MessagingFixture;

TEST_F(SchedulerTest, MeasuresFromTheStoredDate) {
    // Absent, asked to set: 0 and now stored.
    EXPECT_EQ(Scheduler::daysSinceLastSetKey("absent", true), 0);
    const auto stored = defaults().objectForKey("absent").toDate();
    ASSERT_TRUE(stored);
    EXPECT_LT(Date::now().timeIntervalSince(*stored), 5.0);
    // Absent, not asked: 0 and nothing stored.
    EXPECT_EQ(Scheduler::timeSinceLastSetKey("untouched", false), 0);
    EXPECT_TRUE(defaults().objectForKey("untouched").isNull());

    struct Case {
        double secondsAgo;
        std::int64_t days;
        std::int64_t seconds;
    };
    // Whole days and seconds are truncated: 2 days 3 hours 0.25 s gives 2 days and 2×86400 +
    // 3×3600 = 183600 s; 86399.5 s gives 0 days; 86400.5 s gives 1 day and 86400 s.
    for (const Case c : {Case{2 * 86'400 + 3 * 3'600 + 0.25, 2, 183'600}, Case{86'399.5, 0, 86'399},
                         Case{86'400.5, 1, 86'400}}) {
        defaults().setObject(Value(Date::now().addingTimeInterval(-c.secondsAgo)), "lastSet");
        EXPECT_EQ(Scheduler::daysSinceLastSetKey("lastSet", true), c.days) << c.secondsAgo;
        EXPECT_EQ(Scheduler::timeSinceLastSetKey("lastSet", true), c.seconds) << c.secondsAgo;
    }
}

TEST_F(SchedulerTest, AValueThatIsNotADateGivesZeroAndOneLogLine) {
    defaults().setObject(Value(std::string("yesterday")), "lastSet");
    // A stored value that is not a date gives 0 and one log line, and is kept even though set is
    // true.
    EXPECT_EQ(Scheduler::timeSinceLastSetKey("lastSet", true), 0);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(defaults().objectForKey("lastSet").toString(), "yesterday") << "the value is not replaced";
}

TEST_F(SchedulerTest, CountsAreTheShellsCounter) {
    // With false the counter is only read; with true it is incremented and the new value returned;
    // a non-integer value starts again at 1.
    EXPECT_EQ(Scheduler::numberOfTimesAlertShownForKey("prompt", false), 0);
    EXPECT_EQ(Scheduler::numberOfTimesAlertShownForKey("prompt", true), 1);
    EXPECT_EQ(Scheduler::numberOfTimesAlertShownForKey("prompt", true), 2);
    defaults().setObject(Value(std::string("two")), "prompt");
    EXPECT_EQ(Scheduler::numberOfTimesAlertShownForKey("prompt", true), 1);
}

using HelpPagesFacadeTest = MessagingFixture;

TEST_F(HelpPagesFacadeTest, NumbersGiveTheirKeysAddress) {
    // Without the maker's website no page has an address.
    EXPECT_EQ(HelpPagesFacade::urlStringFor(25), "");
    MakerWebsite::setSiteRootForTesting("https://site.example");
    EXPECT_FALSE(HelpPagesFacade::urlStringFor(25).empty());
    // Pages 25 and 28 resolve to the same address.
    EXPECT_EQ(HelpPagesFacade::urlStringFor(25), HelpPagesFacade::urlStringFor(28));
    for (const std::int64_t page : {1, 21, 22, 26, 27, 35, 36, 43, 44, 45, 46})
        EXPECT_EQ(HelpPagesFacade::urlStringFor(page).rfind("https://", 0), 0u) << page;
    EXPECT_EQ(HelpPagesFacade::urlStringFor(999), "");
    // The examples page is a page of its own, not the getting-started one.
    EXPECT_NE(HelpPagesFacade::urlStringFor(1), HelpPages::urlString(HelpPages::kGettingStarted));
    MakerWebsite::resetSiteRootForTesting();
}

TEST_F(HelpPagesFacadeTest, OnlyHttpsOverridesAreTaken) {
    const std::string builtIn = HelpPagesFacade::urlStringFor(26);
    // Overrides that are not https are ignored and the built-in address is used.
    for (const char* override : {"http://x", "javascript:x", "file:///etc/passwd"}) {
        defaults().setObject(Value(Dictionary{{"URL_HelpLibrary", Value(std::string(override))}}), kHelpUrlsKey);
        EXPECT_EQ(HelpPagesFacade::urlStringFor(26), builtIn) << override;
    }
    // Overriding one key moves both 25 and 28, which read that same key.
    defaults().setObject(Value(Dictionary{{"URL_HelpActivePlaylist", Value(std::string("https://moved.example/a"))}}),
                         kHelpUrlsKey);
    EXPECT_EQ(HelpPagesFacade::urlStringFor(25), "https://moved.example/a");
    EXPECT_EQ(HelpPagesFacade::urlStringFor(28), "https://moved.example/a");
}

}  // namespace
}  // namespace tickora::testing
