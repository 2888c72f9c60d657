// The media module's one exported function (see MediaWidgets.h).
#include <type_traits>

#include "platform/mediawidgets/module/MediaWidgetsParts.h"

// extern "C" keeps the name unmangled and default visibility exports it, so the loader finds it
// under kGetMediaWidgetCallsSymbol.
extern "C" __attribute__((visibility("default"))) const tickora::MediaWidgetCalls*
tickora_media_widget_calls() {
    // Built once; its address stays valid for as long as the module is loaded.
    static const tickora::MediaWidgetCalls calls{&tickora::makePdfPagesView, &tickora::pdfPageCount,
                                                 &tickora::hasCamera, &tickora::openPhotoCapture,
                                                 &tickora::openVideoRecording};
    return &calls;
}

// Stops the build if the signature drifts from the type the program casts the symbol to.
static_assert(std::is_same_v<decltype(&tickora_media_widget_calls), tickora::GetMediaWidgetCalls>,
              "the exported function has the type the program looks it up as");
