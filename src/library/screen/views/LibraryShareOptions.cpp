/*
 * Keeps one process-wide share handler in a function-local static and forwards every share request
 * to it; until a handler is installed, a request only logs a message and does nothing.
 */
#include "library/screen/views/LibraryShareOptions.h"

#include "platform/DevLog.h"

namespace tickora {

namespace {

// The static is built on first use, and install and showShareOptionsForSetlists both reach it
// through here, so they always see the same handler.
LibraryShareOptions::Show& installed() {
    static LibraryShareOptions::Show show;
    return show;
}

}  // namespace

void LibraryShareOptions::install(Show show) {
    installed() = std::move(show);
}

void LibraryShareOptions::showShareOptionsForSetlists(const std::vector<std::shared_ptr<Setlist>>& playlists,
                                                      const std::vector<std::shared_ptr<Preset>>& presets,
                                                      ViewController* callingVC,
                                                      std::shared_ptr<BarButtonItem> barButtonItem, QRect sourceRect,
                                                      std::function<void()> completion) {
    if (!installed()) {
        devlog("Sharing is not available in this build");
        return;
    }
    installed()(playlists, presets, callingVC, std::move(barButtonItem), sourceRect, std::move(completion));
}

}  // namespace tickora
