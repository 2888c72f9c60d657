#include "songs/lookup/SpotifySearchVendor.h"

#include "SongLookupTestSupport.h"

namespace tickora {
namespace {

using nlohmann::json;

// A track in the service's shape; the fixture file holds a fuller recorded one.
json trackJson(const std::string& id) {
    const json url = {{"spotify", "https://open.example/track/" + id}};
    return {{"album",
             {{"album_type", "album"},
              {"artists", json::array()},
              {"external_urls", url},
              {"href", "h"},
              {"id", "al"},
              {"images", json::array()},
              {"name", "Album"},
              {"type", "album"},
              {"uri", "u"}}},
            {"artists", json::array()},
            {"duration_ms", 1000},
            {"external_ids", {{"isrc", "USRC17607839"}}},
            {"external_urls", url},
            {"href", "h"},
            {"id", id},
            {"name", "Song " + id},
            {"type", "track"},
            {"uri", "u"}};
}

json featuresJson(const std::string& id, double tempo) {
    return {{"danceability", 0.5},
            {"energy", 0.5},
            {"key", 2},
            {"loudness", -5},
            {"mode", 1},
            {"speechiness", 0},
            {"acousticness", 0},
            {"instrumentalness", 0},
            {"liveness", 0},
            {"valence", 0},
            {"tempo", tempo},
            {"type", "audio_features"},
            {"id", id},
            {"uri", "u"},
            {"track_href", "h"},
            {"analysis_url", "a"},
            {"duration_ms", 1000},
            {"time_signature", 3}};
}

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> pieces;
    std::stringstream in(text);
    for (std::string piece; std::getline(in, piece, ',');) pieces.push_back(piece);
    return pieces;
}

class SpotifySearchVendorTest : public test::SongLookupTest {
  protected:
    void SetUp() override {
        SongLookupTest::SetUp();
        server.answer("POST", "/api/token",
                      test::FixtureResponse::json(R"({"access_token":"tok","expires_in":3600})"));
        vendor = SpotifySearchVendor::init();
    }
    std::size_t requestsTo(const std::string& path) const {
        std::size_t count = 0;
        for (const auto& request : server.requests()) count += request.path == path;
        return count;
    }
    // Tracks and features answers built from the ids asked for.
    void answerTracksAndFeaturesById() {
        server.answer("GET", "/v1/tracks", [](const test::RecordedRequest& request) {
            json tracks = json::array();
            for (const auto& id : split(request.queryItem("ids").value_or("")))
                tracks.push_back(trackJson(id));
            return test::FixtureResponse::json(json{{"tracks", tracks}}.dump());
        });
        server.answer("GET", "/v1/audio-features", [](const test::RecordedRequest& request) {
            json features = json::array();
            for (const auto& id : split(request.queryItem("ids").value_or("")))
                features.push_back(featuresJson(id, 99));
            return test::FixtureResponse::json(json{{"audio_features", features}}.dump());
        });
    }

    std::shared_ptr<SpotifySearchVendor> vendor;
};

TEST_F(SpotifySearchVendorTest, ASearchGivesFoundSongsWithTheirFeaturesMatchedById) {
    std::string page = fixture("spotify-search.json");
    page.replace(page.find("NEXT_PAGE"), 9, server.url("/v1/search?offset=2"));
    server.answer("GET", "/v1/search", test::FixtureResponse::json(page));
    // Features for t1 only: the short list must not hand t1's tempo to t2.
    server.answer("GET", "/v1/audio-features",
                  test::FixtureResponse::json(fixture("spotify-audio-features.json")));
    vendor->searchMarket = "US";

    auto result = await<SearchPage>([&](auto done) { vendor->searchTracks("AC/DC & me=1", 2, done); });

    ASSERT_TRUE(result.ok()) << result.error().localizedDescription;
    const auto search = server.requests().at(1);
    EXPECT_EQ(search.query.rfind("type=track&market=US&limit=2&q=", 0), 0u) << search.query;
    EXPECT_EQ(search.queryItem("q"), "AC/DC & me=1");  // one value, nothing added
    EXPECT_EQ(search.queryItems().size(), 4u);
    EXPECT_EQ(search.header("Authorization"), "Bearer tok");
    EXPECT_EQ(server.lastRequest().queryItem("ids"), "t1,t2");
    EXPECT_EQ(server.lastRequest().queryItem("market"), "US");
    EXPECT_EQ(result->nextURL, server.url("/v1/search?offset=2"));

    ASSERT_EQ(result->tracks.size(), 2u);
    const TrackInfo& first = result->tracks[0];
    EXPECT_EQ(first.name, "Back In Black");
    EXPECT_EQ(first.artistName, "AC/DC");
    EXPECT_EQ(first.albumImageHref, "https://i.example/al1-640.jpg");
    EXPECT_EQ(first.duration, 255);
    EXPECT_FLOAT_EQ(first.tempo, 188.386f);
    EXPECT_EQ(first.key, 9);
    EXPECT_EQ(first.mode, 0);
    EXPECT_EQ(first.timeSignature, 4);
    EXPECT_EQ(first.isrc, "AUAP08000046");
    EXPECT_EQ(first.spotifyId, "t1");
    EXPECT_EQ(first.spotifyUrl, "https://open.spotify.com/track/t1");
    EXPECT_FALSE(first.previewUrl);

    const TrackInfo& second = result->tracks[1];
    EXPECT_EQ(second.duration, 215);  // 215,999 ms, whole seconds
    EXPECT_EQ(second.artistName, "?");
    EXPECT_EQ(second.albumImageHref, "");
    EXPECT_EQ(second.previewUrl, "https://p.example/t2.mp3");
    EXPECT_EQ(second.tempo, kTrackUnknownTempoMark);
    EXPECT_EQ(second.key, 0);
    EXPECT_EQ(second.mode, 0);
    EXPECT_EQ(second.timeSignature, 1);
}

TEST_F(SpotifySearchVendorTest, FiftyOneIdsTakeTwoTracksAndTwoFeaturesRequests) {
    answerTracksAndFeaturesById();
    std::vector<std::string> ids;
    for (int i = 0; i < 51; ++i) ids.push_back("id" + std::to_string(i));

    auto result = await<std::vector<TrackInfo>>([&](auto done) { vendor->fetchTracks(ids, done); });

    ASSERT_TRUE(result.ok()) << result.error().localizedDescription;
    ASSERT_EQ(result->size(), 51u);
    EXPECT_EQ(result->front().spotifyId, "id0");
    EXPECT_EQ(result->back().spotifyId, "id50");
    EXPECT_FLOAT_EQ(result->back().tempo, 99.0f);
    EXPECT_EQ(requestsTo("/v1/tracks"), 2u);
    EXPECT_EQ(requestsTo("/v1/audio-features"), 2u);
    EXPECT_EQ(split(*server.lastRequest().queryItem("ids")).size(), 1u);

    server.clearRequests();
    auto none = await<std::vector<TrackInfo>>([&](auto done) { vendor->fetchTracks({}, done); });
    EXPECT_TRUE(none.ok() && none->empty());
    auto hostile = await<std::vector<TrackInfo>>([&](auto done) { vendor->fetchTracks({"a&ids=b"}, done); });
    EXPECT_TRUE(!hostile.ok() && isSpotifyError(hostile.error(), SpotifyError::invalidURL));
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(SpotifySearchVendorTest, AnErrorBodyAsFeaturesGivesEverySongTheUnknownTempoMark) {
    answerTracksAndFeaturesById();
    server.answer("GET", "/v1/audio-features",
                  test::FixtureResponse::json(R"({"error":{"status":429,"message":"rate limited"}})", 429));

    auto result = await<std::vector<TrackInfo>>([&](auto done) { vendor->fetchTracks({"a", "b"}, done); });

    ASSERT_TRUE(result.ok()) << result.error().localizedDescription;
    for (const auto& track : result.value()) {
        EXPECT_EQ(track.tempo, 2.0f);
        EXPECT_EQ(track.key, 0);
        EXPECT_EQ(track.mode, 0);
        EXPECT_EQ(track.timeSignature, 1);
    }
}

TEST_F(SpotifySearchVendorTest, AfterARefusedTokenTheNextRequestFetchesANewOne) {
    server.answer(
        "GET", "/v1/tracks",
        test::FixtureResponse::json(R"({"error":{"status":401,"message":"The access token expired"}})", 401));

    auto refused = await<std::vector<TrackInfo>>([&](auto done) { vendor->fetchTracks({"a"}, done); });
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().domain, kSpotifyTokenManagerErrorDomain);
    EXPECT_EQ(refused.error().code, 401);
    EXPECT_EQ(refused.error().localizedDescription, "The access token expired");
    EXPECT_TRUE(vendor->tokenFailed);
    EXPECT_EQ(requestsTo("/api/token"), 1u);

    answerTracksAndFeaturesById();
    auto retried = await<std::vector<TrackInfo>>([&](auto done) { vendor->fetchTracks({"a"}, done); });
    ASSERT_TRUE(retried.ok()) << retried.error().localizedDescription;
    EXPECT_EQ(requestsTo("/api/token"), 2u);  // forced, though the cached token had not expired
    EXPECT_FALSE(vendor->tokenFailed);

    auto again = await<std::vector<TrackInfo>>([&](auto done) { vendor->fetchTracks({"a"}, done); });
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(requestsTo("/api/token"), 2u);
}

TEST_F(SpotifySearchVendorTest, FailuresOfTheRequestStepAreNamed) {
    const struct {
        int status;
        const char* body;
        SpotifyError expected;
    } cases[] = {
        {401, "not json", SpotifyError::invalidResponse},
        {500, R"({"error":{"status":500,"message":"oops"}})", SpotifyError::invalidErrorResponse},
        {200, R"({"tracks":{"items":"none"}})", SpotifyError::invalidResponse},
    };
    for (const auto& c : cases) {
        server.answer("GET", "/v1/search", test::FixtureResponse::json(c.body, c.status));
        auto result = await<SearchPage>([&](auto done) { vendor->searchTracks("x", 5, done); });
        ASSERT_FALSE(result.ok()) << c.status;
        EXPECT_TRUE(isSpotifyError(result.error(), c.expected))
            << c.status << " " << result.error().localizedDescription;
    }

    // Without the user's client credentials the token fails and no search is sent.
    credentials->values.clear();
    server.clearRequests();
    auto noToken = SpotifySearchVendor::init();
    noToken->tokenFailed = true;
    auto result = await<SearchPage>([&](auto done) { noToken->searchTracks("x", 5, done); });
    EXPECT_TRUE(!result.ok() && isSpotifyError(result.error(), SpotifyError::tokenFailed));
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(SpotifySearchVendorTest, LinkRecognisersLookForTheServiceMarkers) {
    const struct {
        const char* text;
        bool song, playlist;
    } cases[] = {
        {"https://open.spotify.com/track/abc?si=1", true, false},
        {"listen: https://open.spotify.com/playlist/xyz", false, true},
        {"https://OPEN.SPOTIFY.COM/track/abc", false, false},
        {"back in black", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SpotifySearchVendorHelpers::isSpotifySongWithUrlString(c.text), c.song) << c.text;
        EXPECT_EQ(SpotifySearchVendorHelpers::isSpotifyPlaylistWithUrlString(c.text), c.playlist) << c.text;
        EXPECT_EQ(SpotifySearchVendorHelpers::isSpotifyPlaylistOrSongWithUrlString(c.text),
                  c.song || c.playlist);
        if (const auto link = URLComponents::parse(c.text)) {
            EXPECT_EQ(SpotifySearchVendorHelpers::isSpotifySongWithUrl(*link), c.song) << c.text;
            EXPECT_EQ(SpotifySearchVendorHelpers::isSpotifyPlaylistWithUrl(*link), c.playlist) << c.text;
        }
    }
}

}  // namespace
}  // namespace tickora
