// The link rules of the song lookup for the older screens and the link
// handling: which texts are playlist links, and which links the playlists' link
// import takes. The same rules pick the lookup's kind of text, so the model and
// the helpers cannot disagree.
#pragma once

#include <string>

namespace tickora {

class SongLookupModelHelpers {
  public:
    enum class TextKind { spotifyPlaylist, spotifySong, musicCatalogue, searchText };

    // In this order: a streaming playlist link, a streaming song link, a
    // catalogue link with a playlist or song id, anything else.
    static TextKind kindOfText(const std::string& text);
    // A catalogue playlist link or a streaming playlist link.
    static bool isPlaylistURL(const std::string& text);
    // A catalogue link with a playlist or song id, or a streaming playlist or song link.
    static bool isSongOrPlaylistURL(const std::string& text);
};

}  // namespace tickora
