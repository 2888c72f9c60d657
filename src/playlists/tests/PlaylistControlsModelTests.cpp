// The playlist settings model: what it loads from a playlist (and from values
// a playlist should not hold), the boundaries keeping each other in order, and
// what one save writes back.
#include <gtest/gtest.h>

#include "PlaylistsFixture.h"
#include "playlists/PlaylistControlsPanel.h"

namespace tickora::testing {
namespace {

using Field = PlaylistControlsModel::ActiveField;

// Each test runs on the fixture's playlist `gig`. The fixture's `saves` counter and `view` context
// show when the store is written.
class PlaylistControlsModelTest : public PlaylistsFixture {};

// With no stored settings, the model loads these defaults: count-in 0, boundaries off between 50
// and 200, and a tempo change of 5 going up.
TEST_F(PlaylistControlsModelTest, APlaylistWithNothingStoredLoadsTheDefaults) {
    PlaylistControlsModel model(gig, {});
    EXPECT_EQ(model.countInReps(), 0);
    EXPECT_FALSE(model.tempoBoundaryEnabled());
    EXPECT_FALSE(model.usePercentForBoundary());
    EXPECT_EQ(model.tempoBoundaryMin(), 50);
    EXPECT_EQ(model.tempoBoundaryMax(), 200);
    EXPECT_EQ(model.tempoBoundaryActionType(), BoundaryPassedActionType::doNothing);
    EXPECT_EQ(model.jumpAction(), PlaylistJumpAction::doNothing);
    EXPECT_EQ(model.bpmChange(), 5);
    EXPECT_FALSE(model.bpmChangeIsNegative());
}

// Each case stores one bad value, and every round also sets jump action 7. All three settings must
// fall back to 0 or their first case. The last two lines show that a proper integer still loads.
TEST_F(PlaylistControlsModelTest, ValuesAPlaylistShouldNotHoldLoadAsTheFirstCase) {
    struct Case {
        const char* what;
        const char* key;
        Value stored;
    };
    const Case cases[] = {
        {"count-in as text", setlistKey_countInReps, Value("3")},
        {"count-in as a fraction", setlistKey_countInReps, Value(2.5)},
        {"count-in as a flag", setlistKey_countInReps, Value(true)},
        {"boundary action past the last case", tempo_boundary_action, Value(9)},
        {"boundary action below the first", tempo_boundary_action, Value(-1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setExtra(c.key, c.stored);
        // 7 lies outside the jump action cases, and it is reset every round because each model
        // reads it anew.
        gig->setJumpAction(7);
        PlaylistControlsModel model(gig, {});
        EXPECT_EQ(model.countInReps(), 0);
        EXPECT_EQ(model.tempoBoundaryActionType(), BoundaryPassedActionType::doNothing);
        EXPECT_EQ(model.jumpAction(), PlaylistJumpAction::doNothing);
    }
    setExtra(setlistKey_countInReps, Value(4));
    EXPECT_EQ(PlaylistControlsModel(gig, {}).countInReps(), 4);
}

// The stored signed value loads as an amount and a decreasing flag. Stored 0 loads as the default
// 5 going up, and saving writes 5, so 0 is the one value that changes on a round trip.
TEST_F(PlaylistControlsModelTest, TheStoredChangeRoundTripsThroughAmountAndDirection) {
    struct Case {
        std::int16_t stored;
        std::int64_t amount;
        bool decreasing;
        std::int16_t saved;
    };
    for (const Case c : {Case{-10, 10, true, -10}, Case{0, 5, false, 5}, Case{12, 12, false, 12},
                         Case{-1000, 1000, true, -1000}}) {
        SCOPED_TRACE(c.stored);
        gig->setBpmChangeValue(c.stored);
        PlaylistControlsModel model(gig, {});
        EXPECT_EQ(model.bpmChange(), c.amount);
        EXPECT_EQ(model.bpmChangeIsNegative(), c.decreasing);
        model.saveSettings();
        EXPECT_EQ(gig->bpmChangeValue(), c.saved);
    }
}

// The keypad opens on the field's current value. The entered number becomes at least 1. A minimum
// entered above the maximum pushes the maximum to one above it, for example 150 against 120 gives
// 151. A maximum entered below the minimum pulls the minimum to one below it, but not under 1, for
// example 60 against 100 gives 59, and 1 against 5 gives 1 and 1. Equal values are left as they
// are.
TEST_F(PlaylistControlsModelTest, EachBoundaryEditKeepsThePairInOrder) {
    struct Case {
        const char* what;
        std::int64_t min, max;  // before the edit
        Field field;
        std::int64_t entered;
        std::int64_t wantMin, wantMax;
    };
    const Case cases[] = {
        {"minimum 0 becomes 1", 50, 200, Field::boundaryMin, 0, 1, 200},
        {"minimum above the maximum pushes it up", 50, 120, Field::boundaryMin, 150, 150, 151},
        {"maximum 0 pulls the minimum down to 1", 5, 200, Field::boundaryMax, 0, 1, 1},
        {"maximum below the minimum pulls it down", 5, 200, Field::boundaryMax, 1, 1, 1},
        {"maximum below a larger minimum", 100, 200, Field::boundaryMax, 60, 59, 60},
        {"equal boundaries stay", 150, 200, Field::boundaryMin, 200, 200, 200},
        {"negative minimum", 50, 200, Field::boundaryMin, -20, 1, 200},
        {"minimum 200 against maximum 150 from the keypad", 50, 150, Field::boundaryMin, 200, 200, 201},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setExtra(tempo_boundary_lower_limit, Value(c.min));
        setExtra(tempo_boundary_upper_limit, Value(c.max));
        PlaylistControlsModel model(gig, {});
        PlaylistControlsPanel::beginEditingBoundary(model, c.field);
        EXPECT_TRUE(model.isShowingNumberPicker());
        EXPECT_EQ(PlaylistControlsPanel::keypadInitialText(model),
                  std::to_string(c.field == Field::boundaryMin ? c.min : c.max));
        // Completing closes the picker but leaves `activeField` set to the field that was edited.
        PlaylistControlsPanel::keypadCompleted(model, c.entered);
        EXPECT_FALSE(model.isShowingNumberPicker());
        EXPECT_EQ(model.activeField, c.field);
        EXPECT_EQ(model.tempoBoundaryMin(), c.wantMin);
        EXPECT_EQ(model.tempoBoundaryMax(), c.wantMax);
    }
}

// Crossed limits are corrected neither on load nor on save; only an edit through the keypad
// reorders them.
TEST_F(PlaylistControlsModelTest, LoadedLimitsOutOfOrderStaySoUntilEditedAndAreSavedSo) {
    setExtra(tempo_boundary_lower_limit, Value(120));
    setExtra(tempo_boundary_upper_limit, Value(100));
    PlaylistControlsModel model(gig, {});
    EXPECT_EQ(model.tempoBoundaryMin(), 120);
    EXPECT_EQ(model.tempoBoundaryMax(), 100);
    model.saveSettings();
    EXPECT_EQ(gig->tempoBoundaryLowerLimit(), 120);
    EXPECT_EQ(gig->tempoBoundaryUpperLimit(), 100);
}

// The picker is opened without choosing a field. The keypad then starts from "0", and the entered
// 80 is written to neither boundary.
TEST_F(PlaylistControlsModelTest, AKeypadWithNoActiveFieldWritesNothingAndStartsFromZero) {
    PlaylistControlsModel model(gig, {});
    model.isShowingNumberPicker = true;
    EXPECT_EQ(PlaylistControlsPanel::keypadInitialText(model), "0");
    PlaylistControlsPanel::keypadCompleted(model, 80);
    EXPECT_FALSE(model.isShowingNumberPicker());
    EXPECT_EQ(model.tempoBoundaryMin(), 50);
    EXPECT_EQ(model.tempoBoundaryMax(), 200);
}

// With auto-advance off, continue-playing is saved as false even though the switch is on. With
// looping off, loop number 0 replaces both the stored 7 and the model's 12, while the
// loop-number-enabled flag is still written as true.
TEST_F(PlaylistControlsModelTest, SavingWritesWhatTheSwitchesMeanNotWhatTheyHold) {
    gig->setAutoAdvanceLoopNumberValue(7);
    PlaylistControlsModel model(gig, {});
    model.autoAdvance = false;
    model.playWhenAdvancing = true;
    model.setlistLoopingEnabled = false;
    model.loopNumber = 12;
    model.saveSettings();
    EXPECT_FALSE(gig->autoAdvanceContinuePlayingValue());
    EXPECT_EQ(gig->autoAdvanceLoopNumberValue(), 0);
    EXPECT_TRUE(gig->autoAdvanceLoopNumberEnabledValue());

    PlaylistControlsModel again(gig, {});
    again.autoAdvance = true;
    again.setlistLoopingEnabled = true;
    // A negative loop number with looping on is clamped to 0 in the model and in the store; 12
    // then goes through unchanged.
    again.loopNumber = -3;
    again.saveSettings();
    EXPECT_EQ(again.loopNumber(), 0);
    EXPECT_EQ(gig->autoAdvanceLoopNumberValue(), 0);
    again.loopNumber = 12;
    again.saveSettings();
    EXPECT_EQ(gig->autoAdvanceLoopNumberValue(), 12);
}

// Every setting is changed, then saved once. Jump action `jumpToSectionStart` is stored as 2,
// `reverseThenStop` as 5, and a decrease of 10 as -10.
TEST_F(PlaylistControlsModelTest, SavingWritesEverySettingAndTellsTheLibraryOnce) {
    setExtra("someoneElses", Value("kept"));
    gig->setDateModified(Date(0));
    int dismissed = 0;
    PlaylistControlsModel model(gig, [&] { ++dismissed; });
    // Written elsewhere while the sheet is open: the sheet's copy wins.
    setExtra("meanwhile", Value(1));
    model.autoAdvance = true;
    model.playWhenAdvancing = true;
    model.playSoundWhenAdvancing = true;
    model.playSoundWhenLooping = true;
    model.voiceCue34 = true;
    model.autoVoiceCue = true;
    model.cue1Bar = true;
    model.jumpAction = PlaylistJumpAction::jumpToSectionStart;
    model.setlistLoopingEnabled = true;
    model.loopNumber = 3;
    model.bpmChangeEnabled = true;
    model.bpmChange = 10;
    model.bpmChangeIsNegative = true;
    model.usePercent = true;
    model.tempoBoundaryEnabled = true;
    model.usePercentForBoundary = true;
    model.tempoBoundaryMin = 80;
    model.tempoBoundaryMax = 120;
    model.tempoBoundaryActionType = BoundaryPassedActionType::reverseThenStop;
    model.countInReps = 2;
    // Changing the model's fields writes nothing until `saveSettings`.
    EXPECT_EQ(saves, 0);
    model.saveSettings();

    EXPECT_EQ(saves, 1);
    // The callback passed to the constructor runs once per save.
    EXPECT_EQ(dismissed, 1);
    EXPECT_TRUE(gig->autoAdvanceValue());
    EXPECT_TRUE(gig->autoAdvanceContinuePlayingValue());
    EXPECT_TRUE(gig->shouldPlaySoundWhenAutoAdvancing());
    EXPECT_TRUE(gig->shouldPlaySoundWhenLooping());
    EXPECT_TRUE(gig->shouldCueVoice34());
    EXPECT_TRUE(gig->shouldPlayAutoVoiceCueWhenAdvancing());
    EXPECT_TRUE(gig->shouldCue1BarAhead());
    EXPECT_EQ(gig->jumpAction(), 2);
    EXPECT_TRUE(gig->autoAdvanceLoopingEnabledValue());
    EXPECT_EQ(gig->autoAdvanceLoopNumberValue(), 3);
    EXPECT_TRUE(gig->bpmChangeEnabledValue());
    EXPECT_EQ(gig->bpmChangeValue(), -10);
    EXPECT_TRUE(gig->shouldUsePercentageChange());
    EXPECT_TRUE(gig->tempoBoundaryIsEnabled());
    EXPECT_TRUE(gig->boundaryCheckWithPercentage());
    EXPECT_EQ(gig->tempoBoundaryLowerLimit(), 80);
    EXPECT_EQ(gig->tempoBoundaryUpperLimit(), 120);
    EXPECT_EQ(gig->tempoBoundaryActionType(), 5);
    EXPECT_EQ(gig->countInReps(), 2);
    const Dictionary& extras = gig->dictionaryOfExtraProperties();
    EXPECT_EQ(extras.at("someoneElses").toString(), "kept");
    // "someoneElses" was stored before the model was made and survives the save; "meanwhile" was
    // written afterwards and is gone.
    EXPECT_EQ(extras.count("meanwhile"), 0u);
    ASSERT_TRUE(gig->dateModified());
    // The modified date is moved forward from 0 by the save.
    EXPECT_GT(gig->dateModified()->timeIntervalSinceReferenceDate, 0.0);

    // The store's save runs on the main queue.
    EXPECT_TRUE(view->hasChanges());
    // The save only reaches the store when the main queue's pending work runs, so the context
    // stays changed until then.
    mainQueue->runPending();
    EXPECT_FALSE(view->hasChanges());
}

// One model is edited but never saved. The other is built from a plain reference, and its save
// writes nothing. Nothing about the playlist changes, yet each model logs one line when it goes
// away.
TEST_F(PlaylistControlsModelTest, MakingAModelWritesNothingAndItsEndIsLogged) {
    gig->setDateModified(Date(0));
    setExtra("someoneElses", Value("kept"));
    const std::string extrasBefore = gig->onlineDescription();
    {
        PlaylistControlsModel model(gig, {});
        model.autoAdvance = true;
        model.tempoBoundaryMin = 0;
        // The test expects a model made from the playlist itself, without a callback, to write
        // nothing even when `saveSettings` is called.
        PlaylistControlsModel readOnly(*gig);
        readOnly.saveSettings();
    }
    EXPECT_FALSE(gig->autoAdvanceValue());
    EXPECT_EQ(gig->onlineDescription(), extrasBefore);
    EXPECT_EQ(gig->dateModified()->timeIntervalSinceReferenceDate, 0.0);
    EXPECT_EQ(saves, 0);
    // Two models were made in the block above, so two log lines are expected.
    EXPECT_EQ(linesStartingWith("PlaylistControlsModel deinitialized").size(), 2u);
}

}  // namespace
}  // namespace tickora::testing
