// What the desktop's automation can ask of Tickora, as the phone's intents and
// home-screen shortcuts would: run a remote action ("Action"), set the tempo
// ("Set Tempo"), open a page ("Open"), and the ten ready-made shortcuts built on
// the first two. The intents validate nothing: each hands its value to whoever
// serves the same request inside the application. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/RemoteDeviceAction.h"
#include "app/shell/TickoraPage.h"

namespace tickora {

class SystemIntents {
  public:
    // Posts "kNC_Action" with the action's raw value.
    static void action(RemoteDeviceAction action);
    // Posts "kNC_setTempo" with {"tempo": tempo}, whatever the value.
    static void setTempo(std::int64_t tempo);
    // The coordinator's openPage, once installed.
    static void openPage(TickoraPage page);
    static void setPageOpener(std::function<void(TickoraPage)> opener);
};

// A ready-made shortcut: its short title, its symbol, and the action it runs (a
// tempo shortcut has none; it asks for the tempo).
struct AppShortcut {
    std::string shortTitle;
    std::string systemImageName;
    std::optional<RemoteDeviceAction> action;
};

class TickoraShortcuts {
  public:
    static const std::vector<AppShortcut>& appShortcuts();
    // The page a desktop shortcut opens: a type containing "Goals",
    // "PlaylistManager", "Playlist" or "Preset", tried in that order.
    static std::optional<TickoraPage> pageForShortcutType(const std::string& type);
};

}  // namespace tickora
