#include "library/screen/LoopSounds.h"

#include "engine/SamplerEngine.h"
#include "platform/DispatchQueue.h"

namespace tickora {

namespace {

std::shared_ptr<const engine::SamplerSound> loadLoopSound(engine::SamplerEngine& sampler, const char* name) {
    auto sound = sampler.loadSound(std::string(name) + "." + kLoopSoundType, 1);
    return sound ? *sound : nullptr;
}

}  // namespace

void LoopSounds::setupSoundPlayers(engine::SamplerEngine* sampler) {
    sampler_ = sampler;
    loaded_ = false;
    playSoundSame_.reset();
    playSoundInc_.reset();
    playSoundDec_.reset();
    // Decoded a moment after the library screen loads, not as it loads:
    // before its main screen showed, a start read the three files and opened
    // the sound file library for them on the main thread. Nor at the first
    // wrap, which comes while a playlist plays and wants its sound on time.
    // A wrap asked for before then decodes them itself.
    warmUp_ = std::make_shared<int>(0);
    if (!sampler_) return;
    DispatchQueue::main().asyncAfter(kDecodeDelaySeconds, [this, token = std::weak_ptr<int>(warmUp_)] {
        if (token.lock()) loadSounds();
    });
}

void LoopSounds::loadSounds() const {
    if (loaded_ || !sampler_) return;
    loaded_ = true;
    if (!(playSoundSame_ = loadLoopSound(*sampler_, kLoopSoundSame))) return;
    if (!(playSoundInc_ = loadLoopSound(*sampler_, kLoopSoundInc))) return;
    playSoundDec_ = loadLoopSound(*sampler_, kLoopSoundDec);
}

bool LoopSounds::hasSound(std::int64_t kind) const {
    loadSounds();
    switch (kind) {
        case 0: return playSoundSame_ != nullptr;
        case 1: return playSoundInc_ != nullptr;
        case -1: return playSoundDec_ != nullptr;
        default: return false;
    }
}

void LoopSounds::playSoundOfType(std::int64_t kind) {
    if (!sampler_ || !hasSound(kind)) return;
    const auto& sound = kind == 0 ? playSoundSame_ : kind == 1 ? playSoundInc_ : playSoundDec_;
    sampler_->play(*sound);
}

}  // namespace tickora
