// The actions that pedals, MIDI controls, keyboard commands, the desktop's media
// keys, the "Action" intent and transport links fire. The raw value is what a
// pedal port's mapping stores and what the action notification carries, so the
// numbering is fixed. Actions 14 to 17 run the user's four custom links, whose
// link path and picker title are read from the settings each time.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tickora {

enum class RemoteDeviceAction : std::int64_t {
    disabled = 0,
    toggleStartStop = 1,
    previous = 2,
    next = 3,
    increaseTempo = 4,
    decreaseTempo = 5,
    tapTempo = 6,
    mute = 7,
    pause = 8,
    loadNextQueuedPlaylist = 9,
    playDefault = 10,
    start = 11,
    stop = 12,
    toggleFileAttachmentView = 13,
    customDeepLink1 = 14,
    customDeepLink2 = 15,
    customDeepLink3 = 16,
    customDeepLink4 = 17,
};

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
