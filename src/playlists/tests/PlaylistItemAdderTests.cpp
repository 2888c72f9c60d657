// The item adder's model: the kinds it offers, the names and hints entries get,
// the refusals, the recent signatures, and what reaches the library screen's
// actions in single and multiple entry (including the pending list's edits).
#include <gtest/gtest.h>

#include "PlaylistsFixture.h"
#include "playlists/PlaylistItemAdderViewModel.h"
#include "playlists/PlaylistMenuFactory.h"
#include "preferences/PreferenceKeys.h"

namespace tickora::testing {
namespace {

using EntryType = PlaylistItemAdderState::EntryType;
using Mode = PlaylistItemAdderViewModel::MultipleEntry;

// make() builds a view model whose actions record readable strings. For example,
// insertPlaylistItem("Intro", 3, 4, 2) records "bar Intro 3/4 x2", and every dismiss records
// "dismiss".
class PlaylistItemAdderTest : public PlaylistsFixture {
  protected:
    std::unique_ptr<PlaylistItemAdderViewModel> make(bool quickAccess = false, bool songs = true,
                                                     const std::string& show = "Bar") {
        PlaylistItemAdderViewModel::Actions actions;
        actions.insertPlaylistItem = [this](const std::string& n, std::int64_t t, std::int64_t b, std::int64_t r) {
            calls.push_back("bar " + n + " " + std::to_string(t) + "/" + std::to_string(b) + " x" + std::to_string(r));
        };
        actions.insertSectionHeader = [this](const std::string& n) { calls.push_back("section " + n); };
        actions.insertNestedTuplet = [this](const std::string& n, std::int64_t t, std::int64_t b, std::int64_t note) {
            calls.push_back("nested " + n + " " + std::to_string(t) + ":" + std::to_string(b) + " note " +
                            std::to_string(note));
        };
        actions.insertRepeatMarker = [this](std::int64_t r) { calls.push_back("repeat " + std::to_string(r)); };
        actions.insertAltEnding = [this](AlternateRepeatEndings e, const std::string& n) {
            calls.push_back("ending " + std::to_string(e.rawValue) + " " + n);
        };
        actions.dismiss = [this] { calls.push_back("dismiss"); };
        auto vm = std::make_unique<PlaylistItemAdderViewModel>(std::move(actions), quickAccess, songs, show);
        // Applying the starting kind here matches how the screen opens. That is why entryType()
        // equals defaultEntryType right after make().
        vm->setEntryType(vm->defaultEntryType);
        return vm;
    }
    // Writes the preference that decides whether a bar's name gets its signature appended. Tests
    // set it before make().
    void appendSig(bool on) {
        UserDefaults::standardUserDefaults().setBool(on, kDefault_PlaylistItemAdderAppendTimeSig);
    }
    std::vector<std::string> calls;
};

TEST_F(PlaylistItemAdderTest, TheOfferedKindsAndTheStartingKindFollowThePlaylist) {
    struct Case {
        bool quickAccess;
        bool songs;
        const char* show;
        std::vector<EntryType> offered;
        EntryType start;
    };
    const std::vector<EntryType> all = PlaylistItemAdderState::allEntryTypes();
    // Dropping the last kind gives the list offered without songs. So the length kind, whose raw
    // value is "Duration Calculation", is expected to be last in allEntryTypes.
    std::vector<EntryType> noLength = all;
    noLength.pop_back();
    // The show string matches a kind's raw value case-sensitively. "bar", "" and the unavailable
    // "Duration Calculation" all fall back to section. Quick access offers only section.
    const Case cases[] = {
        {false, true, "Bar", all, EntryType::bar},
        {false, true, "Repeat End", all, EntryType::repeatEnd},
        {true, true, "Bar", {EntryType::section}, EntryType::section},
        {false, false, "Duration Calculation", noLength, EntryType::section},
        {false, true, "bar", all, EntryType::section},
        {false, true, "", all, EntryType::section},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.show);
        auto vm = make(c.quickAccess, c.songs, c.show);
        EXPECT_EQ(vm->allowedEntryTypes, c.offered);
        EXPECT_EQ(vm->defaultEntryType, c.start);
        EXPECT_EQ(vm->entryType(), c.start);
    }
    EXPECT_EQ(PlaylistItemAdderState::rawValue(EntryType::length), "Duration Calculation");
    EXPECT_EQ(PlaylistItemAdderState::entryTypeFromRawValue("Nested Tuplet"), EntryType::nested);
}

// Name and repeat count are stored per kind. A kind not yet visited starts with an empty name and
// 1 repeat, a repeat end starts at 2, and returning to a kind restores what was typed there.
TEST_F(PlaylistItemAdderTest, EachKindKeepsItsOwnNameAndRepeatCount) {
    auto vm = make();
    vm->itemName = "Intro";
    vm->repSelection = 3;
    vm->setEntryType(EntryType::section);
    EXPECT_EQ(vm->itemName(), "");
    EXPECT_EQ(vm->repSelection(), 1);
    vm->itemName = "Verse";
    vm->setEntryType(EntryType::repeatEnd);
    EXPECT_EQ(vm->repSelection(), 2) << "a repeat end starts at two passes";
    EXPECT_EQ(vm->entryHint(), ":|| x2");
    vm->setEntryType(EntryType::bar);
    EXPECT_EQ(vm->itemName(), "Intro");
    EXPECT_EQ(vm->repSelection(), 3);
    vm->setEntryType(EntryType::section);
    EXPECT_EQ(vm->itemName(), "Verse");
}

TEST_F(PlaylistItemAdderTest, NamesAndHintsOfEachKind) {
    struct Case {
        EntryType type;
        bool appendSig;
        const char* typed;
        std::int64_t reps;
        const char* name;
        const char* hint;
    };
    // For a bar with the switch on, the signature is appended after ", ", or stands alone when the
    // name is empty. With the switch off, the name is kept as typed. The hint uses "bar" for 1 and
    // "bars" otherwise, and section and nested kinds give no hint.
    const Case cases[] = {
        {EntryType::bar, true, "", 1, "7/8", "(1 bar of 7/8)"},
        {EntryType::bar, true, "Intro", 3, "Intro, 7/8", "(3 bars of 7/8)"},
        {EntryType::bar, false, "Intro", 2, "Intro", "(2 bars of 7/8)"},
        {EntryType::section, true, "Chorus", 1, "Chorus", ""},
        {EntryType::repeatStart, true, "", 1, "", "||:"},
        {EntryType::length, true, "", 1, "", "(Duration Calculation)"},
        {EntryType::nested, true, "Fill", 1, "Fill", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PlaylistItemAdderState::rawValue(c.type) + " " + c.typed);
        appendSig(c.appendSig);
        auto vm = make();
        vm->setEntryType(c.type);
        // Every case uses 7 over 8 as its chosen signature.
        vm->topSelection = 7;
        vm->bottomSelection = 8;
        vm->itemName = c.typed;
        vm->repSelection = c.reps;
        EXPECT_EQ(vm->displayName(), c.name);
        EXPECT_EQ(vm->entryHint(), c.hint);
    }
}

TEST_F(PlaylistItemAdderTest, RefusalsLeaveEverythingAsTyped) {
    appendSig(false);
    auto vm = make();
    // With the switch off, an empty bar name cannot be added, and addItem raises the name alert
    // instead of calling an action.
    EXPECT_FALSE(vm->canAdd());
    vm->addItem();
    ASSERT_TRUE(vm->alertItem().has_value());
    EXPECT_EQ(vm->alertItem()->title, "Item Name Required");
    EXPECT_EQ(vm->alertItem()->message, "Enter a name for the item");
    EXPECT_EQ(vm->alertItem()->buttonTitle, "Ok");

    // Clearing the alert means the next check sees only the alert raised by the ending attempt.
    vm->alertItem = std::nullopt;
    vm->setEntryType(EntryType::altEnding);
    // canAdd allows an alternate ending, but addItem still refuses it while no ending number is
    // selected.
    EXPECT_TRUE(vm->canAdd());
    vm->addItem();
    ASSERT_TRUE(vm->alertItem().has_value());
    EXPECT_EQ(vm->alertItem()->title, "Ending Number Required");
    EXPECT_EQ(vm->alertItem()->message, "Select one or more numbers");
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(vm->showItemAddedHUD());

    // The same empty bar with the switch on is accepted under its signature.
    vm->setEntryType(EntryType::bar);
    vm->setAppendTimeSigSwitched(true);
    EXPECT_TRUE(UserDefaults::standardUserDefaults().boolForKey(kDefault_PlaylistItemAdderAppendTimeSig));
    vm->addItem();
    // The default selection is 4/4 with 1 repeat, so the empty name becomes "4/4". In single
    // entry, insertion is followed at once by dismiss.
    EXPECT_EQ(calls, (std::vector<std::string>{"bar 4/4 4/4 x1", "dismiss"}));
    EXPECT_EQ(vm->nameForHUD(), "4/4");
}

TEST_F(PlaylistItemAdderTest, EndingsToggleNameTheEntryAndClearAfterIt) {
    auto vm = make(false, true, "Alternate Ending");
    vm->multipleEntrySelection = Mode::multiple;
    vm->toggleEnding(AlternateRepeatEndings::ending2());
    // Toggling the same ending twice leaves it unselected, so the name is only the bracket glyphs.
    vm->toggleEnding(AlternateRepeatEndings::ending2());
    EXPECT_EQ(vm->altEndingName(), "\u2500\u2500\u2510");
    vm->toggleEnding(AlternateRepeatEndings::ending1());
    vm->toggleEnding(AlternateRepeatEndings::ending3());
    EXPECT_EQ(vm->displayName(), "1.,3.\u2500\u2500\u2510");
    vm->addItem();
    // In multiple entry, adding queues the item and clears the selected endings for the next one.
    // For endings 1 and 3 the queued raw value is 5.
    EXPECT_TRUE(vm->selectedEndings().isEmpty());
    ASSERT_EQ(vm->model().enteredItems.size(), 1u);
    EXPECT_EQ(vm->model().enteredItems[0].selectedEndings.rawValue, 5u);
    vm->insertEnteredItems();
    EXPECT_EQ(calls, (std::vector<std::string>{"ending 5 1.,3.\u2500\u2500\u2510", "dismiss"}));
}

TEST_F(PlaylistItemAdderTest, RecentSignaturesTakeOnlyNewOnesAtTheFront) {
    auto vm = make();
    vm->multipleEntrySelection = Mode::multiple;
    vm->itemName = "A";
    const auto before = vm->model().recentSigs;
    // The starting list has 9 signatures, from 2/4 to 9/8.
    ASSERT_EQ(before.size(), 9u);
    EXPECT_EQ(before.front(), notation::TimeSignature(2, 4));
    EXPECT_EQ(before.back(), notation::TimeSignature(9, 8));
    // Adding the already listed 4/4 leaves the list unchanged. The new 11/8 goes to the front and
    // the list grows to 10 instead of dropping one.
    vm->addItem();  // 4/4
    EXPECT_EQ(vm->model().recentSigs, before);
    vm->topSelection = 11;
    vm->bottomSelection = 8;
    vm->addItem();
    EXPECT_EQ(vm->model().recentSigs.front(), notation::TimeSignature(11, 8));
    EXPECT_EQ(vm->model().recentSigs.size(), 10u);
    // A nested tuplet records its own count and space; zero parts become 1.
    vm->setEntryType(EntryType::nested);
    vm->itemName = "T";
    // A zero count is recorded as 1, so 0 over 2 enters the list as 1/2.
    vm->nestedTop = 0;
    vm->nestedBottom = 2;
    vm->addItem();
    EXPECT_EQ(vm->model().recentSigs.front(), notation::TimeSignature(1, 2));
}

TEST_F(PlaylistItemAdderTest, MultipleEntryInsertsEverythingInOrderThenClosesOnce) {
    auto vm = make();
    vm->multipleEntrySelection = Mode::multiple;
    vm->setAppendTimeSigSwitched(false);
    vm->itemName = "Intro";
    vm->repSelection = 2;
    // Only the top is changed, so the bar is 3 over the default bottom of 4, with 2 repeats and no
    // signature in its name.
    vm->topSelection = 3;
    vm->addItem();
    vm->setEntryType(EntryType::repeatEnd);
    vm->addItem();
    vm->setEntryType(EntryType::length);
    vm->addItem();
    vm->setEntryType(EntryType::nested);
    vm->itemName = "Fill";
    vm->nestedTop = 3;
    vm->nestedBottom = 2;
    vm->nestedNoteType = 8;
    vm->addItem();
    vm->setEntryType(EntryType::repeatStart);
    vm->addItem();
    EXPECT_TRUE(calls.empty()) << "nothing reaches the playlist before done";
    EXPECT_EQ(vm->model().enteredItems.size(), 5u);

    // The pending list: the last row moved to the top goes in first; a deleted row not at all.
    vm->moveEnteredItems({4}, 0);
    vm->deleteEnteredItems({2});
    vm->addAllToPlaylist();
    EXPECT_EQ(calls, (std::vector<std::string>{"repeat 0", "bar Intro 3/4 x2", "section Sum", "nested Fill 3:2 note 8",
                                               "dismiss"}));
}

TEST_F(PlaylistItemAdderTest, PendingEntriesMoveAsABlockAndDoneWithNoneOnlyCloses) {
    PlaylistItemAdderState state;
    for (int i = 0; i < 5; ++i) {
        PlaylistItemAdderState::EnteredItem item;
        item.id = std::uint64_t(i);
        state.enteredItems.push_back(item);
    }
    auto ids = [&] {
        std::vector<std::uint64_t> out;
        for (const auto& e : state.enteredItems) out.push_back(e.id);
        return out;
    };
    // Moving rows 0 and 2 to offset 5 (the end) gives ids 1,3,4,0,2. Moving row 3 (id 0) to offset
    // 1 gives 1,0,3,4,2.
    state.moveEntries({0, 2}, 5);
    EXPECT_EQ(ids(), (std::vector<std::uint64_t>{1, 3, 4, 0, 2}));
    state.moveEntries({3}, 1);
    EXPECT_EQ(ids(), (std::vector<std::uint64_t>{1, 0, 3, 4, 2}));
    // Rows 0 and 4 (ids 1 and 2) are removed, and the out-of-range index 9 is ignored.
    state.removeEntries({0, 4, 9});
    EXPECT_EQ(ids(), (std::vector<std::uint64_t>{0, 3, 4}));

    auto vm = make();
    // With nothing queued, done only dismisses.
    vm->insertEnteredItems();
    EXPECT_EQ(calls, (std::vector<std::string>{"dismiss"}));
}

TEST_F(PlaylistItemAdderTest, PendingRowsWriteEachKind) {
    using Item = PlaylistItemAdderState::EnteredItem;
    struct Case {
        Item item;
        bool centred;
        const char* leading;
        const char* trailing;
        bool title;
    };
    auto entry = [](EntryType type, const char* name, int top, int bottom, std::int64_t reps) {
        Item i;
        i.entryType = type;
        i.name = name;
        i.sig = notation::TimeSignature(top, bottom);
        i.reps = reps;
        return i;
    };
    // Bar rows show "(reps x top / bottom)" and nested rows "(top : bottom tuplet)", and only
    // these two are not centred. The repeat end writes "X3", unlike the "x" in the adder's hint.
    // The length row ignores its name. The title font goes only to repeat end, length and section.
    const Case cases[] = {
        {entry(EntryType::bar, "Intro", 3, 4, 2), false, "Intro", "(2 x 3 / 4)", false},
        {entry(EntryType::repeatEnd, "", 4, 4, 3), true, ":|| X3", "", true},
        {entry(EntryType::nested, "Fill", 3, 2, 1), false, "Fill", "(3 : 2 tuplet)", false},
        {entry(EntryType::length, "ignored", 4, 4, 1), true, "Duration Calculation", "", true},
        {entry(EntryType::altEnding, "1.,2.\u2500\u2500\u2510", 4, 4, 1), true, "1.,2.\u2500\u2500\u2510", "", false},
        {entry(EntryType::repeatStart, "", 4, 4, 1), true, "||:", "", false},
        {entry(EntryType::section, "Verse", 4, 4, 1), true, "Verse", "", true},
    };
    for (const Case& c : cases) {
        const auto texts = PlaylistItemAdderState::pendingRowTexts(c.item);
        EXPECT_EQ(texts.centred, c.centred) << c.leading;
        EXPECT_EQ(texts.leading, c.leading);
        EXPECT_EQ(texts.trailing, c.trailing);
        EXPECT_EQ(texts.titleFont, c.title) << c.leading;
    }
}

TEST(PlaylistMenuFactoryTest, FourEntriesAndTheCompletionAfterTheFirstThreeOnly) {
    std::vector<std::string> ran;
    // Each closure records its label into `ran`, which it captures by reference.
    auto run = [&](const char* what) { return [&ran, what] { ran.push_back(what); }; };
    const MenuItem menu = PlaylistMenuFactory::createPlaylistMenuWithNewPlaylistHandler(
        run("new"), run("poly"), run("covers"), run("examples"), run("completion"));
    EXPECT_EQ(menu.title, "");
    EXPECT_EQ(menu.titles(), (std::vector<std::string>{"New Playlist", "New Polyrhythm Playlist",
                                                        "New Coverband Playlist", "Browse Examples"}));
    ASSERT_EQ(menu.children.size(), 4u);
    EXPECT_EQ(menu.children[1].image, "metronome");
    EXPECT_TRUE(menu.children[3].displayInline);
    EXPECT_EQ(menu.children[3].title, "");
    // The completion runs after New Playlist and New Coverband Playlist but not after Browse
    // Examples.
    for (const char* entry : {"New Playlist", "New Coverband Playlist", "Browse Examples"}) menu.choose(entry);
    EXPECT_EQ(ran, (std::vector<std::string>{"new", "completion", "covers", "completion", "examples"}));

    ran.clear();
    // With the other handlers and the completion left empty, choosing New Playlist runs only its
    // own handler.
    PlaylistMenuFactory::createPlaylistMenuWithNewPlaylistHandler(run("new"), {}, {}, {}).choose("New Playlist");
    EXPECT_EQ(ran, (std::vector<std::string>{"new"}));
}

}  // namespace
}  // namespace tickora::testing
