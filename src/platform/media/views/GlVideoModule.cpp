/*
 * Every call, including the testing override, goes through one ModuleOnFirstUse. load turns the
 * symbol it finds into a GetGlVideoCalls and calls it to get the module's table of calls.
 */
#include "platform/media/views/GlVideoModule.h"

#include "platform/ModuleOnFirstUse.h"

namespace tickora::GlVideoModule {

namespace {

ModuleOnFirstUse& module() {
    // A function-local static, so it is built on the first call to any of these functions, and
    // nothing is looked up before then.
    static ModuleOnFirstUse loaded(kFileName, TICKORA_GL_VIDEO_MODULE_BUILD_PATH, kGetGlVideoCallsSymbol,
                                   "The video picture cannot be drawn with OpenGL");
    return loaded;
}

}  // namespace

Result<const GlVideoCalls*> load() {
    const auto symbol = module().symbol();
    if (!symbol.ok()) return Result<const GlVideoCalls*>(symbol.error());
    return Result<const GlVideoCalls*>(reinterpret_cast<GetGlVideoCalls>(symbol.value())());
}

bool isLoaded() {
    return module().isLoaded();
}

void setModuleFileForTesting(const std::string& file) {
    module().setModuleFileForTesting(file);
}

}  // namespace tickora::GlVideoModule
