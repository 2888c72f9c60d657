// Tempo changes heard in an offline render with the generated sample set: after
// two minutes at 120 BPM a nudge to 121 takes effect at once, keeping the play
// position, and a jump to 130 waits with its heads-up message for the next
// cycle start of the bar, where it is heard on the exact frame.
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestSupport.h"
#include "TempoSetterFixture.h"
#include "engine/tests/IgnoredEngineEvents.h"
#include "platform/audio/OfflineAudioOutputUnit.h"

using namespace tickora;
using namespace tickora::testing;

namespace {

// The engine's cycle events as the main screen's handler passes them on.
struct TempoCycleEvents : engine::IgnoredEngineEvents {
    TempoSetter* setter = nullptr;
    int cycleStarts = 0;
    void newCycleStarted() override {
        ++cycleStarts;
        setter->newCycleStarted();
    }
};

}  // namespace

class TempoRenderTest : public TempoSetterFixture {
  protected:
    void SetUp() override {
        TempoSetterFixture::SetUp();
        loadGeneratedSamples(*banks);
        loader->setStaticSounds(*banks);
        engine.state().masterVolume = 0.7f;
        auto unit = std::make_unique<OfflineAudioOutputUnit>(512);
        offline = unit.get();
        engine.useOutputUnit(std::move(unit));
        engine.audioUnitSystemStart();
        events.setter = setter.get();
    }

    // A bar of 4/4 quarters in clicks, without count sounds (their lead-in would blur the click).
    Preset::Ptr clickTrack(std::int16_t tempo) {
        auto p = preset("Click track", tempo);
        auto line = p->met0();
        line->setDefaultSoundToIndex(kClickSoundIndex);
        line->setCountMainVolumeLevelValue(100);
        line->changeVolForStickingLetters({9, 10, 11, 12, 13, 14, 15, 16}, 0);
        return p;
    }
    // Renders `seconds` in slices, the main queue keeping up with the engine's events.
    void play(double seconds, double slice) {
        const auto total = static_cast<std::int64_t>(std::llround(seconds * 44100.0));
        const auto step = static_cast<std::int64_t>(std::llround(slice * 44100.0));
        for (std::int64_t done = 0; done < total;) {
            const std::int64_t n = std::min(step, total - done);
            const auto block = offline->pull(std::size_t(n));
            out.insert(out.end(), block.begin(), block.end());
            done += n;
            mainQueue->advance(double(n) / 44100.0);
            engine.pumpEvents(events);
            mainQueue->runPending();
        }
    }
    std::int64_t framesPlayed() const { return std::int64_t(out.size() / 2); }

    std::unique_ptr<engine::SampleBanks> banks = std::make_unique<engine::SampleBanks>();
    OfflineAudioOutputUnit* offline = nullptr;
    TempoCycleEvents events;
    std::vector<float> out;
};

TEST_F(TempoRenderTest, AfterTwoMinutesANudgeAppliesAtOnceAndAJumpIsHeardAtTheNextCycleStart) {
    const double beat120 = kFramesPerMinute / 120, beat121 = kFramesPerMinute / 121,
                 beat130 = kFramesPerMinute / 130;
    app().loadPreset(clickTrack(120));
    mainQueue->runPending();
    engine.startPlayback();
    timing->markThatTempoRecalcHappened();  // the start
    play(120.3, 1.0);

    // The nudge, a third of the way into a beat.
    const std::int64_t nudgeFrame = framesPlayed();
    prefs().defaultTempoNudge = DefaultTempoNudge(1);
    setter->nudgeTempoUp(true);
    EXPECT_EQ(app().tempoBeingUsed, 121);
    EXPECT_FALSE(app().tempoWaitingToBeSet);
    play(1.9, 0.01);

    // The jump, in the middle of a bar.
    const std::int64_t jumpFrame = framesPlayed();
    display.hudsShown.clear();
    setter->setTempoWithValue(130, kTempoCallerMainScreen, 0);
    EXPECT_TRUE(app().tempoWaitingToBeSet);
    EXPECT_EQ(display.hudsShown,
              std::vector<std::string>{"Waiting for new cycle / To change tempo immediately hit stop"});
    play(6.0, 0.01);
    EXPECT_FALSE(app().tempoWaitingToBeSet);
    EXPECT_TRUE(display.called("hideHUDs"));

    const auto onsets = onsetsIn(out, 0);
    ASSERT_GT(onsets.size(), 250u);
    const std::int64_t leadIn = onsets[0];
    EXPECT_LT(leadIn, 64);
    auto at = [&](std::size_t i) { return double(onsets[i] - leadIn); };

    // Two minutes on the exact grid at 120.
    std::size_t i = 0;
    for (; at(i) < double(nudgeFrame); ++i) EXPECT_NEAR(at(i), i * beat120, 1.0) << "beat " << i;
    // The nudge keeps the place in the beat: what was left of it plays at 121.
    const double left = (i * beat120 - double(nudgeFrame)) / beat120;
    EXPECT_NEAR(at(i), double(nudgeFrame) + left * beat121, 2.0);
    const std::size_t first121 = i;
    // The first downbeat after the jump is where 130 begins (beats count from the start, four to a bar).
    std::size_t downbeat = first121;
    while (at(downbeat) <= double(jumpFrame) || downbeat % 4 != 0) ++downbeat;
    for (std::size_t k = first121; k <= downbeat; ++k)
        EXPECT_NEAR(at(k), at(first121) + double(k - first121) * beat121, 1.0) << "beat " << k;
    for (std::size_t k = downbeat; k < onsets.size(); ++k)
        EXPECT_NEAR(at(k), at(downbeat) + double(k - downbeat) * beat130, 1.0) << "beat " << k;
    EXPECT_GT(onsets.size() - downbeat, 8u);
}
