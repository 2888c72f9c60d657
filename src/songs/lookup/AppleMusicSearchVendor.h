// The music-catalogue vendor: from a catalogue link the user pasted it fetches
// the one song or the whole playlist, and it finds a song's catalogue id by ISRC.
// The catalogue gives no tempo, so its found songs carry the no-tempo value and
// the lookup completes them through the streaming service.
//
// It keeps no state between calls; the catalogue behind it is the web client
// unless another is given. Operations complete on the main queue.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "songs/lookup/MusicCatalog.h"
#include "songs/lookup/SpotifyError.h"
#include "songs/lookup/TrackSearchable.h"

namespace tickora {

class AppleMusicSearchVendor : public TrackSearchable,
                               public std::enable_shared_from_this<AppleMusicSearchVendor> {
  public:
    using ResultCompletion = std::function<void(Result<PlaylistLookupResult>)>;

    static std::shared_ptr<AppleMusicSearchVendor> make(std::shared_ptr<MusicCatalog> catalog = nullptr);

    // A song id wins over a playlist id; refused access and a link naming
    // neither both end in `invalidURL`.
    void fetchSongOrPlaylist(const std::string& urlString, ResultCompletion completion);
    void fetchSong(const std::string& id, const std::string& storefront, ResultCompletion completion);
    void fetchPlaylist(const std::string& id, const std::string& storefront, ResultCompletion completion);
    // The catalogue has no paging of search results.
    void fetchNextPage(const std::string& url, PageCompletion completion) override;

    static TrackInfo makeTrackInfo(const CatalogSong& song);
    // The artwork at 100 by 100 pixels; empty without artwork.
    static std::string artworkUrlString(const CatalogSong& song);
    static void songIdForIsrc(const std::string& isrc, std::function<void(Result<std::string>)> completion,
                              std::shared_ptr<MusicCatalog> catalog = nullptr);

  private:
    explicit AppleMusicSearchVendor(std::shared_ptr<MusicCatalog> catalog) : catalog_(std::move(catalog)) {}
    std::shared_ptr<MusicCatalog> catalog_;
};

// The link rules of catalogue links, against the configured web host.
class AppleMusicSearchVendorHelpers {
  public:
    static bool isApplePlaylistOrSongWithUrlString(const std::string& text);
    static std::optional<std::string> extractPlaylistIDFrom(const std::string& text);
    // Upper-cased ("US"), from the path component before "playlist".
    static std::optional<std::string> extractPlaylistMarketFrom(const std::string& text);
    static std::optional<std::string> extractSongIDFrom(const std::string& text);
    static std::optional<std::string> extractParameterValueWithUrl(const std::string& url,
                                                                   const std::string& parameterName);
    // The catalogue storefront a link names: the two-letter country after the host
    // ("us"), else "us".
    static std::string storefrontFrom(const std::string& text);
};

}  // namespace tickora
