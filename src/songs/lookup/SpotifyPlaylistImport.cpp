// The streaming client's playlist reading, link ids and ISRC lookups.
//
// A playlist's items come page after page through the `next` links the service
// hands back. Those are outside input: each must be https on the Web API host
// (the request step refuses any other), none is followed twice, and no more than
// kSongLookupMaximumPages are read, so a looping or endless answer ends in an
// error instead of running on.
#include <set>

#include "platform/DevLog.h"
#include "platform/URLComponents.h"
#include "songs/lookup/CompleteLater.h"
#include "songs/lookup/SpotifySearchVendor.h"

namespace tickora {
namespace {

// The short record of a playlist item; `fetchTracks` brings the details later.
TrackInfo shortTrackInfo(const SpotifyTrack& track) {
    // Only the name, ISRC and service id are filled. Tempo, key, duration and the other fields
    // keep TrackInfo's defaults until fetchTracks replaces the whole record.
    TrackInfo info;
    info.name = track.name;
    info.isrc = track.externalIds.isrc;
    info.spotifyId = track.id;
    return info;
}

// State shared by every page step of one playlist fetch, held through a shared_ptr so each page's
// callback extends the same object. `result` gathers tracks in page order, `visited` holds every
// page URL already requested, and `pages` counts the pages decoded so far.
struct PlaylistPaging {
    PlaylistLookupResult result;
    std::set<std::string> visited;
    int pages = 0;
};

}  // namespace

// Returns the last non-empty path segment. For example, the path "/playlist/abc/" is walked as "",
// "playlist", "abc" and "", and gives "abc". A link that does not parse gives Error("Invalid URL",
// 0); a parsed link with an empty path gives an empty string, not an error.
Result<std::string> SpotifySearchVendor::idFromUrlString(const std::string& urlString) {
    const auto link = URLComponents::parse(urlString);
    if (!link) return Error("Invalid URL", 0);
    std::string last;
    std::size_t start = 0;
    const std::string& path = link->path;
    // The loop uses `<=` so the segment after the last slash is visited. On that pass find returns
    // npos, end is clamped to the path size, and start then passes the size, which ends the loop.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (end > start) last = path.substr(start, end - start);
        start = end + 1;
    }
    return last;
}

void SpotifySearchVendor::fetchPlaylist(const std::string& urlString, PlaylistCompletion completion) {
    auto id = idFromUrlString(urlString);
    // The id is put into the request path without encoding, so an id that fails isValidServiceId
    // is refused as invalidURL before any request is made.
    if (id.ok() && !isValidServiceId(id.value())) id = makeError(SpotifyError::invalidURL);
    if (!id.ok()) return completeLater(std::move(completion), id.error());
    // The first request reads the playlist itself, mainly for its name. Its `tracks` member must
    // decode, but its items are not used; the items come from the separate /tracks pages, starting
    // at page one.
    data(apiURL("/v1/playlists/" + id.value()),
         [self = shared_from_this(), id = id.value(),
          completion = std::move(completion)](Result<std::string> body) mutable {
             if (!body.ok()) return completion(body.error());
             auto playlist = self->decoder.decode<PlaylistResponse>(body.value());
             if (!playlist.ok()) return completion(playlist.error());
             auto paging = std::make_shared<PlaylistPaging>();
             paging->result.title = playlist->name;
             // Each step reads one page and starts the next; the step function is kept
             // alive by the request in flight only, so it goes when the paging ends.
             auto step = std::make_shared<std::function<void(std::string)>>();
             *step = [self, paging, weakStep = std::weak_ptr(step), completion](std::string pageURL) mutable {
                 // The step holds itself only weakly, since a strong self-capture would be a cycle
                 // that never frees. Each request callback holds the locked pointer, so the step
                 // lives exactly while a page request is pending.
                 auto keepStep = weakStep.lock();
                 self->data(pageURL, [self, paging, keepStep, pageURL,
                                      completion](Result<std::string> page) mutable {
                     // A failed page request ends the whole import with that error, and the tracks
                     // gathered from earlier pages are dropped.
                     if (!page.ok()) return completion(page.error());
                     devlog("Fetching from: %s", pageURL.c_str());
                     auto tracks = self->decoder.decode<PlaylistTracks>(page.value());
                     if (!tracks.ok()) {
                         devlog("Error decoding response: %s", tracks.error().localizedDescription.c_str());
                         devlog("Raw JSON response: %s", page.value().substr(0, 2048).c_str());
                         return completion(makeError(SpotifyError::invalidResponse));
                     }
                     for (const auto& item : tracks->items)
                         paging->result.tracks.push_back(shortTrackInfo(item.track));
                     ++paging->pages;
                     if (!tracks->next) return completion(std::move(paging->result));
                     const std::string next = *tracks->next;
                     // The count is raised before this check, so the page that brings `pages` to
                     // kSongLookupMaximumPages is the last one read. If that page still has a next
                     // link, the import fails instead of returning a partial list. A next link
                     // equal to any earlier page URL fails the same way.
                     if (paging->visited.count(next) || paging->pages >= kSongLookupMaximumPages) {
                         devlog("The playlist's pages do not end (%d read); refused", paging->pages);
                         return completion(makeError(SpotifyError::invalidResponse));
                     }
                     // The link is recorded before it is requested, so a later page that points
                     // back to it is caught as a loop.
                     paging->visited.insert(next);
                     (*keepStep)(next);
                 });
             };
             const std::string first = self->apiURL("/v1/playlists/" + id + "/tracks");
             // The first page is recorded too, so a next link that leads back to page one also
             // counts as a loop.
             paging->visited.insert(first);
             (*step)(first);
         });
}

// Runs in two stages. fetchPlaylist first gathers the short records, then fetchTracks re-reads
// those ids in chunks, with audio features. The result keeps the playlist title, has no market,
// and holds whatever fetchTracks returns in place of the short records.
void SpotifySearchVendor::fetchPlaylistWithDetails(const std::string& urlString,
                                                   PlaylistCompletion completion) {
    fetchPlaylist(urlString, [self = shared_from_this(), completion = std::move(completion)](
                                 Result<PlaylistLookupResult> playlist) mutable {
        if (!playlist.ok()) return completion(playlist.error());
        std::vector<std::string> ids;
        for (const auto& track : playlist->tracks)
            if (track.spotifyId) ids.push_back(*track.spotifyId);
        // The title is copied into the inner callback because `playlist` belongs to the outer
        // callback and is gone by the time the tracks arrive.
        self->fetchTracks(ids, [title = playlist->title,
                                completion = std::move(completion)](Result<std::vector<TrackInfo>> tracks) {
            if (!tracks.ok()) return completion(tracks.error());
            completion(PlaylistLookupResult{title, std::nullopt, std::move(tracks.value())});
        });
    });
}

void SpotifySearchVendor::trackIdForIsrc(const std::string& isrc, Completion<std::string> completion) {
    // The ISRC goes into the query as it stands, so only its strict form may.
    if (!isValidISRC(isrc)) return completeLater(std::move(completion), makeError(SpotifyError::invalidURL));
    // marketItem(true) adds "&market=…" only when a search market is set. The answer is read as a
    // search page, and the id of its first hit is the result. A search with no hits is reported as
    // invalidResponse.
    data(apiURL("/v1/search?type=track" + marketItem(true) + "&q=isrc:" + isrc),
         [self = shared_from_this(), completion = std::move(completion)](Result<std::string> body) {
             if (!body.ok()) return completion(body.error());
             auto page = decodeSearchPage(self->decoder, body.value());
             if (!page.ok()) return completion(page.error());
             if (page->first.empty()) return completion(makeError(SpotifyError::invalidResponse));
             completion(page->first.front().id);
         });
}

// Looks up ids one request at a time, only for tracks that have an ISRC but no service id. A
// failed lookup leaves that id unset and moves on, so the completion always receives a result and
// never an error. The market is cleared before any lookup.
void SpotifySearchVendor::fillMissingSpotifyIds(PlaylistLookupResult result,
                                                std::function<void(PlaylistLookupResult)> completion) {
    auto state = std::make_shared<PlaylistLookupResult>(std::move(result));
    state->market.reset();
    auto step = std::make_shared<std::function<void(std::size_t)>>();
    *step = [self = shared_from_this(), state, weakStep = std::weak_ptr(step),
             completion = std::move(completion)](std::size_t index) {
        auto keepStep = weakStep.lock();
        // Skips tracks that already have an id or have no ISRC. For tracks [has id, no ISRC, ISRC
        // only], the first lookup is for index 2.
        while (index < state->tracks.size() && (state->tracks[index].spotifyId || !state->tracks[index].isrc))
            ++index;
        // With no track left to look up, including an empty list, the completion is called at once
        // on the caller's stack, without a request.
        if (index == state->tracks.size()) return completion(std::move(*state));
        self->trackIdForIsrc(*state->tracks[index].isrc, [state, keepStep, index](Result<std::string> id) {
            // On success the id is filled in. Either way the next step starts at index + 1, so
            // every track is tried once.
            if (id.ok()) state->tracks[index].spotifyId = id.value();
            (*keepStep)(index + 1);
        });
    };
    (*step)(0);
}

}  // namespace tickora
