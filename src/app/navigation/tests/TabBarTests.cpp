// The tab bar: what a tap and a long press open, the highlight, the badge, the
// bar's visibility, and how it looks.
#include "NavigationFixture.h"
#include "app/navigation/LibraryTabView.h"
#include "app/shell/NavigationNotifications.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Transition.h"

namespace tickora::testing {
namespace {

// Swaps the tab model's services, so page openings and history clears are counted instead of
// performed.
class TabBarTest : public NavigationFixture {
  protected:
    void SetUp() override {
        NavigationFixture::SetUp();
        TabBarServices services;
        services.openPage = [this](TickoraPage page) { openedPages.push_back(page); };
        services.clearPlaylistLinkHistory = [this] { ++historyClears; };
        model().setServices(services);
    }
    static TabBarViewModel& model() { return TabBarViewModel::shared(); }
    // The tab view inside the fixture's container.
    LibraryTabView* bar() { return container->libraryTabView(); }

    std::vector<TickoraPage> openedPages;
    int historyClears = 0;
};

// Holding the playlist tab for half a second of manual queue time fires the long press. This
// clears the playlist link history once and opens PlaylistManager. The release that ends the press
// opens nothing, and a later plain tap opens Playlist.
TEST_F(TabBarTest, ALongPressOnThePlaylistTabOpensThePlaylistsLibraryOnceAndTheEndingTapNothing) {
    IconTextView* playlist = bar()->tabFor(TickoraPage::Playlist);
    ASSERT_NE(playlist, nullptr);
    const QPoint middle = playlist->rect().center();
    uitest::press(playlist, middle);
    mainQueue->advance(0.5);
    uitest::release(playlist, middle);
    mainQueue->runPending();
    EXPECT_EQ(openedPages, (std::vector<TickoraPage>{TickoraPage::PlaylistManager}));
    EXPECT_EQ(historyClears, 1);

    uitest::tap(playlist);
    mainQueue->runPending();
    EXPECT_EQ(openedPages.back(), TickoraPage::Playlist) << "the next tap opens the playlist";
}

// Loading the Library tab first posts the scroll notification and opens no page. While a playlist
// is showing, it opens Library instead. With goals remembered as the library tab, it opens Goals.
TEST_F(TabBarTest, TheLibraryTabScrollsTheListItShowsOrOpensTheRememberedOne) {
    int scrolls = 0;
    auto scrolled =
        observe(navigation::kNC_scrollToTopOrLoadedPreset, [&](const Notification&) { ++scrolls; });
    model().loadTab(TickoraPage::Library);
    EXPECT_EQ(scrolls, 1);
    EXPECT_TRUE(openedPages.empty());
    TKState::setIsShowingPlaylist(true);
    model().loadTab(TickoraPage::Library);
    Preferences::shared().setLibraryTab(LibraryTabPage::goals);
    model().loadTab(TickoraPage::Library);
    EXPECT_EQ(openedPages, (std::vector<TickoraPage>{TickoraPage::Library, TickoraPage::Goals}));
}

TEST_F(TabBarTest, OpenedPagesMoveTheHighlightAndTheMenuTabCarriesTheBadge) {
    // Each case pairs the page posted as selected with the tab expected to be highlighted. Goals
    // and Metronome highlight Library, and Tuner highlights Menu.
    const struct {
        TickoraPage opened;
        TickoraPage highlighted;
    } cases[] = {
        {TickoraPage::Playlist, TickoraPage::Playlist}, {TickoraPage::Goals, TickoraPage::Library},
        {TickoraPage::Playlist, TickoraPage::Playlist}, {TickoraPage::Metronome, TickoraPage::Library},
        {TickoraPage::Menu, TickoraPage::Menu},         {TickoraPage::Tuner, TickoraPage::Menu},
    };
    // The highlight is read straight after each post, without draining the queue.
    for (const auto& c : cases) {
        NotificationCenter::defaultCenter().post(navigation::kDidSelectTabNotification, nullptr,
                                                 Value(pages::rawValue(c.opened)));
        EXPECT_EQ(model().selectedTab.get(), c.highlighted) << pages::deepLinkPath(c.opened);
    }

    const auto badge = [](std::int64_t count) {
        NotificationCenter::defaultCenter().post(navigation::kNC_UpdateUnreadBadgeCount, nullptr,
                                                 Dictionary{{navigation::kNC_unreadCount, Value(count)}});
    };
    badge(12);
    // A string count is ignored, so the badge stays at 12.
    NotificationCenter::defaultCenter().post(navigation::kNC_UpdateUnreadBadgeCount, nullptr,
                                             Dictionary{{navigation::kNC_unreadCount, Value("13")}});
    mainQueue->runPending();
    EXPECT_EQ(bar()->tabFor(TickoraPage::Menu)->unreadCount(), 12);
    // Only the Menu tab draws a badge, and a zero count hides it again, leaving a null badge rect.
    EXPECT_FALSE(bar()->tabFor(TickoraPage::Menu)->badgeRect().isNull());
    EXPECT_TRUE(bar()->tabFor(TickoraPage::Library)->badgeRect().isNull());
    badge(0);
    mainQueue->runPending();
    EXPECT_TRUE(bar()->tabFor(TickoraPage::Menu)->badgeRect().isNull());
}

// Only a boolean hides or shows the bar. The string "no" posted with the notification leaves the
// bar hidden.
TEST_F(TabBarTest, TheBarHidesOnlyForABoolean) {
    QWidget* barView = bar()->parentWidget();
    LibraryTabAndNavViewController::shouldHideTabBar(true);
    EXPECT_TRUE(barView->isHidden());
    NotificationCenter::defaultCenter().post(navigation::kToggleTabBarVisibility, nullptr, Value("no"));
    EXPECT_TRUE(barView->isHidden());
    LibraryTabAndNavViewController::shouldHideTabBar(false);
    EXPECT_FALSE(barView->isHidden());
}

// The bar is 50 pixels tall, spans the full width and sits at the bottom. Its four tabs fit inside
// it without overlap, are equal in width to within one pixel and keep their badges inside them.
// The playlist tab, at index 1, is the selected one.
TEST_F(TabBarTest, Screenshot) {
    model().selectedTab = TickoraPage::Playlist;
    NotificationCenter::defaultCenter().post(navigation::kNC_UpdateUnreadBadgeCount, nullptr,
                                             Dictionary{{navigation::kNC_unreadCount, Value(3)}});
    mainQueue->runPending();
    QWidget* barView = container->view()->findChild<QWidget*>("libraryTabBar");
    ASSERT_NE(barView, nullptr);
    const QRect area = container->view()->rect();
    EXPECT_EQ(barView->geometry(), QRect(0, area.height() - 50, area.width(), 50));
    const auto& tabs = bar()->tabs();
    ASSERT_EQ(tabs.size(), 4u);
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const QRect tab = tabs[i]->geometry();
        EXPECT_TRUE(bar()->rect().contains(tab)) << i;
        if (i > 0) {
            EXPECT_LE(tabs[i - 1]->geometry().right(), tab.left()) << "no overlap";
            EXPECT_NEAR(tabs[i - 1]->width(), tab.width(), 1) << "equal shares";
        }
        // A null badge rect means that tab shows no badge.
        EXPECT_TRUE(tabs[i]->rect().contains(tabs[i]->badgeRect()) || tabs[i]->badgeRect().isNull());
    }
    EXPECT_TRUE(tabs[1]->isSelectedTab());
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("tab_bar_window.png")));
    EXPECT_TRUE(uitest::saveScreenshot(barView, uitest::screenshotPath("tab_bar.png")));
}

}  // namespace
}  // namespace tickora::testing
