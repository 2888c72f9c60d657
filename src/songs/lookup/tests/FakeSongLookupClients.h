// A song lookup port for tests: canned answers per operation, every completion
// delivered on a later turn of the main queue as a real request's would be, and
// a count of the calls made.
#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/DispatchQueue.h"
#include "songs/lookup/SongLookupClients.h"

namespace tickora::test {

// A found song with fixed defaults: 4 beats, 200 seconds, and a track id and link built from the
// name, so a test can tell which canned song came back.
inline TrackInfo foundSong(const std::string& name, float tempo = 120.0f) {
    TrackInfo track;
    track.name = name;
    track.tempo = tempo;
    track.timeSignature = 4;
    track.duration = 200;
    track.spotifyId = "sp" + name;
    track.spotifyUrl = "https://open.spotify.com/track/sp" + name;
    return track;
}

class FakeSongLookupClients : public SongLookupClients {
  public:
    template <typename T, typename F>
    static void later(F completion, T value) {
        // The value is moved into the queued block, so each call hands over its own value.
        DispatchQueue::main().async([completion = std::move(completion), value = std::move(value)]() mutable {
            completion(std::move(value));
        });
    }

    // Answers are keyed by the exact link, and an unknown link gives a fake 404. The map is
    // indexed only after count succeeds, so no empty entry is ever added.
    void fetchPlaylistWithDetails(const std::string& url, PlaylistCompletion completion) override {
        ++calls["playlist"];
        later(std::move(completion), playlists.count(url) ? Result<PlaylistLookupResult>(playlists[url])
                                                           : Result<PlaylistLookupResult>(Error("fake", 404)));
    }
    // The market is recorded. Ids with no canned track are skipped, so the list can be shorter
    // than ids, but the call never fails.
    void fetchTracks(const std::vector<std::string>& ids, Market market, TracksCompletion completion) override {
        ++calls["tracks"];
        markets.push_back(market);
        std::vector<TrackInfo> found;
        for (const auto& id : ids)
            if (byId.count(id)) found.push_back(byId[id]);
        later(std::move(completion), Result<std::vector<TrackInfo>>(std::move(found)));
    }
    // The limit is kept for checks. failSearches overrides every canned page, and an unknown query
    // gives an empty page with no next link.
    void searchTracks(const std::string& query, int limit, Market, TrackSearchable::PageCompletion completion) override {
        ++calls["search"];
        lastLimit = limit;
        if (failSearches) return later(std::move(completion), Result<SearchPage>(Error("fake", 500, "offline")));
        later(std::move(completion), Result<SearchPage>(searchPages.count(query) ? searchPages[query] : SearchPage{}));
    }
    // This call adds nothing to calls but does record its market. Only songs with no track id and
    // an ISRC found in isrcToId get an id; all other songs pass through unchanged.
    void fillMissingSpotifyIds(PlaylistLookupResult result, Market market,
                               std::function<void(PlaylistLookupResult)> completion) override {
        markets.push_back(market);
        for (auto& song : result.tracks)
            if (!song.spotifyId && song.isrc && isrcToId.count(*song.isrc)) song.spotifyId = isrcToId[*song.isrc];
        later(std::move(completion), std::move(result));
    }
    // Shares the playlists map with fetchPlaylistWithDetails, so one entry answers both kinds of
    // lookup.
    void fetchSongOrPlaylist(const std::string& url, PlaylistCompletion completion) override {
        ++calls["catalogue"];
        later(std::move(completion), playlists.count(url) ? Result<PlaylistLookupResult>(playlists[url])
                                                           : Result<PlaylistLookupResult>(Error("fake", 404)));
    }
    void songIdForIsrc(const std::string& isrc, std::function<void(Result<std::string>)> completion) override {
        ++calls["isrc"];
        later(std::move(completion), isrcToCatalogueId.count(isrc) ? Result<std::string>(isrcToCatalogueId[isrc])
                                                                   : Result<std::string>(Error("fake", 404)));
    }
    // Names in failDetailsFor fail with 429. All other songs get detailsTempo, key 9 and mode 0.
    void fetchDetailsForTrack(const TrackInfo& track, std::function<void(Result<TrackInfo>)> completion) override {
        ++calls["details"];
        if (failDetailsFor.count(track.name))
            return later(std::move(completion), Result<TrackInfo>(Error("fake", 429, "Too many requests")));
        TrackInfo filled = track;
        filled.tempo = detailsTempo;
        filled.key = 9;
        filled.mode = 0;
        later(std::move(completion), Result<TrackInfo>(filled));
    }
    // The batch form never fails. A failing name keeps its old tempo, and unlike the single form,
    // key and mode are never set.
    void fetchDetailsForTracks(std::vector<TrackInfo> tracks,
                               std::function<void(std::vector<TrackInfo>)> completion) override {
        ++calls["detailsMany"];
        for (auto& track : tracks)
            if (!failDetailsFor.count(track.name)) track.tempo = detailsTempo;
        later(std::move(completion), std::move(tracks));
    }
    void fetchStatus(std::function<void(Result<SongStatsStatusResponse>)> completion) override {
        ++calls["status"];
        SongStatsStatusResponse status;
        status.status.currentMonthTotalRequests = 12;
        status.status.currentMonthTotalBill = "1.20";
        later(std::move(completion), Result<SongStatsStatusResponse>(status));
    }

    // Counts calls under "playlist", "tracks", "search", "catalogue", "isrc", "details",
    // "detailsMany" and "status".
    std::map<std::string, int> calls;
    std::map<std::string, PlaylistLookupResult> playlists;
    std::map<std::string, SearchPage> searchPages;
    std::map<std::string, TrackInfo> byId;
    std::map<std::string, std::string> isrcToId;
    std::map<std::string, std::string> isrcToCatalogueId;
    std::set<std::string> failDetailsFor;
    // Holds the markets from both fetchTracks and fillMissingSpotifyIds, in the order the calls
    // were made.
    std::vector<Market> markets;
    float detailsTempo = 97.0f;
    bool failSearches = false;
    int lastLimit = 0;
};

// Next pages by link.
class FakePager : public TrackSearchable {
  public:
    // A link with no canned page fails with a fake 500.
    void fetchNextPage(const std::string& url, PageCompletion completion) override {
        ++requests;
        FakeSongLookupClients::later(std::move(completion),
                                     pages.count(url) ? Result<SearchPage>(pages[url]) : Result<SearchPage>(Error("fake", 500)));
    }
    std::map<std::string, SearchPage> pages;
    int requests = 0;
};

}  // namespace tickora::test
