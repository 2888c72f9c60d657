/*
 * Tests SongStatsAPIManager's shared instance against the loopback server. It covers list and
 * single-track detail fetches, spacing of requests by its rate limiter, how refusals map to
 * errors, and that nothing is sent without a key or a usable id. It also covers parsing of
 * analysis values and decoding of the account status. Server handlers stamp each request with the
 * virtual time so its spacing can be checked. fetchedCount reads the counter kept under
 * kSongStatsDetailsFetchedKey, which rises only for successful detail fetches.
 */
#include "songs/lookup/SongStatsAPIManager.h"

#include "SongLookupTestSupport.h"
#include "app/shell/UserActionCounter.h"
#include "platform/DevLog.h"

namespace tickora {
namespace {

class SongStatsAPIManagerTest : public test::SongLookupTest {
  protected:
    // Tempo starts at kTrackUnknownTempoMark, so a failed fetch can be told apart by that value
    // surviving.
    static TrackInfo track(const std::string& name, std::optional<std::string> spotifyId) {
        TrackInfo t;
        t.name = name;
        t.spotifyId = std::move(spotifyId);
        t.tempo = kTrackUnknownTempoMark;
        return t;
    }
    // Pumps until the list callback runs; on timeout the expectation fails and an empty list is
    // returned.
    std::vector<TrackInfo> fetchList(std::vector<TrackInfo> tracks) {
        std::optional<std::vector<TrackInfo>> out;
        SongStatsAPIManager::shared().fetchDetailsForTracks(
            tracks, [&](std::vector<TrackInfo> r) { out = std::move(r); });
        EXPECT_TRUE(pumpUntil([&] { return out.has_value(); }));
        return out.value_or(std::vector<TrackInfo>{});
    }
    std::int64_t fetchedCount() {
        return UserActionCounter::numberOfTimesAlertShownWithKey(kSongStatsDetailsFetchedKey, false);
    }
};

// The id bad gets a 404 with the service's message; the other two get the fixture. The result
// keeps the input's order and length, and the failed track comes back unchanged. Request i is sent
// no earlier than i/7 of a second after the start, and carries the API key and JSON Accept
// headers.
TEST_F(SongStatsAPIManagerTest, AListIsFilledInOrderWithRequestsAtLeastASeventhOfASecondApart) {
    server.answer("GET", "/enterprise/v1/tracks/info", [this](const test::RecordedRequest& request) {
        {
            std::lock_guard lock(arrivalsMutex);
            arrivals.push_back(mainQueue->now());
        }
        if (request.queryItem("spotify_track_id") == "bad")
            return test::FixtureResponse::json(R"({"result":"error","message":"Track not found"})", 404);
        return test::FixtureResponse::json(fixture("songstats-track-info.json"));
    });
    DevLogCapture log;
    const double started = mainQueue->now();

    const auto result = fetchList({track("One", "t1"), track("Two", "bad"), track("Three", "t3")});

    ASSERT_EQ(result.size(), 3u);
    EXPECT_EQ(result[0].name, "One");
    EXPECT_FLOAT_EQ(result[0].tempo, 128.0f);
    EXPECT_EQ(result[0].key, 9);
    EXPECT_EQ(result[0].mode, 0);
    EXPECT_EQ(result[0].timeSignature, 4);
    EXPECT_EQ(result[1].tempo, kTrackUnknownTempoMark);  // failed: given back as it was
    EXPECT_FALSE(result[1].key);
    EXPECT_FLOAT_EQ(result[2].tempo, 128.0f);
    EXPECT_EQ(fetchedCount(), 2);

    const auto times = arrivalTimes();
    ASSERT_EQ(times.size(), 3u);
    // A request is stamped when the server reads it, which may be a step of
    // virtual time after its slot; so each is held to its own slot, not to
    // the gap after the one before (which a late first arrival shortens).
    for (std::size_t i = 0; i < times.size(); ++i) EXPECT_GE(times[i] - started, double(i) / 7.0 - 1e-9) << i;
    EXPECT_EQ(server.lastRequest().header("apikey"), "stats-key");
    EXPECT_EQ(server.lastRequest().header("Accept"), "application/json");
    // The failure is logged with the track's name and the service's message.
    bool logged = false;
    for (const auto& line : log.lines())
        logged |= line.find("Failed to fetch details for track Two: Track not found") != std::string::npos;
    EXPECT_TRUE(logged);
}

// With a 1/7 s interval, three waits queued at time 0 are let through at 0, 1/7 and 2/7 once
// virtual time passes one second. Two lists started together through the shared manager must also
// take separate slots, so the later arrival is at least 1/7 s in.
TEST_F(SongStatsAPIManagerTest, TwoCallersWaitingAtOnceAreLetThroughOneSlotApart) {
    RateLimiter limiter(1.0 / 7.0);
    std::vector<double> letThrough;
    for (int i = 0; i < 3; ++i) limiter.waitIfNeeded([&] { letThrough.push_back(mainQueue->now()); });
    // advance runs each waiting callback at its own virtual time, not all at the end.
    mainQueue->advance(1.0);
    ASSERT_EQ(letThrough.size(), 3u);
    EXPECT_NEAR(letThrough[0], 0.0, 1e-9);
    EXPECT_NEAR(letThrough[1], 1.0 / 7.0, 1e-9);
    EXPECT_NEAR(letThrough[2], 2.0 / 7.0, 1e-9);

    // Through the shared client: two lists started together do not share a slot.
    answerJson("GET", "/enterprise/v1/tracks/info", fixture("songstats-track-info.json"));
    std::optional<std::vector<TrackInfo>> first, second;
    SongStatsAPIManager::shared().fetchDetailsForTracks({track("A", "a")},
                                                        [&](auto r) { first = std::move(r); });
    SongStatsAPIManager::shared().fetchDetailsForTracks({track("B", "b")},
                                                        [&](auto r) { second = std::move(r); });
    ASSERT_TRUE(pumpUntil([&] { return first && second; }));
    const auto times = arrivalTimes();
    ASSERT_EQ(times.size(), 2u);
    EXPECT_GE(std::max(times[0], times[1]), 1.0 / 7.0 - 1e-9);
    EXPECT_FLOAT_EQ(first->front().tempo, 128.0f);
    EXPECT_FLOAT_EQ(second->front().tempo, 128.0f);
}

// A JSON error body supplies its message as the description, and a body that is not JSON falls
// back to not found. Both keep the 404 code and the manager's error domain, and neither counts as
// fetched.
TEST_F(SongStatsAPIManagerTest, RefusalsCarryTheStatusAndTheServicesMessage) {
    const struct {
        int status;
        const char* body;
        const char* description;
    } cases[] = {
        {404, R"({"result":"error","message":"Track not found"})", "Track not found"},
        {404, "<html>nope</html>", "not found"},
    };
    for (const auto& c : cases) {
        answerJson("GET", "/enterprise/v1/tracks/info", c.body, c.status);
        auto result = await<TrackInfo>(
            [&](auto done) { SongStatsAPIManager::shared().fetchDetailsForTrack(track("X", "x"), done); });
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().domain, kSongStatsAPIManagerErrorDomain);
        EXPECT_EQ(result.error().code, 404);
        EXPECT_EQ(result.error().localizedDescription, c.description);
    }
    EXPECT_EQ(fetchedCount(), 0);
}

// A missing id and an id carrying query characters are refused before sending, and so is any call
// once the key credential is gone, with an error naming that credential. The server sees no
// request at all.
TEST_F(SongStatsAPIManagerTest, NothingIsSentWithoutTheKeyOrAUsableId) {
    answerJson("GET", "/enterprise/v1/tracks/info", fixture("songstats-track-info.json"));
    auto noId = await<TrackInfo>([&](auto done) {
        SongStatsAPIManager::shared().fetchDetailsForTrack(track("X", std::nullopt), done);
    });
    ASSERT_FALSE(noId.ok());
    EXPECT_EQ(noId.error().localizedDescription, "Track does not have a Spotify ID");
    auto hostileId = await<TrackInfo>([&](auto done) {
        SongStatsAPIManager::shared().fetchDetailsForTrack(track("X", "a&apikey=1"), done);
    });
    ASSERT_FALSE(hostileId.ok());
    EXPECT_EQ(hostileId.error().localizedDescription, "Invalid URL");

    // The key is read at each call, so erasing it makes the next call fail.
    credentials->values.erase(kSongStatsKeyCredential);
    auto noKey = await<TrackInfo>(
        [&](auto done) { SongStatsAPIManager::shared().fetchDetailsForTrack(track("X", "x"), done); });
    ASSERT_FALSE(noKey.ok());
    EXPECT_NE(noKey.error().localizedDescription.find(kSongStatsKeyCredential), std::string::npos)
        << noKey.error().localizedDescription;
    EXPECT_EQ(server.requestCount(), 0u);
}

// reduce keeps the last tempo entry and rejects words, a leading space and out-of-range values. A
// numeric mode is cut to its whole part, 0.7 giving 0, while a word is kept as given. Time
// signatures take numbers like 3.0 but not words or 4000. Key names accept sharps and flats in any
// case but not H or an added quality. Mode names map Major and 1.0 to 1 and minor and 0 to 0, with
// nothing for 2.
TEST_F(SongStatsAPIManagerTest, AnalysisValuesAreReadByTheirRules) {
    using Entries = std::vector<AudioAnalysisEntry>;
    auto reduce = [](Entries entries) { return SongStatsAPIManager::reduce(entries); };
    EXPECT_FALSE(reduce({{"tempo", "fast"}}).tempo);
    EXPECT_FALSE(reduce({{"tempo", " 120"}}).tempo);
    EXPECT_FALSE(reduce({{"tempo", "1e300"}}).tempo);
    EXPECT_EQ(reduce({{"tempo", "100"}, {"tempo", "140.5"}}).tempo, 140.5f);
    EXPECT_EQ(reduce({{"mode", "1.0"}}).mode, "1");
    EXPECT_EQ(reduce({{"mode", "0.7"}}).mode, "0");
    EXPECT_EQ(reduce({{"mode", "Major"}}).mode, "Major");
    EXPECT_FALSE(SongStatsAPIManager::modeNumberForName(*reduce({{"mode", "1e300"}}).mode));
    EXPECT_EQ(reduce({{"time_signature", "3.0"}}).timeSignature, 3);
    EXPECT_FALSE(reduce({{"time_signature", "three"}}).timeSignature);
    EXPECT_FALSE(reduce({{"time_signature", "4000"}}).timeSignature);

    const struct {
        const char* name;
        std::optional<std::int64_t> number;
    } keys[] = {{"Db", 1},
                {"db", 1},
                {"C#", 1},
                {"Bb", 10},
                {"B", 11},
                {"H", std::nullopt},
                {"C# minor", std::nullopt}};
    for (const auto& k : keys) EXPECT_EQ(SongStatsAPIManager::keyNumberForName(k.name), k.number) << k.name;
    const struct {
        const char* name;
        std::optional<std::int64_t> number;
    } modes[] = {{"Major", 1}, {"1.0", 1}, {"minor", 0}, {"0", 0}, {"2", std::nullopt}};
    for (const auto& m : modes) EXPECT_EQ(SongStatsAPIManager::modeNumberForName(m.name), m.number) << m.name;
}

// The status decodes from snake_case keys. Dropping previous_month_total_bill makes decoding fail
// with code 0 and a description starting with Decoding error, while a 503 answer keeps its HTTP
// code.
TEST_F(SongStatsAPIManagerTest, TheAccountStatusIsReadWithSnakeCaseKeys) {
    answerJson("GET", "/enterprise/v1/status", fixture("songstats-status.json"));
    auto status =
        await<SongStatsStatusResponse>([&](auto done) { SongStatsAPIManager::shared().fetchStatus(done); });
    ASSERT_TRUE(status.ok()) << status.error().localizedDescription;
    EXPECT_EQ(status->status.currentMonthTotalRequests, 120);
    EXPECT_EQ(status->status.previousMonthTotalBill, "3.00 USD");

    std::string lacking = fixture("songstats-status.json");
    lacking.replace(lacking.find("\"previous_month_total_bill\""), 28, "\"other\"");
    answerJson("GET", "/enterprise/v1/status", lacking);
    auto broken =
        await<SongStatsStatusResponse>([&](auto done) { SongStatsAPIManager::shared().fetchStatus(done); });
    ASSERT_FALSE(broken.ok());
    EXPECT_EQ(broken.error().code, 0);
    EXPECT_EQ(broken.error().localizedDescription.rfind("Decoding error: ", 0), 0u)
        << broken.error().localizedDescription;

    answerJson("GET", "/enterprise/v1/status", "{}", 503);
    auto refused =
        await<SongStatsStatusResponse>([&](auto done) { SongStatsAPIManager::shared().fetchStatus(done); });
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().code, 503);
}

}  // namespace
}  // namespace tickora
