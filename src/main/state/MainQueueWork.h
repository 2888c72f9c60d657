// Work a model queues on the main queue, now or after a delay, that must not run
// once the model is gone: the owner's destruction cancels everything it queued.
#pragma once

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

  private:
    CancelToken alive_;
};

}  // namespace tickora
