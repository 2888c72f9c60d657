#include "songs/lookup/StreamingLinkLookup.h"

#include "SongLookupTestSupport.h"
#include "songs/lookup/SpotifyError.h"

namespace tickora {
namespace {

using nlohmann::json;

json streamingTrack(const std::string& id, const std::string& isrc) {
    const json artist = {{"external_urls", {{"spotify", "https://open.example/track/" + id}}},
                         {"href", "h"},
                         {"id", "ar"},
                         {"name", "Artist"},
                         {"type", "artist"},
                         {"uri", "u"}};
    return test::streamingTrackJson(id, isrc, 180500, json::array({artist}));
}

class StreamingLinkLookupTest : public test::SongLookupTest {
  protected:
    void SetUp() override {
        SongLookupTest::SetUp();
        StreamingLinkLookup::install();
        server.answer("POST", "/api/token",
                      test::FixtureResponse::json(R"({"access_token":"tok","expires_in":3600})"));
        // Track "s1" has features; "s2" has none and needs the statistics service.
        server.answer("GET", "/v1/tracks", [](const test::RecordedRequest& request) {
            json tracks = json::array();
            const std::string ids = request.queryItem("ids").value_or("");
            if (ids.find("s1") != std::string::npos) tracks.push_back(streamingTrack("s1", "USRC17607839"));
            if (ids.find("s2") != std::string::npos) tracks.push_back(streamingTrack("s2", "GBAYE0601498"));
            return test::FixtureResponse::json(json{{"tracks", tracks}}.dump());
        });
        server.answer(
            "GET", "/v1/audio-features",
            test::FixtureResponse::json(
                R"({"audio_features":[{"danceability":0.5,"energy":0.5,"key":9,"loudness":-5,"mode":0,"speechiness":0,"acousticness":0,"instrumentalness":0,"liveness":0,"valence":0,"tempo":120.5,"type":"audio_features","id":"s1","uri":"u","track_href":"h","analysis_url":"a","duration_ms":1000,"time_signature":4}]})"));
        server.answer("GET", "/enterprise/v1/tracks/info",
                      test::FixtureResponse::json(fixture("songstats-track-info.json")));
    }
    void TearDown() override {
        SongLinkLookupServices::install({});
        SongLookupTest::TearDown();
    }
    Result<SongLinkLookupResult> lookUp(const std::string& url) {
        return await<SongLinkLookupResult>([&](auto done) { SongLinkLookupServices::lookUp(url, done); });
    }
};

TEST_F(StreamingLinkLookupTest, ASongLinkGivesOneSongReadyForThePresetFactory) {
    EXPECT_TRUE(SongLinkLookupServices::isSongOrPlaylistURLString("https://open.spotify.com/track/s1?si=x"));
    auto result = lookUp("https://open.spotify.com/track/s1?si=x");

    ASSERT_TRUE(result.ok()) << result.error().localizedDescription;
    EXPECT_EQ(result->playlistTitle, "Spotify Song");
    ASSERT_EQ(result->songs.size(), 1u);
    const auto& song = result->songs.front();
    EXPECT_EQ(song.name, "Song s1");
    EXPECT_EQ(song.tempo, 121);  // 120.5, half away from zero
    EXPECT_EQ(song.keyString, "Am");
    EXPECT_EQ(song.timeSig, 4);
    EXPECT_EQ(song.duration, 180);
    EXPECT_EQ(song.spotifyID, "s1");
    EXPECT_TRUE(song.inSetlist);
    EXPECT_EQ(song.importTag, "Spotify Import");
}

TEST_F(StreamingLinkLookupTest, ACatalogueListIsMatchedByIsrcAndMissingTemposFetched) {
    server.answer(
        "GET", "/v1/catalog/gb/playlists/pl.9",
        test::FixtureResponse::json(
            R"({"data":[{"id":"pl.9","type":"playlists","attributes":{"name":"Set"},"relationships":{"tracks":{"data":[
        {"id":"1","type":"songs","attributes":{"name":"A","artistName":"X","isrc":"USRC17607839"}},
        {"id":"2","type":"songs","attributes":{"name":"B","artistName":"X","isrc":"GBAYE0601498"}}]}}}]})"));
    server.answer("GET", "/v1/search", [](const test::RecordedRequest& request) {
        const std::string q = request.queryItem("q").value_or("");
        const json track = streamingTrack(q == "isrc:USRC17607839" ? "s1" : "s2", q.substr(5));
        return test::FixtureResponse::json(
            json{{"tracks", {{"href", "h"}, {"items", {track}}, {"limit", 1}, {"offset", 0}, {"total", 1}}}}
                .dump());
    });

    auto result = lookUp("https://music.apple.com/gb/playlist/set/pl.9");

    ASSERT_TRUE(result.ok()) << result.error().localizedDescription;
    EXPECT_EQ(result->playlistTitle, "Set");
    ASSERT_EQ(result->songs.size(), 2u);
    EXPECT_EQ(result->songs[0].spotifyID, "s1");
    EXPECT_EQ(result->songs[1].spotifyID, "s2");
    EXPECT_EQ(result->songs[1].tempo, 128);  // from the statistics service
    EXPECT_EQ(result->songs[1].keyString, "Am");
    EXPECT_EQ(result->songs[1].importTag, "Apple Music Import");
    bool searchedInMarket = false;
    for (const auto& request : server.requests())
        searchedInMarket |= request.path == "/v1/search" && request.queryItem("market") == "GB";
    EXPECT_TRUE(searchedInMarket);
}

TEST_F(StreamingLinkLookupTest, OtherTextsAndFailedTempoFetchesAreErrors) {
    EXPECT_FALSE(SongLinkLookupServices::isSongOrPlaylistURLString("back in black"));
    auto text = lookUp("back in black");
    EXPECT_TRUE(!text.ok() && isSpotifyError(text.error(), SpotifyError::invalidURL));

    server.answer("GET", "/enterprise/v1/tracks/info", test::FixtureResponse::json("{}", 500));
    auto noTempo = lookUp("https://open.spotify.com/track/s2");
    ASSERT_FALSE(noTempo.ok());
    EXPECT_EQ(noTempo.error().code, 500);

    // Nothing installed: no text is a song link and every lookup fails, unsent.
    SongLinkLookupServices::install({});
    server.clearRequests();
    EXPECT_FALSE(SongLinkLookupServices::isSongOrPlaylistURLString("https://open.spotify.com/track/s1"));
    auto uninstalled = lookUp("https://open.spotify.com/track/s1");
    EXPECT_FALSE(uninstalled.ok());
    EXPECT_EQ(server.requestCount(), 0u);
}

// What the web answers may say of a song, and what reaches the preset factory:
// every number within the preset's ranges, whatever the services sent.
TEST(FoundSongRanges, AnswersOutsideThePresetsRangesAreHeldToThem) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        float tempo;
        std::int64_t duration, timeSignature;
        std::int64_t tempoOut, durationOut, timeSignatureOut;
    } cases[] = {
        {120.5f, 180, 4, 121, 180, 4},
        {3.0e38f, 1'000'000'000'000, 65, 2000, 32767, 64},
        {-3.0e38f, -5, 0, 1, 0, 1},
        {2000.6f, 32768, -3, 2000, 32767, 1},
        {0.4f, 0, 64, 1, 0, 64},
        {nan, 1, 1, 1, 1, 1},
        {inf, 1, 1, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tempo);
        TrackInfo track;
        track.tempo = c.tempo;
        track.duration = c.duration;
        track.timeSignature = c.timeSignature;
        const auto song = sanitizedFoundSong(StreamingLinkLookup::makeReturnData(track, false, {}, {}));
        EXPECT_EQ(song.tempo, c.tempoOut);
        EXPECT_EQ(song.duration, c.durationOut);
        EXPECT_EQ(song.timeSig, c.timeSignatureOut);
    }

    // The statistics service's numbers come as texts: outside their ranges they are none.
    for (const char* tempo : {"1e400", "-5", "nan", "inf", "0", "1000.5", "12x"}) {
        SCOPED_TRACE(tempo);
        const auto analysis =
            SongStatsAPIManager::reduce({{"tempo", tempo}, {"time_signature", "1e300"}, {"mode", "-1e300"}});
        EXPECT_FALSE(analysis.tempo);
        EXPECT_FALSE(analysis.timeSignature);
    }
    EXPECT_EQ(SongStatsAPIManager::reduce({{"tempo", "999.9"}}).tempo, 999.9f);
}

}  // namespace
}  // namespace tickora
