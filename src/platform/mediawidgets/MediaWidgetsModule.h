// Finds and loads the module of PDF views and camera dialogs (see
// MediaWidgets.h) the first time one is needed; it then stays loaded for the
// process's life.
#pragma once

#include <string>

#include "platform/Error.h"
#include "platform/mediawidgets/MediaWidgets.h"

namespace tickora::MediaWidgetsModule {

inline constexpr const char* kFileName = "libtickora_media_widgets.so";

// The module's calls; an error naming the places looked in when it cannot be
// loaded (then logged once).
Result<const MediaWidgetCalls*> load();
// Whether the module is in the process (diagnostics and tests).
bool isLoaded();

// Tests: load this file instead at the next `load` (empty: the usual places).
void setModuleFileForTesting(const std::string& file);

}  // namespace tickora::MediaWidgetsModule
