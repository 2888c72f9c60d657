/*
 * Wires the playlist cache into two service tables: the library screen's and the global state's.
 * Each table is copied from the current one, given its playlist entries and installed back, so
 * entries installed by others are kept. The lambdas read PlaylistState each time they are called,
 * so later refreshes show through without reinstalling.
 */
#include "playlists/PlaylistStateServices.h"

#include "library/screen/LibraryScreenServices.h"
#include "main/state/AppData.h"
#include "main/state/AppDataServices.h"
#include "playlists/LibraryItemServices.h"
#include "playlists/PlaylistMoveHelper.h"
#include "playlists/PlaylistState.h"

namespace tickora {

void installPlaylistStateServices() {
    LibraryScreenServices library = *LibraryScreenServices::current();
    // The library's transport reads and writes the cache through this port, so both see one copy
    // of the settings.
    library.playlistState = PlaylistState::port();
    // The library's "move to playlist" answer: the move itself is unsaved, so
    // it is saved here, before the library reports it.
    library.moveSongsToSetlist = [](const std::vector<std::shared_ptr<SetlistSong>>& items,
                                    const std::shared_ptr<Setlist>& to) {
        PlaylistMoveHelper::moveSongs(items, to);
        AppData::data().saveMoc();
    };
    LibraryScreenServices::install(std::move(library));
    // Runs after the library table holding the port and the move entry has been installed.
    installLibraryItemServices();

    AppDataServices app = *AppDataServices::current();
    // Each entry reads the cache when it is called rather than capturing a value, so a later
    // refresh is seen.
    app.tempoBoundaryMin = [] { return PlaylistState::tempoBoundaryMin(); };
    app.tempoBoundaryMax = [] { return PlaylistState::tempoBoundaryMax(); };
    app.loopForever = [] { return PlaylistState::loopForever(); };
    app.playlistCompensationLock = [] { return PlaylistState::playlistCompensationLock(); };
    // The cue set is assembled anew on every call from the current cached flags.
    app.playlistCues = [] {
        PlaylistCues cues;
        cues.autoVoiceCue = PlaylistState::autoVoiceCue();
        cues.voiceCue34 = PlaylistState::voiceCue34();
        cues.cue1Bar = PlaylistState::cue1Bar();
        cues.playSoundWhenAdvancing = PlaylistState::playSoundWhenAdvancing();
        cues.countInReps = PlaylistState::countInReps();
        return cues;
    };
    AppDataServices::install(std::move(app));
}

}  // namespace tickora
