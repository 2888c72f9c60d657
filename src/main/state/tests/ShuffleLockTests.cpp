// Displacing and shuffling a rhythm line from the main screen, and the shuffle
// lock that repeats the action every N cycles: the counter's titles, a change
// applied at once while stopped, and the editor's cancel.
#include <gtest/gtest.h>

#include "LineModelsFixture.h"
#include "main/state/TKState.h"

using namespace tickora;
using namespace tickora::testing;

class ShuffleLockTest : public LineModelsFixture {
  protected:
    // The shuffle lock belongs to the fixture's main model; tests read and edit its settings
    // through this accessor.
    ShuffleLock& lock() { return m().shuffleLock(); }
    // Rhythm 1 of two eighths then three quarters, its sticking lines set.
    Preset::Ptr loadEighthsFirst() {
        auto p = preset("Groove");
        setBeats(*p->met0(), {2, 1, 1, 1});
        // Five sticking values, one for each of the 2+1+1+1 notes.
        p->met0()->setCustomRudimentA(Value(arrayOf({1, 2, 2, 2, 2})));
        app().loadPreset(p);
        // Drains the main queue so the loaded preset reaches the engine state before a test reads
        // it.
        mainQueue->runPending();
        return p;
    }
    // Notes of each group of rhythm 1 as the playing holder has them.
    std::vector<std::size_t> notesPerGroupInEngine() {
        std::vector<std::size_t> out;
        // One entry per note group of rhythm 1's engine slot, holding that group's note offsets;
        // sizes are compared with the rate list.
        for (const auto& group : st().groupNoteOffsets[slot(0)]) out.push_back(group.size());
        return out;
    }
};

TEST_F(ShuffleLockTest, TheLockCountsNCyclesInItsTitleAndActsOnTheNth) {
    loadEighthsFirst();
    auto& s = lock().shuffleDisplaceSettings();
    s.shuffleLockIsOn = true;
    s.lockButton = DisplaceShuffleAction::shiftRight;
    // Setting the counter shows the bare count and selects the locked action's button in the
    // strip.
    lock().setShuffleCounterWithValue(4);
    EXPECT_EQ(lines.strip.counterTitle, "4");
    EXPECT_TRUE(lines.strip.displaceRightSelected);
    TKState::setIsPlayingTo(true);
    lines.counterTitles.clear();
    // Four end-of-cycle warnings produce five titles: the count runs 2/4 to 4/4, and the fourth
    // warning both shows "4" and restarts at "1/4".
    for (int cycle = 0; cycle < 4; ++cycle) mvc->cycleEvents().aboutToReachEndOfOneCycle();
    EXPECT_EQ(lines.counterTitles, (std::vector<std::string>{"2/4", "3/4", "4/4", "4", "1/4"}));
    // The fourth warning ran the locked action: a displacement to the right, queued for rhythm 1.
    EXPECT_TRUE(lines.called("shuffleHUD 0 Rhythm \u2192"));
    // The displacement is queued as a recalculation for rhythm 1 only.
    EXPECT_TRUE(app().recalcRequiredForMet0);
    EXPECT_FALSE(app().recalcRequiredForMet1);

    // Stopped, the count starts again.
    TKState::setIsPlayingTo(false);
    // A warning while stopped resets the title and keeps the counter at 4.
    mvc->cycleEvents().aboutToReachEndOfOneCycle();
    EXPECT_EQ(lines.counterTitles.back(), "4");
    EXPECT_EQ(lock().shuffleCounter(), 4);
}

TEST_F(ShuffleLockTest, WithoutRepetitionsNothingHappensByItselfButTheDiceStillShuffles) {
    auto p = loadEighthsFirst();
    auto& s = lock().shuffleDisplaceSettings();
    s.shuffleLockIsOn = true;
    // With zero repetitions the auto point is never reached and the counter reads "--".
    s.repsBeforeAction = 0;
    TKState::setIsPlayingTo(true);
    EXPECT_FALSE(lock().haveWeReachedAutoShufflePoint());
    EXPECT_EQ(lines.counterTitles.back(), "--");
    TKState::setIsPlayingTo(false);

    // Stopped, the dice shuffle changes the preset's rate list and the engine's groups at once, so
    // no recalculation flag is left for rhythm 1; the expected order is fixed for this fixture.
    lock().shuffleDiceButtonTouched();  // stopped: applied at once
    EXPECT_EQ(integersOf(p->met0()->rateList()), (std::vector<std::int64_t>{1, 1, 1, 2}));
    EXPECT_EQ(notesPerGroupInEngine(), (std::vector<std::size_t>{1, 1, 1, 2}));
    EXPECT_FALSE(app().recalcRequiredForMet0);
    // The re-initialisation's rewind hides the HUDs after a short delay, seen here after 0.2 s.
    mainQueue->advance(0.2);
    EXPECT_TRUE(lines.called("hideHUDs"));  // the rewind of the re-initialisation
}

TEST_F(ShuffleLockTest, TheLockTravelsWithThePreset) {
    auto p = loadEighthsFirst();
    auto& s = lock().shuffleDisplaceSettings();
    s.shuffleLockIsOn = true;
    // Setting the counter writes the lock into the preset's shuffle-lock dictionary, which the
    // assert below needs.
    s.page = RhythmSoundOrAccent::sounds;
    lock().setShuffleCounterWithValue(3);
    ASSERT_TRUE(p->shuffleLockDict().has_value());

    // Clearing the live settings shows that pulling reads the state back from the preset, counter,
    // page and shown strip included.
    s = ShuffleDisplaceSettings{};
    lock().pullShuffleLockSettingsFromPreset();
    EXPECT_TRUE(s.shuffleLockIsOn);
    EXPECT_EQ(s.repsBeforeAction, 3);
    EXPECT_EQ(s.page, RhythmSoundOrAccent::sounds);
    EXPECT_TRUE(lines.strip.shown);

    s.shuffleLockIsOn = false;
    // The change is written to the preset first, so the next pull hides the strip.
    lock().updateShuffleLockForPreset();
    lock().pullShuffleLockSettingsFromPreset();
    EXPECT_FALSE(lines.strip.shown);
}

TEST_F(ShuffleLockTest, CancellingTheEditorRestoresBothRhythmsAndTheUnsavedState) {
    auto p = loadEighthsFirst();
    const auto rhythm = integersOf(p->met0()->rateList());
    const auto sticking = integersOf(p->met0()->customRudimentA());
    auto& s = lock().shuffleDisplaceSettings();
    // Unlinked, only rhythm 1 is edited and restored.
    s.linkMets = false;
    // Runs once from a saved and once from an unsaved state; cancel must restore whichever it
    // found.
    for (bool unsavedBefore : {false, true}) {
        app().unsavedChanges = unsavedBefore;
        lock().displaceOrShuffleTouchedForMet(0);
        EXPECT_TRUE(editors.called("displaceShuffle 0"));
        s.page = RhythmSoundOrAccent::rhythm;
        lock().displaceForMet(0, true);
        lock().displaceForMet(0, true);
        s.page = RhythmSoundOrAccent::sounds;
        s.linesSelected = 0;
        lock().displaceForMet(0, false);
        ASSERT_NE(integersOf(p->met0()->rateList()), rhythm);
        ASSERT_TRUE(app().unsavedChanges);

        lock().displaceAndShuffleViewControllerDidCancel();
        EXPECT_EQ(integersOf(p->met0()->rateList()), rhythm);
        EXPECT_EQ(integersOf(p->met0()->customRudimentA()), sticking);
        // The engine is restored too, back to groups of 2, 1, 1 and 1 notes.
        EXPECT_EQ(notesPerGroupInEngine(), (std::vector<std::size_t>{2, 1, 1, 1}));
        EXPECT_EQ(app().unsavedChanges, unsavedBefore);
    }
}

TEST_F(ShuffleLockTest, TheStoresEditsMoveTheStickingsOfTheLineAndTheEngineTakesThem) {
    // Replaces the edits service with the store's, which the fixture does not use by default,
    // before the preset loads.
    auto services = m().context().services;
    services.edits = RhythmLineEdits::fromStore();
    m().setServices(services);
    auto p = loadEighthsFirst();
    auto& s = lock().shuffleDisplaceSettings();
    s.page = RhythmSoundOrAccent::sounds;
    s.linesSelected = 0;
    lock().displaceRightButtonTouched();
    // Here the result equals {1,2,2,2,2} rotated one place right, in the preset and in the
    // engine's sticking slot alike.
    EXPECT_EQ(integersOf(p->met0()->customRudimentA()), (std::vector<std::int64_t>{2, 1, 2, 2, 2}));
    EXPECT_EQ(st().rudimentA[slot(0)], (std::vector<std::int64_t>{2, 1, 2, 2, 2}));
}
