// One clock for everything that moves on screen. While the metronome plays,
// the output without a device renders what has come due, the engine's events
// are handed to the interface, the display poll copies the play position and
// the animations take their step: each once per frame, in that order, from a
// single main-queue timer. Each of them on a timer of its own woke the program
// hundreds of times a second, and every wake-up costs the main thread more than
// the little work it does.
//
// The clock runs only while some client wants frames, and stops as soon as
// none does, so a still screen costs nothing. Its ticks are a
// repeating DispatchTimer, so tests drive them on the manual main queue's
// virtual time. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tickora {

class DispatchTimer;

class FrameClock {
  public:
    // A display's refresh: a beat shows within one frame of the callback's event.
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // Where in a frame a client's work runs; a frame calls the stages in this
    // order, so what one stage produces the next one sees in the same frame.
    enum class Stage { audio, events, display, animation };

    using Callback = std::function<void()>;

    // One client's place on the clock; gone with it. Move-only.
    class Client {
      public:
        Client() = default;
        Client(Stage stage, Callback callback);
        ~Client();
        Client(Client&& other) noexcept = default;
        Client& operator=(Client&& other) noexcept;
        Client(const Client&) = delete;
        Client& operator=(const Client&) = delete;

        // While wanted, the callback runs once per frame; the first frame comes
        // one frame from now when the clock was still.
        void setWantsFrames(bool wants);
        bool wantsFrames() const;

      private:
        struct Entry;
        friend class FrameClock;
        std::shared_ptr<Entry> entry_;
    };

    static FrameClock& main();

    bool isRunning() const { return timer_ != nullptr; }
    // A new main queue was installed (each test installs one): the next frame
    // is timed on it, since what was timed on the one before never runs.
    void mainQueueReplaced();
    // Frames ticked since the program started, for tests and measures.
    std::int64_t frameCount() const { return frames_; }

  private:
    FrameClock() = default;
    void add(const std::shared_ptr<Client::Entry>& entry);
    void remove(const Client::Entry* entry);
    void wantsChanged();
    void tick();
    bool anyWanted() const;

    std::vector<std::shared_ptr<Client::Entry>> clients_;  // in stage order
    std::shared_ptr<DispatchTimer> timer_;
    std::int64_t frames_ = 0;
};

}  // namespace tickora
