#include "app/ToneUnitSetUp.h"

#include "engine/AudioEngine.h"
#include "engine/SampleBanks.h"
#include "engine/SamplerEngine.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "sounds/EngineSampleBanksSink.h"
#include "sounds/SampleLoader.h"
#include "sounds/SoundFiles.h"
#include "sounds/TKSounds.h"

namespace tickora {

// Shared with the worker that decodes, so quitting during the load leaves it
// nothing destroyed to write into.
struct ToneUnitSetUp::Loading {
    engine::AudioEngine engine;
    engine::SampleBanks banks;
    sounds::EngineSampleBanksSink sink{banks};
    std::unique_ptr<sounds::SampleLoader> loader;
    std::unique_ptr<engine::SamplerEngine> sampler;
    bool started = false;
};

ToneUnitSetUp::ToneUnitSetUp() : loading_(std::make_shared<Loading>()) {
    observer_ = observe(kNC_SetUpToneUnit, [this](const Notification&) { setUp(); });
    // Single sounds (tap clicks, count-ins, previews) play on the engine's own
    // output from the start; a play starts the output again when it was stopped.
    std::weak_ptr<Loading> weak = loading_;
    loading_->sampler =
        std::make_unique<engine::SamplerEngine>(loading_->engine.oneShots(), sounds::soundsFolder(), [weak] {
            auto alive = weak.lock();
            if (!alive || !alive->started) return;
            AudioOutputUnit* unit = alive->engine.outputUnit();
            if (unit && !unit->isRunning()) alive->engine.audioUnitSystemStart();
        });
    engine::SamplerEngine::setShared(loading_->sampler.get());
}

ToneUnitSetUp::~ToneUnitSetUp() {
    engine::SamplerEngine::setShared(nullptr);
}

engine::AudioEngine* ToneUnitSetUp::engine() {
    return &loading_->engine;
}

void ToneUnitSetUp::setUp() {
    if (loading_->started) return;
    loading_->started = true;

    sounds::SampleLoader::Hooks hooks;
    hooks.audioError = [](const std::string& message, const Error* error) {
        engine::AudioErrorReporter::handleAudioErrorWithMessage(message, error);
    };
    hooks.headsUp = [](const std::string& title, const std::string& text) {
        DevLog::write(title + ": " + text);
    };
    loading_->loader = std::make_unique<sounds::SampleLoader>(loading_->sink, std::move(hooks));

    // A machine without a sound device still runs; the engine reports why.
    loading_->engine.createToneUnit();

    // The worker holds the loading state until it is done; the hand-over to the
    // catalogue and the engine happens on the main queue, and only if the
    // application is still there to take it.
    DispatchQueue::global().async([loading = loading_] {
        loading->loader->loadAllSamples();
        std::weak_ptr<Loading> weak = loading;
        DispatchQueue::main().async([weak] {
            auto alive = weak.lock();
            if (!alive) return;
            alive->loader->handOverToCatalogue(sounds::TKSounds::shared());
            alive->engine.setStaticSounds(alive->banks);
        });
    });
}

}  // namespace tickora
