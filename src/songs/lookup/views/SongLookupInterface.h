// How the older screens reach the song lookup: a model (over the live clients)
// and its screen in a navigation stack titled "Song Lookup" with "Done",
// presented as a page sheet. `install` hands the library's preset factory the
// way to open it (SongLookupServices) at launch.
#pragma once

#include <functional>
#include <memory>

#include "library/manage/FoundSong.h"
#include "platform/ui/NavigationController.h"
#include "songs/lookup/SongLookupModel.h"

namespace tickora {

class SongLookupView;

class SongLookupInterface {
  public:
    // The screen over `model`; "Done" closes it.
    static std::shared_ptr<NavigationController> makeViewController(std::shared_ptr<SongLookupModel> model);
    // A new model and its screen, presented from `presenter` (the topmost screen of
    // the key window when none).
    static std::shared_ptr<NavigationController> presentSongLookup(
        const std::shared_ptr<ViewController>& presenter, bool addingToPlaylist,
        SongLookupModel::CreatePresetHandler createPreset, std::function<void()> done);
    static SongLookupView* viewIn(const std::shared_ptr<ViewController>& made);

    static void install();
};

}  // namespace tickora
