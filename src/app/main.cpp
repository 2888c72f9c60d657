// The program's entry: makes the application object (which keeps Tickora to one
// running instance and ends cleanly on SIGTERM and SIGINT), registers the
// application's fonts and theme, and hands control to the application loop with
// the application delegate, which launches and shows the main window. The loop's
// exit code is the program's, so a failed start is not reported as success.
#include "app/LaunchServices.h"
#include "app/MainScreenLaunch.h"
#include "platform/DevLog.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Application.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Window.h"
#include "ui/TKStyledCustomViews/StyledViewAppearance.h"

namespace {

// The application delegate, TickoraAppDelegate, until the application shell's
// delegate is built: it launches with the main metronome screen as the window's
// root, owns what the launch made, records the
// life-cycle hooks and logs the links that reach it.
class TickoraAppDelegate : public tickora::ApplicationDelegate {
  public:
    bool didFinishLaunchingWithOptions(tickora::Application&,
                                       const tickora::LaunchOptions& options) override {
        tickora::LaunchSettings settings;
        settings.launchedWithOptions = !options.empty();
        settings.delegate = this;
        launched_ = tickora::launchApplication(
            [this](tickora::ApplicationServices& services) { return mainScreen_.makeMainScreen(services); },
            settings);
        return true;
    }
    void applicationDidBecomeActive(tickora::Application&) override { tickora::recordBecameActive(); }
    void applicationDidEnterBackground(tickora::Application&) override { tickora::recordEnteredBackground(); }
    void applicationWillTerminate(tickora::Application&) override { tickora::recordTermination(); }
    bool openURL(tickora::Application&, const std::string& url, const tickora::OpenURLOptions&) override {
        tickora::devlog("Opened %s", url.c_str());
        return true;
    }
    tickora::Window* window() override { return launched_ ? launched_->window.get() : nullptr; }

  private:
    std::unique_ptr<tickora::LaunchedApplication> launched_;
    // Goes first: it stops playing while the engine is still there.
    tickora::MainScreenLaunch mainScreen_;
};

}  // namespace

int main(int argc, char** argv) {
    tickora::Application app(argc, argv);
    tickora::assets::registerApplicationFonts();
    tickora::Theme::installDefaults();
    tickora::StyledViewAppearance::install();
    tickora::Theme::apply();
    tickora::DevLog::write("started");
    const int code = app.run(std::make_shared<TickoraAppDelegate>());
    tickora::DevLog::write("stopped");
    return code;
}
