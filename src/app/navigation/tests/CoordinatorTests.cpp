// Showing screens: sheets, pushes into a presented sheet, popovers by idiom, the
// pages by name, the year wrap-up's way back and the rating prompt.
#include "NavigationFixture.h"
#include "app/navigation/PlaceholderScreen.h"
#include "app/shell/AppDetails.h"
#include "app/shell/HelpPages.h"
#include "app/shell/NavigationNotifications.h"
#include "app/shell/StartupCode.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/AlertController.h"

namespace tickora::testing {
namespace {

using CoordinatorTest = NavigationFixture;

// A ViewController subclass with no behaviour of its own, used as the content of the phone-idiom
// sheet.
class OtherScreen : public ViewController {};

// Wrapping presents a NavigationController with the screen on top and an xmark close button. A
// later present pushes into that sheet instead of presenting over it.
// currentlyPresentedViewController keeps answering the sheet, not its top screen.
TEST_F(CoordinatorTest, APresentOverAWrappedSheetPushesInsideItAndTheRecordKeepsTheSheet) {
    auto first = std::make_shared<ViewController>();
    Coordinator::WrapOptions options;
    options.title = "First";
    coordinator().presentModallyWrappedInNavControllerWithCloseButton(first, options);
    auto sheet = std::dynamic_pointer_cast<NavigationController>(navigation()->presentedViewController());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->topViewController(), first);
    EXPECT_EQ(first->navigationItem().rightBarButtonItem()->image(), "xmark");
    EXPECT_TRUE(coordinator().isModalPresented());

    auto second = std::make_shared<ViewController>();
    coordinator().presentVCWithViewController(second);
    EXPECT_EQ(sheet->topViewController(), second);
    EXPECT_EQ(coordinator().currentlyPresentedViewController(), sheet);

    coordinator().navCloseButtonTapped();
    // Closing is checked only after queued main-queue work has run.
    mainQueue->runPending();
    EXPECT_FALSE(coordinator().isModalPresented());
    EXPECT_EQ(coordinator().currentlyPresentedViewController(), nullptr);
    // Nothing was opened from the wrap-up, so closing sends no address through the URL opener.
    EXPECT_TRUE(opened.empty()) << "no wrap-up to return to";
}

// pushViewControllerInAppropriateWay waits kAppropriateWayDelay before showing anything. On the
// tablet idiom with preferPopover, the controller itself is presented as a popover with the size
// and title from the options. On the phone it is wrapped in a navigation controller with the
// requested style instead.
TEST_F(CoordinatorTest, TheTabletIdiomGetsAPopoverAndThePhoneAWrappedSheet) {
    auto anchor = std::make_shared<ViewController>();
    Coordinator::AppropriateWay way;
    way.title = "Sounds";
    way.size = QSize(320, 400);
    way.preferPopover = true;
    way.style = ModalPresentationStyle::FormSheet;
    way.sourceView = root->view();

    coordinator().pushViewControllerInAppropriateWay(anchor, way);
    EXPECT_EQ(navigation()->presentedViewController(), nullptr) << "a hundredth of a second later";
    // Advancing the manual queue by exactly the delay lets the deferred presentation fire.
    mainQueue->advance(Coordinator::kAppropriateWayDelay);
    ASSERT_EQ(navigation()->presentedViewController(), anchor);
    EXPECT_EQ(anchor->modalPresentationStyle(), ModalPresentationStyle::Popover);
    EXPECT_EQ(anchor->preferredContentSize(), QSize(320, 400));
    EXPECT_EQ(anchor->title(), "Sounds");
    // Dismissing and draining frees the navigation controller, so the phone case can present
    // again.
    anchor->dismiss(false);
    mainQueue->runPending();

    // The fixture's TearDown puts the idiom back to Tablet, so this switch lasts only for this
    // test.
    DeviceInfo::setIdiom(DeviceInfo::Idiom::Phone);
    auto sheetContent = std::make_shared<OtherScreen>();
    coordinator().pushViewControllerInAppropriateWay(sheetContent, way);
    mainQueue->advance(Coordinator::kAppropriateWayDelay);
    auto wrapper = std::dynamic_pointer_cast<NavigationController>(navigation()->presentedViewController());
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->topViewController(), sheetContent);
    EXPECT_EQ(wrapper->modalPresentationStyle(), ModalPresentationStyle::FormSheet);
    EXPECT_EQ(sheetContent->title(), "") << "the sheet path leaves the title alone";
}

// When the top screen's view carries kGoalDashboardName, opening Goals posts nothing and keeps the
// stack as it is. A tab page such as Library instead pops back to the root.
TEST_F(CoordinatorTest, GoalsOnTopMakesOpeningGoalsDoNothing) {
    std::vector<std::string> posts;
    auto all = observe("", [&](const Notification& n) { posts.push_back(n.name); });
    auto goals = std::make_shared<ViewController>();
    goals->view()->setObjectName(Coordinator::kGoalDashboardName);
    coordinator().pushWithViewController(goals);
    // Drops whatever the push itself posted, so only openPage's posts are checked.
    posts.clear();

    coordinator().openPage(TickoraPage::Goals);
    mainQueue->runPending();
    EXPECT_TRUE(posts.empty());
    EXPECT_EQ(navigation()->topViewController(), goals);

    coordinator().openPage(TickoraPage::Library);
    mainQueue->runPending();
    EXPECT_EQ(navigation()->topViewController(), root) << "a tab page returns to the root";
}

// Opening Presets with a tag posts the tab selection first, carrying the page's raw value. It then
// posts the list notification with the tag in its user info. The shared selected tab ends on
// Library rather than Presets.
TEST_F(CoordinatorTest, ATabPageHighlightsItsTabFirstThenShowsItsList) {
    std::vector<std::pair<std::string, Value>> posts;
    auto all = observe("", [&](const Notification& n) {
        // Stored-settings change posts are filtered out, so that indexes 0 and 1 hold the
        // navigation posts.
        if (n.name.rfind("UserDefaults", 0) != 0 && n.name != "NSUserDefaultsDidChangeNotification")
            posts.emplace_back(n.name, n.userInfo);
    });
    // Starting from Playlist shows that the selection really moves.
    TabBarViewModel::shared().selectedTab = TickoraPage::Playlist;
    coordinator().openPage(TickoraPage::Presets, {{"tag", "Warm ups"}});
    ASSERT_GE(posts.size(), 2u);
    EXPECT_EQ(posts[0].first, navigation::kDidSelectTabNotification);
    EXPECT_EQ(posts[0].second.toInt(), pages::rawValue(TickoraPage::Presets));
    EXPECT_EQ(posts[1].first, navigation::kNC_viewPresetsWithTag);
    EXPECT_EQ(posts[1].second[navigation::kNC_tagName].toString(), "Warm ups");
    EXPECT_EQ(TabBarViewModel::shared().selectedTab.get(), TickoraPage::Library);

    posts.clear();
    coordinator().openPage(TickoraPage::PlaylistManager);
    ASSERT_FALSE(posts.empty());
    EXPECT_EQ(posts.back().first, navigation::kNC_viewPlaylistsWithTag);
    EXPECT_TRUE(posts.back().second.isNull()) << "no tag, no user info";
}

// The year comes from the request's "year" parameter when it parses as a number, and otherwise
// from services.yearlyWrapUpYear. With the service answering 2025: no parameter gives 2025, "2023"
// gives 2023 and "soon" gives 2025. With the services cleared, the year falls back to
// defaultYearWrapYear.
TEST_F(CoordinatorTest, TheWrapUpOpensItsYearAndThePracticeLogFromItLeadsBack) {
    std::vector<std::int64_t> years;
    ScreenRegistry::registerPage(TickoraPage::YearWrap, [&](const ScreenRequest& request) {
        years.push_back(request.parameters.at("year").toInt());
        return std::make_shared<ViewController>();
    });
    CoordinatorServices services;
    services.yearlyWrapUpYear = [] { return std::optional<int>(2025); };
    coordinator().setServices(services);
    coordinator().openPage(TickoraPage::YearWrap);
    coordinator().openPage(TickoraPage::YearWrap, {{"year", "2023"}});
    coordinator().openPage(TickoraPage::YearWrap, {{"year", "soon"}});
    coordinator().setServices({});
    coordinator().openPage(TickoraPage::YearWrap);
    // Read from the coordinator, so the expectation does not depend on what that default is.
    const int lastYear = coordinator().defaultYearWrapYear();
    EXPECT_EQ(years, (std::vector<std::int64_t>{2025, 2023, 2025, lastYear}));
    coordinator().dismissModal();
    mainQueue->runPending();

    // Coming from the wrap-up sends the practice log address through the URL opener and remembers
    // the year for the way back.
    coordinator().showPracticeLogFromYearWrapWithYear(2025);
    EXPECT_EQ(opened, (std::vector<std::string>{"tickora://PracticeLog"}));
    // No practice log factory is registered, so the log shown is the placeholder wrapped in a
    // navigation controller.
    coordinator().showPracticeLogWithFilterType(0);
    auto log = std::dynamic_pointer_cast<NavigationController>(navigation()->presentedViewController());
    ASSERT_NE(log, nullptr);
    EXPECT_NE(dynamic_cast<PlaceholderScreen*>(log->topViewController().get()), nullptr);
    EXPECT_EQ(log->topViewController()->title(), "Practice Log");
    coordinator().navCloseButtonTapped();
    // The first close after coming from the wrap-up reopens the wrap-up address with the
    // remembered year.
    EXPECT_EQ(opened.back(), "tickora://YearWrap?year=2025");
    // A second open and close shows that the remembered year was used up by the first close.
    coordinator().showPracticeLogWithFilterType(0);
    coordinator().navCloseButtonTapped();
    EXPECT_EQ(opened.size(), 2u) << "only the first close leads back";
}

// With no rating address, rateTickora shows nothing. Once one is set it shows the prompt, whose
// last button reads Maybe Later the first two times and No, Thanks after that. Afterwards the
// stored done-version equals the current version integer, and the prompt can still be opened by
// hand.
TEST_F(CoordinatorTest, TheRatingPromptOffersMaybeLaterTwiceThenNoThanks) {
    coordinator().rateTickora();
    EXPECT_EQ(uitest::topAlert(window.get()), nullptr) << "no prompt without a store page to rate on";
    AppDetails::setRatingURLForTesting("https://store.example/review");
    MakerWebsite::setSiteRootForTesting("https://site.example");
    const std::vector<std::string> later{"Rate Tickora", "Need Support?", "Maybe Later"};
    const std::vector<std::string> never{"Rate Tickora", "Need Support?", "No, Thanks"};
    // Each round taps the last button: two Maybe Later taps, then two No, Thanks taps.
    for (const auto& expected : {later, later, never, never}) {
        coordinator().rateTickora();
        auto alert = uitest::topAlert(window.get());
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), "Enjoy Tickora?");
        std::vector<std::string> titles;
        for (const auto& action : alert->actions()) titles.push_back(action->title());
        EXPECT_EQ(titles, expected);
        uitest::tapAlertAction(expected.back(), window.get());
        mainQueue->runPending();
    }
    EXPECT_EQ(UserDefaults::standardUserDefaults().integerForKey("RatingDoneForVersion"),
              StartupCode::versionInteger());

    coordinator().rateTickora();
    uitest::tapAlertAction("Need Support?", window.get());
    // The support mail is opened from queued work, which half a second of manual queue time lets
    // run.
    mainQueue->advance(0.5);
    ASSERT_FALSE(opened.empty());
    // The expected address is the support mailbox under the site root, with its subject and body
    // percent-encoded.
    EXPECT_EQ(opened.back(), "mailto:support@site.example?subject=Tickora%20Help&body=I%20need%20help...");

    // Without a website there is no support address, and no button for one.
    MakerWebsite::setSiteRootForTesting(std::nullopt);
    coordinator().rateTickora();
    auto alert = uitest::topAlert(window.get());
    ASSERT_NE(alert, nullptr);
    for (const auto& action : alert->actions()) EXPECT_NE(action->title(), "Need Support?");
    AppDetails::setRatingURLForTesting(std::nullopt);
}

// With no site root, no way of opening a help or web page sends anything, no help key has a page,
// and the support email string is empty. Once a root is set, every address sent starts under that
// root and the support email is derived from it.
TEST_F(CoordinatorTest, WithoutAWebsiteNoHelpOrWebPageEntryOpensAnAddress) {
    // Every help page, through each way the screens open one.
    const std::vector<std::string> keys{HelpPages::kGettingStarted, HelpPages::kWhatsNew, HelpPages::kPublicLibrary,
                                        HelpPages::kPlaylistDemo, "URL_HelpGoals", "URL_HelpBackups",
                                        "URL_HelpStrokeGuide", "URL_Sharing", "URL_HelpForScore"};
    // Each key is tried three ways: as a help page, as a raw URL string, and as the URL string the
    // help pages resolve it to.
    const auto openAll = [&] {
        for (const auto& key : keys) {
            coordinator().openHelpPageWithPage(key);
            coordinator().openWebPageWithUrlString(key);
            coordinator().openWebPageWithUrlString(HelpPages::urlString(key));
        }
        coordinator().openPlaylistTemplates();
        coordinator().openGettingStartedWebpageInSafari(true);
        coordinator().openPublicLibrary();
        coordinator().registerForLibrary();
    };
    openAll();
    EXPECT_TRUE(opened.empty()) << opened.front();
    for (const auto& key : keys) EXPECT_FALSE(HelpPages::hasPage(key)) << key;
    EXPECT_EQ(HelpPages::urlString(HelpPages::kSupportEmail), "");

    MakerWebsite::setSiteRootForTesting("https://site.example");
    openAll();
    ASSERT_FALSE(opened.empty());
    // rfind with a start position of 0 is a starts-with test.
    for (const auto& address : opened) EXPECT_EQ(address.rfind("https://site.example/", 0), 0u) << address;
    EXPECT_EQ(HelpPages::urlString(HelpPages::kSupportEmail), "support@site.example");
}

// Full web addresses are sent unchanged. A video source becomes a watch address with no time
// parameter, a help key resolves under the site root, and text that is not a link sends nothing.
TEST_F(CoordinatorTest, WebPagesAndVideosGoToTheBrowserAndOtherSchemesNowhere) {
    MakerWebsite::setSiteRootForTesting("https://site.example");
    coordinator().openWebPageWithUrlString("https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=4");
    coordinator().showYouTubeVideoWithSource("dQw4w9WgXcQ");
    coordinator().openWebPageWithUrlString("URL_WhatsNew");
    coordinator().openWebPageWithUrlString("not a link");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=4",
                                                "https://www.youtube.com/watch?v=dQw4w9WgXcQ",
                                                "https://site.example/help/whats-new"}));
    // publicLibraryUploadURL percent-encodes the title, space as %20 and ampersand as %26, and
    // appends the short version string.
    EXPECT_EQ(Coordinator::publicLibraryUploadURL(std::nullopt, "Grooves & fills", std::nullopt),
              "https://site.example/library/upload?source=app&title=Grooves%20%26%20fills&version=" +
                  AppDetails::shortVersionString());
}

// Preferences has no registered factory, so openPage presents the placeholder as a form sheet
// whose message names the page.
TEST_F(CoordinatorTest, AnUnbuiltPageShowsThePlaceholder) {
    coordinator().openPage(TickoraPage::Preferences);
    auto shown = navigation()->presentedViewController();
    ASSERT_NE(dynamic_cast<PlaceholderScreen*>(shown.get()), nullptr);
    EXPECT_EQ(shown->modalPresentationStyle(), ModalPresentationStyle::FormSheet);
    EXPECT_EQ(uitest::labelText(shown->view(), "placeholderMessage"), "Preferences is not available yet.");
}

}  // namespace
}  // namespace tickora::testing
