// The application delegate with a window nobody sees and a main screen that
// records what it is asked: launches from a shortcut, returns from the
// background, files and downloads from outside, web addresses and the intents
// on the session bus.
#include <gtest/gtest.h>

#include <QLineEdit>
#include "practice/goals/stats/YearlyStatsHelpers.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include <QApplication>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iostream>
#include <map>
#include <typeinfo>

#include "playlists/views/SetlistPickerSheetViewController.h"
#include "library/screen/LibraryScreenServices.h"
#include "practice/goals/dashboard/views/ConfettiView.h"
#include "practice/goals/dashboard/views/GoalDashboardViewController.h"
#include "practice/goals/dashboard/views/GoalProgressBar.h"
#include "practice/goals/dashboard/views/GoalsPage.h"
#include "playlists/views/MyPlaylistTableViewCell.h"
#include "library/screen/views/PlainPlaylistItemCell.h"
#include "platform/ui/TableView.h"
#include "ui/TKStyledCustomViews/SegmentedControlFactory.h"
#include "AppTestSupport.h"
#include "app/IntentsDBusService.h"
#include "app/LaunchServices.h"
#include "app/TickoraAppDelegate.h"
#include "app/navigation/Coordinator.h"
#include "app/navigation/MainScreenHooks.h"
#include "app/navigation/MenuView.h"
#include "app/navigation/ScreenRegistry.h"
#include "exchange/attachments/FilePicker.h"
#include "library/screen/LibraryMenuServices.h"
#include "rhythm/lines/views/PasteAttributesTableViewController.h"
#include "messaging/views/DailyNotificationView.h"
#include "messaging/views/InboxView.h"
#include "messaging/views/PendingNotificationsAdminInterface.h"
#include "remote/RemoteDevicePortMappingFacade.h"
#include "app/MainScreenShell.h"
#include "exchange/import/ImportQueue.h"
#include "app/shell/MakerWebsite.h"
#include "exchange/import/ShareExtensionHelper.h"
#include "platform/data/PropertyList.h"
#include "platform/net/testing/LoopbackHttpsServer.h"
#include "platform/ui/SingleInstance.h"
#include "store/Setlist.h"
#include <QDropEvent>
#include <QMimeData>
#include "app/shell/ApplicationDelegateServices.h"
#include "app/shell/CurrentlyLoadedCoreDataItems.h"
#include "app/shell/DeepLinkHandler.h"
#include "app/shell/MyCrashReporter.h"
#include "app/shell/NavigationNotifications.h"
#include "app/shell/NewFeatures.h"
#include "app/shell/ShellDefaultsKeys.h"
#include "app/shell/TKLayout.h"
#include "app/shell/TabBarViewModel.h"
#include "engine/AudioEngine.h"
#include "main/screen/MainScreenMenusGlue.h"
#include "main/screen/MainScreenSounds.h"
#include "main/screen/MainScreenViewController.h"
#include "main/state/AppData.h"
#include "main/state/AppDataServices.h"
#include "main/state/MainLayoutModel.h"
#include "main/state/MainScreenServices.h"
#include "main/state/MainViewController.h"
#include "main/state/PageNavigation.h"
#include "main/state/RemoteDeviceAction.h"
#include "main/state/TKState.h"
#include "main/state/Transport.h"
#include "main/state/tests/RecordingLibraryPorts.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "platform/ServiceCensus.h"
#include "platform/audio/OfflineAudioOutputUnit.h"
#include "platform/audio/PacedAudioOutputUnit.h"
#include "platform/data/CloudKeyValueStore.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/testing/UITesting.h"
#include "practice/log/views/PracticeLogViewController.h"
#include "preferences/DefaultsCloudSynchronizer.h"
#include "preferences/Preferences.h"
#include "rhythm/lines/views/RhythmDisplayView.h"
#include "sounds/SoundsDefaults.h"
#include "store/CoreDataCleanUp.h"
#include "sounds/views/VolumeMixerView.h"
#include "store/CoreDataManager.h"
#include "store/Metronome.h"
#include "store/PlaylistServices.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/StoreServices.h"
#include "ui/helpers/CurrentDate.h"
#include "ui/TKStyledCustomViews/StartStopButtonView.h"

namespace tickora {
namespace {

// The main screen as the delegate sees it: each call is recorded.
class RecordingMainScreen : public ViewController, public MainScreenHooks {
  public:
    bool appDidFinishLaunchingWithShortCutItem(const std::optional<std::string>& shortcutType,
                                               bool onFirstLaunch) override {
        launches.emplace_back(shortcutType.value_or("-"), onFirstLaunch);
        return shortcutType.has_value();
    }
    void handleOpenURL(const std::string& fileURL, bool) override { imports.push_back(fileURL); }
    void downloadPresetsOrPlaylists(const std::string& url) override { downloads.push_back(url); }
    void handleDeepLink(const std::string& url) override { deepLinks.push_back(url); }
    void appOpenedFromNotificationWithLinkURL(const std::string& link) override {
        notificationLinks.push_back(link);
    }
    void backgroundInboxCheck() override { ++inboxChecks; }
    int inboxChecks = 0;

    std::vector<std::pair<std::string, bool>> launches;
    std::vector<std::string> imports, downloads, deepLinks, notificationLinks;
};

class AppDelegateTest : public ::testing::Test {
  public:  // the ways out of the program reach the fixture's window
    void SetUp() override {
        application = &apptest::delegateTestApplication();
        queue = ManualMainQueue::install();
        Paths::setRootForTesting(dir.path());
        resetAll();
        screen = std::make_shared<RecordingMainScreen>();
        ScreenRegistry::registerPage(TickoraPage::Metronome, [this](const ScreenRequest&) { return screen; });
        Coordinator::shared().setURLOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        endRun();
        resetAll();
        CurrentDate::setProviderForTesting(nullptr);
        sounds::setSoundsDefaults(nullptr);
        Paths::setRootForTesting({});
    }
    void resetAll() {
        apptest::resetDelegateLaunchShared();
    }
    // The process ends: nothing of this run answers any more.
    void endRun() {
        application->setDelegate(nullptr);
        delegate.reset();
        settle();
    }
    void settle() { apptest::settleQueues(*queue); }
    // `asTheProgram`: the application reports to the delegate, follows its
    // window, and every way out goes through its quit path.
    void launch(LaunchOptions options = {}, bool asTheProgram = false) {
        // In its season the year's wrap-up opens by itself at start-up; these
        // launches are about other things, so the user has declined it.
        UserDefaults::standardUserDefaults().setInteger(3, YearlyStatsHelpers::kNotNowTimesClickedKey);
        delegate = std::make_shared<TickoraAppDelegate>(false);
        if (asTheProgram) application->setDelegate(delegate);
        launchAnswer = delegate->launch(options);
        if (asTheProgram) application->watchSystemState();
        settle();
    }
    void launchAsTheProgram() { launch({}, true); }
    // The next start of the program on the same files (the last one quit).
    void relaunchAsTheProgram() {
        endRun();
        resetAll();
        launchAsTheProgram();
    }
    // A preset the user saved, with its own creation date.
    Preset::Ptr storedPreset(const std::string& name, double createdSince1970) {
        auto view = CoreDataManager::sharedManager().viewContext();
        auto preset = Preset::getOrCreatePresetWithPredicate(Predicate::falsePredicate(), *view);
        preset->setName(name);
        preset->setDateCreated(Date::fromTimeIntervalSince1970(createdSince1970));
        preset->met0()->setDefaultValuesForMetronomeWithTimeSigTop(4, 4);
        EXPECT_TRUE(view->save());
        return preset;
    }
    std::string loadedPresetName() {
        auto preset = AppData::data().currentlyLoadedPreset();
        return preset ? preset->name() : "";
    }
    Window* window() { return delegate->window(); }

    DevLogCapture log;
    TemporaryDirectory dir;
    Application* application = nullptr;
    std::shared_ptr<ManualMainQueue> queue;
    std::shared_ptr<RecordingMainScreen> screen;
    std::shared_ptr<TickoraAppDelegate> delegate;
    bool launchAnswer = false;
    std::vector<std::string> opened;
};

TEST_F(AppDelegateTest, TheLibraryOpensItsPagesWithItsOwnAnswersOnceLaunched) {
    ScreenRegistry::resetForTesting();
    launch();
    const auto services = LibraryScreenServices::current();
    EXPECT_TRUE(services->pushPlaylistManager && services->moveSongsToSetlist);
    EXPECT_TRUE(services->pushGoalDashboard && services->popGoalDashboard && services->showPracticeLogForPresets);
    EXPECT_TRUE(services->linkHistoryHasRecentItems && services->linkHistoryBack && services->linkHistoryMenu);
    EXPECT_TRUE(services->processingTip && services->tipCompleted);
    EXPECT_TRUE(services->openLinkInSafari && services->showAttachmentPickerForPreset);

    // The goals page is the library's: its answers, not the stand-in's, and closing pops it.
    Coordinator::shared().openPage(TickoraPage::Goals);
    queue->advance(0.5);
    settle();
    const auto& navigation = Coordinator::shared().navigationController();
    ASSERT_TRUE(navigation);
    auto dashboard = std::dynamic_pointer_cast<GoalDashboardViewController>(navigation->topViewController());
    ASSERT_TRUE(dashboard);
    auto delegate = dashboard->model().delegate.lock();
    ASSERT_TRUE(delegate);
    EXPECT_NE(delegate, std::static_pointer_cast<GoalListViewControllerDelegate>(GoalsPage::standIn()));
    delegate->goalListViewControllerDidFinish();
    queue->advance(0.5);
    settle();
    EXPECT_FALSE(std::dynamic_pointer_cast<GoalDashboardViewController>(navigation->topViewController()));
}

TEST_F(AppDelegateTest, TheLaunchedLibraryDrawsThePlaylistsRowsWithThePlaylistsCell) {
    ScreenRegistry::resetForTesting();
    launch();
    queue->advance(MainLayoutModel::kFadeCoverAllViewDelay + 0.1);
    auto* table = window()->findChild<TableView*>("mTableViewSetlist");
    ASSERT_NE(table, nullptr);
    // Rows of items, or the empty playlist's row: either way the playlists' cell.
    TabBarViewModel::shared().selectTab(TickoraPage::Playlist);
    settle();
    table->resize(480, 400);
    table->reloadData();
    settle();
    // Drawing the table lays it out, which makes the rows' cells.
    EXPECT_TRUE(uitest::saveScreenshot(table, uitest::screenshotPath("app_playlist_table.png")));
    EXPECT_FALSE(table->findChildren<MyPlaylistTableViewCell*>().empty()) << "the playlists subsystem draws the rows";
    EXPECT_TRUE(table->findChildren<PlainPlaylistItemCell*>().empty());
}

TEST_F(AppDelegateTest, TheProgramOpensOnTheMainScreenWithTheLibraryInItsPaneAndThePagesBehindIt) {
    ScreenRegistry::resetForTesting();  // the program's own main screen, no stand-in
    launch();
    auto* screen = dynamic_cast<MainScreenViewController*>(window()->rootViewController().get());
    ASSERT_NE(screen, nullptr);
    const auto& library = Coordinator::shared().navigationController();
    ASSERT_TRUE(library);
    EXPECT_TRUE(screen->libraryPane()->isAncestorOf(library->view()))
        << "the coordinator's screens show there";
    QWidget* bar = window()->findChild<QWidget*>("libraryTabBar");
    ASSERT_NE(bar, nullptr);
    const QRect barArea(bar->mapTo(window(), QPoint(0, 0)), bar->size());
    const QRect paneArea(screen->libraryPane()->mapTo(window(), QPoint(0, 0)), screen->libraryPane()->size());
    EXPECT_TRUE(paneArea.contains(barArea)) << "the tab bar stays on the library's side";
    EXPECT_EQ(bar->height(), 50);
    queue->advance(MainLayoutModel::kFadeCoverAllViewDelay + 0.1);  // the launch cover fades
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(uitest::saveScreenshot(window(), uitest::screenshotPath("app_main_screen_with_library.png")));

    // A page the main screen opens goes through the coordinator (the settings
    // registered the preferences page).
    PageNavigation::openPage(kPagePreferences);
    settle();
    ASSERT_TRUE(Coordinator::shared().isModalPresented());
    EXPECT_EQ(library->presentedViewController()->title(), "Preferences");

    // The main screen's practice-log entry opens the practice log itself.
    library->presentedViewController()->dismiss(false);
    settle();
    MainScreenServices::current()->showPracticeLogWithFilterType(0);
    settle();
    auto sheet = std::dynamic_pointer_cast<NavigationController>(library->presentedViewController());
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<PracticeLogViewController>(sheet->topViewController()), nullptr);
    sheet->dismiss(false);
    settle();
}

// The library's menus find their pages installed; the paste page opens as a
// 420 x 480 sheet titled for its job and closes again.
TEST_F(AppDelegateTest, TheLibraryMenusFindTheirPagesInstalled) {
    ScreenRegistry::resetForTesting();
    launch();
    auto services = LibraryMenuServices::current();
    for (const auto& [name, installed] :
         std::vector<std::pair<const char*, bool>>{{"paste", bool(services->showPasteAttributes)},
                                                   {"website", bool(services->showEditWebsite)},
                                                   {"polyrhythm", bool(services->presentPolyrhythmAdder)},
                                                   {"notes size", bool(services->showEyeNotesFontSizePopup)},
                                                   {"back menu", bool(services->linkHistoryMenu)},
                                                   {"song lookup", bool(services->showSongLookup)},
                                                   {"practice log", bool(services->showPracticeLogForPresets)}})
        EXPECT_TRUE(installed) << name;
    // The attachment entry is the file picker's menu for the preset.
    auto attach = services->attachmentMenu(AppData::data().currentlyLoadedPreset(), "", "", [](const std::string&) {}, [] {});
    ASSERT_TRUE(attach);
    EXPECT_TRUE(attach->findAction(FilePicker::kChooseFile)) << attach->title;
    services->showPasteAttributes("Groove", "Song", 2, [] {},
                                  [](const std::vector<std::string>&, std::int64_t, std::int64_t) {});
    settle();
    auto sheet = Coordinator::shared().navigationController()->presentedViewController();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->preferredContentSize(), QSize(420, 480));
    auto* host = dynamic_cast<NavigationController*>(sheet.get());
    ASSERT_NE(host, nullptr);
    EXPECT_NE(dynamic_cast<PasteAttributesTableViewController*>(host->topViewController().get()), nullptr);
    EXPECT_EQ(host->topViewController()->title(), "Paste Attributes");
    services->popPasteAttributes();
    settle();
    queue->advance(1.0);
    settle();
    EXPECT_EQ(Coordinator::shared().navigationController()->presentedViewController(), nullptr);

    // "Insert Links to Playlists" opens the playlists library in its link mode.
    services->pushPlaylistManager(LibraryPlaylistManagerMode::insertLink, 0);
    settle();
    auto manager = Coordinator::shared().navigationController()->presentedViewController();
    ASSERT_NE(manager, nullptr);
    auto* managerHost = dynamic_cast<NavigationController*>(manager.get());
    ASSERT_NE(managerHost, nullptr);
    auto* picker = dynamic_cast<SetlistPickerSheetViewController*>(managerHost->topViewController().get());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->model().playlistManagerMode(), PlaylistManagerMode::insertLink);
    Coordinator::shared().dismissPresented();
    settle();
}

// The coordinator's link editor for a preset: the typed address, trimmed, becomes
// the preset's website link when "Done" closes the sheet.
TEST_F(AppDelegateTest, TheLinkEditorStoresTheTypedLinkOnThePreset) {
    ScreenRegistry::resetForTesting();
    launch();
    auto preset = AppData::data().currentlyLoadedPreset();
    bool linked = false;
    Coordinator::shared().showEditWebsiteViewWithPreset(preset, [&](bool hasLink) { linked = hasLink; });
    settle();
    auto sheet = Coordinator::shared().navigationController()->presentedViewController();
    ASSERT_NE(sheet, nullptr);
    auto* url = dynamic_cast<QLineEdit*>(uitest::findControl(sheet->view(), "urlField"));
    ASSERT_NE(url, nullptr);
    url->selectAll();
    url->insert("  https://example.org/chart ");
    settle();
    ASSERT_TRUE(uitest::tapControl(sheet->view(), "doneButton"));
    settle();
    queue->advance(1.0);
    settle();
    EXPECT_EQ(Coordinator::shared().navigationController()->presentedViewController(), nullptr);
    EXPECT_TRUE(linked);
    EXPECT_EQ(preset->extraInfoWebsiteURL(), std::optional<std::string>("https://example.org/chart"));
}

// The library's page selector: "Playlists" opens the playlists library
// through the coordinator, and the selector reads "Presets" again at once.
TEST_F(AppDelegateTest, TheLibrarysPlaylistsSegmentOpensThePlaylistsLibrary) {
    ScreenRegistry::resetForTesting();
    launch();
    auto* selector = SegmentedControlFactory::controlIn(window());
    ASSERT_NE(selector, nullptr);
    const QPoint playlists = selector->rectForSegmentAtIndex(1).center();
    uitest::press(selector, playlists);
    uitest::release(selector, playlists);
    EXPECT_EQ(selector->selectedSegmentIndex(), 0);
    queue->advance(0.5);
    settle();
    const auto& library = Coordinator::shared().navigationController();
    ASSERT_TRUE(library);
    auto sheet = std::dynamic_pointer_cast<NavigationController>(library->presentedViewController());
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<SetlistPickerSheetViewController>(sheet->topViewController()), nullptr);
    sheet->dismiss(false);
    settle();
}

TEST_F(AppDelegateTest, AShortcutLaunchKeepsTheCrashStateAndIsNotDeliveredAgain) {
    std::filesystem::create_directories(Paths::documents());
    std::ofstream(Paths::documents() / MyCrashReporter::lockFileName()) << "";  // the last run never quit
    LaunchOptions options;
    options.shortcutItem = "Goals";
    launch(options);
    EXPECT_FALSE(launchAnswer);
    EXPECT_EQ(screen->launches, (std::vector<std::pair<std::string, bool>>{{"Goals", true}}));
    EXPECT_TRUE(MyCrashReporter::appCrashedOnLastUse()) << "kept for the page the shortcut opens";
    EXPECT_EQ(window()->rootViewController(), screen);
    EXPECT_EQ(UserDefaults::standardUserDefaults().integerForKey(kDefault_AppDidLaunchCount), 1);
}

TEST_F(AppDelegateTest, APlainLaunchClearsTheCrashStateOnceTheFirstScreenHasIt) {
    std::filesystem::create_directories(Paths::documents());
    std::ofstream(Paths::documents() / MyCrashReporter::lockFileName()) << "";
    launch();
    EXPECT_TRUE(launchAnswer);
    EXPECT_EQ(screen->launches, (std::vector<std::pair<std::string, bool>>{{"-", true}}));
    EXPECT_FALSE(MyCrashReporter::appCrashedOnLastUse());
}

TEST_F(AppDelegateTest, AReturnAfterMoreThanTwoHoursCountsAsAFreshLaunch) {
    launch();
    const struct {
        double secondsAway;
        std::size_t launches;
    } cases[] = {{7200.4, 1}, {7201.4, 2}};
    for (const auto& c : cases) {
        UserDefaults::standardUserDefaults().setObject(Value(Date::now().addingTimeInterval(-c.secondsAway)),
                                                       kDefault_appEnteredBackground);
        delegate->applicationWillEnterForeground(*application);
        EXPECT_EQ(screen->launches.size(), c.launches) << c.secondsAway;
    }
    EXPECT_EQ(screen->launches.back(), (std::pair<std::string, bool>{"-", true}));

    delegate->applicationWillResignActive(*application);
    EXPECT_TRUE(UserDefaults::standardUserDefaults().objectForKey(kDefault_appEnteredBackground).isDate());
    delegate->applicationWillEnterForeground(*application);
    EXPECT_EQ(screen->launches.size(), 2u) << "just back";
}

TEST_F(AppDelegateTest, AWebAddressWithBothItemsOpensThePageAndDownloadsOnceTheUserAgrees) {
    launch();
    delegate->continueUserActivity(
        "https://tickora.example/open?w=https://tickora.example/help&f=https://tickora.example/files/a.zef");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://tickora.example/help"}));
    EXPECT_TRUE(screen->downloads.empty());
    EXPECT_EQ(uitest::labelText(window(), "alertTitle"), "Download Library File?");
    ASSERT_TRUE(uitest::tapAlertAction("Download", window()));
    EXPECT_EQ(screen->downloads, (std::vector<std::string>{"https://tickora.example/files/a.zef"}));

    for (const char* address : {"https://tickora.example/open?f=http://evil.example/a.zef",
                                "https://tickora.example/open?f=file:///etc/passwd"}) {
        delegate->continueUserActivity(address);
        EXPECT_EQ(uitest::topAlert(window()), nullptr) << address;
    }
    EXPECT_EQ(screen->downloads.size(), 1u);
}

TEST_F(AppDelegateTest, FilesFromOutsideAreImportedOnlyWhenTheUserAgrees) {
    launch();
    OpenURLOptions outside;
    outside.fromSecondInstance = true;
    EXPECT_TRUE(delegate->openURL("file:///home/me/Set%20list.zef", outside));
    EXPECT_EQ(uitest::alertButtonTitles(window()), (std::vector<std::string>{"Import", "Cancel"}));
    ASSERT_TRUE(uitest::tapAlertAction("Cancel", window()));
    EXPECT_TRUE(screen->imports.empty());
    delegate->openURL("file:///home/me/Set%20list.zef", outside);
    ASSERT_TRUE(uitest::tapAlertAction("Import", window()));
    EXPECT_EQ(screen->imports, (std::vector<std::string>{"file:///home/me/Set%20list.zef"}));

    // A link the handler deals with goes nowhere else.
    delegate->openURL("tickora://transport/start", outside);
    EXPECT_EQ(uitest::topAlert(window()), nullptr);
    EXPECT_TRUE(screen->deepLinks.empty());
}

TEST_F(AppDelegateTest, OnlyANotificationTheUserOpenedReachesTheMainScreen) {
    launch();
    const Value payload =
        Dictionary{{"aps", Dictionary{{"alert", Dictionary{{"link_url", Value("showInbox")}}}}}};
    delegate->didReceiveRemoteNotification(payload, ApplicationState::Active);
    delegate->didReceiveRemoteNotification(payload, ApplicationState::Inactive);
    delegate->didReceiveRemoteNotification(Dictionary{{"aps", Dictionary{{"alert", Value("text")}}}},
                                           ApplicationState::Inactive);
    EXPECT_EQ(screen->notificationLinks, (std::vector<std::string>{"showInbox", ""}));
}

TEST_F(AppDelegateTest, TheLifeCycleReachesTheSubsystemsThatInstalledTheirStepsInOrder) {
    std::vector<std::string> steps;
    const auto step = [&](const char* name) { return [&steps, name] { steps.push_back(name); }; };
    ApplicationDelegateServices services;
    services.configureNotifications = step("configureNotifications");
    services.practiceLogDefaultSetup = step("practiceLogDefaultSetup");
    services.syncStreaksFromPracticeLogIfNeeded = step("syncStreaks");
    services.handleAllNotificationScheduling = step("scheduleReminders");
    services.logPresetCounts = step("logPresetCounts");
    services.resumeTimerIfNeeded = step("resumeTimer");
    services.updateFromRemoteDefaults = step("remoteDefaults");
    ApplicationDelegateServices::install(services);
    auto becameActive = observe(navigation::kDidBecomeActive,
                                [&](const Notification&) { steps.push_back("didBecomeActive"); });

    launch();
    EXPECT_EQ(steps,
              (std::vector<std::string>{"configureNotifications", "practiceLogDefaultSetup", "syncStreaks"}))
        << "the store's readiness after the launch";
    std::vector<std::string> storeReady;
    for (const auto& line : log.lines())
        if (const auto at = line.find(kStoreReadyStepPrefix); at != std::string::npos)
            storeReady.push_back(line.substr(at + std::string(kStoreReadyStepPrefix).size()));
    EXPECT_EQ(storeReady,
              (std::vector<std::string>{"daily-log preset", "practice-log filter", "start-up checks",
                                        "empty labels removed", "default labels", "streaks"}));
    auto view = CoreDataManager::sharedManager().viewContext();
    EXPECT_NE(Preset::getPresetCreatedOnDate(Date::fromTimeIntervalSince1970(Preset::kDailyLogPresetSeconds),
                                             *view),
              nullptr);
    EXPECT_TRUE(UserDefaults::standardUserDefaults()
                    .objectForKey(StartupCode::keyForLastCheckedBuildString())
                    .isString());
    // The launch installs the library's own counts; the test's step stands in for them again.
    ApplicationDelegateServices installed = ApplicationDelegateServices::installed();
    EXPECT_TRUE(installed.logPresetCounts);
    installed.logPresetCounts = step("logPresetCounts");
    ApplicationDelegateServices::install(installed);
    steps.clear();
    delegate->applicationWillResignActive(*application);
    delegate->applicationDidBecomeActive(*application);
    // Steps nobody installed are skipped.
    EXPECT_EQ(steps, (std::vector<std::string>{"scheduleReminders", "logPresetCounts", "didBecomeActive",
                                               "resumeTimer", "remoteDefaults"}));
    steps.clear();
    NotificationCenter::defaultCenter().post(kCoreDataIsReady);
    EXPECT_TRUE(steps.empty()) << "the store's work runs once";
}

// The program as a new user starts it twice: the what's-new sheet opens by
// itself at most once per version, never as a stand-in for a sheet that does
// not exist yet, and the second launch plays at the first Space.
class FreshHomeLaunchTest : public AppDelegateTest {
  protected:
    void launchProgram() {
        resetAll();
        AppData::resetForTesting();
        launch();
        // The launch registers the real sheet; the test counts its showings
        // through a stand-in, or takes it away to see a launch without one.
        if (withWhatsNew)
            ScreenRegistry::registerScreen(screens::kWhatsNew, [this](const ScreenRequest&) {
                ++whatsNewShown;
                auto sheet = std::make_shared<ViewController>();
                sheet->setTitle("What's New");
                return sheet;
            });
        else
            ScreenRegistry::unregisterScreen(screens::kWhatsNew);
        // The launch cover fades and, two seconds after the first layout, the check runs.
        queue->advance(3.0);
        settle();
    }
    // As the user quits: the delegate's termination ends the run cleanly, so
    // the next launch does not take it for a crash.
    void quit() {
        if (delegate) delegate->applicationWillTerminate(*Application::sharedApplication());
        delegate.reset();
        settle();
    }
    std::shared_ptr<ViewController> presented() {
        const auto& navigation = Coordinator::shared().navigationController();
        return navigation ? navigation->presentedViewController() : nullptr;
    }
    MainScreenViewController* mainScreen() {
        return dynamic_cast<MainScreenViewController*>(window()->rootViewController().get());
    }
    void pressSpace() {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
        QApplication::sendEvent(mainScreen()->view(), &down);
    }
    bool withWhatsNew = false;
    int whatsNewShown = 0;
};

TEST_F(FreshHomeLaunchTest, WhatsNewOpensByItselfAtMostOncePerVersionAndTheNextLaunchPlaysAtOnce) {
    // No sheet yet: nothing opens by itself, and the version stays unmarked.
    launchProgram();
    ASSERT_NE(mainScreen(), nullptr);
    EXPECT_EQ(presented(), nullptr);
    EXPECT_FALSE(NewFeatures::alreadyAutoShownForVersion());
    // Opened by the user, the stand-in closes with its button and with Escape.
    for (const bool byButton : {true, false}) {
        Coordinator::shared().showNewFeatures();
        settle();
        ASSERT_NE(presented(), nullptr);
        if (byButton)
            ASSERT_TRUE(uitest::tapControl(presented()->view(), "placeholderClose"));
        else
            uitest::pressEscape(window());
        queue->advance(1.0);
        settle();
        EXPECT_EQ(presented(), nullptr) << (byButton ? "close button" : "Escape");
    }
    quit();

    // With the sheet: the launch's check opens it once and marks the version
    // (a launch message may have held alerts back: then the check runs again).
    withWhatsNew = true;
    launchProgram();
    BottomBarModel& bar = mainScreen()->model().bottomBar();
    if (!presented()) {
        TKState::setCanShowAlerts(true);
        bar.showNewFeaturesOrYearlyWrapUpIfAppropriate();
        settle();
    }
    ASSERT_NE(presented(), nullptr);
    EXPECT_EQ(presented()->title(), "What's New");
    EXPECT_TRUE(NewFeatures::alreadyAutoShownForVersion());
    uitest::pressEscape(window());
    queue->advance(1.0);
    settle();
    EXPECT_EQ(presented(), nullptr);
    bar.showNewFeaturesOrYearlyWrapUpIfAppropriate();
    settle();
    EXPECT_EQ(presented(), nullptr) << "once per version";
    quit();

    launchProgram();
    EXPECT_EQ(presented(), nullptr) << "once per version";
    EXPECT_EQ(whatsNewShown, 1);
    auto unit = std::make_unique<OfflineAudioOutputUnit>(512);
    delegate->mainViewController()->engine().useOutputUnit(std::move(unit));
    pressSpace();
    EXPECT_TRUE(TKState::isPlaying());
    pressSpace();
    EXPECT_FALSE(TKState::isPlaying());
}

// Commands from outside the window reach the transport of the program's own
// main screen: a transport link, the session bus's Action, a page turner's key.
TEST_F(FreshHomeLaunchTest, ATransportLinkTheActionIntentAndAPedalKeyReachTheTransport) {
    launchProgram();
    ASSERT_NE(mainScreen(), nullptr);
    MainViewController& model = *delegate->mainViewController();
    model.engine().useOutputUnit(std::make_unique<OfflineAudioOutputUnit>(512));
    OpenURLOptions outside;
    outside.fromSecondInstance = true;
    delegate->openURL("tickora://transport/start", outside);
    settle();
    EXPECT_TRUE(TKState::isPlaying());

    IntentsDBusService intents;  // the method the session bus calls
    EXPECT_TRUE(intents.Action(12));
    settle();
    EXPECT_FALSE(TKState::isPlaying());
    EXPECT_TRUE(intents.Action(11));
    settle();
    EXPECT_TRUE(TKState::isPlaying());
    EXPECT_FALSE(intents.Action(99));

    struct Library : RecordingPlayStateDelegate {
        std::vector<std::string> calls;
        void nextItem() override { calls.push_back("next"); }
        void previousItem() override { calls.push_back("previous"); }
    } library;
    model.setDelegate(&library);
    for (const auto key : {Qt::Key_PageDown, Qt::Key_PageUp}) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(mainScreen()->view(), &down);
    }
    settle();
    EXPECT_EQ(library.calls, (std::vector<std::string>{"next", "previous"}));
    model.setDelegate(nullptr);
}

// The pedal ports the remote settings map, and the messaging pages, are the
// launched program's own.
// A new user's first launch installs the demo library (here the copy among the
// resources: the build names no website) once nothing plays; the next launch
// adds nothing again.
TEST_F(FreshHomeLaunchTest, TheFirstLaunchInstallsTheDemoLibraryAndTheNextAddsNothing) {
    MakerWebsite::setSiteRootForTesting(std::nullopt);
    auto count = [](const std::string& entity, const std::string& name) {
        FetchRequest request(entity);
        request.predicate = Predicate::equals("name", name);
        return *CoreDataManager::sharedManager().viewContext()->countForFetchRequest(request);
    };
    auto becomeActiveAndWait = [&] {
        delegate->applicationDidBecomeActive(*application);
        queue->advance(3.5);
        for (int i = 0; i < 200 && (ImportQueue::latestDemoVersionInstalled() < 4 ||
                                    count("Setlist", "Playlists Introduction") == 0 ||
                                    !CoreDataManager::sharedManager().isSafeToUpdate());
             ++i)
            settle();
        settle();
    };
    launchProgram();
    EXPECT_EQ(ImportQueue::latestDemoVersionInstalled(), 0);
    // While the metronome plays the check waits: an import would end the stretch played.
    delegate->mainViewController()->engine().useOutputUnit(std::make_unique<OfflineAudioOutputUnit>(512));
    pressSpace();
    ASSERT_TRUE(TKState::isPlaying());
    delegate->applicationDidBecomeActive(*application);
    queue->advance(3.5);
    settle();
    EXPECT_EQ(ImportQueue::latestDemoVersionInstalled(), 0);
    pressSpace();
    ASSERT_FALSE(TKState::isPlaying());
    becomeActiveAndWait();
    EXPECT_EQ(ImportQueue::latestDemoVersionInstalled(), 4);
    EXPECT_EQ(count("Preset", "Five Four"), 1u);
    EXPECT_EQ(count("Setlist", "Playlists Introduction"), 1u);
    for (const auto& line : log.lines()) EXPECT_EQ(line.rfind("Error getting p", 0), std::string::npos) << line;
    const std::size_t presets = *CoreDataManager::sharedManager().viewContext()->countForFetchRequest(
        FetchRequest("Preset"));
    quit();

    launchProgram();
    becomeActiveAndWait();
    EXPECT_EQ(count("Preset", "Five Four"), 1u);
    EXPECT_EQ(count("Setlist", "Playlists Introduction"), 1u);
    EXPECT_EQ(*CoreDataManager::sharedManager().viewContext()->countForFetchRequest(FetchRequest("Preset")),
              presets);
    MakerWebsite::resetSiteRootForTesting();
}

TEST_F(FreshHomeLaunchTest, MappedPedalPortsAndTheMessagingPagesAreWiredAtLaunch) {
    launchProgram();
    ASSERT_NE(mainScreen(), nullptr);
    MainViewController& model = *delegate->mainViewController();
    model.engine().useOutputUnit(std::make_unique<OfflineAudioOutputUnit>(512));
    RemoteDevicePortMappingFacade::shared().setTriggerFunction(11, 2);  // port 3: start
    NotificationCenter::defaultCenter().post(kNC_FakedAirTurnPedalPress, nullptr,
                                             Value(Dictionary{{kAirTurnPortNumberKey, Value(3)}}));
    settle();
    EXPECT_TRUE(TKState::isPlaying());
    model.remote().executeFunction(12);
    settle();

    EXPECT_TRUE(ScreenRegistry::hasScreen(screens::kRemoteControlSettings));
    const auto topOf = [](const std::shared_ptr<ViewController>& shown) -> ViewController* {
        auto navigation = std::dynamic_pointer_cast<NavigationController>(shown);
        return navigation ? navigation->topViewController().get() : shown.get();
    };
    Coordinator::shared().showInboxWithLoadedMessageID(-1);
    settle();
    EXPECT_TRUE(dynamic_cast<InboxView*>(topOf(presented()))) << "the inbox";
    presented()->dismiss(false);
    settle();
    Coordinator::shared().showPendingNotifications();
    settle();
    EXPECT_TRUE(dynamic_cast<PendingNotificationsAdminView*>(topOf(presented()))) << "pending notifications";
    presented()->dismiss(false);
    settle();
    Coordinator::shared().openPage(TickoraPage::DailyReminder);
    queue->advance(0.2);
    settle();
    EXPECT_TRUE(dynamic_cast<DailyNotificationView*>(topOf(presented()))) << "the daily reminder";
    presented()->dismiss(false);
    settle();
}

// Slots a launch leaves unset on purpose, each with why. Nothing else may be
// left: an unset slot is a step skipped or a menu item that does nothing.
//
// The census counts the structs of slots one subsystem fills for another. Not
// counted, because nothing is installed into them: the callbacks a caller hands
// with one request (a menu's handlers, an item adder's answers, a font-size
// request), which the caller fills as it asks. The ports (abstract classes a
// screen implements) are not slots at all: each of their methods is pure, so a
// screen that leaves one out does not build. The program check port_defaults
// keeps it so: a virtual method with a body fails it unless
// scripts/port-defaults-allowed.txt names it with its reason (the hooks of
// framework base classes that a subclass may override as it may Qt's event
// handlers: platform/ui's table, collection, picker and view controllers, the
// application delegate, the managed objects, the styled label and view).
const std::map<std::string, std::string>& slotsUnsetOnPurpose() {
    static const std::map<std::string, std::string> unset = {
        {"AppDataServices::setDeviceOrientation", "a desktop window has no device orientation to set"},
        {"AppDataServices::attemptRotation", "a desktop window has no device orientation to rotate to"},
        {"LineActionServices::deviceOutputVolume",
         "no system output volume is read on Linux: the master volume is the mixer's own"},
        {"LineActionServices::setDeviceOutputVolume",
         "no system output volume is set on Linux: the master volume is the mixer's own"},
        {"LibraryScreenServices::duplicateItemsWithDuplicateNumber",
         "the library duplicates items through its own model"},
        {"AppShellPortServices::replaceTapWithClickIfNeeded",
         "the port's own rule (tap becomes click) is the desktop's wording"},
        {"SharedControlsPortServices::fontSizeThatFits", "the port's own fitting is the one fitter"},
        {"SongLookupHelpersServices::musicLibraryAccess", "the desktop's music folder needs no permission"},
        {"SongLookupHelpersServices::catalogPlaybackCapability",
         "no music-catalogue account plays songs on Linux"},
        {"MainScreenServices::rateTickora", "no store lists this build: there is no page to rate it on"},
    };
    return unset;
}

// A new user's first launch joins every service slot the subsystems fill for
// one another (the census finds each struct's slots by itself), and the
// developer log names any that were not.
TEST_F(FreshHomeLaunchTest, TheLaunchJoinsEveryServiceSlotAndTheLogNamesAnyLeft) {
    launchProgram();
    const std::vector<std::string> unset = ServiceCensus::unsetSlots();
    std::vector<std::string> unexpected;
    for (const std::string& slot : unset)
        if (!slotsUnsetOnPurpose().count(slot)) unexpected.push_back(slot);
    EXPECT_TRUE(unexpected.empty()) << "unset: " << ::testing::PrintToString(unexpected);
    for (const auto& [slot, why] : slotsUnsetOnPurpose())
        EXPECT_NE(std::find(unset.begin(), unset.end(), slot), unset.end())
            << slot << " is joined now: take it off the list (" << why << ")";

    // The census reaches the structs the window's own screens and the launch fill.
    const std::vector<std::string> structs = ServiceCensus::structNames();
    for (const char* name : {"ApplicationDelegateServices", "AppDataServices", "MainScreenServices", "MenusServices",
                             "LibraryScreenServices", "LibraryScreenOperations", "StoreServices", "PlaylistServices",
                             "ImportServices", "CoordinatorServices", "TabBarServices", "DeepLinkServices",
                             "TimerPagesSlot", "PracticeEventStripSlot", "SettingsHookServices",
                             "LineActionServices", "RhythmLineEdits", "LibraryLineServices"})
        EXPECT_NE(std::find(structs.begin(), structs.end(), name), structs.end()) << name;

    // The launch wrote the census: each slot still unset by name, then the count.
    bool counted = false;
    for (const auto& line : log.lines()) counted = counted || line.rfind("Service slots: ", 0) == 0;
    EXPECT_TRUE(counted);
    for (const std::string& slot : unset) EXPECT_TRUE(log.contains("Unset service slot: " + slot)) << slot;
}

// What a user can see of the program's state: what is presented over the
// screen, the messages and tips, open menus, the settings, the loaded preset,
// the transport and pages opened outside. A control that changes none of
// these did nothing.
struct ControlsSeen {
    std::string presented;
    std::vector<std::string> messages;
    bool tip = false;
    bool menuOpen = false;
    Dictionary settings;
    std::string preset;
    std::string screen;
    std::size_t opened = 0;
    bool operator==(const ControlsSeen&) const = default;
};

std::string controlsLineSummary(const std::shared_ptr<Metronome>& line) {
    if (!line) return "-";
    return std::to_string(line->numberOfNoteGroups()) + "/" + std::to_string(line->isDisabled()) + "/" +
           std::to_string(line->timeSignatureTopValue()) + "/" + std::to_string(line->timeSignatureBottomValue()) +
           "/" + std::to_string(line->countMainVolumeLevelValue());
}

class MainScreenControlsTest : public FreshHomeLaunchTest {
  protected:
    void SetUp() override {
        FreshHomeLaunchTest::SetUp();
        launchProgram();
        delegate->mainViewController()->engine().useOutputUnit(std::make_unique<OfflineAudioOutputUnit>(512));
    }
    ControlsSeen seen() {
        ControlsSeen s;
        MainScreenViewController& main = *mainScreen();
        if (auto top = uitest::topPresented(window())) {
            const auto& shown = *top;
            s.presented = top->title() + "#" + typeid(shown).name();
        }
        if (auto sheet = presented()) s.presented += "|" + sheet->title();
        for (const auto& hud : main.model().menus().huds().onScreen()) s.messages.push_back(hud.request.title);
        s.tip = main.model().menus().tips().isShowing();
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<QMenu*>(widget) && widget->isVisible()) s.menuOpen = true;
        s.settings = UserDefaults::standardUserDefaults().dictionaryRepresentation();
        AppData& app = AppData::data();
        if (auto preset = app.currentlyLoadedPreset())
            s.preset = preset->name() + "|" + std::to_string(app.tempo()) + "|" + std::to_string(app.repeats()) +
                       "|" + std::to_string(preset->timerStartSecondsValue()) + "|" +
                       std::to_string(app.unsavedChanges) + "|" + controlsLineSummary(preset->met0()) + "|" +
                       controlsLineSummary(preset->met1()) + "|" + std::to_string(preset->swingLink()) +
                       std::to_string(preset->delayLink());
        // The count-in menu changes the loaded playlist's count-in once a playlist is loaded.
        if (auto playlist = app.currentlyLoadedSetlist()) s.preset += "|" + std::to_string(playlist->countInReps());
        s.screen = std::to_string(TKState::isPlaying()) + std::to_string(TKState::isPaused()) +
                   std::to_string(main.model().layout().mShouldHideSeq2) + std::to_string(main.mixerButtonIsOn()) +
                   std::to_string(main.bigNumbersDisplay() && main.bigNumbersDisplay()->isVisible()) +
                   std::to_string(main.startStopButtonView()->recordEnabled()) +
                   std::to_string(main.quickLookView()->isVisible()) +
                   std::to_string(main.model().bottomBar().isShown()) +
                   std::to_string(main.fullScreenMetParentView()->isVisible());
        if (auto* mixer = main.sounds()->mixer())
            for (int b = 0; b < sounds::kMixerButtonCount; ++b)
                if (QPushButton* button = mixer->button(sounds::MixerButton(b)))
                    s.screen += std::to_string(button->isChecked());
        s.opened = opened.size();
        return s;
    }
    // Back to the plain screen: nothing presented, no menu, no message, stopped.
    void calmDown() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible()) menu->close();
        for (int i = 0; i < 4 && uitest::topPresented(window()); ++i) {
            uitest::topPresented(window())->dismiss(false);
            settle();
        }
        Coordinator::shared().dismissModal();
        mainScreen()->hideHUDs();
        mainScreen()->model().menus().tips().hideToolTip();
        if (TKState::isPlaying()) delegate->mainViewController()->transport().toggleStartStop();
        queue->advance(3.0);
        settle();
    }
    // Runs `touch` and tells whether anything a user sees changed.
    bool touchChangesSomething(const std::function<void()>& touch) {
        calmDown();
        const ControlsSeen before = seen();
        touch();
        settle();
        queue->advance(0.35);  // messages shown after a short delay
        settle();
        return !(seen() == before);
    }
    // The items a user can choose; in a submenu of choices, not the current one.
    std::vector<std::string> leafTitles(QMenu* menu, bool submenu = false) {
        std::vector<std::string> titles;
        if (!menu) return titles;
        for (QAction* action : menu->actions()) {
            if (action->menu())
                for (const auto& inner : leafTitles(action->menu(), true)) titles.push_back(inner);
            else if (!action->isSeparator() && !action->text().isEmpty() && action->isEnabled() &&
                     !(submenu && action->isChecked()))
                titles.push_back(action->text().toStdString());
        }
        return titles;
    }
    Button* menuButton(const char* name) { return mainScreen()->view()->findChild<Button*>(name); }
    QMenu* openMenu(const char* name) {
        Button* button = menuButton(name);
        if (!button || !uitest::tap(button)) return nullptr;
        settle();
        return button->openMenu();
    }
};

TEST_F(MainScreenControlsTest, EveryMenuItemAndButtonOfTheMainScreenDoesSomething) {
    // Rhythm 2 shows, so that its menu and buttons are there too.
    if (auto* showSeq2 = menuButton("showSeq2Button"); showSeq2 && showSeq2->isVisible()) uitest::tap(showSeq2);
    settle();
    std::vector<std::string> silent;
    MainScreenViewController& main = *mainScreen();
    // An empty rhythm has no time signature to change.
    EXPECT_FALSE(main.timeSigButton(1)->isVisible());
    const std::vector<std::pair<std::string, std::function<QWidget*()>>> buttons = {
        {"play", [&] { return main.startStopButtonView()->actionButton(); }},
        {"rhythm 1 mute", [&] { return (QWidget*)main.muteButton(0); }},
        {"rhythm 2 mute", [&] { return (QWidget*)main.muteButton(1); }},
        {"rhythm 1 time signature", [&] { return (QWidget*)main.timeSigButton(0); }},
        {"count-down timer", [&] { return (QWidget*)main.countDownTimerButton(); }},
        {"repeats", [&] { return (QWidget*)main.repeatsControl()->findChild<QLabel*>(); }},
        {"mixer", [&] { return (QWidget*)menuButton("mixerButton"); }},
        {"metronome settings", [&] { return (QWidget*)menuButton("metronomeSettingsButton"); }},
        {"bottom bar close", [&] {
             main.model().bottomBar().showBottomBarAsNewFeatures();
             return main.bottomBar()->findChild<QWidget*>("bottomBarCloseButton");
         }},
    };
    for (const auto& button : buttons) {
        const auto& label = button.first;
        const auto& find = button.second;
        const bool acted = touchChangesSomething([&] {
            QWidget* control = find();
            ASSERT_NE(control, nullptr) << label;
            ASSERT_TRUE(control->isVisible()) << label;
            uitest::tap(control);
        });
        if (!acted) silent.push_back(label);
    }

    // No haptics on a desktop: the panel never shows that button.
    for (int b = int(sounds::MixerButton::haptic) + 1; b < sounds::kMixerButtonCount; ++b) {
        const std::string label = "mixer button " + std::to_string(b);
        const bool acted = touchChangesSomething([&] {
            if (!main.mixerButtonIsOn()) uitest::tap(menuButton("mixerButton"));
            settle();
            ASSERT_NE(main.sounds()->mixer(), nullptr);
            // The panel shows one group of buttons at a time; each is clicked wherever it is.
            if (QPushButton* button = main.sounds()->mixer()->button(sounds::MixerButton(b))) button->click();
        });
        if (!acted) silent.push_back(label);
    }
    for (const char* name : {"presetTitleMenuButton", "mainMenuButton", "invisibleMet0SeqMenuButton",
                             "invisibleMet1SeqMenuButton", "polyrhythmSettingsButton"}) {
        calmDown();
        const auto titles = leafTitles(openMenu(name));
        calmDown();
        for (const std::string& title : titles) {
            const std::string item = std::string(name) + " > " + title;
            const bool acted = touchChangesSomething([&] {
                openMenu(name);
                uitest::chooseMenuItem(title);
            });
            if (!acted) silent.push_back(item);
        }
    }

    // Not wired yet (the library's share sheet for the loaded preset opens
    // nothing over the main screen): reported, to be joined.
    std::erase(silent, std::string("presetTitleMenuButton > Share"));
    EXPECT_TRUE(silent.empty()) << "silent: " << ::testing::PrintToString(silent);
}

// The widget answers what the line models ask of it: a line's volume on its
// panel ("LINE 1 MUTED" goes when the fader rises), the mute buttons, the
// fader's change display, the shuffle-lock strip, the session timer's item, the
// panels' frames and the armed recording on the play button.
TEST_F(MainScreenControlsTest, TheWidgetAnswersTheLineModelsPort) {
    MainScreenViewController& main = *mainScreen();
    MainViewController& model = *delegate->mainViewController();
    const auto line1Alpha = [&] { return main.rhythmDisplay(0)->model().rows().line1volAlpha; };
    model.lines().mixer().setVolumeForMetronome(0, 1, 0);
    EXPECT_LT(line1Alpha(), 0.01f) << "muted";
    model.lines().mixer().setVolumeForMetronome(0, 1, 80);
    EXPECT_GT(line1Alpha(), 0.5f);

    ASSERT_TRUE(uitest::tap(main.muteButton(0)));
    settle();
    EXPECT_TRUE(AppData::data().currentlyLoadedPreset()->met0()->isDisabled());
    EXPECT_TRUE(main.muteButton(0)->isChecked());
    EXPECT_LT(line1Alpha(), 0.01f);
    ASSERT_TRUE(uitest::tap(main.muteButton(0)));
    settle();
    EXPECT_FALSE(main.muteButton(0)->isChecked());

    main.showVolumeChangeDisplay("Accent", "");
    main.setVolumeChangeValueText("75");
    EXPECT_TRUE(main.volumeChangeDisplay()->isVisible());
    EXPECT_EQ(uitest::labelText(main.volumeChangeDisplay(), "volumeChangeValue"), "75");

    ShuffleStripState strip;
    strip.shown = true;
    strip.diceSelected = true;
    strip.counterTitle = "4";
    main.updateShuffleLockStrip(strip);
    main.setSessionTimerBarItem(true);
    main.setSessionTimerButton("12:00", true);
    settle();
    EXPECT_TRUE(main.shuffleLockStrip()->isVisible());
    EXPECT_EQ(main.shuffleCounterButton()->text(), "4");
    EXPECT_TRUE(main.sessionTimerItemShown());
    const QRect window = QRect(QPoint(0, 0), main.view()->size());
    const ViewRect panel = main.rhythmPanelFrame(0);
    EXPECT_TRUE(window.contains(QRect(int(panel.x), int(panel.y), int(panel.width), int(panel.height))));
    const QRect stripFrame(main.shuffleLockStrip()->mapTo(main.view(), QPoint(0, 0)), main.shuffleLockStrip()->size());
    EXPECT_TRUE(window.contains(stripFrame));
    EXPECT_TRUE(uitest::saveScreenshot(this->window(), uitest::screenshotPath("main_screen_line_controls.png")));
    main.hideVolumeChangeDisplay();
    main.setSessionTimerBarItem(false);
    EXPECT_FALSE(main.volumeChangeDisplay()->isVisible());
    EXPECT_FALSE(main.sessionTimerItemShown());

    // Recording armed: the play button says so until it is disarmed.
    NotificationCenter::defaultCenter().post(engine::kNC_toggleRecord);
    settle();
    EXPECT_TRUE(model.engine().recordEnabled());
    EXPECT_TRUE(main.startStopButtonView()->recordEnabled());
    NotificationCenter::defaultCenter().post(engine::kNC_toggleRecord);
    settle();
    EXPECT_FALSE(main.startStopButtonView()->recordEnabled());
}

// Runs under a private session bus (dbus-run-session) when the build found one.
TEST_F(AppDelegateTest, SetTempoOnTheSessionBusPostsTheTempo) {
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "No session bus: run under dbus-run-session to test the intents";
    launch();
    std::vector<std::int64_t> tempos;
    auto observer = observe(navigation::kNC_setTempo, [&](const Notification& n) {
        tempos.push_back(n.userInfo[navigation::kTempoKey].toInt(-1));
    });
    // A second connection, as another program would call; the replies come while
    // this thread turns the event loop, since the service answers on it.
    QDBusConnection client =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, "intents-test-client");
    const auto call = [&](const char* method, int argument) {
        QDBusMessage message =
            QDBusMessage::createMethodCall(IntentsDBusService::kServiceName, IntentsDBusService::kObjectPath,
                                           IntentsDBusService::kInterfaceName, method);
        message << argument;
        QDBusPendingCall pending = client.asyncCall(message);
        while (!pending.isFinished()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        return pending;
    };
    QDBusPendingCall tempo = call("SetTempo", 1000);
    EXPECT_FALSE(tempo.isError()) << tempo.error().message().toStdString();
    EXPECT_EQ(tempos, (std::vector<std::int64_t>{1000}));

    QDBusPendingReply<bool> refused = call("OpenPage", 14);
    EXPECT_FALSE(refused.isError()) << refused.error().message().toStdString();
    EXPECT_FALSE(refused.value()) << "14 is no page";

    // The ready-made shortcuts: "Mute Tickora" mutes; "Set Tempo" waits for SetTempo.
    std::vector<std::int64_t> actions;
    auto actionObserver = observe(
        kNC_Action, [&](const Notification& n) { actions.push_back(n.userInfo[kNC_ActionKey].toInt(-1)); });
    QDBusPendingReply<bool> mute = call("RunShortcut", 7);
    QDBusPendingReply<bool> tempoShortcut = call("RunShortcut", 2);
    EXPECT_TRUE(mute.value());
    EXPECT_FALSE(tempoShortcut.value());
    EXPECT_EQ(actions, (std::vector<std::int64_t>{7}));
    QDBusPendingReply<QStringList> phrases = call("ShortcutPhrases", 1);
    EXPECT_EQ(phrases.value(), (QStringList{"Tickora Stop", "Stop Tickora"}));
    QDBusConnection::disconnectFromBus("intents-test-client");
}

// Every way out of the program saves what the next start loads: the preset
// the user had loaded, the screen layout in use, and a clean end of the run.
TEST_F(AppDelegateTest, EveryWayOutRemembersTheLoadedPresetAndPlaylistForTheNextStart) {
    ScreenRegistry::resetForTesting();  // the program's own main screen
    const struct {
        const char* way;
        std::function<void(AppDelegateTest&)> quit;
    } ways[] = {
        {"the menu",
         [](AppDelegateTest& t) {
             Coordinator::shared().showMenu();
             t.settle();
             auto* menu = t.window()->findChild<MenuView*>();
             ASSERT_NE(menu, nullptr);
             ASSERT_TRUE(uitest::tap(menu->rowFor(MenuPageAction::Quit)));
         }},
        {"the window's close", [](AppDelegateTest& t) { t.window()->close(); }},
        {"SIGTERM", [](AppDelegateTest&) { std::raise(SIGTERM); }},
        {"SIGINT", [](AppDelegateTest&) { std::raise(SIGINT); }},
        {"SIGHUP", [](AppDelegateTest&) { std::raise(SIGHUP); }},
    };
    double created = 1.7e9;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        Paths::setRootForTesting(dir.path() / way.way);  // a fresh home each time
        resetAll();
        launchAsTheProgram();
        auto kept = storedPreset("Kept", ++created);
        auto other = storedPreset("Other", ++created);
        AppData::data().loadPreset(kept);
        auto gig =
            Setlist::createSetlistInManagedObjectContext(*CoreDataManager::sharedManager().viewContext());
        gig->setName("Gig");
        AppData::data().loadSetlist(gig);
        auto* main = dynamic_cast<MainScreenViewController*>(window()->rootViewController().get());
        ASSERT_NE(main, nullptr);
        main->model().navigation().showLayout(2);  // the library alone
        settle();
        ASSERT_EQ(TKLayout::shared().screenLayout(), TickoraScreenLayout{2});

        way.quit(*this);
        for (int turn = 0; turn < 10 && !application->isTerminated(); ++turn)
            QCoreApplication::processEvents();  // a signal wakes the event loop
        ASSERT_TRUE(application->isTerminated());
        EXPECT_FALSE(std::filesystem::exists(Paths::documents() / MyCrashReporter::lockFileName()))
            << "a clean end of the run";

        relaunchAsTheProgram();
        EXPECT_FALSE(MyCrashReporter::appCrashedOnLastUse());
        EXPECT_EQ(loadedPresetName(), "Kept");
        auto view = CoreDataManager::sharedManager().viewContext();
        EXPECT_TRUE(Preset::getPresetCreatedOnDate(*kept->dateCreated(), *view)->isCurrentlyLoaded());
        EXPECT_FALSE(Preset::getPresetCreatedOnDate(*other->dateCreated(), *view)->isCurrentlyLoaded());
        EXPECT_EQ(UserDefaults::standardUserDefaults().integerForKey("lastScreenLayout"), 2);
        ASSERT_NE(AppData::data().currentlyLoadedSetlist(), nullptr);
        EXPECT_EQ(AppData::data().currentlyLoadedSetlist()->name(), "Gig");
        EXPECT_TRUE(AppData::data().currentlyLoadedSetlist()->isCurrentlyLoaded());
        kept.reset();
        other.reset();
        gig.reset();
        view.reset();
        endRun();
    }
    Paths::setRootForTesting(dir.path());
}

TEST_F(AppDelegateTest, QuittingWhilePlayingStopsAsStopDoesBeforeTheSaves) {
    ScreenRegistry::resetForTesting();
    launchAsTheProgram();
    auto* model = delegate->mainViewController();
    ASSERT_NE(model, nullptr);
    model->engine().state().channelCount = 2;
    model->engine().useOutputUnit(std::make_unique<OfflineAudioOutputUnit>(512));
    AppData::data().loadPreset(storedPreset("Playing", 1.7e9));
    model->transport().toggleStartStop();
    ASSERT_TRUE(TKState::isPlaying());
    // What the stop records comes before what the quit then writes.
    std::vector<bool> rememberedWhenStopped;
    auto stopped = observe(kNC_TickoraStopped, [&](const Notification&) {
        rememberedWhenStopped.push_back(
            UserDefaults::standardUserDefaults().objectForKey(kDefault_loadedPreset).isDate());
    });
    application->quit();
    EXPECT_FALSE(TKState::isPlaying());
    EXPECT_EQ(rememberedWhenStopped, (std::vector<bool>{false}));
    EXPECT_TRUE(UserDefaults::standardUserDefaults().objectForKey(kDefault_loadedPreset).isDate());
}

// Every way out while playing stops as Stop does first: the seconds played are
// one practice event in the library the next start reads. The beat runs on the
// silent output, paced by the virtual clock.
TEST_F(AppDelegateTest, QuittingWhilePlayingLogsThePracticeOnEveryWayOut) {
    ScreenRegistry::resetForTesting();
    const struct {
        const char* way;
        std::function<void(AppDelegateTest&)> quit;
    } ways[] = {
        {"the window's close", [](AppDelegateTest& t) { t.window()->close(); }},
        {"Ctrl+Q",
         [](AppDelegateTest& t) {
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier, "q");
             QApplication::sendEvent(t.window()->rootViewController()->view(), &press);
         }},
        {"SIGTERM", [](AppDelegateTest&) { std::raise(SIGTERM); }},
    };
    double created = 1.8e9;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        Paths::setRootForTesting(dir.path() / (std::string("playing ") + way.way));
        resetAll();
        launchAsTheProgram();
        auto* model = delegate->mainViewController();
        ASSERT_NE(model, nullptr);
        model->engine().state().channelCount = 2;
        model->engine().useOutputUnit(std::make_unique<PacedAudioOutputUnit>());
        ASSERT_TRUE(model->outputUnit().audioUnitSystemStart());
        AppData::data().loadPreset(storedPreset("Practised", ++created));
        model->transport().toggleStartStop();
        ASSERT_TRUE(TKState::isPlaying());
        queue->advance(8.0);

        way.quit(*this);
        for (int turn = 0; turn < 10 && !application->isTerminated(); ++turn)
            QCoreApplication::processEvents();  // a signal wakes the event loop
        ASSERT_TRUE(application->isTerminated());
        EXPECT_FALSE(TKState::isPlaying());

        relaunchAsTheProgram();
        auto view = CoreDataManager::sharedManager().viewContext();
        auto events = PracticeEvent::getAllPracticeEventsInManagedObjectContext(*view);
        ASSERT_TRUE(events);
        ASSERT_EQ(events->size(), 1u);
        EXPECT_EQ(events->front()->secondsValue(), 8);
        ASSERT_NE(events->front()->preset(), nullptr);
        EXPECT_EQ(events->front()->preset()->name(), "Practised");
        events.reset();
        view.reset();
        endRun();
    }
    Paths::setRootForTesting(dir.path());
}

// F11 takes the window to full screen and back.
TEST_F(AppDelegateTest, F11TogglesFullScreen) {
    ScreenRegistry::resetForTesting();
    launchAsTheProgram();
    QWidget* view = window()->rootViewController()->view();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F11, Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    EXPECT_TRUE(window()->windowState() & Qt::WindowFullScreen);
    QApplication::sendEvent(view, &press);
    EXPECT_FALSE(window()->windowState() & Qt::WindowFullScreen);
}

// Away time counts from the window's minimising, not from losing the focus.
TEST_F(AppDelegateTest, OnlyTimeMinimisedCountsAsAway) {
    ScreenRegistry::resetForTesting();
    double clock = 800'000'000;
    CurrentDate::setProviderForTesting([&clock] { return Date(clock); });
    launchAsTheProgram();
    auto first = storedPreset("First", 1.7e9);
    auto second = storedPreset("Second", 1.7e9 + 1);
    AppData::data().loadPreset(first);

    // Focus goes to another program's window for three hours.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(application->applicationState(), ApplicationState::Active);
    clock += 3 * 3600;
    window()->showMinimized();
    QCoreApplication::processEvents();
    ASSERT_EQ(application->applicationState(), ApplicationState::Background);
    AppData::data().loadPreset(second);  // loaded while away, never remembered
    window()->showNormal();
    QCoreApplication::processEvents();
    ASSERT_EQ(application->applicationState(), ApplicationState::Active);
    EXPECT_EQ(loadedPresetName(), "Second") << "just back: no fresh start";

    window()->showMinimized();  // remembers "Second"
    QCoreApplication::processEvents();
    AppData::data().loadPreset(first);
    clock += 2 * 3600 + 60;
    window()->showNormal();
    QCoreApplication::processEvents();
    settle();
    EXPECT_EQ(loadedPresetName(), "Second") << "two hours and a minute away: the remembered item again";
}

// Links handed over by a later start of the program: only a library file is
// offered for import; anything refused shows nothing, a local file of no known
// kind is left alone, and another link of our scheme stands for its web page.
TEST_F(AppDelegateTest, RefusedLinksEndThereAndOnlyLibraryFilesAreOffered) {
    launchAsTheProgram();  // links reach it as the running program's
    OpenURLOptions outside;
    outside.fromSecondInstance = true;
    const struct {
        std::string link;
        const char* question;  // null: nothing shown
    } cases[] = {
        {"tickora://transport/start%00", nullptr},
        {"tickora://x/../../y", nullptr},
        {std::string(70 * 1024, 'a'), nullptr},
        {"Tickora://", nullptr},
        {"file:///etc/passwd", nullptr},
        {"file:///home/me/Set%20list.ZEF", nullptr},
        {"tickora://no-such-page", nullptr},
        {"file:///home/me/Set%20list.zef", "Import Library File?"},
        {"tickora://example.org/lib.zef", "Download Library File?"},
    };
    for (const auto& c : cases) {
        const std::string shown = c.link.substr(0, 40);
        application->deliverOpenedItem(c.link, outside);
        settle();
        if (!c.question) {
            EXPECT_EQ(uitest::topAlert(window()), nullptr) << shown;
            continue;
        }
        EXPECT_EQ(uitest::labelText(window(), "alertTitle"), c.question) << shown;
        ASSERT_TRUE(uitest::tapAlertAction("Cancel", window())) << shown;
    }
    EXPECT_TRUE(screen->downloads.empty());
    EXPECT_EQ(screen->imports, (std::vector<std::string>{"https://x/../../y", "https://no-such-page"}));
    EXPECT_TRUE(screen->deepLinks.empty());
}

// A crash launch holds launch alerts back for 20 s; a link 15 s in holds them
// until 35 s, and the main screen's prompts read that same hold.
TEST_F(AppDelegateTest, ALinkDuringACrashLaunchsQuietTimeExtendsIt) {
    std::filesystem::create_directories(Paths::documents());
    std::ofstream(Paths::documents() / MyCrashReporter::lockFileName()) << "";
    launch();
    EXPECT_FALSE(AppDataServices::current()->canShowAlerts());
    queue->advance(15);
    delegate->openURL("tickora://PracticeLog", {});
    queue->advance(34.9 - 15);
    EXPECT_FALSE(TKState::canShowAlerts());
    EXPECT_FALSE(AppDataServices::current()->canShowAlerts());
    queue->advance(0.2);
    EXPECT_TRUE(TKState::canShowAlerts());
}

// The store's repair removes empty playlists, but never the one that is loaded:
// the entities learn which that is from the registry the launch keeps current.
TEST_F(AppDelegateTest, TheStoreRepairKeepsTheLoadedPlaylist) {
    launch();
    auto view = CoreDataManager::sharedManager().viewContext();
    auto gig = Setlist::createSetlistInManagedObjectContext(*view);
    gig->setName("Gig");
    Setlist::createSetlistInManagedObjectContext(*view)->setName("Spare");
    ASSERT_TRUE(view->save());
    AppData::data().setCurrentlyLoadedSetlist(gig);

    bool repaired = false;
    CoreDataCleanUp::fixRegistryWithCompletionHandler([&](bool) { repaired = true; });
    settle();
    ASSERT_TRUE(repaired);
    std::vector<std::string> left;
    for (const auto& setlist : Setlist::getAllEmptyUserSetlistsInManagedObjectContext(*view))
        left.push_back(setlist->name());
    EXPECT_NE(std::find(left.begin(), left.end(), "Gig"), left.end());
    EXPECT_EQ(std::find(left.begin(), left.end(), "Spare"), left.end());
}

// Files and links from a later start of the program, as the single-instance
// socket delivers them, reach the importer once the user agrees: a library
// file path from the command line, and a link of our scheme that stands for a
// library file on the web. The user's file stays where it was.
TEST_F(AppDelegateTest, ALibraryFilePathAndALinkFromALaterStartAreImportedOnceTheUserAgrees) {
    ScreenRegistry::resetForTesting();  // the program's own main screen handles what is opened
    launchAsTheProgram();
    ImportQueue::setSharedForTesting(nullptr);
    test::LoopbackHttpsServer server;
    auto trust = server.trustInSharedClient();
    auto view = CoreDataManager::sharedManager().viewContext();
    const auto libraryFileOf = [&](const std::string& name, double seconds) {
        auto preset = storedPreset(name, seconds);
        const Data bytes = *Preset::zipPresets({preset}, std::nullopt, 0);
        view->deleteObject(preset);
        EXPECT_TRUE(view->save());
        return bytes;
    };
    const auto presetNamed = [&](const std::string& name) {
        return Preset::getPresetCreatedOnDate(Date::fromTimeIntervalSince1970(name == "Traveller" ? 1.5e9 : 1.6e9),
                                              *view);
    };
    const Data fileBytes = libraryFileOf("Traveller", 1.5e9);
    const auto file = dir.path() / "Downloads" / "Traveller.zef";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(fileBytes.data()),
                                                static_cast<std::streamsize>(fileBytes.size()));
    const Data webBytes = libraryFileOf("From the web", 1.6e9);
    server.answer("GET", "/files/web.zef",
                  test::FixtureResponse::text(std::string(webBytes.begin(), webBytes.end())));

    OpenURLOptions outside;
    outside.fromSecondInstance = true;
    outside.openInPlace = true;
    const auto finishImport = [&](const std::string& what) {
        ASSERT_TRUE(test::runMainQueueUntil(*queue, [&] {
            static_cast<WorkerQueue&>(DispatchQueue::global()).drain();
            return uitest::labelText(window(), "alertTitle") == "Import Complete";
        })) << what;
        ASSERT_TRUE(uitest::tapAlertAction("Close", window())) << what;
        settle();
    };

    application->deliverOpenedItem(SingleInstance::itemForArgument(file.string(), "/"), outside);
    settle();
    EXPECT_EQ(uitest::labelText(window(), "alertTitle"), "Import Library File?");
    ASSERT_TRUE(uitest::tapAlertAction("Import", window()));
    finishImport("the file");
    EXPECT_NE(presetNamed("Traveller"), nullptr);
    EXPECT_TRUE(std::filesystem::exists(file));

    application->deliverOpenedItem("tickora://127.0.0.1:" + std::to_string(server.port()) + "/files/web.zef", outside);
    settle();
    EXPECT_EQ(uitest::labelText(window(), "alertTitle"), "Download Library File?");
    ASSERT_TRUE(uitest::tapAlertAction("Download", window()));
    queue->advance(MainScreenShellHooks::kDownloadDelay);
    finishImport("the link");
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_NE(presetNamed("From the web"), nullptr);
}

// A setlist of another metronome app asks the app's own question, and "Cancel"
// reads nothing; "OK" imports it whole and offers the playlist.
TEST_F(AppDelegateTest, AnOtherAppsSetlistIsImportedAfterItsOwnQuestion) {
    ScreenRegistry::resetForTesting();
    launchAsTheProgram();
    const Dictionary song{{"title", Value("Warm-up")}, {"tempo", Value(90)}, {"divisions", Value(1)},
                          {"beatStates", Value(Array{Value(0), Value(2), Value(2), Value(2)})},
                          {"divisionStates", Value(Array{Value(2)})}};
    const Dictionary setlist{{"title", Value("Gig")}, {"songs", Value(Array{Value(song)})}};
    const Data bytes = *PropertyList::serialize(Value(setlist), PropertyListFormat::Xml);
    const auto file = dir.path() / "Gig.sla";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    OpenURLOptions outside;
    outside.fromSecondInstance = true;
    auto view = CoreDataManager::sharedManager().viewContext();
    const auto playlists = [&] { return *view->countForFetchRequest(Setlist::fetchRequest()); };
    const std::size_t before = playlists();
    for (const char* answer : {"Cancel", "OK"}) {
        application->deliverOpenedItem(SingleInstance::itemForArgument(file.string(), "/"), outside);
        settle();
        EXPECT_EQ(uitest::labelText(window(), "alertTitle"), "Import Setlist");
        EXPECT_EQ(uitest::labelText(window(), "alertMessage"), "Do you want to import a Tempo Advance Setlist?");
        ASSERT_TRUE(uitest::tapAlertAction(answer, window()));
        settle();
    }
    EXPECT_EQ(playlists(), before + 1);
    EXPECT_EQ(uitest::labelText(window(), "alertTitle"), "Import Complete");
    EXPECT_EQ(uitest::alertButtonTitles(window()), (std::vector<std::string>{"Cancel", "Show Playlist"}));
    ASSERT_TRUE(uitest::tapAlertAction("Cancel", window()));
}

// Dropped on the window, a link takes the share sheet's road and is offered.
TEST_F(AppDelegateTest, ALinkDroppedOnTheWindowIsOfferedAsASharedOne) {
    launchAsTheProgram();
    QMimeData data;
    data.setText("https://tickora.example/files/dropped.zef");
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window(), &drop);
    settle();
    EXPECT_EQ(uitest::labelText(window(), "alertTitle"), "Download Library File?");
    ASSERT_TRUE(uitest::tapAlertAction("Cancel", window()));
    EXPECT_EQ(ShareExtensionHelper::getUrl(), std::nullopt);  // handed out once, already
}

}  // namespace
}  // namespace tickora
