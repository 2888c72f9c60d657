// The three sounds a playlist plays when it wraps to its start: the same tempo,
// a higher one, a lower one ("loopNoChange", "loopInc", "loopDec", our own
// generated WAV files in the sounds folder). They play on the engine's one-shot
// lane, so they are heard in, and rendered with, the metronome's own output.
//
// The sounds are decoded in order shortly after set-up, or when first asked
// for; a missing file leaves its sound, and every sound after it, mute. Main thread.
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
    // Takes the sampler the three sounds load through at their first use;
    // without one, all stay mute.
    void setupSoundPlayers(engine::SamplerEngine* sampler);
    // 0 same tempo, 1 tempo went up, -1 tempo went down; other kinds play nothing.
    void playSoundOfType(std::int64_t kind);

    bool hasSound(std::int64_t kind) const;

  private:
    void loadSounds() const;
    static constexpr double kDecodeDelaySeconds = 2.0;

    engine::SamplerEngine* sampler_ = nullptr;
    mutable bool loaded_ = false;
    // The pending decode runs only while this token lives (this object, this setup).
    std::shared_ptr<int> warmUp_;
    mutable std::shared_ptr<const engine::SamplerSound> playSoundSame_;
    mutable std::shared_ptr<const engine::SamplerSound> playSoundInc_;
    mutable std::shared_ptr<const engine::SamplerSound> playSoundDec_;
};

}  // namespace tickora
