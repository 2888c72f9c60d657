// A player of one sound file, for the sample player's second path: `play` starts
// the file from its top (cutting the previous play of this player), `pause`
// silences it. It plays on the sampler's one-shot lane like every single sound,
// so it too is heard over the metronome and captured by renders.
#pragma once

#include <memory>
#include <string>

#include "engine/SamplerEngine.h"

namespace tickora::engine {

class AudioFilePlayer {
  public:
    // The file by name inside the sampler's folder; an error when it cannot be read.
    static Result<std::unique_ptr<AudioFilePlayer>> create(SamplerEngine& sampler,
                                                           const std::string& fileName);

    void play();
    void pause();
    const std::string& fileName() const { return sound_->fileName; }
    int playCount() const { return plays_; }

  private:
    AudioFilePlayer(SamplerEngine& sampler, std::shared_ptr<const SamplerSound> sound)
        : sampler_(sampler), sound_(std::move(sound)) {}

    SamplerEngine& sampler_;
    std::shared_ptr<const SamplerSound> sound_;
    int plays_ = 0;
};

}  // namespace tickora::engine
