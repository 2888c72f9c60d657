// Sharing presets or playlists from the library and the playlists library: as
// a library file, or through the maker's website with a short link and a QR
// code. The exchange owns it and installs it at start-up; until then the share
// entries do nothing. Main thread.
#pragma once

#include <QRect>

#include <functional>
#include <memory>
#include <vector>

namespace tickora {

class BarButtonItem;
class Preset;
class Setlist;
class ViewController;

struct LibraryShareOptions {
    // The share options for the playlists (linked playlists added) or else the
    // presets, from `callingVC`, anchored at the bar button or else at
    // `sourceRect` in its view; the completion runs once a share has started.
    using Show = std::function<void(const std::vector<std::shared_ptr<Setlist>>& playlists,
                                    const std::vector<std::shared_ptr<Preset>>& presets, ViewController* callingVC,
                                    std::shared_ptr<BarButtonItem> barButtonItem, QRect sourceRect,
                                    std::function<void()> completion)>;

    static void install(Show show);
    static void showShareOptionsForSetlists(const std::vector<std::shared_ptr<Setlist>>& playlists,
                                            const std::vector<std::shared_ptr<Preset>>& presets,
                                            ViewController* callingVC, std::shared_ptr<BarButtonItem> barButtonItem,
                                            QRect sourceRect, std::function<void()> completion);
};

}  // namespace tickora
