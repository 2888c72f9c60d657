// Musical events leave the audio thread through a lock-free single-producer,
// single-consumer queue, stamped with the output frame at which they happened,
// and are handled on the main queue.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace tickora::engine {

enum class MusicalEventType : std::uint8_t {
    finalBarBeforeEndOfLastPattern,
    aboutToReachEndOfOneCycle,
    aboutToReachEndOfRatesList,
    newMetCycleStarted,  // argument: the line
    newCycleStarted,
    stopAtEndOfCountOff,
    flashScreen,
    flashLEDfor16thPartial,  // argument: rhythm 1's sixteenth in the bar (its partial is that mod 4)
};

struct MusicalEvent {
    MusicalEventType type{};
    std::int64_t frame = 0;  // output frames since the engine was created
    std::int64_t argument = 0;
};

// What the main thread does with the events (the main screen's handlers).
class EngineEventHandler {
  public:
    virtual ~EngineEventHandler() = default;
    virtual void finalBarBeforeEndOfLastPattern() = 0;
    virtual void aboutToReachEndOfOneCycle() = 0;
    virtual void aboutToReachEndOfRatesList() = 0;
    virtual void newMetCycleStartedForMet(std::int64_t line) = 0;
    virtual void newCycleStarted() = 0;
    virtual void stopAtEndOfCountOff() = 0;
    virtual void flashScreen() = 0;
    virtual void flashLEDfor16thPartial(std::int64_t sixteenth) = 0;
};

void dispatchMusicalEvent(const MusicalEvent& event, EngineEventHandler& handler);

class MusicalEventQueue {
  public:
    static constexpr std::size_t kCapacity = 4096;

    // Audio thread. A full queue drops the event and counts it.
    bool push(const MusicalEvent& event) {
        const std::size_t head = head_.load(std::memory_order_relaxed);
        const std::size_t tail = tail_.load(std::memory_order_acquire);
        if (head - tail == kCapacity) {
            dropped_.store(dropped_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
            return false;
        }
        events_[head % kCapacity] = event;
        head_.store(head + 1, std::memory_order_release);
        return true;
    }

    // Consumer thread.
    bool pop(MusicalEvent& event) {
        const std::size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail == head_.load(std::memory_order_acquire)) return false;
        event = events_[tail % kCapacity];
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

    std::size_t dropped() const { return dropped_.load(std::memory_order_relaxed); }

  private:
    std::array<MusicalEvent, kCapacity> events_{};
    std::atomic<std::size_t> head_{0};
    std::atomic<std::size_t> tail_{0};
    std::atomic<std::size_t> dropped_{0};
};

}  // namespace tickora::engine
