// What the application loop reports to: launch, the life-cycle changes, links
// or files opened into the application, web addresses and desktop shortcuts. Every hook runs on the main
// thread.
#pragma once

#include <optional>
#include <string>

namespace tickora {

class Application;
class Window;

struct LaunchOptions {
    // The link or file the application was started with.
    std::optional<std::string> url;
    // The desktop shortcut the application was started from ("Goals").
    std::optional<std::string> shortcutItem;
    bool empty() const { return !url && !shortcutItem; }
};

struct OpenURLOptions {
    bool openInPlace = false;
    // The item came from a later start of the application (the single-instance hand-over).
    bool fromSecondInstance = false;
};

class ApplicationDelegate {
  public:
    virtual ~ApplicationDelegate() = default;

    virtual bool didFinishLaunchingWithOptions(Application&, const LaunchOptions&) { return true; }
    virtual void applicationDidBecomeActive(Application&) {}
    virtual void applicationWillResignActive(Application&) {}
    virtual void applicationDidEnterBackground(Application&) {}
    virtual void applicationWillEnterForeground(Application&) {}
    virtual void applicationWillTerminate(Application&) {}
    // A `tickora://` link or a "file://" URL; returns whether it was handled.
    virtual bool openURL(Application&, const std::string& url, const OpenURLOptions&) {
        (void)url;
        return false;
    }

    // One of the application's web addresses, with its query items.
    virtual bool continueUserActivity(Application&, const std::string& webpageURL) {
        (void)webpageURL;
        return true;
    }
    // A desktop shortcut chosen while the application runs.
    virtual void performActionForShortcutItem(Application&, const std::string& type) { (void)type; }

    // The main window, once the delegate has made it.
    virtual Window* window() { return nullptr; }
};

}  // namespace tickora
