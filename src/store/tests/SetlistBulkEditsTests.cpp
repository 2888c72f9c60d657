/*
 * Checks the playlist-wide edits and queries: song-length sums per section, bulk changes to
 * repeats, tempos and timers, spreading or scaling timers to a total time, grouping each count-in
 * with the row it leads into, shuffles that move those groups and whole sections, and summary
 * lookups. Each test builds its rows through the fixture's `playlist`, `item`, `header` and
 * `countIn` helpers, which add rows to the playlist in call order. The fixed sequence sources
 * passed to the shuffles make the new orders exact. One shuffle test saves and relaunches to show
 * that the new order is stored.
 */
#include "PlaylistFixture.h"

namespace tickora::testing {
namespace {

using SetlistBulkEditsTest = PlaylistFixture;

TEST_F(SetlistBulkEditsTest, LengthOfSongsWithSectionSums) {
    auto s = playlist();
    // Turns a new row into a song of the given length in seconds, so only these rows count towards
    // the lengths below.
    auto song = [&](const char* name, std::int16_t seconds) {
        auto i = item(s, name);
        i->preset()->setIsSongValue(true);
        i->preset()->setSongLengthValue(seconds);
    };
    song("A", 100);
    auto x = header(s, "Sum");
    song("B", 50);
    song("C", 20);
    auto y = header(s, " Sum ");
    // This row is not marked as a song, so its length is left out of every sum.
    item(s, "Not a song");
    // The total is 100 + 50 + 20 = 170.
    EXPECT_EQ(s->getLength(), 170);
    // Each header's figure covers the songs above it, back to the previous header: only A (100)
    // above `x`, and B + C = 70 between `x` and `y`.
    EXPECT_EQ(x->calculatedSectionLengthValue(), 100);
    EXPECT_EQ(y->calculatedSectionLengthValue(), 70);
    // The stored set length matches the computed total.
    EXPECT_EQ(s->setLengthValue(), 170);
}

TEST_F(SetlistBulkEditsTest, BulkEditsLeaveCountInsAndStructuralRowsAlone) {
    auto s = playlist();
    auto ci = countIn(s);
    auto a = item(s, "A");
    auto h = header(s, "Header");
    auto b = item(s, "B");
    b->useOverriddenTimerWithValue(30);

    // Setting repeats turns the repeat override on and the timer override off, even for `b`, which
    // had a 30 s timer.
    s->updateAllRepsTo(3);
    for (const auto& i : {a, b}) {
        EXPECT_TRUE(i->overrideRepeatsEnabledValue());
        EXPECT_FALSE(i->overrideTimerEnabledValue());
        EXPECT_EQ(i->overrideRepeatsValue(), 3);
    }
    // The count-in keeps 1 repeat and the header keeps 0, so repeat edits skip both kinds of row.
    EXPECT_EQ(ci->overrideRepeatsValue(), 1);
    EXPECT_EQ(h->overrideRepeatsValue(), 0);

    s->updateAllTemposToTempo(140);
    // Unlike repeats, a tempo edit does reach the count-in, while the header stays at 120.
    EXPECT_EQ(ci->overrideTempoValue(), 140);
    EXPECT_TRUE(ci->overrideTempoEnabledValue());
    EXPECT_EQ(h->overrideTempoValue(), 120);

    s->updateAllTimersToTime(45);
    EXPECT_TRUE(a->usesTimer());
    EXPECT_EQ(a->timerValueUsed(), 45);
    // A time of 0 switches the timer override off instead of setting a zero timer.
    s->updateAllTimersToTime(0);
    EXPECT_FALSE(a->overrideTimerEnabledValue());

    // Zero repeats makes the playlist report a looping preset, and `overrideAnyLoopingPresets`
    // turns it back into 1 repeat.
    a->useOverriddenRepsWithValue(0);
    EXPECT_TRUE(s->containsPresetsThatLoop());
    s->overrideAnyLoopingPresets();
    EXPECT_EQ(a->overrideRepeatsValue(), 1);
    EXPECT_FALSE(s->containsPresetsThatLoop());
    // An auto-advance action of 1 on a preset also counts as looping.
    b->preset()->updateAutoAdvanceActionWhenReached(1);
    EXPECT_TRUE(s->containsPresetsThatLoop());

    s->convertOldCountInsToNewStyle();
    EXPECT_EQ(ci->preset()->autoAdvanceActionWhenReached(), 2);
}

TEST_F(SetlistBulkEditsTest, TimersSpreadOrScaledToATotalTime) {
    auto s = playlist();
    countIn(s);
    for (int i = 0; i < 7; ++i) item(s, "Item " + std::to_string(i));
    header(s, "Header");
    // Count-in and header rows are skipped. The expected 85 s matches 600 s split over the seven
    // items, 85.7 with the fraction dropped.
    EXPECT_TRUE(s->updateTimersEvenlyToAchieveTotalTime(600));
    for (const auto& i : s->setlistSongs()) {
        if (i->isACountIn() || i->isSectionHeader()) continue;
        EXPECT_TRUE(i->overrideTimerEnabledValue());
        EXPECT_FALSE(i->overrideRepeatsEnabledValue());
        EXPECT_EQ(i->overrideTimerValue(), 85);
    }
    // A playlist with no rows still reports success.
    EXPECT_TRUE(playlist("Nothing")->updateTimersEvenlyToAchieveTotalTime(600));

    // 300 s of playing scaled to 600 s: every item's share doubles.
    auto scaled = playlist("Scaled");
    auto reps = item(scaled, "Reps", SetlistSong::kRegularItem, 50);  // 100 s at 120
    auto timer = item(scaled, "Timer");
    timer->useOverriddenTimerWithValue(200);
    // 100 s from the repeats item plus the 200 s timer gives 300 s.
    EXPECT_EQ(scaled->totalTimerLengthAtTempoLock(0, 0, 100), 300);
    // The factor is 600 / 300 = 2, so 50 repeats become 100 and the 200 s timer becomes 400 s.
    EXPECT_TRUE(scaled->updateTimersRelativelyToAchieveTotalTime(600, 0));
    EXPECT_EQ(reps->overrideRepeatsValue(), 100);
    EXPECT_EQ(timer->overrideTimerValue(), 400);

    item(scaled, "Loops", SetlistSong::kRegularItem, 0);
    // A row with zero repeats loops without end, so the relative update refuses and leaves the
    // earlier values as they were.
    EXPECT_FALSE(scaled->updateTimersRelativelyToAchieveTotalTime(300, 0));
    EXPECT_EQ(reps->overrideRepeatsValue(), 100);

    // Nothing takes any time: there is no share to scale by.
    auto silent = playlist("Silent");
    auto rest = item(silent, "Rest");
    rest->setOverrideTempoValue(0);
    // With the tempo at 0 the playlist lasts 0 s, so no factor can be derived and the call fails
    // without touching the row.
    EXPECT_FALSE(silent->updateTimersRelativelyToAchieveTotalTime(600, 0));
    EXPECT_EQ(rest->overrideRepeatsValue(), 1);
}

TEST_F(SetlistBulkEditsTest, ChunksKeepEachCountInWithItsItem) {
    auto s = playlist();
    countIn(s);
    item(s, "X");
    item(s, "Y");
    countIn(s);
    countIn(s);
    item(s, "Z");
    std::vector<std::vector<std::string>> got;
    // The rows are count-in, X, Y, count-in, count-in, Z. A count-in joins the row after it unless
    // that row is another count-in, so the first of the pair stands alone.
    for (const auto& chunk : Setlist::chunkCountInsWithPresetsFrom(s->setlistSongs()))
        got.push_back(names(chunk));
    const std::string ci = "\u2192Count In";
    EXPECT_EQ(got, (std::vector<std::vector<std::string>>{{ci, "X"}, {"Y"}, {ci}, {ci, "Z"}}));

    // A selection that starts below its count-in takes the count-in along.
    const auto items = s->setlistSongs();
    got.clear();
    // X is selected without its count-in, yet its group still comes back whole.
    for (const auto& chunk : Setlist::chunkCountInsWithPresetsFrom({items[1], items[2]}))
        got.push_back(names(chunk));
    EXPECT_EQ(got, (std::vector<std::vector<std::string>>{{ci, "X"}, {"Y"}}));
    EXPECT_TRUE(Setlist::chunkCountInsWithPresetsFrom({}).empty());
}

TEST_F(SetlistBulkEditsTest, ShufflesMoveWholeChunksAndSections) {
    // Reversing source: each step swaps with the last remaining element.
    auto reverse = [](std::uint64_t bound) { return bound - 1; };
    auto s = playlist();
    countIn(s);
    item(s, "A");
    item(s, "B");
    item(s, "C");
    // The count-in stays directly in front of A wherever the groups land.
    s->shuffle(reverse);
    const std::string ci = "\u2192Count In";
    EXPECT_EQ(names(s->setlistSongs()), (std::vector<std::string>{"C", ci, "A", "B"}));

    auto plain = playlist("Plain");
    for (const char* n : {"A", "B", "C"}) item(plain, n);
    // Without headers there is one block, so a section shuffle leaves the order as it was.
    plain->shuffleSections(reverse);
    EXPECT_EQ(names(plain->setlistSongs()), (std::vector<std::string>{"A", "B", "C"}));

    auto sections = playlist("Sections");
    item(sections, "Lead");
    auto h1 = header(sections, "H1");
    item(sections, "1a");
    item(sections, "1b");
    item(sections, "1c");
    header(sections, "H2");
    item(sections, "2a");
    // The rows above the first header move as a block of their own, and each header carries its
    // items along.
    sections->shuffleSections(reverse);
    EXPECT_EQ(names(sections->setlistSongs()),
              (std::vector<std::string>{"H2", "2a", "Lead", "H1", "1a", "1b", "1c"}));
    // Only the rows under H1 are reordered; every row outside that section stays in place.
    sections->shufflePlaylistSectionContentsForSelistSongHeader(h1, reverse);
    EXPECT_EQ(names(sections->setlistSongs()),
              (std::vector<std::string>{"H2", "2a", "Lead", "H1", "1c", "1a", "1b"}));
    // The new order outlasts a save and a relaunch into a fresh store.
    ASSERT_TRUE(view->save());
    auto again = Setlist::getSetlistWithPredicate(Predicate::equals("name", "Sections"), *relaunch());
    EXPECT_EQ(names(again->setlistSongs()),
              (std::vector<std::string>{"H2", "2a", "Lead", "H1", "1c", "1a", "1b"}));
}

TEST_F(SetlistBulkEditsTest, SummaryQueries) {
    auto s = playlist();
    EXPECT_TRUE(s->containsOnlyEmptyPresets());
    EXPECT_EQ(s->longestLatencyRequired(), 0);
    EXPECT_FALSE(s->introWebsite().has_value());
    auto h = header(s, "Head");
    // Header rows alone still count as empty presets; the first regular item changes the answer.
    EXPECT_TRUE(s->containsOnlyEmptyPresets());
    auto a = item(s, "Same");
    auto b = item(s, "Same");
    item(s, "Other");
    header(s, "Head 2");
    EXPECT_FALSE(s->containsOnlyEmptyPresets());
    EXPECT_EQ(s->numberOfSections(), 2);
    // Both items named "Same" are matched, in row order; "Other" is not.
    EXPECT_EQ(s->getPresetsWithSameNameAsPreset(*a->preset()), (SetlistSong::List{a, b}));
    EXPECT_TRUE(s->getPresetsWithSameNameAsPreset(*h->preset()).empty());
    auto master = preset("Master");
    a->setOriginalPreset(master);
    b->setOriginalPreset(master);
    // The count is of rows whose original preset is `master`.
    EXPECT_EQ(s->countOfPreset(master), 2);
    EXPECT_FALSE(Setlist::hasPracticeEventsForSetlists({s}));
    EXPECT_EQ(Setlist::numberOfPracticeEventsForSetlists({s}), 0);

    std::vector<std::int64_t> mets;
    s->onMetOfAllSetlistSongsPerformAction(1, [&](const std::shared_ptr<Metronome>& line, std::int64_t met) {
        if (line) mets.push_back(met);
    });
    // Five non-null lines match the five rows, the two headers among them.
    EXPECT_EQ(mets.size(), 5u);
    std::size_t presets = 0;
    s->onPresetOfAllSetlistSongsPerformAction([&](const std::shared_ptr<Preset>&) { ++presets; });
    EXPECT_EQ(presets, 5u);

    for (int i = 0; i < 50; ++i) {
        const auto r = Setlist::getRandomNumberBetween(0, 2);
        EXPECT_TRUE(r >= 0 && r <= 2);
    }
    // When the lower bound is above the upper bound, the first argument comes back.
    EXPECT_EQ(Setlist::getRandomNumberBetween(5, 4), 5);
}

}  // namespace
}  // namespace tickora::testing
