// How the loaded preset ends (repeats, the preset timer, looping), its sound
// pickers, its mute buttons and its time signature, set from the main screen.
#include <gtest/gtest.h>

#include "LineModelsFixture.h"
#include "main/state/TKState.h"

using namespace tickora;
using namespace tickora::testing;

// Gives the tests short access to two parts of the main screen model: repeats and timers, and
// sounds and mutes. The fixture supplies the rest: the preset builders, the recording ports
// (lines, editors), the store snapshot st() and the main queue.
class LineSettingsTest : public LineModelsFixture {
  protected:
    RepeatsAndTimers& repeats() { return m().repeats(); }
    LineSoundsAndMutes& sounds() { return m().sounds(); }
};

TEST_F(LineSettingsTest, RepeatsTheTimerAndLoopingExcludeEachOther) {
    auto p = loadPreset();
    // A timer is set first, so the next line shows that setting repeats clears it: 300 s becomes
    // 0, repeats become 4, and the store's first slot reads 4 without a queue run.
    p->setTimerStartSecondsValue(300);
    repeats().setRepeatsWithValue(4);
    EXPECT_EQ(p->repeatsValue(), 4);
    EXPECT_EQ(p->timerStartSecondsValue(), 0);
    EXPECT_EQ(st().repeats[0], 4);

    // The timer page's result: 2 min 5 s with the alarm on, the repeats gone.
    repeats().callCountDownTimer();
    // The timer page answers through a completion kept by the editors port, so check it exists
    // before calling it; calling an empty std::function throws.
    ASSERT_TRUE(editors.presetTimerDone);
    // This result leads to alarm state 2, alarm sound 7 and a 125 s timer, and it clears the
    // repeats.
    editors.presetTimerDone({false, true, 7, 125});
    // The completion's effects are checked only after the main queue runs, so the preset is
    // changed by queued work.
    mainQueue->runPending();
    EXPECT_EQ(p->timerStartSecondsValue(), 125);
    EXPECT_EQ(p->repeatsValue(), 0);
    EXPECT_EQ(p->countDownAlarmState(), 2);
    EXPECT_EQ(p->countDownAlarmSoundIndex(), 7);

    // Looping clears both the timer and the repeats, and sets the store's remaining repeats to the
    // endless constant.
    repeats().tellCurrentPresetToLoop();
    EXPECT_EQ(p->timerStartSecondsValue(), 0);
    EXPECT_EQ(p->repeatsValue(), 0);
    EXPECT_EQ(st().repeatsRemaining[0], RepeatsAndTimers::kEndlessRepeatsRemaining);
}

TEST_F(LineSettingsTest, TheRepeatsPickerIsTheKeypadAndAPlaylistItemLeavesPlaylistModeInstead) {
    auto p = loadPreset();
    repeats().repeatsButtonTouched();
    ASSERT_TRUE(lines.keypad);
    EXPECT_EQ(lines.keypad->title, "Repeats");
    EXPECT_EQ(lines.keypad->calledBy, kTempoCallerRepeatsPicker);
    TempoEntryResult result;
    result.tempo = 6;
    result.closeTempoWindow = true;
    // Calls the completion as the keypad would: tempo 6 becomes the repeats, and closeTempoWindow
    // makes the screen dismiss the keypad.
    lines.keypad->completionBlock(result);
    EXPECT_EQ(p->repeatsValue(), 6);
    EXPECT_TRUE(lines.called("dismissTempoEntry"));

    // Either control, with a playlist item loaded, leaves playlist mode and opens nothing.
    lines.keypad.reset();
    // Both controls go through the same steps by pointer to member. Each pass loads the playlist
    // item again because the previous pass left playlist mode.
    for (auto control : {&RepeatsAndTimers::repeatsButtonTouched, &RepeatsAndTimers::callCountDownTimer}) {
        app().loadSetlistSong(item(preset("Verse")));
        mainQueue->runPending();
        // Earlier editor calls are cleared so that the check below sees only what this control
        // did.
        editors.calls.clear();
        (repeats().*control)();
        EXPECT_TRUE(editors.calls.empty());
    }
    EXPECT_FALSE(lines.keypad);
    EXPECT_FALSE(app().isSetlistLoaded());  // the item's preset plays as a regular preset
}

// Both number pickers offer "Loop" (value 0, endless) and no tempo words: a
// tempo word would set a count of repetitions to a tempo.
TEST_F(LineSettingsTest, TheNumberPickersOfferLoopAndNoTempoWords) {
    auto p = loadPreset();
    p->setRepeatsValue(5);
    // SCOPED_TRACE labels any failure in the loop with the caller type it came from.
    for (const std::int64_t type : {kTempoCallerRepeatsPicker, kTempoCallerShuffleLockRepetitions}) {
        SCOPED_TRACE(type);
        lines.keypad.reset();
        repeats().showNumberPickerForType(type);
        ASSERT_TRUE(lines.keypad);
        EXPECT_EQ(lines.keypad->extraKey(), TempoEntryExtraKey::loopForever);
        EXPECT_EQ(lines.keypad->extraKeyTitle(), "Loop");
        EXPECT_FALSE(lines.keypad->classicalSelectorVisible());
        EXPECT_FALSE(lines.keypad->millisecondsVisible());
    }
    // "Loop" on the repeats picker: value 0, the preset repeats without end.
    repeats().showNumberPickerForType(kTempoCallerRepeatsPicker);
    TempoEntryResult loop;
    loop.tempo = 0;
    // A completion with tempo 0 is the value the Loop key stands for on this picker.
    lines.keypad->completionBlock(loop);
    EXPECT_EQ(p->repeatsValue(), 0);
    EXPECT_TRUE(p->isLooping());
}

TEST_F(LineSettingsTest, NestedTupletModeBlocksTheTimeSignaturePickerUntilDisabled) {
    auto p = loadPreset();
    // Three multiplier components on the loaded preset are enough for the time signature button to
    // show the nested tuplet alert.
    app().currentlyLoadedPresetTupletMultiplierComponents = Array{Value(3), Value(2), Value(4)};
    sounds().timeSigButtonTouched(0);
    ASSERT_EQ(lines.alerts.size(), 1u);
    const auto& alert = lines.alerts[0];
    EXPECT_EQ(alert.title, "Nested Tuplet Mode");
    ASSERT_EQ(alert.actions.size(), 2u);
    EXPECT_EQ(alert.actions[0].title, "Cancel");
    EXPECT_EQ(alert.actions[1].title, "Disable");
    // While the alert is up, no picker has been opened.
    EXPECT_TRUE(editors.calls.empty());

    // Running the Disable handler resets the multiplier type to 0. After that, the same button
    // opens the 4/4 picker.
    alert.actions[1].handler();
    EXPECT_EQ(p->tempoMultiplierType(), 0);
    sounds().timeSigButtonTouched(0);
    EXPECT_TRUE(editors.called("timeSignaturePicker 0 4/4"));
}

TEST_F(LineSettingsTest, Rhythm1sTimeSignatureGoesToRhythm2WithoutReplacingItsPattern) {
    auto p = loadPreset();
    // Rhythm 2 gets its own pattern of two groups of three, so any replacement would show in its
    // rate list.
    setBeats(*p->met1(), {3, 3});
    const auto rhythm2 = integersOf(p->met1()->rateList());
    // Arguments are top, bottom and the rhythm's index. Rhythm 1 becomes the default 3/4 bar;
    // rhythm 2 takes only the top number.
    sounds().timeSigPickerDidFinish(3, 4, 0);
    EXPECT_EQ(p->met0()->timeSignatureTopValue(), 3);
    EXPECT_EQ(p->met1()->timeSignatureTopValue(), 3);
    EXPECT_EQ(p->met0()->numberOfNoteGroups(), 3u);  // the default bar of 3/4
    EXPECT_EQ(integersOf(p->met1()->rateList()), rhythm2);

    // Rhythm 2's own picker asks whether to replace its pattern.
    sounds().timeSigPickerDidFinish(5, 8, 1);
    ASSERT_EQ(lines.alerts.size(), 1u);
    EXPECT_EQ(lines.alerts[0].message, "Do you want to replace Seq2 with a rhythm in 5/8?");
    EXPECT_EQ(lines.alerts[0].actions[0].title, "Create Rhythm");
    EXPECT_EQ(lines.alerts[0].actions[1].title, "Just Change Time Signature");
}

TEST_F(LineSettingsTest, MutingSilencesBothLinesAndUnmutingBringsBackOnlyLinesWithStickings) {
    auto p = loadPreset();
    sounds().muteTouched(0);
    mainQueue->runPending();
    EXPECT_TRUE(p->met0()->isDisabled());
    EXPECT_EQ(st().lineVolumeA[slot(0)], 0);
    EXPECT_TRUE(lines.muteSelected[0]);

    // Unmuting brings line A back to 100. Line B stays at 0 because its sticking line is empty.
    sounds().muteTouched(0);  // sticking line B is empty
    mainQueue->runPending();
    EXPECT_EQ(p->met0()->countMainVolumeLevelValue(), 100);
    EXPECT_EQ(p->met0()->countMainVolumeLevelBValue(), 0);
    EXPECT_EQ(st().lineVolumeA[slot(0)], 100);
    EXPECT_FALSE(lines.muteSelected[0]);
}

TEST_F(LineSettingsTest, ARhythmWithoutSoundButtonsGetsTheSingleSoundPickerWhoseSoundIsHeardAtOnce) {
    auto p = loadPreset();
    // Precondition: rhythm 1 has no sound buttons, so the single picker is the one expected.
    ASSERT_TRUE(p->met0()->soundButtonsUsed().empty());
    sounds().showSoundPickerFor(1);
    EXPECT_TRUE(editors.called("singleSoundPicker 1"));
    // The chosen sound is applied at once to sticking letter 3 in both the preset and the store,
    // with no reload.
    editors.soundChosen({"cowbell", 41});
    EXPECT_EQ(p->met0()->soundIndexForStickingLetter(3), 41);
    EXPECT_EQ(st().soundRoles[slot(0)][3].soundIndex, 41);

    // Once a custom rudiment gives line A stickings, the same call opens the full picker instead.
    p->met0()->setCustomRudimentA(Value(arrayOf({1, 2})));
    sounds().showSoundPickerFor(1);
    EXPECT_TRUE(editors.called("fullSoundPicker 1"));
}

TEST_F(LineSettingsTest, APickerOpenedWhileANonLoopingItemPlaysTurnsItIntoALoopingPreset) {
    auto source = preset("Verse");
    source->setRepeatsValue(2);
    app().loadSetlistSong(item(source));
    mainQueue->runPending();
    // Playing is set directly through TKState and reset at the end, so later tests do not start in
    // the playing state.
    TKState::setIsPlayingTo(true);
    sounds().showSoundPickerFor(0);
    EXPECT_FALSE(app().isSetlistLoaded());
    // Repeats of 0 mean the loaded preset now loops.
    EXPECT_EQ(app().repeats(), 0);
    EXPECT_TRUE(editors.called("fullSoundPicker 0"));
    TKState::setIsPlayingTo(false);
}
