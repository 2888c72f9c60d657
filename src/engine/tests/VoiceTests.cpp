#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/Voices.h"

using namespace tickora::engine;
using namespace tickora::engine::testing;

namespace {

struct VoiceFixture : ::testing::Test {
    VoiceFixture() {
        st.channelCount = 2;
        st.masterVolume = 1.0f;
        st.isPlaying = true;
    }
    std::vector<double> mixLeft(std::size_t frames) {
        std::vector<double> out;
        for (std::size_t k = 0; k < frames; ++k) out.push_back(scanVoices(st, st.isPlaying, true).left);
        return out;
    }
    EngineState st;
};

}  // namespace

TEST_F(VoiceFixture, FullVolumePeaksAt0942) {
    const auto one = level(0.5f, 1000);
    triggerVoice(st, one.data(), 1000, 100, 0, 0, 0, 0, 0, false, 100);
    const auto left = mixLeft(1);
    EXPECT_NEAR(2 * left[0], 0.942, 0.0005);
    EXPECT_DOUBLE_EQ(left[0], gainAt(100) / 2);
}

TEST_F(VoiceFixture, EveryVoiceFadesOverItsLast220Frames) {
    const auto one = level(0.5f, 1000);
    triggerVoice(st, one.data(), 1000, 100, 0, 0, 0, 0, 0, false, 100);
    const auto left = mixLeft(1001);
    const double g = gainAt(100) / 2;
    EXPECT_DOUBLE_EQ(left[779], g);
    EXPECT_DOUBLE_EQ(left[780], g);  // 220 frames left: still full
    EXPECT_DOUBLE_EQ(left[781], g * 219.0 / 220.0);
    EXPECT_DOUBLE_EQ(left[999], g * 1.0 / 220.0);
    EXPECT_EQ(left[1000], 0.0);

    // A voice shorter than the fade is attenuated from its first frame.
    triggerVoice(st, one.data(), 100, 100, 0, 0, 0, 0, 0, false, 100);
    EXPECT_DOUBLE_EQ(mixLeft(1)[0], g * 100.0 / 220.0);
}

TEST_F(VoiceFixture, EleventhGeneralVoiceStealsTheFirst) {
    std::vector<std::vector<SampleFrame>> samples;
    for (int i = 0; i < 11; ++i) samples.push_back(level(float(i + 1) / 64.0f, 1000));
    for (int i = 0; i < 11; ++i) triggerVoice(st, samples[i].data(), 1000, 100, 0, 0, 0, 0, 0, false, 100);
    EXPECT_EQ(st.voiceSamples[0], samples[10].data());
    EXPECT_EQ(st.nextVoice, 1);
    // Ten voices sound: 11 + 2 + 3 + ... + 10.
    EXPECT_NEAR(mixLeft(1)[0], gainAt(100) * (11 + 54) / 64.0, 1e-9);
}

TEST_F(VoiceFixture, DelayedChokeNoteCutsItsPredecessorOnlyWhenItStarts) {
    const auto a = level(0.25f, 2000), b = level(0.5f, 2000);
    triggerVoice(st, a.data(), 2000, 100, 0, 0, 1, 0, 0, false, 100);
    triggerVoice(st, b.data(), 2000, 100, 500, 0, 1, 0, 0, false, 100);
    EXPECT_EQ(st.voiceSamples[10], a.data());
    const auto left = mixLeft(502);
    const double g = gainAt(100) / 4;
    EXPECT_DOUBLE_EQ(left[499], g);      // the first still sounds
    EXPECT_DOUBLE_EQ(left[500], 2 * g);  // the second took the choke voice
    EXPECT_EQ(st.voiceSamples[10], b.data());
}

TEST_F(VoiceFixture, RollChainsStrokesAtTheRepeatVolume) {
    const auto c = click(0.5f);
    triggerVoice(st, c.data(), 300, 100, 0, 0, 0, 3, 1000, false, 50);
    const auto left = mixLeft(3100);
    std::vector<std::size_t> frames;
    for (std::size_t k = 0; k < left.size(); ++k)
        if (left[k] != 0.0) frames.push_back(k);
    EXPECT_EQ(frames, (std::vector<std::size_t>{0, 1000, 2000, 3000}));
    EXPECT_DOUBLE_EQ(left[0], gainAt(100) / 2);
    EXPECT_DOUBLE_EQ(left[1000], gainAt(50) / 2);
}

TEST_F(VoiceFixture, RollStrokeWhoseNextStrokeTakesItsSlotWaitsForIt) {
    // The sample sits behind a loud guard, so a read before its start would be heard.
    std::vector<SampleFrame> padded(400, 0);
    std::fill(padded.begin(), padded.begin() + 100, SampleFrame(32767));
    const SampleFrame* sample = padded.data() + 100;
    padded[100] = 16384;
    triggerVoice(st, sample, 300, 100, 50, 0, 0, 1, 40, true, 100);  // slot 0: starts at 50, one more stroke
    const std::vector<SampleFrame> silent(1000, 0);
    for (int i = 0; i < 9; ++i) triggerVoice(st, silent.data(), 1000, 100, 0, 0, 0, 0, 0, false, 100);
    ASSERT_EQ(st.nextVoice, 0);  // the chained stroke will take slot 0 itself
    const auto left = mixLeft(200);
    std::vector<std::size_t> frames;
    for (std::size_t k = 0; k < left.size(); ++k)
        if (left[k] != 0.0) frames.push_back(k);
    // The starting stroke gives way to its successor, which sounds a spacing later.
    EXPECT_EQ(frames, (std::vector<std::size_t>{90}));
    EXPECT_DOUBLE_EQ(left[90], gainAt(100) / 2);
}

TEST_F(VoiceFixture, StoppingCancelsWaitingStrokesAndLetsVoicesRingOut) {
    const auto one = level(0.5f, 500);
    triggerVoice(st, one.data(), 500, 100, 0, 0, 0, 0, 0, false, 100);
    triggerVoice(st, one.data(), 500, 100, 100, 0, 0, 0, 0, false, 100);
    mixLeft(10);
    st.isPlaying = false;
    st.voicesActive = true;
    const auto left = mixLeft(600);
    EXPECT_DOUBLE_EQ(left[0], gainAt(100) / 2);  // the sounding voice rings on alone
    EXPECT_EQ(left[500], 0.0);
    EXPECT_FALSE(st.voicesActive);
}

TEST_F(VoiceFixture, PanLawSilencesTheFarSide) {
    const auto one = level(0.5f, 500);
    st.leftGains[1] = 0.0f;
    st.rightGains[1] = 1.0f;
    triggerVoice(st, one.data(), 500, 100, 0, 1, 0, 0, 0, false, 100);
    const MixSums sums = scanVoices(st, true, true);
    EXPECT_EQ(sums.left, 0.0);
    EXPECT_DOUBLE_EQ(sums.right, gainAt(100) / 2);
}

// Decoded floats become 16-bit frames: a 16-bit file's values come back
// exactly, anything finer rounds to the nearest step, and what lies outside
// full scale (or is not a number) is held to the range.
TEST(SampleFrames, FloatsRoundToTheNearestStepWithinTheRange) {
    const struct {
        float in;
        SampleFrame stored;
    } cases[] = {{0.0f, 0},           {0.5f, 16384}, {-1.0f, -32768}, {1.0f / 32768, 1}, {1.4f / 32768, 1},
                 {-1.6f / 32768, -2}, {1.0f, 32767}, {3.0f, 32767},   {-2.0f, -32768},   {std::nanf(""), 0}};
    for (const auto& c : cases) {
        const auto stored = sampleFramesFromFloats({c.in});
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0], c.stored) << c.in;
    }
    for (int frame = -32768; frame <= 32767; frame += 257)
        EXPECT_EQ(sampleFramesFromFloats({sampleFrameValue(SampleFrame(frame))})[0], frame);
}
