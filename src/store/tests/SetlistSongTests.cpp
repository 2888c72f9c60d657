/*
 * Covers single playlist items. It checks insertion, reordering, deletion and count-ins, with the
 * order verified after each save and relaunch. It also checks how repetitions, timers and looping
 * are chosen and turned into playback time, along with row kinds, sections and the linked document
 * an item shows. Further tests cover the link between an item's own preset copy and its library
 * preset, and the export, import and lookup of items. Items come from the fixture's playlist,
 * item, header and marker helpers in the shared view context, and relaunch supplies a fresh
 * context for reading back.
 */
#include "PlaylistFixture.h"
#include "store/TagForPlaylists.h"
#include "store/Tag.h"

namespace tickora::testing {
namespace {

using SetlistSongTest = PlaylistFixture;

// Each step edits the playlist fetched from the view, saves it, then checks the names in a freshly
// reopened store, so only the order that was saved counts.
TEST_F(SetlistSongTest, ReorderInsertAndDeleteKeepTheOrderThroughSaveAndReopen) {
    auto s = playlist("Order");
    for (const char* n : {"A", "B", "C"}) item(s, n);
    ASSERT_TRUE(view->save());

    struct Step {
        const char* what;
        std::function<void(Setlist&)> edit;
        std::vector<std::string> expected;
    } steps[] = {
        {"move C to the top",
         [](Setlist& pl) {
             auto items = pl.setlistSongs();
             std::rotate(items.begin(), items.end() - 1, items.end());
             pl.setSetlistSongs(items);
         },
         {"C", "A", "B"}},
        {"insert after row 0",
         [this](Setlist& pl) {
             // The factory takes the owning playlist as a shared pointer, recovered here from the
             // reference. Row 0 puts D right after the first item.
             SetlistSong::createNewSetlistSongFor(std::static_pointer_cast<Setlist>(pl.shared_from_this()),
                                                  preset("D"), 0);
         },
         {"C", "D", "A", "B"}},
        {"insert first",
         [this](Setlist& pl) {
             // -2 puts E ahead of every row.
             SetlistSong::createNewSetlistSongFor(std::static_pointer_cast<Setlist>(pl.shared_from_this()),
                                                  preset("E"), -2);
         },
         {"E", "C", "D", "A", "B"}},
        {"insert past the end appends",
         [this](Setlist& pl) {
             // The list has five rows, so 4 is the last one and F goes to the end.
             SetlistSong::createNewSetlistSongFor(std::static_pointer_cast<Setlist>(pl.shared_from_this()),
                                                  preset("F"), 4);
         },
         {"E", "C", "D", "A", "B", "F"}},
        {"delete D",
         [this](Setlist& pl) { view->deleteObject(pl.setlistSongs()[2]); },
         {"E", "C", "A", "B", "F"}},
        {"count-in before A",
         [](Setlist& pl) { pl.setlistSongs()[2]->createCountInWithRepeats(2, true); },
         {"E", "C", "Count-in (A)", "A", "B", "F"}},
    };
    for (auto& step : steps) {
        auto pl = Setlist::getSetlistWithPredicate(Predicate::equals("name", "Order"), *view);
        step.edit(*pl);
        ASSERT_TRUE(view->save()) << step.what;
        auto reopened = Setlist::getSetlistWithPredicate(Predicate::equals("name", "Order"), *relaunch());
        EXPECT_EQ(names(reopened->setlistSongs()), step.expected) << step.what;
    }
    auto reopened = Setlist::getSetlistWithPredicate(Predicate::equals("name", "Order"), *view);
    // The count-in sits at row 2, right before A, which has moved to row 3.
    auto countIn = reopened->setlistSongs()[2];
    EXPECT_TRUE(countIn->isACountIn());
    // A count-in carries auto-advance action 2 and the repeat count passed to it. A finds it
    // through retrieveCountIn, while E has none.
    EXPECT_EQ(countIn->preset()->autoAdvanceActionWhenReached(), 2);
    EXPECT_EQ(countIn->overrideRepeatsValue(), 2);
    EXPECT_EQ(reopened->setlistSongs()[3]->retrieveCountIn(), countIn);
    EXPECT_EQ(reopened->setlistSongs()[0]->retrieveCountIn(), nullptr);
    // Each new item owns a copy of its library preset and remembers the original.
    auto f = reopened->setlistSongs()[5];
    EXPECT_TRUE(f->preset()->createdBySetlistValue());
    EXPECT_EQ(f->originalPreset()->name(), "F");
    EXPECT_NE(f->preset(), f->originalPreset());
}

// In these cases, repeat mode with 0 repeats loops, and repeat mode with a positive count wins
// over the preset timer. With neither mode, a preset timer of 30 is used as it is, preset repeats
// of 4 give 8 s, and all zeros loop.
TEST_F(SetlistSongTest, RepetitionsTimersAndLooping) {
    auto s = playlist();
    auto i = item(s, "A");
    struct Case {
        bool repeatMode, timerMode;
        std::uint16_t overrideRepeats;
        std::int16_t presetTimer, presetRepeats;
        std::int64_t reps;
        bool usesTimer;
        std::int64_t timer;
        bool looping;
        double seconds;  // at 120 BPM, 2 s per repetition
    } cases[] = {
        {true, false, 0, 0, 4, 0, false, 0, true, 0},     {true, true, 0, 0, 4, 0, true, 10, false, 10},
        {false, false, 0, 30, 4, 0, true, 30, false, 30}, {false, false, 0, 0, 4, 4, false, 0, false, 8},
        {false, false, 0, 0, 0, 0, false, 0, true, 0},    {true, false, 3, 30, 4, 3, false, 30, false, 6},
        {false, true, 0, 0, 0, 0, true, 9, false, 10},
    };
    for (const auto& c : cases) {
        i->setOverrideRepeatsEnabledValue(c.repeatMode);
        i->setOverrideTimerEnabledValue(c.timerMode);
        i->setOverrideRepeatsValue(c.overrideRepeats);
        // The override timer is 9 only for the case that expects 9, and 10 otherwise.
        i->setOverrideTimerValue(c.timer == 9 ? 9 : 10);
        i->preset()->setTimerStartSecondsValue(c.presetTimer);
        i->preset()->setRepeatsValue(c.presetRepeats);
        EXPECT_EQ(i->numberOfRepsUsedInPlaylist(), c.reps);
        EXPECT_EQ(i->usesTimer(), c.usesTimer);
        if (c.usesTimer) {
            EXPECT_EQ(i->timerValueUsed(), c.timer);
        }
        EXPECT_EQ(i->isLooping(), c.looping);
        // Timer time rounds up to whole repetitions: 9 s at 2 s each needs 5 repetitions, hence 10
        // s.
        EXPECT_DOUBLE_EQ(i->playbackTimeAtTempo(120), c.seconds);
    }
    // Timer values below 1 are raised to 1, and negative repeats below become 0.
    for (std::int16_t below : {0, -5}) {
        i->setOverrideTimerValue(below);
        EXPECT_EQ(i->overrideTimerValue(), 1);
    }
    i->useOverriddenRepsWithValue(-3);
    EXPECT_EQ(i->overrideRepeatsValue(), 0);
    // 4 s per repetition at 60 BPM.
    for (auto [seconds, reps] : {std::pair{10, 2}, std::pair{3, 1}}) {
        // Repeats are the seconds divided by 4 s, rounded down but at least one, so 10 s gives 2
        // and 3 s gives 1.
        i->useOverriddenRepsToTakeTime(seconds, 60);
        EXPECT_EQ(i->overrideRepeatsValue(), reps);
    }
    i->useOverriddenTimerWithValue(10);
    // 10 s at 4 s per repetition rounds up to 3 repetitions, which is 12 s.
    EXPECT_DOUBLE_EQ(i->playbackTimeAtTempo(60), 12);
    EXPECT_FALSE(header(s, "H")->isLooping());

    auto fresh = item(s, "Fresh");
    fresh->setOverrideRepeatsEnabledValue(false);
    fresh->preset()->setTimerStartSecondsValue(45);
    // With repeat mode off, a preset timer of 45 switches the item to timer mode with that value,
    // while a default item gets a 60 s timer.
    fresh->updateToUseOverriddenValues();
    EXPECT_TRUE(fresh->overrideTimerEnabledValue());
    EXPECT_EQ(fresh->overrideTimerValue(), 45);
    auto repeating = item(s, "Repeating");
    repeating->updateToUseOverriddenValues();
    EXPECT_EQ(repeating->overrideTimerValue(), 60);
}

// Rows are 0 Lead, 1 H1, 2 A, 3 the repeat start, 4 B, 5 the ending, 6 H2, 7 H3 and 8 C.
TEST_F(SetlistSongTest, RowKindsSectionsAndAttachedFiles) {
    auto s = playlist();
    auto lead = item(s, "Lead");
    auto h1 = header(s, "H1");
    h1->preset()->setLinkedDoc("chart.pdf");
    auto a = item(s, "A");
    auto start = marker(s, SetlistSong::kRepeatStartMarker, 0);
    auto b = item(s, "B");
    auto ending = marker(s, SetlistSong::kAlternateEnding, 6);
    auto h2 = header(s, "H2");
    header(s, "H3");
    auto c = item(s, "C");

    // Rows above the first header belong to no section.
    EXPECT_EQ(lead->rowIndexOfParentSectionIncludingRepeatMarker(false), -1);
    EXPECT_EQ(lead->sectionHeaderSetlistSong(), nullptr);
    EXPECT_EQ(b->rowIndexOfParentSectionIncludingRepeatMarker(false), 1);
    // With true, the repeat start at row 3 counts as B's parent instead of H1.
    EXPECT_EQ(b->rowIndexOfParentSectionIncludingRepeatMarker(true), 3);
    EXPECT_EQ(b->rowIndexOfPreviousRepeatStartMarker(), 3);
    EXPECT_EQ(h1->sectionHeaderSetlistSong(), h1);
    // A section runs until the next header. So H1 holds A, both markers and B, while H2, followed
    // at once by H3, is empty.
    EXPECT_EQ(names(*h1->setlistSongsInSection()), (std::vector<std::string>{"A", "marker", "B", "marker"}));
    EXPECT_EQ(h1->setlistSongsInSectionIndludingHeader(true)->size(), 5u);
    EXPECT_EQ(h1->indexesOfSetlistSongsInSection(), (std::vector<std::int64_t>{2, 3, 4, 5}));
    EXPECT_TRUE(h2->setlistSongsInSection()->empty());
    // A row that is not a header has no section: the call returns nullopt and logs a line.
    EXPECT_FALSE(a->setlistSongsInSection().has_value());
    EXPECT_TRUE(logged("This is not a section!"));

    // The argument is a pass bit tested against the mask 6, so 4 is in it and 1 is not.
    EXPECT_TRUE(ending->isAlternateEnding(4));
    EXPECT_FALSE(ending->isAlternateEnding(1));
    EXPECT_TRUE(start->isHeaderTypeForDisplay() && start->isSetlistSystemRow());
    EXPECT_FALSE(h1->isSetlistSystemRow());
    // Nine rows less the two markers leaves 7. Removing the three headers but keeping the markers
    // leaves 6.
    EXPECT_EQ(SetlistSong::stripSystemRowsFromSetlistSongs(s->setlistSongs()).size(), 7u);
    EXPECT_EQ(SetlistSong::stripSectionHeadersFromSetlistSongs(s->setlistSongs()).size(), 6u);

    // B has no document of its own, so the nearest header above it, H1, supplies one; Lead has no
    // header above it.
    EXPECT_EQ(*b->attachedFileToShow(), "chart.pdf");
    EXPECT_FALSE(lead->attachedFileToShow().has_value());
    // Headers without a document pass the search on to the headers above them.
    EXPECT_EQ(*c->attachedFileToShow(), "chart.pdf");
    c->preset()->setLinkedDoc("own.pdf");
    EXPECT_EQ(*c->attachedFileToShow(), "own.pdf");
    EXPECT_FALSE(lastLinkedDocInSetlist(*s, 99).has_value());
}

TEST_F(SetlistSongTest, MasterPresetAndLibraryParent) {
    auto s = playlist();
    auto master = preset("Groove");
    master->setTempoValue(90);
    auto star = Tag::newInstanceInManagedObjectContext(*view);
    star->setTagName("Star");
    master->addPresetHasTagsObject(star);
    auto i = SetlistSong::createNewSetlistSongFor(s, master, -1);
    i->setOriginalPreset(nullptr);
    // With the original link cleared, the library preset is found again by its name.
    EXPECT_EQ(i->masterPreset(), master);  // found again by name
    EXPECT_TRUE(i->itemExistsInPresetLibrary());

    master->setNotes("new notes");
    // The refresh copies notes and tags into the item's own preset and the library tempo into its
    // override tempo. The copy stays marked as created by the playlist.
    i->updateFromOriginalPresetIncludingTempo(true);
    EXPECT_EQ(i->preset()->notes(), "new notes");
    EXPECT_EQ(i->overrideTempoValue(), 90);
    EXPECT_EQ(i->preset()->presetHasTagsCount(), 1u);
    EXPECT_TRUE(i->preset()->createdBySetlistValue());

    // A playlist-only item gets a library parent once.
    auto solo = item(s, "Solo Groove");
    solo->preset()->setCreatedBySetlistValue(true);
    EXPECT_FALSE(solo->itemExistsInPresetLibrary());
    // Creates a library preset with the item's name and tempo 120, and links it as the original. A
    // second call finds the name taken, logs a message and returns null.
    auto parent = solo->createParentInPresetLibraryWithTag(star);
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->name(), "Solo Groove");
    EXPECT_EQ(solo->originalPreset(), parent);
    EXPECT_EQ(parent->tempoValue(), 120);
    EXPECT_EQ(solo->createParentInPresetLibraryWithTag(nullptr), nullptr);
    EXPECT_TRUE(logged("Solo Groove exists in Library already"));

    // Pattern characters in a name are plain characters.
    auto pattern = item(s, "Gro*");
    pattern->preset()->setCreatedBySetlistValue(true);
    // Names are matched exactly, so "Gro*" does not find Groove.
    EXPECT_FALSE(pattern->itemExistsInPresetLibrary());
}

TEST_F(SetlistSongTest, ArchiveRecordsAndOtherAppSongs) {
    auto s = playlist();
    // An alternate-ending row keeps its mask, 5 here, in overrideRepeats, as the exported values
    // show.
    auto i = item(s, "A", SetlistSong::kAlternateEnding, 5);
    i->setNotes("Watch the ending");
    const Dictionary values = i->getNSDictionaryOfValues();
    EXPECT_EQ(values.at("overrideRepeats"), Value(5));
    EXPECT_TRUE(values.at("calculatedAppropriateNote").isNull());

    // An item whose preset has lost a line has no record.
    auto broken = item(s, "Broken");
    broken->preset()->removeObjectFromMetronomesAtIndex(0);
    EXPECT_FALSE(broken->getArchiveDictForExport().has_value());
    auto record = i->getArchiveDictForExport();
    ASSERT_TRUE(record.has_value());
    // Read back as a preset this store does not hold yet.
    Dictionary& presetValues =
        *(*(*record)[kArchiveSetlistSongPresetDict].asDictionary())[kArchivePresetDict].asDictionary();
    presetValues["dateCreated"] = Value(Date::fromTimeIntervalSince1970(987654));

    auto target = playlist("Target");
    // The import puts the copy at row 0 of Target with A's preset name, ending mask and notes, and
    // marks its preset as created by the playlist.
    auto copy = SetlistSong::importSetlistSongFromZippedData(*record, *view, 0, target);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->setlist(), target);
    EXPECT_EQ(copy->preset()->name(), "A");
    EXPECT_TRUE(copy->preset()->createdBySetlistValue());
    EXPECT_TRUE(copy->isAlternateEnding(4));
    EXPECT_EQ(copy->notes(), "Watch the ending");
    // An empty record imports nothing.
    EXPECT_EQ(SetlistSong::importSetlistSongFromZippedData({}, *view, 0, target), nullptr);

    // Values of the wrong kind from a file are left out.
    copy->setValuesFromImportedDictionary(
        {{"overrideTempo", Value("fast")}, {"notes", Value(3)}, {"x", Value(1)}});
    EXPECT_EQ(copy->notes(), "Watch the ending");

    struct Case {
        TempoAdvanceSongPlayback song;
        bool repeatMode, timerMode;
        std::int64_t repeats, timer;
    } cases[] = {
        {{2, 1, 90, 0, 100}, false, true, 0, 90},
        {{1, 1, 0, 16, 100}, true, false, 16, 0},
        {{1, 0, 0, 16, 100}, true, false, 0, 0},
    };
    // All three imports get override tempo 100, auto-advance action 1 and a stand-alone preset.
    // The playback values decide between timer mode with 90 s, repeat mode with 16 repeats and
    // repeat mode with 0.
    for (const auto& c : cases) {
        auto imported =
            SetlistSong::importSetlistSongFromTempoAdvanceSong(c.song, preset("Song"), *view, target);
        EXPECT_EQ(imported->overrideRepeatsEnabledValue(), c.repeatMode);
        EXPECT_EQ(imported->overrideTimerEnabledValue(), c.timerMode);
        EXPECT_EQ(imported->overrideRepeatsValue(), c.repeats);
        if (c.timerMode) {
            EXPECT_EQ(imported->overrideTimerValue(), c.timer);
        }
        EXPECT_EQ(imported->overrideTempoValue(), 100);
        EXPECT_EQ(imported->preset()->autoAdvanceActionWhenReached(), 1);
        EXPECT_TRUE(imported->preset()->isStandAlonePresetValue());
    }
    // With no playlist the import logs a message. The store then holds one dead item, and the
    // three imports under the preset name Song are found by name.
    SetlistSong::importSetlistSongFromTempoAdvanceSong({}, preset("Loose"), *view, nullptr);
    EXPECT_TRUE(logged("What the fuck - why no setlist?"));
    EXPECT_EQ(SetlistSong::getDeadSetlistSongsInMoc(*view).size(), 1u);
    EXPECT_EQ(SetlistSong::getAllSetlistSongsInManagedObjectContext(*view, std::string("Song")).size(), 3u);
}

}  // namespace
}  // namespace tickora::testing
