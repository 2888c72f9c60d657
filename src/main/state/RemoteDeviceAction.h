// The actions that pedals, MIDI controls, keyboard commands, the desktop's media
// keys, the "Action" intent and transport links fire, and the notification that
// carries one to the main screen. The raw value is what a pedal port's mapping
// stores and what "kNC_Action" carries under "kNC_ActionKey", so the numbering
// is fixed. Defined here, below the main screen's model that runs the actions;
// their link paths and titles are the application shell's
// (app/shell/RemoteDeviceAction.h).
#pragma once

#include <cstdint>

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

inline constexpr const char* kNC_Action = "kNC_Action";
inline constexpr const char* kNC_ActionKey = "kNC_ActionKey";

}  // namespace tickora
