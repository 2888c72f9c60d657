// Runs the main queue's work on the Qt event loop, so blocks posted from any
// thread run on the interface thread in posting order.
#pragma once

#include "platform/DispatchQueue.h"

namespace tickora {

class QtMainQueue : public MainQueueBackend {
public:
    // Installs the Qt event loop as the main queue; call on the GUI thread after
    // the QApplication exists.
    static void install();

    void post(Task task) override;
    void postAfter(double seconds, Task task) override;
    // One QTimer for all the settings of the deadline, made on the main thread
    // (null elsewhere: a timer belongs to the thread that made it).
    std::unique_ptr<QueueDeadline> makeDeadline() override;
};

}  // namespace tickora
