// The application object: owns the Qt application, keeps the life-cycle state and
// tells the delegate of every change, makes this the only running instance, and
// opens links that leave the application (only through an allow-list of schemes).
//
// States follow the main window, not the keyboard focus, which comes and goes
// all the time on a desktop: active while the window shows, background while it
// is minimised or hidden (inactive only before it first shows). So resigning
// active is minimising or hiding, and the return is showing it again.
//
// Every way out is one path, `quit`: the menu, closing the main window, and
// SIGTERM, SIGINT or SIGHUP (a desktop session ending), which the signal handler
// only turns into a wake-up of the event loop. The path tells the delegate it
// terminates, once, while the event loop still runs, and then leaves the loop.
#pragma once

#include <QApplication>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/LifeCycle.h"
#include "platform/ui/SingleInstance.h"

namespace tickora {

class Application {
  public:
    using State = ApplicationState;

    Application(int& argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* sharedApplication();

    // Hands the command line's links to a running instance and returns 0, or
    // becomes the running instance, launches the delegate and runs the event loop.
    int run(std::shared_ptr<ApplicationDelegate> delegate);
    // What run does around the launch, for a delegate launched by its caller
    // (tests): `setDelegate` before the launch routes every way out through
    // `quit`; `watchSystemState` after it follows the delegate's window.
    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate);
    void watchSystemState();

    ApplicationDelegate* delegate() const { return delegate_.get(); }
    State applicationState() const { return state_; }

    // Outgoing links: http, https and mailto go to the desktop; our own scheme
    // comes back to the delegate. Others are refused (and logged).
    bool openURL(const std::string& url);
    static bool canOpenURL(const std::string& url);
    // Opens a folder or file of our own data tree in the desktop's file manager
    // or default application; anything outside it (also through a link) is refused.
    static bool openLocalItem(const std::filesystem::path& item);

    // Moves to `state`, calling the hooks in the platform's order (resign before
    // background, foreground before active). Driven by Qt; public for tests.
    void transitionTo(State state);
    // Delivers a handed-over item to the delegate: a link of our scheme or a file
    // URL, one of our web addresses, or a desktop shortcut; anything else is dropped.
    void deliverOpenedItem(const std::string& item, const OpenURLOptions& options);

    // The one way out: the delegate's termination hook, then the event loop ends.
    void quit();
    bool isTerminated() const { return terminated_; }

    // The links and files on the command line, as items for the delegate.
    std::vector<std::string> launchItems() const;
    // Replaces the single-instance socket's path (tests).
    void setSocketPath(std::string path) { socketPath_ = std::move(path); }

  private:
    void quitOnTerminationSignals();
    void updateFromWindows();
    void terminate();

    QApplication qt_;
    std::shared_ptr<ApplicationDelegate> delegate_;
    State state_ = State::Inactive;
    std::string socketPath_;
    std::unique_ptr<SingleInstance> instance_;
    bool terminated_ = false;
    // Owns the connections to the delegate's window, made again for each delegate.
    std::unique_ptr<QObject> windowWatch_;
};

}  // namespace tickora
