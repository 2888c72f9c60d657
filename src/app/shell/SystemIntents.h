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

// A spoken or typed phrase: the text before the application's name and the
// text after it.
struct ShortcutPhrase {
    std::string before;
    std::string after;
};

// A ready-made shortcut: its short title, its symbol, the action it runs (a
// tempo shortcut has none; it asks for the tempo) and its phrases.
struct AppShortcut {
    std::string shortTitle;
    std::string systemImageName;
    std::optional<RemoteDeviceAction> action;
    std::vector<ShortcutPhrase> phrases;
};

// The one table of ready-made shortcuts, published wherever the desktop offers
// shortcuts: the session-bus service lists and runs them, and the desktop
// entry's actions are generated from it at build time.
class TickoraShortcuts {
  public:
    static const std::vector<AppShortcut>& appShortcuts();
    // Each phrase with the application's name in its place.
    static std::vector<std::string> phrasesWithAppName(const AppShortcut& shortcut,
                                                       const std::string& appName);
    // Runs the shortcut at `index` as the "Action" intent would; false for an
    // index out of the table and for the tempo shortcut, which needs a tempo.
    static bool run(std::size_t index);
    // The desktop entry `templateText` with an action for each shortcut that
    // runs an action ("tickora://transport/<action>" given to `exec`), named by
    // its short title and listed after the entry's own actions.
    static std::string desktopEntryWithShortcuts(const std::string& templateText, const std::string& exec);
    // The page a desktop shortcut opens: a type containing "Goals",
    // "PlaylistManager", "Playlist" or "Preset", tried in that order.
    static std::optional<TickoraPage> pageForShortcutType(const std::string& type);
};

}  // namespace tickora
