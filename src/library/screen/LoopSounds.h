// The three sounds a playlist plays when it wraps to its start: the same tempo,
// a higher one, a lower one ("loopNoChange", "loopInc", "loopDec", our own
// generated WAV files in the sounds folder). They play on the engine's one-shot
// lane, so they are heard in, and rendered with, the metronome's own output.
//
// The sounds are set up in order; a missing file leaves its sound, and every
// sound set up after it, mute. Main thread.
#pragma once

#include <cstdint>
#include <memory>

namespace tickora::engine {
class SamplerEngine;
struct SamplerSound;
}  // namespace tickora::engine

namespace tickora {

inline constexpr const char* kLoopSoundSame = "loopNoChange";
inline constexpr const char* kLoopSoundInc = "loopInc";
inline constexpr const char* kLoopSoundDec = "loopDec";
inline constexpr const char* kLoopSoundType = "wav";

class LoopSounds {
  public:
    // Loads the three sounds through the sampler; without one, all stay mute.
    void setupSoundPlayers(engine::SamplerEngine* sampler);
    // 0 same tempo, 1 tempo went up, -1 tempo went down; other kinds play nothing.
    void playSoundOfType(std::int64_t kind);

    bool hasSound(std::int64_t kind) const;

  private:
    engine::SamplerEngine* sampler_ = nullptr;
    std::shared_ptr<const engine::SamplerSound> playSoundSame_;
    std::shared_ptr<const engine::SamplerSound> playSoundInc_;
    std::shared_ptr<const engine::SamplerSound> playSoundDec_;
};

}  // namespace tickora
