// The application object: owns the Qt application, keeps the life-cycle state and
// tells the delegate of every change, makes this the only running instance, and
// opens links that leave the application (only through an allow-list of schemes).
//
// States follow the desktop: active while one of our windows has focus, inactive
// when focus goes elsewhere, background while the main window is minimised or
// hidden. Quitting (also by SIGTERM or SIGINT) tells the delegate it terminates.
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

    void quit();

    // The links and files on the command line, as items for the delegate.
    std::vector<std::string> launchItems() const;
    // Replaces the single-instance socket's path (tests).
    void setSocketPath(std::string path) { socketPath_ = std::move(path); }

  private:
    void watchSystemState();
    void quitOnTerminationSignals();
    void updateFromWindows();

    QApplication qt_;
    std::shared_ptr<ApplicationDelegate> delegate_;
    State state_ = State::Inactive;
    std::string socketPath_;
    std::unique_ptr<SingleInstance> instance_;
    bool terminated_ = false;
};

}  // namespace tickora
