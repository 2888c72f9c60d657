// The application delegate with a window nobody sees and a main screen that
// records what it is asked: launches from a shortcut, returns from the
// background, files and downloads from outside, web addresses and the intents
// on the session bus.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>

#include <fstream>

#include "AppTestSupport.h"
#include "app/IntentsDBusService.h"
#include "app/TickoraAppDelegate.h"
#include "app/navigation/Coordinator.h"
#include "app/navigation/MainScreenHooks.h"
#include "app/navigation/ScreenRegistry.h"
#include "app/shell/ApplicationDelegateServices.h"
#include "app/shell/DeepLinkHandler.h"
#include "app/shell/MyCrashReporter.h"
#include "app/shell/NavigationNotifications.h"
#include "app/shell/ShellDefaultsKeys.h"
#include "app/shell/TabBarViewModel.h"
#include "main/screen/MainScreenViewController.h"
#include "main/state/AppDataServices.h"
#include "main/state/MainLayoutModel.h"
#include "main/state/MainScreenServices.h"
#include "main/state/PageNavigation.h"
#include "main/state/TKState.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "platform/data/CloudKeyValueStore.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/testing/UITesting.h"
#include "preferences/DefaultsCloudSynchronizer.h"
#include "preferences/Preferences.h"
#include "sounds/SoundsDefaults.h"
#include "store/CoreDataManager.h"
#include "store/PlaylistServices.h"
#include "store/StoreServices.h"

namespace tickora {
namespace {

// The one application object of the test run, whichever test makes it first.
Application& delegateTestApplication() {
    if (!Application::sharedApplication()) {
        static int argc = 1;
        static char name[] = "tickora-delegate-tests";
        static char* argv[] = {name, nullptr};
        new Application(argc, argv);
    }
    uitest::ensureApplication();
    return *Application::sharedApplication();
}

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

    std::vector<std::pair<std::string, bool>> launches;
    std::vector<std::string> imports, downloads, deepLinks, notificationLinks;
};

class AppDelegateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        application = &delegateTestApplication();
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
        delegate.reset();
        settle();
        resetAll();
        sounds::setSoundsDefaults(nullptr);
        Paths::setRootForTesting({});
    }
    void resetAll() {
        apptest::resetLaunchShared();
        Coordinator::resetSharedForTesting();
        ScreenRegistry::resetForTesting();
        TabBarViewModel::resetSharedForTesting();
        DeepLinkHandler::resetForTesting();
        ApplicationDelegateServices::resetForTesting();
        AppDataServices::resetForTesting();
        MainScreenServices::resetForTesting();
        TKState::resetForTesting();
    }
    void settle() { apptest::settleQueues(*queue); }
    void launch(LaunchOptions options = {}) {
        delegate = std::make_unique<TickoraAppDelegate>(false);
        launchAnswer = delegate->launch(options);
        settle();
    }
    Window* window() { return delegate->window(); }

    DevLogCapture log;
    TemporaryDirectory dir;
    Application* application = nullptr;
    std::shared_ptr<ManualMainQueue> queue;
    std::shared_ptr<RecordingMainScreen> screen;
    std::unique_ptr<TickoraAppDelegate> delegate;
    bool launchAnswer = false;
    std::vector<std::string> opened;
};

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

    // A page the main screen opens goes through the coordinator (nobody has
    // registered the preferences yet: their placeholder shows).
    PageNavigation::openPage(kPagePreferences);
    settle();
    ASSERT_TRUE(Coordinator::shared().isModalPresented());
    EXPECT_EQ(library->presentedViewController()->title(), "Preferences");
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
    QDBusConnection::disconnectFromBus("intents-test-client");
}

}  // namespace
}  // namespace tickora
