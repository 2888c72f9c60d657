// Where the main metronome screen and the application shell meet. The shell
// gives the main screen what it asks of the layers above it: the screen layout
// (TKLayout) and the coordinator's pages, sheets and questions. The application
// delegate asks the main screen, through MainScreenHooks, for the launch's
// shortcut, a fresh start after a long absence, the inbox check and a
// notification's link; what no subsystem takes yet (library files to import) is
// logged. Main thread.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/navigation/MainScreenHooks.h"

namespace tickora {

class MainScreenViewController;

// Installs the shell's entries of the main screen's and the global state's
// services (keeping every other entry); call before the main screen is made.
void installShellServicesForMainScreen();
// The polyrhythm settings menu and generator over the main screen's loaded
// preset, its refresh and its sounds.
void installPolyrhythmScreens(const std::shared_ptr<MainScreenViewController>& screen);

class MainScreenShellHooks : public MainScreenHooks {
  public:
    // The main screen once it exists (it has run its own start-up load then);
    // null: a screen-less application, which opens a shortcut's page directly.
    void setScreen(std::shared_ptr<MainScreenViewController> screen);

    bool appDidFinishLaunchingWithShortCutItem(const std::optional<std::string>& shortcutType,
                                               bool onFirstLaunch) override;
    void handleDeepLink(const std::string& url) override;
    void handleOpenURL(const std::string& fileURL, bool openFileInPlace) override;
    void downloadPresetsOrPlaylists(const std::string& url) override;
    void appOpenedFromNotificationWithLinkURL(const std::string& link) override;
    void backgroundInboxCheck() override;

  private:
    std::weak_ptr<MainScreenViewController> screen_;
    // The main screen loads what it starts with while it is made; the launch's
    // own call then only adds the shortcut's page.
    bool startLoadDone_ = false;
};

}  // namespace tickora
