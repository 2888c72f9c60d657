// Fetching songs and playlists of the music catalogue, and its link rules.
//
// A playlist's batches are followed while the catalogue hands out `next` links,
// but never the same link twice and no more than kSongLookupMaximumPages, so a
// looping answer ends in `invalidResponse` instead of running on.
#include "songs/lookup/AppleMusicSearchVendor.h"
#include "songs/lookup/CompleteLater.h"

#include <set>

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/URLComponents.h"
#include "songs/lookup/MusicCatalogWebClient.h"
#include "songs/lookup/SongLookupConfiguration.h"

namespace tickora {
namespace {

// Path components as the platform gives them: "/" first, then each named piece.
std::vector<std::string> pathComponents(const std::string& path) {
    // Splits on '/' and drops empty pieces, so "/us//playlist/" gives "/", "us", "playlist"; an
    // empty path gives no components, and a path without a leading '/' gets no "/" entry.
    std::vector<std::string> components;
    if (!path.empty() && path.front() == '/') components.push_back("/");
    std::size_t start = 0;
    // The `<=` lets the last piece run to the end of the path; `min` turns a missing '/' into the
    // path's end, and `end + 1` then passes the size and stops the loop.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (end > start) components.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return components;
}

// The link's path components with the index of the first "playlist", when the
// text passes the playlist link's substring tests.
std::optional<std::pair<std::vector<std::string>, std::size_t>> playlistComponents(const std::string& text) {
    // These are plain substring checks anywhere in the text, made before parsing; unlike
    // extractSongIDFrom, the host is not compared exactly here.
    if (text.find(SongLookupConfiguration::current().appleMusicWebHost) == std::string::npos ||
        text.find("/playlist") == std::string::npos)
        return std::nullopt;
    const auto link = URLComponents::parse(text);
    if (!link) return std::nullopt;
    auto components = pathComponents(link->path);
    // Only the first "playlist" component counts, and its index is what the ID and market rules
    // count from.
    for (std::size_t i = 0; i < components.size(); ++i)
        if (components[i] == "playlist") return std::make_pair(std::move(components), i);
    return std::nullopt;
}

std::string uppercased(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// A null catalogue means the web client built from the current configuration.
std::shared_ptr<MusicCatalog> catalogOrDefault(std::shared_ptr<MusicCatalog> catalog) {
    return catalog ? std::move(catalog) : std::make_shared<MusicCatalogWebClient>();
}

void appendSongs(const CatalogTrackBatch& batch, std::vector<TrackInfo>& tracks) {
    for (const auto& track : batch.items)
        if (track.isSong) tracks.push_back(AppleMusicSearchVendor::makeTrackInfo(track.song));
}

}  // namespace

// The constructor is private, so make_shared cannot reach it. Objects must be owned by a
// shared_ptr because the fetches call shared_from_this.
std::shared_ptr<AppleMusicSearchVendor> AppleMusicSearchVendor::make(std::shared_ptr<MusicCatalog> catalog) {
    return std::shared_ptr<AppleMusicSearchVendor>(
        new AppleMusicSearchVendor(catalogOrDefault(std::move(catalog))));
}

TrackInfo AppleMusicSearchVendor::makeTrackInfo(const CatalogSong& song) {
    TrackInfo info;
    info.albumName = song.albumTitle.value_or("");
    info.albumImageHref = artworkUrlString(song);
    info.artistName = song.artistName;
    // An absent, zero or negative duration becomes 0. Otherwise the seconds are truncated, so
    // 215.9 becomes 215.
    info.duration = song.duration && *song.duration > 0 ? static_cast<std::int64_t>(*song.duration) : 0;
    info.href = song.url.value_or("");
    info.name = song.title;
    info.isrc = song.isrc;
    info.appleMusicID = song.id;
    return info;
}

std::string AppleMusicSearchVendor::artworkUrlString(const CatalogSong& song) {
    if (!song.artworkURLTemplate) return {};
    std::string link = *song.artworkURLTemplate;
    // Each search starts again from the front. The search still ends because "100" contains no
    // placeholder, so "…/{w}x{h}bb.jpg" becomes "…/100x100bb.jpg".
    for (const std::string placeholder : {"{w}", "{h}"})
        for (auto at = link.find(placeholder); at != std::string::npos; at = link.find(placeholder))
            link.replace(at, placeholder.size(), "100");
    const auto parsed = URLComponents::parse(link);
    // A template that does not parse into a link with an authority yields an empty string rather
    // than the raw text.
    return parsed && parsed->hasAuthority ? parsed->string() : std::string();
}

void AppleMusicSearchVendor::fetchSongOrPlaylist(const std::string& urlString, ResultCompletion completion) {
    catalog_->requestAuthorization([self = shared_from_this(), urlString, completion = std::move(completion)](
                                       MusicAuthorizationStatus status) mutable {
        if (status == MusicAuthorizationStatus::authorized) {
            // The storefront is read from the link's path before the link's kind is known, and it
            // falls back to "us".
            const std::string storefront = AppleMusicSearchVendorHelpers::storefrontFrom(urlString);
            // The `return` leaves the lambda so that the fall-through completion below does not
            // also run.
            if (auto songId = AppleMusicSearchVendorHelpers::extractSongIDFrom(urlString))
                return self->fetchSong(*songId, storefront, std::move(completion));
            if (auto playlistId = AppleMusicSearchVendorHelpers::extractPlaylistIDFrom(urlString)) {
                auto market = AppleMusicSearchVendorHelpers::extractPlaylistMarketFrom(urlString);
                return self->fetchPlaylist(
                    *playlistId, storefront,
                    [market, completion = std::move(completion)](Result<PlaylistLookupResult> result) {
                        // The market from the link replaces the result's market only on success,
                        // and only when the link names one.
                        if (result.ok() && market) result->market = market;
                        completion(std::move(result));
                    });
            }
        }
        completion(makeError(SpotifyError::invalidURL));
    });
}

void AppleMusicSearchVendor::fetchSong(const std::string& id, const std::string& storefront,
                                       ResultCompletion completion) {
    catalog_->songsWithId(
        id, storefront, [completion = std::move(completion)](Result<std::vector<CatalogSong>> songs) {
            // Errors are passed on unchanged. An empty answer is a bad response, and only the
            // first song is used, with its title as the result's title.
            if (!songs.ok()) return completion(songs.error());
            if (songs->empty()) return completion(makeError(SpotifyError::invalidResponse));
            const CatalogSong& song = songs->front();
            completion(PlaylistLookupResult{song.title, std::nullopt, {makeTrackInfo(song)}});
        });
}

void AppleMusicSearchVendor::fetchPlaylist(const std::string& id, const std::string& storefront,
                                           ResultCompletion completion) {
    catalog_->playlistsWithId(
        id, storefront,
        [self = shared_from_this(),
         completion = std::move(completion)](Result<std::vector<CatalogPlaylist>> playlists) mutable {
            // As with songs, only the first playlist is read.
            if (!playlists.ok()) return completion(playlists.error());
            if (playlists->empty()) return completion(makeError(SpotifyError::invalidResponse));
            struct Paging {
                PlaylistLookupResult result;
                std::set<std::string> visited;
                // Starts at 1 because the first batch arrives inside the playlist itself.
                int batches = 1;
            };
            auto paging = std::make_shared<Paging>();
            const CatalogPlaylist& playlist = playlists->front();
            paging->result.title = playlist.name;
            // A playlist with no tracks relationship acts as an empty batch with no next link, so
            // it completes with just its title.
            const CatalogTrackBatch first = playlist.tracks.value_or(CatalogTrackBatch{});
            devlog("title = %s, initial track count = %zu", playlist.name.c_str(), first.items.size());
            appendSongs(first, paging->result.tracks);

            // The step is held through a weak_ptr inside itself, so it does not own itself in a
            // cycle. Each pending nextBatch completion holds a strong `keepStep`, which keeps the
            // step alive after this lambda returns.
            auto step = std::make_shared<std::function<void(CatalogTrackBatch)>>();
            *step = [self, paging, weakStep = std::weak_ptr(step),
                     completion](CatalogTrackBatch current) mutable {
                if (!current.next) return completion(std::move(paging->result));
                // Runs before any request, so with a limit of N, a next link seen after N batches
                // were read is refused, as is any link already followed.
                if (paging->visited.count(*current.next) || paging->batches >= kSongLookupMaximumPages) {
                    devlog("The playlist's batches do not end (%d read); refused", paging->batches);
                    return completion(makeError(SpotifyError::invalidResponse));
                }
                paging->visited.insert(*current.next);
                auto keepStep = weakStep.lock();
                self->catalog_->nextBatch(
                    current,
                    [paging, keepStep, completion](Result<std::optional<CatalogTrackBatch>> next) mutable {
                        if (!next.ok()) return completion(next.error());
                        // The catalogue saying there is no further batch also ends the paging with
                        // what was gathered.
                        if (!next.value()) return completion(std::move(paging->result));
                        ++paging->batches;
                        appendSongs(**next, paging->result.tracks);
                        devlog("Fetched %zu more tracks, total fetched = %zu", (*next)->items.size(),
                               paging->result.tracks.size());
                        (*keepStep)(std::move(**next));
                    });
            };
            (*step)(first);
        });
}

void AppleMusicSearchVendor::fetchNextPage(const std::string&, PageCompletion completion) {
    // The error is posted to the main queue rather than delivered inside this call.
    completeLater(std::move(completion), makeError(SpotifyError::methodNotImplented));
}

void AppleMusicSearchVendor::songIdForIsrc(const std::string& isrc,
                                           std::function<void(Result<std::string>)> completion,
                                           std::shared_ptr<MusicCatalog> catalog) {
    // The lambda captures the catalogue so it stays alive until authorisation answers, even when
    // it was created here.
    catalog = catalogOrDefault(std::move(catalog));
    catalog->requestAuthorization(
        [catalog, isrc, completion = std::move(completion)](MusicAuthorizationStatus status) {
            // Unlike fetchSongOrPlaylist, refused access here ends in `appleMusicNotAuthorised`.
            if (status != MusicAuthorizationStatus::authorized)
                return completion(makeError(SpotifyError::appleMusicNotAuthorised));
            // The storefront is always "us", whatever the song's own market.
            catalog->songsWithISRC(isrc, "us", [completion](Result<std::vector<CatalogSong>> songs) {
                if (!songs.ok()) return completion(songs.error());
                if (songs->empty()) {
                    devlog("!!Couldn't get id from result");
                    return completion(makeError(SpotifyError::invalidResponse));
                }
                completion(songs->front().id);
            });
        });
}

// ---- link rules

std::optional<std::string> AppleMusicSearchVendorHelpers::extractParameterValueWithUrl(
    const std::string& url, const std::string& parameterName) {
    const auto link = URLComponents::parse(url);
    if (!link || !link->queryItems) return std::nullopt;
    // The first query item with that name wins. An unparsable link, or one with no query, gives
    // none.
    for (const auto& item : *link->queryItems)
        if (item.name == parameterName) return item.value;
    return std::nullopt;
}

std::optional<std::string> AppleMusicSearchVendorHelpers::extractSongIDFrom(const std::string& text) {
    const auto link = URLComponents::parse(text);
    // The exact host only: a subdomain is someone else's site.
    if (!link || link->host.empty() || link->host != SongLookupConfiguration::current().appleMusicWebHost)
        return std::nullopt;
    return extractParameterValueWithUrl(text, "i");
}

std::optional<std::string> AppleMusicSearchVendorHelpers::extractPlaylistIDFrom(const std::string& text) {
    const auto found = playlistComponents(text);
    // The id is two components after "playlist", skipping one in between:
    // "/us/playlist/name/pl.abc" gives "pl.abc".
    if (!found || found->second + 2 >= found->first.size()) return std::nullopt;
    return found->first[found->second + 2];
}

std::optional<std::string> AppleMusicSearchVendorHelpers::extractPlaylistMarketFrom(const std::string& text) {
    const auto found = playlistComponents(text);
    // An index of at least 2 keeps the leading "/" from being taken as the market, so
    // "/playlist/…" names none.
    if (!found || found->second < 2) return std::nullopt;
    return uppercased(found->first[found->second - 1]);
}

bool AppleMusicSearchVendorHelpers::isApplePlaylistOrSongWithUrlString(const std::string& text) {
    return extractPlaylistIDFrom(text).has_value() || extractSongIDFrom(text).has_value();
}

std::string AppleMusicSearchVendorHelpers::storefrontFrom(const std::string& text) {
    const auto link = URLComponents::parse(text);
    if (link) {
        const auto components = pathComponents(link->path);
        // Only the first named path piece counts, and only when it is two letters. "/GB/album/…"
        // gives "gb", which the catalogue's lower-case storefront rule accepts.
        if (components.size() > 1 && components[1].size() == 2 &&
            std::isalpha(static_cast<unsigned char>(components[1][0])) &&
            std::isalpha(static_cast<unsigned char>(components[1][1]))) {
            std::string storefront = components[1];
            for (char& c : storefront)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            return storefront;
        }
    }
    return "us";
}

}  // namespace tickora
