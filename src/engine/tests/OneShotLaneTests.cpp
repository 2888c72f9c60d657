// The one-shot lane on its own (requests in, frames out) and inside the
// engine's callback: over the metronome, before the audio set-up, in recordings.
#include <gtest/gtest.h>

#include <algorithm>

#include "OneShotTestSupport.h"
#include "engine/OneShotLane.h"

namespace tickora::engine::testing {
namespace {

// A sample of `frames` frames that all hold `value`, kept by the test.
struct Held {
    Held(float value, std::size_t frames) : sample(level(value, frames)) {}
    const SampleBuffer* buffer() const { return &sample.buffer(); }
    OwnedSample sample;
};

OneShotRequest play(const Held& held, std::uint32_t soundId, std::uint32_t polyphony = 2, float gain = 1.0f) {
    return {OneShotRequest::Kind::play, soundId, polyphony, held.buffer(), gain};
}

std::vector<float> mix(OneShotLane& lane, std::uint32_t frames, float base = 0.0f) {
    std::vector<float> out(frames * 2, base);
    lane.mixInto(out.data(), frames, 2);
    return out;
}

TEST(OneShotLane, SoundsAddToBothChannelsFromTheNextCallAndRunAcrossCalls) {
    OneShotLane lane;
    Held held(0.25f, 100);
    ASSERT_TRUE(lane.post(play(held, 1, 2, 0.5f)));
    auto first = mix(lane, 64, 1.0f);  // over what the metronome rendered
    EXPECT_FLOAT_EQ(first[0], 1.125f);
    EXPECT_FLOAT_EQ(first[1], 1.125f);
    EXPECT_FLOAT_EQ(first[127], 1.125f);
    EXPECT_EQ(lane.voicesSounding(), 1u);
    auto second = mix(lane, 64);
    EXPECT_FLOAT_EQ(second[2 * 35], 0.125f);  // frame 99 of the sample
    EXPECT_FLOAT_EQ(second[2 * 36], 0.0f);
    EXPECT_EQ(lane.voicesSounding(), 0u);

    // One-channel output carries the sound too.
    lane.post(play(held, 1));
    std::vector<float> mono(8, 0.0f);
    lane.mixInto(mono.data(), 8, 1);
    EXPECT_FLOAT_EQ(mono[7], 0.25f);
}

TEST(OneShotLane, ALoopingSoundStartsAgainWithinACallUntilStopped) {
    OneShotLane lane;
    std::vector<float> ramp(10);
    for (std::size_t k = 0; k < ramp.size(); ++k) ramp[k] = float(k + 1) / 64.0f;
    OwnedSample sample(sampleFramesFromFloats(ramp));
    OneShotRequest request{OneShotRequest::Kind::play, 7, 1, &sample.buffer(), 1.0f};
    request.loops = true;
    lane.post(request);
    auto out = mix(lane, 25);
    for (std::size_t k = 0; k < 25; ++k) EXPECT_FLOAT_EQ(out[2 * k], float(k % 10 + 1) / 64.0f) << k;
    out = mix(lane, 5);
    EXPECT_FLOAT_EQ(out[0], 6.0f / 64.0f);  // frame 25 is frame 5 of the third pass
    EXPECT_EQ(lane.voicesSounding(), 1u);

    lane.post({OneShotRequest::Kind::stopSound, 7});
    out = mix(lane, 5);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_EQ(lane.voicesSounding(), 0u);
}

TEST(OneShotLane, PolyphonyCutsTheSoundsOwnOldestVoiceAndABusyLaneItsOldestOfAll) {
    OneShotLane lane;
    Held a(1.0f / 64.0f, 1000), b(10.0f / 64.0f, 1000);
    // Sound 1 allows two voices: the third play cuts the first.
    lane.post(play(a, 1));
    mix(lane, 10);
    lane.post(play(a, 1));
    lane.post(play(a, 1));
    lane.post(play(b, 2, 1));
    auto out = mix(lane, 1);
    EXPECT_FLOAT_EQ(out[0], 12.0f / 64.0f);  // two voices of sound 1, one of sound 2
    EXPECT_EQ(lane.voicesSounding(), 3u);

    // Every voice busy: the oldest voice of all gives way, however many the sound has.
    OneShotLane full;
    for (std::uint32_t id = 1; id <= OneShotLane::kVoiceCount; ++id) full.post(play(a, id, 1));
    mix(full, 1);
    full.post(play(b, 100, 1));
    out = mix(full, 1);
    EXPECT_FLOAT_EQ(out[0], (float(OneShotLane::kVoiceCount - 1) + 10.0f) / 64.0f);
}

TEST(OneShotLane, StopsSuspensionAndAFullRing) {
    OneShotLane lane;
    Held a(1.0f / 64.0f, 1000), b(2.0f / 64.0f, 1000);
    lane.post(play(a, 1));
    lane.post(play(b, 2));
    mix(lane, 1);
    lane.post({OneShotRequest::Kind::stopSound, 1});
    EXPECT_FLOAT_EQ(mix(lane, 1)[0], 2.0f / 64.0f);
    lane.post({OneShotRequest::Kind::stopAll});
    EXPECT_FLOAT_EQ(mix(lane, 1)[0], 0.0f);

    // Suspended, the lane is silent and forgets what was asked meanwhile.
    lane.post(play(a, 1));
    lane.setSuspended(true);
    lane.post(play(b, 2));
    EXPECT_FLOAT_EQ(mix(lane, 1)[0], 0.0f);
    lane.setSuspended(false);
    EXPECT_FLOAT_EQ(mix(lane, 1)[0], 0.0f);

    for (std::size_t i = 0; i < OneShotLane::kQueueCapacity; ++i) ASSERT_TRUE(lane.post(play(a, 1)));
    EXPECT_FALSE(lane.post(play(a, 1)));
    EXPECT_EQ(lane.droppedRequests(), 1u);
    mix(lane, 1);
    EXPECT_TRUE(lane.post(play(a, 1)));
}

class OneShotRenderTest : public OneShotFixture {};

TEST_F(OneShotRenderTest, SoundsPlayOverTheMetronomeAndBeforeTheAudioSetUp) {
    // Before the engine's audio set-up the lane still sounds.
    engine->state().channelCount = 0;
    auto sound = sampler->loadSound("voice_5.wav", 2);
    ASSERT_TRUE(sound.ok());
    sampler->play(**sound);
    auto found = renderOnsets(512);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].frame, 0u);
    EXPECT_FLOAT_EQ(found[0].value, voiceCode(5));

    // Over the playing metronome both are heard: the click of sound 5 at frame 0
    // of each quarter, the one-shot at the start of the next callback.
    engine->state().channelCount = 2;
    engine->play(preset(line(4, 1, 4)));
    EXPECT_FALSE(renderOnsets(1024).empty());
    sampler->play(**sound);
    found = renderOnsets(512);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].frame, 1536u);
    EXPECT_FLOAT_EQ(found[0].value, voiceCode(5));
}

TEST_F(OneShotRenderTest, RecordingsHoldTheSingleSounds) {
    engine->play(preset(line(4, 1, 4)));
    ASSERT_TRUE(engine->engine.prepareAudioFileToRecord(true));
    renderOnsets(2048);
    auto sound = sampler->loadSound("voice_7.wav", 2);
    ASSERT_TRUE(sound.ok());
    sampler->play(**sound);
    renderOnsets(2048);
    ASSERT_TRUE(engine->engine.endRecording());
    auto recorded = AudioFile::decodeMono(AudioEngine::pathToRecordedAudio());
    ASSERT_TRUE(recorded.ok());
    ASSERT_GT(recorded->size(), 2048u);
    EXPECT_FLOAT_EQ((*recorded)[2048], voiceCode(7));  // mono: both channels alike
}

// Sounds that together pass full scale leave the callback at full scale with
// their sign: a device that takes integer samples clips them, never wraps them.
TEST_F(OneShotRenderTest, ALoudMixLeavesTheCallbackAtFullScaleWithItsSign) {
    for (const float code : {-0.9f, 0.9f}) {
        for (int n = 1; n <= 3; ++n) {
            const std::string name = "loud_" + std::to_string(n) + (code < 0 ? "_down.wav" : "_up.wav");
            writeClickFile(soundsDir / name, code);
            auto sound = sampler->loadSound(name, 2);
            ASSERT_TRUE(sound.ok());
            sampler->play(**sound);
        }
        const auto out = engine->render(512);
        EXPECT_FLOAT_EQ(out[0], code < 0 ? -1.0f : 1.0f);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s >= -1.0f && s <= 1.0f; }));
    }
}

}  // namespace
}  // namespace tickora::engine::testing
