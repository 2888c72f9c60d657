/*
 * Resolves the browser-engine module's maker function once and keeps the outcome for the life of
 * the process. load passes candidatePaths to loadModuleSymbol and caches either the function
 * pointer or the error it returns. isLoaded is true only after a cached success.
 */
#include "platform/webvideo/views/WebVideoModule.h"

#include <optional>

#include "platform/ModuleOnFirstUse.h"

namespace fs = std::filesystem;

namespace tickora::WebVideoModule {

namespace {
// Empty until the first load(), then it holds that first result, good or bad, so a failed load is
// never retried.
std::optional<Result<MakeWebVideoSurface>> gLoaded;
}

std::vector<fs::path> candidatePaths() {
#ifdef TICKORA_WEBVIDEO_MODULE_BUILD_PATH
    return moduleCandidatePaths(kFileName, TICKORA_WEBVIDEO_MODULE_BUILD_PATH);
#else
    return moduleCandidatePaths(kFileName, "");
#endif
}

Result<MakeWebVideoSurface> load() {
    if (gLoaded) return *gLoaded;
    auto symbol = loadModuleSymbol(candidatePaths(), kFileName, kMakeWebVideoSurfaceSymbol,
                                   "The video player cannot start");
    // The raw symbol is cast to the maker's function-pointer type, and an error is kept exactly as
    // loadModuleSymbol returned it.
    gLoaded = symbol.ok() ? Result<MakeWebVideoSurface>(reinterpret_cast<MakeWebVideoSurface>(symbol.value()))
                          : Result<MakeWebVideoSurface>(symbol.error());
    return *gLoaded;
}

bool isLoaded() {
    return gLoaded && gLoaded->ok();
}

}  // namespace tickora::WebVideoModule
