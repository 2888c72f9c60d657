// The streaming service's search client: finds songs through the service's Web
// API and turns them into found songs with tempo, key, mode and time signature
// from the service's audio features. It also reads playlists page by page, takes
// ids out of links and finds songs by ISRC (SpotifyPlaylistImport.cpp).
//
// Every request carries a bearer token from SpotifyTokenManager; after a 401 the
// next request forces a fresh one. Operations complete on the main queue and
// make their requests one after another. A client serves one task at a time (its
// market and token flag are plain fields); it stays alive while an operation of
// it runs.
//
// Outside values are checked before they enter an address: ids and ISRCs by
// their forms, the search text percent-encoded, and paging links followed only
// when they are https on the configured Web API host.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/URLComponents.h"
#include "platform/net/JsonDecoder.h"
#include "songs/lookup/SongLookupConfiguration.h"
#include "songs/lookup/SpotifyError.h"
#include "songs/lookup/SpotifyResponses.h"
#include "songs/lookup/SpotifyTokenManager.h"
#include "songs/lookup/TrackSearchable.h"

namespace tickora {

class SpotifySearchVendor : public TrackSearchable, public std::enable_shared_from_this<SpotifySearchVendor> {
  public:
    template <typename T>
    using Completion = std::function<void(Result<T>)>;
    using BodyCompletion = Completion<std::string>;
    using TracksCompletion = Completion<std::vector<TrackInfo>>;
    using PlaylistCompletion = Completion<PlaylistLookupResult>;

    // A client over the standard user defaults and the current configuration.
    static std::shared_ptr<SpotifySearchVendor> init();
    static std::shared_ptr<SpotifySearchVendor> make(KeyValueStore& userDefaults,
                                                     SongLookupConfiguration configuration);

    JsonDecoder decoder{KeyDecodingStrategy::convertFromSnakeCase};
    std::optional<std::string> searchMarket;
    bool tokenFailed = false;
    std::shared_ptr<SpotifyTokenManager> tokenManager;

    // ---- search, tracks and audio features
    void searchTracks(const std::string& query, int limit, PageCompletion completion);
    void fetchNextPage(const std::string& url, PageCompletion completion) override;
    void fetchTracks(const std::vector<std::string>& ids, TracksCompletion completion);
    void makeTrackInfos(std::vector<SpotifyTrack> tracks, TracksCompletion completion);
    // The body of a 2xx answer to a GET of `urlString`.
    void data(const std::string& urlString, BodyCompletion completion);
    static Result<std::pair<std::vector<SpotifyTrack>, std::optional<std::string>>> decodeSearchPage(
        const JsonDecoder& decoder, const std::string& body);

    // ---- playlists, ids and ISRCs
    // The last non-empty piece of the link's path; an error of domain "Invalid URL"
    // when the text is no link.
    static Result<std::string> idFromUrlString(const std::string& urlString);
    void fetchPlaylist(const std::string& urlString, PlaylistCompletion completion);
    void fetchPlaylistWithDetails(const std::string& urlString, PlaylistCompletion completion);
    void trackIdForIsrc(const std::string& isrc, Completion<std::string> completion);
    // Never fails: a song whose ISRC finds nothing keeps no id.
    void fillMissingSpotifyIds(PlaylistLookupResult result,
                               std::function<void(PlaylistLookupResult)> completion);

    const SongLookupConfiguration& configuration() const { return configuration_; }

  private:
    SpotifySearchVendor(KeyValueStore& userDefaults, SongLookupConfiguration configuration);

    std::string apiURL(const std::string& pathAndQuery) const {
        return configuration_.spotifyWebAPIRoot + pathAndQuery;
    }
    // "market=XX&" (or "&market=XX" with `leadingAmpersand`), or nothing without a market.
    std::string marketItem(bool leadingAmpersand) const;
    // A found song from a track and its features.
    TrackInfo makeTrackInfo(const SpotifyTrack& track, const AudioFeatures& features) const;
    void fetchTrackChunks(std::shared_ptr<std::vector<std::vector<std::string>>> chunks, std::size_t index,
                          std::shared_ptr<std::vector<TrackInfo>> gathered, TracksCompletion completion);
    void searchPage(const std::string& url, PageCompletion completion);

    SongLookupConfiguration configuration_;
};

// Link recognisers: plain, case-sensitive searches for the service's markers.
class SpotifySearchVendorHelpers {
  public:
    static bool isSpotifyPlaylistOrSongWithUrlString(const std::string& text);
    static bool isSpotifySongWithUrlString(const std::string& text);
    static bool isSpotifyPlaylistWithUrlString(const std::string& text);
    // The same tests on a parsed link's absolute text.
    static bool isSpotifySongWithUrl(const URLComponents& link);
    static bool isSpotifyPlaylistWithUrl(const URLComponents& link);
    // A dot, the service's domain and "/playlist".
    static std::string playlistMarker();
    // The web-player host followed by "/track/".
    static std::string trackMarker();
};

}  // namespace tickora
