// The program as a new user starts it, for the tests of the real window and for
// the monkey: a home of its own, the manual main queue with virtual time, the
// application delegate's launch with its window on the offscreen display, no
// sound card (the engine renders into an offline unit) and, once asked, the
// demo library a first start installs. Links to the web and to local files are
// swallowed and counted: nothing leaves the process.
#pragma once

#include <QObject>
#include <QUrl>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/DispatchQueue.h"

namespace tickora {

class Application;
class LibraryScreenViewController;
class MainScreenViewController;
class TickoraAppDelegate;
class Window;

namespace apptest {

// Takes the links the program hands to the desktop (web pages, mail, files).
class SwallowedLinks : public QObject {
    Q_OBJECT
  public:
    SwallowedLinks();
    ~SwallowedLinks() override;
    const std::vector<std::string>& links() const { return links_; }

  public slots:
    void openUrl(const QUrl& url);

  private:
    std::vector<std::string> links_;
};

class LaunchedProgram {
  public:
    // `home` is an empty folder; it is the program's home for this object's life.
    explicit LaunchedProgram(const std::filesystem::path& home);
    ~LaunchedProgram();
    LaunchedProgram(const LaunchedProgram&) = delete;
    LaunchedProgram& operator=(const LaunchedProgram&) = delete;

    // Installs the demo library as the first start does once the window is up
    // and nothing plays; false when it did not arrive.
    bool installDemoLibrary();
    // Loads the playlist of this name into the library, as choosing its row in
    // the playlists sheet does; false when there is none.
    bool loadPlaylistNamed(const std::string& name);
    // The library screen of the window.
    LibraryScreenViewController* library() const;

    // Runs the work waiting on the main queue and the workers.
    void settle();
    // Lets `seconds` of virtual time pass, running what falls due.
    void advance(double seconds);

    Window* window() const;
    TickoraAppDelegate& delegate() const { return *delegate_; }
    MainScreenViewController* mainScreen() const;
    ManualMainQueue& queue() const { return *queue_; }
    const SwallowedLinks& links() const { return *links_; }

  private:
    std::shared_ptr<ManualMainQueue> queue_;
    std::shared_ptr<TickoraAppDelegate> delegate_;
    std::unique_ptr<SwallowedLinks> links_;
};

}  // namespace apptest
}  // namespace tickora
