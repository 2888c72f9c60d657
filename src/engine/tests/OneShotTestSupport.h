// Shared set-up of the single-sound tests: virtual time, fresh settings, a
// folder of sound files whose first frame tells which file it is, and the engine
// rendering offline with its sampler registered as the application's.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/SamplePlayer.h"
#include "engine/SamplerEngine.h"
#include "platform/ApplicationLifeCycle.h"
#include "platform/DispatchQueue.h"
#include "platform/audio/AudioFile.h"
#include "platform/audio/AudioSession.h"
#include "preferences/tests/PreferencesFixture.h"

namespace tickora::engine::testing {

// The first frame of "voice_<n>.wav".
inline float voiceCode(int n) {
    return float(n) / 64.0f;
}
// Two tap clicks at once stay below full scale, so their sum is heard whole.
inline constexpr float kTapClickCode = 0.375f;
inline constexpr int kSpokenNumbers = 12;

// A mono sound file: `code` in its first frame, then silence.
inline void writeClickFile(const std::filesystem::path& path, float code, std::size_t frames = 300) {
    std::vector<float> samples(frames, 0.0f);
    samples[0] = code;
    ASSERT_TRUE(AudioFile::writeWav(path, samples.data(), samples.size(), 1).ok());
}

class OneShotFixture : public PreferencesFixture {
  protected:
    void SetUp() override {
        PreferencesFixture::SetUp();
        queue = ManualMainQueue::install();
        soundsDir = dir() / "sounds";
        std::filesystem::create_directories(soundsDir);
        for (int n = 1; n <= kSpokenNumbers; ++n)
            writeClickFile(soundsDir / ("voice_" + std::to_string(n) + ".wav"), voiceCode(n));
        writeClickFile(soundsDir / kTapTempoSoundFile, kTapClickCode);
        AudioSession::sharedInstance().resetForTesting();
        ApplicationLifeCycle::setState(ApplicationState::Active);
        engine = std::make_unique<TestEngine>();
        sampler = std::make_unique<SamplerEngine>(engine->engine.oneShots(), soundsDir);
        SamplerEngine::setShared(sampler.get());
        SamplePlayer::resetSharedForTesting();
    }
    void TearDown() override {
        SamplePlayer::resetSharedForTesting();
        SamplerEngine::setShared(nullptr);
        ApplicationLifeCycle::setState(ApplicationState::Inactive);
        AudioSession::sharedInstance().resetForTesting();
        PreferencesFixture::TearDown();
    }
    // The left channel's non-silent frames of the next `frames` rendered.
    std::vector<OnsetFrame> renderOnsets(std::size_t frames) {
        const std::size_t first = rendered;
        rendered += frames;
        auto found = onsets(engine->render(frames));
        for (auto& onset : found) onset.frame += first;
        return found;
    }

    std::shared_ptr<ManualMainQueue> queue;
    std::filesystem::path soundsDir;
    std::unique_ptr<TestEngine> engine;
    std::unique_ptr<SamplerEngine> sampler;
    std::size_t rendered = 0;
};

}  // namespace tickora::engine::testing
