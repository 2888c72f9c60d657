#include "app/shell/SystemIntents.h"

#include "app/shell/ExecuteActionWrapper.h"
#include "app/shell/NavigationNotifications.h"
#include "platform/DevLog.h"
#include "platform/NotificationCenter.h"

namespace tickora {

namespace {

std::function<void(TickoraPage)>& pageOpener() {
    static std::function<void(TickoraPage)> opener;
    return opener;
}

}  // namespace

void SystemIntents::action(RemoteDeviceAction action) {
    ExecuteActionWrapper::execute(action);
}

void SystemIntents::setTempo(std::int64_t tempo) {
    NotificationCenter::defaultCenter().post(navigation::kNC_setTempo, nullptr,
                                             Dictionary{{navigation::kTempoKey, Value(tempo)}});
}

void SystemIntents::openPage(TickoraPage page) {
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
    static const std::vector<AppShortcut> shortcuts = {
        {"Play/Start Tickora", "play.fill", A::start},
        {"Stop Tickora", "stop.fill", A::stop},
        {"Set Tempo", "metronome", std::nullopt},
        {"Increase Tempo", "plus", A::increaseTempo},
        {"Decrease Tickora Tempo", "minus", A::decreaseTempo},
        {"Previous Tickora Item", "backward.end.alt.fill", A::previous},
        {"Next Tickora Item", "forward.end.alt.fill", A::next},
        {"Mute Tickora", "speaker.slash", A::mute},
        {"Pause Tickora", "pause.fill", A::pause},
        {"Next Tickora Playlist", "text.insert", A::loadNextQueuedPlaylist},
    };
    return shortcuts;
}

std::optional<TickoraPage> TickoraShortcuts::pageForShortcutType(const std::string& type) {
    const std::pair<const char*, TickoraPage> kinds[] = {
        {"Goals", TickoraPage::Goals},
        {"PlaylistManager", TickoraPage::PlaylistManager},
        {"Playlist", TickoraPage::Playlist},
        {"Preset", TickoraPage::Presets},
    };
    for (const auto& [name, page] : kinds)
        if (type.find(name) != std::string::npos) return page;
    return std::nullopt;
}

}  // namespace tickora
