// What the mixer and the line actions change in an offline render with the
// generated sample set, through the main screen's model: a shuffle while
// playing is heard from the rhythm's next cycle on that cycle's first frame, a
// swing change from the next cycle, a pan change from the next callback.
#include <gtest/gtest.h>

#include <cmath>

#include "LineModelsFixture.h"
#include "preferences/PreferenceNotifications.h"

using namespace tickora;
using namespace tickora::testing;

namespace {

constexpr double kBeat120 = kFramesPerMinute / 120;
constexpr double kBar120 = 4 * kBeat120;

// Onsets from the first one, in beats.
std::vector<double> beatsOf(const std::vector<std::int64_t>& onsets) {
    std::vector<double> out;
    for (std::int64_t frame : onsets) out.push_back(double(frame - onsets.front()) / kBeat120);
    return out;
}

}  // namespace

class LineRenderTest : public LineModelsFixture {
  protected:
    void SetUp() override {
        LineModelsFixture::SetUp();
        loadGeneratedSamples(*banks);
        mvc->loader().setStaticSounds(*banks);
        st().masterVolume = 0.7f;
    }
    // Rhythm 1 in clicks at 120 BPM, no count sounds (their lead-in would blur the clicks).
    Preset::Ptr loadClicks(const std::vector<std::int64_t>& notesPerBeat) {
        auto p = preset("Clicks");
        auto line = p->met0();
        setBeats(*line, notesPerBeat);
        line->setDefaultSoundToIndex(kClickSoundIndex);
        line->setCountMainVolumeLevelValue(100);
        line->changeVolForStickingLetters({9, 10, 11, 12, 13, 14, 15, 16}, 0);
        app().loadPreset(p);
        mainQueue->runPending();
        transport().start();
        return p;
    }
    // Renders in callbacks of 512 frames (the offline unit's), keeping every frame.
    void render(double seconds) {
        const auto more = play(seconds, 512.0 / 44100.0);
        out.insert(out.end(), more.begin(), more.end());
    }
    double framesPlayed() const { return double(out.size() / 2); }

    std::unique_ptr<engine::SampleBanks> banks = std::make_unique<engine::SampleBanks>();
    std::vector<float> out;
};

TEST_F(LineRenderTest, AShuffleWhilePlayingIsHeardFromTheRhythmsNextCycleOnItsFirstFrame) {
    auto p = loadClicks({2, 1, 1, 1});
    render(2.6 * kBar120 / 44100);  // into the third bar
    auto& s = m().shuffleLock().shuffleDisplaceSettings();
    s.page = RhythmSoundOrAccent::rhythm;
    s.lockCallingMet = 0;
    m().shuffleLock().shuffleDiceButtonTouched();
    EXPECT_TRUE(lines.called("shuffleHUD 0 \U0001F3B2 Rhythm"));
    EXPECT_TRUE(app().recalcRequiredForMet0);
    render(2.2 * kBar120 / 44100);

    const auto beats = beatsOf(onsetsIn(out, 0));
    const std::vector<double> old{0, 0.5, 1, 2, 3}, shuffled{0, 1, 2, 3, 3.5};
    std::vector<double> expected;
    for (int bar = 0; bar < 4; ++bar)
        for (double b : bar < 3 ? old : shuffled) expected.push_back(4.0 * bar + b);
    ASSERT_GE(beats.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(beats[i] * kBeat120, expected[i] * kBeat120, 1.0) << "note " << i;
    // The screen caught up without loading the preset again, and the heads-up went.
    EXPECT_FALSE(app().recalcRequiredForMet0);
    EXPECT_TRUE(lines.called("hideHUDs"));
    EXPECT_EQ(integersOf(p->met0()->rateList()), (std::vector<std::int64_t>{1, 1, 1, 2}));
}

TEST_F(LineRenderTest, ASwingChangeFromTheMixerIsHeardFromTheNextCycle) {
    loadClicks({2, 2, 2, 2});
    render(0.9 * kBar120 / 44100);  // after the bar's last off-beat
    m().mixer().volumeValueChangedTo(30, kTagRhythm1Swing);
    EXPECT_FLOAT_EQ(st().swingValue[slot(0)], 0.3f);
    render(1.2 * kBar120 / 44100);

    const auto beats = beatsOf(onsetsIn(out, 0));
    ASSERT_GE(beats.size(), 16u);
    // Bar 1 straight; bar 2's off-beats late by one amount, its beats where they were.
    for (std::size_t i = 0; i < 8; ++i) EXPECT_NEAR(beats[i] * kBeat120, i * 0.5 * kBeat120, 1.0) << i;
    const double late = beats[9] * kBeat120 - 4.5 * kBeat120;
    EXPECT_GT(late, 100.0);
    for (std::size_t i = 8; i < 16; ++i) {
        const double straight = double(i) * 0.5 * kBeat120;
        EXPECT_NEAR(beats[i] * kBeat120, i % 2 == 0 ? straight : straight + late, 1.0) << i;
    }
}

TEST_F(LineRenderTest, APanChangeIsHeardFromTheNextCallback) {
    loadClicks({1, 1, 1, 1});
    render(0.9 * kBeat120 / 44100);  // before the second beat
    const std::size_t before = out.size() / 2;
    auto both = onsetsIn(out, 1);
    ASSERT_EQ(both.size(), 1u);  // centred: the first click in the right channel too
    NotificationCenter::defaultCenter().post(
        kNC_panChanged, nullptr,
        Value(Dictionary{{kNC_panItemToUpdate, Value(0)}, {kNC_panValue, Value(0.0)}}));  // hard left
    render(512.0 / 44100);
    render(1.2 * kBeat120 / 44100);
    double right = 0, left = 0;
    for (std::size_t k = before; k < out.size() / 2; ++k) {
        left += std::abs(out[2 * k]);
        right += std::abs(out[2 * k + 1]);
    }
    EXPECT_GT(left, 0.0);
    EXPECT_EQ(right, 0.0);
}
