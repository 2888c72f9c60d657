// What the import of a playlist from a streaming-service link asks of the
// subsystems around it. The song-lookup subsystem installs the lookup (it reads
// the link, fetches the tracks and hands each one over); the playlist screens
// install the confirmation, the heads-up display and the alert. Until one is
// installed, its fallback answers: no lookup makes every import fail cleanly,
// no confirmation means nothing is imported. Main thread.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "library/manage/FoundSong.h"

namespace tickora {

// One lookup of one link: the design's song-lookup model as the import uses it.
class SongLookupSearch {
  public:
    using TrackHandler = std::function<void(const OnlineSongLookUpReturnData&)>;
    // Called once on the main queue: whether the search returned or threw.
    using Completion = std::function<void(bool returned)>;
    virtual ~SongLookupSearch() = default;
    // Hands over each track it adds, in order, then completes.
    virtual void search(const std::string& urlString, TrackHandler track, Completion completion) = 0;
};

struct PlaylistImportServices {
    // A new lookup with the streaming-service client. Fallback: none (the import fails).
    std::function<std::shared_ptr<SongLookupSearch>()> makeLookup;
    // Asks the user whether to import from the link; `proceed` runs only on yes.
    // Fallback: nothing is imported.
    std::function<void(const std::string& urlString, std::function<void()> proceed)> confirmImport;
    std::function<void(const std::string& title)> showHUD;
    std::function<void()> dismissHUD;
    std::function<void(const std::string& title, const std::string& message, const std::string& button)>
        showAlert;
    // Tracks beyond this many are not stored (tests lower it).
    std::size_t maxTracks = 2000;

    static void install(PlaylistImportServices services);
    static const PlaylistImportServices& current();
};

}  // namespace tickora
