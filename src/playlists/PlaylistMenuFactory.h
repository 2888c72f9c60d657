// The menu of ways to start a new playlist: an empty one, a polyrhythm one, a
// cover-band one, and, set apart at the end, browsing the example playlists.
// The caller says what each entry does; the completion follows the first three
// only, since browsing the examples opens something else rather than a new
// playlist. Built afresh for each opening.
#pragma once

#include <functional>

#include "main/state/MenuDescription.h"

namespace tickora {

inline constexpr const char* kNewPlaylistEntry = "New Playlist";
inline constexpr const char* kNewPolyrhythmPlaylistEntry = "New Polyrhythm Playlist";
inline constexpr const char* kNewCoverbandPlaylistEntry = "New Coverband Playlist";
inline constexpr const char* kBrowseExamplesEntry = "Browse Examples";

class PlaylistMenuFactory {
  public:
    static MenuItem createPlaylistMenuWithNewPlaylistHandler(std::function<void()> newPlaylist,
                                                             std::function<void()> newPolyrhythm,
                                                             std::function<void()> newCovers,
                                                             std::function<void()> browseExamples,
                                                             std::function<void()> completion = {});
};

}  // namespace tickora
