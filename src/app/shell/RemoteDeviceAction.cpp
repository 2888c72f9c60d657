/*
 * Maps each remote action to its link path, intent name and picker title through one table indexed
 * by the action's raw value. The row order must therefore follow the enum's raw values 0 to 17.
 * The four custom actions are handled apart: their number 1 to 4 comes from the raw value, and
 * their path and picker title are read from CustomDeepLink on each call rather than from the
 * table.
 */
#include "app/shell/RemoteDeviceAction.h"

#include "app/shell/CustomDeepLink.h"

namespace tickora::remoteactions {

namespace {

// One table row: the action it describes and the strings that name it.
struct ActionRow {
    RemoteDeviceAction action;
    const char* path;  // empty for the custom actions, whose path is their stored address
    const char* displayName;
    const char* pickerTitle;  // empty for the custom actions
};

// Row i must hold the action whose raw value is i: row() indexes by raw value and allCases copies
// this column in order.
constexpr ActionRow kActions[] = {
    {RemoteDeviceAction::disabled, "disabled", "Disabled", "Disabled"},
    {RemoteDeviceAction::toggleStartStop, "toggleStartStop", "Toggle Start/Stop", "Toggle Start/Stop"},
    {RemoteDeviceAction::previous, "previous", "Previous", "Previous in Playlist"},
    {RemoteDeviceAction::next, "next", "Next", "Next in Playlist"},
    {RemoteDeviceAction::increaseTempo, "increaseTempo", "Increase Tempo", "Increase Tempo"},
    {RemoteDeviceAction::decreaseTempo, "decreaseTempo", "Decrease Tempo", "Decrease Tempo"},
    {RemoteDeviceAction::tapTempo, "tapTempo", "Tap Tempo", "Tap Tempo"},
    {RemoteDeviceAction::mute, "mute", "Mute", "Toggle Mute"},
    {RemoteDeviceAction::pause, "pause", "Pause", "Toggle Pause"},
    {RemoteDeviceAction::loadNextQueuedPlaylist, "loadNextQueuedPlaylist", "Load Next Queued Playlist",
     "Load Next Quick Access Playlist"},
    {RemoteDeviceAction::playDefault, "playDefault", "Play Metronome Preset",
     "Load and Play Metronome Preset"},
    {RemoteDeviceAction::start, "start", "Start", "Start"},
    {RemoteDeviceAction::stop, "stop", "Stop", "Stop"},
    {RemoteDeviceAction::toggleFileAttachmentView, "toggleFileAttachmentView", "Toggle File Attachment View",
     "Toggle the File Attachment View"},
    {RemoteDeviceAction::customDeepLink1, "", "Custom Deep Link 1", ""},
    {RemoteDeviceAction::customDeepLink2, "", "Custom Deep Link 2", ""},
    {RemoteDeviceAction::customDeepLink3, "", "Custom Deep Link 3", ""},
    {RemoteDeviceAction::customDeepLink4, "", "Custom Deep Link 4", ""},
};

// Indexes the table directly by raw value, which is why the row order above must match the enum.
const ActionRow& row(RemoteDeviceAction action) {
    return kActions[static_cast<std::size_t>(rawValue(action))];
}

}  // namespace

const std::array<RemoteDeviceAction, 18>& allCases() {
    // Built once, on the first call, from the table's action column, so its order is the table's
    // order.
    static const std::array<RemoteDeviceAction, 18> cases = [] {
        std::array<RemoteDeviceAction, 18> all{};
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = kActions[i].action;
        return all;
    }();
    return cases;
}

std::optional<RemoteDeviceAction> fromRawValue(std::int64_t raw) {
    // Only 0 to 17 name an action; for example, -1 or 18 gives nullopt.
    if (raw < 0 || raw >= static_cast<std::int64_t>(std::size(kActions))) return std::nullopt;
    return static_cast<RemoteDeviceAction>(raw);
}

int customDeepLinkNumber(RemoteDeviceAction action) {
    const auto raw = rawValue(action);
    // The custom actions have raw values 14 to 17, so subtracting 13 gives 1 to 4; for example,
    // customDeepLink3 (16) gives 3. Every lower value, down to disabled (0), gives 0.
    return raw >= rawValue(RemoteDeviceAction::customDeepLink1) ? static_cast<int>(raw - 13) : 0;
}

std::string deepLinkPath(RemoteDeviceAction action) {
    // A nonzero number means a custom action, whose path is the address its link holds now.
    if (const int number = customDeepLinkNumber(action)) return CustomDeepLink(number).url();
    return row(action).path;
}

std::string displayName(RemoteDeviceAction action) {
    return row(action).displayName;
}

std::string pickerTitle(RemoteDeviceAction action) {
    // As in deepLinkPath, a custom action takes its title from its link rather than from the empty
    // table entry.
    if (const int number = customDeepLinkNumber(action)) return CustomDeepLink(number).displayName();
    return row(action).pickerTitle;
}

}  // namespace tickora::remoteactions
