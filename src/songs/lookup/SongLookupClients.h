// What the song lookup model asks of the web services, as one small port: the
// streaming service's playlist, song, search and ISRC operations, the music
// catalogue's link lookup, and the song-statistics service. The live clients
// make a fresh vendor per call, as each lookup wants its own market; tests hand
// the model a fake and so never touch the network.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "songs/lookup/SongStatsAPIManager.h"
#include "songs/lookup/TrackSearchable.h"

namespace tickora {

class SongLookupClients {
  public:
    using TracksCompletion = std::function<void(Result<std::vector<TrackInfo>>)>;
    using PlaylistCompletion = std::function<void(Result<PlaylistLookupResult>)>;
    using Market = std::optional<std::string>;

    virtual ~SongLookupClients() = default;

    // The streaming service, each through a new client without state of its own but `market`.
    virtual void fetchPlaylistWithDetails(const std::string& url, PlaylistCompletion completion) = 0;
    virtual void fetchTracks(const std::vector<std::string>& ids, Market market, TracksCompletion completion) = 0;
    virtual void searchTracks(const std::string& query, int limit, Market market,
                              TrackSearchable::PageCompletion completion) = 0;
    virtual void fillMissingSpotifyIds(PlaylistLookupResult result, Market market,
                                       std::function<void(PlaylistLookupResult)> completion) = 0;
    // The music catalogue.
    virtual void fetchSongOrPlaylist(const std::string& url, PlaylistCompletion completion) = 0;
    virtual void songIdForIsrc(const std::string& isrc, std::function<void(Result<std::string>)> completion) = 0;
    // The song-statistics service.
    virtual void fetchDetailsForTrack(const TrackInfo& track, std::function<void(Result<TrackInfo>)> completion) = 0;
    virtual void fetchDetailsForTracks(std::vector<TrackInfo> tracks,
                                       std::function<void(std::vector<TrackInfo>)> completion) = 0;
    virtual void fetchStatus(std::function<void(Result<SongStatsStatusResponse>)> completion) = 0;

    // The clients over the real services and the current configuration.
    static std::shared_ptr<SongLookupClients> live();
    // "US" of "en_US" or "en-US"; none when the locale names no region.
    static Market regionCodeOf(const std::string& localeIdentifier);
};

}  // namespace tickora
