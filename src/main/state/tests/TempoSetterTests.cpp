// The tempo setter over the real global state, loader and engine: where a tempo
// is stored for each caller, when it applies at once and when it waits for the
// next cycle, the playlist's cases, the keypad's results, nudges, taps and the
// set-tempo notification.
#include <gtest/gtest.h>

#include "TempoSetterFixture.h"

using namespace tickora;
using namespace tickora::testing;

class TempoSetterTest : public TempoSetterFixture {};

// A zero tempo is ignored for both callers, even with a decimal part of 5; a real value afterwards
// proves the setter still works and that its first timing call is the practice-log entry.
TEST_F(TempoSetterTest, ATempoOfZeroChangesNothingAndPostsNothing) {
    auto p = loadPreset(120);
    setter->setTempoWithValue(0, kTempoCallerMainScreen, 5);
    setter->setTempoWithValue(0, kTempoCallerLibrary, 0);
    EXPECT_EQ(tempoUpdatedPosts, 0);
    EXPECT_TRUE(timing->calls.empty());
    EXPECT_EQ(p->tempoValue(), 120);
    EXPECT_EQ(app().tempoBeingUsed, 120);

    setter->setTempoWithValue(96, kTempoCallerMainScreen, 5);
    EXPECT_EQ(tempoUpdatedPosts, 1);
    EXPECT_EQ(p->tempoValue(), 96);
    EXPECT_EQ(p->tempoDecimalValue(), 5);
    EXPECT_EQ(app().tempoBeingUsedDecimalPortion, 5);
    EXPECT_EQ(timing->calls.front(), "addToPracticeLog");
    EXPECT_TRUE(st().logAfterMinimumSeconds);
}

// 300 BPM gives 60 / 300 = 0.2 seconds per beat. The noted call carries the old tempo 120 as
// `previous`, and nothing is staged or shown.
TEST_F(TempoSetterTest, WhileStoppedEveryChangeAppliesAtOnceWhateverItsSize) {
    loadPreset(120);
    setter->setTempoWithValue(300, kTempoCallerMainScreen, 0);
    EXPECT_EQ(app().tempoBeingUsed, 300);
    EXPECT_EQ(st().tempo[0], 300.0f);
    EXPECT_FLOAT_EQ(st().secondsPerBeat[0], 0.2f);
    EXPECT_FALSE(st().timingIsStaged());
    EXPECT_FALSE(app().tempoWaitingToBeSet);
    EXPECT_TRUE(timing->called("computeMetronomeTimingForHolder 120"));
    EXPECT_TRUE(display.hudsShown.empty());
}

TEST_F(TempoSetterTest, WhilePlayingANudgeOrAChangeSoonAfterTheStartAppliesAndOtherChangesWait) {
    struct Case {
        std::optional<double> secondsSinceStart;
        std::int64_t to;
        bool waits;
    };
    // From 120 after two minutes, 121 and 119 apply while 122 and 60 wait; at 59 seconds, or with
    // no mark at all, even 160 applies.
    const Case cases[] = {
        {120.0, 121, false}, {120.0, 119, false}, {120.0, 122, true},
        {120.0, 60, true},   {59.0, 160, false},  {std::nullopt, 160, false},  // no date: as if just started
    };
    for (const auto& c : cases) {
        loadPreset(120);
        playingFor(0);
        // `playingFor(0)` set a mark, so it is cleared first to let the nullopt case run with no
        // mark.
        timing->lastRecalc.reset();
        if (c.secondsSinceStart) timing->lastRecalc = MonotonicClock::now() - *c.secondsSinceStart;
        display.hudsShown.clear();
        setter->setTempoWithValue(c.to, kTempoCallerMainScreen, 0);
        EXPECT_EQ(app().tempoWaitingToBeSet, c.waits) << c.to;
        // A waiting change is staged for the next cycle and not for now, so both engine flags are
        // checked together.
        EXPECT_EQ(st().timingIsStaged() && !st().timingStagedNow(), c.waits) << c.to;
        EXPECT_EQ(timing->called("stageTempoForNextCycle"), c.waits) << c.to;
        EXPECT_EQ(display.hudsShown.size(), c.waits ? 1u : 0u) << c.to;
        // The flag is cleared by hand so that each case starts with no change waiting.
        engine.stopPlayback();
        app().tempoWaitingToBeSet = false;
    }
}

// From 120, 121 is a one-step change: it is staged for now with the old tempo passed on, and is
// installed on an ordinary frame before the 130 jump.
TEST_F(TempoSetterTest, AQueuedTempoTakesEffectAtTheCycleStartAndOpensANewWindowForChanges) {
    loadPreset(120);
    playingFor(120.0);
    setter->setTempoWithValue(121, kTempoCallerMainScreen, 0);
    EXPECT_TRUE(st().timingStagedNow());
    EXPECT_TRUE(timing->called("computeMetronomeTimingForHolder 120"));
    st().installStagedTiming(false);  // the callback's next frame

    setter->setTempoWithValue(130, kTempoCallerMainScreen, 0);
    ASSERT_EQ(display.hudsShown,
              std::vector<std::string>{"Waiting for new cycle / To change tempo immediately hit stop"});
    EXPECT_EQ(st().tempo[0], 130.0f);  // the holder's figure; its timing waits
    // The timing still runs at 121, i.e. 60 / 121 ≈ 0.496 seconds per beat, while 130 waits.
    EXPECT_FLOAT_EQ(st().secondsPerBeat[0], 60.0f / 121.0f);

    // A cycle start the callback reported before the tempo was staged changes nothing.
    setter->newCycleStarted();
    EXPECT_TRUE(app().tempoWaitingToBeSet);
    EXPECT_FALSE(timing->called("markThatTempoRecalcHappened"));

    ASSERT_TRUE(st().installStagedTiming(true));  // the callback's cycle start
    EXPECT_FLOAT_EQ(st().secondsPerBeat[0], 60.0f / 130.0f);
    // The setter's reaction to the cycle start is only checked after the main queue runs, which is
    // when the flag is found cleared and the HUD hidden.
    setter->newCycleStarted();
    mainQueue->runPending();
    EXPECT_FALSE(app().tempoWaitingToBeSet);
    EXPECT_TRUE(timing->called("markThatTempoRecalcHappened"));
    EXPECT_TRUE(display.called("hideHUDs"));

    // Within 60 seconds of that a second jump applies at once.
    mainQueue->advance(10.0);
    setter->setTempoWithValue(150, kTempoCallerMainScreen, 0);
    EXPECT_FALSE(app().tempoWaitingToBeSet);
    EXPECT_TRUE(st().timingStagedNow());
}

// With the lock on, a library tempo moves only the lock value, the manual override and the tempo
// in use; the item's override and its preset keep 100 and 0.
TEST_F(TempoSetterTest, ALibraryTempoWithTheLockOnChangesOnlyTheLockAndTheTempoInUse) {
    auto source = preset("Song", 100);
    auto song = item(source);
    app().loadSetlist(song->setlist());
    app().loadSetlistSong(song);
    auto itemPreset = song->preset();
    app().tempoLockIsOn = true;
    app().manualOverrideTempo = 100;
    setter->setTempoWithValue(140, kTempoCallerLibrary, 5);
    EXPECT_EQ(app().manualOverrideTempo, 140);
    EXPECT_EQ(app().tempoBeingUsed, 140);
    EXPECT_EQ(app().tempoBeingUsedDecimalPortion, 5);
    EXPECT_FLOAT_EQ(song->setlist()->tempoLockValue(), 140.0f);
    EXPECT_EQ(song->overrideTempoValue(), 100);
    EXPECT_EQ(itemPreset->tempoValue(), 100);
    EXPECT_EQ(itemPreset->tempoDecimalValue(), 0);
    EXPECT_EQ(app().currentlyLoadedSetlistSong, song);

    // With the lock off the item takes the tempo.
    app().tempoLockIsOn = false;
    // With the lock off, the item's override takes 90 and its preset takes decimal 25, and the
    // library is told as it would be for a tap.
    setter->setTempoWithValue(90, kTempoCallerLibrary, 25);
    EXPECT_EQ(song->overrideTempoValue(), 90);
    EXPECT_EQ(itemPreset->tempoDecimalValue(), 25);
    EXPECT_EQ(app().tempoBeingUsed, 90);
    EXPECT_TRUE(library.called("tempoUpdatedByTapTempo"));
}

// A swipe while an item is loaded unloads the playlist, makes the item's preset the loaded one and
// writes the tempo into it.
TEST_F(TempoSetterTest, ASwipeOnAPlaylistItemLeavesThePlaylistAndAppliesTheTempoToTheItemsPreset) {
    auto song = item(preset("Song", 100));
    song->setOverrideTempoValue(104);
    app().loadSetlistSong(song);
    auto itemPreset = song->preset();
    app().tempoBeingUsed = 104;
    setter->tempoControlSwipeEndedWithTempo(112);
    mainQueue->runPending();

    EXPECT_EQ(app().currentlyLoadedSetlistSong, nullptr);
    EXPECT_EQ(app().currentlyLoadedPreset(), itemPreset);
    EXPECT_EQ(itemPreset->tempoValue(), 112);
    EXPECT_EQ(app().tempoBeingUsed, 112);
    EXPECT_EQ(display.hudsShown, std::vector<std::string>{"Playlist Off"});
    for (const char* call : {"resetPercentageSlider", "library turnOffTempoLock", "reloadSetlistTableView"})
        EXPECT_TRUE(library.called(call)) << call;
    EXPECT_TRUE(timing->called("updatePreset"));
    EXPECT_TRUE(timing->called("tellCurrentPresetToLoop"));
    // The item's tempo first, then the swiped one.
    EXPECT_EQ(tempoUpdatedPosts, 2);

    // The same tempo again is no change.
    setter->tempoControlSwipeEndedWithTempo(112);
    EXPECT_EQ(tempoUpdatedPosts, 2);
}

TEST_F(TempoSetterTest, NudgesAndJumpsFollowTheirSettings) {
    struct Case {
        std::int64_t nudge, hold;
        bool jump, up;
        std::int64_t from, to;
    };
    // The expected figures pin each pair of settings: step with nudge 0 goes 120 to 126 or 116,
    // nudge 5 goes 120 to 125 and 3 down to 1; jump with hold 0 goes 123 to 130 or 120, hold 1
    // goes 120 to 126 and hold 7 goes 120 to 113.
    const Case cases[] = {
        {0, 0, false, true, 120, 126},  // the next classical mark
        {0, 0, false, false, 120, 116}, {5, 0, false, true, 120, 125}, {5, 0, false, false, 3, 1},  // clamped
        {0, 0, true, true, 123, 130},   {0, 0, true, false, 123, 120}, {0, 1, true, true, 120, 126},
        {0, 7, true, false, 120, 113},
    };
    for (const auto& c : cases) {
        loadPreset(std::int16_t(c.from));
        prefs().defaultTempoNudge = DefaultTempoNudge(c.nudge);
        prefs().defaultTempoNudgeHold = DefaultTempoNudgeHold(c.hold);
        if (c.jump)
            setter->tempoTweakJumpWithDirectionUp(c.up);
        else
            setter->tempoTweakStepWithDirectionUp(c.up);
        EXPECT_EQ(app().tempoBeingUsed, c.to) << c.from << (c.up ? " up" : " down");
    }
}

TEST_F(TempoSetterTest, TheKeypadOpensWithTheTempoInUseAndAppliesItsResult) {
    auto p = loadPreset(120);
    p->updateTempoMultiplierToType(2);
    app().tempoBeingUsedDecimalPortion = 5;
    setter->showTempoControllerWithFirstDigit(9);
    ASSERT_TRUE(display.keypad);
    EXPECT_TRUE(display.called("present popover"));
    auto keypad = display.keypad;
    EXPECT_EQ(keypad->tempoValue, 120);
    EXPECT_EQ(keypad->tempoDecimalPortion, 5);
    EXPECT_EQ(keypad->firstTempoDigit, 9);
    EXPECT_EQ(keypad->multiplierType, 2);
    EXPECT_EQ(keypad->title, "Tempo");
    EXPECT_TRUE(keypad->settingTempoCanLockPage);
    EXPECT_TRUE(keypad->showNoteValueUI);
    EXPECT_TRUE(keypad->turnDoneButtonIntoPlayButton);  // stopped

    int finished = 0;
    ScopedObserver observer(NotificationCenter::defaultCenter(),
                            NotificationCenter::defaultCenter().addObserver(
                                kNCTempoEntryFinished, [&](const Notification&) { ++finished; }));
    // The first digit 9 is already held, so one more key, 6, makes 96; the result also clears the
    // decimal 5.
    keypad->viewDidLoad();
    keypad->tempoDigitClicked(kTempoDigitTag0 + 6);
    keypad->done(TempoEntryModel::Sender::doneKey);
    EXPECT_EQ(app().tempoBeingUsed, 96);
    EXPECT_EQ(p->tempoDecimalValue(), 0);
    EXPECT_EQ(finished, 1);
    // While stopped, Done acts as Play, so the keypad closing also toggles start and stop,
    // dismisses, and drops the setter's reference.
    EXPECT_TRUE(timing->called("toggleStartStop"));
    EXPECT_TRUE(display.called("dismiss"));
    EXPECT_EQ(setter->tempoEntryViewController(), nullptr);
    EXPECT_FALSE(timing->called("initializePreset"));  // the note value stayed
}

TEST_F(TempoSetterTest, AKeypadResultWithANewNoteValueRestartsTheRhythmEvenWhilePlaying) {
    auto p = loadPreset(120);
    playingFor(120.0);
    TempoEntryResult result;
    result.tempo = 80;
    // Multiplier type 1 gives a value of 1.5, and the label "q." appears only after the main queue
    // runs.
    result.multiplierType = 1;
    setter->updateTempoTo(result);
    EXPECT_EQ(p->tempoMultiplierType(), 1);
    EXPECT_FLOAT_EQ(app().tempoMultiplierTypeValue, 1.5f);
    EXPECT_TRUE(timing->called("initializePreset"));
    EXPECT_TRUE(timing->called("resetMetronome"));
    mainQueue->runPending();
    EXPECT_EQ(display.multiplierLabel, "q.");

    // Keeping the note value follows the rule: a jump while playing waits.
    timing->calls.clear();
    // 80 to 100 with the same note value is a jump, and it waits.
    result.tempo = 100;
    setter->updateTempoTo(result);
    EXPECT_TRUE(app().tempoWaitingToBeSet);
    EXPECT_FALSE(timing->called("initializePreset"));
}

TEST_F(TempoSetterTest, TapsAndTheSetTempoNotificationSetTheTempoForTheScreenInFront) {
    loadPreset(120);
    prefs().isTapTempoSoundEnabled = true;
    // Taps 0.6 virtual seconds apart give 60 / 0.6 = 100 BPM.
    for (int tap = 0; tap < 3; ++tap) {
        setter->tempoControlTapped();
        mainQueue->advance(0.6);
    }
    EXPECT_EQ(app().tempoBeingUsed, 100);
    EXPECT_TRUE(timing->called("tap sound"));
    EXPECT_TRUE(display.called("tapTempoActive"));

    // An empty payload, a string and a negative tempo all leave 100; only 88.0 applies.
    setter->handleTempoNotification({kNC_setTempo, nullptr, Value(Dictionary{})});
    setter->handleTempoNotification(
        {kNC_setTempo, nullptr, Value(Dictionary{{"tempo", Value(std::string("fast"))}})});
    setter->handleTempoNotification({kNC_setTempo, nullptr, Value(Dictionary{{"tempo", Value(-40.0)}})});
    mainQueue->runPending();
    EXPECT_EQ(app().tempoBeingUsed, 100);
    setter->handleTempoNotification({kNC_setTempo, nullptr, Value(Dictionary{{"tempo", Value(88.0)}})});
    mainQueue->runPending();
    EXPECT_EQ(app().tempoBeingUsed, 88);

    // From the library page a tap acts on the loaded playlist item.
    auto song = item(preset("Song", 100));
    app().loadSetlistSong(song);
    // With page 2 in front, the tapped 70 goes to the loaded item's override, and the item stays
    // loaded.
    display.page = 2;
    setter->tapTempoDetectedTempo(70);
    mainQueue->runPending();
    EXPECT_EQ(song->overrideTempoValue(), 70);
    EXPECT_EQ(app().currentlyLoadedSetlistSong, song);
}

TEST_F(TempoSetterTest, ATempoSetAfterAStopReplacesOneThatWaitedForACycleStartThatNeverCame) {
    loadPreset(120);
    playingFor(120.0);
    setter->setTempoWithValue(150, kTempoCallerMainScreen, 0);
    ASSERT_TRUE(st().timingIsStaged());
    engine.stopPlayback();
    app().tempoWaitingToBeSet = false;

    // Setting 90 while stopped discards the 150 still staged from before the stop, leaving 60 / 90
    // seconds per beat.
    setter->setTempoWithValue(90, kTempoCallerMainScreen, 0);
    EXPECT_FALSE(st().timingIsStaged());
    EXPECT_FLOAT_EQ(st().secondsPerBeat[0], 60.0f / 90.0f);
    // The next start's first frame is a cycle start: nothing old is left to install there.
    engine.startPlayback();
    EXPECT_FALSE(st().installStagedTiming(true));
    EXPECT_FLOAT_EQ(st().secondsPerBeat[0], 60.0f / 90.0f);
}
