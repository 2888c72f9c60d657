// The one-shot lane: single sounds played over the metronome in the same output
// (tap clicks, spoken count-ins, previews, cue and loop sounds), so offline
// renders and recordings hold them at the frame they were heard.
//
// Other threads ask for a sound with a small plain request on a lock-free ring;
// the render callback takes the requests at the start of each call and mixes the
// lane's voices into what the metronome rendered. A request carries a pointer to
// a whole decoded record (data and length together) that its sender keeps alive
// for the life of the process, so the audio thread never frees, allocates, locks
// or reads a file. A sound starts at the first frame of the next callback.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

#include "engine/SampleBuffer.h"

namespace tickora::engine {

struct OneShotRequest {
    enum class Kind : std::uint8_t { play, stopSound, stopAll };
    Kind kind = Kind::play;
    // The sampler sound that plays or stops: polyphony is counted per sound.
    std::uint32_t soundId = 0;
    // How many voices of this sound may sound at once; a further play cuts the oldest.
    std::uint32_t polyphony = 1;
    const SampleBuffer* sample = nullptr;
    float gain = 1.0f;
    // Plays again from its start until stopped (an alarm).
    bool loops = false;
};

class OneShotLane {
  public:
    static constexpr std::size_t kVoiceCount = 16;
    static constexpr std::size_t kQueueCapacity = 256;

    // Any thread but the audio thread. A full ring drops the request and counts it.
    bool post(const OneShotRequest& request);
    // As `post`, and gives the request's place in the lane's order (none when the
    // ring was full). Once `requestsTaken()` has passed a place, the audio thread
    // has taken, or discarded, that request and every one before it: a sender that
    // posted a stop of its sound after playing it may then free the sound's record.
    std::optional<std::size_t> postInOrder(const OneShotRequest& request);
    std::size_t requestsTaken() const { return tail_.load(std::memory_order_acquire); }

    // Called after each request is posted, on the posting thread: the engine
    // wakes an output that rests while nothing sounds. Set before any post.
    void setRequestPosted(std::function<void()> posted) { posted_ = std::move(posted); }
    // A request waits for the audio thread, or a voice sounded at the end of its latest callback.
    bool isBusy() const {
        return head_.load(std::memory_order_acquire) != tail_.load(std::memory_order_acquire) ||
               voicesSounding() > 0;
    }

    // While suspended the lane is silent: voices are dropped and requests discarded.
    void setSuspended(bool suspended) { suspended_.store(suspended, std::memory_order_release); }
    bool isSuspended() const { return suspended_.load(std::memory_order_acquire); }

    // Audio thread: takes the waiting requests, then adds every sounding voice to
    // `frameCount` interleaved frames (the first two channels, or all of them in
    // one-channel output).
    void mixInto(float* out, std::uint32_t frameCount, std::uint32_t channels);

    // Voices sounding at the end of the latest callback.
    std::size_t voicesSounding() const { return sounding_.load(std::memory_order_relaxed); }
    std::size_t droppedRequests() const { return dropped_.load(std::memory_order_relaxed); }

  private:
    struct Voice {
        const SampleFrame* data = nullptr;
        std::int64_t frames = 0;
        std::int64_t position = 0;
        std::uint64_t startOrder = 0;
        std::uint32_t soundId = 0;
        float gain = 0.0f;
        bool loops = false;
        bool sounding() const { return data != nullptr && position < frames; }
    };

    bool pop(OneShotRequest& request);
    void take(const OneShotRequest& request);
    void start(const OneShotRequest& request);
    Voice& voiceFor(const OneShotRequest& request);
    static void mixSpan(const Voice& v, std::int64_t frames, float* out, std::uint32_t channels);

    // Producers are ordinary threads; they take turns so the ring stays single-producer.
    std::mutex producers_;
    std::array<OneShotRequest, kQueueCapacity> ring_{};
    std::atomic<std::size_t> head_{0};
    std::atomic<std::size_t> tail_{0};
    std::atomic<std::size_t> dropped_{0};
    std::atomic<bool> suspended_{false};
    std::function<void()> posted_;

    // The audio thread's own.
    std::array<Voice, kVoiceCount> voices_{};
    std::uint64_t started_ = 0;
    std::atomic<std::size_t> sounding_{0};
};

}  // namespace tickora::engine
