// The music catalogue over its web API: "/v1/catalog/<storefront>/songs" and
// ".../playlists" answer `data[]` of `id`, `type` and `attributes`; a playlist's
// tracks sit under "relationships" → "tracks" with `data` and a `next` link.
//
// Access is the user's developer token ("appleMusicDeveloperToken" in the
// credentials): with it the catalogue counts as authorised, without it as denied
// and nothing is sent. A `next` link is followed only on the configured host.
#pragma once

#include "songs/lookup/MusicCatalog.h"
#include "songs/lookup/SongLookupConfiguration.h"

namespace tickora {

class MusicCatalogWebClient : public MusicCatalog {
  public:
    explicit MusicCatalogWebClient(
        SongLookupConfiguration configuration = SongLookupConfiguration::current());

    void requestAuthorization(std::function<void(MusicAuthorizationStatus)> completion) override;
    void songsWithId(const std::string& id, const std::string& storefront,
                     Completion<std::vector<CatalogSong>> completion) override;
    void songsWithISRC(const std::string& isrc, const std::string& storefront,
                       Completion<std::vector<CatalogSong>> completion) override;
    void playlistsWithId(const std::string& id, const std::string& storefront,
                         Completion<std::vector<CatalogPlaylist>> completion) override;
    void nextBatch(const CatalogTrackBatch& batch,
                   Completion<std::optional<CatalogTrackBatch>> completion) override;

  private:
    // GETs `url` (which must lie on the API root) and hands over the 2xx body.
    void get(const std::string& url, Completion<std::string> completion);
    void getSongs(const std::string& url, Completion<std::vector<CatalogSong>> completion);

    SongLookupConfiguration configuration_;
};

}  // namespace tickora
