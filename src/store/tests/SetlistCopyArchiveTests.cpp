// Playlists copied, merged and carried through library files.
#include "PlaylistFixture.h"
#include "platform/data/KeyedUnarchiver.h"
#include "store/ImportStatus.h"
#include "store/LibraryArchiveKeys.h"
#include "store/TagForPlaylists.h"

namespace tickora::testing {
namespace {

// Adds a builder for a long playlist, a way to move to a second store, and two helpers that make
// records and tag lists comparable.
class SetlistCopyArchiveTest : public PlaylistFixture {
  protected:
    // 200 rows: a header before every 20 items, a repeated section in the middle.
    std::shared_ptr<Setlist> bigPlaylist(const std::string& name) {
        auto s = playlist(name);
        for (int i = 0; i < 180; ++i) {
            // Headers go in before items 0, 20, …, 160, which makes nine headers over the 180
            // items.
            if (i % 20 == 0) header(s, "Part " + std::to_string(i / 20));
            // The repeat start goes in before item 90, and the end marker, with a value of 2,
            // after item 99, so ten items sit between the markers.
            if (i == 90) marker(s, SetlistSong::kRepeatStartMarker, 0);
            // Repeats cycle through 1, 2, 3, 4 as `i` runs on.
            item(s, name + " song " + std::to_string(i), SetlistSong::kRegularItem, 1 + i % 4);
            if (i == 99) marker(s, SetlistSong::kRepeatEndMarker, 2);
        }
        // 180 items + 9 headers + 2 markers = 191 rows; the nine encores below bring the total to
        // 200.
        EXPECT_EQ(s->setlistSongsCount(), 191u);
        for (int i = 0; i < 9; ++i) item(s, name + " encore " + std::to_string(i));
        // As the item factories leave them: the playlist's own copies, dated.
        for (const auto& i : s->setlistSongs()) {
            // Every preset gets the same created-by-playlist flag and a fixed modification date.
            i->preset()->setCreatedBySetlistValue(true);
            i->preset()->setDateModified(Date(650000.5));
        }
        return s;
    }

    void switchToAnotherStore() {
        // The old context is released before the move, and the new store's view context is taken
        // only after it.
        view.reset();
        moveToAnotherStore();
        view = CoreDataManager::sharedManager().viewContext();
    }

    static std::vector<std::string> userLabels(const Setlist& s) {
        std::vector<std::string> names;
        for (const auto& tag : s.getAllUserTags()) names.push_back(tag->tagName());
        // Sorted, so comparisons do not depend on the order the tags come back in.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Removes the two modification-date keys, so records made before and after an import are
    // compared on everything else.
    static Dictionary withoutModificationDates(Dictionary values) {
        values.erase("dateModified");
        values.erase("dateModifiedSectionTitle");
        return values;
    }
};

TEST_F(SetlistCopyArchiveTest, CopiesKeepTheOrderAndGiveEveryItemItsOwnPreset) {
    auto gig = bigPlaylist("Gig");
    gig->setNotes("Bring spare sticks");
    gig->setOnlineUsername("drummer");
    gig->shouldCue1BarAhead(true);
    gig->addPlaylistHasTagsObject(TagForPlaylists::getOrCreateTagWithName(std::string("Summer"), *view));
    gig->setGoal(std::string("{\"hoursForTarget\":2}"));

    // The copy gets the name with " copy" added and a new creation date. Every row gets a new
    // preset of its own, marked stand-alone.
    auto copy = gig->makeCopyOfWithStandAlone(true);
    EXPECT_EQ(copy->name(), "Gig copy");
    EXPECT_NE(copy->dateCreated(), gig->dateCreated());
    EXPECT_EQ(names(copy->setlistSongs()), names(gig->setlistSongs()));
    for (std::size_t i = 0; i < gig->setlistSongsCount(); ++i) {
        EXPECT_EQ(copy->setlistSongs()[i]->isSectionItemOfTypeValue(),
                  gig->setlistSongs()[i]->isSectionItemOfTypeValue());
        EXPECT_EQ(copy->setlistSongs()[i]->overrideRepeatsValue(),
                  gig->setlistSongs()[i]->overrideRepeatsValue());
        EXPECT_NE(copy->setlistSongs()[i]->preset(), gig->setlistSongs()[i]->preset());
        EXPECT_TRUE(copy->setlistSongs()[i]->preset()->isStandAlonePresetValue());
    }
    EXPECT_EQ(copy->notes(), "Bring spare sticks");
    EXPECT_EQ(copy->onlineUsername(), "drummer");
    EXPECT_TRUE(copy->shouldCue1BarAhead());
    EXPECT_EQ(userLabels(*copy), (std::vector<std::string>{"Summer"}));
    // The goal is the one setting that is not copied; the source keeps its goal.
    EXPECT_FALSE(copy->hasGoal());
    EXPECT_TRUE(gig->hasGoal());
    // The copy's stored length matches the source's computed length.
    EXPECT_EQ(copy->setLengthValue(), gig->getLength());

    // With `false`, the duplicate's presets are not stand-alone, and the source is left unchanged.
    auto linked = Setlist::duplicateSetlist(*gig, false);
    for (const auto* s : {gig.get(), linked.get()})
        for (const auto& item : s->setlistSongs()) EXPECT_FALSE(item->preset()->isStandAlonePresetValue());
    // Passing `false` as the second argument gives a copy with no rows.
    EXPECT_EQ(gig->makeCopyOfWithStandAlone(true, false)->setlistSongsCount(), 0u);
}

TEST_F(SetlistCopyArchiveTest, MergesAndInsertsKeepASectionPerSource) {
    auto a = playlist("A");
    a->setAutoAdvanceValue(true);
    a->setAutoAdvanceContinuePlayingValue(true);
    item(a, "a1");
    item(a, "a2");
    auto b = playlist("B");
    for (int i = 1; i <= 3; ++i) item(b, "b" + std::to_string(i));
    b->shouldPlayAutoVoiceCueWhenAdvancing(true);

    // Each source comes in behind a header that carries its name.
    auto merged = Setlist::mergeSetlists({a, b}, "Both");
    EXPECT_EQ(merged->name(), "Both");
    EXPECT_EQ(names(merged->setlistSongs()),
              (std::vector<std::string>{"A", "a1", "a2", "B", "b1", "b2", "b3"}));
    EXPECT_TRUE(merged->setlistSongs()[0]->isSectionHeader());
    EXPECT_TRUE(merged->setlistSongs()[3]->isSectionHeader());
    EXPECT_FALSE(merged->autoAdvanceValue());                // from B alone
    EXPECT_TRUE(merged->autoAdvanceContinuePlayingValue());  // copied from A
    std::vector<std::int64_t> reached;
    for (const auto& i : merged->setlistSongs())
        reached.push_back(i->preset()->autoAdvanceActionWhenReached());
    // Only b1, at index 4, has an action of 1; every other row, both headers included, has 0.
    EXPECT_EQ(reached, (std::vector<std::int64_t>{0, 0, 0, 0, 1, 0, 0}));
    // B announces its items, so the merge does; A's items, which never did, stay silent.
    EXPECT_TRUE(merged->shouldPlayAutoVoiceCueWhenAdvancing());
    // A's item gets a cue text of a single space, while B's first item gets some other text.
    EXPECT_EQ(merged->setlistSongs()[1]->preset()->cueText(), " ");
    EXPECT_NE(merged->setlistSongs()[4]->preset()->cueText(), " ");

    // The 200 rows of a long playlist, headers and repeat markers among them,
    // come over in their order and kinds behind a header of their own.
    auto gig = bigPlaylist("Gig");
    auto longMerge = Setlist::mergeSetlists({gig, b}, "Long");
    const auto rows = longMerge->setlistSongs();
    // One header, Gig's 200 rows, one header for B, then B's three items.
    ASSERT_EQ(rows.size(), 1u + 200u + 1u + 3u);
    std::vector<std::string> expected{"Gig"};
    for (const auto& n : names(gig->setlistSongs())) expected.push_back(n);
    for (const char* n : {"B", "b1", "b2", "b3"}) expected.push_back(n);
    EXPECT_EQ(names(rows), expected);
    for (std::size_t i = 0; i < gig->setlistSongsCount(); ++i) {
        const auto from = gig->setlistSongs()[i];
        // Adds the row index to any failure message.
        EXPECT_EQ(rows[i + 1]->isSectionItemOfTypeValue(), from->isSectionItemOfTypeValue()) << i;
        EXPECT_EQ(rows[i + 1]->overrideRepeatsValue(), from->overrideRepeatsValue()) << i;
        EXPECT_NE(rows[i + 1]->preset(), from->preset()) << i;
    }
    EXPECT_TRUE(rows[0]->isSectionHeader());
    // Index 201 is B's header: 1 + 200 rows before it.
    EXPECT_TRUE(rows[201]->isSectionHeader());

    // Inserting playlists that stop into a base that plays on: auto-advance
    // follows them, continue playing is never turned off; every copied item
    // stops when the sources do not play on.
    auto base = playlist("Base");
    base->setAutoAdvanceValue(true);
    item(base, "x1");
    item(base, "x2");
    auto c = playlist("C");
    c->setAutoAdvanceContinuePlayingValue(true);
    item(c, "c1");
    item(c, "c2");
    // An index of 0 places the inserted rows after the base's first row: x1, then C's header and
    // items, then x2.
    Setlist::addContentsOfSetlists({c}, *base, 0);
    EXPECT_EQ(names(base->setlistSongs()), (std::vector<std::string>{"x1", "C", "c1", "c2", "x2"}));
    EXPECT_FALSE(base->autoAdvanceValue());
    EXPECT_TRUE(base->autoAdvanceContinuePlayingValue());
    reached.clear();
    for (const auto& i : base->setlistSongs()) reached.push_back(i->preset()->autoAdvanceActionWhenReached());
    // Every item row, the base's own among them, gets 1; only the inserted header gets 0.
    EXPECT_EQ(reached, (std::vector<std::int64_t>{1, 0, 1, 1, 1}));
}

TEST_F(SetlistCopyArchiveTest, AnArchiveRecordMakesTheSamePlaylistInAnotherStore) {
    auto gig = bigPlaylist("Gig");
    gig->setDateCreated(Date(700000.25));
    gig->setBpmChangeValue(-3);
    gig->shouldCue1BarAhead(true);
    gig->addPlaylistHasTagsObject(TagForPlaylists::getOrCreateTagWithName(std::string("Summer"), *view));
    ASSERT_TRUE(view->save());
    // The export record is taken after the save and is compared with the re-export once the import
    // is done.
    const Dictionary record = gig->getArchiveDictForExport();
    // Archives the one playlist with no group tag.
    const auto archive = Setlist::zipSetlists({gig}, std::nullopt, 0);
    ASSERT_TRUE(archive.has_value());

    switchToAnotherStore();
    auto root = KeyedUnarchiver::unarchivedObjectFromData(*archive);
    ASSERT_TRUE(root.ok());
    EXPECT_EQ((*root)[kArchiveTypeKey], Value(kArchiveSetlist));
    EXPECT_EQ((*root)[kArchiveGroupTag], Value(kNoGroupTag));
    ASSERT_EQ((*root)[kArchiveSetlist].size(), 1u);
    Error status;
    // Action 0 into the empty second store creates the playlist and reports it as created.
    auto imported = Setlist::importSetlistFromZippedData(*(*root)[kArchiveSetlist].at(0).asDictionary(),
                                                         *view, 0, {}, status);
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(status.localizedDescription, kImportCreated);
    ASSERT_TRUE(view->save());

    const Dictionary again = imported->getArchiveDictForExport();
    // The playlist settings match apart from modification dates, and the rows, system tags and
    // user tags match exactly.
    EXPECT_EQ(withoutModificationDates(*again.at("kArchiveSetlistDict").asDictionary()),
              withoutModificationDates(*record.at("kArchiveSetlistDict").asDictionary()));
    EXPECT_EQ(again.at("kArchiveArrayOfSetlistSongs"), record.at("kArchiveArrayOfSetlistSongs"));
    EXPECT_EQ(again.at("kArchiveSetlistSystemTags"), record.at("kArchiveSetlistSystemTags"));
    EXPECT_EQ(again.at("kArchiveSetlistUserTags"), record.at("kArchiveSetlistUserTags"));
    // The creation date comes back exactly, fraction included.
    EXPECT_EQ(imported->dateCreated()->timeIntervalSinceReferenceDate, 700000.25);
}

TEST_F(SetlistCopyArchiveTest, ImportActionsAndBadRecords) {
    auto gig = playlist("Gig");
    item(gig, "one");
    // The record is taken while the playlist has one item; "two" is added afterwards, so
    // overwriting can be seen to drop it.
    Dictionary record = gig->getArchiveDictForExport();
    (*record["kArchiveSetlistUserTags"].asArray()).emplace_back("Tour");
    (*record["kArchiveSetlistUserTags"].asArray()).emplace_back("Box \uF01A");
    item(gig, "two");
    ASSERT_TRUE(view->save());

    Error status;
    // Action 0 finds the existing playlist, reports that it exists and changes nothing, so both
    // items remain.
    EXPECT_EQ(Setlist::importSetlistFromZippedData(record, *view, 0, {}, status), gig);
    EXPECT_EQ(status.localizedDescription, kImportExists);
    EXPECT_EQ(gig->setlistSongsCount(), 2u);

    // Action 1 replaces the rows and user tags with the record's: one item and only "Tour". No
    // user tag is created for the other name.
    EXPECT_EQ(Setlist::importSetlistFromZippedData(record, *view, 1, {}, status), gig);
    EXPECT_EQ(status.localizedDescription, kImportOverwritten);
    EXPECT_EQ(names(gig->setlistSongs()), (std::vector<std::string>{"one"}));
    EXPECT_EQ(userLabels(*gig), (std::vector<std::string>{"Tour"}));
    EXPECT_EQ(TagForPlaylists::getUserTagWithName(std::string("Box \uF01A"), *view), nullptr);

    // The default playlist is brought up to date whatever the action.
    auto defaultPlaylist = Setlist::getDefaultSetlistInMoc(*view);
    // A record bearing the default playlist's creation date updates that playlist even under
    // action 0.
    Dictionary defaults = record;
    (*defaults["kArchiveSetlistDict"].asDictionary())["dateCreated"] =
        Value(Setlist::dateForDefaultSetlist());
    EXPECT_EQ(Setlist::importSetlistFromZippedData(defaults, *view, 0, {}, status), defaultPlaylist);
    EXPECT_EQ(status.localizedDescription, kImportOverwritten);
    EXPECT_EQ(defaultPlaylist->setlistSongsCount(), 1u);
    ASSERT_TRUE(view->save());

    using Edit = std::function<void(Dictionary&)>;
    // Each case names one corruption and applies it to a copy of the good record.
    struct Case {
        const char* what;
        Edit edit;
    } cases[] = {
        {"no system tags", [](Dictionary& r) { r.erase("kArchiveSetlistSystemTags"); }},
        {"no values", [](Dictionary& r) { r.erase("kArchiveSetlistDict"); }},
        {"a number for a flag",
         [](Dictionary& r) { (*r["kArchiveSetlistDict"].asDictionary())["autoAdvance"] = Value("yes"); }},
        {"an item that is a text",
         [](Dictionary& r) { (*r["kArchiveArrayOfSetlistSongs"].asArray()).emplace_back("x"); }},
        {"an item whose preset has a negative length",
         [](Dictionary& r) {
             Dictionary& item = *(*r["kArchiveArrayOfSetlistSongs"].asArray())[0].asDictionary();
             Dictionary& preset = *item[kArchiveSetlistSongPresetDict].asDictionary();
             (*preset[kArchiveMet0Dict].asDictionary())["rateListNoteRates"] = Value(Array{Value(-4)});
         }},
        {"a loop number past a 16-bit count",
         [](Dictionary& r) {
             (*r["kArchiveSetlistDict"].asDictionary())["autoAdvanceLoopNumber"] = Value(65536);
         }},
        {"a negative loop number",
         [](Dictionary& r) { (*r["kArchiveSetlistDict"].asDictionary())["autoAdvanceLoopNumber"] = Value(-1); }},
        {"a tempo change per loop past the tempo range",
         [](Dictionary& r) { (*r["kArchiveSetlistDict"].asDictionary())["bpmChange"] = Value(-2001); }},
        {"an item's tempo past 2,000",
         [](Dictionary& r) {
             Dictionary& item = *(*r["kArchiveArrayOfSetlistSongs"].asArray())[0].asDictionary();
             (*item[kArchiveSetlistSongDict].asDictionary())["overrideTempo"] = Value(65530);
         }},
        {"an item's repeats past a 16-bit count",
         [](Dictionary& r) {
             Dictionary& item = *(*r["kArchiveArrayOfSetlistSongs"].asArray())[0].asDictionary();
             (*item[kArchiveSetlistSongDict].asDictionary())["overrideRepeats"] = Value(70000);
         }},
        {"10,001 items",
         [](Dictionary& r) {
             Array& items = *r["kArchiveArrayOfSetlistSongs"].asArray();
             // Grows the list to 10,001 copies of the first item.
             items.resize(10001, items[0]);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Dictionary bad = record;
        (*bad["kArchiveSetlistDict"].asDictionary())["dateCreated"] = Value(Date(123.0));
        c.edit(bad);
        // Every case is refused with the bad-data code and message, and the context holds no
        // pending changes, so nothing partial stays behind.
        EXPECT_EQ(Setlist::importSetlistFromZippedData(bad, *view, 1, {}, status), nullptr);
        EXPECT_EQ(status.code, kImportBadDataCode);
        EXPECT_EQ(status.localizedDescription, kImportBadData);
        EXPECT_FALSE(view->hasChanges());
    }

    // An empty list gives no archive even when a group tag is passed.
    EXPECT_FALSE(Setlist::zipSetlists({}, std::string("x"), 0).has_value());
    auto odd = playlist("../Set/list");
    // Slashes become hyphens, dots are kept, and ".zef" is appended.
    EXPECT_EQ(odd->getExportFileName(), "..-Set-list.zef");

    std::vector<std::shared_ptr<Setlist>> demos{playlist("D1"), playlist("D2"), playlist("D3")};
    demos[1]->addPlaylistHasTagsObject(TagForPlaylists::getOrCreateTagWithName(std::string("Mine"), *view));
    demos[1]->shouldCue1BarAhead(true);
    const Date start = Date::now();
    // Playlist `k` gets a creation date k to k + 0.5 s after `start`, and its user tags are
    // replaced by "Demo". Other settings, such as the one-bar cue, are kept.
    Setlist::prepareSetlistsForDemoExport(demos);
    for (std::size_t k = 0; k < demos.size(); ++k) {
        const double offset = demos[k]->dateCreated()->timeIntervalSince(start);
        EXPECT_GE(offset, double(k));
        EXPECT_LT(offset, double(k) + 0.5);
        EXPECT_EQ(userLabels(*demos[k]), (std::vector<std::string>{"Demo"}));
    }
    EXPECT_TRUE(demos[1]->shouldCue1BarAhead());
}

}  // namespace
}  // namespace tickora::testing
