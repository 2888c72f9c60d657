// The program's entry: answers --help and --version without a display, sends
// the developer chatter on stderr to the developer log file, makes the
// application object (which keeps Tickora to one running instance and ends
// cleanly on SIGTERM and SIGINT), registers the application's fonts, applies the theme,
// and hands control to the application loop with the application delegate,
// which launches and shows the main window. The loop's exit code is the
// program's, so a failed start is not reported as success.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/TickoraAppDelegate.h"
#include "app/shell/AdminMenu.h"
#include "app/shell/AppDetails.h"
#include "platform/DevLog.h"
#include "platform/LargePageHeap.h"
#include "platform/Paths.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Application.h"
#include "platform/ui/Theme.h"
#include "platform/webvideo/views/WebVideoPlayer.h"
#include "settings/views/ThemeFacade.h"
#include "ui/controls/DebugThings.h"

namespace {

constexpr const char* kUsage =
    "Usage: tickora [OPTION] [tickora://LINK | FILE.zef ...]\n"
    "Metronome and music practice.\n"
    "\n"
    "  --shortcut=NAME   start on a page: Goals, PlaylistManager, Playlist, Preset\n"
    "  --admin           offer the developers' Admin menu and leak check this run\n"
    "  -h, --help        show this help and exit\n"
    "  -v, --version     show the version and exit\n"
    "\n"
    "Links and library files are handed to the Tickora already running, if any.\n"
    "\n"
    "Environment:\n"
    "  TICKORA_DEV_LOG=stderr       developer log on stderr instead of its file\n"
    "  TICKORA_AUDIO_BACKEND=null   play on the silent output, without a sound device\n"
    "\n"
    "The developer log is kept in $XDG_DATA_HOME/tickora/developer.log.\n";

// The developer log file: kept at one earlier generation so it cannot grow
// without end.
constexpr std::uintmax_t kLargestDeveloperLogBytes = 1024 * 1024;

// --help and --version answer before anything needs a display or a sound
// system. Answers the exit code, or -1 to run the program.
int answerInformationOptions(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--") == 0) break;
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(arg, "--version") == 0 || std::strcmp(arg, "-v") == 0) {
            std::printf("tickora %s\n", tickora::AppDetails::shortVersionString().c_str());
            return 0;
        }
    }
    return -1;
}

// What the program and the libraries under it write on stderr (the developer
// log's lines, Qt's warnings, the sound and font libraries' complaints) goes to
// the developer log file, so a start from a terminal stays quiet. Left on the
// terminal when asked for, or when the file cannot be opened.
void sendStderrToDeveloperLog() {
    const char* wanted = std::getenv("TICKORA_DEV_LOG");
    if (wanted && std::strcmp(wanted, "stderr") == 0) return;
    const std::filesystem::path path = tickora::Paths::root() / "developer.log";
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) > kLargestDeveloperLogBytes && !ec)
        std::filesystem::rename(path, path.string() + ".1", ec);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    std::fflush(stderr);
    ::dup2(fd, STDERR_FILENO);
    ::close(fd);
}

}  // namespace

int main(int argc, char** argv) {
    if (const int code = answerInformationOptions(argc, argv); code >= 0) return code;
    tickora::LargePageHeap::reserve();
    sendStderrToDeveloperLog();
    tickora::AdminMenu::setIsAdmin(tickora::AdminMenu::commandLineRequestsAdmin(argc, argv));
    if (tickora::AdminMenu::isAdmin()) tickora::DebugThings::startDebug();
    // The video site's player is a web page; its engine must share OpenGL contexts.
    tickora::WebVideoPlayer::prepareApplication();
    tickora::Application app(argc, argv);
    tickora::assets::registerApplicationFonts();
    tickora::Theme::installDefaults();
    tickora::ThemeFacade::apply();
    tickora::DevLog::write("started");
    const int code = app.run(std::make_shared<tickora::TickoraAppDelegate>());
    tickora::DevLog::write("stopped");
    return code;
}
