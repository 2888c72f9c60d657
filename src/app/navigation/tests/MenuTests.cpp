// The menu page: which rows show when, what a tap does, and how it looks.
#include <algorithm>

#include <QImage>
#include <QScrollArea>
#include <QScrollBar>

#include "NavigationFixture.h"
#include "app/navigation/MenuView.h"
#include "app/navigation/PlaceholderScreen.h"
#include "app/shell/AppDetails.h"
#include "app/shell/MakerWebsite.h"
#include "app/shell/NavigationNotifications.h"
#include "app/shell/StartupCode.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Theme.h"
#include "preferences/UserDefaultsDates.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/TKStyledCustomViews/StyledViewAppearance.h"
#include "ui/controls/TKLabel.h"

namespace tickora::testing {
namespace {

// Adds a helper that reads a model's section headers.
class MenuTest : public NavigationFixture {
  protected:
    // Headers in display order. An empty string is a section shown without a header.
    std::vector<std::string> headers(const MenuViewModel& model) {
        std::vector<std::string> result;
        for (const auto& section : model.sections()) result.push_back(section.header);
        return result;
    }
};

// Which sections show depends on the rating address, the rating done-version, a remembered MIDI
// device and a wrap-up year.
TEST_F(MenuTest, SectionsFollowTheRatingTheMidiDeviceAndTheWrapUp) {
    EXPECT_EQ(headers(MenuViewModel()), (std::vector<std::string>{"", "SUPPORT", "TOOLS", ""}))
        << "no rating row without a store page to rate on";
    AppDetails::setRatingURLForTesting("https://store.example/review");
    MenuViewModel model;
    EXPECT_EQ(headers(model), (std::vector<std::string>{"", "SUPPORT", "SHARE THE LOVE", "TOOLS", ""}));
    EXPECT_EQ(model.sections().back().rows.front().label, "Quit Tickora");
    // Tools is the second-to-last section, just before the quit section. It is found from the end
    // because the leading sections vary.
    const auto tools = [](const MenuViewModel& m) { return m.sections()[m.sections().size() - 2]; };
    EXPECT_EQ(tools(model).rows.size(), 1u) << "without MIDI and a website: the tuner";
    MakerWebsite::setSiteRootForTesting("https://site.example");
    EXPECT_EQ(tools(MenuViewModel()).rows.front().label, "Tickora QR Code") << "the QR code only with a website";
    MakerWebsite::resetSiteRootForTesting();
    EXPECT_EQ(model.sections().front().rows.front().label, "Inbox");

    auto& defaults = UserDefaults::standardUserDefaults();
    // Marking this version as rated removes the SHARE THE LOVE section.
    defaults.setInteger(StartupCode::versionInteger(), kRatingDoneForVersion);
    // A remembered MIDI device name adds a second tools row.
    defaults.setObject(Value("FootPedal"), kDefault_midiDeviceNameLastConnected);
    // A year provider that answers a year adds a headerless first section, whose first row shows
    // the year as its subtitle.
    MenuViewModel withWrapUp([] { return std::optional<int>(2025); });
    EXPECT_EQ(headers(withWrapUp), (std::vector<std::string>{"", "", "SUPPORT", "TOOLS", ""}));
    EXPECT_EQ(withWrapUp.sections().front().rows.front().subtitle, "2025");
    EXPECT_EQ(tools(withWrapUp).rows.size(), 2u);
    // A stored done-version that differs from the current version brings the rating row back.
    defaults.setInteger(StartupCode::versionInteger() + 1, kRatingDoneForVersion);
    EXPECT_TRUE(withWrapUp.showsRatingRow()) << "an update asks again";
    AppDetails::setRatingURLForTesting(std::nullopt);
}

// Rows that would open the website are absent without a site root, and each appears exactly once
// with one. About shows either way.
TEST_F(MenuTest, WithoutAWebsiteTheRowsThatWouldOpenItAreNotOffered) {
    const auto labels = [](const MenuViewModel& model) {
        std::vector<std::string> all;
        for (const auto& section : model.sections())
            for (const auto& row : section.rows) all.push_back(row.label);
        return all;
    };
    const std::vector<std::string> websiteRows{"Public Library", "Help & Getting Started", "What's New",
                                               "Tickora QR Code"};
    const auto without = labels(MenuViewModel());
    for (const auto& row : websiteRows)
        EXPECT_EQ(std::count(without.begin(), without.end(), row), 0) << row;
    EXPECT_EQ(std::count(without.begin(), without.end(), "About"), 1);

    MakerWebsite::setSiteRootForTesting("https://site.example");
    const auto with = labels(MenuViewModel());
    for (const auto& row : websiteRows) EXPECT_EQ(std::count(with.begin(), with.end(), row), 1) << row;
}

// Only an integer count updates the badge. A string count, or a post with no user info, leaves it
// at 3, and the first row of the first section shows it.
TEST_F(MenuTest, TheBadgeTakesIntegersOnlyAndTheBackupRowSaysWhenTheLastOneWasMade) {
    MenuViewModel model;
    const auto post = [](Value count) {
        NotificationCenter::defaultCenter().post(navigation::kNC_UpdateUnreadBadgeCount, nullptr,
                                                 Dictionary{{navigation::kNC_unreadCount, std::move(count)}});
    };
    post(Value(3));
    // The count reaches the model through queued main-queue work, so it is read only after
    // draining.
    mainQueue->runPending();
    EXPECT_EQ(model.unreadCount.get(), 3);
    post(Value("7"));
    NotificationCenter::defaultCenter().post(navigation::kNC_UpdateUnreadBadgeCount);
    mainQueue->runPending();
    EXPECT_EQ(model.unreadCount.get(), 3);
    EXPECT_EQ(model.sections()[0].rows[0].badge, 3);

    const Date now = Date::now();
    EXPECT_EQ(MenuViewModel::lastBackupText(std::nullopt, now),
              "Backup your data for safe keeping or moving to other devices.");
    // 86400 + 60 seconds is one day and one minute, and the text reports it as 1 day.
    EXPECT_EQ(MenuViewModel::lastBackupText(now.addingTimeInterval(-86400 - 60), now),
              "Last Backed up 1 day ago");
    EXPECT_EQ(MenuViewModel::lastBackupText(now.addingTimeInterval(-3 * 3600), now),
              "Last Backed up 3 hours ago");
}

// Public Library sends its address and leaves the menu presented. Preferences pushes the
// placeholder inside the menu's own navigation controller. Practice Log presents the log in a
// different navigation controller from the menu's.
TEST_F(MenuTest, PracticeLogClosesTheMenuFirstAndPublicLibraryLeavesItOpen) {
    MakerWebsite::setSiteRootForTesting("https://site.example");
    // Registers the menu's factory, so openPage(Menu) builds the real menu rather than the
    // placeholder.
    MenuViewInterface::registerMenuPage();
    coordinator().openPage(TickoraPage::Menu);
    auto menu = std::dynamic_pointer_cast<NavigationController>(navigation()->presentedViewController());
    ASSERT_NE(menu, nullptr);
    auto* screen = dynamic_cast<MenuViewController*>(menu->topViewController().get());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->title(), "Menu");

    ASSERT_TRUE(uitest::tap(screen->menuView()->rowFor(MenuPageAction::PublicLibrary)));
    EXPECT_EQ(navigation()->presentedViewController(), menu);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://site.example/library"}));

    ASSERT_TRUE(uitest::tap(screen->menuView()->rowFor(MenuPageAction::Preferences)));
    EXPECT_NE(dynamic_cast<PlaceholderScreen*>(menu->topViewController().get()), nullptr)
        << "links push inside the menu";
    // Pops the placeholder so the menu screen is on top again before the next action.
    menu->popViewControllerAnimated(false);

    screen->perform(MenuPageAction::PracticeLog);
    // The log appears only after queued work runs.
    mainQueue->runPending();
    auto shown = std::dynamic_pointer_cast<NavigationController>(navigation()->presentedViewController());
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, menu);
    EXPECT_EQ(shown->topViewController()->title(), "Practice Log");
}

// The whole menu, as a build with a website and a store page shows it to a
// user who has not rated this version yet.
TEST_F(MenuTest, Screenshot) {
    // The application's own colours, installed as the program's entry does.
    Theme::reset();
    Theme::installDefaults();
    StyledViewAppearance::install();
    Theme::apply();
    MakerWebsite::setSiteRootForTesting("https://site.example");
    AppDetails::setRatingURLForTesting("https://store.example/review");
    // A backup one day and one minute ago gives the Backups row a fixed "1 day ago" text.
    UserDefaults::standardUserDefaults().setObject(Value(Date::now().addingTimeInterval(-86400 - 60)),
                                                   kDefault_dateLastBackupAll);
    // The result is a navigation controller with the MenuViewController on top. An empty dismiss
    // callback is enough because no row is tapped.
    auto menu = MenuViewInterface::makeViewWithDismiss({});
    menu->view()->resize(420, 820);
    menu->view()->show();
    mainQueue->runPending();
    auto* screen = dynamic_cast<MenuViewController*>(menu->topViewController().get());
    ASSERT_NE(screen, nullptr);
    auto rows = screen->menuView()->rows();
    std::vector<std::string> labels;
    for (auto* row : rows) labels.push_back(row->row().label);
    EXPECT_EQ(labels, (std::vector<std::string>{"Inbox", "Practice Log", "Daily Journal", "Public Library", "Backups",
                                                "Preferences", "Help & Getting Started", "What's New", "About",
                                                "Rate or Review Tickora", "Tickora QR Code", "Tuner",
                                                "Quit Tickora"}));
    // Thirteen rows: with a site and a rating address, but no wrap-up year and no MIDI device, the
    // tools section holds only the QR code and the tuner.
    ASSERT_EQ(rows.size(), 13u);
    // Each row ends at or above the next one's top, so no rows overlap, and every row is at least
    // 44 pixels tall.
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_LE(rows[i - 1]->geometry().bottom(), rows[i]->geometry().top())
            << rows[i]->text().toStdString();
    for (auto* row : rows) EXPECT_GE(row->height(), 44) << row->text().toStdString();
    // The list fits the sheet's width: no row asks for more, so no horizontal scroll bar.
    auto* scroll = menu->view()->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    for (auto* row : rows) {
        EXPECT_LE(row->minimumSizeHint().width(), scroll->viewport()->width()) << row->text().toStdString();
        EXPECT_EQ(row->width(), scroll->viewport()->width()) << row->text().toStdString();
    }
    EXPECT_TRUE(uitest::saveScreenshot(menu->view(), uitest::screenshotPath("menu_page.png")));
    // "Inbox" and "Preferences" ask for their symbols in their own colours; ours
    // are one colour, so they are tinted in the row's main colour, not drawn as
    // label-coloured shapes.
    const QImage shot = menu->view()->grab().toImage();
    for (const char* title : {"Inbox", "Preferences"}) {
        TKLabel* found = nullptr;
        for (TKLabel* label : menu->view()->findChildren<TKLabel*>())
            if (label->content().labelText == title) found = label;
        ASSERT_NE(found, nullptr) << title;
        EXPECT_EQ(found->symbolColor(), QColor(ColorResource::main())) << title;
        // symbolRect is in the label's own coordinates, and mapTo moves it into the grabbed view's
        // coordinates.
        const QRect symbol(found->mapTo(menu->view(), found->symbolRect().topLeft()), found->symbolRect().size());
        int tinted = 0;
        for (int y = symbol.top(); y <= symbol.bottom(); ++y)
            for (int x = symbol.left(); x <= symbol.right(); ++x) {
                const QColor c = shot.pixelColor(x, y), m = ColorResource::main().color();
                // A pixel counts when its summed channel distance from the main colour is under
                // 30. For example, being off by 10 in each channel sums to 30 and does not count.
                tinted += std::abs(c.red() - m.red()) + std::abs(c.green() - m.green()) + std::abs(c.blue() - m.blue()) < 30;
            }
        EXPECT_GT(tinted, 60) << title;
    }
    // Restores the site, the rating address and the default theme, so later tests do not render
    // with them.
    MakerWebsite::resetSiteRootForTesting();
    AppDetails::setRatingURLForTesting(std::nullopt);
    Theme::reset();
    Theme::apply();
}

}  // namespace
}  // namespace tickora::testing
