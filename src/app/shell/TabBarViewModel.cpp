/*
 * The shared model the tab bar reads, created on first use. Its constructor observes two
 * notifications: the unread badge count and tab selections made elsewhere. Taps and long presses
 * become page opens through services_, which do nothing while a slot is empty. A long press sets
 * executingLongPress, so the tap that follows it is swallowed once.
 */
#include "app/shell/TabBarViewModel.h"

#include <algorithm>
#include <memory>

#include "app/shell/NavigationNotifications.h"
#include "main/state/TKState.h"
#include "platform/DispatchQueue.h"
#include "platform/ServiceCensus.h"
#include "preferences/Preferences.h"

namespace tickora {

namespace {

std::unique_ptr<TabBarViewModel>& sharedModel() {
    static std::unique_ptr<TabBarViewModel> model;
    return model;
}

}  // namespace

TabBarViewModel& TabBarViewModel::shared() {
    if (!sharedModel()) sharedModel() = std::make_unique<TabBarViewModel>();
    return *sharedModel();
}

void TabBarViewModel::resetSharedForTesting() {
    sharedModel().reset();
}

TabBarViewModel::TabBarViewModel() {
    // Both observers capture this; their tokens live in members of the model.
    badgeObserver_ = observe(navigation::kNC_UpdateUnreadBadgeCount,
                             [this](const Notification& n) { updateUnreadCount(n.userInfo); });
    selectionObserver_ = observe(navigation::kDidSelectTabNotification, [this](const Notification& n) {
        // The payload must be an integer raw page value; non-integers and unknown values are
        // ignored.
        if (!n.userInfo.isInteger()) return;
        if (const auto page = pages::fromRawValue(n.userInfo.toInt())) selectTab(*page);
    });
}

void TabBarViewModel::selectTab(TickoraPage page) {
    // Every page of the library group selects the Library tab; for example, Goals or Presets
    // highlights Library.
    switch (page) {
        case TickoraPage::Metronome:
        case TickoraPage::Library:
        case TickoraPage::Presets:
        case TickoraPage::PlaylistManager:
        case TickoraPage::Goals:
            page = TickoraPage::Library;
            break;
        default:
            break;
    }
    const auto& tabs = tabPages.get();
    // The selection changes only when it differs and the page is among the shown tabs; otherwise
    // it stays as it was.
    if (page != selectedTab.get() && std::find(tabs.begin(), tabs.end(), page) != tabs.end())
        selectedTab = page;
}

void TabBarViewModel::open(TickoraPage page) {
    if (services_.openPage) services_.openPage(page);
}

void TabBarViewModel::loadTab(TickoraPage page) {
    // The tap that comes after a long press is consumed once, since longPress has already opened
    // the playlist manager.
    if (executingLongPress) {
        executingLongPress = false;
        return;
    }
    switch (page) {
        case TickoraPage::Metronome:
        case TickoraPage::Playlist:
            // Goals mode is left before the metronome or the playlist opens.
            TKState::setInGoalsMode(false);
            open(page);
            return;
        case TickoraPage::Library:
            // Where the Library tab goes depends on the chosen library page; tapping while that
            // page already shows scrolls it instead of reopening it.
            switch (Preferences::shared().libraryTab()) {
                case LibraryTabPage::goals:
                    open(TickoraPage::Goals);
                    return;
                case LibraryTabPage::playlists:
                    // When all playlists are already showing, a scroll request is posted instead
                    // of reopening the manager.
                    if (TKState::isViewingAllPlaylists())
                        NotificationCenter::defaultCenter().post(navigation::kNC_scrollToTopOrLoadedPlaylist);
                    else
                        open(TickoraPage::PlaylistManager);
                    return;
                case LibraryTabPage::presets:
                    // From a playlist screen, the library opens; otherwise the presets page is
                    // assumed to be showing and is asked to scroll.
                    if (TKState::isViewingAllPlaylists() || TKState::isShowingPlaylist())
                        open(TickoraPage::Library);
                    else
                        NotificationCenter::defaultCenter().post(navigation::kNC_scrollToTopOrLoadedPreset);
                    return;
            }
            // Reached only when the preference holds a value outside the three cases.
            open(TickoraPage::Library);
            return;
        default:
            open(page);
            return;
    }
}

void TabBarViewModel::longPress(TickoraPage page) {
    // Only the Playlist tab reacts to a long press.
    if (page != TickoraPage::Playlist) return;
    executingLongPress = true;
    if (services_.clearPlaylistLinkHistory) services_.clearPlaylistLinkHistory();
    open(TickoraPage::PlaylistManager);
}

void TabBarViewModel::updateUnreadCount(const Value& userInfo) {
    const Value& count = userInfo[navigation::kNC_unreadCount];
    // A missing or non-integer count leaves the badge unchanged.
    if (!count.isInteger()) return;
    // Applied on the main queue; the block holds a weak reference to alive_ and writes nothing
    // once alive_ is gone.
    DispatchQueue::main().async([alive = std::weak_ptr<bool>(alive_), this, value = count.toInt()] {
        if (alive.lock()) unreadCount = value;
    });
}

std::string TabBarViewModel::labelText(TickoraPage page) {
    switch (page) {
        case TickoraPage::Library:
            return "Library";
        case TickoraPage::Playlist:
            return "Active Playlist";
        case TickoraPage::Metronome:
            return "Metronome";
        case TickoraPage::Menu:
            return "Menu";
        case TickoraPage::Goals:
            return "Goals";
        default:
            // Any other page has an empty label.
            return "";
    }
}

TICKORA_SERVICE_SLOTS(TabBarServices, TabBarViewModel::shared().services());

}  // namespace tickora
