// The settings' test tone: a steady 220 Hz sine at volume 0.9 that loops on the
// engine's one-shot lane until it is stopped, so it is heard in the metronome's
// own output (and through the same device settings) while the user checks them.
// The tone is made once, in memory, and kept for the life of the process, as the
// lane's records must be. Main thread.
#pragma once

#include "engine/SamplerEngine.h"
#include "main/state/SettingsHooks.h"

namespace tickora {

class TestTonePlayer : public LoopingPlayer {
  public:
    static constexpr double kFrequency = 220.0;
    static constexpr float kVolume = 0.9f;
    // Far above the sampler's own numbering of loaded sounds.
    static constexpr std::uint32_t kSoundId = 0xE0000001u;

    explicit TestTonePlayer(engine::SamplerEngine& sampler) : sampler_(sampler) {}
    ~TestTonePlayer() override { stop(); }

    void play() override;
    void stop() override;
    bool isPlaying() const { return playing_; }

    // One second of the tone: a whole number of periods, so it loops without a click.
    static const engine::SampleBuffer& toneSample();

  private:
    engine::SamplerEngine& sampler_;
    bool playing_ = false;
};

}  // namespace tickora
