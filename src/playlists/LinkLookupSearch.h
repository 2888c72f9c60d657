// The playlist import's lookup over the song-lookup subsystem's link service:
// the import asks for tracks one by one, the link service answers a link with
// all its songs at once, so this hands them over in order and then completes.
// Both sides are main-thread only.
#pragma once

#include "playlists/PlaylistImportServices.h"

namespace tickora {

class LinkLookupSearch : public SongLookupSearch {
  public:
    void search(const std::string& urlString, TrackHandler track, Completion completion) override;
};

}  // namespace tickora
