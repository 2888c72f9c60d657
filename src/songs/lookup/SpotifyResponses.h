// The records the streaming service's Web API answers are read into. Search,
// tracks and playlist answers are read with snake-case key conversion (ask for
// `durationMs`, the wire says duration_ms); the audio features and the error body
// are read with their keys as they stand, since their field names are the wire
// keys themselves.
//
// Every field is required unless optional; a missing or mistyped one makes the
// whole answer undecodable. Besides the kinds, the values that later enter
// found songs are held to their ranges here, so one bad value refuses the answer
// rather than leaking into a preset.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/JsonDecoder.h"

namespace tickora {

struct ExternalId {
    std::string isrc;
    static ExternalId decode(const JsonNode& node);
};

struct ExternalUrl {
    std::string spotify;
    static ExternalUrl decode(const JsonNode& node);
};

struct Artist {
    ExternalUrl externalUrls;
    std::string href;
    std::string id;
    std::string name;
    std::string type;
    std::string uri;
    static Artist decode(const JsonNode& node);
};

struct AlbumImage {
    std::int64_t height = 0;
    std::string url;
    std::int64_t width = 0;
    static AlbumImage decode(const JsonNode& node);
};

struct Album {
    std::optional<std::string> albumGroup;
    std::string albumType;
    std::vector<Artist> artists;
    ExternalUrl externalUrls;
    std::string href;
    std::string id;
    std::vector<AlbumImage> images;
    std::string name;
    std::string type;
    std::string uri;
    static Album decode(const JsonNode& node);
};

struct SpotifyTrack {
    Album album;
    std::vector<Artist> artists;
    std::int64_t durationMs = 0;
    ExternalId externalIds;
    ExternalUrl externalUrls;
    std::string href;
    std::string id;
    std::string name;
    std::optional<std::string> previewUrl;
    std::string type;
    std::string uri;
    static SpotifyTrack decode(const JsonNode& node);
};

struct TrackResponse {
    std::string href;
    std::vector<SpotifyTrack> items;
    std::int64_t limit = 0;
    std::optional<std::string> next;
    std::int64_t offset = 0;
    std::optional<std::string> previous;
    std::int64_t total = 0;
    static TrackResponse decode(const JsonNode& node);
};

struct SpotifyAPIResponse {
    TrackResponse tracks;
    static SpotifyAPIResponse decode(const JsonNode& node);
};

struct TracksAPIResponse {
    std::vector<SpotifyTrack> tracks;
    static TracksAPIResponse decode(const JsonNode& node);
};

struct PlaylistTrack {
    SpotifyTrack track;
    static PlaylistTrack decode(const JsonNode& node);
};

struct PlaylistTracks {
    std::vector<PlaylistTrack> items;
    std::optional<std::string> next;
    static PlaylistTracks decode(const JsonNode& node);
};

struct PlaylistResponse {
    std::string name;
    std::string id;
    PlaylistTracks tracks;
    static PlaylistResponse decode(const JsonNode& node);
};

// Read without key conversion.
struct AudioFeatures {
    std::int64_t key = 0;
    std::int64_t mode = 0;
    float tempo = 0;
    std::int64_t time_signature = 0;
    float acousticness = 0;
    std::string analysis_url;
    float danceability = 0;
    std::int64_t duration_ms = 0;
    float energy = 0;
    std::string id;
    float instrumentalness = 0;
    float liveness = 0;
    float loudness = 0;
    float speechiness = 0;
    std::string track_href;
    std::string type;
    std::string uri;
    float valence = 0;
    static AudioFeatures decode(const JsonNode& node);
    // What a song gets when the service gave no features for it: the tempo still
    // to be fetched elsewhere, key C minor, one beat per bar.
    static AudioFeatures defaults();
};

struct AudioFeaturesResponse {
    std::vector<AudioFeatures> audio_features;
    static AudioFeaturesResponse decode(const JsonNode& node);
};

struct ErrorDetail {
    std::int64_t status = 0;
    std::string message;
    static ErrorDetail decode(const JsonNode& node);
};

struct SpotifyAPIError {
    ErrorDetail error;
    static SpotifyAPIError decode(const JsonNode& node);
};

}  // namespace tickora
