// Requests to the song-statistics service and the reading of its answers.
//
// Analysis values arrive as texts. A number is read only when the whole text is
// one finite C-locale number; tempi outside 1/1000 to 1000 and time signatures
// outside 1 to 64 count as not given, so a wild value never reaches a preset.
#include "songs/lookup/SongStatsAPIManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <mutex>

#include "app/shell/LogFile.h"
#include "app/shell/Tracking.h"
#include "app/shell/UserActionCounter.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/URLComponents.h"
#include "platform/net/Credentials.h"
#include "platform/net/HttpClient.h"
#include "songs/lookup/CompleteLater.h"

namespace tickora {
namespace {

// One request every 1/7 second lets at most seven a second through this manager's limiter.
constexpr double kMinimumDelayBetweenRequests = 1.0 / 7.0;
// The bounds are inclusive: a tempo of 0.001 or 1000 passes, but 1000.5 or 0 does not.
constexpr float kLowestTempo = 0.001f;
constexpr float kHighestTempo = 1000.0f;
constexpr std::int64_t kHighestTimeSignature = 64;

// Errors of this client have code 0 unless an HTTP status code is passed.
Error statsError(const std::string& description, std::int64_t code = 0) {
    return Error(kSongStatsAPIManagerErrorDomain, code, description);
}

// `from_chars` reads in the C locale and takes no leading whitespace or plus sign. So "120.5"
// gives 120.5, "120 bpm" gives none because it stops early, and "inf" or "nan" parse but fail
// `isfinite`. Empty text also gives none.
std::optional<double> numberFromText(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The cast to unsigned char keeps `tolower` defined for bytes above 127.
std::string lowercased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::mutex sharedMutex;
// This is a function-local static; `shared` and `resetSharedForTesting` touch it only while
// holding `sharedMutex`.
std::unique_ptr<SongStatsAPIManager>& sharedInstance() {
    static std::unique_ptr<SongStatsAPIManager> instance;
    return instance;
}

}  // namespace

SongStatsTrackInfo SongStatsTrackInfo::decode(const JsonNode& node) {
    // Both fields are optional, so an answer whose track_info lacks them still decodes.
    return {node.decodeIfPresent<std::string>("songstatsTrackId"),
            node.decodeIfPresent<std::string>("title")};
}

AudioAnalysisEntry AudioAnalysisEntry::decode(const JsonNode& node) {
    return {node.decode<std::string>("key"), node.decode<std::string>("value")};
}

SongStatsResponse SongStatsResponse::decode(const JsonNode& node) {
    // All four fields are required. A missing one fails the decode of the whole answer, and
    // `fetchAudioAnalysis` hands that failure on as its error.
    return {node.decode<std::string>("result"), node.decode<std::string>("message"),
            node.decode<SongStatsTrackInfo>("track_info"),
            node.decode<std::vector<AudioAnalysisEntry>>("audio_analysis")};
}

SongStatsErrorResponse SongStatsErrorResponse::decode(const JsonNode& node) {
    return {node.decode<std::string>("result"), node.decode<std::string>("message")};
}

SongStatsStatus SongStatsStatus::decode(const JsonNode& node) {
    return {node.decode<std::int64_t>("currentMonthTotalRequests"),
            node.decode<std::int64_t>("currentMonthTotalRequestedObjects"),
            node.decode<std::string>("currentMonthTotalBill"),
            node.decode<std::int64_t>("previousMonthTotalRequests"),
            node.decode<std::int64_t>("previousMonthTotalRequestedObjects"),
            node.decode<std::string>("previousMonthTotalBill")};
}

SongStatsStatusResponse SongStatsStatusResponse::decode(const JsonNode& node) {
    return {node.decode<std::string>("result"), node.decode<std::string>("message"),
            node.decode<SongStatsStatus>("status")};
}

SongStatsAPIManager& SongStatsAPIManager::shared() {
    std::lock_guard lock(sharedMutex);
    auto& instance = sharedInstance();
    // The instance is built lazily on the first call, from the configuration current at that
    // moment. Later changes reach it only through a reset.
    if (!instance) instance = std::make_unique<SongStatsAPIManager>(SongLookupConfiguration::current());
    return *instance;
}

void SongStatsAPIManager::resetSharedForTesting(SongLookupConfiguration configuration) {
    std::lock_guard lock(sharedMutex);
    // The replacement builds a new limiter as well, so no earlier request stamp carries over.
    sharedInstance() = std::make_unique<SongStatsAPIManager>(std::move(configuration));
}

SongStatsAPIManager::SongStatsAPIManager(SongLookupConfiguration configuration)
    : configuration_(std::move(configuration)),
      rateLimiter_(std::make_shared<RateLimiter>(kMinimumDelayBetweenRequests)) {}

std::optional<std::int64_t> SongStatsAPIManager::keyNumberForName(const std::string& name) {
    static constexpr std::pair<const char*, std::int64_t> kKeys[] = {
        {"c", 0},  {"c#", 1}, {"db", 1}, {"d", 2},  {"d#", 3}, {"eb", 3},  {"e", 4},   {"f", 5},  {"f#", 6},
        {"gb", 6}, {"g", 7},  {"g#", 8}, {"ab", 8}, {"a", 9},  {"a#", 10}, {"bb", 10}, {"b", 11},
    };
    // Names must match exactly after lowercasing: "F#" and "Gb" both give 6, while "Cb", "E#" or
    // "C# " give none.
    const std::string lower = lowercased(name);
    for (const auto& [keyName, number] : kKeys)
        if (lower == keyName) return number;
    return std::nullopt;
}

std::optional<std::int64_t> SongStatsAPIManager::modeNumberForName(const std::string& name) {
    const std::string lower = lowercased(name);
    // Texts must match exactly apart from case, so "Major" passes but "1.00" does not. `reduce`
    // hands numeric modes on as integer texts such as "1".
    if (lower == "major" || lower == "1" || lower == "1.0") return 1;
    if (lower == "minor" || lower == "0" || lower == "0.0") return 0;
    return std::nullopt;
}

// Each matching entry overwrites its field, and keys other than the four are ignored. A tempo or
// time signature out of range leaves the earlier value in place: tempo "128" followed by tempo
// "-5" keeps 128.
TrackAnalysis SongStatsAPIManager::reduce(const std::vector<AudioAnalysisEntry>& entries) {
    TrackAnalysis analysis;
    for (const auto& entry : entries) {
        const auto number = numberFromText(entry.value);
        if (entry.key == "tempo") {
            if (number && *number >= kLowestTempo && *number <= kHighestTempo)
                analysis.tempo = static_cast<float>(*number);
        } else if (entry.key == "key") {
            // The key stays as text here; `fetchDetailsForTrack` turns it into a number with
            // `keyNumberForName`.
            analysis.key = entry.value;
        } else if (entry.key == "mode") {
            // A number too large for an integer counts as no number: its text
            // then names no mode.
            if (number && std::fabs(*number) < 1e15)
                analysis.mode = std::to_string(static_cast<std::int64_t>(std::trunc(*number)));
            else
                analysis.mode = entry.value;
        } else if (entry.key == "time_signature") {
            // Truncation comes before the range test: "4.9" gives 4, "64.7" gives 64, and "0.5"
            // truncates to 0 and is refused.
            if (number && std::trunc(*number) >= 1 && std::trunc(*number) <= kHighestTimeSignature)
                analysis.timeSignature = static_cast<std::int64_t>(std::trunc(*number));
        }
    }
    return analysis;
}

Result<HttpRequest> SongStatsAPIManager::makeRequest(const std::string& pathAndQuery) const {
    const std::string url = configuration_.songStatsRoot + pathAndQuery;
    // The joined address must parse and pass `isLinkOnRoot` against the configured root. Otherwise
    // "Invalid URL" is returned before the credentials are even read.
    if (!URLComponents::parse(url) || !isLinkOnRoot(url, configuration_.songStatsRoot))
        return statsError("Invalid URL");
    // The user's own account key; there is no built-in one to fall back on.
    auto key = Credentials::require(kSongStatsKeyCredential);
    // Without the key, its error is returned and no request is made.
    if (!key.ok()) return key.error();
    auto request = HttpRequest::get(url);
    request.timeoutInterval = configuration_.songStatsTimeout;
    // The answer is capped at `kSongLookupMaximumAnswerBytes`.
    request.maximumResponseBytes = kSongLookupMaximumAnswerBytes;
    request.setValue("application/json", "Accept");
    // The key goes in the "apikey" header, never into the address.
    request.setValue(key.value(), "apikey");
    return request;
}

void SongStatsAPIManager::fetchAudioAnalysis(const TrackInfo& track, Completion<TrackAnalysis> completion) {
    // Without a streaming id no request is built, and the error goes through `completeLater`
    // rather than straight to the caller.
    if (!track.spotifyId)
        return completeLater(std::move(completion), statsError("Track does not have a Spotify ID"));
    // The id goes into the address as it stands, so only its strict form may.
    if (!isValidServiceId(*track.spotifyId))
        return completeLater(std::move(completion), statsError("Invalid URL"));
    // This call does not wait on the rate limiter itself; only `fetchDetailsForTrack` and
    // `fetchStatus` do. Calling it directly therefore skips the spacing.
    auto request = makeRequest("/enterprise/v1/tracks/info?spotify_track_id=" + *track.spotifyId);
    if (!request.ok()) return completeLater(std::move(completion), request.error());
    HttpClient::shared().send(
        std::move(request.value()), [completion = std::move(completion)](Result<HttpResponse> response) {
            if (!response.ok()) return completion(response.error());
            const int status = response->statusCode;
            // Only status 200 is read as an analysis; any other status, even another 2xx, takes
            // the error path below.
            if (status == 200) {
                auto answer = JsonDecoder().decode<SongStatsResponse>(response->body);
                if (!answer.ok()) return completion(answer.error());
                return completion(reduce(answer->audioAnalysis));
            }
            // The message is the service's own when the body decodes as an error answer, and
            // otherwise the standard text for the status. The error code is the status in both
            // cases.
            auto body = JsonDecoder().decode<SongStatsErrorResponse>(response->body);
            completion(statsError(
                body.ok() ? body->message : HttpResponse::localizedStringForStatusCode(status), status));
        });
}

void SongStatsAPIManager::fetchDetailsForTrack(const TrackInfo& track, Completion<TrackInfo> completion) {
    // The manager is captured by `this`, so it must outlive both the wait for the limiter's slot
    // and the request that follows.
    rateLimiter_->waitIfNeeded([this, track, completion = std::move(completion)]() mutable {
        fetchAudioAnalysis(
            track, [track, completion = std::move(completion)](Result<TrackAnalysis> analysis) mutable {
                if (!analysis.ok()) {
                    const std::string line = "Failed to fetch details for track " + track.name + ": " +
                                             analysis.error().localizedDescription;
                    devlog("%s", line.c_str());
                    LogFile::write(line);
                    // A failure is written to the developer log and the diagnostics log file, then
                    // passed on unchanged.
                    return completion(analysis.error());
                }
                TrackInfo filled = track;
                // A missing tempo becomes `kTrackNoTempo`, replacing whatever tempo the track had
                // before.
                filled.tempo = analysis->tempo.value_or(kTrackNoTempo);
                // A key is set only when the answer named one, but a name that maps to nothing
                // (for example "H") sets the key to none.
                if (analysis->key) filled.key = keyNumberForName(*analysis->key);
                if (analysis->mode) filled.mode = modeNumberForName(*analysis->mode);
                if (analysis->timeSignature) filled.timeSignature = *analysis->timeSignature;
                // The fetch counter and the tracking event are recorded only on success.
                UserActionCounter::numberOfTimesAlertShownWithKey(kSongStatsDetailsFetchedKey, true);
                Tracking::logEventWithName(kSongStatsDetailsFetchedKey);
                completion(std::move(filled));
            });
    });
}

void SongStatsAPIManager::fetchDetailsForTracks(std::vector<TrackInfo> tracks,
                                                std::function<void(std::vector<TrackInfo>)> completion) {
    if (tracks.empty()) {
        // An empty list sends nothing, but the completion still runs later on the main queue with
        // an empty list.
        DispatchQueue::main().async([completion = std::move(completion)] { completion({}); });
        return;
    }
    devlog("Fetching Details for [Tracks] from SongStats");
    struct Run {
        std::vector<TrackInfo> input;
        std::vector<TrackInfo> output;
        std::function<void(std::vector<TrackInfo>)> completion;
        std::function<void()> next;
    };
    auto run = std::make_shared<Run>();
    run->input = std::move(tracks);
    run->completion = std::move(completion);
    // One track after another: each waits for the one before, so the list's
    // requests are spaced by the limiter without ever sharing a slot.
    run->next = [this, weakRun = std::weak_ptr<Run>(run)] {
        auto self = weakRun.lock();
        // The number of results so far is the index of the track in flight: after two results, the
        // third track is fetched.
        const TrackInfo& track = self->input[self->output.size()];
        fetchDetailsForTrack(track, [self](Result<TrackInfo> filled) {
            const TrackInfo& original = self->input[self->output.size()];
            if (!filled.ok())
                devlog("Error fetching details for track %s: %s", original.name.c_str(),
                       filled.error().localizedDescription.c_str());
            // A failed track keeps its original. With three tracks where the second fails, the
            // result is the first filled, the second unchanged and the third filled.
            self->output.push_back(filled.ok() ? filled.value() : original);
            if (self->output.size() == self->input.size()) {
                // The completion and the output are moved out, and `next` is cleared, before the
                // completion is called, so nothing of the run is used after it.
                auto done = std::move(self->completion);
                auto output = std::move(self->output);
                self->next = nullptr;
                return done(std::move(output));
            }
            self->next();
        });
    };
    run->next();
}

void SongStatsAPIManager::fetchStatus(Completion<SongStatsStatusResponse> completion) {
    // Status requests wait on the same limiter as track fetches, so both share the seven-a-second
    // spacing.
    rateLimiter_->waitIfNeeded([this, completion = std::move(completion)]() mutable {
        auto request = makeRequest("/enterprise/v1/status");
        if (!request.ok()) return completion(request.error());
        HttpClient::shared().send(
            std::move(request.value()), [completion = std::move(completion)](Result<HttpResponse> response) {
                if (!response.ok()) return completion(response.error());
                const int status = response->statusCode;
                // Any status other than 200 gives the standard status text; unlike the track
                // fetch, the body is not read for a message.
                if (status != 200)
                    return completion(statsError(HttpResponse::localizedStringForStatusCode(status), status));
                // Only this answer is decoded with snake-case key conversion; track answers use
                // their keys as given.
                auto answer = JsonDecoder(KeyDecodingStrategy::convertFromSnakeCase)
                                  .decode<SongStatsStatusResponse>(response->body);
                if (!answer.ok())
                    return completion(statsError("Decoding error: " + answer.error().localizedDescription));
                completion(std::move(answer.value()));
            });
    });
}

}  // namespace tickora
