// The remote actions (main/state/RemoteDeviceAction.h) as links, intents and
// option pickers name them: every case in order, link paths, display names and
// picker titles. Actions 14 to 17 run the user's four custom links, whose link
// path and picker title are read from the settings each time.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "main/state/RemoteDeviceAction.h"

namespace tickora {

namespace remoteactions {

const std::array<RemoteDeviceAction, 18>& allCases();
std::optional<RemoteDeviceAction> fromRawValue(std::int64_t raw);
inline std::int64_t rawValue(RemoteDeviceAction action) {
    return static_cast<std::int64_t>(action);
}
// 1 to 4 for the custom actions, 0 for every other.
int customDeepLinkNumber(RemoteDeviceAction action);

// The path after "tickora://transport/": the case name, or for a custom action
// the address stored for its link (empty when none).
std::string deepLinkPath(RemoteDeviceAction action);
// The name the desktop's intents show ("Mute").
std::string displayName(RemoteDeviceAction action);
// The title option pickers show ("Toggle Mute"); for a custom action its link's
// display name.
std::string pickerTitle(RemoteDeviceAction action);
inline std::string persistentIdentifier(RemoteDeviceAction action) {
    return std::to_string(rawValue(action));
}

}  // namespace remoteactions
}  // namespace tickora
