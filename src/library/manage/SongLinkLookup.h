// What the song-lookup subsystem installs so that a song or playlist link opened
// into the program becomes a playlist without the lookup screen: the playlists'
// link import asks whether a text is such a link and has it looked up. The
// lookup stands above the playlists, so it registers itself here at launch.
// Fallback (nothing installed): no text is a song link, and a lookup fails.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "library/manage/FoundSong.h"
#include "platform/Error.h"

namespace tickora {

inline constexpr const char* kSongLinkLookupErrorDomain = "SongLinkLookup";

struct SongLinkLookupResult {
    // The imported playlist's title ("Spotify Song" for a song link).
    std::optional<std::string> playlistTitle;
    // The songs in the source's order, each ready for the preset factory (in a
    // playlist, with the lookup's import label).
    std::vector<OnlineSongLookUpReturnData> songs;
};

struct SongLinkLookupServices {
    using Completion = std::function<void(Result<SongLinkLookupResult>)>;

    // A streaming-service song or playlist link, or a music-catalogue link.
    std::function<bool(const std::string& text)> isSongOrPlaylistURL;
    // Looks the link's songs up with their tempo, key and time signature;
    // completes once, on the main queue.
    std::function<void(const std::string& url, Completion completion)> lookUpSongOrPlaylist;

    static void install(SongLinkLookupServices services);
    static std::shared_ptr<const SongLinkLookupServices> current();

    // Through the installed services, with the fallback above.
    static bool isSongOrPlaylistURLString(const std::string& text);
    static void lookUp(const std::string& url, Completion completion);
};

}  // namespace tickora
