// The object the application loop reports to. It runs the launch in its order
// (settings, store, crashed-last-run check, launch count, window with the main
// screen, crash reporting, launch alerts, audio, the launch's shortcut, crash
// state), wires the navigation (coordinator, link handler, tab bar, intents),
// and turns each later event into calls on its owner: the life-cycle changes,
// links of our scheme, files and web addresses opened from outside, desktop
// shortcuts and notification payloads.
//
// On the desktop, resigning active is the window minimised or hidden (focus
// comes and goes too often to mean leaving), and a return after more than two
// hours away counts as a fresh launch. Every way out of the program ends in
// applicationWillTerminate, which stops what plays and then writes what the
// next launch reads. Anything from outside that would import or download asks
// the user first; a link refused as malformed or foreign shows nothing. Main
// thread.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/LaunchServices.h"
#include "platform/ApplicationLifeCycle.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ApplicationDelegate.h"

namespace tickora {

class ApplicationServices;
class IntentsDBusService;
class MainScreenLaunch;
class MainScreenShellHooks;
class MainViewController;
class MainScreenHooks;
class ViewController;

class TickoraAppDelegate : public ApplicationDelegate {
  public:
    // Seconds in the background after which the return counts as a fresh launch.
    static constexpr double kFreshLaunchAfterSeconds = 7200;

    explicit TickoraAppDelegate(bool readyAudio = true);
    ~TickoraAppDelegate() override;

    bool didFinishLaunchingWithOptions(Application& application, const LaunchOptions& options) override;
    void applicationWillResignActive(Application& application) override;
    void applicationDidEnterBackground(Application& application) override;
    void applicationWillEnterForeground(Application& application) override;
    void applicationDidBecomeActive(Application& application) override;
    void applicationWillTerminate(Application& application) override;
    bool openURL(Application& application, const std::string& url, const OpenURLOptions& options) override;
    bool continueUserActivity(Application& application, const std::string& webpageURL) override;
    void performActionForShortcutItem(Application& application, const std::string& type) override;
    Window* window() override;

    // A remote notification opened by the user (the application was inactive).
    void didReceiveRemoteNotification(const Value& userInfo, ApplicationState state);
    void didRegisterForRemoteNotificationsWithDeviceToken(const std::string& tokenDescription);

    // The same steps without the application object (tests).
    bool launch(const LaunchOptions& options);
    bool openURL(const std::string& url, const OpenURLOptions& options);
    void continueUserActivity(const std::string& webpageURL);

    // The quit path's first step: what plays stops as the Stop command stops it,
    // so whatever the stop records (the practice played) is in before the saves.
    void stopPlayingBeforeQuitting();

    std::shared_ptr<ViewController> rootViewController() const { return root_; }
    MainScreenHooks& mainScreen();
    // The main screen's model, which runs the audio; null before the launch.
    MainViewController* mainViewController();
    LaunchedApplication* launched() const { return launched_.get(); }

  private:
    void installNavigation();
    // The window's screen: the main screen with the library in its pane.
    std::shared_ptr<ViewController> makeRootScreen(ApplicationServices& services);
    void saveStoreBeforeQuitting();
    // Runs `action` once the user agrees in an alert with these texts.
    void confirm(const std::string& title, const std::string& message, const std::string& agree,
                 std::function<void()> action);
    void confirmImport(const std::string& fileURL, bool openInPlace);
    void confirmDownload(const std::string& url);
    // A link the handler left goes through the share hand-off, then down the
    // road of its kind: a library file, a download or a rhythm or media file is
    // offered first; setlists and song links ask for themselves; web addresses
    // open in the in-app page; a local file of no known kind is logged.
    void openUnhandledURL(const std::string& url, const OpenURLOptions& options);

    bool readyAudio_;
    std::shared_ptr<ViewController> root_;
    std::unique_ptr<MainScreenShellHooks> shellHooks_;
    std::unique_ptr<LaunchedApplication> launched_;
    // After what the launch made: it stops playing while the engine is still there.
    std::unique_ptr<MainScreenLaunch> mainScreenLaunch_;
    std::unique_ptr<IntentsDBusService> intents_;
    ScopedObserver loadPresetStandIn_;
};

}  // namespace tickora
