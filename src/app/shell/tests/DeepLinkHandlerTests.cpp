// Links of our scheme: what each kind does, when, and what hostile links get.
#include "ShellFixture.h"
#include "app/shell/AdminMenu.h"
#include "app/shell/CustomDeepLink.h"
#include "app/shell/DeepLinkHandler.h"
#include "app/shell/ExecuteActionWrapper.h"
#include "main/state/TKState.h"
#include "platform/NotificationCenter.h"
#include "rhythm/tools/presets/PolyrhythmHelpers.h"
#include "store/CoreDataManager.h"
#include "store/Metronome.h"

namespace tickora::testing {
namespace {

// getDeepLinkTypeFor returns 0 when it acts on nothing and 1 when it takes the link.
constexpr std::int64_t kUnhandled = 0;
constexpr std::int64_t kHandled = 1;

class DeepLinkHandlerTest : public ShellFixture {
  protected:
    // The services record each UI request in counters and vectors instead of driving screens, and
    // the action observer collects the number of every kNC_Action posted.
    void SetUp() override {
        ShellFixture::SetUp();
        TKState::resetForTesting();
        DeepLinkHandler::resetForTesting();
        DeepLinkServices services;
        services.dismissPresentedScreens = [this] { ++dismissals; };
        services.openPage = [this](TickoraPage page, const DeepLinkParameters& parameters) {
            opened.emplace_back(page, parameters);
        };
        services.setProcessingTip = [this](TickoraTip tip) { tips.push_back(tip); };
        services.returnToMainScreen = [this] { ++returnsToMain; };
        DeepLinkHandler::install(services);
        actionObserver = observe(kNC_Action, [this](const Notification& n) {
            actions.push_back(n.userInfo[kNC_ActionKey].toInt(-1));
        });
    }
    // The handler and state are reset before the fixture drops settings and the temporary root.
    void TearDown() override {
        DeepLinkHandler::resetForTesting();
        TKState::resetForTesting();
        ShellFixture::TearDown();
    }
    std::int64_t handle(const std::string& link) { return DeepLinkHandler::getDeepLinkTypeFor(link); }

    int dismissals = 0;
    int returnsToMain = 0;
    std::vector<std::pair<TickoraPage, DeepLinkParameters>> opened;
    std::vector<TickoraTip> tips;
    std::vector<std::int64_t> actions;
    ScopedObserver actionObserver;
};

// A page link dismisses screens at once and holds alerts, but opens the page only at 0.9 s:
// nothing at 0.89, the page at 0.89 + 0.01. The alert hold is gone 20 s later.
TEST_F(DeepLinkHandlerTest, APageLinkClosesScreensHoldsAlertsAndOpensThePageAfterPointNineSeconds) {
    EXPECT_EQ(handle("tickora://PRACTICELOG"), kHandled);
    EXPECT_EQ(dismissals, 1);
    EXPECT_FALSE(TKState::canShowAlerts());
    mainQueue->advance(0.89);
    EXPECT_TRUE(opened.empty());
    mainQueue->advance(0.01);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, TickoraPage::PracticeLog);
    mainQueue->advance(20);
    EXPECT_TRUE(TKState::canShowAlerts());

    // The scheme must be lowercase, although page names match in any case (PRACTICELOG above). A
    // link with no host is refused, and the extra second shows neither refused link queued an
    // open.
    EXPECT_EQ(handle("Tickora://PracticeLog"), kUnhandled);
    EXPECT_EQ(handle("tickora://"), kUnhandled);
    mainQueue->advance(1);
    EXPECT_EQ(opened.size(), 1u);
}

// Cases: a repeated key keeps its last value; a trailing key with no value leaves no parameter at
// all; a path after the page is dropped; %20 decodes to a space; the host "inbox" matches the page
// in any case.
TEST_F(DeepLinkHandlerTest, QueryItemsBecomeParametersAndThePathOfAPageIsIgnored) {
    const struct {
        std::string link;
        TickoraPage page;
        DeepLinkParameters parameters;
    } cases[] = {
        {"tickora://Presets?tag=a&tag=b", TickoraPage::Presets, {{"tag", "b"}}},
        {"tickora://Presets?tag=a&tag", TickoraPage::Presets, {}},
        {"tickora://YearWrap/2023", TickoraPage::YearWrap, {}},
        {"tickora://YearWrap?year=2023", TickoraPage::YearWrap, {{"year", "2023"}}},
        {"tickora://inbox?id=12", TickoraPage::Inbox, {{"id", "12"}}},
        {"tickora://Presets?tag=Warm%20ups", TickoraPage::Presets, {{"tag", "Warm ups"}}},
    };
    // Each case gets a full second, past the 0.9 s delay, before its single open is checked.
    for (const auto& c : cases) {
        opened.clear();
        EXPECT_EQ(handle(c.link), kHandled) << c.link;
        mainQueue->advance(1);
        ASSERT_EQ(opened.size(), 1u) << c.link;
        EXPECT_EQ(opened[0].first, c.page) << c.link;
        EXPECT_EQ(opened[0].second, c.parameters) << c.link;
    }
}

// Action names match in any case, and empty segments and trailing slashes are ignored, so "Start/"
// and "/start//" both post 11. A transport link never dismisses screens.
TEST_F(DeepLinkHandlerTest, TransportLinksRunTheirActionAtOnceWithoutClosingScreens) {
    EXPECT_EQ(handle("tickora://transport/Start/"), kHandled);
    EXPECT_EQ(handle("tickora://transport//start//"), kHandled);
    EXPECT_EQ(handle("tickora://TRANSPORT/toggleStartStop"), kHandled);
    EXPECT_EQ(actions, (std::vector<std::int64_t>{11, 11, 1}));
    EXPECT_EQ(dismissals, 0);
    // A second non-empty segment makes the link unhandled.
    EXPECT_EQ(handle("tickora://transport/start/now"), kUnhandled);
    // A bare transport link names no action, not an unset custom link's empty address.
    for (const char* bare : {"tickora://transport", "tickora://transport/", "tickora://transport//"})
        EXPECT_EQ(handle(bare), kUnhandled) << bare;
    // None of the bare links posted an action; only the first three did.
    EXPECT_EQ(actions.size(), 3u);
}

// Custom slot 3 is bound to "Backing", which posts action 16.
TEST_F(DeepLinkHandlerTest, ACustomLinkCannotRunAgainWhileTheLastOneIsUnderWay) {
    UserDefaults::standardUserDefaults().setObject(Value("Backing"), CustomDeepLink::urlKey(3));
    // The main screen opens the custom address, which here leads straight back.
    auto reentry = observe(kNC_Action, [this](const Notification&) {
        // Re-entering from inside the action notification stands in for the custom address leading
        // back here. The size limit stops the loop if the guard ever let a repeat through.
        if (actions.size() < 5) handle("tickora://transport/backing");
    });
    // The nested call is refused and logged while the first run's guard is on, so only one 16 is
    // recorded.
    EXPECT_EQ(handle("tickora://transport/backing"), kHandled);
    EXPECT_EQ(actions, (std::vector<std::int64_t>{16}));
    EXPECT_TRUE(logged("Ignored custom link 16"));
    EXPECT_EQ(handle("tickora://transport/start"), kHandled) << "fixed actions are not held back";
    // Once the guard period has passed, the same custom link runs again. The observer is released
    // first so this run does not re-enter.
    mainQueue->advance(DeepLinkHandler::kCustomLinkGuardSeconds);
    reentry = {};
    EXPECT_EQ(handle("tickora://transport/backing"), kHandled);
    EXPECT_EQ(actions, (std::vector<std::int64_t>{16, 11, 16}));
}

// Each tip link dismisses screens right away. The tips are set only after the 0.9 s delay, in the
// order the links came.
TEST_F(DeepLinkHandlerTest, TipLinksSetTheTipAndOpenItsPage) {
    EXPECT_EQ(handle("tickora://songlookuptip"), kHandled);
    EXPECT_EQ(handle("tickora://NoTip"), kHandled);
    EXPECT_TRUE(tips.empty());
    mainQueue->advance(0.9);
    EXPECT_EQ(tips, (std::vector<TickoraTip>{TickoraTip::SongLookupTip, TickoraTip::NoTip}));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, TickoraPage::Library);
    // NoTip is still set as a tip, but it logs this line, and only one page open, the Library, is
    // recorded.
    EXPECT_TRUE(logged("!No tip - should't be here"));
    EXPECT_EQ(dismissals, 2);
}

// The method observer records which admin-menu methods are called, and the load observer counts
// preset loads.
TEST_F(DeepLinkHandlerTest, ABarePolyrhythmLinkMakesThreeAgainstFourAtSixtyAndLoadsIt) {
    std::vector<std::string> methods;
    auto methodObserver = observe(AdminMenu::kNotificationName, [&](const Notification& n) {
        methods.push_back(n.userInfo[AdminMenu::kMethodNameKey].toString());
    });
    int loads = 0;
    auto loadObserver = observe(kNC_loadPresetWithCreatedDate, [&](const Notification&) { ++loads; });

    EXPECT_EQ(handle("tickora://polyrhythm"), kHandled);
    EXPECT_EQ(dismissals, 1);
    // At 0.9 s the polyrhythm preset exists at tempo 60 with lines of 3 and 4 notes, but it is
    // loaded only 0.5 s later. At that point the main screen returns and the sequencer is shown.
    mainQueue->advance(0.9);
    auto preset = PolyrhythmHelpers::polyrhythmPreset();
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(preset->tempoValue(), 60);
    EXPECT_EQ(preset->met0()->getNumberOfNotesInPattern(), 3);
    EXPECT_EQ(preset->met1()->getNumberOfNotesInPattern(), 4);
    EXPECT_EQ(loads, 0);
    mainQueue->advance(0.5);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(returnsToMain, 1);
    EXPECT_EQ(methods, (std::vector<std::string>{"showSequencerIfNotVisible"}));
    // The preset reference and the shared store are released before teardown removes the temporary
    // folder.
    preset.reset();
    CoreDataManager::resetSharedManagerForTesting();
}

TEST_F(DeepLinkHandlerTest, PolyrhythmValuesOutOfRangeFallBackAndSayWhy) {
    using S = PolyrhythmLinkSettings;
    const struct {
        DeepLinkParameters parameters;
        S settings;
        // A null log line means only the settings are checked for that case.
        const char* logLine;  // a part of the line that says why, or null
    } cases[] = {
        {{}, S{}, nullptr},
        {{{"tempo", "90"}, {"rateA", "5"}, {"rateB", "7"}, {"grid", "1"}, {"aSound", "12"}},
         S{90, 5, 7, true, 12, std::nullopt},
         nullptr},
        {{{"tempo", "abc"}}, S{}, "Polyrhythm tempo \"abc\" is not a number from 1 to 2000: 60 instead"},
        {{{"tempo", "99999"}}, S{}, "Polyrhythm tempo \"99999\" is not a number from 1 to 2000"},
        {{{"tempo", "0"}}, S{}, "Polyrhythm tempo \"0\""},
        {{{"rateA", "0"}}, S{}, "Polyrhythm rateA \"0\" is not a number from 1 to 64: 3 instead"},
        {{{"rateB", "65"}}, S{}, "Polyrhythm rateB \"65\""},
        {{{"aSound", "0"}, {"bSound", "zero"}, {"grid", "0"}}, S{}, nullptr},
        {{{"aSound", "-1"}}, S{}, "Polyrhythm aSound -1 is not in the sound catalogue"},
        {{{"bSound", "514"}}, S{}, "Polyrhythm bSound 514 is not in the sound catalogue"},
    };
    for (const auto& c : cases) {
        log.clear();
        // The cases accept sound 0 and refuse -1 and 514 with this second argument of 514. Tempo
        // must lie in 1 to 2000 and each rate in 1 to 64.
        EXPECT_EQ(S::fromParameters(c.parameters, 514), c.settings);
        if (c.logLine) {
            EXPECT_TRUE(logged(c.logLine)) << c.logLine;
        }
    }
}

// Every refusal must happen before screens close or alerts are held, as the checks after the loop
// require.
TEST_F(DeepLinkHandlerTest, HostileLinksDoNothingAndSayWhy) {
    const struct {
        std::string link;
        const char* why;
    } cases[] = {
        {"tickora://Presets?tag=" + std::string(1024 * 1024, 'a'), "Refused a link of 1048598 bytes"},
        {"tickora://Presets?tag=%00", "Refused a link with a control character"},
        {"tickora://transport/start%0A", "Refused a link with a control character"},
        {"javascript:alert(1)", "Not a link of our scheme: javascript"},
        {"file:///etc/passwd", "Not a link of our scheme: file"},
        {"tickora://Presets?tag=%zz", "Not a readable link"},
        {"tickora://no-such-page", "No matching enum found for the URL"},
    };
    for (const auto& c : cases) {
        log.clear();
        EXPECT_EQ(handle(c.link), kUnhandled) << c.why;
        EXPECT_TRUE(logged(c.why)) << c.why;
    }
    // Two seconds pass the page delay, proving no refused link queued anything.
    mainQueue->advance(2);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(actions.empty());
    EXPECT_EQ(dismissals, 0);
    EXPECT_TRUE(TKState::canShowAlerts());
}

// What the delegate may offer for import of a file the handler left: a plain
// local library file; never a refused or foreign link.
TEST_F(DeepLinkHandlerTest, OnlyLocalLibraryFilesAreOfferedForImport) {
    // refused is whether refusalOf gives a reason, and importable is whether isLibraryFileURL
    // accepts the link. Links of our scheme are never importable. File links are always refused as
    // deep links, and they count as importable only with no host or localhost, a .zef name, no
    // "..", and no control character.
    const struct {
        std::string link;
        bool refused;
        bool importable;
    } cases[] = {
        {"tickora://example.org/lib.zef", false, false},
        {"tickora://example.org/a/Set%20list.ZEF?v=2", false, false},
        {"tickora://x/../../y", false, false},
        {"tickora://x/../lib.zef", false, false},
        {"tickora://example.org/lib.zef.exe", false, false},
        {"tickora:///lib.zef", false, false},
        {"tickora://transport/start%00", true, false},
        {"Tickora://example.org/lib.zef", true, false},
        {std::string(70 * 1024, 'a'), true, false},
        {"file:///home/me/Set%20list.zef", true, true},
        {"file://localhost/home/me/a.zef", true, true},
        {"file:///etc/passwd", true, false},
        {"file:///home/me/../../etc/a.zef", true, false},
        {"file://evil.example/share/a.zef", true, false},
        {"file:///home/me/a.zef%0A", true, false},
    };
    for (const auto& c : cases) {
        // Only 60 characters go into failure messages, so the 70 KiB case does not flood the
        // output.
        const std::string shown = c.link.substr(0, 60);
        EXPECT_EQ(DeepLinkHandler::refusalOf(c.link).has_value(), c.refused) << shown;
        EXPECT_EQ(DeepLinkHandler::isLibraryFileURL(c.link), c.importable) << shown;
    }
}

}  // namespace
}  // namespace tickora::testing
