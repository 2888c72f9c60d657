// Where the main metronome screen and the application shell meet. The shell
// gives the main screen what it asks of the layers above it: the screen layout
// (TKLayout) and the coordinator's pages, sheets and questions. The application
// delegate asks the main screen, through MainScreenHooks, for the launch's
// shortcut, a fresh start after a long absence, the inbox check and a
// notification's link, and the files and links opened into the program
// (OpenedURLHandling.cpp). Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/navigation/MainScreenHooks.h"
#include "platform/DispatchTimer.h"
#include "store/Setlist.h"

namespace tickora {

class MainScreenViewController;

// Installs the shell's entries of the main screen's and the global state's
// services (keeping every other entry); call before the main screen is made.
void installShellServicesForMainScreen();
// The polyrhythm settings menu and generator over the main screen's loaded
// preset, its refresh and its sounds.
void installPolyrhythmScreens(const std::shared_ptr<MainScreenViewController>& screen);

inline constexpr const char* kImportSetlistTitle = "Import Setlist";

class MainScreenShellHooks : public MainScreenHooks {
  public:
    // Seconds between showing the metronome page and starting a link's download.
    static constexpr double kDownloadDelay = 0.5;
    // Seconds after becoming active before the demo library is checked.
    static constexpr double kDemoCheckDelay = 3;

    MainScreenShellHooks();
    ~MainScreenShellHooks() override;
    MainScreenShellHooks(const MainScreenShellHooks&) = delete;
    MainScreenShellHooks& operator=(const MainScreenShellHooks&) = delete;

    // The main screen once it exists (it has run its own start-up load then);
    // null: a screen-less application, which opens a shortcut's page directly.
    void setScreen(std::shared_ptr<MainScreenViewController> screen);

    bool appDidFinishLaunchingWithShortCutItem(const std::optional<std::string>& shortcutType,
                                               bool onFirstLaunch) override;
    void handleDeepLink(const std::string& url) override;
    void handleOpenURL(const std::string& fileURL, bool openFileInPlace) override;
    void downloadPresetsOrPlaylists(const std::string& url) override;
    void appOpenedFromNotificationWithLinkURL(const std::string& link) override;

    // Another metronome app's setlist: asks, then imports and shows the result.
    void handleTempoFile(const std::string& fileURL);
    bool importTempoAdvanceSetlistFromURL(const std::string& fileURL);
    // Installs the demo library when a newer one is out (a failed download
    // leaves the installed version, so a later activation tries again).
    void downloadDemoFiles();
    void finishedImportingExternalSetlistWithResults(const Setlist::TempoAdvanceImport& results);
    void backgroundInboxCheck() override;

  private:
    std::weak_ptr<MainScreenViewController> screen_;
    std::uint64_t demoObserver_ = 0;
    // The pending demo check; a newer activation replaces it, as focus comes and goes often.
    CancelToken demoCheck_;
    // The main screen loads what it starts with while it is made; the launch's
    // own call then only adds the shortcut's page.
    bool startLoadDone_ = false;
};

}  // namespace tickora
