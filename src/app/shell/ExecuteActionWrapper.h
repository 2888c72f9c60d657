// Runs a remote action the way a pedal press does: posts "kNC_Action" with the
// action's raw value under "kNC_ActionKey", synchronously on the calling thread;
// the main screen performs it.
#pragma once

#include "app/shell/RemoteDeviceAction.h"

namespace tickora {

class ExecuteActionWrapper {
  public:
    static void execute(RemoteDeviceAction action);
};

}  // namespace tickora
