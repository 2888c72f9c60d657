/*
 * Checks DownloadedPreviewPlayer against the loopback server. start() downloads the preview and
 * reports a Status, after which mediaPlayer(), file() and the playing state show the outcome. The
 * fixture sets a headless media configuration on top of the shared lookup setup and undoes both in
 * reverse order.
 */
#include "songs/lookup/SongPreviewPlayer.h"

#include <fstream>
#include <sstream>

#include "SongLookupTestSupport.h"
#include "platform/media/testing/MediaFixtures.h"

namespace tickora {
namespace {

class SongPreviewPlayerTest : public test::SongLookupTest {
  protected:
    void SetUp() override {
        SongLookupTest::SetUp();
        MediaPlayer::setDefaultConfiguration(mediatest::headless());
    }
    void TearDown() override {
        MediaPlayer::setDefaultConfiguration({});
        SongLookupTest::TearDown();
    }
    // Starts the download and pumps the queue until it reports, giving a test error if nothing
    // arrives in time.
    Status fetch(const std::shared_ptr<DownloadedPreviewPlayer>& player) {
        std::optional<Status> outcome;
        player->start([&](Status s) { outcome = s; });
        if (!pumpUntil([&] { return outcome.has_value(); })) return Error("test", -1, "no completion");
        return *outcome;
    }
};

// The plain http URL and the file URL are refused without a request. The 6 MiB body is over the 5
// MiB limit, so only that URL reaches the server. None of them leaves a media player or playback.
TEST_F(SongPreviewPlayerTest, OnlyHttpsPreviewsOfAtMostFiveMiBAreFetched) {
    server.answer("GET", "/huge.mp3", test::FixtureResponse::text(std::string(6 * 1024 * 1024, 'x')));
    for (const std::string& url : {std::string("http://127.0.0.1/a.mp3"), std::string("file:///etc/passwd"),
                                  server.baseURL() + "/huge.mp3"}) {
        SCOPED_TRACE(url);
        auto player = std::make_shared<DownloadedPreviewPlayer>(url);
        EXPECT_FALSE(fetch(player).ok());
        EXPECT_FALSE(player->mediaPlayer());
        EXPECT_FALSE(player->isPlaying());
    }
    // Only the oversized download reached the server.
    EXPECT_EQ(server.requestCount(), 1u);  // the two refused before sending
}

// A generated two-second tone is served as audio/wav. The saved copy lands in the temporary
// directory and plays. After pause it no longer wants to play and then stops. Its file is gone
// once the last reference to the player is released.
TEST_F(SongPreviewPlayerTest, APreviewIsSavedPrivatelyPlayedPausedAndRemoved) {
    const auto wav = root.path() / "tone.wav";
    ASSERT_TRUE(mediatest::writeSineWav(wav, 2.0));
    std::ifstream in(wav, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    auto answer = test::FixtureResponse::text(bytes.str());
    answer.contentType = "audio/wav";
    server.answer("GET", "/preview.wav", answer);

    auto player = std::make_shared<DownloadedPreviewPlayer>(server.baseURL() + "/preview.wav");
    ASSERT_TRUE(fetch(player).ok());
    const auto file = player->file();
    EXPECT_EQ(file.parent_path(), Paths::temporary());
    ASSERT_TRUE(player->mediaPlayer());
    EXPECT_TRUE(mediatest::pumpUntil(*mainQueue, *player->mediaPlayer(), [&] { return player->isPlaying(); }));
    player->pause();
    EXPECT_FALSE(player->wantsToPlay());
    EXPECT_TRUE(mediatest::pumpUntil(*mainQueue, *player->mediaPlayer(), [&] { return !player->isPlaying(); }));
    player.reset();
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace tickora
