#include "library/screen/SpeechLanePlayer.h"

#include <algorithm>
#include <mutex>

#include "platform/DispatchQueue.h"

namespace tickora {

namespace {

// Sound ids of their own, apart from the sampler's, which count up from 1.
constexpr std::uint32_t kSpeechSoundIds = 0x80000000u;

void keepForTheProcess(std::unique_ptr<engine::OwnedSample> sample) {
    static std::mutex lock;
    static std::vector<std::unique_ptr<engine::OwnedSample>> kept;
    std::lock_guard guard(lock);
    kept.push_back(std::move(sample));
}

}  // namespace

SpeechLanePlayer::~SpeechLanePlayer() {
    alive_.cancel();
    for (Held& h : held_) {
        // Stopped now, but the lane may not have taken the stop yet.
        lane_.post({engine::OneShotRequest::Kind::stopSound, h.soundId, 1, nullptr, 0.0f, false});
        keepForTheProcess(std::move(h.sample));
    }
}

void SpeechLanePlayer::play(std::vector<float> frames, float gain) {
    collect();
    if (frames.empty()) return;
    const double seconds = double(frames.size()) / 44100.0;
    Held h;
    h.sample = std::make_unique<engine::OwnedSample>(engine::sampleFramesFromFloats(frames));
    h.soundId = kSpeechSoundIds | (nextId_++ & 0x7fffffffu);
    engine::OneShotRequest request;
    request.soundId = h.soundId;
    request.sample = &h.sample->buffer();
    request.gain = gain;
    // A full ring never reads the frames: they may go at once.
    if (!lane_.postInOrder(request)) return;
    const std::uint32_t id = h.soundId;
    held_.push_back(std::move(h));
    DispatchQueue::main().asyncAfter(seconds, [this, alive = alive_, id] {
        if (!alive.isCancelled()) timeIsUp(id);
    });
}

void SpeechLanePlayer::timeIsUp(std::uint32_t soundId) {
    for (Held& h : held_)
        if (h.soundId == soundId) h.timeUp = true;
    collect();
}

void SpeechLanePlayer::collect() {
    // A stop that found the ring full is posted again here.
    for (Held& h : held_)
        if (h.timeUp && !h.stopPlace)
            h.stopPlace = lane_.postInOrder({engine::OneShotRequest::Kind::stopSound, h.soundId, 1, nullptr, 0.0f, false});
    const std::size_t taken = lane_.requestsTaken();
    held_.erase(std::remove_if(held_.begin(), held_.end(),
                               [taken](const Held& h) { return h.stopPlace && taken > *h.stopPlace; }),
                held_.end());
    const bool waiting = std::any_of(held_.begin(), held_.end(), [](const Held& h) { return h.timeUp; });
    if (!waiting || collecting_) return;
    collecting_ = true;
    DispatchQueue::main().asyncAfter(kCollectSeconds, [this, alive = alive_] {
        if (alive.isCancelled()) return;
        collecting_ = false;
        collect();
    });
}

}  // namespace tickora
