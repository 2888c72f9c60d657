/*
 * Drives the program through the lifecycle calls the platform delivers. launch() installs
 * navigation and the shared services and has launchApplication build the root screen through
 * makeRootScreen. After that it joins the session-bus intents and the window's drop hand-off. The
 * focus, background, foreground and quit calls save state and stop or resume audio in a fixed
 * order. Opened links go first to the deep-link handler; what it leaves is sorted by
 * kindOfOpenedURL, and imports, downloads and presets from outside pass a confirmation alert
 * before reaching mainScreen(). mainViewController() and window() answer null until the launch is
 * done.
 */
#include "app/TickoraAppDelegate.h"

#include <cmath>
#include <utility>

#include "app/IntentsDBusService.h"
#include "app/MainScreenLaunch.h"
#include "app/MainScreenShell.h"
#include "app/OpenedURLRoute.h"
#include "app/WindowDropHandOff.h"
#include "app/navigation/Coordinator.h"
#include "app/navigation/LibraryTabAndNavViewController.h"
#include "app/navigation/MainScreenHooks.h"
#include "app/navigation/MenuView.h"
#include "app/navigation/ScreenRegistry.h"
#include "app/shell/AppDetails.h"
#include "app/shell/ApplicationDelegateServices.h"
#include "app/shell/DeepLinkHandler.h"
#include "app/shell/DelegateLinks.h"
#include "app/shell/LogFile.h"
#include "app/shell/NavigationNotifications.h"
#include "app/shell/ShellDefaultsKeys.h"
#include "app/shell/SystemIntents.h"
#include "app/shell/TKLayout.h"
#include "app/shell/TabBarViewModel.h"
#include "app/shell/URLHelper.h"
#include "app/shell/UserActionCounter.h"
#include "backup/views/BackupPageView.h"
#include "exchange/import/ShareExtensionHelper.h"
#include "exchange/pdf/views/PdfScreens.h"
#include "exchange/share/views/ShareManagerPresenter.h"
#include "library/screen/views/LibraryScreenViewController.h"
#include "practice/goals/dashboard/views/GoalsPage.h"
#include "practice/goals/notifications/views/PracticeNotificationsInstall.h"
#include "practice/log/views/GoalSettingTableViewController.h"
#include "practice/log/views/ChartViewController.h"
#include "practice/log/views/LogStatisticsTableViewController.h"
#include "practice/log/views/LogViewController.h"
#include "practice/log/views/PracticeLogViewController.h"
#include "practice/goals/stats/views/YearlyStatsView.h"
#include "practice/goals/timers/views/MinPracticeTimeSettingsView.h"
#include "practice/goals/timers/views/PresetTimerView.h"
#include "practice/log/views/PracticeEventEditor.h"
#include "messaging/IntroWebsiteManager.h"
#include "messaging/TKTipManager.h"
#include "messaging/views/MessagingScreens.h"
#include "messaging/views/TKBanner.h"
#include "messaging/views/WhatsNewViewController.h"
#include "main/screen/MainScreenViewController.h"
#include "main/screen/TempoEntryViewController.h"
#include "main/state/AppData.h"
#include "main/state/MainViewController.h"
#include "main/state/RemoteCommands.h"
#include "main/state/RemoteDeviceAction.h"
#include "main/state/TKState.h"
#include "main/state/Transport.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/ServiceCensus.h"
#include "platform/URLComponents.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/AlertController.h"
#include "settings/views/SettingsScreens.h"
#include "platform/ui/Window.h"
#include "playlists/PlaylistLinkHistory.h"
#include "playlists/PlaylistMoveHelper.h"
#include "preferences/PreferenceKeys.h"
#include "remote/views/RemoteControlInstall.h"
#include "rhythm/tools/presets/PolyrhythmHelpers.h"
#include "store/CoreDataManager.h"
#include "transcribe/sources/views/TranscribeSourcesInstall.h"
#include "ui/TKStyledCustomViews/AppShellPort.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora {

namespace {

std::string fileNameOf(const std::string& fileURL) {
    const auto link = URLComponents::parse(fileURL);
    const std::string path = link ? link->path : fileURL;
    return path.substr(path.find_last_of('/') + 1);
}

}  // namespace

// The shell hooks are made at once, so mainScreen() has something to answer before the launch
// makes the real screen.
TickoraAppDelegate::TickoraAppDelegate(bool readyAudio)
    : readyAudio_(readyAudio), shellHooks_(std::make_unique<MainScreenShellHooks>()) {}

TickoraAppDelegate::~TickoraAppDelegate() {
    // Nothing was launched, so there is nothing to release in order.
    if (!launched_) return;
    // The screens (the library among them) point into the main screen's model,
    // which goes with the launch: the coordinator's and this delegate's hold on
    // them go first, after the play has stopped; the window then takes the
    // screens with it before the model (see ~LaunchedApplication).
    Coordinator::releaseShared();
    mainScreenLaunch_.reset();
    root_.reset();
}

MainScreenHooks& TickoraAppDelegate::mainScreen() {
    // The root screen handles links itself when it implements MainScreenHooks; otherwise, and
    // before any launch, the shell hooks handle them.
    if (auto* hooks = dynamic_cast<MainScreenHooks*>(root_.get())) return *hooks;
    return *shellHooks_;
}

MainViewController* TickoraAppDelegate::mainViewController() {
    // Null before the launch, or when the launch made no services; every caller here checks before
    // use.
    return launched_ && launched_->services ? &launched_->services->mainViewController() : nullptr;
}

Window* TickoraAppDelegate::window() {
    return launched_ ? launched_->window.get() : nullptr;
}

// Registers every page, screen and shared service that the screens reach through the registry or
// through ports. It runs first in launch(), before makeRootScreen asks the registry for the
// library and metronome pages.
void TickoraAppDelegate::installNavigation() {
    Coordinator& coordinator = Coordinator::shared();
    DeepLinkServices links;
    links.dismissPresentedScreens = [] { Coordinator::shared().dismissToRoot(); };
    links.openPage = [](TickoraPage page, const DeepLinkParameters& parameters) {
        Coordinator::shared().openPage(page, parameters);
    };
    links.setProcessingTip = [](TickoraTip tip) { TKTipManager::shared().setProcessingTip(tip); };
    // Returning to the main screen closes a modal first, then pops the navigation stack back to
    // its root.
    links.returnToMainScreen = [] {
        Coordinator::shared().dismissModal();
        Coordinator::shared().popToRoot();
    };
    DeepLinkHandler::install(links);

    TabBarServices tabs;
    tabs.openPage = [](TickoraPage page) { Coordinator::shared().openPage(page); };
    tabs.clearPlaylistLinkHistory = [] { PlaylistLinkHistory::shared().clearHistory(); };
    PlaylistMoveHelper::setBannerPresenter([](const PlaylistMoveHelper::Banner& banner) {
        TKBanner::showBannerWithTitle(banner.title, banner.subtitle, QImage(), banner.systemImageName,
                                      banner.delayShowing, banner.autoDismissAfter, banner.tapAction);
    });
    TabBarViewModel::shared().setServices(tabs);
    TKState::setLibraryTabSelector([] { TabBarViewModel::shared().selectTab(TickoraPage::Library); });
    SystemIntents::setPageOpener([](TickoraPage page) { Coordinator::shared().openPage(page); });
    MenuViewInterface::registerMenuPage();
    WhatsNewViewController::registerScreen();
    LibraryScreenViewController::registerPage();
    MinPracticeTimeSettingsView::registerScreen();
    TempoEntryViewController::registerScreen();
    settingsscreens::install();
    pdfscreens::install();
    sharescreens::install();
    PracticeLogViewController::registerPage();
    PracticeEventEditor::installOnMainScreen();
    PresetTimerViewInterface::installOnMainScreen();
    YearlyStatsView::registerPage();
    YearlyStatsView::installServices();
    LogStatisticsTableViewController::registerScreen();
    LogViewController::registerScreen();
    ChartViewController::registerScreen();
    GoalSettingTableViewController::registerScreen();
    BackupPageInterface::registerPage();
    GoalsPage::install();
    // The callback brings the window forward for a practice notification; before the launch there
    // is no window, and it does nothing.
    PracticeNotificationsInstall::install([this] {
        if (Window* shown = window()) {
            shown->raise();
            shown->activateWindow();
        }
    });
    MessagingScreens::install();
    RemoteControlInstall::install();
    IntroWebsiteManager::install({[](const std::string& url, std::function<void()> doNotShowAgain) {
        Coordinator::shared().showWebsiteWithUrlString(url, std::move(doNotShowAgain));
    }});

    AppShellPort::Services shell;
    shell.showYouTubeVideo = [](const std::string& code) {
        Coordinator::shared().showYouTubeVideoWithSource(code);
    };
    shell.openWebPageInSafari = [](const std::string& url) {
        Coordinator::shared().openWebPageInSafariWithUrlString(url);
    };
    shell.externalLinkType = [](const std::string& url, const std::optional<std::string>& prefix) {
        return URLHelper::externalLinkTypeWithUrlString(url, prefix);
    };
    AppShellPort::registerServices(shell);
    installShellServicesForMainScreen();
    installTranscribeSources();

    // The library screen loads presets asked for by creation date; until it is
    // built, the global state does it here (a polyrhythm link relies on it).
    if (!ScreenRegistry::hasPage(TickoraPage::Library)) {
        loadPresetStandIn_ = observe(kNC_loadPresetWithCreatedDate, [](const Notification& n) {
            // A notification with no date in its user info loads nothing.
            if (const auto date = n.userInfo[kNC_loadPresetWithCreatedDate].toDate()) {
                AppData::data().loadPresetWithDateCreated(*date);
                devlog("Loaded the preset created at %.0f", date->timeIntervalSince1970());
            }
        });
    }
    (void)coordinator;
}

// Called by launchApplication with the services it made; the screen made here is kept in root_ and
// handed back to the launch.
std::shared_ptr<ViewController> TickoraAppDelegate::makeRootScreen(ApplicationServices& services) {
    // A metronome page registered in its place (tests) stands in for the main screen.
    if (ScreenRegistry::hasPage(TickoraPage::Metronome)) {
        root_ = ScreenRegistry::makePage(TickoraPage::Metronome);
        return root_;
    }
    // The main screen shows the library in its pane, inside the container whose
    // navigation the coordinator shows every other screen from; the coordinator
    // is ready before the main screen's own start-up opens anything.
    ScreenRequest libraryRequest;
    libraryRequest.subject = &services.mainViewController();
    auto libraryScreen = ScreenRegistry::makePage(TickoraPage::Library, libraryRequest);
    const bool announcesItsLoad = dynamic_cast<LibraryScreenViewController*>(libraryScreen.get()) != nullptr;
    auto library = std::make_shared<LibraryTabAndNavViewController>(std::move(libraryScreen));
    Coordinator::shared().setupWith(library->getNavigationController());
    mainScreenLaunch_ = std::make_unique<MainScreenLaunch>();
    root_ = mainScreenLaunch_->makeMainScreen(services);
    mainScreenLaunch_->screen()->setLibraryScreen(library, announcesItsLoad);
    // From here on, the shell hooks' link handling acts on this screen.
    shellHooks_->setScreen(mainScreenLaunch_->screen());
    installPolyrhythmScreens(mainScreenLaunch_->screen());
    attachTranscribeSourcesToMainScreen(mainScreenLaunch_->screen());
    // Connects the remote-control screens to the controller's remote commands.
    RemoteControlInstall::attach(services.mainViewController().remote());
    return root_;
}

bool TickoraAppDelegate::didFinishLaunchingWithOptions(Application&, const LaunchOptions& options) {
    return launch(options);
}

// Order matters. Navigation and notifications are set up before launchApplication builds any
// screen, and the intents service and window drops are joined only afterwards, once window() can
// answer.
bool TickoraAppDelegate::launch(const LaunchOptions& options) {
    installNavigation();
    ApplicationDelegateServices::run(&ApplicationDelegateServices::configureNotifications);
    LaunchSettings settings;
    settings.readyAudio = readyAudio_;
    settings.launchedWithOptions = !options.empty();
    settings.delegate = this;
    // The shortcut is copied into the callback that the launch runs for its launch item.
    // Launch-time calls pass true, where a shortcut pressed later passes false.
    settings.openLaunchItem = [this, shortcut = options.shortcutItem] {
        return mainScreen().appDidFinishLaunchingWithShortCutItem(shortcut, true);
    };
    launched_ = launchApplication([this](ApplicationServices& services) { return makeRootScreen(services); },
                                  settings);

    intents_ = std::make_unique<IntentsDBusService>();
    intents_->registerOnSessionBus();
    if (Window* shown = window())
        new WindowDropHandOff(shown, [this] { openURL(ShareExtensionHelper::appURL, OpenURLOptions{}); });
    // What the launch left unjoined, for whoever runs the program from a terminal.
    ServiceCensus::writeToDevLog();
    // A shortcut the launch took is not delivered again.
    return !launched_->shortcutGiven;
}

void TickoraAppDelegate::applicationWillResignActive(Application&) {
    // The layout, the moment of leaving and the store's changes are all written while the window
    // loses focus.
    NotificationCenter::defaultCenter().post(navigation::kNC_applicationWillEnterBackground);
    ApplicationDelegateServices::run(&ApplicationDelegateServices::handleAllNotificationScheduling);
    TKLayout::shared().saveLayout();
    ApplicationDelegateServices::run(&ApplicationDelegateServices::logPresetCounts);
    // The time away is counted from here: the window was minimised or hidden.
    UserDefaults::standardUserDefaults().setObject(Value(CurrentDate::now()), kDefault_appEnteredBackground);
    CoreDataManager::sharedManager().saveContext();
    // The crash lock stays: a minimised desktop program is still running, and
    // is not ended by the system as a phone's may be; a clean quit removes it.
}

void TickoraAppDelegate::applicationDidEnterBackground(Application&) {
    // The loaded items are remembered, and the audio unit stops only when nothing plays, so a
    // playing metronome keeps sounding; defaults are written out last.
    recordEnteredBackground();
    AppData::data().rememberState();
    if (auto* model = mainViewController()) model->audio().stopAudioUnitIfNotPlaying();
    UserDefaults::standardUserDefaults().synchronize();
}

void TickoraAppDelegate::applicationWillEnterForeground(Application&) {
    if (auto* model = mainViewController()) model->audio().tickoraReturnedFromBackground();
    const auto left =
        UserDefaults::standardUserDefaults().objectForKey(kDefault_appEnteredBackground).toDate();
    // No recorded departure counts as zero seconds away. Whole seconds are compared: 90.8 s away
    // counts as 90, and only more than kFreshLaunchAfterSeconds reruns the launch-time start-up
    // with no shortcut.
    const double seconds = left ? std::floor(CurrentDate::now().timeIntervalSince(*left)) : 0;
    if (seconds > kFreshLaunchAfterSeconds)
        mainScreen().appDidFinishLaunchingWithShortCutItem(std::nullopt, true);
}

void TickoraAppDelegate::applicationDidBecomeActive(Application&) {
    recordBecameActive();
    NotificationCenter::defaultCenter().post(navigation::kDidBecomeActive, this);
    ApplicationDelegateServices::run(&ApplicationDelegateServices::resumeTimerIfNeeded);
    UserActionCounter::numberOfTimesAlertShownWithKey(kDefault_AppBecameActiveCount, true);
    ApplicationDelegateServices::run(&ApplicationDelegateServices::setNotificationTypesAllowed);
    ApplicationDelegateServices::run(&ApplicationDelegateServices::updateFromRemoteDefaults);
    // MainScreenShellHooks answers this by scheduling a delayed demo-library check, and each
    // activation restarts that delay.
    NotificationCenter::defaultCenter().post(navigation::kNC_updateDemoFiles);
    ApplicationDelegateServices::run(&ApplicationDelegateServices::removeRelevantLocalNotifications);
    mainScreen().backgroundInboxCheck();
    if (auto* model = mainViewController()) model->audio().tickoraReturnedFromBackground();
}

// The one quit path: the menu, the window's close, and the termination signals
// of a session ending all come here, once, while the event loop still runs.
void TickoraAppDelegate::applicationWillTerminate(Application&) {
    // Play is stopped before the state is remembered and the store saved; the temporary folder is
    // cleared only after all the rest has run.
    stopPlayingBeforeQuitting();
    if (auto* model = mainViewController()) model->outputUnit().stopAudioUnitImmediately();
    // What the next launch reads: the loaded items, the layout in use, the library.
    AppData::data().rememberState();
    TKLayout::shared().saveLayout();
    saveStoreBeforeQuitting();
    recordTermination();
    AppData::clearTmpDirectory();
}

void TickoraAppDelegate::stopPlayingBeforeQuitting() {
    auto* model = mainViewController();
    // If nothing plays or there is no controller, there is nothing to stop.
    if (!model || !TKState::isPlaying()) return;
    // The Stop command's toggle would resume a paused metronome; paused, the
    // transport's own toggle makes the full stop.
    if (TKState::isPaused())
        model->transport().toggleStartStop();
    else
        model->remote().executeFunction(static_cast<std::int64_t>(RemoteDeviceAction::stop));
}

void TickoraAppDelegate::saveStoreBeforeQuitting() {
    // The main queue no longer runs after this, so a save it would do later is
    // done here and now.
    const auto& context = CoreDataManager::sharedManager().viewContext();
    // With no context, or no unsaved changes, nothing is written.
    if (!context || !context->hasChanges()) return;
    // A failed save is only logged, and quitting goes on.
    if (const Status saved = context->save(); !saved)
        devlog("Unsaved changes lost on quitting: %s", saved.error().localizedDescription.c_str());
    else
        devlog("Saved the library's changes on quitting");
}

bool TickoraAppDelegate::openURL(Application&, const std::string& url, const OpenURLOptions& options) {
    return openURL(url, options);
}

bool TickoraAppDelegate::openURL(const std::string& url, const OpenURLOptions& options) {
    // The deep-link handler sorts first. Links it dealt with entirely end here, links it knows go
    // to the main screen's deep-link handling, and only unhandled ones are read as files or
    // imports. The answer is true in every case.
    const auto type = DeepLinkHandler::getDeepLinkTypeFor(url);
    if (type == static_cast<std::int64_t>(DeepLinkType::handled)) return true;
    if (type != static_cast<std::int64_t>(DeepLinkType::unhandled)) {
        mainScreen().handleDeepLink(url);
        return true;
    }
    openUnhandledURL(url, options);
    return true;
}

// Decides what an opened file or foreign link becomes. Only library files, rhythm-generator and
// media files and video links are confirmed here.
void TickoraAppDelegate::openUnhandledURL(const std::string& url, const OpenURLOptions& options) {
    // Files are checked by their own road; a link of our scheme must pass the handler's checks.
    if (URLHelper::schemeOf(url) != "file")
        if (const auto refusal = DeepLinkHandler::refusalOf(url)) {
            devlog("Nothing offered for the refused link (%s)", refusal->c_str());
            return;
        }
    DevLog::write("importing a file, or using share ext");
    // A bare "tickora://" takes the link shared (or dropped) before it; a link
    // of our scheme stands for its https address.
    const auto incoming = ShareExtensionHelper::processIncomingURL(url);
    // When the share helper answers nothing, there is nothing to open.
    if (!incoming) return;
    const bool isFile = URLHelper::schemeOf(*incoming) == "file";
    switch (kindOfOpenedURL(*incoming)) {
        case OpenedURLKind::libraryFile:
            // A library-file link is downloaded only after the user agrees, and only over https
            // (see confirmDownload). A local file must also pass isLibraryFileURL before the
            // import is offered.
            if (!isFile)
                confirmDownload(*incoming);
            else if (DeepLinkHandler::isLibraryFileURL(*incoming))
                confirmImport(*incoming, options.openInPlace);
            else
                devlog("Refused to import a file that is not a library file");
            return;
        case OpenedURLKind::rhythmGeneratorFile:
        case OpenedURLKind::mediaFile:
            // Rhythm-generator and media files reach handleOpenURL only after the user picks
            // Import; Cancel leaves them alone.
            confirm("Import File?",
                    "\"" + fileNameOf(*incoming) + "\" was opened from outside Tickora. Make a preset from it?",
                    "Import", [this, file = *incoming, inPlace = options.openInPlace] {
                        mainScreen().handleOpenURL(file, inPlace);
                    });
            return;
        case OpenedURLKind::videoLink:
            confirm("Import Video?",
                    "\"" + *incoming + "\" was opened from outside Tickora. Make a preset from it?", "Import",
                    [this, link = *incoming, inPlace = options.openInPlace] {
                        mainScreen().handleOpenURL(link, inPlace);
                    });
            return;
        case OpenedURLKind::unknown:
            devlog("Refused to import a file that is not a library file");
            return;
        default:
            // Setlists and song links ask the user themselves; web pages only show.
            mainScreen().handleOpenURL(*incoming, options.openInPlace);
            return;
    }
}

bool TickoraAppDelegate::continueUserActivity(Application&, const std::string& webpageURL) {
    continueUserActivity(webpageURL);
    return true;
}

void TickoraAppDelegate::continueUserActivity(const std::string& webpageURL) {
    // Each item of the universal link is acted on in turn: library-file downloads ask first, and
    // everything else opens as a web page. A link with no items does nothing.
    for (const auto& item : DelegateLinks::universalLinkItems(webpageURL)) {
        if (item.kind == UniversalLinkItem::Kind::DownloadLibraryFile)
            confirmDownload(item.value);
        else
            Coordinator::shared().openWebPageWithUrlString(item.value);
    }
}

void TickoraAppDelegate::performActionForShortcutItem(Application&, const std::string& type) {
    // false marks a shortcut pressed while the program runs, where the launch passes true.
    mainScreen().appDidFinishLaunchingWithShortCutItem(type, false);
}

void TickoraAppDelegate::didReceiveRemoteNotification(const Value& userInfo, ApplicationState state) {
    // Only a notification the user opened the application from.
    if (state != ApplicationState::Inactive) return;
    mainScreen().appOpenedFromNotificationWithLinkURL(DelegateLinks::getUrlLinkFromUserInfo(userInfo));
}

void TickoraAppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(
    const std::string& tokenDescription) {
    // Receiving a token means the system has already asked about notifications, so that fact is
    // stored together with the token's text.
    UserDefaults::standardUserDefaults().setBool(true, kDefault_notificationsSystemHasAsked);
    AppDetails::setDeviceToken(DelegateLinks::deviceTokenText(tokenDescription));
}

void TickoraAppDelegate::confirm(const std::string& title, const std::string& message,
                                 const std::string& agree, std::function<void()> action) {
    auto alert = AlertController::alertControllerWithTitle(title, message, AlertController::Style::Alert);
    // The agreeing button runs the action; Cancel dismisses the alert without running it.
    alert->addAction(AlertAction::actionWithTitle(agree, AlertAction::Style::Default,
                                                  [action = std::move(action)](AlertAction&) { action(); }));
    alert->addAction(AlertAction::actionWithTitle("Cancel", AlertAction::Style::Cancel));
    Coordinator& coordinator = Coordinator::shared();
    // The alert goes over the coordinator's navigation when that is in a window, or else over the
    // topmost screen presented from the root. With neither, the question is only logged and the
    // action never runs.
    if (coordinator.navigationController() && coordinator.navigationController()->window()) {
        coordinator.presentVCWithViewController(alert);
    } else if (root_ && root_->window()) {
        ViewController* top = root_.get();
        while (top->presentedViewController()) top = top->presentedViewController().get();
        top->present(alert, true);
    } else {
        devlog("No window to ask about: %s", title.c_str());
    }
}

void TickoraAppDelegate::confirmImport(const std::string& fileURL, bool openInPlace) {
    // Agreeing hands the file to handleOpenURL, which puts library files in the import queue.
    confirm(
        "Import Library File?",
        "\"" + fileNameOf(fileURL) + "\" was opened from outside Tickora. Import its presets and playlists?",
        "Import", [this, fileURL, openInPlace] { mainScreen().handleOpenURL(fileURL, openInPlace); });
}

void TickoraAppDelegate::confirmDownload(const std::string& url) {
    const auto link = URLComponents::parse(url);
    if (!link || link->scheme != "https" || link->host.empty()) {
        devlog("Refused to download %s: only https addresses are downloaded", url.c_str());
        return;
    }
    // Agreeing shows the sequencer and starts the import after a short delay (see
    // downloadPresetsOrPlaylists).
    confirm("Download Library File?", "A link asks Tickora to download \"" + url + "\" and import it.",
            "Download", [this, url] { mainScreen().downloadPresetsOrPlaylists(url); });
}

}  // namespace tickora
