#include "platform/mediawidgets/MediaWidgetsModule.h"

#include <optional>

#include "platform/DevLog.h"
#include "platform/ModuleOnFirstUse.h"

namespace tickora::MediaWidgetsModule {

namespace {

std::optional<Result<const MediaWidgetCalls*>> gLoaded;
std::string gFileForTesting;

std::vector<std::filesystem::path> candidatePaths() {
    if (!gFileForTesting.empty()) return {gFileForTesting};
    return moduleCandidatePaths(kFileName, TICKORA_MEDIA_WIDGETS_MODULE_BUILD_PATH);
}

}  // namespace

Result<const MediaWidgetCalls*> load() {
    if (gLoaded) return *gLoaded;
    auto symbol = loadModuleSymbol(candidatePaths(), kFileName, kGetMediaWidgetCallsSymbol,
                                   "PDF pages and the camera cannot be shown");
    if (symbol.ok()) {
        gLoaded = Result<const MediaWidgetCalls*>(reinterpret_cast<GetMediaWidgetCalls>(symbol.value())());
    } else {
        DevLog::write(symbol.error().localizedDescription);
        gLoaded = Result<const MediaWidgetCalls*>(symbol.error());
    }
    return *gLoaded;
}

bool isLoaded() {
    return gLoaded && gLoaded->ok();
}

void setModuleFileForTesting(const std::string& file) {
    gFileForTesting = file;
    // Looked for afresh; a module already opened stays open and is found again.
    gLoaded.reset();
}

}  // namespace tickora::MediaWidgetsModule
