/*
 * The action reaches the main screen only as its raw value inside the notification's dictionary,
 * with no sender object.
 */
#include "app/shell/ExecuteActionWrapper.h"

#include "platform/NotificationCenter.h"

namespace tickora {

void ExecuteActionWrapper::execute(RemoteDeviceAction action) {
    NotificationCenter::defaultCenter().post(
        kNC_Action, nullptr, Dictionary{{kNC_ActionKey, Value(remoteactions::rawValue(action))}});
}

}  // namespace tickora
