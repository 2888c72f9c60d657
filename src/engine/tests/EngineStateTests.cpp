/*
 * Checks the engine's shared state record on its own: the values a fresh record starts with, how
 * line slots follow the current holder, the guarded switch to a spare holder, staged timing, and
 * what a rewind resets. The last test goes through AudioEngine to see how the volume limit from
 * the settings sets the gain divisor. Each test builds its own record, so nothing carries over
 * from one to the next.
 */
#include <gtest/gtest.h>

#include "engine/AudioEngine.h"
#include "engine/EngineState.h"
#include "platform/DevLog.h"

using namespace tickora::engine;

TEST(EngineState, FreshRecordHasItsInitialValues) {
    tickora::DevLogCapture log;
    ::testing::internal::CaptureStdout();
    EngineState st;
    // The record announces itself in the developer log, never on standard output.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    // The logged text is compared exactly as the constructor writes it, spelling included.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Initialiasation done"});
    for (std::size_t h = 0; h < kHolders; ++h) EXPECT_EQ(st.tempo[h], 120.0f);
    for (std::size_t p = 0; p < kPanChannels; ++p) {
        EXPECT_EQ(st.panPositions[p], 0.5f);
        EXPECT_EQ(st.leftGains[p], 1.0f);
        EXPECT_EQ(st.rightGains[p], 1.0f);
    }
    for (std::size_t s = 0; s < kSlots; ++s) {
        EXPECT_EQ(st.swingType[s], 2);
        EXPECT_EQ(st.timeSignatureTop[s], 1);
        EXPECT_EQ(st.sixteenthsPerBar[s], 1);
        EXPECT_TRUE(st.lineIsEmpty[s]);
        EXPECT_TRUE(st.atPatternStart[s]);
        EXPECT_TRUE(st.tickFlag[s] && st.noteFlag[s] && st.groupStartFlag[s] && st.patternWrapFlag[s]);
    }
    // 15 voices is the 10 general slots plus the 5 choke slots checked just below.
    EXPECT_EQ(st.voices.size(), 15u);
    EXPECT_EQ(st.generalVoiceCount, 10);
    EXPECT_EQ(st.chokeVoiceCount, 5);
    EXPECT_EQ(st.masterVolume, 1.01f);
    EXPECT_EQ(st.gainDivisor, 102.0f);
    EXPECT_EQ(st.channelCount, 0);
}

TEST(EngineState, SlotsFollowTheCurrentHolder) {
    EngineState st;
    EXPECT_EQ(st.getStateMetronome(1, false), 1u);
    EXPECT_EQ(st.getStateMetronome(1, true), 3u);
    st.switchPresetHolder();
    EXPECT_EQ(st.currentHolder(), 1);
    EXPECT_EQ(st.getStateMetronome(0, false), 2u);
    EXPECT_EQ(st.getStateMetronome(0, true), 0u);
    st.switchPresetHolder();
    EXPECT_EQ(st.currentHolder(), 0);
}

TEST(EngineState, BackupSwitchesInOnlyWhenWrittenAndAsked) {
    EngineState st;
    EXPECT_FALSE(st.switchToWaitingBackup());
    // The spare holder is 1 while holder 0 plays. It can switch in only after
    // endBackupWrite(true), and only once.
    const std::size_t spare = st.beginBackupWrite();
    EXPECT_EQ(spare, 1u);
    // While the main thread writes the spare holder, a rewind cannot switch it in.
    EXPECT_FALSE(st.switchToWaitingBackup());
    st.endBackupWrite(true);
    EXPECT_TRUE(st.backupHolderWaiting());
    EXPECT_TRUE(st.switchToWaitingBackup());
    EXPECT_EQ(st.currentHolder(), 1);
    EXPECT_FALSE(st.backupHolderWaiting());
    EXPECT_FALSE(st.switchToWaitingBackup());
}

TEST(EngineState, StagedTimingWaitsForItsMoment) {
    EngineState st;
    HolderTiming timing;
    timing.tempo = 90.0f;
    timing.framesPerSixteenth = 7351;
    st.stageTiming(timing, true);
    // Staged timing waits until the caller passes true. Until then framesPerSixteenth keeps its
    // old value of 0.
    EXPECT_FALSE(st.installStagedTiming(false));
    EXPECT_EQ(st.framesPerSixteenth[0], 0);
    EXPECT_TRUE(st.installStagedTiming(true));
    EXPECT_EQ(st.framesPerSixteenth[0], 7351);
    EXPECT_EQ(st.tempo[0], 90.0f);
    EXPECT_FALSE(st.timingIsStaged());

    // Timing staged for a holder that was switched out is dropped.
    st.stageTiming(timing, false);
    st.switchPresetHolder();
    EXPECT_FALSE(st.installStagedTiming(false));
    EXPECT_EQ(st.framesPerSixteenth[1], 0);
}

TEST(EngineState, RewindReturnsCountersAndRepeats) {
    EngineState st;
    st.repeats[0] = 0;
    st.timerStartSeconds = 2;
    st.frameCounter = 999;
    st.groupIndex[0] = 3;
    st.notesPlayed[0] = 7;
    st.soundRoles[0][4].rotation = 2;
    st.rewind(true, false, true);
    // With repeats at 0, the rewind sets repeatsRemaining to -10.
    EXPECT_EQ(st.repeatsRemaining[0], -10);
    EXPECT_EQ(st.frameCounter, 0);
    EXPECT_EQ(st.groupIndex[0], 0);
    EXPECT_EQ(st.notesPlayed[0], 0);
    EXPECT_EQ(st.noteIndexInPattern[0], -1);
    EXPECT_EQ(st.soundRoles[0][4].rotation, 0);
    // Two timer seconds become 88200 frames, that is 2 × 44100.
    EXPECT_EQ(st.timerFramesRemaining, 88200);

    st.notesPlayed[0] = 5;
    // With the last argument false, the rewind leaves notesPlayed as it was.
    st.rewind(true, false, false);
    EXPECT_EQ(st.notesPlayed[0], 5);
}

TEST(EngineState, AVolumeLimitOfZeroOrLessLeavesTheGainDivisorAsItWas) {
    AudioEngine engine;
    EngineSettings settings;
    settings.volumeLimitingFactor = 2.0f;
    engine.applySettings(settings);
    // A limit of 2 halves the default divisor of 102, giving 51.
    EXPECT_EQ(engine.state().gainDivisor, 51.0f);
    for (float limit : {0.0f, -3.0f}) {
        settings.volumeLimitingFactor = limit;
        engine.applySettings(settings);
        EXPECT_EQ(engine.state().gainDivisor, 51.0f) << limit;
    }
}
