// The store's repairs: each fixes a store broken its own way, keeps what the
// user made, and leaves a healthy store as it was.
#include <algorithm>
#include <sstream>

#include "EntitiesFixture.h"
#include "platform/data/UserDefaults.h"
#include "store/CoreDataCleanUp.h"
#include "store/PlaylistServices.h"
#include "store/StoreServices.h"
#include "store/Tag.h"
#include "store/TagForPlaylists.h"

namespace tickora::testing {
namespace {

// Each test builds records in the view context from EntitiesFixture, saves them, runs one repair,
// and then checks the store snapshot, the diagnostics log or the dev log.
class CoreDataCleanUpTest : public EntitiesFixture {
  protected:
    void SetUp() override {
        EntitiesFixture::SetUp();
        StoreServices services;
        // Repairs write diagnostics from their background steps, so lines are appended under the
        // mutex and read back through diagnosticLines, which copies them under the same lock.
        services.writeToDiagnosticsLog = [this](const std::string& line) {
            std::lock_guard lock(mutex);
            diagnostics.push_back(line);
        };
        StoreServices::install(std::move(services));
        // Starts with no playlist reported as loaded; a test that needs one installs its own
        // services after this.
        PlaylistServices::resetForTesting();
    }
    void TearDown() override {
        // The installed services hold a lambda capturing this test object, so they are reset
        // before the fixture goes away and cannot reach a later test.
        StoreServices::resetForTesting();
        PlaylistServices::resetForTesting();
        EntitiesFixture::TearDown();
    }

    // Saves what the test made, runs the repair to its end, and lets the view
    // context take in what the background steps saved.
    template <class Repair>
    void repairWith(Repair repair) {
        // ASSERT_TRUE inside a helper returns only from the helper, so a failed save skips the
        // repair while the test itself runs on to its expectations.
        ASSERT_TRUE(view->save());
        bool done = false;
        // done follows the last value the handler passes, so only a final true ends the wait.
        repair([&done](bool finished) { done = finished; });
        // Twenty rounds of settle() bound the wait; a repair that never reports true fails the
        // assertion below instead of hanging the test.
        for (int i = 0; i < 20 && !done; ++i) settle();
        ASSERT_TRUE(done);
        settle();
    }
    void repairAll() { repairWith(CoreDataCleanUp::fixRegistryWithCompletionHandler); }

    Preset::List allPresets() {
        // A failed fetch is logged and counts here as no presets.
        return Preset::allInstancesInManagedObjectContext(*view).value_or(Preset::List{});
    }
    Preset::List presetsOn(Date date) {
        // Matches the exact creation date; system presets are made at fixed dates, so this is how
        // the tests find them.
        return Preset::allInstancesWithPredicate(Predicate::equals("dateCreated", Value(date)), *view)
            .value_or(Preset::List{});
    }
    // Everything the repairs may touch, one line per record, in a stable order.
    std::string storeContents() {
        std::vector<std::string> rows;
        for (const auto& p : allPresets()) {
            std::ostringstream row;
            // A nil date prints as the interval of Date(), and a nil name prints as <nil> so it
            // differs from an empty one. The last field tells an item's preset from a library
            // preset.
            row << "P " << p->dateCreated().value_or(Date()).timeIntervalSinceReferenceDate << '|'
                << (p->isNil("name") ? "<nil>" : p->name()) << '|' << p->firstLetter() << '|'
                << p->timeSigString() << '|' << p->metronomesCount() << '|' << p->practiceEventsCount() << '|'
                << (p->songInSetlists() ? "item" : "library");
            rows.push_back(row.str());
        }
        for (const auto& s : Setlist::getAllSetlistsInManagedObjectContext(*view))
            rows.push_back("S " + s->name() + '|' + s->stringForKey("firstLetter") + '|' +
                           std::to_string(s->setlistSongsCount()));
        for (const auto& t : Tag::allInstancesInManagedObjectContext(*view).value_or(Tag::List{}))
            rows.push_back("T " + t->tagName() + '|' + t->firstLetter());
        for (const auto& e :
             PracticeEvent::allInstancesInManagedObjectContext(*view).value_or(PracticeEvent::List{}))
            rows.push_back("E " + e->dateCreatedSectionTitle() + '|' +
                           (e->preset() ? e->preset()->name() : "-"));
        // Items are only counted, since their presets already appear as P rows.
        rows.push_back(
            "I " +
            std::to_string(
                SetlistSong::allInstancesInManagedObjectContext(*view).value_or(SetlistSong::List{}).size()));
        // Sorting makes the text independent of fetch order, so two snapshots compare equal
        // whenever the records do.
        std::sort(rows.begin(), rows.end());
        std::string text;
        for (const auto& r : rows) text += r + '\n';
        return text;
    }
    // A library preset with a 4/4 first line and its time signature cached.
    Preset::Ptr playable(const std::string& name, double seconds = 0) {
        // The seconds become the creation date counted from 1970: presets made with 500000 are
        // found again at Date::fromTimeIntervalSince1970(500000).
        auto p = preset(name, seconds);
        p->met0()->setDefaultValuesForMetronomeWithTimeSigTop(4, 4);
        // updateTimeSig caches the string from the line just set, so timeSigString reads 4/4
        // before any repair runs.
        p->updateTimeSig();
        return p;
    }
    SetlistSong::Ptr itemOf(const Setlist::Ptr& list, const std::string& name) {
        // Each item gets a fresh playable preset; a null list leaves the item with no setlist at
        // all.
        auto item = SetlistSong::newInstanceInManagedObjectContext(*view);
        item->setPreset(playable(name));
        if (list) list->addSetlistSongsObject(item);
        return item;
    }
    // Steps of ten minutes from 10:00: n = 50 gives 18:20, so every value the tests pass falls on
    // the base time's calendar day.
    Date practiceDay(int n) { return at("2024-03-05 10:00:00").addingTimeInterval(n * 600.0); }
    std::vector<std::string> diagnosticLines() {
        std::lock_guard lock(mutex);
        return diagnostics;
    }

    std::vector<std::string> diagnostics;
};

// A store as a user leaves it: system records, labels, playlists with their
// items, practice in the log and in the deleted-events preset.
TEST_F(CoreDataCleanUpTest, AHealthyStoreIsLeftAsItWas) {
    // Making the default playlist first keeps the repair from reporting it missing and making it
    // again.
    Setlist::getDefaultSetlistInMoc(*view);
    auto polka = playable("Polka");
    log(polka, practiceDay(0), 60);
    polka->addPresetHasTagsObject(Tag::getOrCreateTagWithName(std::string("Warm-ups"), *view));
    TagForPlaylists::getOrCreateTagWithName(std::string("Gigs"), *view);
    auto gig = playlist("Gig");
    Setlist::setNameForSetlist("Gig", *gig);  // as the playlist screen names it, letter and all
    itemOf(gig, "Opener");
    itemOf(gig, "Closer");
    auto trash = Preset::getOrCreateTrashPresetInMoc(*view);
    log(trash, practiceDay(1), 30);
    Preset::getOrCreateDailyLogPresetInManagedObjectContext(*view);
    Preset::getDefaultPresetInMoc(*view);
    // Caches every preset's time signature, so the repair finds none to work out again.
    for (const auto& p : allPresets()) p->updateTimeSig();  // as every edit keeps it
    ASSERT_TRUE(view->save());
    const std::string before = storeContents();

    // repairAll runs fixRegistryWithCompletionHandler, whose single diagnostic line for a store
    // that needs nothing is checked below.
    repairAll();
    EXPECT_EQ(storeContents(), before);
    EXPECT_EQ(diagnosticLines(), (std::vector<std::string>{"Registry has no issues\n"}));
    EXPECT_TRUE(logged("Found 0 NULL Presets, and 0 Duplicate Presets"));
    EXPECT_TRUE(logged("Fix Registry Complete"));
}

TEST_F(CoreDataCleanUpTest, DeadAndEmptyItemsGoWhileTheirPracticeStays) {
    Setlist::getDefaultSetlistInMoc(*view);
    auto gig = playlist("Gig");
    itemOf(gig, "Kept");
    auto orphan = itemOf(nullptr, "Orphan");  // an item whose playlist went
    log(orphan->preset(), practiceDay(0), 90);
    const Date orphanCreated = *orphan->preset()->dateCreated();
    auto emptyItem = itemOf(gig, "Gone");
    view->deleteObject(emptyItem->preset());  // an item whose preset went
    // A preset that lost a rhythm line keeps its name, labels and practice.
    auto broken = preset("Broken");
    log(broken, practiceDay(1), 45);
    // Deleting met1 alone leaves Broken with one line, since the Metronome side only nullifies;
    // the repair brings it back to two.
    view->deleteObject(broken->met1());

    // The expected counts: Broken is the corrupt preset, Orphan the dead item with no playlist,
    // and Gone the item whose preset was deleted. Gig still holds Kept, so no setlist is empty.
    repairWith(CoreDataCleanUp::deleteDeadSetlistSongsAndEmptySetlistsWithCompletionHandler);
    EXPECT_EQ(
        diagnosticLines(),
        (std::vector<std::string>{"1 corrupt Presets repaired, 1 dead Playlist Songs removed, 1 empty songs "
                                  "removed, 0 empty Setlists deleted\n"}));
    ASSERT_EQ(gig->setlistSongsCount(), 1u);
    EXPECT_EQ(gig->setlistSongs().front()->preset()->name(), "Kept");
    EXPECT_EQ(SetlistSong::allInstancesInManagedObjectContext(*view)->size(), 1u);
    // The orphan item's own preset went with it, so nothing is left at its creation date.
    EXPECT_TRUE(presetsOn(orphanCreated).empty());
    ASSERT_EQ(Preset::getPresetWithName(std::string("Broken"), *view), broken);
    EXPECT_EQ(broken->metronomesCount(), 2u);
    EXPECT_EQ(broken->practiceEventsCount(), 1u);
    // The orphan's practice went to the deleted-events preset, as a deletion's does.
    auto trash = Preset::getTrashPresetInMoc(*view);
    ASSERT_NE(trash, nullptr);
    EXPECT_EQ(trash->name(), kDeletedPracticeEventsPresetName);
    EXPECT_EQ(trash->practiceEventsCount(), 1u);
    EXPECT_TRUE(logged("Deleter complete"));
}

TEST_F(CoreDataCleanUpTest, EmptyPlaylistsGoUnlessLoadedDefaultOrAnnotated) {
    auto loaded = playlist("Loaded");
    auto annotated = playlist("Annotated");
    annotated->setNotes("Songs for the wedding");
    playlist("Forgotten");
    // Full has an item and stays. Forgotten, with no item, no notes and not loaded, is the only
    // one deleted.
    itemOf(playlist("Full"), "Song");
    ASSERT_TRUE(view->save());
    PlaylistServices loadedOne;
    // The lambda copies the ID, so the service reports Loaded as the current playlist for the rest
    // of the test.
    loadedOne.currentlyLoadedSetlistID = [id = loaded->objectID()] { return std::optional<ObjectID>(id); };
    PlaylistServices::install(std::move(loadedOne));
    // No default playlist at all: the repair makes it again.
    ASSERT_EQ(Setlist::getSetlistCreatedOnDate(Setlist::dateForDefaultSetlist(), *view), nullptr);

    repairWith(CoreDataCleanUp::deleteDeadSetlistSongsAndEmptySetlistsWithCompletionHandler);
    std::vector<std::string> left;
    for (const auto& s : Setlist::getAllSetlistsInManagedObjectContext(*view)) left.push_back(s->name());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"Annotated", "Default Playlist", "Full", "Loaded"}));
    EXPECT_TRUE(logged("Deleting Empty setlist Forgotten"));
    EXPECT_EQ(
        diagnosticLines(),
        (std::vector<std::string>{"The Default Playlist was missing and has been made again\n",
                                  "0 corrupt Presets repaired, 0 dead Playlist Songs removed, 0 empty songs "
                                  "removed, 1 empty Setlists deleted\n"}));

    // Run again, the empty default playlist stays and nothing is left to fix.
    diagnostics.clear();
    // The second run finds the remade default playlist empty but keeps it. Diagnostics were
    // cleared, so only this run's line is compared.
    repairWith(CoreDataCleanUp::deleteDeadSetlistSongsAndEmptySetlistsWithCompletionHandler);
    EXPECT_EQ(diagnosticLines(), (std::vector<std::string>{"Registry has no issues\n"}));
}

TEST_F(CoreDataCleanUpTest, DuplicatesLeaveTheMostPractisedWithEveryonesPractice) {
    // Three library presets at one date, practised 1, 3 and 2 times.
    const double shared = 500000;
    // All three share the creation time of 500000 seconds since 1970, which makes two of them
    // duplicates of the one kept.
    const int practised[] = {1, 3, 2};
    Preset::List dupes;
    for (int i = 0; i < 3; ++i) {
        dupes.push_back(playable("Dupe " + std::to_string(i), shared));
        for (int e = 0; e < practised[i]; ++e) log(dupes.back(), practiceDay(10 * i + e), 10);
    }
    // System presets made twice, as two devices do before their stores meet.
    auto trashA = Preset::getOrCreateTrashPresetInMoc(*view);
    log(trashA, practiceDay(40), 20);
    // Made at the trash preset's own date, so it duplicates trashA.
    auto trashB = preset("Trash again", Preset::kTrashPresetSeconds);
    log(trashB, practiceDay(41), 20);
    preset("Metronome", Preset::kDefaultPresetSeconds);
    preset("Metronome again", Preset::kDefaultPresetSeconds);
    // A nameless stray goes; its practice does not. Nameless system presets and
    // a playlist row's own preset (an untitled header) stay.
    auto stray = preset("Stray");
    log(stray, practiceDay(50), 15);
    stray->setValueForKey("name", Value());
    auto clipboard = preset("Clipboard", Preset::kClipboardPresetSeconds);
    clipboard->setValueForKey("name", Value());
    auto header = itemOf(playlist("Gig"), "Header");
    header->preset()->setValueForKey("name", Value());

    // Expected: one null preset, Stray, and four duplicates: two Dupe presets, one trash and one
    // default preset. Dupe 1, practised 3 times, keeps 1+3+2 = 6 events. The kept trash preset
    // holds both trash events plus Stray's, 3, for 9 events in all.
    repairWith(CoreDataCleanUp::removeNullPresetsWithCompletionHandler);
    EXPECT_TRUE(logged("Found 1 NULL Presets, and 4 Duplicate Presets"));
    EXPECT_TRUE(logged("removed null or duplicate presets"));
    const auto kept = presetsOn(Date::fromTimeIntervalSince1970(shared));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.front()->name(), "Dupe 1");
    EXPECT_EQ(kept.front()->practiceEventsCount(), 6u);
    EXPECT_EQ(presetsOn(Preset::dateForDefaultPreset()).size(), 1u);
    const auto trash = presetsOn(Preset::dateForDeletedPracticeLogPreset());
    ASSERT_EQ(trash.size(), 1u);
    EXPECT_EQ(trash.front()->practiceEventsCount(), 3u);  // both trash presets' and the stray's
    EXPECT_EQ(PracticeEvent::allInstancesInManagedObjectContext(*view)->size(), 9u);
    EXPECT_EQ(presetsOn(Date::fromTimeIntervalSince1970(Preset::kClipboardPresetSeconds)).size(), 1u);
    EXPECT_NE(header->preset(), nullptr);
}

TEST_F(CoreDataCleanUpTest, IndexLettersTimeSignaturesAndDayKeysAreWorkedOutAgain) {
    auto bass = playable("Bass");
    // setValueForKey writes past the setter, so the cached letter and time signature stay stale
    // for the repair to work out again.
    bass->setValueForKey("name", Value("  bass"));
    bass->setFirstLetter("?");
    bass->setValueForKey("timeSigString", Value("9/9"));
    auto countIn = preset("Count In");
    // Expected to keep its padding while Bass loses its leading blanks, and not to be counted
    // among the processed presets.
    countIn->setValueForKey("name", Value("   Count In   "));
    countIn->setFirstLetter("?");
    auto label = Tag::getOrCreateTagWithName(std::string("x"), *view);
    // Renamed through setTagName after creation. The repair works the letter out again as an
    // upper-case base letter followed by a combining mark, U+0308 for this name.
    label->setTagName("\u00FCber");
    auto playlistLabel = TagForPlaylists::getOrCreateTagWithName(std::string("y"), *view);
    playlistLabel->setTagName("\u00E9t\u00E9");
    auto gig = playlist("Gig");
    // A wrong stored letter; the repair sets it from the name, G for Gig.
    gig->setValueForKey("firstLetter", Value("Q"));
    itemOf(gig, "Song");
    auto stamped = log(bass, practiceDay(0), 60);
    // The stamped event's key is worked out again from its timestamp as that practice day's key.
    // The unstamped event, having no timestamp, ends with no key at all.
    stamped->setDateCreatedSectionTitle("19990101");
    auto unstamped = PracticeEvent::createPracticeEventInManagedObjectContext(*view);
    unstamped->setValueForKey("dateCreatedSectionTitle", Value("19990101"));

    // The registry repair redoes names, letters and time signatures; the second pass redoes the
    // practice events' day keys.
    repairAll();
    repairWith(CoreDataCleanUp::recalculatePracticeEventDateSectionTitlesWithCompletionHandler);
    EXPECT_EQ(bass->name(), "bass");
    EXPECT_EQ(bass->firstLetter(), "B");
    EXPECT_EQ(bass->timeSigString(), "4/4");
    EXPECT_EQ(countIn->name(), "   Count In   ");
    EXPECT_EQ(label->firstLetter(), "U\u0308");
    EXPECT_EQ(playlistLabel->firstLetter(), "E\u0301");
    EXPECT_EQ(gig->stringForKey("firstLetter"), "G");
    EXPECT_EQ(stamped->dateCreatedSectionTitle(), "20240305");
    EXPECT_TRUE(unstamped->isNil("dateCreatedSectionTitle"));
    EXPECT_TRUE(logged("PEU: perfblock 2. Updated 2 events"));
    EXPECT_TRUE(logged("PEU: completionBlock (should be at least after 5)"));
    EXPECT_TRUE(logged("B : bass"));
    EXPECT_TRUE(logged("2 Presets processed\n"));  // bass and the song: the count-in row is not counted
}

TEST_F(CoreDataCleanUpTest, IndexLetterOfAName) {
    const struct {
        const char* name;
        std::optional<std::string> letter;
    } cases[] = {
        {"bass", "B"},
        {" \t e\u0301cole \t", "E\u0301"},  // blanks and tabs trimmed, then decomposed
        {"\u00E9cole", "E\u0301"},
        {"\U0001F3B8 Riffs", "\U0001F3B8"},  // a whole grapheme
        {"\u26A1\uFE0FQuick", "\u26A1\uFE0F"},
        {"\uFB01ddle", "FI"},  // compatibility mapping after upper-casing
        {" \t ", std::nullopt},
        {"", std::nullopt},
    };
    // Streaming c.name into the expectation names the failing case in the test output.
    for (const auto& c : cases) EXPECT_EQ(CoreDataCleanUp::indexLetterForName(c.name), c.letter) << c.name;
}

TEST_F(CoreDataCleanUpTest, TheDuplicateEventReportChangesNothing) {
    auto gone = playable("Deleted elsewhere");
    auto trash = Preset::getOrCreateTrashPresetInMoc(*view);
    // Both events share time, length, preset name and setlist, one under a library preset and one
    // under the trash preset. The report counts them as one duplicate and one preset deleted on
    // another device.
    for (const auto& p : {gone, trash}) {
        auto e = log(p, practiceDay(0), 60);
        e->setPresetName("Deleted elsewhere");
        e->setSetlistName("Gig");
    }
    // Lone has no twin, so the report does not count it.
    auto lone = log(trash, practiceDay(3), 60);
    lone->setPresetName("Lone");
    lone->setSetlistName("Gig");
    ASSERT_TRUE(view->save());
    const std::string before = storeContents();

    // This repair only reports: the snapshot after the run must match the one taken before.
    repairWith(CoreDataCleanUp::findPracticeEventDuplicatesWithCompletionHandler);
    EXPECT_EQ(storeContents(), before);
    EXPECT_TRUE(logged("DUPE: Found 1 duplicate practice events"));
    EXPECT_TRUE(logged("DUPE: perfblock 2. Potentially 1 presets that were deleted on another device"));
    EXPECT_TRUE(logged("Deleted elsewhere has been deleted on another device"));
    EXPECT_TRUE(logged("DUPE: completionBlock (should be at least after 5)"));
}

TEST_F(CoreDataCleanUpTest, DiagnosticsListFontsAndSavedRhythms) {
    StoreServices services;
    // Stubs the font list with one family of two faces; listFonts returns it under a heading and
    // logs the family line.
    services.installedFonts = [] {
        return std::vector<std::pair<std::string, std::vector<std::string>>>{
            {"Liberation Sans", {"LiberationSans-Regular", "LiberationSans-Bold"}}};
    };
    StoreServices::install(std::move(services));
    EXPECT_EQ(CoreDataCleanUp::listFonts(),
              "Installed Fonts:\nFamily: Liberation Sans\nname: LiberationSans-Regular\nname: "
              "LiberationSans-Bold\n");
    EXPECT_TRUE(logged("Family: Liberation Sans\n"));

    EXPECT_EQ(CoreDataCleanUp::listSavedRhythms(), "There are no saved rhythms.");
    UserDefaults::standardUserDefaults().setObject(Value(Array{Value("R L R R"), Value("L R L L")}),
                                                   CoreDataCleanUp::kUsersCustomButtons);
    // rfind from position 0 can match only at the start, so this checks that the text begins with
    // the count header.
    EXPECT_EQ(CoreDataCleanUp::listSavedRhythms().rfind("Saved rhythms (2):\n", 0), 0u);
}

}  // namespace
}  // namespace tickora::testing
