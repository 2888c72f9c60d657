// The music catalogue as the catalogue vendor sees it: access, songs by id or
// ISRC, a playlist with its first batch of tracks, and the batch after a batch.
// On the phone the platform's music framework answers these; here the backend is
// MusicCatalogWebClient, an HTTPS client of the catalogue's web API, and tests
// may plug in any other.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Error.h"

namespace tickora {

enum class MusicAuthorizationStatus { notDetermined, denied, restricted, authorized };

struct CatalogSong {
    std::string id;
    std::string title;
    std::optional<std::string> albumTitle;
    std::string artistName;
    std::optional<double> duration;  // seconds
    std::optional<std::string> url;
    std::optional<std::string> isrc;
    // The artwork's link pattern with "{w}" and "{h}" for the size asked for.
    std::optional<std::string> artworkURLTemplate;
};

// A playlist entry: a song, or another kind (a music video) that lookups skip.
struct CatalogTrack {
    bool isSong = false;
    CatalogSong song;
};

struct CatalogTrackBatch {
    std::vector<CatalogTrack> items;
    // Where the following batch is; none after the last.
    std::optional<std::string> next;
};

struct CatalogPlaylist {
    std::string id;
    std::string name;
    std::optional<CatalogTrackBatch> tracks;
};

class MusicCatalog {
  public:
    template <typename T>
    using Completion = std::function<void(Result<T>)>;
    virtual ~MusicCatalog() = default;

    virtual void requestAuthorization(std::function<void(MusicAuthorizationStatus)> completion) = 0;
    // `storefront` is a lower-case country code ("us").
    virtual void songsWithId(const std::string& id, const std::string& storefront,
                             Completion<std::vector<CatalogSong>> completion) = 0;
    virtual void songsWithISRC(const std::string& isrc, const std::string& storefront,
                               Completion<std::vector<CatalogSong>> completion) = 0;
    virtual void playlistsWithId(const std::string& id, const std::string& storefront,
                                 Completion<std::vector<CatalogPlaylist>> completion) = 0;
    // The batch after `batch`, or none when it was the last.
    virtual void nextBatch(const CatalogTrackBatch& batch,
                           Completion<std::optional<CatalogTrackBatch>> completion) = 0;
};

}  // namespace tickora
