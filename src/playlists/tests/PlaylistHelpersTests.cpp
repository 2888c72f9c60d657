// The playlist operations on a real store: rearranging (with targets out of
// range), the rows between a selection, the A-to-Z sort, the short date,
// renaming, adding presets and the help page, packed attachments, and the
// checks and PDF titles of items.
#include <gtest/gtest.h>

#include "PlaylistsFixture.h"
#include "main/state/MainViewNotifications.h"
#include "platform/Locale.h"
#include "playlists/PlaylistHelpers.h"
#include "playlists/SetlistSongHelpers.h"
#include "preferences/Preferences.h"

namespace tickora::testing {
namespace {

class PlaylistHelpersTest : public PlaylistsFixture {
  protected:
    // Appends items A to E to `gig` in that order and returns them, so index n is row n.
    std::vector<std::shared_ptr<SetlistSong>> five() {
        std::vector<std::shared_ptr<SetlistSong>> rows;
        for (const char* name : {"A", "B", "C", "D", "E"}) rows.push_back(item(gig, name));
        return rows;
    }
};

// B and D (rows 1 and 3) are moved in front of the original row named by the target. Target 4 puts
// them before E. Target -1, or any target past the end, sends them to the end. A target below -1
// sends them to the top, the same as 0.
TEST_F(PlaylistHelpersTest, RearrangeMovesInFrontOfTheTargetAndHoldsTargetsToTheRows) {
    struct Case {
        std::int64_t target;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {4, {"A", "C", "B", "D", "E"}},  {-1, {"A", "C", "E", "B", "D"}},
        {99, {"A", "C", "E", "B", "D"}},  // past the end: the end
        {-7, {"B", "D", "A", "C", "E"}},  // below -1: the top
        {0, {"B", "D", "A", "C", "E"}},
    };
    for (const auto& c : cases) {
        // The playlist is emptied each round so every case starts from A to E.
        gig->setSetlistSongs({});
        auto rows = five();
        bool completed = false;
        PlaylistHelpers::rearrangeWithSetlist(gig, {rows[1], rows[3]}, c.target, [&] { completed = true; });
        EXPECT_TRUE(completed);
        EXPECT_EQ(names(gig->setlistSongs()), c.expected) << "target " << c.target;
        // The context has no unsaved changes afterwards, so the rearrangement was saved.
        EXPECT_FALSE(view->hasChanges()) << "saved";
    }
}

TEST_F(PlaylistHelpersTest, RearrangeInsertsAnOutsideItemAndGivenOrderIsKept) {
    auto rows = five();
    auto stranger = item(playlist("Other"), "X");
    // E, the item X from another playlist, and A go in front of C in the order given, not in row
    // order, leaving B E X A C D.
    PlaylistHelpers::rearrangeWithSetlist(gig, {rows[4], stranger, rows[0]}, 2, {});
    EXPECT_EQ(names(gig->setlistSongs()), (std::vector<std::string>{"B", "E", "X", "A", "C", "D"}));

    bool completed = false;
    // Without a playlist nothing moves, but the completion still runs.
    PlaylistHelpers::rearrangeWithSetlist(nullptr, {rows[0]}, 0, [&] { completed = true; });
    EXPECT_TRUE(completed) << "no playlist still completes";
}

TEST_F(PlaylistHelpersTest, RowsInBetweenASelection) {
    auto rows = five();
    rows.push_back(item(gig, "F"));
    using Rows = std::vector<std::int64_t>;
    // The result is the unselected rows strictly between the lowest and highest selected rows.
    // Rows 2 and 5 give 3 and 4.
    EXPECT_EQ(PlaylistHelpers::rowIndexesOfSetlistSongsInBetweenWithCurrentSelection({rows[2], rows[5]}),
              (Rows{3, 4}));
    // The order of the selection does not matter, and row 3 is left out because it is selected.
    EXPECT_EQ(
        PlaylistHelpers::rowIndexesOfSetlistSongsInBetweenWithCurrentSelection({rows[5], rows[2], rows[3]}),
        (Rows{4}));
    EXPECT_EQ(PlaylistHelpers::rowIndexesOfSetlistSongsInBetweenWithCurrentSelection({rows[4]}), Rows{});
    // One row gives no rows, but an empty selection gives {0}.
    EXPECT_EQ(PlaylistHelpers::rowIndexesOfSetlistSongsInBetweenWithCurrentSelection({}), (Rows{0}));
}

TEST_F(PlaylistHelpersTest, SortIsCaseSensitiveStableAndCanonical) {
    auto beta = item(gig, "beta");
    auto upper = item(gig, "Alpha");
    auto lower = item(gig, "alpha");
    // The sort is case-sensitive, so "Alpha" comes before "alpha", and both come before "beta".
    EXPECT_EQ(names(PlaylistHelpers::sortAZWithSetlistSongs({beta, upper, lower})),
              (std::vector<std::string>{"Alpha", "alpha", "beta"}));

    // "é" composed and as e + combining accent are the same name: they keep their order.
    auto decomposed = item(gig, "Cafe\u0301");
    auto composed = item(gig, "Caf\u00e9");
    auto intro1 = item(gig, "Intro");
    auto intro2 = item(gig, "Intro");
    // This item has no preset, so it sorts under the empty name, ahead of everything else.
    auto empty = SetlistSong::newInstanceInManagedObjectContext(*view);
    const auto sorted =
        PlaylistHelpers::sortAZWithSetlistSongs({intro1, decomposed, empty, composed, intro2});
    ASSERT_EQ(sorted.size(), 5u);
    EXPECT_EQ(sorted[0], empty) << "no preset sorts as the empty name";
    // The two spellings of "Café" compare as equal, and so do the two "Intro" items; each pair
    // keeps its input order.
    EXPECT_EQ(sorted[1], decomposed);
    EXPECT_EQ(sorted[2], composed);
    EXPECT_EQ(sorted[3], intro1);
    EXPECT_EQ(sorted[4], intro2);
}

TEST_F(PlaylistHelpersTest, PrettyDateHasTheDaysOrdinal) {
    // Locale and time zone are pinned so the expected text is fixed, then reset at the end of the
    // test.
    Locale::setCurrentIdentifier("en_US");
    Locale::setCurrentTimeZone("UTC");
    EXPECT_EQ(PlaylistHelpers::prettyDate(Date::fromTimeIntervalSince1970(1772460300)), "Mar 2nd, 14:05");
    EXPECT_EQ(PlaylistHelpers::prettyDate(Date::fromTimeIntervalSince1970(1768122000)), "Jan 11th, 09:00");
    EXPECT_EQ(PlaylistHelpers::prettyDate(Date::fromTimeIntervalSince1970(1769072400)), "Jan 22nd, 09:00");
    EXPECT_EQ(PlaylistHelpers::prettyDate(Date::fromTimeIntervalSince1970(1769850000)), "Jan 31st, 09:00");
    // The suffix comes from the day alone: 3 and 23 take "rd", while 11, 12, 13, 4 and 30 take
    // "th".
    for (int day : {3, 23}) EXPECT_EQ(PlaylistHelpers::ordinalSuffixForDay(day), "rd");
    for (int day : {12, 13, 4, 30}) EXPECT_EQ(PlaylistHelpers::ordinalSuffixForDay(day), "th");
    Locale::setCurrentIdentifier({});
    Locale::setCurrentTimeZone({});
}

// Renaming the default playlist returns an error text and changes nothing. On any other playlist,
// no error text counts as success and posts the notification, even when the empty name leaves
// "Gig" as it was. Surrounding spaces are trimmed, so "  Tour " becomes "Tour".
TEST_F(PlaylistHelpersTest, RenameRefusesTheDefaultPlaylistAndPostsOnlyOnSuccess) {
    int posted = 0;
    auto watch = observe(kNC_PresetRenamed, [&](const Notification&) { ++posted; });
    auto fallback = Setlist::getDefaultSetlistInMoc(*view);
    ASSERT_TRUE(fallback);
    const std::string before = fallback->name();
    EXPECT_EQ(PlaylistHelpers::renameWithPlaylist(*fallback, "Mine"),
              std::optional<std::string>("You can't rename the Default Playlists."));
    EXPECT_EQ(fallback->name(), before);
    EXPECT_EQ(posted, 0);

    EXPECT_EQ(PlaylistHelpers::renameWithPlaylist(*gig, ""), std::nullopt);
    EXPECT_EQ(gig->name(), "Gig") << "an empty name changes nothing";
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(PlaylistHelpers::renameWithPlaylist(*gig, "  Tour "), std::nullopt);
    EXPECT_EQ(gig->name(), "Tour");
}

TEST_F(PlaylistHelpersTest, AddPresetsAndTheHelpPage) {
    auto a = preset("Groove");
    a->setTempoValue(96);
    auto b = preset("Shuffle");
    b->setTempoValue(140);
    item(gig, "First");
    // `a` appears twice and makes two items. All of them are appended after "First" in the given
    // order, each taking its preset's tempo as its override tempo.
    PlaylistHelpers::addPresets({a, b, a}, gig);
    const auto rows = gig->setlistSongs();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(names(rows), (std::vector<std::string>{"First", "Groove", "Shuffle", "Groove"}));
    EXPECT_EQ(rows[1]->overrideTempoValue(), 96);
    EXPECT_EQ(rows[2]->overrideTempoValue(), 140);
    EXPECT_NE(rows[1]->preset(), a) << "each item keeps its own copy";

    // The help page is added at the top as a website-link item carrying the given address.
    PlaylistHelpers::addHelpWebPageTo(gig, "About Auto Tempo Change", "https://example.com/help");
    const auto after = gig->setlistSongs();
    ASSERT_EQ(after.size(), 5u);
    ASSERT_TRUE(after.front()->preset());
    EXPECT_TRUE(after.front()->preset()->isWebsiteLink());
    EXPECT_EQ(after.front()->preset()->extraInfoWebsiteURL(),
              std::optional<std::string>("https://example.com/help"));
}

TEST_F(PlaylistHelpersTest, ZippedFilesNeedAnIncludeTypeAndPresets) {
    item(gig, "A")->preset()->setLinkedDoc("score.pdf");
    // With include type 0, nothing is packed even though a document is linked. A playlist without
    // presets also gives nothing at include type 1.
    EXPECT_FALSE(PlaylistHelpers::zippedFilesForPlaylistsWithPlaylists({gig}, 0));
    EXPECT_FALSE(PlaylistHelpers::zippedFilesForPlaylistsWithPlaylists({playlist("Empty")}, 1));
}

TEST_F(PlaylistHelpersTest, DeleteByCreationDate) {
    const Date made = Date::fromTimeIntervalSince1970(5000000);
    gig->setDateCreated(made);
    // Only an exact creation date match deletes; a different date leaves the playlist in place.
    PlaylistHelpers::deleteSetlistWithDateCreated(Date::fromTimeIntervalSince1970(1));
    EXPECT_FALSE(gig->isDeleted());
    PlaylistHelpers::deleteSetlistWithDateCreated(made);
    EXPECT_TRUE(gig->isDeleted());
}

class SetlistSongHelpersTest : public PlaylistsFixture {};

// Count-ins and repeat-end markers are dropped from a bulk change unless the whole selection is of
// one of those kinds. Duplicates count once, and an item without a preset is kept.
TEST_F(SetlistSongHelpersTest, BulkChangesSkipCountInsAndEndMarkersUnlessThatIsAll) {
    auto plain = item(gig, "Song");
    auto end1 = marker(gig, SetlistSong::kRepeatEndMarker, 2);
    auto end2 = marker(gig, SetlistSong::kRepeatEndMarker, 2);
    auto count1 = countIn(gig);
    auto count2 = countIn(gig);
    auto bare = SetlistSong::newInstanceInManagedObjectContext(*view);
    using H = SetlistSongHelpers;
    // The result has no promised order, so both sides are sorted before comparing.
    const auto sorted = [](H::Items items) {
        std::sort(items.begin(), items.end());
        return items;
    };
    struct Case {
        H::Items selection;
        H::Items kept;
    };
    const std::vector<Case> cases = {
        {{}, {}},
        {{end1, end2}, {end1, end2}},
        {{plain, end1}, {plain}},
        {{count1, count2, count1}, {count1, count2}},
        {{count1, plain, bare}, {plain, bare}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sorted(H::removeCountInsAndRepeatSectionEndUnlessAllAreThatTypeFrom(c.selection)),
                  sorted(c.kept));
    // An empty selection counts as all repeat-end markers. A selection holding only items without
    // a preset counts as all count-ins.
    EXPECT_TRUE(H::allAreRepeatEndMarkers({}));
    EXPECT_TRUE(H::allAreCountIns({bare}));
    EXPECT_FALSE(H::allAreCountIns({count1, plain}));
}

TEST_F(SetlistSongHelpersTest, PdfTitles) {
    auto& prefs = Preferences::shared();
    prefs.isPDFUpperCaseEnabled = true;
    prefs.isPDFSongKeyEnabled = true;
    prefs.isPDFTempoEnabled = true;
    auto song = item(gig, "My Song");
    song->preset()->setSongKey("Am");
    song->setOverrideTempoValue(120);
    // The tempo goes outermost, then the key, then the upper-cased name.
    EXPECT_EQ(SetlistSongHelpers::titleInPDFForSetlistSong(*song), "(120) (Am) MY SONG");
    song->preset()->setSongKey("");
    // An empty but stored key still gets its brackets.
    EXPECT_EQ(SetlistSongHelpers::titleInPDFForSetlistSong(*song), "(120) () MY SONG");
    // A header gets neither bracket, only the upper-casing.
    EXPECT_EQ(SetlistSongHelpers::titleInPDFForSetlistSong(*header(gig, "Verse")), "VERSE");
    EXPECT_EQ(
        SetlistSongHelpers::titleInPDFForSetlistSong(*SetlistSong::newInstanceInManagedObjectContext(*view)),
        "?");
    prefs.isPDFUpperCaseEnabled = false;
    prefs.isPDFSongKeyEnabled = false;
    // With only the tempo setting still on, the name keeps its case and no key is shown.
    EXPECT_EQ(SetlistSongHelpers::titleInPDFForSetlistSong(*song), "(120) My Song");
}

}  // namespace
}  // namespace tickora::testing
