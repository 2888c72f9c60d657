/*
 * Drives SongLookupModel against fake clients and a fake pager on a manually run main queue. It
 * checks that a query is cached once it succeeds but retried after a failure, and that each link
 * kind sets its title and import tag. It also covers catalogue songs being swapped for streaming
 * records by ISRC, how handed-over records are built, that adding one or all songs hands each over
 * once, how paging continues and stops, and how status, previews and teardown behave. Each test
 * starts work through the model, then calls drain() so queued completions run before anything is
 * checked.
 */
#include "songs/lookup/SongLookupModel.h"

#include <gtest/gtest.h>

#include "FakeSongLookupClients.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "songs/lookup/SongLookupModelHelpers.h"

namespace tickora {
namespace {

using test::foundSong;

// Each test gets its own installed manual queue, fake clients and fake pager. makeModel routes the
// model's hand-over callback into handed and its done callback into doneCalls, so tests read what
// the model emitted.
class SongLookupModelTest : public ::testing::Test {
  protected:
    // addToPlaylist picks the screen's purpose, which changes the button labels. The lambdas
    // capture this, so a model must not outlive the fixture.
    std::shared_ptr<SongLookupModel> makeModel(bool addToPlaylist = false) {
        return SongLookupModel::init(
            pager, addToPlaylist, [this](const OnlineSongLookUpReturnData& song) { handed.push_back(song); },
            [this] { ++doneCalls; }, clients);
    }
    // Repeats until a pass runs no task, so completions that queue further work are run too.
    void drain() {
        while (mainQueue->runPending() > 0) {
        }
    }
    static std::vector<std::string> names(const std::vector<TrackInfo>& tracks) {
        std::vector<std::string> out;
        for (const auto& t : tracks) out.push_back(t.name);
        return out;
    }
    std::vector<std::string> handedNames() const {
        std::vector<std::string> out;
        for (const auto& s : handed) out.push_back(s.name);
        return out;
    }

    // Declared first so the queue is installed before the clients, the pager or any model are
    // made.
    std::shared_ptr<ManualMainQueue> mainQueue = ManualMainQueue::install();
    std::shared_ptr<test::FakeSongLookupClients> clients = std::make_shared<test::FakeSongLookupClients>();
    std::shared_ptr<test::FakePager> pager = std::make_shared<test::FakePager>();
    std::vector<OnlineSongLookUpReturnData> handed;
    int doneCalls = 0;
};

// The first search shows loading until drained, fills the tracks and asks with a limit of 10.
// Repeating it only logs. A failed search empties the list but leaves usedQuery at the last
// success, so the same failed query reaches the client again: three calls in all.
TEST_F(SongLookupModelTest, ARepeatedQueryIsLookedUpOnceButAFailedOneAgain) {
    clients->searchPages["bohemian"] = {{foundSong("A"), foundSong("B")}, "https://api.spotify.com/next"};
    auto model = makeModel();
    DevLogCapture log;
    model->search("bohemian");
    EXPECT_TRUE(model->isLoading());
    drain();
    EXPECT_FALSE(model->isLoading());
    EXPECT_EQ(names(model->tracks()), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(clients->lastLimit, 10);
    model->search("bohemian");
    drain();
    // Still one call: the repeat was answered from the remembered query.
    EXPECT_EQ(clients->calls["search"], 1);
    EXPECT_EQ(log.lines().back(), "already searched this");

    clients->failSearches = true;
    model->search("queen");
    drain();
    EXPECT_TRUE(model->tracks().empty());
    // The failed query is not recorded as used, which is why the retry below is sent.
    EXPECT_EQ(model->usedQuery, "bohemian");
    model->search("queen");
    drain();
    EXPECT_EQ(clients->calls["search"], 3);
    EXPECT_EQ(log.lines().back(), "Error: offline");
}

// Each link runs on a fresh model: a track link, a streaming playlist and a catalogue album link.
// The track link gets a fixed title, and playlist-like links take the fetched title. The tag names
// the service. nextURL is an empty string rather than unset, and the handed-over record carries
// the same tag and title.
TEST_F(SongLookupModelTest, EachKindOfLinkGivesItsTitleAndImportLabel) {
    clients->byId["s1"] = foundSong("One");
    clients->playlists["https://open.spotify.com/playlist/p1"] = {"Road Trip", std::nullopt,
                                                                  {foundSong("X"), foundSong("Y")}};
    TrackInfo catalogueSong = foundSong("Cat");
    // With no streaming id and no isrcToId entry, this catalogue song is kept as it is, so the
    // album link yields one track.
    catalogueSong.spotifyId.reset();
    clients->playlists["https://music.apple.com/us/album/x/1?i=55"] = {"Album", "US", {catalogueSong}};
    struct Case {
        std::string query;
        std::optional<std::string> title;
        std::optional<std::string> tag;
        std::size_t count;
        bool playlist;
    } cases[] = {
        {"https://open.spotify.com/track/s1?si=x", "Spotify Song", "Spotify Import", 1, false},
        {"https://open.spotify.com/playlist/p1", "Road Trip", "Spotify Import", 2, true},
        {"https://music.apple.com/us/album/x/1?i=55", "Album", "Apple Music Import", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        auto model = makeModel();
        model->search(c.query);
        drain();
        EXPECT_EQ(model->playlistTitle(), c.title);
        EXPECT_EQ(model->tag, c.tag);
        EXPECT_EQ(model->tracks().size(), c.count);
        EXPECT_EQ(model->nextURL, std::optional<std::string>(""));
        // Only the streaming playlist link counts as a playlist search; the album link with a song
        // parameter does not.
        EXPECT_EQ(model->searchingForPlaylist(), c.playlist);
        // Adding the first row must hand over a record for every link kind, the catalogue song
        // included.
        model->addTrack(model->tracks().front());
        drain();
        ASSERT_FALSE(handed.empty());
        EXPECT_EQ(handed.back().importTag, c.tag);
        EXPECT_EQ(handed.back().playlistTitle, c.title);
    }
}

// Only A and C have ISRCs mapped to streaming ids, so they are replaced by the fetched A' and C'
// in place while B stays between them. The fake records two market arguments per run. Both are
// empty for the RU link and both carry GB for the GB link.
TEST_F(SongLookupModelTest, CatalogueSongsAreReplacedByStreamingRecordsKeepingUnmatchedOnesInPlace) {
    auto catalogue = [](const std::string& name, const std::string& isrc) {
        TrackInfo t = foundSong(name, 1.0f);
        t.spotifyId.reset();
        t.isrc = isrc;
        return t;
    };
    clients->isrcToId = {{"USAAA0000001", "a"}, {"USCCC0000003", "c"}};
    clients->byId["a"] = foundSong("A'");
    clients->byId["c"] = foundSong("C'");
    for (const std::string& market : {std::string("RU"), std::string("GB")}) {
        SCOPED_TRACE(market);
        const std::string link = "https://music.apple.com/" + market + "/playlist/set/pl.1" + market;
        clients->playlists[link] = {"Set", market,
                                    {catalogue("A", "USAAA0000001"), catalogue("B", "USBBB0000002"),
                                     catalogue("C", "USCCC0000003")}};
        // Cleared for each market so the size check counts only this run's lookups.
        clients->markets.clear();
        auto model = makeModel();
        model->search(link);
        drain();
        EXPECT_EQ(names(model->tracks()), (std::vector<std::string>{"A'", "B", "C'"}));
        const std::optional<std::string> expected = market == "RU" ? std::nullopt : std::optional(market);
        ASSERT_EQ(clients->markets.size(), 2u);
        EXPECT_EQ(clients->markets[0], expected);
        EXPECT_EQ(clients->markets[1], expected);
    }
}

TEST_F(SongLookupModelTest, TheRecordRoundsTheTempoHalfAwayFromZero) {
    auto model = makeModel(true);
    const std::pair<float, std::int64_t> cases[] = {{120.5f, 121}, {120.49f, 120}, {1.0f, 1}, {99.5f, 100}};
    for (auto [tempo, rounded] : cases) {
        TrackInfo song = foundSong("S", tempo);
        song.key = 0;
        song.mode = 0;
        song.isrc = "USRC17607839";
        const auto data = model->makeReturnData(song, true);
        EXPECT_EQ(data.tempo, rounded) << tempo;
        EXPECT_EQ(data.keyString, "Cm");
        EXPECT_EQ(data.previewUrl, song.spotifyUrl);
        EXPECT_TRUE(data.inSetlist);
        EXPECT_EQ(data.isrc, "USRC17607839");
    }
}

// Rows 1 and 4 are already added, so only 2, 3 and 5 are handed over, in list order. The songs
// made with tempo 2.0 come back with tempo 97 from a single detailsMany call, with no per-song
// details call. Afterwards every row is marked added and the added HUD shows.
TEST_F(SongLookupModelTest, AddingAllHandsOverTheUnaddedSongsInOrder) {
    auto model = makeModel(true);
    std::vector<TrackInfo> five{foundSong("1"), foundSong("2", 2.0f), foundSong("3"), foundSong("4"),
                                foundSong("5", 2.0f)};
    five[0].added = true;
    five[3].added = true;
    model->tracks = five;
    model->addAllTracks();
    // The adding state is set at once, before any queued work runs.
    EXPECT_TRUE(model->isAddingToPlaylist());
    drain();
    EXPECT_EQ(handedNames(), (std::vector<std::string>{"2", "3", "5"}));
    EXPECT_EQ(handed[0].tempo, 97);  // fetched together before the run
    EXPECT_EQ(clients->calls["detailsMany"], 1);
    EXPECT_EQ(clients->calls["details"], 0);
    EXPECT_FALSE(model->isAddingToPlaylist());
    for (const auto& t : model->tracks()) EXPECT_TRUE(t.added) << t.name;
    EXPECT_TRUE(model->showItemAddedHUD());
}

// The fake fails the fetch for song 2. Song 1 is handed over, the run stops there so song 3 is
// neither handed over nor marked, and the adding state still ends.
TEST_F(SongLookupModelTest, AFailedTempoFetchStopsTheRunAndStillEndsIt) {
    auto model = makeModel(true);
    clients->failDetailsFor = {"2"};
    model->tracks = std::vector<TrackInfo>{foundSong("1"), foundSong("2", 2.0f), foundSong("3")};
    model->addAllTracks();
    drain();
    EXPECT_EQ(handedNames(), (std::vector<std::string>{"1"}));
    EXPECT_FALSE(model->isAddingToPlaylist());
    EXPECT_FALSE(model->tracks()[2].added);
}

// Taps while the tempo fetch is pending share one details call. The model judges by its own row,
// so a stale copy with added unset is still refused. The fast song needs no fetch. The fetched
// tempo 97 is written back to the row.
TEST_F(SongLookupModelTest, ASongIsHandedOverOnceHoweverOftenItIsAdded) {
    auto model = makeModel();
    model->tracks = std::vector<TrackInfo>{foundSong("slow", 2.0f), foundSong("fast", 1.0f)};
    const TrackInfo slow = model->tracks()[0];
    // A second tap while the tempo is fetched.
    model->addTrack(slow);
    // Second tap before draining; the fetch already in flight must absorb it.
    model->addTrack(slow);
    drain();
    EXPECT_EQ(clients->calls["details"], 1);
    model->addTrack(slow);  // the stale, unmarked copy of the row
    // Two adds of the fast song before draining still hand it over once.
    model->addTrack(model->tracks()[1]);
    model->addTrack(model->tracks()[1]);
    drain();
    EXPECT_EQ(handedNames(), (std::vector<std::string>{"slow", "fast"}));
    EXPECT_EQ(handed[0].tempo, 97);
    EXPECT_EQ(handed[1].tempo, 1);
    EXPECT_EQ(model->tracks()[0].tempo, 97.0f);

    // A failed fetch is the caller's to show; nothing is added.
    clients->failDetailsFor = {"again"};
    model->tracks = std::vector<TrackInfo>{foundSong("again", 2.0f)};
    std::optional<Status> outcome;
    // The completion receives the fake's failure with code 429, and handed keeps its two earlier
    // entries.
    model->addTrack(model->tracks()[0], [&](Status s) { outcome = s; });
    drain();
    ASSERT_TRUE(outcome && !outcome->ok());
    EXPECT_EQ(outcome->error().code, 429);
    EXPECT_EQ(handed.size(), 2u);

    // Without a handler nothing happens.
    auto noHandler = SongLookupModel::init(pager, false, nullptr, nullptr, clients);
    noHandler->tracks = std::vector<TrackInfo>{foundSong("x", 2.0f)};
    noHandler->addTrack(noHandler->tracks()[0]);
    drain();
    // Still two: the slow song's fetch and the failed one; the model without a handler starts
    // none.
    EXPECT_EQ(clients->calls["details"], 2);
}

// The label text depends on both flags, the symbol only on added.
TEST_F(SongLookupModelTest, TheAddButtonLabelFollowsTheFlagAndTheScreensPurpose) {
    struct Case {
        bool added, playlist;
        const char* title;
        const char* symbol;
    } cases[] = {{false, false, "Create Preset", "plus.circle"},
                 {false, true, "Add To Playlist", "plus.circle"},
                 {true, false, "Preset Created", "checkmark.circle.fill"},
                 {true, true, "Added To Playlist", "checkmark.circle.fill"}};
    for (const auto& c : cases) {
        auto model = makeModel(c.playlist);
        TrackInfo song = foundSong("S");
        song.added = c.added;
        EXPECT_EQ(model->addButtonLabel(song), std::make_pair(std::string(c.title), std::string(c.symbol)));
    }
}

// The first page comes from the search and p2 from the pager. A second loadNextPage while p2 is in
// flight is ignored, so p2 is appended once. While p3 is missing the fake fails and nothing
// changes, so the same page can be asked for again. Once p3 arrives with no next link, nextURL is
// unset and further calls send nothing.
TEST_F(SongLookupModelTest, PagesAreAppendedUntilTheLastAndAFailedPageIsAskedAgain) {
    clients->searchPages["q"] = {{foundSong("1")}, "https://api.spotify.com/p2"};
    pager->pages["https://api.spotify.com/p2"] = {{foundSong("2")}, "https://api.spotify.com/p3"};
    auto model = makeModel();
    model->search("q");
    drain();
    model->loadNextPage();
    model->loadNextPage();  // a second check while the page is on its way
    drain();
    EXPECT_EQ(names(model->tracks()), (std::vector<std::string>{"1", "2"}));
    // usedURL is the last page loaded, while nextURL already points at p3.
    EXPECT_EQ(model->usedURL, "https://api.spotify.com/p2");
    const int asked = pager->requests;
    model->loadNextPage();  // p3 fails: nothing changes
    drain();
    EXPECT_EQ(model->nextURL, "https://api.spotify.com/p3");
    pager->pages["https://api.spotify.com/p3"] = {{foundSong("3")}, std::nullopt};
    model->loadNextPage();
    drain();
    // Two requests since: the failed p3 and its retry.
    EXPECT_EQ(pager->requests, asked + 2);
    EXPECT_EQ(model->tracks().back().name, "3");
    EXPECT_FALSE(model->nextURL);
    model->loadNextPage();
    drain();
    // No next link, so this call sends nothing.
    EXPECT_EQ(pager->requests, asked + 2);
}

// Once a playlist link sets searchingForPlaylist, a later plain text search leaves it true.
TEST_F(SongLookupModelTest, SearchingForPlaylistKeepsItsFirstAnswer) {
    clients->playlists["https://open.spotify.com/playlist/p1"] = {"P", std::nullopt, {foundSong("X")}};
    clients->searchPages["text"] = {{foundSong("T")}, std::nullopt};
    auto model = makeModel();
    model->search("https://open.spotify.com/playlist/p1");
    drain();
    EXPECT_TRUE(model->searchingForPlaylist());
    model->search("text");
    drain();
    EXPECT_TRUE(model->searchingForPlaylist());
}

// clearStatus defers the reset: the response stays until the queue runs.
TEST_F(SongLookupModelTest, StatusLoadsAndClearsOnTheNextTurn) {
    auto model = makeModel();
    model->fetchStatus();
    drain();
    ASSERT_TRUE(model->statusResponse());
    EXPECT_EQ(model->statusResponse()->status.currentMonthTotalRequests, 12);
    model->clearStatus();
    EXPECT_TRUE(model->statusResponse());
    drain();
    EXPECT_FALSE(model->statusResponse());
}

// Text that is not a link is stored as playingUrl but only logged, with no player made. A link
// goes to makePreviewPlayer, which here returns an empty pointer. Destroying the model at the end
// of the block calls done once and logs the goodbye line.
TEST_F(SongLookupModelTest, PreviewsPlayOnlyLinksAndTheModelSaysGoodbyeOnce) {
    DevLogCapture log;
    {
        auto model = makeModel();
        std::vector<std::string> made;
        model->makePreviewPlayer = [&](const std::string& url) {
            made.push_back(url);
            return std::shared_ptr<SongPreviewPlayer>();
        };
        model->playPreview("not a link");
        EXPECT_EQ(model->playingUrl, "not a link");
        EXPECT_EQ(log.lines().back(), "Can't get url from not a link");
        model->playPreview("https://p.scdn.co/mp3-preview/abc");
        EXPECT_EQ(made, (std::vector<std::string>{"https://p.scdn.co/mp3-preview/abc"}));
        EXPECT_EQ(doneCalls, 0);
    }
    EXPECT_EQ(doneCalls, 1);
    EXPECT_EQ(log.lines().back(), "SongLookupModel deinitialised");
}

// isPlaylistURL accepts playlist paths of both services. isSongOrPlaylistURL also takes track and
// album links. Plain text and other hosts get neither. regionCodeOf takes a locale's region subtag
// and gives none for a bare language or the C locale.
TEST(SongLookupModelHelpersTest, LinkRules) {
    struct Case {
        const char* text;
        bool playlist, songOrPlaylist;
    } cases[] = {
        {"https://open.spotify.com/playlist/37i9dQZF1DX", true, true},
        {"https://open.spotify.com/track/4uLU6hMCjMI75M1A2tKUQC", false, true},
        {"https://music.apple.com/us/playlist/chill/pl.u-abc", true, true},
        {"https://music.apple.com/us/album/x/1440?i=1441", false, true},
        {"queen bohemian rhapsody", false, false},
        {"https://example.com/playlist/1", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SongLookupModelHelpers::isPlaylistURL(c.text), c.playlist) << c.text;
        EXPECT_EQ(SongLookupModelHelpers::isSongOrPlaylistURL(c.text), c.songOrPlaylist) << c.text;
    }
    EXPECT_EQ(SongLookupClients::regionCodeOf("en_US"), "US");
    EXPECT_EQ(SongLookupClients::regionCodeOf("zh-Hant-TW"), "TW");
    EXPECT_EQ(SongLookupClients::regionCodeOf("de"), std::nullopt);
    EXPECT_EQ(SongLookupClients::regionCodeOf("C.UTF-8"), std::nullopt);
}

}  // namespace
}  // namespace tickora
