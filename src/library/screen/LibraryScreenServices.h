// What the library screen asks of the subsystems built above it. Each owner
// installs its part at start-up; until then the fallback named beside each
// entry answers, so the screen works, and tests run, with any of them missing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "library/screen/PlaylistStatePort.h"

namespace tickora {

struct AppDataServices;

struct LibraryScreenServices {
    // The playlists subsystem's cache of the loaded playlist's settings.
    // Fallback: one plain `PlaylistStateCache` for the process.
    std::shared_ptr<PlaylistStatePort> playlistState;
    // Opens a link in the desktop's browser through the application's
    // allow-listed opener. Fallback: nothing opens.
    std::function<void(const std::string& url)> openLinkInSafari;
    // The tip on adding items to a playlist. Fallback: nothing.
    std::function<void()> tipAboutHowToAddToPlaylist;
    // Copies of the chosen items after them: `count` copies, with their
    // sections' items, numbered. Fallback: nothing.
    std::function<void(std::int64_t count, bool duplicatingSections, bool autoNumber)>
        duplicateItemsWithDuplicateNumber;

    static void install(LibraryScreenServices services);
    // Also empties the fallback cache.
    static void resetForTesting();
    static std::shared_ptr<const LibraryScreenServices> current();

    // The installed cache, or the process's fallback.
    static PlaylistStatePort& playlistStatePort();
    // The cache's answers that the global state reads (tempo boundaries, looping
    // for ever, the cue flags), filled into its services from the installed cache.
    static void addPlaylistStateEntries(AppDataServices& services);
};

}  // namespace tickora
