// Another metronome app's setlists imported as playlists, from good and hostile files.
#include <fstream>

#include "PlaylistFixture.h"
#include "platform/data/BinaryPlistWriter.h"
#include "platform/data/PropertyList.h"
#include "platform/objectstore/SqliteStore.h"
#include "store/TagForPlaylists.h"
#include "store/TempoAdvanceSetlist.h"

namespace tickora::testing {
namespace {

// Adds file writing, row counting and sorted label names on top of the playlist fixture.
class TempoAdvanceSetlistTest : public PlaylistFixture {
  protected:
    // Writes raw bytes into the fixture's temporary folder. Reusing a name overwrites the earlier
    // file.
    std::filesystem::path writeFile(const std::string& name, const Data& bytes) {
        const auto file = dir->path() / name;
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return file;
    }
    // Rows stored for an entity; a failed count reads as 0.
    std::size_t countOf(const char* entity) {
        auto found = view->countForFetchRequest(FetchRequest(entity));
        return found ? *found : 0;
    }
    static std::vector<std::string> userLabels(const Setlist& s) {
        std::vector<std::string> names;
        for (const auto& tag : s.getAllUserTags()) names.push_back(tag->tagName());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// A song dictionary with the keys the importer reads. A countIn above 0 adds a "Count-in (title)"
// item before the song.
Value plainSong(const std::string& title, std::int64_t countIn = 0) {
    return Value(Dictionary{{"title", Value(title)},
                            {"tempo", Value(100)},
                            {"beatStates", Value(Array{Value(2), Value(1), Value(1), Value(1)})},
                            {"divisionStates", Value(Array{Value(1)})},
                            {"divisions", Value(1)},
                            {"countInBars", Value(countIn)}});
}

// Turns on automation: a 5 BPM step every 4 bars over 32 bars. stopAtCountEnd 1 limits the loops
// to 32 / 4 = 8; 0 leaves them endless.
Value automatedSong(const std::string& title, std::int64_t stopAtCountEnd = 1) {
    Dictionary song = *plainSong(title).asDictionary();
    song["automatorState"] = Value(1);
    song["autoStepBars"] = Value(4);
    song["barTotal"] = Value(32);
    song["stopAtCountEnd"] = Value(stopAtCountEnd);
    song["autoStepBPM"] = Value(5);
    return Value(std::move(song));
}

// The title is optional, so the "Unknown Setlist" fallback can be reached.
Value setlistOf(const std::optional<std::string>& title, Array songs) {
    Dictionary d{{"songs", Value(std::move(songs))}, {"loop", Value(0)}};
    if (title) d["title"] = Value(*title);
    return Value(std::move(d));
}

TEST_F(TempoAdvanceSetlistTest, AutomatedSongsGetPlaylistsOfTheirOwn) {
    // Songs before the automated one share "Gig (1)". The automated song gets "Gig (2) - Climb",
    // and the song after it starts "Gig (3)".
    auto result = Setlist::importSetlistFromTempoAdvanceSetlistDict(
        setlistOf("Gig", {plainSong("One"), plainSong("Two", 2), automatedSong("Climb"), plainSong("Four")}),
        *view);
    ASSERT_TRUE(result.ok());
    const auto& playlists = result->arrayOfSetlists;
    ASSERT_EQ(playlists.size(), 3u);
    EXPECT_EQ(playlists[0]->name(), "Gig (1)");
    EXPECT_EQ(playlists[1]->name(), "Gig (2) - Climb");
    EXPECT_EQ(playlists[2]->name(), "Gig (3)");
    // A count-in of 2 bars still adds a single count-in item.
    EXPECT_EQ(names(playlists[0]->setlistSongs()),
              (std::vector<std::string>{"One", "Count-in (Two)", "Two"}));
    EXPECT_EQ(names(playlists[2]->setlistSongs()), (std::vector<std::string>{"Four"}));
    // Each resulting playlist carries the setlist title and "TempoAdv" as user labels.
    for (const auto& p : playlists) EXPECT_EQ(userLabels(*p), (std::vector<std::string>{"Gig", "TempoAdv"}));
    EXPECT_TRUE(playlists[0]->autoAdvanceValue());
    EXPECT_TRUE(playlists[0]->autoAdvanceContinuePlayingValue());
    EXPECT_EQ(result->tagUsed, "Gig");
    EXPECT_EQ(
        result->descriptionOfImport.rfind("'Gig', has been imported into multiple Tickora Playlists.", 0),
        0u);

    // The automation: a tempo step per loop, 32 bars in loops of 4.
    const auto& climb = playlists[1];
    // From automatedSong: 32 bars in loops of 4 gives 8 loops. The step is 5 BPM, each item
    // repeats 4 times, and the tempo is the song's 100.
    EXPECT_TRUE(climb->autoAdvanceLoopingEnabledValue());
    EXPECT_TRUE(climb->bpmChangeEnabledValue());
    EXPECT_EQ(climb->bpmChangeValue(), 5);
    EXPECT_EQ(climb->autoAdvanceLoopNumberValue(), 8);
    ASSERT_EQ(climb->setlistSongsCount(), 1u);
    const auto item = climb->setlistSongs()[0];
    EXPECT_TRUE(item->overrideRepeatsEnabledValue());
    EXPECT_EQ(item->overrideRepeatsValue(), 4);
    EXPECT_EQ(item->overrideTempoValue(), 100);
    EXPECT_EQ(item->preset()->autoAdvanceActionWhenReached(), 0);

    // An empty description means that case's text is not checked.
    struct Case {
        const char* what;
        Value setlist;
        std::vector<std::string> names;
        std::string description;
    } cases[] = {
        {"plain songs only",
         setlistOf("Gig", {plainSong("One"), plainSong("Two")}),
         {"Gig"},
         "TempoAdv Setlist, Gig, has been imported into a single Tickora Playlist."},
        {"an automated song first",
         setlistOf("Gig", {automatedSong("Climb", 0), plainSong("Two")}),
         {"Gig (1) - Climb", "Gig (2)"},
         ""},
        {"no title", setlistOf(std::nullopt, {plainSong("One")}), {"Unknown Setlist"}, ""},
        {"no songs", setlistOf("Gig", {}), {}, "Failed to import setlist"},
    };
    // Every case returns ok, even "no songs", which makes no playlists and reports failure only in
    // its description.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = Setlist::importSetlistFromTempoAdvanceSetlistDict(c.setlist, *view);
        ASSERT_TRUE(r.ok());
        std::vector<std::string> made;
        for (const auto& p : r->arrayOfSetlists) made.push_back(p->name());
        EXPECT_EQ(made, c.names);
        if (!c.description.empty()) {
            EXPECT_EQ(r->descriptionOfImport, c.description);
        }
    }
    // Without a limit the automation loops for ever.
    auto endless =
        Setlist::importSetlistFromTempoAdvanceSetlistDict(setlistOf("E", {automatedSong("Up", 0)}), *view);
    // stopAtCountEnd 0 gives a loop number of 0.
    EXPECT_EQ(endless->arrayOfSetlists[0]->autoAdvanceLoopNumberValue(), 0);
}

TEST_F(TempoAdvanceSetlistTest, HostileFilesAreRefusedAndChangeNothing) {
    // The good setlist serves as a base: its binary form is cut short, and its XML text is edited
    // to inject bad titles.
    const Value good = setlistOf("Gig", {plainSong("One"), plainSong("Two", 1), automatedSong("Climb")});
    const Data goodBytes = *PropertyList::serialize(good, PropertyListFormat::Binary);
    const std::string goodXml = [&] {
        const Data xml = *PropertyList::serialize(good, PropertyListFormat::Xml);
        return std::string(xml.begin(), xml.end());
    }();
    // Replaces the first occurrence of from. The EXPECT flags a marker missing from the XML.
    auto xmlWith = [&](const std::string& from, const std::string& to) {
        std::string text = goodXml;
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        return Data(text.begin(), text.end());
    };
    auto binaryOf = [](const Value& v) { return *PropertyList::serialize(v, PropertyListFormat::Binary); };
    // A million songs that all point at one small dictionary: a small file that
    // would expand into a huge setlist.
    const Data millionSongs = [] {
        // One empty dictionary referenced by index a million times: a small file whose array
        // expands to a million songs.
        plistutil::BinaryPlistWriter w;
        const auto song = w.addDictionary({});
        const auto songs = w.addArray(std::vector<plistutil::BinaryPlistWriter::Index>(1'000'000, song));
        return w.finish(w.addDictionary({{w.addString("songs"), songs}}));
    }();
    // One song past the importer's limit.
    Array manySongs(TempoAdvanceSetlist::kMaximumSongs + 1, plainSong("Again"));
    Dictionary wrongSong = *plainSong("Bad").asDictionary();
    wrongSong["tempo"] = Value("fast");

    struct Case {
        const char* what;
        Data bytes;
    } cases[] = {
        {"a truncated file",
         Data(goodBytes.begin(), goodBytes.begin() + static_cast<long>(goodBytes.size() / 2))},
        {"not a property list", Data{'h', 'e', 'l', 'l', 'o'}},
        {"songs that are a text", binaryOf(Value(Dictionary{{"songs", Value("all of them")}}))},
        {"a song with a text tempo", binaryOf(setlistOf("Gig", {plainSong("One"), Value(wrongSong)}))},
        {"a list for a setlist", binaryOf(Value(Array{good}))},
        {"a million songs", millionSongs},
        {"more songs than a setlist holds", binaryOf(setlistOf("Gig", manySongs))},
        {"a title with a path separator", xmlWith("<string>Gig</string>", "<string>../../Gig</string>")},
        {"a song title with a backslash", xmlWith("<string>Two</string>", "<string>C:\\Two</string>")},
        {"a title that is not UTF-8", xmlWith("<string>Gig</string>", "<string>G\xC3\x28ig</string>")},
        {"a file too large", Data(TempoAdvanceSetlist::kMaximumFileBytes + 1, ' ')},
    };
    // Saved first, so the view starts with no changes and the counts are a fixed baseline.
    ASSERT_TRUE(view->save());
    const std::size_t playlists = countOf("Setlist"), items = countOf("SetlistSong"),
                      presets = countOf("Preset");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case is written to the same file name and must fail with the TempoAdvance error
        // domain and a message.
        const auto result =
            Setlist::importSetlistFromTempoAdvanceFile(writeFile("hostile.sla", c.bytes), *view);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().domain, kTempoAdvanceErrorDomain);
        EXPECT_FALSE(result.error().localizedDescription.empty());
        // A refused file leaves nothing pending in the view and no new rows of any kind.
        EXPECT_FALSE(view->hasChanges());
        EXPECT_EQ(countOf("Setlist"), playlists);
        EXPECT_EQ(countOf("SetlistSong"), items);
        EXPECT_EQ(countOf("Preset"), presets);
    }
    EXPECT_FALSE(Setlist::importSetlistFromTempoAdvanceFile(dir->path() / "missing.sla", *view).ok());

    // The good file, as it came: every song imported and saved in one go.
    const auto result = Setlist::importSetlistFromTempoAdvanceFile(writeFile("good.sla", goodBytes), *view);
    ASSERT_TRUE(result.ok()) << result.error().localizedDescription;
    EXPECT_FALSE(view->hasChanges());
    ASSERT_EQ(result->arrayOfSetlists.size(), 2u);
    EXPECT_EQ(names(result->arrayOfSetlists[0]->setlistSongs()),
              (std::vector<std::string>{"One", "Count-in (Two)", "Two"}));
    EXPECT_EQ(names(result->arrayOfSetlists[1]->setlistSongs()), (std::vector<std::string>{"Climb"}));
    EXPECT_EQ(countOf("Setlist"), playlists + 2);
}

TEST_F(TempoAdvanceSetlistTest, AFailedSaveTakesBackEverythingTheImportMadeLabelsIncluded) {
    ASSERT_TRUE(view->save());
    // Labels are counted too, since the import creates both playlist and preset labels.
    const char* entities[] = {"Setlist", "SetlistSong", "Preset", "TagForPlaylists", "Tag"};
    std::vector<std::size_t> before;
    for (const char* entity : entities) before.push_back(countOf(entity));
    const Data bytes = *PropertyList::serialize(setlistOf("Gig", {plainSong("One"), automatedSong("Climb")}),
                                                PropertyListFormat::Binary);

    // Every save fails while the hook is set; it is cleared right after, so the later save works.
    // The argument is ignored.
    SqliteStore::setSaveFailureHookForTesting([](std::size_t) { return true; });
    const auto failed = Setlist::importSetlistFromTempoAdvanceFile(writeFile("gig.sla", bytes), *view);
    SqliteStore::setSaveFailureHookForTesting({});
    ASSERT_FALSE(failed.ok());
    // After the failed save, the import's new objects are no longer pending in the view.
    EXPECT_TRUE(view->insertedObjects().empty());

    // The next, unrelated save stores nothing of the failed import.
    auto other = Setlist::getOrCreateSetlistCreatedOnDate(Date::fromTimeIntervalSince1970(90000), *view);
    other->setName("Unrelated");
    ASSERT_TRUE(view->save());
    // Reset drops cached objects, so the counts come from the store.
    view->reset();
    // Only Setlist grows, by the one unrelated playlist; every other entity keeps its earlier
    // count.
    for (std::size_t i = 0; i < std::size(entities); ++i)
        EXPECT_EQ(countOf(entities[i]), before[i] + (i == 0 ? 1 : 0)) << entities[i];
}

}  // namespace
}  // namespace tickora::testing
