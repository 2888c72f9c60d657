// New items after the loaded one: markers from temporary presets, bars and
// nested tuplets from the kept scratch preset, clipboard copies in order, the
// name prompts, and the item adder page's entry type and popover size.
#include "ChosenItemsFixture.h"
#include "library/screen/LibraryCommandsViewPort.h"
#include "store/Metronome.h"

namespace tickora::testing {
namespace {

// Commands view that keeps the page and the size it is asked to present and counts dismissals, so
// the tests can read them back.
struct CommandsView : DetachedLibraryCommandsView {
    std::shared_ptr<ViewController> page;
    double width = 0, height = 0;
    int dismissed = 0;
    void presentItemAdder(const std::shared_ptr<ViewController>& p, double w, double h) override {
        page = p;
        width = w;
        height = h;
    }
    void dismissPresented() override { ++dismissed; }
};

class PlaylistInsertions : public ChosenItemsFixture {
  protected:
    // The view is attached before each test, because the item adder test reads what it was asked
    // to present.
    void SetUp() override {
        ChosenItemsFixture::SetUp();
        // Only a pointer is passed here; commandsView belongs to this fixture.
        library->playlistCommands().setView(&commandsView);
    }
    LibraryInsertions& insertions() { return library->playlistCommands().insertions(); }
    // Presets without a name: what a marker is copied from.
    std::size_t unnamedPresets() {
        // Counts over every preset in the store, so presets left by earlier steps count too; the
        // test compares the count before and after.
        const auto all = Preset::allInstancesInManagedObjectContext(*view);
        return std::size_t(
            std::count_if(all->begin(), all->end(), [](const Preset::Ptr& p) { return p->name().empty(); }));
    }
    CommandsView commandsView;
};

// Reps 0 adds a repeat start marker after the loaded "a", a positive count adds an end marker
// carrying that many repeats, and an alternate ending is added the same way; each one lands at row
// 1.
TEST_F(PlaylistInsertions, MarkersFollowTheLoadedItemAndTheirTemporaryPresetsGo) {
    auto playlist = playlistWith({"a", "b"});
    load(playlist);
    const std::size_t before = unnamedPresets();
    insertions().addRepeatMarkerWithReps(0);
    EXPECT_EQ(names(playlist), (std::vector<std::string>{"a", "\u2297Repeat", "b"}));
    EXPECT_TRUE(playlist->setlistSongAtIndexPath(1)->isRepeatStartMarker());
    load(playlist);
    insertions().addRepeatMarkerWithReps(3);
    auto end = playlist->setlistSongAtIndexPath(1);
    EXPECT_TRUE(end->isRepeatEndMarker());
    EXPECT_EQ(end->overrideRepeatsValue(), 3);
    load(playlist);
    insertions().addAltEnding(2, "2.");
    EXPECT_TRUE(playlist->setlistSongAtIndexPath(1)->isAlternateEnding());
    // The fresh presets the markers were copied from are deleted again.
    app().saveMoc();
    EXPECT_EQ(unnamedPresets(), before);
}

// A three-over-two tuplet in quarter notes: both lines are in 3/4, the first line has rate 3 and
// the second rate 2, the preset uses multiplier type 7 with custom components, and the item plays
// one repetition.
TEST_F(PlaylistInsertions, ANestedTupletIsABarOfTwoLinesWithACustomMultiplier) {
    auto playlist = playlistWith({"a", "b"});
    load(playlist);
    insertions().insertNestedTupletWithName("Tuplet", 3, 2, 4);
    auto item = playlist->setlistSongAtIndexPath(1);
    auto preset = item->preset();
    ASSERT_TRUE(preset);
    EXPECT_EQ(preset->name(), "Tuplet");
    for (const auto& line : {preset->met0(), preset->met1()}) {
        EXPECT_EQ(line->timeSignatureTopValue(), 3);
        EXPECT_EQ(line->timeSignatureBottomValue(), 4);
    }
    EXPECT_EQ(preset->met0()->rateList(), Value(Array{Value(3)}));
    EXPECT_EQ(preset->met1()->rateList(), Value(Array{Value(2)}));
    EXPECT_EQ(preset->tempoMultiplierType(), 7);
    EXPECT_TRUE(preset->customMultiplierComponents().has_value());
    EXPECT_TRUE(item->overrideRepeatsEnabledValue());
    EXPECT_EQ(item->overrideRepeatsValue(), 1);
    // The scratch preset stays for the next use, under the "top : bottom" name.
    auto scratch = Preset::getPresetCreatedOnDate(Date(LibraryInsertions::kScratchPresetSeconds), *view);
    ASSERT_TRUE(scratch);
    EXPECT_EQ(scratch->name(), "3 : 2");

    // A note type that divides nothing makes no item.
    const auto count = playlist->setlistSongs().size();
    insertions().insertNestedTupletWithName("Bad", 3, 2, 0);
    EXPECT_EQ(playlist->setlistSongs().size(), count);
}

// A bar named "Seven" in 7/8, repeated 4 times; the scratch preset is found by its fixed date
// after this insertion too.
TEST_F(PlaylistInsertions, ABarTakesItsTimeSignatureAndRepetitions) {
    auto playlist = playlistWith({"a", "b"});
    load(playlist);
    insertions().insertItemWithName("Seven", 7, 8, 4);
    auto item = playlist->setlistSongAtIndexPath(1);
    EXPECT_EQ(item->preset()->name(), "Seven");
    EXPECT_EQ(item->preset()->met0()->timeSignatureTopValue(), 7);
    EXPECT_EQ(item->overrideRepeatsValue(), 4);
    EXPECT_TRUE(Preset::getPresetCreatedOnDate(Date(LibraryInsertions::kScratchPresetSeconds), *view));
}

// The clipboard playlist is emptied and then filled with x, y and z; pasting after the loaded "a"
// keeps that order, and the last pasted item, "z" at row 3, becomes the loaded one.
TEST_F(PlaylistInsertions, ClipboardItemsFollowTheLoadedItemInClipboardOrder) {
    auto playlist = playlistWith({"a", "b"});
    auto clipboard = Setlist::emptyAndRetrieveClipboardPlaylistInMoc(*view);
    for (const auto* name : {"x", "y", "z"})
        SetlistSong::createNewSetlistSongFor(clipboard, bar(name, 90), -1);
    load(playlist);
    insertions().insertClipboardItems();
    EXPECT_EQ(names(playlist), (std::vector<std::string>{"a", "x", "y", "z", "b"}));
    EXPECT_EQ(app().currentlyLoadedSetlistSong, playlist->setlistSongAtIndexPath(3));
}

// A name made only of spaces is refused and the prompt comes back, so two prompts are seen; the
// second answer, "Verse", becomes a section header after "a".
TEST_F(PlaylistInsertions, NamePromptsComeBackAfterABlankName) {
    auto playlist = playlistWith({"a"});
    load(playlist);
    answers = {"   ", "Verse"};
    insertions().addSectionToPlaylist();
    settle();
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[0].title, "Section Header");
    EXPECT_EQ(prompts[0].placeholder, std::optional<std::string>("Section Title"));
    EXPECT_EQ(prompts[0].actionButtonTitle, "Add");
    EXPECT_EQ(names(playlist), (std::vector<std::string>{"a", "Verse"}));
    EXPECT_TRUE(playlist->setlistSongAtIndexPath(1)->isSectionHeader());
}

// Entry type 1 is "Bar" and 5 is "Nested Tuplet", while a number outside the known ones, such as
// 99, falls back to "Section Header".
TEST_F(PlaylistInsertions, TheItemAdderOpensOnItsEntryTypeAsA400By650Popover) {
    EXPECT_EQ(LibraryInsertions::entryTypeStringFor(1), "Bar");
    EXPECT_EQ(LibraryInsertions::entryTypeStringFor(5), "Nested Tuplet");
    EXPECT_EQ(LibraryInsertions::entryTypeStringFor(99), "Section Header");
    auto playlist = playlistWith({"a"});
    load(playlist);
    std::string entry;
    PlaylistItemAdderCallbacks given;
    LibraryScreenServices services = *LibraryScreenServices::current();
    // Replaces the page factory with one that records the entry type and the callbacks it is
    // handed.
    services.makePlaylistItemAdder = [&](PlaylistItemAdderCallbacks c, bool, bool, const std::string& type) {
        entry = type;
        given = c;
        return std::shared_ptr<ViewController>(reinterpret_cast<ViewController*>(&entry),
                                               [](ViewController*) {});
    };
    // Installing the changed copy makes the later library calls use this factory.
    LibraryScreenServices::install(std::move(services));
    library->operations().createNewBarInPlaylist();
    EXPECT_EQ(entry, "Bar");
    EXPECT_TRUE(commandsView.page);
    // The page is presented as a popover of 400 by 650.
    EXPECT_EQ(commandsView.width, 400);
    EXPECT_EQ(commandsView.height, 650);
    // The callbacks given to the page act on the playlist: inserting a marker with 0 repetitions
    // adds a start marker after "a", and dismiss reaches the commands view exactly once.
    given.insertRepeatMarker(0);
    EXPECT_TRUE(playlist->setlistSongAtIndexPath(1)->isRepeatStartMarker());
    given.dismiss();
    EXPECT_EQ(commandsView.dismissed, 1);
}

}  // namespace
}  // namespace tickora::testing
