#include "SongLookupTestSupport.h"
#include "songs/lookup/SpotifySearchVendor.h"

namespace tickora {
namespace {

using nlohmann::json;

json playlistItem(const std::string& id) {
    const json url = {{"spotify", "https://open.example/track/" + id}};
    return {{"added_at", "2020-01-01T00:00:00Z"},
            {"track",
             {{"album",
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
              {"duration_ms", 200000},
              {"external_ids", {{"isrc", "GBAYE0601498"}}},
              {"external_urls", url},
              {"href", "h"},
              {"id", id},
              {"name", "Song " + id},
              {"type", "track"},
              {"uri", "u"}}}};
}

class SpotifyPlaylistImportTest : public test::SongLookupTest {
  protected:
    void SetUp() override {
        SongLookupTest::SetUp();
        server.answer("POST", "/api/token",
                      test::FixtureResponse::json(R"({"access_token":"tok","expires_in":3600})"));
        server.answer(
            "GET", "/v1/playlists/pl1",
            test::FixtureResponse::json(json{
                {"name", "Gig"}, {"id", "pl1"}, {"tracks", {{"items", json::array()}, {"next", nullptr}}}}
                                            .dump()));
        vendor = SpotifySearchVendor::init();
    }
    // Pages of the playlist's items by their "offset", each naming the next link.
    void answerPages(std::vector<std::pair<std::vector<std::string>, std::optional<std::string>>> pages) {
        server.answer("GET", "/v1/playlists/pl1/tracks", [pages](const test::RecordedRequest& request) {
            const auto& page = pages.at(std::stoul(request.queryItem("offset").value_or("0")));
            json items = json::array();
            for (const auto& id : page.first) items.push_back(playlistItem(id));
            return test::FixtureResponse::json(
                json{{"items", items}, {"next", page.second ? json(*page.second) : json(nullptr)}}.dump());
        });
    }
    Result<PlaylistLookupResult> fetch(const std::string& link) {
        return await<PlaylistLookupResult>([&](auto done) { vendor->fetchPlaylist(link, done); });
    }
    std::shared_ptr<SpotifySearchVendor> vendor;
};

TEST_F(SpotifyPlaylistImportTest, ThreePagesAreReadInOrderIntoShortRecords) {
    answerPages({{{"a", "b"}, server.url("/v1/playlists/pl1/tracks?offset=1")},
                 {{"c"}, server.url("/v1/playlists/pl1/tracks?offset=2")},
                 {{"d", "e"}, std::nullopt}});

    auto result = fetch("https://open.spotify.com/playlist/pl1?si=share-token");

    ASSERT_TRUE(result.ok()) << result.error().localizedDescription;
    EXPECT_EQ(result->title, "Gig");
    EXPECT_FALSE(result->market);
    std::vector<std::string> names;
    for (const auto& track : result->tracks) {
        names.push_back(track.name);
        EXPECT_EQ(track.tempo, 1.0f);
        EXPECT_FALSE(track.key || track.mode);
        EXPECT_EQ(track.isrc, "GBAYE0601498");
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Song a", "Song b", "Song c", "Song d", "Song e"}));
    EXPECT_EQ(result->tracks[2].spotifyId, "c");
}

TEST_F(SpotifyPlaylistImportTest, PagingLinksOffTheHostOrInALoopAreRefused) {
    test::LoopbackHttpsServer elsewhere;
    elsewhere.answer("GET", "/steal", test::FixtureResponse::json("{}"));
    answerPages({{{"a"}, elsewhere.url("/steal")}});
    auto offHost = fetch("https://open.spotify.com/playlist/pl1");
    ASSERT_FALSE(offHost.ok());
    EXPECT_TRUE(isSpotifyError(offHost.error(), SpotifyError::invalidURL));
    EXPECT_EQ(elsewhere.requestCount(), 0u);

    answerPages({{{"a"}, server.url("/v1/playlists/pl1/tracks?offset=1")},
                 {{"b"}, server.url("/v1/playlists/pl1/tracks?offset=1")}});
    auto looping = fetch("https://open.spotify.com/playlist/pl1");
    ASSERT_FALSE(looping.ok());
    EXPECT_TRUE(isSpotifyError(looping.error(), SpotifyError::invalidResponse));

    // An item without its track spoils the page.
    server.answer("GET", "/v1/playlists/pl1/tracks",
                  test::FixtureResponse::json(R"({"items":[{"track":null}],"next":null})"));
    auto broken = fetch("https://open.spotify.com/playlist/pl1");
    EXPECT_TRUE(!broken.ok() && isSpotifyError(broken.error(), SpotifyError::invalidResponse));
}

TEST_F(SpotifyPlaylistImportTest, DetailsComeFromTheTracksAndFeaturesRequests) {
    answerPages({{{"a", "b"}, std::nullopt}});
    server.answer("GET", "/v1/tracks", [](const test::RecordedRequest& request) {
        json tracks = json::array();
        for (const auto& id : {"a", "b"}) tracks.push_back(playlistItem(id)["track"]);
        EXPECT_EQ(request.queryItem("ids"), "a,b");
        return test::FixtureResponse::json(json{{"tracks", tracks}}.dump());
    });
    server.answer("GET", "/v1/audio-features", test::FixtureResponse::json(R"({"audio_features":[]})"));

    auto result = await<PlaylistLookupResult>(
        [&](auto done) { vendor->fetchPlaylistWithDetails("https://open.spotify.com/playlist/pl1", done); });

    ASSERT_TRUE(result.ok()) << result.error().localizedDescription;
    EXPECT_EQ(result->title, "Gig");
    ASSERT_EQ(result->tracks.size(), 2u);
    EXPECT_EQ(result->tracks[0].duration, 200);
    EXPECT_EQ(result->tracks[1].tempo, kTrackUnknownTempoMark);
}

TEST_F(SpotifyPlaylistImportTest, IdsAreTheLastPieceOfTheLinksPath) {
    const struct {
        const char* link;
        const char* id;
    } cases[] = {
        {"https://open.spotify.com/playlist/37i9?si=abc", "37i9"},
        {"https://open.spotify.com/track/7x/", "7x"},
        {"https://open.spotify.com", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpotifySearchVendor::idFromUrlString(c.link).value(), c.id) << c.link;
    auto notALink = SpotifySearchVendor::idFromUrlString("no link at all");
    ASSERT_FALSE(notALink.ok());
    EXPECT_EQ(notALink.error().domain, "Invalid URL");
}

TEST_F(SpotifyPlaylistImportTest, MissingIdsAreFilledByIsrcOneSongAfterAnother) {
    server.answer("GET", "/v1/search", [](const test::RecordedRequest& request) {
        const std::string q = request.queryItem("q").value_or("");
        json items = json::array();
        if (q == "isrc:GBAYE0601498") items.push_back(playlistItem("found")["track"]);
        return test::FixtureResponse::json(
            json{{"tracks", {{"href", "h"}, {"items", items}, {"limit", 1}, {"offset", 0}, {"total", 1}}}}
                .dump());
    });
    server.answer("GET", "/v1/audio-features", test::FixtureResponse::json(R"({"audio_features":[]})"));
    PlaylistLookupResult input{"Catalogue list", "DE", {}};
    TrackInfo hasId, findable, unknown, noIsrc, hostile;
    hasId.spotifyId = "kept";
    hasId.isrc = "GBAYE0601498";
    findable.isrc = "GBAYE0601498";
    unknown.isrc = "USRC17607839";
    hostile.isrc = "US&q=x";
    input.tracks = {hasId, findable, unknown, noIsrc, hostile};

    std::optional<PlaylistLookupResult> output;
    vendor->fillMissingSpotifyIds(input, [&](PlaylistLookupResult r) { output = std::move(r); });
    ASSERT_TRUE(pumpUntil([&] { return output.has_value(); }));

    EXPECT_EQ(output->title, "Catalogue list");
    EXPECT_FALSE(output->market);
    ASSERT_EQ(output->tracks.size(), 5u);
    EXPECT_EQ(output->tracks[0].spotifyId, "kept");
    EXPECT_EQ(output->tracks[1].spotifyId, "found");
    EXPECT_FALSE(output->tracks[2].spotifyId);
    EXPECT_FALSE(output->tracks[3].spotifyId);
    EXPECT_FALSE(output->tracks[4].spotifyId);
    std::size_t searches = 0;
    for (const auto& request : server.requests()) searches += request.path == "/v1/search";
    EXPECT_EQ(searches, 2u);  // the found and the unknown ISRC; the malformed one is never sent
}

}  // namespace
}  // namespace tickora
