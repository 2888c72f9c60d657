// The song-statistics client: asks the statistics service for the audio analysis
// of songs found on the streaming service and fills their tempo, key, mode and
// time signature in; also reads the account's usage this month and last.
//
// All requests of the program go through one shared limiter, at most seven a
// second. The account key is the user's ("tickoraStats" in the credentials);
// without it a request fails naming the key and nothing is sent. Operations
// complete on the main queue.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/JsonDecoder.h"
#include "songs/lookup/RateLimiter.h"
#include "songs/lookup/SongLookupConfiguration.h"
#include "songs/lookup/TrackInfo.h"

namespace tickora {

inline constexpr const char* kSongStatsAPIManagerErrorDomain = "SongStatsAPIManagerError";
// The user-action counter of successful fetches; the diagnostics page shows it.
inline constexpr const char* kSongStatsDetailsFetchedKey = "songStatsDetailsFetched";

struct SongStatsTrackInfo {
    std::optional<std::string> songstatsTrackId;
    std::optional<std::string> title;
    static SongStatsTrackInfo decode(const JsonNode& node);
};

struct AudioAnalysisEntry {
    std::string key;
    std::string value;
    static AudioAnalysisEntry decode(const JsonNode& node);
};

struct SongStatsResponse {
    std::string result;
    std::string message;
    SongStatsTrackInfo trackInfo;
    std::vector<AudioAnalysisEntry> audioAnalysis;
    static SongStatsResponse decode(const JsonNode& node);
};

struct SongStatsErrorResponse {
    std::string result;
    std::string message;
    static SongStatsErrorResponse decode(const JsonNode& node);
};

struct SongStatsStatus {
    std::int64_t currentMonthTotalRequests = 0;
    std::int64_t currentMonthTotalRequestedObjects = 0;
    std::string currentMonthTotalBill;
    std::int64_t previousMonthTotalRequests = 0;
    std::int64_t previousMonthTotalRequestedObjects = 0;
    std::string previousMonthTotalBill;
    static SongStatsStatus decode(const JsonNode& node);
};

struct SongStatsStatusResponse {
    std::string result;
    std::string message;
    SongStatsStatus status;
    static SongStatsStatusResponse decode(const JsonNode& node);
};

// One track-info answer reduced to what a found song takes.
struct TrackAnalysis {
    std::optional<float> tempo;
    std::optional<std::string> key;
    std::optional<std::string> mode;
    std::optional<std::int64_t> timeSignature;
};

class SongStatsAPIManager {
  public:
    template <typename T>
    using Completion = std::function<void(Result<T>)>;

    static SongStatsAPIManager& shared();
    explicit SongStatsAPIManager(SongLookupConfiguration configuration);

    // A copy of the track with its details, or the error (also written to the
    // diagnostics log).
    void fetchDetailsForTrack(const TrackInfo& track, Completion<TrackInfo> completion);
    // The same length and order; a track that fails comes back as it was. Never fails.
    void fetchDetailsForTracks(std::vector<TrackInfo> tracks,
                               std::function<void(std::vector<TrackInfo>)> completion);
    void fetchStatus(Completion<SongStatsStatusResponse> completion);
    void fetchAudioAnalysis(const TrackInfo& track, Completion<TrackAnalysis> completion);

    // The pitch class of a key name ("C#", "db"), case-insensitive; none otherwise.
    static std::optional<std::int64_t> keyNumberForName(const std::string& name);
    // 1 for "major", "1", "1.0"; 0 for "minor", "0", "0.0"; none otherwise.
    static std::optional<std::int64_t> modeNumberForName(const std::string& name);
    // The analysis entries folded into one result, later entries winning.
    static TrackAnalysis reduce(const std::vector<AudioAnalysisEntry>& entries);

    // Points the shared instance at another configuration (tests) and forgets its limiter's stamp.
    static void resetSharedForTesting(SongLookupConfiguration configuration);

    RateLimiter& rateLimiter() { return *rateLimiter_; }
    const SongLookupConfiguration& configuration() const { return configuration_; }

  private:
    // The GET of `pathAndQuery` with the account key, or the error to give instead.
    Result<HttpRequest> makeRequest(const std::string& pathAndQuery) const;

    SongLookupConfiguration configuration_;
    std::shared_ptr<RateLimiter> rateLimiter_;
};

}  // namespace tickora
