#include "app/SampleSetLoading.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "engine/AudioErrorReporter.h"
#include "engine/SampleBanks.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "sounds/EngineSampleBanksSink.h"
#include "sounds/SampleLoader.h"
#include "sounds/TKSounds.h"

namespace tickora {

// Shared with the worker that decodes, so quitting during the load leaves it
// nothing destroyed to write into.
struct SampleSetLoading::Loading {
    engine::SampleBanks banks;
    sounds::EngineSampleBanksSink sink{banks};
    std::unique_ptr<sounds::SampleLoader> loader;
    bool started = false;
    // Quitting stops the decoding at the next file and waits for the worker to
    // leave it: the sample tables it reads are the program's statics, which end
    // with the program.
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable finished;
    bool decoding = false;
};

SampleSetLoading::SampleSetLoading() : loading_(std::make_shared<Loading>()) {}

SampleSetLoading::~SampleSetLoading() {
    loading_->stop = true;
    std::unique_lock lock(loading_->mutex);
    loading_->finished.wait(lock, [this] { return !loading_->decoding; });
}

void SampleSetLoading::loadAllSamples(std::function<void(const engine::SampleBanks&)> done) {
    if (loading_->started) return;
    loading_->started = true;

    sounds::SampleLoader::Hooks hooks;
    hooks.audioError = [](const std::string& message, const Error* error) {
        engine::AudioErrorReporter::handleAudioErrorWithMessage(message, error);
    };
    hooks.headsUp = [](const std::string& title, const std::string& text) {
        DevLog::write(title + ": " + text);
    };
    hooks.shouldStop = [loading = loading_.get()] { return loading->stop.load(); };
    loading_->loader = std::make_unique<sounds::SampleLoader>(loading_->sink, std::move(hooks));

    // The worker holds the loading state until it is done; the hand-over to the
    // catalogue and the engine happens on the main queue, and only if the
    // application is still there to take it.
    {
        std::lock_guard lock(loading_->mutex);
        loading_->decoding = true;
    }
    DispatchQueue::global().async([loading = loading_, done = std::move(done)] {
        loading->loader->loadAllSamples();
        // The sounds the callback picks by itself are decoded here, off the
        // main thread; every other sound when a line that plays it is loaded.
        if (!loading->stop) loading->banks.requireSoundsTheCallbackChooses();
        {
            std::lock_guard lock(loading->mutex);
            loading->decoding = false;
        }
        loading->finished.notify_all();
        if (loading->stop) return;
        std::weak_ptr<Loading> weak = loading;
        DispatchQueue::main().async([weak, done] {
            auto alive = weak.lock();
            if (!alive) return;
            alive->loader->handOverToCatalogue(sounds::TKSounds::shared());
            done(alive->banks);
        });
    });
}

}  // namespace tickora
