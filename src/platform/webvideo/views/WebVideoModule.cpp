#include "platform/webvideo/views/WebVideoModule.h"

#include <dlfcn.h>

#include <optional>
#include <system_error>

#include "platform/DevLog.h"

namespace fs = std::filesystem;

namespace tickora::WebVideoModule {

namespace {
std::optional<Result<MakeWebVideoSurface>> gLoaded;
}

std::vector<fs::path> candidatePaths() {
    std::vector<fs::path> paths;
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        paths.push_back(program.parent_path().parent_path() / TICKORA_INSTALL_LIBDIR / "tickora" / kFileName);
#ifdef TICKORA_WEBVIDEO_MODULE_BUILD_PATH
    paths.emplace_back(TICKORA_WEBVIDEO_MODULE_BUILD_PATH);
#endif
    return paths;
}

Result<MakeWebVideoSurface> load() {
    if (gLoaded) return *gLoaded;
    std::string tried;
    for (const auto& path : candidatePaths()) {
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) continue;
        // Never closed: pages and views of the module may live until the process ends.
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            tried += std::string(tried.empty() ? "" : "; ") + ::dlerror();
            continue;
        }
        if (auto* make = reinterpret_cast<MakeWebVideoSurface>(::dlsym(module, kMakeWebVideoSurfaceSymbol))) {
            DevLog::write("Video player: loaded the web engine from " + path.string());
            gLoaded = Result<MakeWebVideoSurface>(make);
            return *gLoaded;
        }
        tried += std::string(tried.empty() ? "" : "; ") + path.string() + " has no player page";
    }
    if (tried.empty()) tried = std::string(kFileName) + " is not installed";
    gLoaded =
        Result<MakeWebVideoSurface>(Error("WebVideoModule", 1, "The video player cannot start: " + tried));
    return *gLoaded;
}

bool isLoaded() {
    return gLoaded && gLoaded->ok();
}

}  // namespace tickora::WebVideoModule
