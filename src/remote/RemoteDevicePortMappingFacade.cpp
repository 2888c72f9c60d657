/*
 * Reads and writes the pedal-port action list that the shared facade keeps in the user defaults.
 * storedActions returns the stored array, or builds one from PageTurnerPortMapping when the key
 * holds no array. triggerFunctionForIndex checks the index, the entry's type and the action before
 * returning it. setTriggerFunction rewrites the whole list.
 */
#include "remote/RemoteDevicePortMappingFacade.h"

#include "app/shell/RemoteDeviceAction.h"
#include "platform/DevLog.h"
#include "platform/data/UserDefaults.h"

namespace tickora {

namespace {

UserDefaults& portDefaults() {
    return UserDefaults::standardUserDefaults();
}

bool isPort(std::int64_t index) {
    // Ports are indices 0 to kPortCount - 1, that is 0 to 5.
    return index >= 0 && index < RemoteDevicePortMappingFacade::kPortCount;
}

// The stored list, or the page turner's mapping when none is stored.
Array storedActions() {
    // Any stored array wins, even a short one or one holding non-integers. The page turner's
    // defaults apply only when no array is stored.
    if (auto stored = portDefaults().arrayForKey(kDefault_pedalPortActions)) return *stored;
    PageTurnerPortMapping pageTurner;
    Array actions;
    for (std::int64_t index = 0; index < RemoteDevicePortMappingFacade::kPortCount; ++index)
        actions.emplace_back(pageTurner.triggerFunctionForIndex(index));
    return actions;
}

}  // namespace

RemoteDevicePortMappingFacade& RemoteDevicePortMappingFacade::shared() {
    static RemoteDevicePortMappingFacade facade;
    return facade;
}

std::int64_t RemoteDevicePortMappingFacade::triggerFunctionForIndex(std::int64_t index) const {
    if (!isPort(index)) return 0;
    const Array actions = storedActions();
    // A missing entry or a text such as "4" reads as 0, and so does an integer that is not an
    // action, such as 99.
    if (std::size_t(index) >= actions.size() || !actions[std::size_t(index)].isInteger()) return 0;
    const std::int64_t action = actions[std::size_t(index)].toInt();
    return remoteactions::fromRawValue(action) ? action : 0;
}

void RemoteDevicePortMappingFacade::setTriggerFunction(std::int64_t action, std::int64_t index) {
    // The port in the log is counted from 1.
    if (!isPort(index) || !remoteactions::fromRawValue(action)) {
        devlog("Ignored action %lld for pedal port %lld", static_cast<long long>(action),
               static_cast<long long>(index + 1));
        return;
    }
    Array actions = storedActions();
    // Padding lets a three-entry list grow to six before port 5 is written, and a longer list is
    // cut to six. With nothing stored, the page turner's 2 and 3 are written along with the new
    // action.
    actions.resize(std::size_t(kPortCount), Value(std::int64_t{0}));
    actions[std::size_t(index)] = Value(action);
    portDefaults().setObject(Value(std::move(actions)), kDefault_pedalPortActions);
}

}  // namespace tickora
