// The edit menus of chosen playlist items: their entries, ramps and random
// values, metric modulation, the auto-advance and cue entries, over the real
// store and the manual main queue.
#include "ChosenItemsFixture.h"
#include "store/Metronome.h"

namespace tickora::testing {
namespace {

class ItemEdits : public ChosenItemsFixture {
  protected:
    // Both helpers reach into the object the fixture's items() returns, so each test drives the
    // same menus and ramp logic the screen uses and not copies of them.
    LibraryItemMenus& menus() { return items().itemMenus(); }
    LibraryRamps& ramps() { return items().ramps(); }
    // A playlist whose items carry these tempo overrides.
    Setlist::Ptr withTempos(const std::vector<int>& tempos) {
        // One item is made per tempo and named t0, t1 and so on. Each item then gets its override
        // switched on and the tempo written, so tempos() reads back exactly the list given, in
        // order. Each value is cast to uint16_t, so it must lie in 0..65535 or it wraps.
        std::vector<std::string> names;
        for (std::size_t i = 0; i < tempos.size(); ++i) names.push_back("t" + std::to_string(i));
        auto playlist = playlistWith(names);
        for (std::size_t i = 0; i < tempos.size(); ++i) {
            auto item = playlist->setlistSongAtIndexPath(std::int64_t(i));
            item->setOverrideTempoEnabledValue(true);
            item->setOverrideTempoValue(std::uint16_t(tempos[i]));
        }
        return playlist;
    }
    std::vector<int> tempos(const Setlist::Ptr& playlist) {
        std::vector<int> out;
        // Reads the override value of every item in playlist order, whether or not the override is
        // enabled. Each test compares this whole vector at once.
        for (const auto& item : playlist->setlistSongs()) out.push_back(item->overrideTempoValue());
        return out;
    }
};

TEST_F(ItemEdits, TempoRampsSpreadEvenlyBetweenTheEnds) {
    struct Case {
        std::vector<int> before, after;
    };
    // Only the two ends count, and every value between them is overwritten. With three items from
    // 100 to 130 there are two steps of 15, so the middle becomes 115. With four items there are
    // three steps of 10, giving 110 and 120.
    const std::vector<Case> cases = {{{100, 57, 130}, {100, 115, 130}}, {{100, 0, 0, 130}, {100, 110, 120, 130}}};
    for (const auto& c : cases) {
        auto playlist = withTempos(c.before);
        // A ramp that writes values reports kRampWritten, which the alert test below contrasts
        // with kRampNothingToSpread.
        EXPECT_EQ(ramps().rampOrRandomizeThing(SetlistSong::kRampTempo, playlist->setlistSongs(), SetlistSong::kRampEvenly),
                  SetlistSong::kRampWritten);
        EXPECT_EQ(tempos(playlist), c.after);
    }
}

TEST_F(ItemEdits, EqualEndsChangeNothingAndExplainAfterAPause) {
    // The first and last tempos are equal, 120 and 120, so there is no difference to spread across
    // the items, and the middle 90 must survive untouched.
    auto playlist = withTempos({120, 90, 120});
    choose(playlist, {0, 1, 2});
    EXPECT_EQ(ramps().rampOrRandomizeThing(SetlistSong::kRampTempo, playlist->setlistSongs(), SetlistSong::kRampEvenly),
              SetlistSong::kRampNothingToSpread);
    EXPECT_EQ(tempos(playlist), (std::vector<int>{120, 90, 120}));
    // The ramp leaves select mode at once, but the alert is not shown yet. Nothing is styled until
    // the main queue is advanced by kAlertDelay.
    EXPECT_FALSE(TKState::isInLibrarySelectMode());
    EXPECT_TRUE(screen.styled.empty());
    mainQueue->advance(LibraryRamps::kAlertDelay);
    ASSERT_EQ(screen.styled.size(), 1u);
    EXPECT_EQ(screen.lastStyled().title, "Whoops");
    EXPECT_EQ(screen.lastStyled().message,
              std::string("No tempo difference. Set the tempo of the first and last selected items to the start/end "
                          "tempo for the ramp."));
    EXPECT_EQ(screen.lastStyled().titles(), (std::vector<std::string>{kLearnMore, kCancelAlertAction}));
    // messageForResult is static and builds its text from the result, the thing ramped and the
    // mode alone. Here the timer thing gives the wrong-mode text about the overridden timer.
    EXPECT_EQ(LibraryRamps::messageForResult(SetlistSong::kRampWrongMode, SetlistSong::kRampTimer, SetlistSong::kRampEvenly),
              "First and last selected items must have overridden timer set. Tap the ... button on the right to set a "
              "timer value.");
}

TEST_F(ItemEdits, RandomRepetitionsNeverReachTheLargerEnd) {
    auto playlist = playlistWith({"a", "b", "c", "d"});
    std::set<int> seen;
    // The ends are reset to 2 and 5 on every run because seen also collects the last item. Since 5
    // never appears, the randomizing must rewrite the ends too, and values land in 2..4, never on
    // the larger end. Two hundred runs make it very likely that each of 2, 3 and 4 shows up.
    for (int run = 0; run < 200; ++run) {
        auto all = playlist->setlistSongs();
        all.front()->useOverriddenRepsWithValue(2);
        all.back()->useOverriddenRepsWithValue(5);
        ramps().rampOrRandomizeThing(SetlistSong::kRampRepetitions, all, SetlistSong::kRampRandomly);
        for (const auto& item : all) seen.insert(item->overrideRepeatsValue());
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
}

TEST_F(ItemEdits, MetricModulationKeepsTheFirstNoteLengthWithinTheTempoRange) {
    struct Case {
        int from, expected;
    };
    // The first item's first note is half a quarter note, so the second item's tempo is set to
    // double the first. From 120 this gives 240. From 1200 the double would be 2400, which stops
    // at 2000, the same ceiling the tempo nudge test below reaches. In both cases the second
    // item's own tempo of 100 is discarded.
    for (const auto& c : std::vector<Case>{{120, 240}, {1200, 2000}}) {
        auto playlist = withTempos({c.from, 100});
        auto eighth = playlist->setlistSongAtIndexPath(0)->preset()->met0();
        eighth->setRateList(Value(Array{Value(2)}));
        eighth->setRateListNoteRates(Value(Array{Value(0.25)}));
        auto quarter = playlist->setlistSongAtIndexPath(1)->preset()->met0();
        quarter->setRateList(Value(Array{Value(1)}));
        quarter->setRateListNoteRates(Value(Array{Value(0.25)}));
        // This assertion pins the rate settings above to a first-note length of 0.5, so a failure
        // here points at the rate setup rather than at the modulation.
        ASSERT_FLOAT_EQ(eighth->relativeLengthOfFirstNoteAsMultipleOfQuarterNote(), 0.5f);
        ramps().applyMetricModulationToSetlistSongs(playlist->setlistSongs());
        EXPECT_EQ(tempos(playlist), (std::vector<int>{c.from, c.expected}));
    }
}

TEST_F(ItemEdits, ValueMenusGrowWithTheNumberOfChosenItems) {
    auto playlist = withTempos({100, 110, 120, 130});
    // With two items there are no ramp entries, since a ramp needs a middle item to write. Tempo
    // is still a submenu holding set, random and metric modulation.
    choose(playlist, {0, 1});
    auto tempo = menus().tempoMenuOnlySectionsSelected(false);
    ASSERT_TRUE(tempo && tempo->isSubmenu());
    EXPECT_EQ(tempo->titles(), (std::vector<std::string>{"Set Tempos", kRandomTempos, kApplyMetricModulation}));
    // Two items: the timer and reps menus are their set actions alone.
    auto timer = menus().timerMenuOnlySectionsSelected(false);
    ASSERT_TRUE(timer);
    EXPECT_FALSE(timer->isSubmenu());
    EXPECT_EQ(timer->title, "Set Timers");
    EXPECT_EQ(menus().repMenuOnlySectionsSelected(false)->title, kSetReps);

    // With a third item the ramp entries appear in both the tempo and the reps submenus, placed
    // right after their set actions.
    choose(playlist, {0, 1, 2});
    EXPECT_EQ(menus().tempoMenuOnlySectionsSelected(false)->titles(),
              (std::vector<std::string>{"Set Tempos", kRampTempos, kRandomTempos, kApplyMetricModulation}));
    EXPECT_EQ(menus().repMenuOnlySectionsSelected(false)->titles(),
              (std::vector<std::string>{kSetReps, kRampReps, kRandomReps}));

    // A single item turns the tempo menu into one plain action with a singular title.
    choose(playlist, {2});
    EXPECT_EQ(menus().tempoMenuOnlySectionsSelected(false)->title, "Set Tempo");
    // With nothing chosen there is no timer menu at all. The tempo menu stays a submenu whose only
    // entry is Set Tempo.
    choose(playlist, {});
    EXPECT_FALSE(menus().timerMenuOnlySectionsSelected(false));
    auto empty = menus().tempoMenuOnlySectionsSelected(false);
    ASSERT_TRUE(empty && empty->isSubmenu());
    EXPECT_EQ(empty->titles(), (std::vector<std::string>{"Set Tempo"}));
}

TEST_F(ItemEdits, TheSetTempoActionHandsItsItemsToTheKeypad) {
    auto playlist = withTempos({100, 110, 120});
    choose(playlist, {0, 2});
    // Choosing the entry opens the keypad tagged with kTempoCallerChosenTempo. That tag is how the
    // number picker knows the value belongs to the chosen items.
    ASSERT_TRUE(menus().tempoMenuOnlySectionsSelected(false)->choose("Set Tempos"));
    ASSERT_TRUE(screen.keypad);
    EXPECT_EQ(screen.keypad->calledBy, kTempoCallerChosenTempo);
    TempoEntryResult result;
    result.calledBy = kTempoCallerChosenTempo;
    result.tempo = 90;
    // Finishing with the same tag writes 90 to rows 0 and 2 only. The unchosen middle row keeps
    // its 110.
    library->tempoEntry().numberPickerDone(result);
    EXPECT_EQ(tempos(playlist), (std::vector<int>{90, 110, 90}));
}

TEST_F(ItemEdits, AutoAdvanceEntriesSetTheReachedActionAndTheCueText) {
    auto playlist = playlistWith({"a", "b"});
    choose(playlist, {1});
    // With the cue sound off, only the three reached actions are offered. Turning the playlist's
    // cue sound on at 144 doubles the menu to six entries.
    EXPECT_EQ(menus().autoAdvanceMenu().titles(),
              (std::vector<std::string>{kPlayWhenReached, kStopWhenReached, kSkipWhenReached}));
    playlist->shouldPlaySoundWhenAutoAdvancing(true);
    auto menu = menus().autoAdvanceMenu();
    EXPECT_EQ(menu.titles().size(), 6u);
    ASSERT_TRUE(menu.choose(kCueSoundOff));
    auto preset = playlist->setlistSongAtIndexPath(1)->preset();
    // Cue-sound-off stores a single space as the cue text, while the preset-name entry at 152
    // stores an empty string. Either choice also leaves select mode, which is why the item is
    // chosen again at 151.
    EXPECT_EQ(preset->cueText(), std::optional<std::string>(" "));
    EXPECT_FALSE(TKState::isInLibrarySelectMode());
    choose(playlist, {1});
    menus().autoAdvanceMenu().choose(kCueSoundPresetName);
    EXPECT_EQ(preset->cueText(), std::optional<std::string>(""));
}

TEST_F(ItemEdits, SortingInPlaceAfterChoosingBottomUpWritesTheNamesInReverse) {
    auto playlist = playlistWith({"c", "x", "a", "b"});
    // Row 1 is not chosen, so "x" keeps its place. The sorted names are written onto the chosen
    // rows in the order they were chosen.
    choose(playlist, {3, 2, 0});  // b, a, c: sorted a, b, c onto rows 3, 2, 0
    menus().arrangeAlphabeticallyAndSortInPlace(true, true);
    EXPECT_EQ(names(playlist), (std::vector<std::string>{"c", "x", "b", "a"}));
}

TEST_F(ItemEdits, TheItemMenuOffersTheEntriesForItsSelection) {
    auto playlist = playlistWith({"a", "b", "c", "d"});
    choose(playlist, {});
    // With no selection the menu has its own title and only the select-all entry.
    auto none = library->operations().playlistMenu();
    EXPECT_EQ(none.title, kNothingSelectedMenu);
    EXPECT_EQ(none.titles(), (std::vector<std::string>{kSelectAllAction}));
    choose(playlist, {0, 2});
    const auto titles = library->operations().playlistMenu().titles();
    // Only membership is checked, not order. The streamed title names the missing entry when a
    // check fails.
    for (const char* wanted : {kDeleteAction, kTempoMenu, kChangeSounds, kSelectAllBetween, kChainPresetsTogether})
        EXPECT_NE(std::find(titles.begin(), titles.end(), wanted), titles.end()) << wanted;
}

}  // namespace
}  // namespace tickora::testing
