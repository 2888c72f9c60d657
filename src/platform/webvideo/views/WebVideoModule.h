// Finds and loads the browser-engine module (see WebVideoSurface.h) the first
// time a video-site player is made; it then stays loaded for the process's
// life. An installed program looks beside itself, in
// <prefix>/<libdir>/tickora; one run from its build tree uses the module that
// build made.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/Error.h"
#include "platform/webvideo/views/WebVideoSurface.h"

namespace tickora::WebVideoModule {

inline constexpr const char* kFileName = "libtickora_webvideo_engine.so";

// The module's maker; an error naming the places looked in when it cannot be loaded.
Result<MakeWebVideoSurface> load();
// Whether the module is in the process (diagnostics and tests).
bool isLoaded();
// Where the module is looked for, in order.
std::vector<std::filesystem::path> candidatePaths();

}  // namespace tickora::WebVideoModule
