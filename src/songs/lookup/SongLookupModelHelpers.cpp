/*
 * Sorts a typed text into a kind of link or a plain search and tells which texts are playlist or
 * song links, testing catalogue links by whether a playlist or song id can be pulled from them.
 */
#include "songs/lookup/SongLookupModelHelpers.h"

#include "songs/lookup/AppleMusicSearchVendor.h"
#include "songs/lookup/SpotifySearchVendor.h"

namespace tickora {

SongLookupModelHelpers::TextKind SongLookupModelHelpers::kindOfText(const std::string& text) {
    // The playlist test comes before the song test, so a streaming link that passes both counts as
    // a playlist.
    if (SpotifySearchVendorHelpers::isSpotifyPlaylistWithUrlString(text)) return TextKind::spotifyPlaylist;
    if (SpotifySearchVendorHelpers::isSpotifySongWithUrlString(text)) return TextKind::spotifySong;
    if (AppleMusicSearchVendorHelpers::extractPlaylistIDFrom(text) ||
        AppleMusicSearchVendorHelpers::extractSongIDFrom(text))
        return TextKind::musicCatalogue;
    return TextKind::searchText;
}

bool SongLookupModelHelpers::isPlaylistURL(const std::string& text) {
    return AppleMusicSearchVendorHelpers::extractPlaylistIDFrom(text).has_value() ||
           SpotifySearchVendorHelpers::isSpotifyPlaylistWithUrlString(text);
}

// A catalogue id is tried first; only when there is none does the streaming test decide.
bool SongLookupModelHelpers::isSongOrPlaylistURL(const std::string& text) {
    if (AppleMusicSearchVendorHelpers::extractPlaylistIDFrom(text) ||
        AppleMusicSearchVendorHelpers::extractSongIDFrom(text))
        return true;
    return SpotifySearchVendorHelpers::isSpotifyPlaylistOrSongWithUrlString(text);
}

}  // namespace tickora
