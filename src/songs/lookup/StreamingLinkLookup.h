// Looking up the songs behind a link without the lookup screen: a streaming
// playlist or song link, or a music-catalogue link matched to the streaming
// service by ISRC. Songs the streaming service gave no tempo for get theirs from
// the statistics service. The playlists' link import reaches this through
// SongLinkLookupServices, which `install` fills at launch.
#pragma once

#include <optional>
#include <string>

#include "library/manage/SongLinkLookup.h"
#include "songs/lookup/TrackInfo.h"

namespace tickora {

inline constexpr const char* kSpotifyImportTag = "Spotify Import";
inline constexpr const char* kAppleMusicImportTag = "Apple Music Import";
inline constexpr const char* kSpotifySongPlaylistTitle = "Spotify Song";

class StreamingLinkLookup {
  public:
    static void install();

    static bool isSongOrPlaylistURL(const std::string& text);
    // Fails with `invalidURL` for any other text, or with the vendors' errors.
    static void lookUp(const std::string& url, SongLinkLookupServices::Completion completion);

    // A found song as the preset factory takes it: the tempo rounded half away
    // from zero, the key as its text.
    static OnlineSongLookUpReturnData makeReturnData(const TrackInfo& track, bool inSetlist,
                                                     const std::optional<std::string>& playlistTitle,
                                                     const std::optional<std::string>& importTag);
};

}  // namespace tickora
