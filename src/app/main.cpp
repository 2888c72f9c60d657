// The program's entry: makes the application object (which keeps Tickora to one
// running instance and ends cleanly on SIGTERM and SIGINT), registers the
// application's fonts and theme, and hands control to the application loop with
// the application delegate, which launches and shows the main window. The loop's
// exit code is the program's, so a failed start is not reported as success.
#include "app/TickoraAppDelegate.h"
#include "platform/DevLog.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Application.h"
#include "platform/ui/Theme.h"
#include "ui/TKStyledCustomViews/StyledViewAppearance.h"

int main(int argc, char** argv) {
    tickora::Application app(argc, argv);
    tickora::assets::registerApplicationFonts();
    tickora::Theme::installDefaults();
    tickora::StyledViewAppearance::install();
    tickora::Theme::apply();
    tickora::DevLog::write("started");
    const int code = app.run(std::make_shared<tickora::TickoraAppDelegate>());
    tickora::DevLog::write("stopped");
    return code;
}
