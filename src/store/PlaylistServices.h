// What playlists and their items ask of subsystems built above the store. Each
// owner installs its part at start-up (the global state whether the metronome
// plays and its loaded preset, the application shell the loaded playlist, the
// playlist screens the packing of attached files); until then the fallback named
// beside each entry answers, so the store works and tests alone. Installed once,
// read from any context's queue.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Value.h"
#include "platform/objectstore/ManagedObjectContext.h"
#include "platform/objectstore/ObjectID.h"

namespace tickora {

class Preset;
class Setlist;

struct PlaylistServices {
    // TKState::isPlaying. Fallback: not playing.
    std::function<bool()> isPlaying;
    // CurrentlyLoadedCoreDataItems::currentlyLoadedSetlistObjectID. Fallback: none loaded.
    std::function<std::optional<ObjectID>()> currentlyLoadedSetlistID;
    // Called when a playlist item's preset that is loaded in the metronome becomes a
    // linked preset: the loaded preset and its undo copy follow. Fallback: nothing.
    std::function<void()> loadedPresetBecameLinked;

    // Setlist::setlistNameWithIcon: the name as rich text (Qt's HTML subset, UTF-8)
    // after the folder symbol, as filter descriptions show it. Fallback: the name
    // as rich text without the symbol.
    std::function<std::string(const std::string& name)> setlistNameWithIcon;
    // PlaylistHelpers::zippedFilesForPlaylistsWithPlaylists:includeType: the attached
    // files of the playlists' item presets, packed for the archive's "ArchiveFiles".
    // Fallback: none.
    std::function<std::optional<Value>(const std::vector<std::shared_ptr<Setlist>>& setlists,
                                       std::int64_t includeType)>
        zippedFilesForPlaylists;

    static void install(PlaylistServices services);
    static void resetForTesting() { install({}); }

    static bool playing();
    static std::optional<ObjectID> loadedSetlistID();
    static std::string setlistNameWithIconFor(const std::string& name);
    static void notifyLoadedPresetBecameLinked();
    static std::optional<Value> zippedFilesFor(const std::vector<std::shared_ptr<Setlist>>& setlists,
                                               std::int64_t includeType);

    // The installed entries (a launch test checks that none is left empty).
    static std::shared_ptr<const PlaylistServices> current();
};

}  // namespace tickora
