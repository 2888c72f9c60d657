// The line editor's whole-line work: the rhythm clipboard, copying a sticking
// line, the swap table's choices and the letter mover applied to the line,
// attaching and detaching the accent line, the counted tip, the side-by-side
// rhythm panels, and the hardware-keyboard table.
#include <gtest/gtest.h>

#include "RudimentEntryFixture.h"
#include "rhythm/lines/RudimentEntryKeyCommands.h"
#include "rhythm/lines/RudimentEntryTools.h"
#include "rhythm/lines/SwapStickingsModel.h"

namespace tickora::testing {
namespace entry_tests {

// Records what the tools would show: each pushed swap table and each presented letter mover keeps
// its inputs so a test can drive it, and pops and dismissals are counted. The delegates passed in
// are not kept; tests attach them themselves.
struct RecordingToolScreens : RudimentEntryToolScreens {
    std::vector<SwapStickingsInputs> swaps;
    std::vector<PullStickingLettersInputs> movers;
    int pops = 0, dismissals = 0;
    void pushSwapStickings(const SwapStickingsInputs& in,
                           SwapStickingsTableViewControllerDelegate&) override {
        swaps.push_back(in);
    }
    void popSwapStickings() override { ++pops; }
    void presentPullStickingLetters(const PullStickingLettersInputs& in,
                                    PullStickingLettersViewControllerDelegate&) override {
        movers.push_back(in);
    }
    void dismissPullStickingLetters() override { ++dismissals; }
};

class RudimentEntryToolsTest : public RudimentEntryModelTest {
  protected:
    // Keys are built on the tools and the editor, and tools on the editor, so they are reset in
    // reverse order before the base fixture tears the editor down.
    void TearDown() override {
        keys.reset();
        tools.reset();
        RudimentEntryModelTest::TearDown();
    }
    // Tools and keys are built on the editor they receive, so the previous ones are dropped before
    // the new editor opens. The editor gets the tools so its menus reach them, and shortcuts start
    // switched on.
    RudimentEntryModel& openWithTools(const Metronome::Ptr& met, std::int64_t highlight = 2) {
        keys.reset();
        tools.reset();
        auto& e = open(met, highlight);
        tools = std::make_unique<RudimentEntryTools>(e);
        tools->setScreens(&screens);
        e.setLineTools(tools.get());
        keys = std::make_unique<RudimentEntryKeyCommands>(e, *tools);
        keys->setupKeyCommands(true);
        return e;
    }
    void highlightGroup(std::int64_t g) {
        display->perform([g](RhythmDisplayModel& m) { m.highlightRateIndex(g); });
    }
    // The stored rate list as plain integers, for comparing whole lines.
    static std::vector<std::int64_t> groups(const Metronome& met) { return stored(met.rateList()); }

    std::unique_ptr<RudimentEntryTools> tools;
    std::unique_ptr<RudimentEntryKeyCommands> keys;
    RecordingToolScreens screens;
};

// ---------------------------------------------------------------- rhythm clipboard

TEST_F(RudimentEntryToolsTest, CopyAndCopyToCollectARangeOfGroups) {
    auto met = lineOf({1, 2, 3, 4});
    auto& e = openWithTools(met, 1);
    // "Copy" on group 1 marks 2 as the start; on the last group the start stays.
    highlightGroup(1);
    tools->copyHighlightedRhythm();
    EXPECT_EQ(tools->startIndexForCopying(), 2);
    highlightGroup(3);
    tools->copyHighlightedRhythm();
    EXPECT_EQ(tools->startIndexForCopying(), 2);
    // After both copies the clipboard holds one entry: group 3, value 4.
    ASSERT_EQ(tools->rhythmClipboardContents().size(), 1u);
    EXPECT_EQ(tools->rhythmClipboardContents()[0].first.toInt(), 4);
    // "...Copy To" is offered at or after the start only.
    EXPECT_NE(e.longPressRhythmMenu().findAction("...Copy To"), nullptr);
    highlightGroup(1);
    EXPECT_EQ(e.longPressRhythmMenu().findAction("...Copy To"), nullptr);

    // A range that ends before its start adds nothing, and the start is cleared.
    tools->copyTo();
    EXPECT_EQ(tools->rhythmClipboardContents().size(), 1u);
    EXPECT_FALSE(tools->hasChosenStartCopyIndex());

    // Copy on 0, Copy To on 2: groups 0 to 2, in order, with their lengths.
    highlightGroup(0);
    tools->copyHighlightedRhythm();
    highlightGroup(2);
    tools->copyTo();
    ASSERT_EQ(tools->rhythmClipboardContents().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(tools->rhythmClipboardContents()[i].first.toInt(), std::int64_t(i + 1));
        // Each entry pairs a group's value (1, 2, 3) with its note length, 4 for all.
        EXPECT_EQ(tools->rhythmClipboardContents()[i].second, 4);
    }
    // Indexes outside the line add nothing.
    tools->addToRhythmClipboardItemAtIndex(9, false);
    tools->addToRhythmClipboardItemFromIndex(2, 9);
    EXPECT_EQ(tools->rhythmClipboardContents().size(), 3u);
}

TEST_F(RudimentEntryToolsTest, PastingAndDuplicatingKeepTheGroupsInOrderAfterTheHighlight) {
    struct Case {
        const char* name;
        bool replace;
        std::int64_t highlighted;
        std::vector<std::int64_t> clipboardGroups;  // copied first, from the line itself
        bool duplicate;
        std::vector<std::int64_t> after;
        std::int64_t highlightedAfter;
    };
    // The clipboard holds groups 0 to 1, values 1, 2. Replace at group 2 writes them over the 3,
    // giving 1, 2, 1, 2, 4, with the highlight on the last pasted group. Insert after group 2
    // gives 1, 2, 3, 1, 2, 4 and highlight 4. Duplicate copies the 3 right after itself and
    // highlights the copy.
    const Case cases[] = {
        {"replace at the third group", true, 2, {0, 1}, false, {1, 2, 1, 2, 4}, 3},
        {"insert after the third group", false, 2, {0, 1}, false, {1, 2, 3, 1, 2, 4}, 4},
        {"duplicate the third of four", false, 2, {}, true, {1, 2, 3, 3, 4}, 3},
    };
    for (const auto& c : cases) {
        view.alerts.clear();
        auto met = lineOf({1, 2, 3, 4});
        auto& e = openWithTools(met, 1);
        if (!c.clipboardGroups.empty()) {
            highlightGroup(c.clipboardGroups.front());
            tools->copyHighlightedRhythm();
            highlightGroup(c.clipboardGroups.back());
            tools->copyTo();
        }
        highlightGroup(c.highlighted);
        // Replace mode is set for each case, and the paste or duplicate clears it either way.
        e.updateEntryModeToReplace(c.replace);
        c.duplicate ? tools->duplicateRhythm() : tools->pasteRhythm();
        EXPECT_TRUE(view.alerts.empty()) << c.name;
        EXPECT_EQ(groups(*met), c.after) << c.name;
        // Pasted and duplicated groups keep length 4, so the length list grows in step with the
        // groups.
        EXPECT_EQ(stored(met->rateListNoteRates()), std::vector<std::int64_t>(c.after.size(), 4)) << c.name;
        EXPECT_EQ(display->displayModel().highlightedRateIndex(), c.highlightedAfter) << c.name;
        EXPECT_FALSE(e.replaceMode()) << c.name;
    }
}

TEST_F(RudimentEntryToolsTest, APasteAfterTheFirstGroupAsksOnceForTheWholeClipboard) {
    for (const char* answer : {RudimentEntryTools::kAfterHighlighted, RudimentEntryTools::kAtStart}) {
        view.alerts.clear();
        auto met = lineOf({1, 2, 3, 4});
        openWithTools(met, 1);
        highlightGroup(1);
        tools->copyHighlightedRhythm();
        highlightGroup(3);
        tools->copyTo();
        // Groups 1 to 3 are on the clipboard and the target is group 0, which is what raises the
        // insert-where question.
        highlightGroup(0);
        tools->pasteRhythm();
        ASSERT_EQ(view.alerts.size(), 1u);
        EXPECT_EQ(view.alerts[0].title.value_or(""), RudimentEntryTools::kInsertWhereTitle);
        EXPECT_EQ(groups(*met), (std::vector<std::int64_t>{1, 2, 3, 4}));  // nothing before the answer
        view.tap(answer);
        // Still one alert after answering: the whole clipboard is placed on a single answer, not
        // asked about per group.
        EXPECT_EQ(view.alerts.size(), 1u) << answer;
        const bool atStart = std::string(answer) == RudimentEntryTools::kAtStart;
        // At Start puts 2, 3, 4 before the old four; the other answer puts them after group 0, so
        // 1 is followed by the copied 2, 3, 4 and then the old ones.
        EXPECT_EQ(groups(*met), atStart ? (std::vector<std::int64_t>{2, 3, 4, 1, 2, 3, 4})
                                        : (std::vector<std::int64_t>{1, 2, 3, 4, 2, 3, 4}))
            << answer;
    }
}

// ---------------------------------------------------------------- sticking lines

TEST_F(RudimentEntryToolsTest, CopyingAStickingLineAsksOnlyWhenItWouldOverwrite) {
    auto met = lineOf({4});
    met->setCustomRudimentA(ints({2, 1, 2, 1}));
    auto& e = openWithTools(met);
    tools->stickingCopyFromLine(kStickingLine1);
    EXPECT_TRUE(view.alerts.empty());
    EXPECT_EQ(stored(met->customRudimentB()), list({2, 1, 2, 1}));
    EXPECT_TRUE(e.changesMade());

    e.setStickingLine(kStickingLine2, list({3, 3}));
    e.updateMetronome();
    tools->stickingCopyFromLine(kStickingLine2);
    ASSERT_EQ(view.alerts.size(), 1u);
    EXPECT_EQ(view.alerts[0].title.value_or(""), "Warning");
    EXPECT_EQ(view.alerts[0].message.value_or(""), "This will overwrite the current sticking for line 1");
    EXPECT_EQ(view.alerts[0].actions[0].style, EntryAlertAction::Style::Destructive);
    view.tap("Cancel");
    EXPECT_EQ(stored(met->customRudimentA()), list({2, 1, 2, 1}));
    tools->stickingCopyFromLine(kStickingLine2);
    view.tap("Do It");
    EXPECT_EQ(stored(met->customRudimentA()), list({3, 3}));
    EXPECT_EQ(stored(met->customRudimentB()), list({3, 3}));
}

TEST_F(RudimentEntryToolsTest, TheLetterMoverRebuildsBothLinesFromItsCopyOnEveryChange) {
    auto met = lineOf({4});
    met->setCustomRudimentA(ints({2, 1, 2, 3}));  // R L R H
    const Value before = met->customRudimentA(), sounds = met->sounds(), rates = met->rateList();
    auto& e = openWithTools(met);
    ASSERT_NE(e.longPressSoundMenu(kStickingLine2).findAction("Move Letters From Line 1"), nullptr);
    tools->showPullStickingsViewControllerWithInitiatingLine(kStickingLine2);
    ASSERT_EQ(screens.movers.size(), 1u);
    const auto copy = screens.movers[0].undoStateMetronome;
    ASSERT_TRUE(copy);
    std::set<std::int64_t> letters;
    for (const auto& pair : screens.movers[0].usedSoundNamesAndTags) letters.insert(pair.slot);
    EXPECT_EQ(letters, (std::set<std::int64_t>{1, 2, 3}));

    tools->pullStickingLettersDidChangeMetronomeWithMetronome(copy, {1});
    EXPECT_EQ(stored(met->customRudimentA()), list({2, 0, 2, 3}));
    EXPECT_EQ(stored(met->customRudimentB()), list({0, 1, 0, 0}));
    // Two letters, then one deselected: the same as the other alone.
    tools->pullStickingLettersDidChangeMetronomeWithMetronome(copy, {1, 3});
    tools->pullStickingLettersDidChangeMetronomeWithMetronome(copy, {3});
    // Every change is rebuilt from the copy, so the result depends only on the current selection,
    // and an empty selection in between makes no difference.
    const Value aFromTwo = met->customRudimentA(), bFromTwo = met->customRudimentB();
    tools->pullStickingLettersDidChangeMetronomeWithMetronome(copy, {});
    tools->pullStickingLettersDidChangeMetronomeWithMetronome(copy, {3});
    EXPECT_EQ(met->customRudimentA(), aFromTwo);
    EXPECT_EQ(met->customRudimentB(), bFromTwo);
    EXPECT_EQ(stored(bFromTwo), list({0, 0, 0, 3}));
    EXPECT_EQ(e.customRudimentsB(), list({0, 0, 0, 3}));

    // Cancel puts the line back exactly and drops the copy from the store.
    tools->pullStickingLettersDidCancelWithOriginalMetronome(copy);
    EXPECT_EQ(screens.dismissals, 1);
    EXPECT_EQ(met->customRudimentA(), before);
    EXPECT_EQ(stored(met->customRudimentB()), list({}));
    EXPECT_EQ(met->sounds(), sounds);
    EXPECT_EQ(met->rateList(), rates);
    EXPECT_TRUE(e.customRudimentsB().empty());
    // The copy is deleted from the store as well.
    EXPECT_TRUE(copy->isDeleted());
}

TEST_F(RudimentEntryToolsTest, TheSwipeSoundChoiceIsKeptForTheNextEditor) {
    auto met = lineOf({4});
    met->setCustomRudimentA(ints({2, 1}));
    auto& e = openWithTools(met);
    // The choice is saved under kSwipeAuditionKey, so the next editor starts with swipe sound on
    // and offers to turn it off.
    ASSERT_TRUE(e.longPressSoundMenu(kStickingLine1).choose("Turn Swipe Sound ON"));
    EXPECT_TRUE(bools[RudimentEntryModel::kSwipeAuditionKey]);
    auto& next = openWithTools(met);
    EXPECT_TRUE(next.auditionSoundsWhenSwiping());
    EXPECT_NE(next.longPressSoundMenu(kStickingLine1).findAction("Turn Swipe Sound OFF"), nullptr);
}

// ---------------------------------------------------------------- swap table

TEST_F(RudimentEntryToolsTest, TheSwapTableSwapsOrReplacesLettersAndSounds) {
    struct Case {
        const char* name;
        std::int64_t destination;  // the source is R (2)
        bool replace, letters, sounds;
        std::vector<std::int64_t> after;
        bool soundsOfRAndLExchanged, rTakesLsSound;
    };
    // A letter swap trades R and L in place, so 2, 1, 2, 3 becomes 1, 2, 1, 3, and adding sounds
    // makes the two slots trade sounds too. Replace writes L over every R, giving 1, 1, 1, 3, and
    // R takes L's sound. Replacing with the rest (destination 0) leaves rests where R stood.
    const Case cases[] = {
        {"swap letters", 1, false, true, false, {1, 2, 1, 3}, false, false},
        {"swap both", 1, false, true, true, {1, 2, 1, 3}, true, true},
        {"replace both", 1, true, true, true, {1, 1, 1, 3}, false, true},
        {"replace with the rest", 0, true, true, true, {0, 1, 0, 3}, false, false},
    };
    for (const auto& c : cases) {
        auto met = lineOf({4});
        met->setCustomRudimentA(ints({2, 1, 2, 3}));
        const std::int64_t soundR = met->soundIndexForStickingLetter(2),
                           soundL = met->soundIndexForStickingLetter(1);
        ASSERT_NE(soundR, soundL);
        openWithTools(met);
        tools->showSwapStickingsViewControllerWithInitiatingLine(kStickingLine1);
        ASSERT_FALSE(screens.swaps.empty());
        // The table model is built from the pushed inputs, and the tools are made its delegate.
        SwapStickingsModel table(screens.swaps.back());
        table.setDelegate(tools.get());
        table.buttonTappedForRow(SwapStickingsModel::kSourceRow, 2, "R");
        table.buttonTappedForRow(SwapStickingsModel::kDestinationRow, c.destination,
                                 c.destination ? "L" : "_");
        if (c.replace) table.buttonTouched(SwapStickingsModel::kReplaceActionTag);
        // A toggle is touched only when its starting state differs from the case.
        if (table.isSelected(SwapStickingsModel::kLetterToggleTag) != c.letters)
            table.buttonTouched(SwapStickingsModel::kLetterToggleTag);
        if (table.isSelected(SwapStickingsModel::kSoundToggleTag) != c.sounds)
            table.buttonTouched(SwapStickingsModel::kSoundToggleTag);
        const int pops = screens.pops;
        // No message means the action was taken, and the tools pop the table once.
        EXPECT_EQ(table.swapPressed(), std::nullopt) << c.name;
        EXPECT_EQ(screens.pops, pops + 1) << c.name;
        EXPECT_EQ(stored(met->customRudimentA()), c.after) << c.name;
        EXPECT_EQ(met->soundIndexForStickingLetter(2), c.rTakesLsSound ? soundL : soundR) << c.name;
        EXPECT_EQ(met->soundIndexForStickingLetter(1), c.soundsOfRAndLExchanged ? soundR : soundL) << c.name;
        EXPECT_GT(view.soundNameUpdates, 0);
    }
}

TEST_F(RudimentEntryToolsTest, TheSwapTableTitlesItsActionsAndRefusesIncompleteChoices) {
    // A table built directly, with R and L as the used letters.
    SwapStickingsModel table({0, nullptr, {{"R", 2}, {"L", 1}}});
    EXPECT_EQ(table.destinationLetters().size(), 9u);
    // Pressed before any letter is chosen, swap returns the kSameLetters message.
    EXPECT_EQ(table.swapPressed(), std::string(SwapStickingsModel::kSameLetters));
    table.buttonTappedForRow(SwapStickingsModel::kSourceRow, 2, "R");
    table.buttonTappedForRow(SwapStickingsModel::kDestinationRow, 1, "L");
    EXPECT_EQ(table.swapActionTitle(), "Swap R with L");
    EXPECT_EQ(table.replaceActionTitle(), "Replace R with L");
    // The actions exclude each other on every tap.
    for (int tag : {SwapStickingsModel::kSwapActionTag, SwapStickingsModel::kReplaceActionTag,
                    SwapStickingsModel::kReplaceActionTag, SwapStickingsModel::kSwapActionTag}) {
        table.buttonTouched(tag);
        EXPECT_NE(table.isSelected(SwapStickingsModel::kSwapActionTag),
                  table.isSelected(SwapStickingsModel::kReplaceActionTag));
    }
    table.buttonTouched(SwapStickingsModel::kLetterToggleTag);
    if (table.isSelected(SwapStickingsModel::kSoundToggleTag))
        table.buttonTouched(SwapStickingsModel::kSoundToggleTag);
    // With letters and sounds both off there is nothing to change, and swap says so.
    EXPECT_EQ(table.swapPressed(), std::string(SwapStickingsModel::kNothingToChange));
}

// ---------------------------------------------------------------- accents, tip and panels

TEST_F(RudimentEntryToolsTest, DetachingEmptiesPlainAccentsAndReattachingClearsTheReset) {
    auto met = lineOf({4});
    met->setCustomAccents(ints({0, 0, 0, 0}));
    met->setAccentResetTypeValue(3);
    auto& e = openWithTools(met, 0);
    // Detaching an all-zero line empties it and keeps accent reset 3.
    e.detachAccentSetTo(true);
    EXPECT_EQ(met->detachedAccentsValue(), 1);
    EXPECT_TRUE(e.customAccents().empty());
    EXPECT_EQ(view.debugText, "DETACHED");
    EXPECT_EQ(met->accentResetTypeValue(), 3);

    // Detached, an entry goes in at the cursor and the cursor moves past it.
    cursorAtNote(0);
    e.accentButtonClickedWithAccent(Metronome::kAccentBit);
    EXPECT_EQ(e.customAccents(), list({Metronome::kAccentBit}));
    EXPECT_EQ(display->displayModel().indexOfHighlightedNote(), 1);

    // Reattaching fills four entries for the four notes and sets the accent reset to 0.
    e.detachAccentSetTo(false);
    EXPECT_EQ(met->detachedAccentsValue(), 0);
    EXPECT_EQ(met->accentResetTypeValue(), 0);
    EXPECT_EQ(view.debugText, "attached");
    EXPECT_EQ(e.customAccents().size(), 4u);
    EXPECT_TRUE(e.changesMade());
}

TEST_F(RudimentEntryToolsTest, TheLongPressTipShowsFiveTimesAtMostAcrossEditors) {
    auto met = lineOf({4});
    // Two editors with four requests each make eight requests, of which five show, so the count is
    // kept beyond one editor.
    for (int opening = 0; opening < 2; ++opening) {
        auto& e = openWithTools(met, 1);
        for (int i = 0; i < 4; ++i) {
            e.showTipAboutLongPressToEdit();
            e.popTipViewWasDismissedByUser();
        }
    }
    EXPECT_EQ(view.tips, std::vector<std::string>(5, RudimentEntryModel::kLongPressTipText));
}

TEST_F(RudimentEntryToolsTest, TheTipWaitsForTheOneOnScreenAndStopsOnceItsActionIsDone) {
    auto met = lineOf({4});
    auto& e = openWithTools(met, 1);
    e.addListEntry(Value(2), 4, false);  // adding without editing asks for the tip
    ASSERT_EQ(view.tips.size(), 1u);
    e.showTipAboutLongPressToEdit();  // one on screen already
    EXPECT_EQ(view.tips.size(), 1u);
    e.dismissToolTip();
    e.addListEntry(Value(3), 4, true);  // adding and editing is what it teaches
    e.showTipAboutLongPressToEdit();
    EXPECT_EQ(view.tips.size(), 1u);
}

TEST_F(RudimentEntryToolsTest, WidePanelAreasShowBothRhythmPanelsNarrowOnesOne) {
    struct Case {
        double width;
        bool savedHidden, paletteHidden, revealHidden;
    };
    for (const Case c : {Case{700, false, false, true}, Case{500, true, false, false}}) {
        view.panelsWidth = c.width;
        auto& e = openWithTools(lineOf({4}), 1);
        // Queued work from opening is dropped so that only the decision's own 0.1 s delay is
        // checked.
        later.clear();
        delays.clear();
        e.decideWhetherToShowSavedPanel();
        // 700 wide shows the saved and palette panels together with no reveal button; 500 shows
        // the palette with its reveal button.
        ASSERT_EQ(delays, std::vector<double>{0.1});
        later.front()();
        EXPECT_EQ(view.savedHidden, c.savedHidden) << c.width;
        EXPECT_EQ(view.paletteHidden, c.paletteHidden) << c.width;
        EXPECT_EQ(view.revealHidden, c.revealHidden) << c.width;
        // Narrow: the palette's reveal button swaps to the saved rhythms and their close button back.
        if (c.width < 600) {
            e.showSavedRhythms();
            EXPECT_FALSE(view.savedHidden);
            EXPECT_TRUE(view.paletteHidden);
            EXPECT_FALSE(view.closeHidden);
            e.savedRhythmTouchedClose();
            EXPECT_TRUE(view.savedHidden);
            EXPECT_FALSE(view.paletteHidden);
        }
    }
}

// ---------------------------------------------------------------- keys

TEST_F(RudimentEntryToolsTest, TheKeyTableListsItsCommandsOnlyWhileShortcutsAreOn) {
    auto met = lineOf({4});
    openWithTools(met);
    EXPECT_EQ(RudimentEntryKeyCommands::arrowKeyCommands().size(), 8u);
    EXPECT_EQ(RudimentEntryKeyCommands::numberKeyCommands().size(), 28u);
    EXPECT_EQ(RudimentEntryKeyCommands::otherKeyCommands().size(), 35u);
    // 8 + 28 + 35 = 71: the table is the three groups together.
    EXPECT_EQ(keys->keyCommands().size(), 71u);
    // Command with a digit adds and edits a tuplet of that size and Control with a digit enters a
    // saved rhythm, while a bare 0 adds a rest and has no modified forms.
    EXPECT_EQ(keys->commandFor("3", kKeyModifierCommand)->title, "Add & Edit 3-tuplet");
    EXPECT_EQ(keys->commandFor("3", kKeyModifierControl)->title, "Enter Saved Rhythm #3");
    EXPECT_EQ(keys->commandFor("0", kKeyModifierNone)->title, "Add Rest");
    EXPECT_FALSE(keys->commandFor("0", kKeyModifierCommand));
    EXPECT_FALSE(keys->commandFor("0", kKeyModifierControl));
    // Ctrl+R on the desktop is no command; Alt+R is the design's Control+R.
    EXPECT_FALSE(keys->commandFor("r", kKeyModifierCommand));
    EXPECT_EQ(keys->commandFor("R", kKeyModifierControl)->title, "R2");
    // With shortcuts off the table is empty and performKey refuses keys.
    keys->setupKeyCommands(false);
    EXPECT_TRUE(keys->keyCommands().empty());
    EXPECT_FALSE(keys->performKey("r", kKeyModifierNone));
}

TEST_F(RudimentEntryToolsTest, KeysActOnTheCurrentLine) {
    auto met = lineOf({4});
    met->setCustomRudimentA(ints({2, 1}));
    met->setCustomAccents(ints({0, 0, 0, 0}));
    auto& e = openWithTools(met);
    // "r" types button 6 on a sticking line.
    cursorAtNote(2);
    ASSERT_TRUE(keys->performKey("r", kKeyModifierNone));
    // Entered at note 2 after 2, 1, the line grows to 2, 1, 6.
    EXPECT_EQ(stored(met->customRudimentA()), list({2, 1, 6}));
    // Left from the first note wraps to the last.
    cursorAtNote(0);
    keys->performKey(kKeyInputLeftArrow, kKeyModifierNone);
    EXPECT_EQ(display->displayModel().indexOfHighlightedNote(),
              display->displayModel().numberOfNotesInCurrentDisplay() - 1);
    // "t" does nothing off the accent line; Alt+T ties anywhere.
    cursorAtNote(1);
    keys->performKey("t", kKeyModifierNone);
    EXPECT_EQ(stored(met->customAccents()), list({0, 0, 0, 0}));
    keys->performKey("t", kKeyModifierControl);
    EXPECT_NE(stored(met->customAccents())[1], 0);
    // The Control tie flashes nothing; only the accent line's bare t flashes, below.
    EXPECT_TRUE(view.flashes.empty());

    // Up twice: the rhythm line, then the accent line, where Up stays.
    keys->performKey(kKeyInputUpArrow, kKeyModifierNone);
    EXPECT_EQ(e.currentLine(), kRhythmLine);
    // On the rhythm line, r switches to replace mode.
    ASSERT_TRUE(keys->performKey("r", kKeyModifierNone));
    EXPECT_TRUE(e.replaceMode());
    keys->performKey(kKeyInputUpArrow, kKeyModifierNone);
    keys->performKey(kKeyInputUpArrow, kKeyModifierNone);
    EXPECT_EQ(e.currentLine(), kAccentLine);
    const Value accents = met->customAccents(), sticking = met->customRudimentA();
    // On the accent line, r changes neither the accents nor the sticking.
    keys->performKey("r", kKeyModifierNone);
    EXPECT_EQ(met->customAccents(), accents);
    EXPECT_EQ(met->customRudimentA(), sticking);
    // On the accent line "t" flashes the palette's tie and toggles it.
    cursorAtNote(2);
    keys->performKey("t", kKeyModifierNone);
    EXPECT_EQ(view.flashes,
              std::vector<RudimentEntryView::PaletteButton>{RudimentEntryView::PaletteButton::tie});
    EXPECT_NE(stored(met->customAccents())[2], 0);
    // Down from sticking line 2 stays there.
    for (int i = 0; i < 4; ++i) keys->performKey(kKeyInputDownArrow, kKeyModifierNone);
    EXPECT_EQ(e.currentLine(), kStickingLine2);
    // Digits go to the rhythm palette, with Alt to the saved rhythms.
    keys->performKey("4", kKeyModifierNone);
    keys->performKey("2", kKeyModifierControl);
    // The bare digit reaches the rhythm palette as text, and the Control digit reaches the saved
    // rhythms as a number.
    EXPECT_EQ(view.paletteKeys, std::vector<std::string>{"4"});
    EXPECT_EQ(view.savedDigits, std::vector<std::int64_t>{2});
}

}  // namespace entry_tests
}  // namespace tickora::testing
