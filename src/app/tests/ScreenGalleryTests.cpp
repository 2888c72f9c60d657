// Every page and every named screen, reached from a launch through the
// application delegate the way the window's buttons and menus reach them: each
// one is opened through the coordinator (or, for a screen only another screen
// opens, made by the registry and shown the way its opener shows it), grabbed
// into the gallery folder of the test output, and checked for the stand-in's
// "is not available yet" line. The tuner is the one page no subsystem builds;
// it alone answers with the stand-in, and only when asked.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/TickoraAppDelegate.h"
#include "app/navigation/Coordinator.h"
#include "app/navigation/PlaceholderScreen.h"
#include "app/navigation/ScreenRegistry.h"
#include "app/shell/AdminMenu.h"
#include "app/shell/ApplicationDelegateServices.h"
#include "app/shell/CurrentlyLoadedCoreDataItems.h"
#include "app/shell/DeepLinkHandler.h"
#include "app/shell/OpenURLServices.h"
#include "app/shell/TabBarViewModel.h"
#include "exchange/import/ImportServices.h"
#include "library/screen/LibraryScreenServices.h"
#include "main/state/AppData.h"
#include "main/state/AppDataServices.h"
#include "main/state/MainLayoutModel.h"
#include "main/state/MainScreenServices.h"
#include "main/state/PageNavigation.h"
#include "main/state/TKState.h"
#include "platform/DevLog.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "playlists/PlaylistImportServices.h"
#include "practice/goals/stats/YearlyStatsHelpers.h"
#include "practice/log/PracticeLogPages.h"
#include "practice/log/PracticeLogServices.h"
#include "practice/log/views/PracticeLogViewController.h"
#include "rhythm/tools/presets/RhythmPresetServices.h"
#include "settings/PreferencesRootModel.h"
#include "settings/diagnostics/DiagnosticsServices.h"
#include "settings/views/PreferencesView.h"
#include "settings/views/tests/OptionPickerWalk.h"
#include "sounds/SoundsDefaults.h"
#include "store/CoreDataManager.h"
#include "store/Metronome.h"
#include "store/PlaylistServices.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "store/StoreServices.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora {
namespace {

// The stand-ins' message labels on show in the window: the coordinator's
// placeholder and the main screen's own "not available" page.
std::vector<std::string> placeholdersShown(QWidget* window) {
    std::vector<std::string> shown;
    for (const char* name : {"placeholderMessage", "pageNotAvailable"})
        for (auto* label : window->findChildren<QLabel*>(name))
            if (label->isVisibleTo(window)) shown.push_back(label->text().toStdString());
    return shown;
}

// The names the coordinator and the screens open by name (the registry's
// constants and the practice log's pages), each registered by its owner.
const std::vector<std::string>& namedScreens() {
    static const std::vector<std::string> names = {
        screens::kTagList,
        screens::kPendingNotifications,
        screens::kQuickShareQR,
        screens::kPlaylistControls,
        screens::kUserDefaultsList,
        screens::kTestView,
        screens::kAutoSaveSettings,
        screens::kDemoPresetSettings,
        screens::kEditWebsite,
        screens::kWhatsNew,
        screens::kAbout,
        screens::kRemoteControlSettings,
        screens::kMinPracticeTimeSettings,
        screens::kPlaylistPDFSettings,
        screens::kEditPreset,
        screens::kEditSetlistSong,
        screens::kSiblings,
        screens::kTagsToFilterOn,
        screens::kGoalRecords,
        screens::kGoalSorting,
        screens::kYouTubeSearch,
        screens::kPracticeLogStatisticsPage,
        screens::kPracticeLogListPage,
        screens::kPracticeLogCharts,
        screens::kGoalSettingEditor,
    };
    return names;
}

class ScreenGalleryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        application = &apptest::delegateTestApplication();
        queue = ManualMainQueue::install();
        Paths::setRootForTesting(dir.path());
        resetAll();
        // The wrap-up opens by itself in its season; the user declined it here.
        UserDefaults::standardUserDefaults().setInteger(3, YearlyStatsHelpers::kNotNowTimesClickedKey);
        delegate = std::make_shared<TickoraAppDelegate>(false);
        ASSERT_TRUE(delegate->launch({}));
        settle();
        // The launch cover fades; whatever opens by itself has opened.
        advance(3.0);
    }
    void TearDown() override {
        delegate.reset();
        settle();
        resetAll();
        CurrentDate::setProviderForTesting(nullptr);
        sounds::setSoundsDefaults(nullptr);
        Paths::setRootForTesting({});
    }
    void resetAll() { apptest::resetDelegateLaunchShared(); }
    void settle() { apptest::settleQueues(*queue); }
    void advance(double seconds) {
        queue->advance(seconds);
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Window* window() { return delegate->window(); }
    // Back to the main screen, as the close buttons and Escape take the user.
    void closeEverything() {
        Coordinator::shared().dismissToRoot();
        Coordinator::shared().popToRoot();
        advance(1.0);
    }
    // Grabs the window into the gallery and names any stand-in on show.
    void shoot(const std::string& name) {
        window()->resize(1280, 800);
        advance(0.5);
        EXPECT_TRUE(uitest::saveScreenshot(window(), uitest::screenshotPath("gallery/" + name + ".png")))
            << name;
    }
    void presentWrapped(std::shared_ptr<ViewController> screen) {
        Coordinator::shared().presentModallyWrappedInNavControllerWithCloseButton(std::move(screen));
    }
    Preset::Ptr storedPreset() {
        auto view = CoreDataManager::sharedManager().viewContext();
        auto preset = Preset::getOrCreatePresetWithPredicate(Predicate::falsePredicate(), *view);
        preset->setName("Gallery Groove");
        preset->met0()->setDefaultValuesForMetronomeWithTimeSigTop(4, 4);
        EXPECT_TRUE(view->save());
        return preset;
    }

    DevLogCapture log;
    TemporaryDirectory dir;
    Application* application = nullptr;
    std::shared_ptr<ManualMainQueue> queue;
    std::shared_ptr<TickoraAppDelegate> delegate;
};

TEST_F(ScreenGalleryTest, EveryPageAndNamedScreenIsRegisteredByItsOwnerButTheTuner) {
    // The main screen is the window's own root, never a registered page.
    EXPECT_FALSE(ScreenRegistry::hasPage(TickoraPage::Metronome));
    for (const TickoraPage page :
         {TickoraPage::Library, TickoraPage::PlaylistManager, TickoraPage::Goals, TickoraPage::YearWrap,
          TickoraPage::PracticeLog, TickoraPage::Inbox, TickoraPage::Preferences, TickoraPage::Backups,
          TickoraPage::Menu, TickoraPage::NotificationSettings, TickoraPage::DailyReminder})
        EXPECT_TRUE(ScreenRegistry::hasPage(page)) << pages::deepLinkPath(page);
    EXPECT_FALSE(ScreenRegistry::hasPage(TickoraPage::Tuner)) << "no subsystem builds the tuner";
    for (const auto& name : namedScreens()) EXPECT_TRUE(ScreenRegistry::hasScreen(name)) << name;

    // Nothing stands in by itself after the launch, and no launch step was
    // skipped or named a method nobody has.
    EXPECT_TRUE(placeholdersShown(window()).empty());
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.find("No such method"), std::string::npos) << line;
        EXPECT_EQ(line.find("skipped"), std::string::npos) << line;
    }
}

// The settings root's link rows push pages of several subsystems (reminders,
// practice time, remote control, the playlist PDF); after a launch each is the
// real page, never the stand-in, and every choice of its pickers does something.
TEST_F(ScreenGalleryTest, EveryLinkRowOfThePreferencesOpensItsRealPageWhosePickersAllWrite) {
    std::size_t links = 0, pickers = 0;
    for (const PreferencesSection& section : PreferencesRootModel::sections(Preferences::shared())) {
        for (const PreferencesRow& row : section.rows) {
            if (row.isToggle()) continue;
            ++links;
            const auto page = PreferencesView::makeDestination(row.destination);
            ASSERT_TRUE(page) << row.title;
            EXPECT_FALSE(std::dynamic_pointer_cast<PlaceholderScreen>(page)) << row.title << " opens the stand-in";
            // Each choice of each picker on the page, wherever its subsystem
            // keeps it, writes its setting.
            Window shown;
            shown.resize(480, 800);
            shown.setRootViewController(page);
            shown.makeKeyAndVisible();
            settle();
            for (OptionPicker* picker : shown.findChildren<OptionPicker*>()) {
                if (!picker->isVisibleTo(&shown)) continue;
                ++pickers;
                const auto silent = testing::silentPickerChoices(picker, row.title, [this] { settle(); });
                EXPECT_TRUE(silent.empty()) << ::testing::PrintToString(silent);
            }
        }
    }
    EXPECT_GE(links, 14u);
    EXPECT_GE(pickers, 15u);
}

TEST_F(ScreenGalleryTest, EveryPageOpensThroughTheCoordinatorIntoTheGalleryWithoutTheStandIn) {
    closeEverything();  // the first launch's "What's New"
    shoot("main_screen");
    EXPECT_TRUE(placeholdersShown(window()).empty());
    // Links, the tab bar and the menu page open pages through the coordinator;
    // the main screen's buttons through the page navigation, which hands them on.
    const std::vector<std::pair<std::string, std::function<void(TickoraPage)>>> ways = {
        {"page_", [](TickoraPage page) { Coordinator::shared().openPage(page); }},
        {"button_", [](TickoraPage page) { PageNavigation::openPage(pages::rawValue(page)); }},
    };
    for (const auto& [prefix, open] : ways) {
        for (const TickoraPage page : pages::allCases()) {
            const std::string name = pages::deepLinkPath(page);
            open(page);
            advance(1.0);
            if (prefix == "page_") shoot(prefix + name);
            const auto shown = placeholdersShown(window());
            if (page == TickoraPage::Tuner)
                EXPECT_EQ(shown, (std::vector<std::string>{"Tuner is not available yet."})) << prefix;
            else
                EXPECT_TRUE(shown.empty()) << prefix << name << ": " << (shown.empty() ? "" : shown.front());
            closeEverything();
        }
    }
    for (const auto& line : log.lines()) EXPECT_EQ(line.find("No such method"), std::string::npos) << line;
}

TEST_F(ScreenGalleryTest, EveryNamedScreenOpensAsItsOpenerShowsItIntoTheGalleryWithoutTheStandIn) {
    closeEverything();  // the first launch's "What's New"
    auto view = CoreDataManager::sharedManager().viewContext();
    const Preset::Ptr preset = storedPreset();
    auto playlist = Setlist::createSetlistWithName("Gallery Gig", *view);
    auto item = SetlistSong::createNewSetlistSongFor(playlist, preset, -1);
    ASSERT_TRUE(view->save());
    Coordinator& coordinator = Coordinator::shared();

    const auto request = [](std::any subject, Dictionary parameters = {}) {
        ScreenRequest r;
        r.subject = std::move(subject);
        r.parameters = std::move(parameters);
        r.dismiss = [] { Coordinator::shared().dismissPresented(); };
        return r;
    };
    // Each screen as its opener opens it: the coordinator's own entry where
    // there is one, else the screen made by name and shown as a sheet.
    const std::vector<std::pair<std::string, std::function<void()>>> openers = {
        {screens::kTagList, [&] { coordinator.showTagListView(); }},
        {screens::kPendingNotifications, [&] { coordinator.showPendingNotifications(); }},
        {screens::kQuickShareQR,
         [&] {
             coordinator.showQRcode("https://tickora.app/p/1", "tickora.app/p/1", false, "A groove", "Share");
         }},
        {screens::kPlaylistControls, [&] { coordinator.showPlaylistControlsWithSetlist(playlist); }},
        {screens::kUserDefaultsList, [&] { coordinator.showUserDefaultsList(); }},
        {screens::kTestView, [&] { coordinator.showTestView(); }},
        {screens::kAutoSaveSettings, [&] { coordinator.showAutoSaveSettings(); }},
        {screens::kEditWebsite, [&] { coordinator.showEditWebsiteViewWithPreset(preset, [](bool) {}); }},
        {screens::kWhatsNew, [&] { coordinator.showNewFeatures(); }},
        {screens::kDemoPresetSettings,
         [&] { presentWrapped(ScreenRegistry::makeScreen(screens::kDemoPresetSettings, request({}))); }},
        {screens::kAbout,
         [&] {
             presentWrapped(ScreenRegistry::makeScreen(
                 screens::kAbout,
                 request({}, Dictionary{{"appName", Value("Tickora")}, {"appVersion", Value("1.0")}})));
         }},
        {screens::kRemoteControlSettings,
         [&] { presentWrapped(ScreenRegistry::makeScreen(screens::kRemoteControlSettings, request({}))); }},
        {screens::kMinPracticeTimeSettings,
         [&] { presentWrapped(ScreenRegistry::makeScreen(screens::kMinPracticeTimeSettings, request({}))); }},
        {screens::kPlaylistPDFSettings,
         [&] {
             presentWrapped(ScreenRegistry::makeScreen(
                 screens::kPlaylistPDFSettings,
                 request({}, Dictionary{{"fontSizes",
                                         Value(Array{Value(std::int64_t(12)), Value(std::int64_t(24))})}})));
         }},
        {screens::kEditPreset,
         [&] { presentWrapped(ScreenRegistry::makeScreen(screens::kEditPreset, request(preset))); }},
        {screens::kEditSetlistSong,
         [&] { presentWrapped(ScreenRegistry::makeScreen(screens::kEditSetlistSong, request(item))); }},
        {screens::kSiblings,
         [&] { presentWrapped(ScreenRegistry::makeScreen(screens::kSiblings, request(preset))); }},
        {screens::kTagsToFilterOn,
         [&] {
             presentWrapped(ScreenRegistry::makeScreen(
                 screens::kTagsToFilterOn, request(preset, Dictionary{{"assignMode", Value(true)}})));
         }},
        {screens::kGoalRecords,
         [&] { presentWrapped(ScreenRegistry::makeScreen(screens::kGoalRecords, request({}))); }},
        {screens::kGoalSorting,
         [&] { presentWrapped(ScreenRegistry::makeScreen(screens::kGoalSorting, request({}))); }},
        {screens::kYouTubeSearch,
         [&] {
             coordinator.presentVCWithViewController(ScreenRegistry::makeScreen(
                 screens::kYouTubeSearch,
                 request(std::function<void(const std::string&)>([](const std::string&) {}))));
         }},
    };
    std::vector<std::string> covered;
    for (const auto& [name, open] : openers) {
        open();
        advance(1.0);
        shoot("screen_" + name);
        const auto shown = placeholdersShown(window());
        EXPECT_TRUE(shown.empty()) << name << ": " << (shown.empty() ? "" : shown.front());
        const auto& navigation = coordinator.navigationController();
        EXPECT_TRUE(navigation->presentedViewController() || navigation->viewControllers().size() > 1)
            << name << " shows, as a sheet or pushed";
        closeEverything();
        covered.push_back(name);
    }

    // The practice log's own pages open inside it, from its segments, its
    // charts button and its goal button.
    coordinator.showPracticeLogWithFilterType(0);
    advance(1.0);
    auto sheet = std::dynamic_pointer_cast<NavigationController>(
        coordinator.navigationController()->presentedViewController());
    ASSERT_NE(sheet, nullptr);
    auto* host = dynamic_cast<PracticeLogHost*>(sheet->topViewController().get());
    ASSERT_NE(host, nullptr);
    for (const char* name : {screens::kPracticeLogStatisticsPage, screens::kPracticeLogListPage,
                             screens::kPracticeLogCharts, screens::kGoalSettingEditor}) {
        ScreenRequest r;
        r.subject = host;
        auto screen = ScreenRegistry::makeScreen(name, r);
        EXPECT_EQ(dynamic_cast<PlaceholderScreen*>(screen.get()), nullptr) << name;
        sheet->pushViewController(screen, false);
        advance(1.0);
        shoot(std::string("screen_") + name);
        const auto shown = placeholdersShown(window());
        EXPECT_TRUE(shown.empty()) << name << ": " << (shown.empty() ? "" : shown.front());
        sheet->popViewControllerAnimated(false);
        advance(0.5);
        covered.push_back(name);
    }
    closeEverything();

    // The table above covers every name the registry is asked for.
    std::sort(covered.begin(), covered.end());
    auto all = namedScreens();
    std::sort(all.begin(), all.end());
    EXPECT_EQ(covered, all);
    for (const auto& line : log.lines()) EXPECT_EQ(line.find("No such method"), std::string::npos) << line;
}

// What the launch ties together is reached the way its users reach it: the
// line editor's paste copies more than the overlay sounds, and the library's
// "Share Presets" item offers the share options.
TEST_F(ScreenGalleryTest, TheLinksTheLaunchTiesTogetherDoTheirOwnersWork) {
    auto view = CoreDataManager::sharedManager().viewContext();
    const Preset::Ptr source = storedPreset();
    source->met0()->setTimeSignatureTopValue(7);
    auto target = Preset::getOrCreatePresetWithPredicate(Predicate::falsePredicate(), *view);
    target->setName("Target");
    target->met0()->setDefaultValuesForMetronomeWithTimeSigTop(4, 4);
    ASSERT_TRUE(view->save());
    RhythmPresetServices::paste(source, 0, {target}, 0, {"kMet_timeSig"});
    EXPECT_EQ(target->met0()->timeSignatureTopValue(), 7) << "the time signature is pasted, not only the sounds";

    closeEverything();  // the first launch's "What's New"
    ASSERT_EQ(uitest::topAlert(window()), nullptr);
    const auto library = LibraryScreenServices::current();
    ASSERT_TRUE(library->showShareOptionsForSetlists);
    application->transitionTo(ApplicationState::Active);  // the user is in the window
    library->showShareOptionsForSetlists({}, {source}, {0, 0, 0, 0}, {});
    advance(1.0);
    shoot("share_presets");
    EXPECT_NE(uitest::topAlert(window()), nullptr) << "the share options are offered";
    EXPECT_FALSE(uitest::alertButtonTitles(window()).empty());
    application->transitionTo(ApplicationState::Inactive);
}

}  // namespace
}  // namespace tickora
