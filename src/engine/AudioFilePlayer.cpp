/*
 * Loads one sound through the sampler at creation, then only forwards play and stop to it while
 * counting plays.
 */
#include "engine/AudioFilePlayer.h"

namespace tickora::engine {

Result<std::unique_ptr<AudioFilePlayer>> AudioFilePlayer::create(SamplerEngine& sampler,
                                                                 const std::string& fileName) {
    auto sound = sampler.loadSound(fileName, 1);
    // A failed load is handed back as the error, so no player exists without a sound.
    if (!sound) return sound.error();
    return std::unique_ptr<AudioFilePlayer>(new AudioFilePlayer(sampler, std::move(*sound)));
}

void AudioFilePlayer::play() {
    ++plays_;
    sampler_.play(*sound_);
}

void AudioFilePlayer::pause() {
    sampler_.stop(*sound_);
}

}  // namespace tickora::engine
