// Requests to the catalogue's web API and the reading of its resources.
#include "songs/lookup/MusicCatalogWebClient.h"

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/net/Credentials.h"
#include "platform/net/FormEncoding.h"
#include "platform/net/HttpClient.h"
#include "platform/net/JsonDecoder.h"
#include "songs/lookup/CompleteLater.h"
#include "songs/lookup/SpotifyError.h"

namespace tickora {
namespace {

// The error domain used for non-2xx answers; the error's code is the HTTP status.
inline constexpr const char* kMusicCatalogErrorDomain = "MusicCatalogError";
// 24 hours in milliseconds (86,400,000), the upper bound a song's duration may have.
constexpr std::int64_t kMaximumDurationMillis = 24LL * 3600 * 1000;

// Exactly two lower-case letters: "US" or "usa" is refused before any request is built.
bool isStorefront(const std::string& text) {
    return text.size() == 2 && std::islower(static_cast<unsigned char>(text[0])) &&
           std::islower(static_cast<unsigned char>(text[1]));
}

CatalogSong decodeSong(const JsonNode& resource) {
    CatalogSong song;
    // `id`, `name` and `artistName` are required and decoded with `decode`; the other attributes
    // are optional, read with decodeIfPresent, and stay empty when missing.
    song.id = resource.decode<std::string>("id");
    const JsonNode attributes = resource.member("attributes");
    song.title = attributes.decode<std::string>("name");
    song.albumTitle = attributes.decodeIfPresent<std::string>("albumName");
    song.artistName = attributes.decode<std::string>("artistName");
    if (auto millis = attributes.decodeIfPresent<std::int64_t>("durationInMillis")) {
        // A value below zero or above the bound is reported through `fail` as corrupted data.
        if (*millis < 0 || *millis > kMaximumDurationMillis)
            attributes.member("durationInMillis")
                .fail(JSONDecodingErrorCode::dataCorrupted, "Value out of range");
        song.duration = static_cast<double>(*millis) / 1000.0;
    }
    song.url = attributes.decodeIfPresent<std::string>("url");
    song.isrc = attributes.decodeIfPresent<std::string>("isrc");
    // The artwork object is checked first, and its `url` is itself optional.
    if (attributes.decodeIfPresent<nlohmann::json>("artwork"))
        song.artworkURLTemplate = attributes.member("artwork").decodeIfPresent<std::string>("url");
    return song;
}

CatalogTrack decodeTrack(const JsonNode& resource) {
    CatalogTrack track;
    // Only type "songs" is decoded in full. Other entries keep just their id and are later skipped
    // by the vendor.
    track.isSong = resource.decode<std::string>("type") == "songs";
    if (track.isSong)
        track.song = decodeSong(resource);
    else
        track.song.id = resource.decode<std::string>("id");
    return track;
}

CatalogTrackBatch decodeBatch(const JsonNode& node) {
    CatalogTrackBatch batch;
    for (const JsonNode& resource : node.member("data").elements())
        batch.items.push_back(decodeTrack(resource));
    // A missing `next` leaves it empty, which ends the vendor's paging.
    batch.next = node.decodeIfPresent<std::string>("next");
    return batch;
}

std::vector<CatalogSong> decodeSongs(const JsonNode& root) {
    std::vector<CatalogSong> songs;
    for (const JsonNode& resource : root.member("data").elements()) songs.push_back(decodeSong(resource));
    return songs;
}

std::vector<CatalogPlaylist> decodePlaylists(const JsonNode& root) {
    std::vector<CatalogPlaylist> playlists;
    for (const JsonNode& resource : root.member("data").elements()) {
        CatalogPlaylist playlist;
        playlist.id = resource.decode<std::string>("id");
        playlist.name = resource.member("attributes").decode<std::string>("name");
        // Tracks are optional at both levels; without them the playlist's `tracks` stays empty.
        if (resource.decodeIfPresent<nlohmann::json>("relationships")) {
            const JsonNode relationships = resource.member("relationships");
            if (relationships.decodeIfPresent<nlohmann::json>("tracks"))
                playlist.tracks = decodeBatch(relationships.member("tracks"));
        }
        playlists.push_back(std::move(playlist));
    }
    return playlists;
}

}  // namespace

MusicCatalogWebClient::MusicCatalogWebClient(SongLookupConfiguration configuration)
    : configuration_(std::move(configuration)) {}

void MusicCatalogWebClient::requestAuthorization(std::function<void(MusicAuthorizationStatus)> completion) {
    // Only the presence of the token is checked, not its validity. The answer is still posted to
    // the main queue, so it always arrives after this call returns.
    const bool hasToken = Credentials::lookup(kAppleMusicTokenCredential).has_value();
    DispatchQueue::main().async([completion = std::move(completion), hasToken] {
        completion(hasToken ? MusicAuthorizationStatus::authorized : MusicAuthorizationStatus::denied);
    });
}

void MusicCatalogWebClient::get(const std::string& url, Completion<std::string> completion) {
    // This check runs before the token is read, so an address off the API root, such as an
    // absolute next link on another host, is refused and no bearer token is attached to it.
    if (!isLinkOnRoot(url, configuration_.appleMusicAPIRoot)) {
        devlog("Refused a catalogue address off its host: %s", HttpClient::redactedURL(url).c_str());
        return completeLater(std::move(completion), makeError(SpotifyError::invalidURL));
    }
    auto token = Credentials::require(kAppleMusicTokenCredential);
    if (!token.ok()) return completeLater(std::move(completion), token.error());
    auto request = HttpRequest::get(url);
    request.timeoutInterval = configuration_.appleMusicTimeout;
    // The timeout and the answer size cap apply to every catalogue request.
    request.maximumResponseBytes = kSongLookupMaximumAnswerBytes;
    request.setBearerToken(token.value());
    HttpClient::shared().send(
        std::move(request), [completion = std::move(completion)](Result<HttpResponse> response) {
            if (!response.ok()) return completion(response.error());
            // A non-2xx answer becomes an error carrying the status, for example 404 with its
            // localised text.
            if (!response->isSuccess())
                return completion(Error(kMusicCatalogErrorDomain, response->statusCode,
                                        HttpResponse::localizedStringForStatusCode(response->statusCode)));
            completion(std::move(response->body));
        });
}

void MusicCatalogWebClient::songsWithId(const std::string& id, const std::string& storefront,
                                        Completion<std::vector<CatalogSong>> completion) {
    // The id and storefront are concatenated raw into the path and query, so both are checked
    // first and a bad one ends in `invalidURL` without a request.
    if (!isValidServiceId(id) || !isStorefront(storefront))
        return completeLater(std::move(completion), makeError(SpotifyError::invalidURL));
    getSongs(configuration_.appleMusicAPIRoot + "/v1/catalog/" + storefront + "/songs?ids=" + id,
             std::move(completion));
}

void MusicCatalogWebClient::songsWithISRC(const std::string& isrc, const std::string& storefront,
                                          Completion<std::vector<CatalogSong>> completion) {
    if (!isValidISRC(isrc) || !isStorefront(storefront))
        return completeLater(std::move(completion), makeError(SpotifyError::invalidURL));
    getSongs(
        configuration_.appleMusicAPIRoot + "/v1/catalog/" + storefront + "/songs?filter%5Bisrc%5D=" + isrc,
        std::move(completion));
}

void MusicCatalogWebClient::getSongs(const std::string& url,
                                     Completion<std::vector<CatalogSong>> completion) {
    get(url, [completion = std::move(completion)](Result<std::string> body) {
        if (!body.ok()) return completion(body.error());
        completion(JsonDecoder().decode<std::vector<CatalogSong>>(body.value(), decodeSongs));
    });
}

void MusicCatalogWebClient::playlistsWithId(const std::string& id, const std::string& storefront,
                                            Completion<std::vector<CatalogPlaylist>> completion) {
    if (!isValidServiceId(id) || !isStorefront(storefront))
        return completeLater(std::move(completion), makeError(SpotifyError::invalidURL));
    get(configuration_.appleMusicAPIRoot + "/v1/catalog/" + storefront + "/playlists/" + id +
            "?include=tracks",
        [completion = std::move(completion)](Result<std::string> body) {
            if (!body.ok()) return completion(body.error());
            completion(JsonDecoder().decode<std::vector<CatalogPlaylist>>(body.value(), decodePlaylists));
        });
}

void MusicCatalogWebClient::nextBatch(const CatalogTrackBatch& batch,
                                      Completion<std::optional<CatalogTrackBatch>> completion) {
    // With no next link, success with an empty batch is posted and nothing is sent.
    if (!batch.next) {
        return completeLater(std::move(completion),
                             Result<std::optional<CatalogTrackBatch>>(std::optional<CatalogTrackBatch>()));
    }
    // The service writes its next links as paths on its own host.
    const std::string& next = *batch.next;
    // "/v1/catalog/us/playlists/x/tracks?offset=100" becomes the API root plus that path. Any
    // other link is used as written, and `get` then checks it against the root.
    const std::string url =
        !next.empty() && next.front() == '/' ? configuration_.appleMusicAPIRoot + next : next;
    get(url, [completion = std::move(completion)](Result<std::string> body) {
        if (!body.ok()) return completion(body.error());
        // A decoding failure is passed on as the error; a decoded batch is wrapped as present.
        auto decoded = JsonDecoder().decode<CatalogTrackBatch>(body.value(), decodeBatch);
        if (!decoded.ok()) return completion(decoded.error());
        completion(std::optional<CatalogTrackBatch>(std::move(decoded.value())));
    });
}

}  // namespace tickora
