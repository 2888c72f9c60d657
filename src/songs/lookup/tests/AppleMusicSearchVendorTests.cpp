/*
 * Tests the catalogue vendor against the loopback fixture server set up by SongLookupTest. They
 * cover song and playlist link parsing, exact host matching, service id checks, playlists split
 * across batches, the need for a catalogue token, lookups by ISRC, and the next-page call that the
 * vendor does not support. Each test gives the server answers by method and path, awaits one
 * vendor call, and then checks both the result and the requests the server recorded.
 */
#include "songs/lookup/AppleMusicSearchVendor.h"

#include "SongLookupTestSupport.h"
#include "songs/lookup/MusicCatalogWebClient.h"
#include "songs/lookup/SongLookupConfiguration.h"

namespace tickora {
namespace {

using nlohmann::json;

// A catalogue song resource: a duration of 245700 ms, an artwork template with {w}x{h}
// placeholders, and a link that carries the id as its i= item.
json songResource(const std::string& id, const std::string& name) {
    return {{"id", id},
            {"type", "songs"},
            {"attributes",
             {{"name", name},
              {"albumName", "Album"},
              {"artistName", "Artist"},
              {"durationInMillis", 245700},
              {"url", "https://music.apple.com/us/album/album/1?i=" + id},
              {"isrc", "USRC17607839"},
              {"artwork",
               {{"url", "https://is1.example/image/{w}x{h}bb.jpg"}, {"width", 3000}, {"height", 3000}}}}}};
}

// A music-video entry with only a name and an artist; the playlist test expects every such entry
// to be dropped.
json videoResource(const std::string& id) {
    return {
        {"id", id}, {"type", "music-videos"}, {"attributes", {{"name", "Video"}, {"artistName", "Artist"}}}};
}

class AppleMusicSearchVendorTest : public test::SongLookupTest {
  protected:
    // Makes a new vendor for each call and blocks until the completion has run.
    Result<PlaylistLookupResult> fetch(const std::string& link) {
        auto vendor = AppleMusicSearchVendor::make();
        return await<PlaylistLookupResult>([&](auto done) { vendor->fetchSongOrPlaylist(link, done); });
    }
};

TEST_F(AppleMusicSearchVendorTest, ASongLinkOnTheExactHostGivesTheSong) {
    // The storefront in the path, "gb", is taken from the link.
    server.answer("GET", "/v1/catalog/gb/songs",
                  test::FixtureResponse::json(json{{"data", {songResource("1440", "Song")}}}.dump()));

    auto song = fetch("https://music.apple.com/gb/album/album/1439?i=1440");

    ASSERT_TRUE(song.ok()) << song.error().localizedDescription;
    // The song id is sent as the ids query item, and the test credentials' token is sent as a
    // Bearer header.
    EXPECT_EQ(server.lastRequest().queryItem("ids"), "1440");
    EXPECT_EQ(server.lastRequest().header("Authorization"), "Bearer catalogue-token");
    EXPECT_EQ(song->title, "Song");
    // A song link's result carries no market, even though its path names a storefront.
    EXPECT_FALSE(song->market);
    ASSERT_EQ(song->tracks.size(), 1u);
    const TrackInfo& track = song->tracks.front();
    EXPECT_EQ(track.appleMusicID, "1440");
    // 245700 ms becomes 245 whole seconds; the fraction is dropped.
    EXPECT_EQ(track.duration, 245);
    EXPECT_EQ(track.tempo, 1.0f);
    // Both placeholders are replaced with 100, giving 100x100 artwork.
    EXPECT_EQ(track.albumImageHref, "https://is1.example/image/100x100bb.jpg");
    EXPECT_EQ(track.isrc, "USRC17607839");

    server.clearRequests();
    // A subdomain of the catalogue host is refused before any request is made. The refusal uses
    // the same invalidURL error as the other vendor.
    auto subdomain = fetch("https://evil.music.apple.com/gb/album/album/1439?i=1440");
    ASSERT_FALSE(subdomain.ok());
    EXPECT_TRUE(isSpotifyError(subdomain.error(), SpotifyError::invalidURL));
    EXPECT_EQ(server.requestCount(), 0u);
}

// The storefront gives an upper-case market. A link without a storefront still gives its id, a
// link without a name segment gives a market but no id, a link on another host gives neither, and
// a shared user playlist id is kept whole.
TEST_F(AppleMusicSearchVendorTest, PlaylistLinksGiveTheirIdAndMarket) {
    const struct {
        const char* link;
        std::optional<std::string> id, market;
    } cases[] = {
        {"https://music.apple.com/us/playlist/x/pl.1", "pl.1", "US"},
        {"https://music.apple.com/playlist/x/pl.1", "pl.1", std::nullopt},
        {"https://music.apple.com/us/playlist/pl.1", std::nullopt, "US"},
        {"https://example.com/us/playlist/x/pl.1", std::nullopt, std::nullopt},
        {"https://music.apple.com/gb/playlist/mine/pl.u-8aAVZAaCoJ0qJj", "pl.u-8aAVZAaCoJ0qJj", "GB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppleMusicSearchVendorHelpers::extractPlaylistIDFrom(c.link), c.id) << c.link;
        EXPECT_EQ(AppleMusicSearchVendorHelpers::extractPlaylistMarketFrom(c.link), c.market) << c.link;
    }
    // A song link needs its i= item; an album link without one is neither a song nor a playlist.
    EXPECT_TRUE(AppleMusicSearchVendorHelpers::isApplePlaylistOrSongWithUrlString(
        "https://music.apple.com/us/album/a/1?i=2"));
    EXPECT_FALSE(AppleMusicSearchVendorHelpers::isApplePlaylistOrSongWithUrlString(
        "https://music.apple.com/us/album/a/1"));
}

// The shared playlist takes exactly one request. Ids containing dot segments, an encoded slash, a
// query, a fragment or a space are rejected, and a link ending in ".." fails without sending
// anything.
TEST_F(AppleMusicSearchVendorTest, ASharedUserPlaylistIdReachesTheServiceAndNoPathPieceDoes) {
    server.answer("GET", "/v1/catalog/gb/playlists/pl.u-8aAVZAaCoJ0qJj",
                  test::FixtureResponse::json(json{{"data",
                                                    {{{"id", "pl.u-8aAVZAaCoJ0qJj"},
                                                      {"type", "playlists"},
                                                      {"attributes", {{"name", "Shared"}}}}}}}
                                                  .dump()));
    auto shared = fetch("https://music.apple.com/gb/playlist/mine/pl.u-8aAVZAaCoJ0qJj");
    ASSERT_TRUE(shared.ok()) << shared.error().localizedDescription;
    EXPECT_EQ(shared->title, "Shared");
    EXPECT_EQ(server.requestCount(), 1u);

    // Ids that would leave the playlist's path or add a parameter send nothing.
    for (const char* id : {"..", ".", "pl.1%2F..", "pl.1?x=1", "pl.1#x", "pl u"}) {
        EXPECT_FALSE(isValidServiceId(id)) << id;
    }
    for (const char* id : {"pl.1", "pl.u-8aAVZAaCoJ0qJj", "pl.a_b", "1440"}) EXPECT_TRUE(isValidServiceId(id)) << id;
    server.clearRequests();
    auto parent = fetch("https://music.apple.com/gb/playlist/mine/..");
    EXPECT_FALSE(parent.ok());
    EXPECT_EQ(server.requestCount(), 0u);
}

// Once the token is removed, a link fetch fails with invalidURL while an ISRC lookup reports
// appleMusicNotAuthorised. Neither one sends a request.
TEST_F(AppleMusicSearchVendorTest, WithoutTheCatalogueTokenAccessIsDeniedAndNothingSent) {
    credentials->values.erase(kAppleMusicTokenCredential);
    auto link = fetch("https://music.apple.com/us/playlist/x/pl.1");
    ASSERT_FALSE(link.ok());
    EXPECT_TRUE(isSpotifyError(link.error(), SpotifyError::invalidURL));

    auto isrc =
        await<std::string>([&](auto done) { AppleMusicSearchVendor::songIdForIsrc("USRC17607839", done); });
    ASSERT_FALSE(isrc.ok());
    EXPECT_TRUE(isSpotifyError(isrc.error(), SpotifyError::appleMusicNotAuthorised));
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(AppleMusicSearchVendorTest, APlaylistInBatchesGivesItsSongsWithoutTheVideos) {
    // 250 songs and 3 videos over three batches; the later ones come by "next" paths.
    json all = json::array();
    // Entries 10, 120 and 252 are videos, so 253 entries hold 250 songs.
    for (int i = 0; i < 253; ++i)
        all.push_back(i == 10 || i == 120 || i == 252
                          ? videoResource("v" + std::to_string(i))
                          : songResource(std::to_string(1000 + i), "Song " + std::to_string(i)));
    // Builds the entries from index from up to, but not including, index to, and adds a next path
    // only when one is given.
    auto batch = [&](int from, int to, std::optional<std::string> next) {
        json data(all.begin() + from, all.begin() + to);
        json out = {{"data", data}};
        if (next) out["next"] = *next;
        return out;
    };
    // The first 100 entries come inside the playlist's own relationships, together with the path
    // to the next batch.
    server.answer("GET", "/v1/catalog/us/playlists/pl.1",
                  test::FixtureResponse::json(json{
                      {"data",
                       {{{"id", "pl.1"},
                         {"type", "playlists"},
                         {"attributes", {{"name", "Big list"}}},
                         {"relationships",
                          {{"tracks", batch(0, 100, "/v1/catalog/us/playlists/pl.1/tracks?offset=100")}}}}}}}
                                                  .dump()));
    // Offset 100 gives the second batch and points on to offset 200. Any other offset gives the
    // last batch, which has no next path, so paging stops there.
    server.answer("GET", "/v1/catalog/us/playlists/pl.1/tracks", [&](const test::RecordedRequest& request) {
        const int offset = std::stoi(request.queryItem("offset").value_or("0"));
        return test::FixtureResponse::json(
            (offset == 100 ? batch(100, 200, "/v1/catalog/us/playlists/pl.1/tracks?offset=200")
                           : batch(200, 253, std::nullopt))
                .dump());
    });

    auto result = fetch("https://music.apple.com/us/playlist/big-list/pl.1");

    ASSERT_TRUE(result.ok()) << result.error().localizedDescription;
    EXPECT_EQ(result->title, "Big list");
    EXPECT_EQ(result->market, "US");
    ASSERT_EQ(result->tracks.size(), 250u);
    EXPECT_EQ(result->tracks[0].name, "Song 0");
    // Entry 10 is a video, so the eleventh track is "Song 11". The last song is "Song 251",
    // because entry 252 is a video.
    EXPECT_EQ(result->tracks[10].name, "Song 11");
    EXPECT_EQ(result->tracks.back().name, "Song 251");
}

TEST_F(AppleMusicSearchVendorTest, CatalogueLookupsByIsrcAndPagingAnswers) {
    server.answer("GET", "/v1/catalog/us/songs", [](const test::RecordedRequest& request) {
        json data = json::array();
        // Only the fixture's own ISRC finds a song. Any other ISRC gets an empty data list, which
        // the vendor reports as invalidResponse.
        if (request.queryItem("filter[isrc]") == "USRC17607839") data.push_back(songResource("77", "Found"));
        return test::FixtureResponse::json(json{{"data", data}}.dump());
    });
    auto found =
        await<std::string>([&](auto done) { AppleMusicSearchVendor::songIdForIsrc("USRC17607839", done); });
    EXPECT_EQ(found.value(), "77");
    auto missing =
        await<std::string>([&](auto done) { AppleMusicSearchVendor::songIdForIsrc("GBAYE0601498", done); });
    EXPECT_TRUE(!missing.ok() && isSpotifyError(missing.error(), SpotifyError::invalidResponse));

    auto vendor = AppleMusicSearchVendor::make();
    auto page =
        await<SearchPage>([&](auto done) { vendor->fetchNextPage("https://music.apple.com/next", done); });
    // This vendor does not page, and its error text is the code's own name.
    EXPECT_TRUE(!page.ok() && isSpotifyError(page.error(), SpotifyError::methodNotImplented));
    EXPECT_EQ(page.error().localizedDescription, "methodNotImplented");
}

}  // namespace
}  // namespace tickora
