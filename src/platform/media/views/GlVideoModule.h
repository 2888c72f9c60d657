// Finds and loads the module of the OpenGL video view (see GlVideo.h) the
// first time one is made; it then stays loaded for the process's life.
#pragma once

#include <string>

#include "platform/Error.h"
#include "platform/media/views/GlVideo.h"

namespace tickora::GlVideoModule {

inline constexpr const char* kFileName = "libtickora_gl_video.so";

// The module's calls; an error naming the places looked in when it cannot be
// loaded (then logged once).
Result<const GlVideoCalls*> load();
// Whether the module is in the process (diagnostics and tests).
bool isLoaded();

// Tests: load this file instead at the next `load` (empty: the usual places).
void setModuleFileForTesting(const std::string& file);

}  // namespace tickora::GlVideoModule
