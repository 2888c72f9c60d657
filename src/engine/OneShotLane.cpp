// Voices are chosen in this order: a sound already at its polyphony cuts its own
// oldest voice; otherwise a silent voice; otherwise the oldest voice of all. So a
// tap click repeated fast keeps at most its two latest strokes, and a burst of
// sounds never leaves a request unheard.
#include "engine/OneShotLane.h"

#include <algorithm>

namespace tickora::engine {

bool OneShotLane::post(const OneShotRequest& request) {
    return postInOrder(request).has_value();
}

std::optional<std::size_t> OneShotLane::postInOrder(const OneShotRequest& request) {
    std::size_t head = 0;
    {
        std::lock_guard lock(producers_);
        head = head_.load(std::memory_order_relaxed);
        if (head - tail_.load(std::memory_order_acquire) == kQueueCapacity) {
            dropped_.fetch_add(1, std::memory_order_relaxed);
            return std::nullopt;
        }
        ring_[head % kQueueCapacity] = request;
        head_.store(head + 1, std::memory_order_release);
    }
    if (posted_) posted_();
    return head;
}

bool OneShotLane::pop(OneShotRequest& request) {
    const std::size_t tail = tail_.load(std::memory_order_relaxed);
    if (tail == head_.load(std::memory_order_acquire)) return false;
    request = ring_[tail % kQueueCapacity];
    tail_.store(tail + 1, std::memory_order_release);
    return true;
}

void OneShotLane::take(const OneShotRequest& request) {
    switch (request.kind) {
        case OneShotRequest::Kind::play:
            start(request);
            break;
        case OneShotRequest::Kind::stopSound:
            for (Voice& v : voices_)
                if (v.soundId == request.soundId) v = Voice{};
            break;
        case OneShotRequest::Kind::stopAll:
            voices_.fill(Voice{});
            break;
    }
}

OneShotLane::Voice& OneShotLane::voiceFor(const OneShotRequest& request) {
    const auto older = [](const Voice& a, const Voice& b) { return a.startOrder < b.startOrder; };
    Voice* oldestOfSound = nullptr;
    std::uint32_t ofSound = 0;
    for (Voice& v : voices_) {
        if (!v.sounding() || v.soundId != request.soundId) continue;
        ++ofSound;
        if (!oldestOfSound || older(v, *oldestOfSound)) oldestOfSound = &v;
    }
    if (oldestOfSound && ofSound >= std::max<std::uint32_t>(request.polyphony, 1)) return *oldestOfSound;
    for (Voice& v : voices_)
        if (!v.sounding()) return v;
    return *std::min_element(voices_.begin(), voices_.end(), older);
}

void OneShotLane::start(const OneShotRequest& request) {
    const SampleBuffer* sample = request.sample;
    if (!sample || !sample->data || sample->frames() <= 0) return;
    Voice& v = voiceFor(request);
    v.data = sample->data;
    v.frames = sample->frames();
    v.position = 0;
    v.startOrder = ++started_;
    v.soundId = request.soundId;
    v.gain = request.gain;
    v.loops = request.loops;
}

void OneShotLane::mixSpan(const Voice& v, std::int64_t n, float* out, std::uint32_t channels) {
    const SampleFrame* in = v.data + v.position;
    if (channels == 2) {
        // The usual output, written out so the compiler can vectorise it.
        for (std::int64_t k = 0; k < n; ++k) {
            const float s = sampleFrameValue(in[k]) * v.gain;
            out[2 * k] += s;
            out[2 * k + 1] += s;
        }
    } else if (channels > 2) {
        for (std::int64_t k = 0; k < n; ++k) {
            const float s = sampleFrameValue(in[k]) * v.gain;
            out[k * channels] += s;
            out[k * channels + 1] += s;
        }
    } else {
        for (std::int64_t k = 0; k < n; ++k) out[k * channels] += sampleFrameValue(in[k]) * v.gain;
    }
}

void OneShotLane::mixInto(float* out, std::uint32_t frameCount, std::uint32_t channels) {
    if (channels == 0) return;
    OneShotRequest request;
    if (isSuspended()) {
        while (pop(request)) {
        }
        voices_.fill(Voice{});
        sounding_.store(0, std::memory_order_relaxed);
        return;
    }
    // A request's place is passed just before it is taken and nothing is mixed in
    // between, so a record is never read after the place of its sound's stop.
    while (pop(request)) take(request);

    std::size_t sounding = 0;
    for (Voice& v : voices_) {
        if (!v.sounding()) continue;
        std::int64_t done = 0;
        while (done < frameCount && v.sounding()) {
            const std::int64_t n = std::min<std::int64_t>(frameCount - done, v.frames - v.position);
            mixSpan(v, n, out + std::size_t(done) * channels, channels);
            v.position += n;
            done += n;
            if (v.loops && v.position == v.frames) v.position = 0;
        }
        if (v.sounding()) ++sounding;
    }
    sounding_.store(sounding, std::memory_order_relaxed);
}

}  // namespace tickora::engine
