/*
 * Tests the track detail page model, built over a lookup model with fake song clients and a
 * manually driven main queue. They cover the fetch of missing details and its error state, the
 * tempo, signature and duration texts, which outside links the page offers, and the add path. Each
 * page is made through the fixture's page helper, which first makes the song the lookup's only
 * track, so the page and the list refer to the same song. Asynchronous work runs only when drain
 * runs the queue, so a test can check the state both before and after the answers arrive.
 */
#include "songs/lookup/TrackDetailModel.h"

#include <gtest/gtest.h>

#include "FakeSongLookupClients.h"
#include "songs/lookup/SongLookupLinks.h"

namespace tickora {
namespace {

using test::foundSong;

class TrackDetailModelTest : public ::testing::Test {
  protected:
    // Replaces the lookup's track list with just this song before making the page, so a details
    // fetch can write back into list entry 0, as the first test checks.
    std::shared_ptr<TrackDetailModel> page(TrackInfo track) {
        lookup->tracks = std::vector<TrackInfo>{track};
        return TrackDetailModel::make(track, lookup);
    }
    // Runs queued main-queue work until a pass runs nothing, so callbacks that enqueue more work
    // are also finished before the test looks.
    void drain() {
        while (mainQueue->runPending() > 0) {
        }
    }

    // Declared first so the manual queue is installed before the lookup model below is built;
    // members initialise in declaration order.
    std::shared_ptr<ManualMainQueue> mainQueue = ManualMainQueue::install();
    std::shared_ptr<test::FakeSongLookupClients> clients = std::make_shared<test::FakeSongLookupClients>();
    // Every OnlineSongLookUpReturnData the lookup's create-preset handler receives, in order; the
    // add test counts these.
    std::vector<OnlineSongLookUpReturnData> handed;
    // Built with null first and fourth arguments, not adding to a playlist, the recording handler
    // and the fake clients.
    std::shared_ptr<SongLookupModel> lookup = SongLookupModel::init(
        nullptr, false, [this](const OnlineSongLookUpReturnData& s) { handed.push_back(s); }, nullptr, clients);
};

// Two appearances of the retrieving line before one drain still make a single details call, and
// the fake answer's tempo 97 reaches the list. The failing song adds exactly one more call, so the
// count ends at 2, one for each song.
TEST_F(TrackDetailModelTest, AnUnfetchedSongIsFetchedOnceAndTheListLearnsItsDetails) {
    auto detail = page(foundSong("S", 2.0f));
    EXPECT_EQ(detail->statusPart(), TrackDetailModel::StatusPart::retrievingDetails);
    detail->retrievingLineAppeared();
    detail->retrievingLineAppeared();
    drain();
    EXPECT_EQ(clients->calls["details"], 1);
    EXPECT_EQ(detail->statusPart(), TrackDetailModel::StatusPart::details);
    EXPECT_EQ(lookup->tracks()[0].tempo, 97.0f);

    clients->failDetailsFor = {"F"};
    auto failing = page(foundSong("F", 2.0f));
    failing->retrievingLineAppeared();
    drain();
    EXPECT_EQ(failing->statusPart(), TrackDetailModel::StatusPart::error);
    EXPECT_EQ(*failing->errorMessage(), "Error fetching track details: Too many requests");
    failing->retrievingLineAppeared();  // the error wins: no new fetch
    drain();
    EXPECT_EQ(clients->calls["details"], 2);
}

TEST_F(TrackDetailModelTest, TextsOfTheDetails) {
    struct Case {
        float tempo;
        std::int64_t signature, seconds;
        TrackDetailModel::StatusPart part;
        std::string bpm, sig, duration;
    } cases[] = {
        {1.2f, 7, 3600, TrackDetailModel::StatusPart::details, "?", "7/4", "Duration: 60:00"},
        {1.0f, 3, 0, TrackDetailModel::StatusPart::detailsNotAvailable, "?", "3/4", "Duration: 0:00"},
        {128.4f, 4, 59, TrackDetailModel::StatusPart::details, "128", "4/4", "Duration: 0:59"},
    };
    for (const auto& c : cases) {
        TrackInfo song = foundSong("S", c.tempo);
        song.timeSignature = c.signature;
        song.duration = c.seconds;
        auto detail = page(song);
        EXPECT_EQ(detail->statusPart(), c.part) << c.tempo;
        EXPECT_EQ(detail->currentTrack().tempoText(), c.bpm);
        EXPECT_EQ(detail->timeSignatureText(), c.sig);
        EXPECT_EQ(detail->durationLine(), c.duration);
    }
}

// Only https addresses on the service's own host give a Spotify link. Other schemes, plain http,
// the host used as a path and the host used as the prefix of another host all give none. An Apple
// Music address comes straight from a stored id with no ISRC call, or from an ISRC lookup once the
// queue is drained, or not at all.
TEST_F(TrackDetailModelTest, OnlyTheServicesOwnPagesOpen) {
    const std::pair<std::string, bool> spotify[] = {
        {"https://open.spotify.com/track/abc", true},  {"file:///etc/passwd", false},
        {"http://open.spotify.com/track/abc", false},  {"https://evil.example/open.spotify.com", false},
        {"https://open.spotify.com.evil.example/", false}, {"javascript:alert(1)", false},
    };
    for (const auto& [url, opens] : spotify) {
        TrackInfo song = foundSong("S");
        song.spotifyUrl = url;
        EXPECT_EQ(page(song)->spotifyLink().has_value(), opens) << url;
    }
    EXPECT_EQ(SongLookupLinks::catalogueSongPage("1441164589"), "https://music.apple.com/us/song/1441164589");
    // Path-like and empty ids give no catalogue page.
    EXPECT_FALSE(SongLookupLinks::catalogueSongPage("../../x"));
    EXPECT_FALSE(SongLookupLinks::catalogueSongPage(""));

    TrackInfo withId = foundSong("I");
    withId.appleMusicID = "123";
    auto direct = page(withId);
    direct->pageAppeared();
    EXPECT_EQ(direct->appleMusicUrl(), "https://music.apple.com/us/song/123");
    EXPECT_EQ(clients->calls["isrc"], 0);

    TrackInfo withIsrc = foundSong("R");
    withIsrc.isrc = "USRC17607839";
    clients->isrcToCatalogueId["USRC17607839"] = "456";
    auto looked = page(withIsrc);
    looked->pageAppeared();
    // The ISRC lookup answers through the queue, so there is no address until drain runs.
    EXPECT_FALSE(looked->appleMusicUrl());
    drain();
    EXPECT_EQ(looked->appleMusicUrl(), "https://music.apple.com/us/song/456");

    auto neither = page(foundSong("N"));
    neither->pageAppeared();
    drain();
    EXPECT_FALSE(neither->appleMusicUrl());
}

// The handed data carries the edited name, and the page's copy is marked added while the list
// entry keeps its original name. A second add hands nothing more.
TEST_F(TrackDetailModelTest, TheAddCarriesTheEditedNameAndMarksThePage) {
    auto detail = page(foundSong("Original"));
    detail->editableName = "My Name";
    detail->add();
    drain();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].name, "My Name");
    EXPECT_TRUE(detail->currentTrack().added);
    EXPECT_EQ(lookup->tracks()[0].name, "Original");
    detail->add();
    drain();
    EXPECT_EQ(handed.size(), 1u);
}

}  // namespace
}  // namespace tickora
