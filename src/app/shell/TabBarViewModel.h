// The custom tab bar's state under the library: the four tabs (Library, Active
// Playlist, Metronome, Menu), the highlighted one, which follows every page the
// coordinator opens, and the inbox's unread count on the menu tab. A tap opens
// the tab's page; a long press on the playlist tab opens the playlists library
// instead, and the tap that ends the press does nothing more. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/shell/TickoraPage.h"
#include "platform/NotificationCenter.h"
#include "platform/Observable.h"

namespace tickora {

struct TabBarServices {
    // The coordinator opens the page.
    std::function<void(TickoraPage)> openPage;
    // The playlist screen forgets the linked playlists it came through.
    std::function<void()> clearPlaylistLinkHistory;
};

class TabBarViewModel : public ObservableObject {
  public:
    static TabBarViewModel& shared();
    static void resetSharedForTesting();

    TabBarViewModel();

    Published<TickoraPage> selectedTab{this, TickoraPage::Library};
    Published<std::int64_t> unreadCount{this, 0};
    Published<std::vector<TickoraPage>> tabPages{
        this, {TickoraPage::Library, TickoraPage::Playlist, TickoraPage::Metronome, TickoraPage::Menu}};
    bool executingLongPress = false;

    void setServices(TabBarServices services) { services_ = std::move(services); }
    const TabBarServices& services() const { return services_; }

    // Highlights the tab that shows `page`: the library's lists and the metronome
    // count as the Library tab; a page without a tab leaves the highlight.
    void selectTab(TickoraPage page);
    // A tap on the tab of `page`.
    void loadTab(TickoraPage page);
    // A press of half a second on the tab of `page`; only the playlist tab answers.
    void longPress(TickoraPage page);
    // "kNC_unreadCount" of the inbox's notification, applied on the main queue.
    void updateUnreadCount(const Value& userInfo);

    // The label under a tab's symbol: "Library", "Active Playlist", "Metronome", "Menu".
    static std::string labelText(TickoraPage page);

  private:
    void open(TickoraPage page);

    TabBarServices services_;
    ScopedObserver badgeObserver_;
    ScopedObserver selectionObserver_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tickora
