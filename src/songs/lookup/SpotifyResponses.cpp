// Reading the streaming service's answers, with the ranges a found song relies on.
#include "songs/lookup/SpotifyResponses.h"

#include <cmath>

#include "songs/lookup/TrackInfo.h"

namespace tickora {
namespace {

// A day; no song comes near it, and its seconds stay far inside every integer.
constexpr std::int64_t kMaximumDurationMs = 24LL * 3600 * 1000;

// Reads the value, then marks the member as failed with dataCorrupted if it lies outside [lowest,
// highest]. The value is still returned, but the recorded failure makes the whole answer
// undecodable. The negated form `!(value >= lowest && value <= highest)` also refuses a float NaN,
// because every comparison with NaN is false.
template <typename T>
T decodeInRange(const JsonNode& node, const char* key, T lowest, T highest) {
    const T value = node.decode<T>(key);
    if (!(value >= lowest && value <= highest))
        node.member(key).fail(JSONDecodingErrorCode::dataCorrupted, "Value out of range");
    return value;
}

}  // namespace

ExternalId ExternalId::decode(const JsonNode& node) {
    // The ISRC is required. One track on a page whose external ids lack it refuses the whole page,
    // not just that track.
    return {node.decode<std::string>("isrc")};
}

ExternalUrl ExternalUrl::decode(const JsonNode& node) {
    return {node.decode<std::string>("spotify")};
}

Artist Artist::decode(const JsonNode& node) {
    return {node.decode<ExternalUrl>("externalUrls"), node.decode<std::string>("href"),
            node.decode<std::string>("id"),           node.decode<std::string>("name"),
            node.decode<std::string>("type"),         node.decode<std::string>("uri")};
}

AlbumImage AlbumImage::decode(const JsonNode& node) {
    return {node.decode<std::int64_t>("height"), node.decode<std::string>("url"),
            node.decode<std::int64_t>("width")};
}

Album Album::decode(const JsonNode& node) {
    Album album;
    // albumGroup may be absent; every other album field must be present with its kind.
    album.albumGroup = node.decodeIfPresent<std::string>("albumGroup");
    album.albumType = node.decode<std::string>("albumType");
    album.artists = node.decode<std::vector<Artist>>("artists");
    album.externalUrls = node.decode<ExternalUrl>("externalUrls");
    album.href = node.decode<std::string>("href");
    album.id = node.decode<std::string>("id");
    album.images = node.decode<std::vector<AlbumImage>>("images");
    album.name = node.decode<std::string>("name");
    album.type = node.decode<std::string>("type");
    album.uri = node.decode<std::string>("uri");
    return album;
}

SpotifyTrack SpotifyTrack::decode(const JsonNode& node) {
    SpotifyTrack track;
    track.album = node.decode<Album>("album");
    track.artists = node.decode<std::vector<Artist>>("artists");
    // The range is 0 to 86,400,000 ms. makeTrackInfo divides by 1000, so a found song's duration
    // is at most 86,400 seconds.
    track.durationMs = decodeInRange<std::int64_t>(node, "durationMs", 0, kMaximumDurationMs);
    track.externalIds = node.decode<ExternalId>("externalIds");
    track.externalUrls = node.decode<ExternalUrl>("externalUrls");
    track.href = node.decode<std::string>("href");
    track.id = node.decode<std::string>("id");
    track.name = node.decode<std::string>("name");
    // The preview link may be absent or null; it is copied into TrackInfo as an optional.
    track.previewUrl = node.decodeIfPresent<std::string>("previewUrl");
    track.type = node.decode<std::string>("type");
    track.uri = node.decode<std::string>("uri");
    return track;
}

TrackResponse TrackResponse::decode(const JsonNode& node) {
    TrackResponse page;
    page.href = node.decode<std::string>("href");
    page.items = node.decode<std::vector<SpotifyTrack>>("items");
    page.limit = node.decode<std::int64_t>("limit");
    // next and previous are optional because the last and first pages have none. A missing next is
    // what ends paging.
    page.next = node.decodeIfPresent<std::string>("next");
    page.offset = node.decode<std::int64_t>("offset");
    page.previous = node.decodeIfPresent<std::string>("previous");
    page.total = node.decode<std::int64_t>("total");
    return page;
}

SpotifyAPIResponse SpotifyAPIResponse::decode(const JsonNode& node) {
    return {node.decode<TrackResponse>("tracks")};
}

TracksAPIResponse TracksAPIResponse::decode(const JsonNode& node) {
    return {node.decode<std::vector<SpotifyTrack>>("tracks")};
}

PlaylistTrack PlaylistTrack::decode(const JsonNode& node) {
    return {node.decode<SpotifyTrack>("track")};
}

PlaylistTracks PlaylistTracks::decode(const JsonNode& node) {
    // Here too next is optional, and its absence ends fetchPlaylist's paging loop.
    return {node.decode<std::vector<PlaylistTrack>>("items"), node.decodeIfPresent<std::string>("next")};
}

PlaylistResponse PlaylistResponse::decode(const JsonNode& node) {
    return {node.decode<std::string>("name"), node.decode<std::string>("id"),
            node.decode<PlaylistTracks>("tracks")};
}

// Only key, mode, tempo and time_signature are range-checked, because these four are the ones
// makeTrackInfo copies into a found song. The rest are only checked for their kind.
AudioFeatures AudioFeatures::decode(const JsonNode& node) {
    AudioFeatures f;
    // The service writes -1 for a key it could not detect; the found song shows that as C.
    f.key = decodeInRange<std::int64_t>(node, "key", -1, 11);
    f.mode = decodeInRange<std::int64_t>(node, "mode", 0, 1);
    f.tempo = decodeInRange<float>(node, "tempo", 0.0f, 1000.0f);
    f.time_signature = decodeInRange<std::int64_t>(node, "time_signature", 0, 64);
    f.acousticness = node.decode<float>("acousticness");
    f.analysis_url = node.decode<std::string>("analysis_url");
    f.danceability = node.decode<float>("danceability");
    f.duration_ms = node.decode<std::int64_t>("duration_ms");
    f.energy = node.decode<float>("energy");
    f.id = node.decode<std::string>("id");
    f.instrumentalness = node.decode<float>("instrumentalness");
    f.liveness = node.decode<float>("liveness");
    f.loudness = node.decode<float>("loudness");
    f.speechiness = node.decode<float>("speechiness");
    f.track_href = node.decode<std::string>("track_href");
    f.type = node.decode<std::string>("type");
    f.uri = node.decode<std::string>("uri");
    f.valence = node.decode<float>("valence");
    return f;
}

// Key and mode stay 0 from their member initialisers, and id stays empty. Only tempo and time
// signature are set.
AudioFeatures AudioFeatures::defaults() {
    AudioFeatures f;
    f.tempo = kTrackUnknownTempoMark;
    f.time_signature = 1;
    return f;
}

AudioFeaturesResponse AudioFeaturesResponse::decode(const JsonNode& node) {
    // The key "audio_features" is written as the wire has it, since these answers are read without
    // key conversion.
    return {node.decode<std::vector<AudioFeatures>>("audio_features")};
}

ErrorDetail ErrorDetail::decode(const JsonNode& node) {
    // Status and message are both required. A 401 body without a message fails to decode, and data
    // then reports invalidResponse instead of the service's text.
    return {node.decode<std::int64_t>("status"), node.decode<std::string>("message")};
}

SpotifyAPIError SpotifyAPIError::decode(const JsonNode& node) {
    return {node.decode<ErrorDetail>("error")};
}

}  // namespace tickora
