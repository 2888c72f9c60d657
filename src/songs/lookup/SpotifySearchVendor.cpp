// The request step, search, tracks and audio features of the streaming client.
#include "songs/lookup/SpotifySearchVendor.h"

#include <map>

#include "platform/DevLog.h"
#include "platform/URLComponents.h"
#include "platform/data/UserDefaults.h"
#include "platform/net/FormEncoding.h"
#include "platform/net/HttpClient.h"
#include "songs/lookup/CompleteLater.h"

namespace tickora {
namespace {

// fetchTracks sends at most this many ids per /v1/tracks request. For example, 120 ids go out as
// 50, 50 and 20.
constexpr std::size_t kTracksPerRequest = 50;

// "a,b,c"
std::string joined(const std::vector<std::string>& ids) {
    std::string text;
    for (const auto& id : ids) {
        // A comma goes only between ids. One id gives "a", and an empty list gives "".
        if (!text.empty()) text += ",";
        text += id;
    }
    return text;
}

bool allValidIds(const std::vector<std::string>& ids) {
    // An empty list counts as valid; a single bad id refuses the whole list.
    for (const auto& id : ids)
        if (!isValidServiceId(id)) return false;
    return true;
}

}  // namespace

std::shared_ptr<SpotifySearchVendor> SpotifySearchVendor::init() {
    // Uses the app's standard store and the current lookup configuration. make lets other code
    // pass its own store and configuration.
    return make(UserDefaults::standardUserDefaults(), SongLookupConfiguration::current());
}

std::shared_ptr<SpotifySearchVendor> SpotifySearchVendor::make(KeyValueStore& userDefaults,
                                                               SongLookupConfiguration configuration) {
    // The vendor is always owned by a shared_ptr, because its methods call shared_from_this, which
    // needs an owning shared_ptr to exist.
    return std::shared_ptr<SpotifySearchVendor>(
        new SpotifySearchVendor(userDefaults, std::move(configuration)));
}

SpotifySearchVendor::SpotifySearchVendor(KeyValueStore& userDefaults, SongLookupConfiguration configuration)
    : tokenManager(SpotifyTokenManager::make(userDefaults, configuration)),
      configuration_(std::move(configuration)) {}

std::string SpotifySearchVendor::marketItem(bool leadingAmpersand) const {
    // With no search market set, the item is empty and the request carries no market parameter.
    if (!searchMarket) return {};
    // The market may come from a pasted link: encoded, it stays one value.
    const std::string item = "market=" + percentEncodeFormValue(*searchMarket);
    // If the market is "DE", true gives "&market=DE", to be appended after other parameters, and
    // false gives "market=DE&", to be placed before "ids=".
    return leadingAmpersand ? "&" + item : item + "&";
}

void SpotifySearchVendor::data(const std::string& urlString, BodyCompletion completion) {
    // Passes tokenFailed, which a 401 answer sets, so the next call asks the token manager with
    // that flag set. Any token failure is reported as SpotifyError::tokenFailed, and the manager's
    // own error is dropped.
    tokenManager->getAccessToken(tokenFailed, [self = shared_from_this(), urlString,
                                               completion =
                                                   std::move(completion)](Result<std::string> token) mutable {
        if (!token.ok()) return completion(makeError(SpotifyError::tokenFailed));
        // Cleared as soon as a token is obtained, before the request is even sent.
        self->tokenFailed = false;
        // Only https on the Web API host: a paging link of an answer may point anywhere.
        if (!URLComponents::parse(urlString) ||
            !isLinkOnRoot(urlString, self->configuration_.spotifyWebAPIRoot)) {
            devlog(">S> invalid URL: %s", urlString.c_str());
            return completion(makeError(SpotifyError::invalidURL));
        }
        auto request = HttpRequest::get(urlString);
        request.timeoutInterval = self->configuration_.spotifyTimeout;
        // Each answer body is capped at kSongLookupMaximumAnswerBytes.
        request.maximumResponseBytes = kSongLookupMaximumAnswerBytes;
        request.setBearerToken(token.value());
        HttpClient::shared().send(
            std::move(request), [self, completion = std::move(completion)](Result<HttpResponse> response) {
                if (!response.ok()) return completion(response.error());
                const int status = response->statusCode;
                // Any 2xx status hands back the raw body; decoding is left to each caller.
                if (status >= 200 && status <= 299) {
                    self->tokenFailed = false;
                    return completion(std::move(response->body));
                }
                // A 401 sets tokenFailed for the next request. It is reported in the token
                // manager's domain with code 401 and the service's message, read with a plain
                // JsonDecoder. An unreadable 401 body becomes invalidResponse.
                if (status == 401) {
                    devlog(">S> data(fromUrlString - response code %d)", status);
                    self->tokenFailed = true;
                    auto body = JsonDecoder().decode<SpotifyAPIError>(response->body);
                    if (!body.ok()) return completion(makeError(SpotifyError::invalidResponse));
                    return completion(Error(kSpotifyTokenManagerErrorDomain, 401, body->error.message));
                }
                devlog(">S> data(fromUrlString - failed with response code %d), and url:\n %s", status,
                       HttpClient::redactedURL(response->url).c_str());
                // Any other status, such as 404 or 500, becomes invalidErrorResponse; the status
                // itself is only logged, with the URL redacted.
                completion(makeError(SpotifyError::invalidErrorResponse));
            });
    });
}

// Returns the page's tracks paired with its next link, which is empty on the last page. Any decode
// failure becomes invalidResponse.
Result<std::pair<std::vector<SpotifyTrack>, std::optional<std::string>>>
SpotifySearchVendor::decodeSearchPage(const JsonDecoder& decoder, const std::string& body) {
    auto page = decoder.decode<SpotifyAPIResponse>(body);
    if (page.ok()) return std::make_pair(std::move(page->tracks.items), std::move(page->tracks.next));
    devlog(">S>!!!! decode failed, error: %s", page.error().localizedDescription.c_str());
    // The body may be anything a server sent; a little of it is enough to see what.
    devlog("%s", body.substr(0, 2048).c_str());
    return makeError(SpotifyError::invalidResponse);
}

void SpotifySearchVendor::searchTracks(const std::string& query, int limit, PageCompletion completion) {
    // The query is encoded with the unreserved set only, so that "&" or "=" in
    // a search text stay part of it instead of adding request parameters.
    const std::string url = apiURL("/v1/search?type=track" + marketItem(true) +
                                   "&limit=" + std::to_string(limit) + "&q=" + percentEncodeFormValue(query));
    // The limit goes into the URL as a plain number. The returned SearchPage carries the next link
    // for fetchNextPage.
    searchPage(url, std::move(completion));
}

void SpotifySearchVendor::fetchNextPage(const std::string& url, PageCompletion completion) {
    // The URL is a next link from an earlier page; data refuses it unless it is https on the Web
    // API host.
    searchPage(url, std::move(completion));
}

// Reads one page, then has makeTrackInfos fetch audio features for its tracks. The page's next
// link is kept aside and put into the SearchPage with the finished songs.
void SpotifySearchVendor::searchPage(const std::string& url, PageCompletion completion) {
    data(url,
         [self = shared_from_this(), completion = std::move(completion)](Result<std::string> body) mutable {
             if (!body.ok()) return completion(body.error());
             auto page = decodeSearchPage(self->decoder, body.value());
             if (!page.ok()) return completion(page.error());
             auto next = std::move(page->second);
             self->makeTrackInfos(std::move(page->first),
                                  [completion = std::move(completion),
                                   next = std::move(next)](Result<std::vector<TrackInfo>> tracks) {
                                      if (!tracks.ok()) return completion(tracks.error());
                                      completion(SearchPage{std::move(tracks.value()), next});
                                  });
         });
}

// The first album image and first artist are used, with "" and "?" when none exist. Duration is
// truncated to whole seconds, so 215,999 ms becomes 215. The web link is built from the player
// host and the id, and is empty if it does not parse.
TrackInfo SpotifySearchVendor::makeTrackInfo(const SpotifyTrack& track, const AudioFeatures& features) const {
    TrackInfo info;
    info.albumName = track.album.name;
    info.albumImageHref = track.album.images.empty() ? "" : track.album.images.front().url;
    info.artistName = track.artists.empty() ? "?" : track.artists.front().name;
    info.duration = track.durationMs / 1000;
    info.href = track.href;
    info.name = track.name;
    const std::string webLink = "https://" + configuration_.spotifyWebPlayerHost + "/track/" + track.id;
    const auto parsed = URLComponents::parse(webLink);
    info.spotifyUrl = parsed ? parsed->string() : "";
    info.key = features.key;
    info.mode = features.mode;
    info.tempo = features.tempo;
    info.timeSignature = features.time_signature;
    info.isrc = track.externalIds.isrc;
    info.previewUrl = track.previewUrl;
    info.spotifyId = track.id;
    return info;
}

// Makes one audio-features request for all the given tracks, so the id count is the page size or
// at most one 50-id chunk. The songs keep the order of `tracks`.
void SpotifySearchVendor::makeTrackInfos(std::vector<SpotifyTrack> tracks, TracksCompletion completion) {
    std::vector<std::string> ids;
    for (const auto& track : tracks) ids.push_back(track.id);
    const std::string url = apiURL("/v1/audio-features?" + marketItem(false) + "ids=" + joined(ids));
    // Any invalid id, or a URL that does not parse, is refused as invalidAudioFeaturesURL before a
    // token is fetched.
    if (!allValidIds(ids) || !URLComponents::parse(url))
        return completeLater(std::move(completion), makeError(SpotifyError::invalidAudioFeaturesURL));

    // Sends its own request rather than going through data, so a non-2xx answer does not fail the
    // call, and a 401 here never sets tokenFailed.
    tokenManager->getAccessToken(
        tokenFailed, [self = shared_from_this(), url, tracks = std::move(tracks),
                      completion = std::move(completion)](Result<std::string> token) mutable {
            if (!token.ok()) return completion(makeError(SpotifyError::tokenFailed));
            self->tokenFailed = false;
            auto request = HttpRequest::get(url);
            request.timeoutInterval = self->configuration_.spotifyTimeout;
            request.maximumResponseBytes = kSongLookupMaximumAnswerBytes;
            request.setBearerToken(token.value());
            HttpClient::shared().send(
                std::move(request), [self, tracks = std::move(tracks),
                                     completion = std::move(completion)](Result<HttpResponse> response) {
                    // Only a transport failure, with no response at all, fails the call; every
                    // answered request yields songs.
                    if (!response.ok()) return completion(response.error());
                    // The status is not looked at: an error body simply does not decode,
                    // and the songs then get their tempo from the statistics service.
                    auto answer = JsonDecoder().decode<AudioFeaturesResponse>(response->body);
                    std::map<std::string, AudioFeatures> byId;
                    if (answer.ok())
                        for (auto& features : answer->audio_features)
                            byId.emplace(features.id, std::move(features));
                    std::vector<TrackInfo> infos;
                    infos.reserve(tracks.size());
                    // Matched by id, so a short or reordered list cannot give a song another's tempo.
                    for (const auto& track : tracks) {
                        const auto found = byId.find(track.id);
                        infos.push_back(self->makeTrackInfo(
                            track, found != byId.end() ? found->second : AudioFeatures::defaults()));
                    }
                    completion(std::move(infos));
                });
        });
}

void SpotifySearchVendor::fetchTracks(const std::vector<std::string>& ids, TracksCompletion completion) {
    // An empty id list completes with an empty list and makes no request.
    if (ids.empty())
        return completeLater(std::move(completion), Result<std::vector<TrackInfo>>(std::vector<TrackInfo>{}));
    // Ids are checked before any request, so one invalid id fails the whole call as invalidURL.
    if (!allValidIds(ids)) return completeLater(std::move(completion), makeError(SpotifyError::invalidURL));
    auto chunks = std::make_shared<std::vector<std::vector<std::string>>>();
    for (std::size_t start = 0; start < ids.size(); start += kTracksPerRequest)
        chunks->emplace_back(
            ids.begin() + static_cast<std::ptrdiff_t>(start),
            ids.begin() + static_cast<std::ptrdiff_t>(std::min(ids.size(), start + kTracksPerRequest)));
    // Chunks are fetched one after another into one shared list, so the songs come back in the
    // order of `ids`.
    fetchTrackChunks(chunks, 0, std::make_shared<std::vector<TrackInfo>>(), std::move(completion));
}

void SpotifySearchVendor::fetchTrackChunks(std::shared_ptr<std::vector<std::vector<std::string>>> chunks,
                                           std::size_t index,
                                           std::shared_ptr<std::vector<TrackInfo>> gathered,
                                           TracksCompletion completion) {
    // All chunks are done, and the gathered songs go to the caller in a single call.
    if (index == chunks->size()) return completion(std::move(*gathered));
    const std::string url = apiURL("/v1/tracks?" + marketItem(false) + "ids=" + joined((*chunks)[index]));
    data(url, [self = shared_from_this(), chunks, index, gathered,
               completion = std::move(completion)](Result<std::string> body) mutable {
        if (!body.ok()) return completion(body.error());
        auto answer = self->decoder.decode<TracksAPIResponse>(body.value());
        // The decoder's own error is dropped; every decode failure is reported as invalidResponse.
        if (!answer.ok()) return completion(makeError(SpotifyError::invalidResponse));
        self->makeTrackInfos(std::move(answer->tracks),
                             [self, chunks, index, gathered, completion = std::move(completion)](
                                 Result<std::vector<TrackInfo>> infos) mutable {
                                 if (!infos.ok()) return completion(infos.error());
                                 for (auto& info : infos.value()) gathered->push_back(std::move(info));
                                 // The next chunk starts only after this chunk's features arrive.
                                 // If any chunk fails, the songs already gathered are discarded.
                                 self->fetchTrackChunks(chunks, index + 1, gathered, std::move(completion));
                             });
    });
}

// ---- link recognisers

std::string SpotifySearchVendorHelpers::playlistMarker() {
    return "." + SongLookupConfiguration::current().spotifyDomainName + "/playlist";
}

std::string SpotifySearchVendorHelpers::trackMarker() {
    // The marker is the web player host followed by "/track/", so only links on that exact host
    // count as songs.
    return SongLookupConfiguration::current().spotifyWebPlayerHost + "/track/";
}

bool SpotifySearchVendorHelpers::isSpotifyPlaylistOrSongWithUrlString(const std::string& text) {
    // Both tests match the marker anywhere in the text, not only at its start.
    return isSpotifyPlaylistWithUrlString(text) || isSpotifySongWithUrlString(text);
}

bool SpotifySearchVendorHelpers::isSpotifySongWithUrlString(const std::string& text) {
    return text.find(trackMarker()) != std::string::npos;
}

bool SpotifySearchVendorHelpers::isSpotifyPlaylistWithUrlString(const std::string& text) {
    return text.find(playlistMarker()) != std::string::npos;
}

bool SpotifySearchVendorHelpers::isSpotifySongWithUrl(const URLComponents& link) {
    // The parsed link is turned back into text and goes through the same substring test.
    return isSpotifySongWithUrlString(link.string());
}

bool SpotifySearchVendorHelpers::isSpotifyPlaylistWithUrl(const URLComponents& link) {
    return isSpotifyPlaylistWithUrlString(link.string());
}

}  // namespace tickora
