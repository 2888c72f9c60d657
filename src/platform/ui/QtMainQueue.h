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
};

}  // namespace tickora
