/*
 * Loads the media module on demand through one function-local ModuleOnFirstUse, built at the first
 * call of any function here, and turns the symbol it finds into the module's table of calls.
 */
#include "platform/mediawidgets/MediaWidgetsModule.h"

#include "platform/ModuleOnFirstUse.h"

namespace tickora::MediaWidgetsModule {

namespace {

ModuleOnFirstUse& module() {
    static ModuleOnFirstUse loaded(kFileName, TICKORA_MEDIA_WIDGETS_MODULE_BUILD_PATH,
                                   kGetMediaWidgetCallsSymbol, "PDF pages and the camera cannot be shown");
    return loaded;
}

}  // namespace

Result<const MediaWidgetCalls*> load() {
    const auto symbol = module().symbol();
    if (!symbol.ok()) return Result<const MediaWidgetCalls*>(symbol.error());
    // The symbol is the module's exported function; calling it yields the table that module keeps.
    return Result<const MediaWidgetCalls*>(reinterpret_cast<GetMediaWidgetCalls>(symbol.value())());
}

bool isLoaded() {
    return module().isLoaded();
}

void setModuleFileForTesting(const std::string& file) {
    module().setModuleFileForTesting(file);
}

}  // namespace tickora::MediaWidgetsModule
