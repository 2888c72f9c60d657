// The main metronome screen as the window's root: its model (the transport,
// the engine's events, the audio set-up, the practice log) over the engine the
// application's services own, and the widget over both, with the shell's
// records it reads installed (what the last run left loaded, whether it
// crashed, the diagnostics log) and the items of the last run loaded before
// the launch clears the crash state.
#pragma once

#include <memory>
#include <vector>

#include "platform/Observable.h"

namespace tickora {

class ApplicationServices;
class LibraryPaneActions;
class LinePanelsPresenter;
class MainScreenLineEditors;
class MainScreenViewController;
class MainViewController;
class MainViewControllerTransport;
class MetronomeViewFrames;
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
    MainViewController& model() { return *mvc_; }

  private:
    MainViewController* mvc_ = nullptr;
    std::unique_ptr<MainViewControllerTransport> transport_;
    std::shared_ptr<MainScreenViewController> screen_;
    // Stands in for the library screen's pane until that screen exists.
    std::unique_ptr<LibraryPaneActions> libraryStandIn_;
    std::shared_ptr<MainScreenLineEditors> lineEditors_;
    // The line panels over the main screen, in front of the screen's own editors.
    std::vector<std::unique_ptr<MetronomeViewFrames>> panelFrames_;
    std::unique_ptr<LinePanelsPresenter> linePanels_;
    // The flash settings' subscriptions (see makeMainScreen).
    std::vector<Cancellable> flashSettings_;
};

}  // namespace tickora
