// The engine's events as the main screen answers them: the end of an item that
// auto-advances (rendered, to the frame), the end of one that stops with its
// alarm, a waiting tempo, and the playlist transport's cues.
#include <gtest/gtest.h>

#include "MainViewFixture.h"
#include "RenderTestSupport.h"
#include "engine/SampleBanks.h"

using namespace tickora;
using namespace tickora::testing;

class CycleEventsTest : public MainViewFixture {
  protected:
    void SetUp() override {
        MainViewFixture::SetUp();
        loadGeneratedSamples(*banks);
        engine.state().masterVolume = 0.7f;
        engine.state().panPositions[0] = 0.0f;
        mvc->loader().setStaticSounds(*banks);
        mvc->setDelegate(&library);
    }

    // Rhythm 1: `notes` clicks across a bar of 4/4, repeated `repeats` times (0: endless).
    Preset::Ptr clicks(const std::string& name, std::int16_t tempo, std::int64_t notes,
                       std::int16_t repeats) {
        auto p = preset(name, tempo);
        p->setRepeatsValue(repeats);
        auto line = p->met0();
        line->setRateList(Value(Array{Value(notes)}));
        line->setRateListNoteRates(Value(Array{Value(16)}));
        line->setDefaultSoundToIndex(kClickSoundIndex);
        line->setCountMainVolumeLevelValue(100);
        line->changeVolForStickingLetters({9, 10, 11, 12, 13, 14, 15, 16}, 0);
        return p;
    }

    std::unique_ptr<engine::SampleBanks> banks = std::make_unique<engine::SampleBanks>();
};

TEST_F(CycleEventsTest, AnItemThatAutoAdvancesHandsOverAtTheCycleBoundaryWithoutStopping) {
    const double bpm = 120;
    auto first = item(clicks("Four", 120, 4, 2), "Gig");
    auto second = SetlistSong::createNewSetlistSongFor(first->setlist(), clicks("Three", 120, 3, 0), -1);
    int stops = 0;
    auto stopped = observe(kNC_TickoraStopped, [&](const Notification&) { ++stops; });
    // As the library does: near the end of the item it loads the next one, which
    // waits in the spare holder.
    library.onAboutToReachEndOfLastPattern = [&] { app().loadSetlistSong(second); };

    app().loadSetlistSong(first);
    mainQueue->runPending();
    app().playCalledByAutoAdvance = true;
    transport().start();
    mvc->updateAutoAdvanceContinuePlaying(true);
    const auto out = play(6.0);

    EXPECT_TRUE(st().isPlaying);
    EXPECT_TRUE(TKState::isPlaying());
    EXPECT_EQ(stops, 0);
    EXPECT_EQ(st().currentHolder(), 1);
    EXPECT_EQ(std::count(library.calls.begin(), library.calls.end(), "aboutToReachEndOfLastPattern"), 1);
    EXPECT_EQ(app().currentlyLoadedSetlistSong, second);

    // Two bars of four, then the three of the next item from the boundary on.
    const double boundary = frameOf(8, bpm);
    std::vector<double> expected;
    for (int beat = 0; beat < 8; ++beat) expected.push_back(frameOf(beat, bpm));
    for (int note = 0; boundary + frameOf(note * 4.0 / 3.0, bpm) < 6 * 44100.0 - 2205; ++note)
        expected.push_back(boundary + frameOf(note * 4.0 / 3.0, bpm));
    const auto found = onsetsIn(out, 0);
    ASSERT_EQ(found.size(), expected.size());
    const std::int64_t leadIn = found[0];
    for (std::size_t i = 0; i < found.size(); ++i)
        EXPECT_NEAR(double(found[i] - leadIn), expected[i], 1.0) << "onset " << i;
}

TEST_F(CycleEventsTest, AnItemThatDoesNotAdvanceStopsAtItsEndAndSoundsItsQueuedAlarm) {
    auto p = clicks("Twice", 120, 4, 2);
    p->updateCountDownAlarmStateTo(2);  // on
    p->setCountDownAlarmSoundIndex(1);  // the singing bowl
    app().loadPreset(p);
    mainQueue->runPending();
    transport().toggleStartStop();
    play(4.5);

    EXPECT_FALSE(st().isPlaying);
    EXPECT_FALSE(TKState::isPlaying());
    EXPECT_FALSE(transport().bulkJobHeld());
    EXPECT_TRUE(mvc->alarm().isSounding());
    EXPECT_DOUBLE_EQ(screen.overlayAlpha, 0.7);
    EXPECT_FALSE(app().timerIsWaitingToPlay);
    // The two bars were played and logged.
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0]->secondsValue(), 4);

    // The alarm loops over the silent metronome until the overlay is tapped.
    const auto ringing = play(5.0);
    EXPECT_LT(std::count(ringing.end() - 44100, ringing.end(), 0.0f), 44100);
    mvc->alarm().dismissTimerSound();
    EXPECT_FALSE(mvc->alarm().isSounding());
    EXPECT_DOUBLE_EQ(screen.overlayAlpha, 0.0);
    play(0.1);
    const auto after = play(1.0);
    EXPECT_EQ(std::count(after.begin(), after.end(), 0.0f), std::ptrdiff_t(after.size()));
}

TEST_F(CycleEventsTest, APlaylistThatContinuesQueuesNoAlarm) {
    auto source = clicks("Item", 120, 4, 1);
    source->updateCountDownAlarmStateTo(2);
    auto playlistItem = item(source, "Gig");
    playlistItem->setlist()->setAutoAdvanceContinuePlayingValue(true);
    app().loadSetlistSong(playlistItem);
    mainQueue->runPending();
    app().playCalledByAutoAdvance = true;
    mvc->cycleEvents().aboutToReachEndOfRatesList();
    EXPECT_FALSE(app().timerIsWaitingToPlay);
    EXPECT_EQ(library.calls, (std::vector<std::string>{"aboutToReachEndOfLastPattern"}));

    app().playCalledByAutoAdvance = false;
    mvc->cycleEvents().aboutToReachEndOfRatesList();
    EXPECT_TRUE(app().timerIsWaitingToPlay);
}

TEST_F(CycleEventsTest, AWaitingTempoIsAnnouncedAtTheNextCycleStart) {
    loadPreset();
    mvc->cycleEvents().newCycleStarted();
    mainQueue->runPending();
    EXPECT_FALSE(screen.called("hideTempoHUDs"));
    app().tempoWaitingToBeSet = true;
    mvc->cycleEvents().newCycleStarted();
    mainQueue->runPending();
    EXPECT_TRUE(screen.called("hideTempoHUDs"));
    EXPECT_FALSE(app().tempoWaitingToBeSet);
    EXPECT_TRUE(mvc->properties().dateLastPlayedOrChangedTempo.has_value());
}
