/*
 * Drives RudimentEntryModel through the RudimentEntryModelTest fixture. Each test builds a
 * metronome line with lineOf or newLine and opens an editor on it with open. It then moves the
 * cursor or highlight through the display model, calls one of the editor's entry points, and
 * checks both the editor's working lists and what was written back to the metronome. The recording
 * view captures alerts, pickers, tips and panel state, and view.tap answers an alert by an
 * action's title, so a test can check a question before its effect. Delayed work lands in delays
 * and later and only runs when a test calls it.
 */
#include <gtest/gtest.h>

#include "RudimentEntryFixture.h"
#include "platform/data/UserDefaults.h"
#include "rhythm/lines/RudimentEntryModel.h"
#include "rhythm/tools/DisplayStringGenerator.h"
#include "sounds/MelodicSounds.h"
#include "sounds/SoundDetailsWrapper.h"
#include "store/CoreDataManager.h"
#include "store/Metronome.h"
#include "store/StoreServices.h"
#include "store/tests/StoreFixture.h"

#include <map>

namespace tickora::testing {
namespace entry_tests {

// ---------------------------------------------------------------- entering sounds

TEST_F(RudimentEntryModelTest, EnteringPastTheEndOfAStickingLineFillsTheGapAsChosen) {
    // One row per starting sticking line: the line before, the fill action to tap, and the line
    // expected after sound 3 is entered at note 5.
    struct Case {
        EntryList before;
        const char* choice;  // nullptr: no question is asked
        EntryList after;
    };
    // Worked invert case: the gap starts at note 2, and each filler is the mirror of the entry two
    // places back, with 1 and 2 trading: note 2 mirrors note 0 (1 to 2), note 3 mirrors note 1 (2
    // to 1), note 4 mirrors note 2 (2 to 1), then the 3 lands at note 5. An empty line has nothing
    // to repeat, so it is padded with zeros without asking.
    const Case cases[] = {
        {{}, nullptr, {0, 0, 0, 0, 0, 3}},
        {{1, 2}, RudimentEntryModel::kFillWithRests, {1, 2, 0, 0, 0, 3}},
        {{1, 2}, RudimentEntryModel::kRepeatSticking, {1, 2, 1, 2, 1, 3}},
        // The fillers read the growing line, so each repetition inverts the one before.
        {{1, 2}, RudimentEntryModel::kInvertSticking, {1, 2, 2, 1, 1, 3}},
    };
    for (const auto& c : cases) {
        // Cleared on every pass, so the size check below counts only this case's question.
        view.alerts.clear();
        // Two groups of four give eight notes, so note 5 lies inside the rhythm but past a
        // sticking line of zero or two entries.
        auto met = lineOf({4, 4});
        met->setCustomRudimentA(Value(Array(c.before.begin(), c.before.end())));
        auto& e = open(met);
        // Sound buttons only enter on a sticking line, so the rest of the case depends on opening
        // there.
        ASSERT_EQ(e.currentLine(), kStickingLine1);
        cursorAtNote(5);
        // Entering at note 5 leaves notes before it unset; that gap is what the fill question is
        // about.
        e.soundButtonClickedWithButtonNum(3, false);
        if (c.choice) {
            ASSERT_EQ(view.alerts.size(), 1u);
            EXPECT_EQ(view.alerts.back().message.value_or(""), RudimentEntryModel::kFillSpaceMessage);
            // Four actions, the last styled Cancel; the case taps one of the others by its title.
            ASSERT_EQ(view.alerts.back().actions.size(), 4u);
            EXPECT_EQ(view.alerts.back().actions.back().style, EntryAlertAction::Style::Cancel);
            view.tap(c.choice);
        } else {
            EXPECT_TRUE(view.alerts.empty());
        }
        EXPECT_EQ(e.customRudimentsA(), c.after) << (c.choice ? c.choice : "empty");
        // The stored line must match the editor's list right after the entry, so entries are
        // written through before done is ever called.
        EXPECT_EQ(stored(met->customRudimentA()), c.after);
        // The cursor stands after the new entry.
        EXPECT_EQ(display->displayModel().indexOfNoteToAdd(), 6);
    }
}

// Cancel on the fill question leaves the two-entry line as it was, with neither filler nor the new
// 3.
TEST_F(RudimentEntryModelTest, CancellingTheFillQuestionChangesNothing) {
    auto met = lineOf({4, 4});
    met->setCustomRudimentA(ints({1, 2}));
    auto& e = open(met);
    cursorAtNote(5);
    e.soundButtonClickedWithButtonNum(3, false);
    view.tap(RudimentEntryModel::kCancel);
    EXPECT_EQ(e.customRudimentsA(), list({1, 2}));
}

TEST_F(RudimentEntryModelTest, AnArmedAccentGoesOnTheNextSoundAndThenDisarms) {
    auto met = lineOf({4, 4});
    auto& e = open(met);
    cursorAtNote(8);  // after the last note: the accent button arms instead of toggling
    // With no note under the cursor there is nothing to toggle, so the touch only arms; both the
    // model flag and the view's indicator must show it.
    e.editorAccentButtonTouched();
    EXPECT_TRUE(e.accentArmed());
    EXPECT_TRUE(view.armed);
    // The next sound entered, at note 8, takes accent value 1 and uses up the arm.
    e.soundButtonClickedWithButtonNum(1, false);
    ASSERT_GT(e.customAccents().size(), 8u);
    EXPECT_EQ(e.customAccents()[8], 1);
    EXPECT_FALSE(e.accentArmed());
    EXPECT_FALSE(view.armed);
    // The entry is heard: slot 1's sound.
    ASSERT_FALSE(played.empty());
    // The index heard is looked up through the letter's sound slot, not taken from the button
    // number directly.
    EXPECT_EQ(played.back().first, met->soundIndexForStickingLetter(1));
    EXPECT_GE(played.back().second, 10);
}

// Two guards: a line with no rhythm has no notes to enter on, and an editor opened on the rhythm
// line (highlight argument 1) ignores sound buttons.
TEST_F(RudimentEntryModelTest, NothingIsEnteredWithoutRhythmOrOffAStickingLine) {
    auto empty = newLine();
    auto& e = open(empty);
    e.soundButtonClickedWithButtonNum(1, false);
    EXPECT_TRUE(e.customRudimentsA().empty());

    auto met = lineOf({4});
    auto& f = open(met, 1);
    ASSERT_EQ(f.currentLine(), kRhythmLine);
    f.soundButtonClickedWithButtonNum(1, false);
    EXPECT_TRUE(f.customRudimentsA().empty());
}

// ---------------------------------------------------------------- articulations

TEST_F(RudimentEntryModelTest, TogglesCycleThroughTheirKinds) {
    auto met = lineOf({4});
    auto& e = open(met);
    std::vector<std::int64_t> seen;
    // Five toggles at note 0 walk 128, 256, 1024, 8192 and back to 0, reaching each kind once
    // before clearing.
    for (int i = 0; i < 5; ++i) {
        e.toggleFlamDragAtIndex(0);
        seen.push_back(e.customAccents()[0]);
    }
    EXPECT_EQ(seen, (std::vector<std::int64_t>{128, 256, 1024, 8192, 0}));

    // The palette's accent at the highlighted note keeps the tie.
    e.updateAccentAtNoteIndex(1, 1 | 16);
    cursorAtNote(1);
    seen.clear();
    for (int i = 0; i < 3; ++i) {
        e.accentButtonTouched();
        seen.push_back(e.customAccents()[1]);
    }
    EXPECT_EQ(seen, (std::vector<std::int64_t>{2048 | 16, 4096 | 16, 16}));
    // The stored line shows the final step, with only the 16 left.
    EXPECT_EQ(stored(met->customAccents())[1], 16);

    // toggleAccentAtIndex flips value 1 on and then off at note 2.
    e.toggleAccentAtIndex(2, false);
    EXPECT_EQ(e.customAccents()[2], 1);
    e.toggleAccentAtIndex(2, false);
    EXPECT_EQ(e.customAccents()[2], 0);
    // A negative index does nothing.
    e.toggleTieAtIndex(-1);
    // Still four entries, one per note of the single group.
    EXPECT_EQ(e.customAccents().size(), 4u);
}

TEST_F(RudimentEntryModelTest, ThePaletteShowsTheHighlightedNotesArticulations) {
    auto met = lineOf({4});
    // Note 0 carries three kinds at once, and the palette's selections are compared as a whole.
    met->setCustomAccents(ints({2048 | 4 | 16, 0, 0, 0}));
    auto& e = open(met);
    cursorAtNote(0);
    e.updateAccentButtonState();
    EXPECT_EQ(e.paletteSelections(), (PaletteSelections{1, 0, 1, -1}));
    cursorAtNote(4);  // past the end: nothing selected
    e.updateAccentButtonState();
    // An empty PaletteSelections is the nothing-selected state.
    EXPECT_EQ(e.paletteSelections(), PaletteSelections{});
}

TEST_F(RudimentEntryModelTest, AnAttachedAccentLineCoversTheCyclesTheLongerStickingNeeds) {
    struct Case {
        std::int64_t a, b;
        std::size_t accents;
    };
    for (const Case& c : {Case{4, 6, 8}, Case{4, 4, 4}, Case{0, 0, 4}, Case{9, 0, 12}}) {
        auto met = lineOf({4});
        met->setCustomRudimentA(Value(Array(std::size_t(c.a), Value(1))));
        met->setCustomRudimentB(Value(Array(std::size_t(c.b), Value(2))));
        auto& e = open(met);
        EXPECT_EQ(e.customAccents().size(), c.accents) << c.a << " " << c.b;
    }
    // A rhythm without notes has no accents.
    auto empty = newLine();
    // Accents stored on an attached line (detached value 0) still vanish when there are no notes
    // to carry them.
    empty->setCustomAccents(ints({1, 1}));
    empty->setDetachedAccentsValue(0);
    EXPECT_TRUE(open(empty).customAccents().empty());
}

TEST_F(RudimentEntryModelTest, RepeatingArticulationsTrimsOrRepeatsFromTheStart) {
    auto met = lineOf({4});
    // The accent line is set detached before opening, so the repeats below work on its own three
    // entries.
    met->setDetachedAccentsValue(1);
    met->setCustomAccents(ints({1, 0, 16}));
    auto& e = open(met);
    // Repeating to note 7 copies 1, 0, 16 from the start until there are seven entries.
    e.repeatArticulationToNoteIndex(7);
    EXPECT_EQ(e.customAccents(), list({1, 0, 16, 1, 0, 16, 1}));
    e.repeatArticulationToNoteIndex(9);
    // Growing to 9 and then going back to 7 trims the two extra entries, so the length follows the
    // last call.
    e.repeatArticulationToNoteIndex(7);
    EXPECT_EQ(e.customAccents().size(), 7u);
}

TEST_F(RudimentEntryModelTest, TheAccentResetStoresANewSoundAsResetOff) {
    auto met = lineOf({4});
    auto& e = open(met);
    e.accentResetButtonTouched();
    ASSERT_EQ(view.resetPickers.size(), 1u);
    EXPECT_EQ(view.resetPickers[0].title, "Accent Reset");
    // Accent-reset choice 4 is stored as 0 while 5 is stored as given; the sticking picker below
    // stores 4 as is, so the mapping belongs to the accent reset alone.
    view.resetPickers[0].chosen(4);
    EXPECT_EQ(met->accentResetTypeValue(), 0);
    view.resetPickers[0].chosen(5);
    EXPECT_EQ(met->accentResetTypeValue(), 5);
    e.rudimentResetButtonTouched();
    EXPECT_EQ(view.resetPickers[1].title, "Sticking Reset");
    view.resetPickers[1].chosen(4);
    EXPECT_EQ(met->rudimentResetTypeValue(), 4);
    // A reset choice alone is enough to mark the editor changed.
    EXPECT_TRUE(e.changesMade());
}

// ---------------------------------------------------------------- deleting

TEST_F(RudimentEntryModelTest, BackspaceAndDeleteOnAStickingLine) {
    auto met = lineOf({4});
    met->setCustomRudimentA(ints({1, 2, 3}));
    auto& e = open(met);
    cursorAtNote(0);
    e.updateAccentButtonState();
    // At note 0 there is nothing before the cursor, so backspace is off; on a sticking line the
    // delete button reads DEL.
    EXPECT_FALSE(e.backSpaceEnabled());
    EXPECT_EQ(e.delButtonTitle(), "DEL");
    cursorAtNote(4);  // after the end: backspace takes the last entry
    e.updateAccentButtonState();
    EXPECT_TRUE(e.backSpaceEnabled());
    // Backspace from past the end removes the last entry, the 3.
    e.backSpace();
    EXPECT_EQ(e.customRudimentsA(), list({1, 2}));
    cursorAtNote(0);
    // Delete removes the entry under the cursor, the 1, and the store follows at once.
    e.del();
    EXPECT_EQ(stored(met->customRudimentA()), list({2}));
}

TEST_F(RudimentEntryModelTest, AnAttachedAccentLineIsClearedThroughItsMenu) {
    auto met = lineOf({4});
    met->setCustomAccents(ints({1, 16, 0, 0}));
    // Highlight argument 0 opens the editor on the accent line.
    auto& e = open(met, 0);
    ASSERT_EQ(e.currentLine(), kAccentLine);
    cursorAtNote(0);
    e.updateAccentButtonState();
    // On an attached accent line the delete button reads CLEAR and opens a menu instead of
    // removing one entry.
    EXPECT_EQ(e.delButtonTitle(), "CLEAR");
    EXPECT_FALSE(e.backSpaceEnabled());
    e.del();
    ASSERT_EQ(view.alerts.size(), 1u);
    EXPECT_TRUE(view.alerts[0].actionSheet);
    std::vector<std::string> titles;
    for (const auto& a : view.alerts[0].actions) titles.push_back(a.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Accents", "Ties", "Everything", "Cancel"}));
    // Ties clears only the 16 on note 1; the 1 on note 0 survives.
    view.tap("Ties");
    EXPECT_EQ(e.customAccents(), list({1, 0, 0, 0}));
}

TEST_F(RudimentEntryModelTest, EmptyingTheRhythmAsksAboutTheSounds) {
    auto met = lineOf({4});
    met->setCustomRudimentA(ints({1, 2}));
    auto& e = open(met, 1);
    e.clearRhythm();  // nothing changed yet: no question
    ASSERT_EQ(view.alerts.size(), 1u);
    EXPECT_EQ(view.alerts[0].title.value_or(""), "Clear Sounds?");
    view.tap("NO");
    // NO still empties the editor's count list, but the stored sticking keeps 1, 2.
    EXPECT_TRUE(e.localCountList().empty());
    EXPECT_EQ(stored(met->customRudimentA()), list({1, 2}));
}

// ---------------------------------------------------------------- note groups

TEST_F(RudimentEntryModelTest, ReplacingAGroupKeepsTheAccentsOfItsFirstNotes) {
    struct Case {
        std::int64_t by;
        EntryList accents;
    };
    // A group of three with accents 1, 0, 4096 is replaced by 5, 2 or 3 notes. The first min(old,
    // new) accents are kept and new notes get 0, so 5 pads two zeros and 2 drops the 4096.
    for (const Case& c : {Case{5, {1, 0, 4096, 0, 0}}, Case{2, {1, 0}}, Case{3, {1, 0, 4096}}}) {
        auto met = lineOf({3});
        met->setCustomAccents(ints({1, 0, 4096}));
        auto& e = open(met, 1);
        e.toggleReplaceMode();
        // In replace mode the entry takes the place of the highlighted group instead of being
        // added beside it.
        e.addListEntry(Value(c.by), 4, false);
        EXPECT_EQ(e.customAccents(), c.accents) << c.by;
        EXPECT_EQ(met->rateList(), ints({c.by}));
        // Replace mode lasts for one entry and is off again afterwards.
        EXPECT_FALSE(e.replaceMode());
    }
}

TEST_F(RudimentEntryModelTest, InsertingAGroupKeepsAccentsOnTheirNotes) {
    auto met = lineOf({2, 2});
    met->setCustomAccents(ints({1, 0, 16, 0}));
    auto& e = open(met, 1);
    // With group 0 highlighted, the new group goes in after it.
    display->perform([](RhythmDisplayModel& m) { m.highlightRateIndex(0); });
    e.addListEntry(Value(3), 4, false);
    EXPECT_EQ(met->rateList(), ints({2, 3, 2}));
    // The three new notes get zeros between the first group's 1, 0 and the second group's 16, 0.
    EXPECT_EQ(e.customAccents(), list({1, 0, 0, 0, 0, 16, 0}));
    // Deleting the highlighted (new) group takes its accents with it.
    e.backSpace();
    EXPECT_EQ(met->rateList(), ints({2, 2}));
    EXPECT_EQ(e.customAccents(), list({1, 0, 16, 0}));
}

TEST_F(RudimentEntryModelTest, AddingAtTheFirstGroupAsksWhere) {
    auto met = lineOf({4, 4, 4});
    auto& e = open(met, 1);
    // Three groups make the editor ask when adding at the first one; the two-group line below does
    // not.
    ASSERT_TRUE(e.shouldAskAboutInsertingAtStart());
    display->perform([](RhythmDisplayModel& m) { m.highlightRateIndex(0); });
    e.addListEntry(Value(1), 4, false);
    ASSERT_EQ(view.count("Insert Where?"), 1);
    // At Start puts the new group before group 0 instead of after it.
    view.tap("At Start");
    EXPECT_EQ(met->rateList(), ints({1, 4, 4, 4}));

    auto two = lineOf({4, 4});
    EXPECT_FALSE(open(two, 1).shouldAskAboutInsertingAtStart());
}

TEST_F(RudimentEntryModelTest, TheBarStatusCountsBarsAndSixteenthsLeft) {
    // The word is singular only at 1.00. One and a half bars leave 8 sixteenths, a full bar
    // reports 16 left, and all-zero input gives zeros rather than failing.
    EXPECT_EQ(RudimentEntryModel::barPercentageText(1.0, 16, 16), "1.00 bar\n16x16th left");
    EXPECT_EQ(RudimentEntryModel::barPercentageText(1.5, 16, 24), "1.50 bars\n8x16th left");
    EXPECT_EQ(RudimentEntryModel::barPercentageText(0, 0, 0), "0.00 bars\n0x16th left");
    // Six groups of four give the same 1.50 bars and 8 left as the second case, now shown in the
    // view.
    auto met = lineOf({4, 4, 4, 4, 4, 4});
    open(met, 1);
    EXPECT_EQ(view.barText, "1.50 bars\n8x16th left");
    EXPECT_EQ(view.timeSig, "4/4");
}

TEST_F(RudimentEntryModelTest, TheLongPatternWarningComesOncePastOneHundredAndTwentyEightNotes) {
    // 64 + 63 = 127 notes; each addListEntry of 1 adds one more.
    auto met = lineOf({64, 63});
    auto& e = open(met, 1);
    e.addListEntry(Value(1), 4, false);  // 128 notes
    EXPECT_EQ(view.count("Warning"), 0);
    e.addListEntry(Value(1), 4, false);  // 129
    // The 129th note crosses 128 and warns; later additions past it do not warn again.
    EXPECT_EQ(view.count("Warning"), 1);
    e.addListEntry(Value(1), 4, false);
    EXPECT_EQ(view.count("Warning"), 1);
}

TEST_F(RudimentEntryModelTest, TheTimeSignatureAsksFirstInNestedTupletMode) {
    auto met = lineOf({4});
    auto& e = open(met, 1);
    bool nested = true;
    bool disabled = false;
    // The callbacks report nested tuplet mode as on and record the request to turn it off.
    RudimentEntryServices services;
    services.isNestedTuplet = [&] { return nested; };
    services.disableNestedTuplet = [&] { disabled = true; };
    e.setServices(services);
    // In nested mode the time-signature button asks first, and Disable goes through the disable
    // callback.
    e.timeSigButtonTouched();
    EXPECT_EQ(view.count("Nested Tuplet Mode"), 1);
    view.tap("Disable");
    EXPECT_TRUE(disabled);
    // Changing to 6/8 alters only the signature; the rate list stays one group of 4.
    e.timeSigChangedToTop(6, 8);
    EXPECT_EQ(met->timeSignatureTopValue(), 6);
    EXPECT_EQ(view.timeSig, "6/8");
    EXPECT_EQ(met->rateList(), ints({4}));
}

TEST_F(RudimentEntryModelTest, EditingAStickingLineWithAutoCountingAsksToTurnItOff) {
    auto met = lineOf({4});
    met->setAutoCountingOnLineValue(1);
    auto& e = open(met);
    cursorAtNote(0);
    e.soundButtonClickedWithButtonNum(2, false);
    EXPECT_EQ(view.count("AutoCounting Disabled"), 1);
    // Nothing changes until the alert is answered; OK then turns auto-counting off on the line.
    EXPECT_EQ(met->autoCountingOnLineValue(), 1);
    view.tap("OK");
    EXPECT_EQ(met->autoCountingOnLineValue(), 0);
}

// ---------------------------------------------------------------- the note-group editor

TEST_F(RudimentEntryModelTest, TheNoteGroupEditorOpensOnlyOnANoteGroup) {
    auto empty = newLine();
    // A line without rhythm has no group to edit.
    open(empty, 1).editNoteGroupTouched();
    EXPECT_EQ(view.count("Nothing to edit"), 1);

    // Group 0 holds no notes, so the seven accents belong to groups 1 and 2 (three and four).
    auto met = lineOf({0, 3, 4});
    met->setCustomAccents(ints({1, 0, 0, 16, 0, 0, 0}));
    auto& e = open(met, 1);
    display->perform([](RhythmDisplayModel& m) { m.highlightRateIndex(0); });
    e.editNoteGroupTouched();
    // Highlighting the empty group 0 gets Whoops! instead of an editor.
    EXPECT_EQ(view.count("Whoops!"), 1);
    display->perform([](RhythmDisplayModel& m) { m.highlightRateIndex(1); });
    e.editNoteGroupTouched();
    ASSERT_EQ(view.restEditors.size(), 1u);
    EXPECT_EQ(view.restEditors[0].rateIndexOfGroupBeingEdited, 1);
    // Group 1's accents are the first three entries, because group 0 contributes none.
    EXPECT_EQ(view.restEditors[0].accentsForGroup, (IntList{1, 0, 0}));
    // The middle group has neighbours on both sides, so both buttons show.
    EXPECT_TRUE(view.restEditors[0].showPrevButton);
    EXPECT_TRUE(view.restEditors[0].showNextButton);

    // Next closes it and opens the next group a tenth of a second later.
    e.rhythmRestEditViewControllerCalledNextItem();
    ASSERT_EQ(delays, (std::vector<double>{0.1}));
    // Running the queued block opens group 2, the last one, so next is hidden.
    later.back()();
    ASSERT_EQ(view.restEditors.size(), 2u);
    EXPECT_EQ(view.restEditors[1].rateIndexOfGroupBeingEdited, 2);
    EXPECT_FALSE(view.restEditors[1].showNextButton);

    // A change from the editor goes into the line with its accents.
    e.rhythmRestEditViewControllerDidChangeNoteRestInfo(Value(2), 2, 4, IntList{4096, 0});
    EXPECT_EQ(met->rateList(), ints({0, 3, 2}));
    EXPECT_EQ(e.customAccents(), list({1, 0, 0, 4096, 0}));
}

// ---------------------------------------------------------------- Done and Cancel

TEST_F(RudimentEntryModelTest, DoneStoresAnAllZeroAccentLineEmpty) {
    auto met = lineOf({4});
    auto& e = open(met);
    // An attached line of four notes opens with four accents, all zero.
    ASSERT_EQ(e.customAccents().size(), 4u);
    cursorAtNote(0);
    e.soundButtonClickedWithButtonNum(1, false);
    // Done stores the all-zero accent line as empty and reports finished to the opener once.
    e.done();
    EXPECT_EQ(opener.finished, 1);
    EXPECT_EQ(met->customAccents().size(), 0u);
    EXPECT_FALSE(e.line2WasEmptyNowHasContent());

    auto two = lineOf({4});
    auto& f = open(two);
    // Tapping the sticking-2 row switches the current line.
    display->perform([](RhythmDisplayModel& m) { m.tappedOnLine(DisplayLine::sticking2, 0); });
    ASSERT_EQ(f.currentLine(), kStickingLine2);
    cursorAtNote(0);
    f.soundButtonClickedWithButtonNum(2, false);
    f.done();
    EXPECT_TRUE(f.line2WasEmptyNowHasContent());
}

TEST_F(RudimentEntryModelTest, CancelPutsBackTheLineButNotDetachmentOrTimeSignature) {
    auto met = lineOf({4, 4});
    met->setCustomRudimentA(ints({1, 2}));
    met->setCustomAccents(ints({1, 0, 0, 0, 0, 0, 0, 0}));
    met->setRudimentResetTypeValue(2);
    met->setAccentResetTypeValue(1);
    // Snapshots of every stored list, taken before the editor opens, for comparison after cancel.
    const Value rates = met->rateList(), lengths = met->rateListNoteRates(), accents = met->customAccents(),
                a = met->customRudimentA(), b = met->customRudimentB(), sounds = met->sounds();
    auto& e = open(met, 1);
    e.addListEntry(Value(3), 4, false);
    display->perform([](RhythmDisplayModel& m) { m.tappedOnLine(DisplayLine::sticking2, 0); });
    cursorAtNote(0);
    e.soundButtonClickedWithButtonNum(5, true);
    e.soundNumberChangedToSystemIndex(1, 42);
    e.rudimentResetButtonTouched();
    view.resetPickers.back().chosen(5);
    e.accentResetButtonTouched();
    view.resetPickers.back().chosen(3);
    e.timeSigChangedToTop(3, 4);
    e.detachAccentSetTo(true);
    ASSERT_NE(met->rateList(), rates);

    // Cancel restores the lists, sounds and both reset types, but the new top of 3 and the
    // detached state stay.
    e.cancel();
    EXPECT_EQ(opener.cancelled, 1);
    // Undoing reaches the opener as at least two sound updates.
    EXPECT_GE(opener.soundUpdates, 2);
    EXPECT_EQ(met->rateList(), rates);
    EXPECT_EQ(met->rateListNoteRates(), lengths);
    EXPECT_EQ(met->customAccents(), accents);
    EXPECT_EQ(met->customRudimentA(), a);
    EXPECT_EQ(met->customRudimentB(), b);
    EXPECT_EQ(met->sounds(), sounds);
    EXPECT_EQ(met->rudimentResetTypeValue(), 2);
    EXPECT_EQ(met->accentResetTypeValue(), 1);
    EXPECT_EQ(met->detachedAccentsValue(), 1);
    EXPECT_EQ(met->timeSignatureTopValue(), 3);
}

TEST_F(RudimentEntryModelTest, TheTitleCutsLongPresetNamesAfterTenCharacters) {
    struct Case {
        std::string name;
        std::int64_t line;
        std::string title;
    };
    const Case cases[] = {
        {"ABCDEFGHIJ", 0, "ABCDEFGHIJ: Rhythm 1"},
        {"ABCDEFGHIJK", 1, "ABCDEFGHIJ...: Rhythm 2"},
        // Characters as the user sees them: a letter with a combining accent is one.
        {"e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301", 0,
         "e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301: Rhythm 1"},
        // A name is text, never a format.
        {"%@ %s %d", 0, "%@ %s %d: Rhythm 1"},
    };
    // Names of up to ten visible characters are used whole, longer ones are cut to ten with an
    // ellipsis, and the line index is shown counting from 1.
    for (const auto& c : cases) EXPECT_EQ(RudimentEntryModel::titleFor(c.name, c.line, true), c.title);
    // With the preset flag off, the name is left out.
    EXPECT_EQ(RudimentEntryModel::titleFor("Anything", 1, false), "Rhythm 2");
    open(lineOf({4}), 2, "Sunday Groove Long");
    EXPECT_EQ(view.title, "Sunday Gro...: Rhythm 1");
}

// ---------------------------------------------------------------- outside input

TEST_F(RudimentEntryModelTest, ImportedListsAreReadDefensively) {
    Array sticking{Value("R"), Value(2.5), Value(3), Value(Array{}), Value(4.0)};
    // Strings, fractions and nested lists read as 0, while integers and whole-valued doubles keep
    // their value; a non-list gives an empty list.
    EXPECT_EQ(RudimentEntryModel::integersFrom(Value(sticking)), list({0, 0, 3, 0, 4}));
    EXPECT_EQ(RudimentEntryModel::integersFrom(Value("not a list")), list({}));
    // Unknown bits and the summary bits go; known articulations stay.
    Array accents{Value(1 | 32 | 64 | (1 << 20)), Value(-5), Value(2048 | 16)};
    // Worked case: 1|32|64|(1<<20) keeps only 1, a negative entry becomes 0, and 2048|16 stays.
    EXPECT_EQ(RudimentEntryModel::accentsFrom(Value(accents)), list({1, 0, 2048 | 16}));

    // A line stored with such entries still opens and edits.
    auto met = lineOf({4});
    met->setCustomRudimentA(Value(sticking));
    auto& e = open(met);
    // The mixed stored line goes through the same conversion when the editor opens.
    EXPECT_EQ(e.customRudimentsA(), list({0, 0, 3, 0, 4}));
}

// ---------------------------------------------------------------- input modes and line menus

TEST_F(RudimentEntryModelTest, TheChosenInputModeIsKeptForTheNextEditor) {
    auto met = lineOf({4});
    auto& e = open(met);
    EXPECT_EQ(view.panel, 0);
    // Choosing Konnakol stores 2 under the last-input-mode key, retitles the input button and
    // hides the ellipsis.
    const auto menu = e.soundButtonMenu();
    EXPECT_EQ(menu.title, "Sounds");
    EXPECT_EQ(menu.titles(), (std::vector<std::string>{"Sound Buttons", "Keyboard", "Konnakol", "Counting"}));
    ASSERT_TRUE(menu.choose("Konnakol"));
    EXPECT_EQ(settings[RudimentEntryModel::kLastInputModeKey], 2);
    EXPECT_EQ(view.inputTitle, "Konnakol");
    EXPECT_TRUE(view.ellipsisHidden);

    // A fresh view for the second editor; settings carry over between opens.
    view = RecordingEntryView{};
    auto& next = open(lineOf({4}));
    EXPECT_EQ(next.lastInputMode(), 2);
    EXPECT_EQ(view.panel, 2);
    EXPECT_FALSE(view.konnakolSelectorsHidden);
    // The rhythm line hides the sound input but keeps the remembered mode.
    next.rhythmDisplayTouched();
    EXPECT_TRUE(view.konnakolSelectorsHidden);
    EXPECT_EQ(next.lastInputMode(), 2);
}

TEST_F(RudimentEntryModelTest, TheKeyboardOffersToMoveOldMelodicButtonsOntoIt) {
    for (const char* answer : {RudimentEntryModel::kCancel, RudimentEntryModel::kOK}) {
        view = RecordingEntryView{};
        settings.clear();  // open in the sound-button mode
        auto met = lineOf({4});
        met->setCustomRudimentA(ints({2, 0}));
        met->changeSoundForStickingLetter(2, 265);  // an old keys note on letter 2
        auto& e = open(met);
        // Switching to Keyboard with an old note on a used letter asks to migrate first.
        e.soundButtonMenu().choose("Keyboard");
        ASSERT_EQ(view.count(RudimentEntryModel::kMigrateTitle), 1) << answer;
        view.tap(answer);
        EXPECT_EQ(view.panel, 1);  // the keyboard opens either way
        if (std::string(answer) == RudimentEntryModel::kCancel) {
            EXPECT_EQ(e.customRudimentsA(), list({2, 0}));
        } else {
            // OK rewrites the entry on letter 2 to a value of 2000 or more and leaves no old
            // sounds on the line.
            EXPECT_GE(e.customRudimentsA().at(0), 2000);
            EXPECT_FALSE(met->containsOldChromaticSounds());
        }
    }
}

TEST_F(RudimentEntryModelTest, TheEllipsisMenuFlipsBetweenFourAndEightButtons) {
    auto& e = open(lineOf({4}));
    auto menu = e.soundButtonEllipsisMenu();
    EXPECT_EQ(menu.titles(), (std::vector<std::string>{"More Buttons", "Change Button Sounds"}));
    // More Buttons turns the four-button setting off, lays the view out once, and turns the menu's
    // first item into Fewer Buttons.
    menu.choose("More Buttons");
    EXPECT_FALSE(fourButtons);
    EXPECT_EQ(view.relayouts, 1);
    EXPECT_EQ(e.soundButtonEllipsisMenu().titles().front(), "Fewer Buttons");
}

TEST_F(RudimentEntryModelTest, SwipingOverASpokenCountPlaysItsVoiceSample) {
    DisplayStringSounds sounds;
    // The generator's sound lookup is installed globally, so this test sets it from
    // SoundDetailsWrapper and clears it at the end.
    sounds.detailsOfSoundIndex = [](std::int64_t index) -> std::optional<DisplayStringSounds::Details> {
        const auto details = sounds::SoundDetailsWrapper::soundDetailsOfSoundIndex(static_cast<int>(index));
        return DisplayStringSounds::Details{details.isVoiceCount, details.isStrokeType,
                                            details.replacementArray};
    };
    DisplayStringGenerator::installSounds(std::move(sounds));
    auto met = lineOf({4, 4, 4});
    Array slots = *met->sounds().asArray();
    *slots[1].asArray() = Array{Value(std::int64_t(0)), Value(std::int64_t(5))};  // spoken 1-12, quiet
    met->setSounds(Value(slots));
    met->setCustomRudimentA(Value(Array(12, Value(std::int64_t(1)))));
    met->setCustomRudimentB(Value(Array{Value(std::int64_t(1)), Value(std::int64_t(0))}));
    auto& e = open(met);
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, "voice_1"}, {9, "voice_10"}, {11, "voice_12"}};
    // Notes 0, 9 and 11 each play their count's sample, recorded with 10 as the second value.
    for (const auto& [note, sample] : cases) {
        playedNamed.clear();
        e.playSoundAtIndex(note, 0, true);
        ASSERT_EQ(playedNamed.size(), 1u) << note;
        EXPECT_EQ(playedNamed[0].first, sample);
        EXPECT_EQ(playedNamed[0].second, 10);
    }
    playedNamed.clear();
    e.playSoundAtIndex(1, 1, true);  // a rest on line 2
    EXPECT_TRUE(playedNamed.empty());
    EXPECT_EQ(view.count(RudimentEntryModel::kSameVoiceWarningTitle), 3);  // slot 1 sits on both lines
    EXPECT_EQ(sounds::SoundDetailsWrapper::voiceSampleNameForSymbol("l"), "voice_let");
    // Cleared so that later tests run without the lookup.
    DisplayStringGenerator::installSounds({});
}

TEST_F(RudimentEntryModelTest, TheSoundMenuOfAnEmptyLineOffersTheOtherLinesSticking) {
    auto met = lineOf({4});
    met->setCustomRudimentA(ints({1, 2, 1, 2}));
    auto& e = open(met);
    const auto titles = e.longPressSoundMenu(kStickingLine2).titles();
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Copy Sticking From Line 1"), titles.end());
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Move Letters From Line 1"), titles.end());
    EXPECT_EQ(std::find(titles.begin(), titles.end(), "Swap Letters/Sounds"), titles.end());
    EXPECT_EQ(e.longPressSoundMenu(kStickingLine2).title, "Line 2");

    auto empty = lineOf({4});
    auto& f = open(empty);
    // With no sticking anywhere, the menu is only a hint title with no children.
    EXPECT_EQ(f.longPressSoundMenu(kStickingLine1).title, "Add Sounds, then try again");
    EXPECT_TRUE(f.longPressSoundMenu(kStickingLine1).children.empty());
}

TEST_F(RudimentEntryModelTest, TheDisplaysLongPressAsksForTheSelectedLinesMenu) {
    auto met = lineOf({4});
    met->setCustomRudimentA(ints({1, 2}));
    auto& e = open(met);
    const std::vector<std::pair<int, std::string>> cases = {{kStickingLine1, "Line 1"},
                                                            {kStickingLine2, "Line 2"},
                                                            {kRhythmLine, "Rhythm"},
                                                            {kAccentLine, "Detach Accents for more options"}};
    for (const auto& [line, title] : cases) {
        // Each line highlighted in turn retitles the sequencer menu; the attached accent line gets
        // only a hint to detach.
        display->perform(
            [line = line](RhythmDisplayModel& m) { m.setLineToHighlight(static_cast<DisplayLine>(line)); });
        EXPECT_EQ(e.sequencerMenu().title, title) << line;
    }
    // Without a clipboard the rhythm menu offers what needs none; "Edit" only on a group.
    EXPECT_EQ(e.longPressRhythmMenu().titles(),
              (std::vector<std::string>{"Copy", "Duplicate", "Save", "Edit"}));
}

TEST_F(RudimentEntryModelTest, InvertStickingAppendsTheMirroredLine) {
    auto met = lineOf({4, 4});
    met->setCustomRudimentA(ints({1, 2, 3}));
    auto& e = open(met);
    ASSERT_TRUE(e.longPressSoundMenu(kStickingLine1).choose("Invert Sticking"));
    // Inverting 1, 2, 3 appends 2, 1, 4: 1 and 2 trade, and 3 becomes 4.
    EXPECT_EQ(e.customRudimentsA(), list({1, 2, 3, 2, 1, 4}));
    EXPECT_TRUE(e.changesMade());
}

TEST_F(RudimentEntryModelTest, TheAccentMenuFollowsDetachmentAndRepeatsToTheShownEnd) {
    auto& e = open(newLine());
    // A line without rhythm gets only a hint title.
    EXPECT_EQ(e.longPressAccentMenu().title, "Add articulations to see menu");
    auto met = lineOf({4});
    met->setCustomAccents(ints({1, 0}));
    auto& f = open(met);
    // An attached accent line offers only Detach Accents.
    EXPECT_EQ(f.longPressAccentMenu().titles(), std::vector<std::string>{"Detach Accents"});
    f.longPressAccentMenu().choose("Detach Accents");
    ASSERT_TRUE(f.accentsDetached());
    // The highlight past the end reads -1: repeating fills the notes shown, never empties.
    cursorAtNote(4);  // after the last note
    const auto menu = f.longPressAccentMenu();
    EXPECT_EQ(menu.title, "Articulation Options");
    ASSERT_LT(display->displayModel().indexOfHighlightedNote(), 0);
    ASSERT_TRUE(menu.choose("Repeat Articulations"));
    EXPECT_EQ(std::int64_t(f.customAccents().size()),
              display->displayModel().numberOfNotesInCurrentDisplay());
    EXPECT_NE(menu.findAction("Re-attach Accents"), nullptr);
}

}  // namespace entry_tests
}  // namespace tickora::testing
