// Importing a playlist from a link with a fake lookup: the user's yes, the
// items in hand-over order, loading half a second later in virtual time, and
// a failed lookup that leaves no playlist behind, even after a relaunch.
#include <gtest/gtest.h>

#include "PlaylistsFixture.h"
#include "library/screen/LibraryNotifications.h"
#include "playlists/PlaylistHelpers.h"
#include "library/manage/SongLinkLookup.h"
#include "playlists/LinkLookupSearch.h"
#include "playlists/PlaylistImportServices.h"

namespace tickora::testing {
namespace {

// Replays a fixed track list through the handler and then reports the outcome. It remembers the
// URL it was asked for, so a test can tell whether a lookup ran and what it was given.
class FakeLookup : public SongLookupSearch {
  public:
    FakeLookup(std::vector<OnlineSongLookUpReturnData> tracks, bool throws)
        : tracks_(std::move(tracks)), throws_(throws) {}
    // Every stored track reaches the handler in vector order before completion runs, so items
    // exist before the outcome is known. Passing !throws_ means throws=true reports failure.
    void search(const std::string& url, TrackHandler track, Completion completion) override {
        searched = url;
        for (const auto& t : tracks_) track(t);
        completion(!throws_);
    }
    // Holds the URL of the last search and stays empty until one runs.
    std::string searched;

  private:
    std::vector<OnlineSongLookUpReturnData> tracks_;
    bool throws_;
};

class PlaylistImportTest : public PlaylistsFixture {
  protected:
    // The observer keeps only the date carried under kLoadSetlistWithCreatedDate. loadedDate stays
    // empty until that notification arrives, which is how the tests tell whether a playlist was
    // loaded.
    void SetUp() override {
        PlaylistsFixture::SetUp();
        loads = observe(kLoadSetlistWithCreatedDate, [this](const Notification& n) {
            loadedDate = n.userInfo[kLoadSetlistWithCreatedDate].toDate();
        });
    }
    // Installing empty services and dropping the observer before the fixture tears down means no
    // closure that captured this test's `this` stays installed past it.
    void TearDown() override {
        PlaylistImportServices::install({});
        loads = {};
        PlaylistsFixture::TearDown();
    }
    // Each hook writes into the fixture. makeLookup builds a new FakeLookup per call and keeps it
    // in `lookup`, so `lookup` stays null if no lookup was requested. confirmImport counts every
    // ask but calls proceed only when agree is set. HUD calls are recorded as "show <title>" or
    // "dismiss", and alerts as "title|message|button".
    void install(std::vector<OnlineSongLookUpReturnData> tracks, bool throws, bool agree = true,
                 std::size_t maxTracks = 2000) {
        PlaylistImportServices services;
        services.maxTracks = maxTracks;
        services.makeLookup = [this, tracks, throws] {
            lookup = std::make_shared<FakeLookup>(tracks, throws);
            return lookup;
        };
        services.confirmImport = [this, agree](const std::string&, std::function<void()> proceed) {
            ++asked;
            if (agree) proceed();
        };
        services.showHUD = [this](const std::string& title) { hud.push_back("show " + title); };
        services.dismissHUD = [this] { hud.push_back("dismiss"); };
        services.showAlert = [this](const std::string& t, const std::string& m, const std::string& b) {
            alerts.push_back(t + "|" + m + "|" + b);
        };
        PlaylistImportServices::install(std::move(services));
    }
    // Track i (counting from 0) is named "Track i+1" with tempo 100+i. So tracks(5) gives tempos
    // 100 to 104, and all tracks share the optional playlist title.
    static std::vector<OnlineSongLookUpReturnData> tracks(int count, std::optional<std::string> title = {}) {
        std::vector<OnlineSongLookUpReturnData> out;
        for (int i = 0; i < count; ++i) {
            OnlineSongLookUpReturnData t;
            t.name = "Track " + std::to_string(i + 1);
            t.tempo = 100 + i;
            t.inSetlist = true;
            t.playlistTitle = title;
            out.push_back(t);
        }
        return out;
    }
    // Keeps only setlists with the names these imports can produce: "Song Import" when no title
    // arrives, and the titles "Road Trip" and "Mix". This keeps any other fixture playlists out of
    // the count.
    std::vector<std::shared_ptr<Setlist>> imports() {
        std::vector<std::shared_ptr<Setlist>> out;
        for (const auto& s : Setlist::getAllSetlistsInManagedObjectContext(*view))
            if (s->name() == "Song Import" || s->name() == "Road Trip" || s->name() == "Mix") out.push_back(s);
        return out;
    }

    ScopedObserver loads;
    std::optional<Date> loadedDate;
    std::shared_ptr<FakeLookup> lookup;
    int asked = 0;
    std::vector<std::string> hud;
    std::vector<std::string> alerts;
};

TEST_F(PlaylistImportTest, FiveTracksBecomeFiveItemsLoadedHalfASecondLater) {
    install(tracks(5), false);
    PlaylistHelpers::importSongOrPlaylistWithUrlString("https://open.example.com/playlist/abc");
    // Running the pending main-queue work creates the playlist and its items, but not the
    // half-second deferred load.
    mainQueue->runPending();
    ASSERT_EQ(imports().size(), 1u);
    const auto made = imports()[0];
    EXPECT_EQ(made->name(), "Song Import");
    EXPECT_EQ(names(made->setlistSongs()),
              (std::vector<std::string>{"Track 1", "Track 2", "Track 3", "Track 4", "Track 5"}));
    // The third item is "Track 3" with tempo 100+2 = 102, carried into the item's override tempo.
    EXPECT_EQ(made->setlistSongs()[2]->overrideTempoValue(), 102);
    EXPECT_FALSE(loadedDate);
    EXPECT_EQ(hud, (std::vector<std::string>{"show Importing Songs", "dismiss"}));

    // Advancing virtual time by half a second releases the deferred step. It posts the load with
    // the playlist's creation date and records one more HUD dismiss, making three HUD entries.
    mainQueue->advance(0.5);
    ASSERT_TRUE(loadedDate);
    EXPECT_EQ(*loadedDate, *made->dateCreated());
    EXPECT_EQ(hud.back(), "dismiss");
    EXPECT_EQ(hud.size(), 3u);
    EXPECT_TRUE(alerts.empty());
    EXPECT_TRUE(logged("Added all tracks!"));
}

TEST_F(PlaylistImportTest, TheImportedTitleNamesThePlaylist) {
    // A playlist title on the returned tracks replaces the "Song Import" name.
    install(tracks(2, std::string("Road Trip")), false);
    PlaylistHelpers::importSongOrPlaylistWithUrlString("https://open.example.com/playlist/abc");
    mainQueue->runPending();
    ASSERT_EQ(imports().size(), 1u);
    EXPECT_EQ(imports()[0]->name(), "Road Trip");
}

TEST_F(PlaylistImportTest, AFailedLookupLeavesNoPlaylistEvenAfterARelaunch) {
    install(tracks(2), true);
    PlaylistHelpers::importSongOrPlaylistWithUrlString("https://open.example.com/playlist/abc");
    mainQueue->runPending();
    // The failed lookup still creates the playlist first. Only the deferred step half a second
    // later deletes it and raises the alert.
    EXPECT_EQ(imports().size(), 1u) << "the partial playlist exists until the deferred step";
    EXPECT_EQ(hud, (std::vector<std::string>{"show Importing Songs", "dismiss"}));
    mainQueue->advance(0.5);
    EXPECT_TRUE(imports().empty());
    EXPECT_EQ(alerts, (std::vector<std::string>{"Whoops|Couldn't find info for that song|OK"}));
    EXPECT_EQ(hud.size(), 3u);
    EXPECT_FALSE(loadedDate);
    // The playlist must still be absent after a relaunch, which holds only if the deletion was
    // saved rather than merely made in memory.
    relaunch();
    EXPECT_TRUE(imports().empty()) << "the deletion was saved";
}

TEST_F(PlaylistImportTest, NothingHappensWithoutAYesAndOnlyHttpsIsLookedUp) {
    // Declining the confirmation stops everything after the question: no HUD, no lookup, no
    // playlist.
    install(tracks(1), false, /*agree=*/false);
    PlaylistHelpers::importSongOrPlaylistWithUrlString("https://open.example.com/track/1");
    mainQueue->advance(1);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(imports().empty());
    EXPECT_TRUE(hud.empty());

    // Reinstalling with agree=true means the plain-http refusal below cannot come from a declined
    // confirmation.
    install(tracks(1), false);
    PlaylistHelpers::importSongOrPlaylistWithUrlString("http://open.example.com/track/1");
    mainQueue->advance(1);
    // `lookup` is still null only because the declined import above never built one either. The
    // single alert comes from this http attempt, since the declined one raised none.
    EXPECT_FALSE(lookup) << "a plain-http link is never looked up";
    EXPECT_TRUE(imports().empty());
    EXPECT_EQ(alerts.size(), 1u);
}

TEST_F(PlaylistImportTest, TracksBeyondTheLimitAreNotStored) {
    // With a limit of 3, the five returned tracks keep only the first three, in order.
    install(tracks(5), false, true, /*maxTracks=*/3);
    PlaylistHelpers::importSongOrPlaylistWithUrlString("https://open.example.com/playlist/long");
    mainQueue->runPending();
    ASSERT_EQ(imports().size(), 1u);
    EXPECT_EQ(names(imports()[0]->setlistSongs()),
              (std::vector<std::string>{"Track 1", "Track 2", "Track 3"}));
    // A default-constructed services value carries the 2000-track limit that install() also uses
    // by default.
    EXPECT_EQ(PlaylistImportServices{}.maxTracks, 2000u);
}


// The import over the song-lookup subsystem's link service, as launched: its
// songs arrive in order, and its error leaves no playlist.
TEST_F(PlaylistImportTest, TheLinkServiceFeedsTheImportAndItsErrorStoresNothing) {
    // The failing lookup first: it must leave nothing for the answering one to find.
    for (const bool lookupFails : {true, false}) {
        // The failing pass runs first. If it left a "Mix" playlist behind, the answering pass
        // would find two and its size check would fail.
        SCOPED_TRACE(lookupFails ? "lookup fails" : "lookup answers");
        install({}, false);
        // Copying the current services keeps the recording HUD, alert and confirm hooks from
        // install() and swaps only the lookup factory.
        auto services = PlaylistImportServices::current();
        services.makeLookup = [] { return std::make_shared<LinkLookupSearch>(); };
        PlaylistImportServices::install(std::move(services));
        std::string askedFor;
        SongLinkLookupServices link;
        // The lookup either fails with an error in kSongLinkLookupErrorDomain or answers with the
        // title "Mix" and three tracks titled "Mix".
        link.lookUpSongOrPlaylist = [&](const std::string& url, SongLinkLookupServices::Completion done) {
            askedFor = url;
            if (lookupFails) return done(Error{kSongLinkLookupErrorDomain, 1, "offline"});
            done(SongLinkLookupResult{std::string("Mix"), tracks(3, std::string("Mix"))});
        };
        SongLinkLookupServices::install(std::move(link));

        PlaylistHelpers::importSongOrPlaylistWithUrlString("https://open.example.com/playlist/mix");
        mainQueue->runPending();
        // Both the pending work and the half-second deferred step must run before deletion or
        // loading can be checked.
        mainQueue->advance(0.5);
        EXPECT_EQ(askedFor, "https://open.example.com/playlist/mix");
        if (lookupFails) {
            EXPECT_TRUE(imports().empty());
            EXPECT_EQ(alerts.back(), "Whoops|Couldn't find info for that song|OK");
        } else {
            ASSERT_EQ(imports().size(), 1u);
            EXPECT_EQ(imports()[0]->name(), "Mix");
            EXPECT_EQ(names(imports()[0]->setlistSongs()),
                      (std::vector<std::string>{"Track 1", "Track 2", "Track 3"}));
        }
        // The installed closure captures askedFor and lookupFails by reference. Clearing it at the
        // end of each pass keeps it from outliving them.
        SongLinkLookupServices::install({});
    }
}

}  // namespace
}  // namespace tickora::testing
