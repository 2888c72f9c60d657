// The main metronome screen as the window's root: made once the application's
// services exist (it plays through the engine they own), with the shell's
// records it reads installed (what the last run left loaded, whether it
// crashed, the diagnostics log), and with the items of the last run loaded
// before the launch clears the crash state.
#pragma once

#include <memory>

namespace tickora {

class ApplicationServices;
class DirectEngineTransport;
class MainScreenViewController;
class ViewController;

class MainScreenLaunch {
  public:
    MainScreenLaunch();
    ~MainScreenLaunch();
    MainScreenLaunch(const MainScreenLaunch&) = delete;
    MainScreenLaunch& operator=(const MainScreenLaunch&) = delete;

    // The screen for `launchApplication`; call once, during the launch.
    std::shared_ptr<ViewController> makeMainScreen(ApplicationServices& services);
    const std::shared_ptr<MainScreenViewController>& screen() const { return screen_; }

  private:
    std::unique_ptr<DirectEngineTransport> transport_;
    std::shared_ptr<MainScreenViewController> screen_;
};

}  // namespace tickora
