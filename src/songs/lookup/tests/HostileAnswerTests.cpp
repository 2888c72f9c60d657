// Answers no honest service sends: far too large, nested beyond reason, or never
// finished. Each client ends with its own error instead of buffering, recursing
// or waiting without end.
#include "SongLookupTestSupport.h"
#include "platform/net/URLError.h"
#include "songs/lookup/AppleMusicSearchVendor.h"
#include "songs/lookup/SpotifySearchVendor.h"

namespace tickora {
namespace {

class HostileAnswerTest : public test::SongLookupTest {
  protected:
    // The short timeout lets the held-answer test end quickly. The token endpoint is answered so
    // that the search vendor can get its token before the search is sent.
    void SetUp() override {
        SongLookupTest::SetUp();
        useTimeout(0.5);
        server.answer("POST", "/api/token",
                      test::FixtureResponse::json(R"({"access_token":"tok","expires_in":3600})"));
    }
    void useTimeout(double seconds) {
        // Sets all three clients' timeouts. The shared statistics manager is rebuilt so that it
        // picks up the new configuration.
        configuration.spotifyTimeout = configuration.songStatsTimeout = configuration.appleMusicTimeout =
            seconds;
        SongLookupConfiguration::setCurrent(configuration);
        SongStatsAPIManager::resetSharedForTesting(configuration);
    }
    void answerEverywhere(const test::FixtureResponse& response) {
        // Sends the same answer on the search, statistics and catalogue song paths.
        for (const char* path : {"/v1/search", "/enterprise/v1/tracks/info", "/v1/catalog/us/songs"})
            server.answer("GET", path, response);
    }
    // The outcome of one request of each client, in the order search, statistics, catalogue.
    std::vector<Error> failures() {
        // A success becomes a marker error reading "succeeded", so that an expectation fails with
        // readable text.
        std::vector<Error> errors;
        auto vendor = SpotifySearchVendor::init();
        auto search = await<SearchPage>([&](auto done) { vendor->searchTracks("x", 1, done); });
        errors.push_back(search.ok() ? Error("test", 0, "succeeded") : search.error());
        TrackInfo track;
        track.spotifyId = "abc";
        auto stats = await<TrackInfo>(
            [&](auto done) { SongStatsAPIManager::shared().fetchDetailsForTrack(track, done); });
        errors.push_back(stats.ok() ? Error("test", 0, "succeeded") : stats.error());
        auto catalogue = await<PlaylistLookupResult>(
            [&](auto done) { AppleMusicSearchVendor::make()->fetchSong("1440", "us", done); });
        errors.push_back(catalogue.ok() ? Error("test", 0, "succeeded") : catalogue.error());
        return errors;
    }
};

TEST_F(HostileAnswerTest, AFiftyMegabyteAnswerIsRefusedUnread) {
    useTimeout(20);  // the loopback server takes its time to start on such a body
    answerEverywhere(test::FixtureResponse::json(std::string(50 * 1024 * 1024, ' ')));
    for (const Error& error : failures())
        EXPECT_TRUE(isURLError(error, URLErrorCode::dataLengthExceedsMaximum)) << error.localizedDescription;
}

TEST_F(HostileAnswerTest, TenThousandLevelsOfNestingAreAnUndecodableAnswer) {
    // Ten thousand opening brackets, then as many closing ones, under "tracks". The search vendor
    // reports its own invalidResponse, while the other two report the JSON decoding domain.
    std::string deep = R"({"tracks":)" + std::string(10000, '[') + std::string(10000, ']') + "}";
    answerEverywhere(test::FixtureResponse::json(deep));
    const auto errors = failures();
    EXPECT_TRUE(isSpotifyError(errors[0], SpotifyError::invalidResponse)) << errors[0].localizedDescription;
    EXPECT_EQ(errors[1].domain, kJSONDecodingErrorDomain) << errors[1].localizedDescription;
    EXPECT_EQ(errors[2].domain, kJSONDecodingErrorDomain) << errors[2].localizedDescription;
}

TEST_F(HostileAnswerTest, AnAnswerHeldBackEndsInATimeOut) {
    test::FixtureResponse held = test::FixtureResponse::json("{}");
    // The server keeps the answer back, so each client's 0.5 s timeout has to end the request.
    held.hold = true;
    answerEverywhere(held);
    for (const Error& error : failures())
        EXPECT_TRUE(isURLError(error, URLErrorCode::timedOut)) << error.localizedDescription;
    // Lets the held answers go, so the server is not left with open requests after the test.
    server.releaseHeldAnswers();
}

}  // namespace
}  // namespace tickora
