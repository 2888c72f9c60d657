// Work a model queues on the main queue, now or after a delay, that must not run
// once the model is gone: the owner's destruction cancels everything it queued.
#pragma once

#include <functional>
#include <type_traits>

#include "platform/DispatchTimer.h"

namespace tickora {

class MainQueueWork {
  public:
    MainQueueWork() = default;
    MainQueueWork(const MainQueueWork&) = delete;
    MainQueueWork& operator=(const MainQueueWork&) = delete;
    ~MainQueueWork() { alive_.cancel(); }

    void async(Task work) const {
        DispatchQueue::main().async([alive = alive_, work = std::move(work)] {
            if (!alive.isCancelled()) work();
        });
    }
    void after(double seconds, Task work) const {
        DispatchQueue::main().asyncAfter(seconds, [alive = alive_, work = std::move(work)] {
            if (!alive.isCancelled()) work();
        });
    }

    // Work handed to others to call later (another screen's answers): it does
    // nothing once the owner is gone.
    template <class... Args>
    std::function<void(Args...)> guarded(std::type_identity_t<std::function<void(Args...)>> work) const {
        return [alive = alive_, work = std::move(work)](Args... args) {
            if (!alive.isCancelled()) work(args...);
        };
    }

  private:
    CancelToken alive_;
};

}  // namespace tickora
