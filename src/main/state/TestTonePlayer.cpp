/*
 * Builds the test tone once and starts or stops it on the sampler. play hands the sampler a
 * looping record that points at the shared one-second sample. stop sends a record with the same
 * id, but only after a play.
 */
#include "main/state/TestTonePlayer.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace tickora {

namespace {

constexpr int kSampleRate = 44100;

// A new record is made on each call, but play and stop build the same one: the same id, file name
// and sample.
engine::SamplerSound toneSound() {
    engine::SamplerSound sound;
    sound.id = TestTonePlayer::kSoundId;
    sound.fileName = "tone_220hz.wav";
    sound.sample = &TestTonePlayer::toneSample();
    sound.maxPolyphony = 1;
    return sound;
}

}  // namespace

const engine::SampleBuffer& TestTonePlayer::toneSample() {
    // Built on the first call and then kept static. At 44100 frames for a 44100 Hz rate the buffer
    // lasts exactly one second.
    static const engine::OwnedSample tone = [] {
        std::vector<float> frames(kSampleRate);
        for (int i = 0; i < kSampleRate; ++i)
            frames[std::size_t(i)] =
                float(std::sin(2.0 * std::numbers::pi * kFrequency * double(i) / double(kSampleRate)));
        return engine::OwnedSample(engine::sampleFramesFromFloats(frames));
    }();
    return tone.buffer();
}

void TestTonePlayer::play() {
    sampler_.play(toneSound(), kVolume, true);
    playing_ = true;
}

void TestTonePlayer::stop() {
    // Nothing happens without an earlier play, so the destructor's stop costs nothing when the
    // tone never played.
    if (!playing_) return;
    sampler_.stop(toneSound());
    playing_ = false;
}

}  // namespace tickora
