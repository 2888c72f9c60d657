// The sheets and notices that open by themselves (an audio error, what's new,
// the yearly wrap-up, the invitation to allow notifications) wait their turn:
// one opens only while the window shows nothing else, the next once it has
// gone, so none hides another and none is closed together with another. An
// opened one does not take the keyboard: the key press the user meant for the
// metronome still reaches it (a sheet the user opens does take it).
//
// The queue asks the window through its port; without a port (tools, tests of
// a single screen) a greeting opens at once.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

#include "platform/DispatchTimer.h"

namespace tickora {

class GreetingQueuePort {
  public:
    virtual ~GreetingQueuePort() = default;
    // Whether the window shows a sheet, an alert or a popup now.
    virtual bool showsSomething() const = 0;
    // After a greeting opened: the keyboard goes back to where it was.
    virtual void returnKeyboardToMainScreen() = 0;
};

class GreetingQueue {
  public:
    // How often a waiting greeting looks whether the window is free.
    static constexpr double kRetrySeconds = 0.5;

    static GreetingQueue& shared();

    // The port lives until it is replaced or removed.
    void setPort(GreetingQueuePort* port);
    // The window of `port` is gone: so are the greetings waiting for it.
    void removePort(GreetingQueuePort* port);
    // `open` presents the greeting; `name` is for the log.
    void enqueue(std::string name, std::function<void()> open);
    std::size_t waitingCount() const { return waiting_.size(); }

    void resetForTesting();

  private:
    struct Greeting {
        std::string name;
        std::function<void()> open;
    };
    void openNextWhenFree();
    void retryLater();

    std::deque<Greeting> waiting_;
    GreetingQueuePort* port_ = nullptr;
    CancelToken retry_;
    bool retryScheduled_ = false;
};

}  // namespace tickora
