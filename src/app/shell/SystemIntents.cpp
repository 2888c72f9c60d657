/*
 * Serves the desktop intents by forwarding each request. An action goes to ExecuteActionWrapper, a
 * tempo goes out as a notification, and a page request goes to a callback the coordinator
 * installs. The shortcut table is a function-local static built once. run, phrasesWithAppName and
 * desktopEntryWithShortcuts all read that table; the last turns each shortcut that has an action
 * into a desktop-entry action section that launches exec with a transport link.
 */
#include "app/shell/SystemIntents.h"

#include <cctype>

#include "app/shell/DeepLinks.h"

#include "app/shell/ExecuteActionWrapper.h"
#include "app/shell/NavigationNotifications.h"
#include "platform/DevLog.h"
#include "platform/NotificationCenter.h"

namespace tickora {

namespace {

// Stays empty until setPageOpener installs one; openPage checks for that.
std::function<void(TickoraPage)>& pageOpener() {
    static std::function<void(TickoraPage)> opener;
    return opener;
}

}  // namespace

void SystemIntents::action(RemoteDeviceAction action) {
    ExecuteActionWrapper::execute(action);
}

void SystemIntents::setTempo(std::int64_t tempo) {
    // The tempo is passed on unchecked under kTempoKey.
    NotificationCenter::defaultCenter().post(navigation::kNC_setTempo, nullptr,
                                             Dictionary{{navigation::kTempoKey, Value(tempo)}});
}

void SystemIntents::openPage(TickoraPage page) {
    // With no opener installed, the request is dropped after a log line.
    if (pageOpener())
        pageOpener()(page);
    else
        devlog("No coordinator to open %s", pages::deepLinkPath(page).c_str());
}

void SystemIntents::setPageOpener(std::function<void(TickoraPage)> opener) {
    pageOpener() = std::move(opener);
}

const std::vector<AppShortcut>& TickoraShortcuts::appShortcuts() {
    using A = RemoteDeviceAction;
    // Built on first call; the position in this vector is the index run takes, so "Set Tempo" is
    // index 2 and has no action.
    static const std::vector<AppShortcut> shortcuts = {
        {"Play/Start Tickora",
         "play.fill",
         A::start,
         {{" ", " Start"}, {" ", " Play"}, {"Play ", ""}, {"Start ", ""}}},
        {"Stop Tickora", "stop.fill", A::stop, {{"", " Stop"}, {"Stop ", ""}}},
        {"Set Tempo",
         "metronome",
         std::nullopt,
         {{"", " Tempo"}, {"", " Set Tempo"}, {"Set ", " Tempo"}, {"Set Tempo in ", " "}}},
        {"Increase Tempo",
         "plus",
         A::increaseTempo,
         {{"", " Increase Tempo"},
          {"", " Increase"},
          {"", " Faster"},
          {"Increase Tempo in ", ""},
          {"Increase ", " Tempo"}}},
        {"Decrease Tickora Tempo",
         "minus",
         A::decreaseTempo,
         {{"", " Decrease Tempo"},
          {"", " Decrease"},
          {"", " Slower"},
          {"Decrease Tempo in ", ""},
          {"Decrease ", " Tempo"}}},
        {"Previous Tickora Item",
         "backward.end.alt.fill",
         A::previous,
         {{"", " Previous"}, {"", " Back"}, {"", " Last"}, {"Previous in ", ""}, {"Previous ", " Item"}}},
        {"Next Tickora Item",
         "forward.end.alt.fill",
         A::next,
         {{"", " Next"}, {"", " Forward"}, {"", " Skip"}, {"Next in ", ""}, {"Next ", " Item"}}},
        {"Mute Tickora", "speaker.slash", A::mute, {{"Mute ", ""}, {"", " Mute"}}},
        {"Pause Tickora", "pause.fill", A::pause, {{"Pause ", ""}, {"", " Pause"}}},
        {"Next Tickora Playlist",
         "text.insert",
         A::loadNextQueuedPlaylist,
         {{"Next Playlist in ", ""}, {"", " Next Playlist"}, {"Next ", " playlist"}}},
    };
    return shortcuts;
}

std::vector<std::string> TickoraShortcuts::phrasesWithAppName(const AppShortcut& shortcut,
                                                              const std::string& appName) {
    std::vector<std::string> phrases;
    // Each phrase wraps the name; for example, {" ", " Start"} with "Tickora" gives " Tickora
    // Start", and {"Set Tempo in ", " "} gives "Set Tempo in Tickora ".
    for (const auto& phrase : shortcut.phrases) phrases.push_back(phrase.before + appName + phrase.after);
    return phrases;
}

bool TickoraShortcuts::run(std::size_t index) {
    // Index 2, the tempo shortcut, returns false here because it has no action to run.
    if (index >= appShortcuts().size() || !appShortcuts()[index].action) return false;
    SystemIntents::action(*appShortcuts()[index].action);
    return true;
}

std::string TickoraShortcuts::desktopEntryWithShortcuts(const std::string& templateText,
                                                        const std::string& exec) {
    std::string ids;
    std::string sections;
    for (const auto& shortcut : appShortcuts()) {
        // Skips the tempo shortcut, so it gets no desktop action.
        if (!shortcut.action) continue;
        // The link path is letters only: as an action's name it needs no escaping.
        const std::string path = remoteactions::deepLinkPath(*shortcut.action);
        std::string id = path;
        // The id is the path with its first letter raised: "start" becomes "Start" and
        // "increaseTempo" becomes "IncreaseTempo".
        id.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(id.front())));
        ids += id + ";";
        sections += "\n[Desktop Action " + id + "]\nName=" + shortcut.shortTitle + "\nExec=" + exec + " " +
                    kTickoraLinkPrefix + std::string(kTransportHost) + "/" + path + "\n";
    }
    std::string text = templateText;
    // Searches for an Actions line after the first line; when one is found, the ids go at its end,
    // after the entry's own ids. For example, "Actions=Quit;" becomes
    // "Actions=Quit;Start;Stop;...".
    const auto actions = text.find("\nActions=");
    if (actions == std::string::npos) {
        text += "Actions=" + ids + "\n";
    } else {
        const auto end = text.find('\n', actions + 1);
        text.insert(end == std::string::npos ? text.size() : end, ids);
    }
    // Ends the template with a newline, so the sections' leading newline leaves a blank line and
    // no text runs together.
    if (!text.empty() && text.back() != '\n') text += '\n';
    return text + sections;
}

std::optional<TickoraPage> TickoraShortcuts::pageForShortcutType(const std::string& type) {
    // Order matters because this is a substring test: "PlaylistManager" is tried before
    // "Playlist", which it contains, and "Preset" also matches "Presets".
    const std::pair<const char*, TickoraPage> kinds[] = {
        {"Goals", TickoraPage::Goals},
        {"PlaylistManager", TickoraPage::PlaylistManager},
        {"Playlist", TickoraPage::Playlist},
        {"Preset", TickoraPage::Presets},
    };
    for (const auto& [name, page] : kinds)
        if (type.find(name) != std::string::npos) return page;
    // A type containing none of the names opens no page.
    return std::nullopt;
}

}  // namespace tickora
