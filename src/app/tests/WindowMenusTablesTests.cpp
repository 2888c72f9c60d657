// The "every entry does something" tables of the pages behind the main screen,
// walked on the window a delegate launch builds: the playlists library's
// actions and row menus, the practice log's goal menu and the goal dashboard's
// ellipsis menu, each on the page the coordinator opens. Nothing stands
// between an entry and what it does: the page's own model, its own widget as
// the model's port, the launch's services. An entry that changes nothing a
// user can see (a screen, a message, a menu, a text or switch on screen, a
// setting or what is stored) did nothing.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenu>

#include <map>
#include <optional>
#include <sstream>
#include <typeinfo>

#include "AppTestSupport.h"
#include "WindowSeen.h"
#include "app/TickoraAppDelegate.h"
#include "platform/DevLog.h"
#include "platform/Paths.h"
#include "platform/ui/Button.h"
#include "platform/ui/Menu.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "playlists/views/SetlistPickerSheetViewController.h"
#include "practice/goals/dashboard/views/ConfettiView.h"
#include "practice/goals/dashboard/views/GoalDashboardViewController.h"
#include "practice/goals/dashboard/views/GoalProgressBar.h"
#include "practice/goals/model/Goal.h"
#include "practice/goals/stats/YearlyStatsHelpers.h"
#include "practice/log/views/LogStatisticsTableViewController.h"
#include "practice/log/views/PracticeLogViewController.h"
#include "sounds/SoundsDefaults.h"
#include "store/Setlist.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora {
namespace windowtables {

class WindowMenusTablesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        application = &apptest::delegateTestApplication();
        queue = ManualMainQueue::install();
        Paths::setRootForTesting(dir.path());
        apptest::resetDelegateLaunchShared();
        UserDefaults::standardUserDefaults().setInteger(3, YearlyStatsHelpers::kNotNowTimesClickedKey);
        delegate = std::make_shared<TickoraAppDelegate>(false);
        ASSERT_TRUE(delegate->launch({}));
        advance(3.0);
    }
    void TearDown() override {
        Goal::setGoalForFilter(nullptr);
        delegate.reset();
        settle();
        apptest::resetDelegateLaunchShared();
        CurrentDate::setProviderForTesting(nullptr);
        sounds::setSoundsDefaults(nullptr);
        Paths::setRootForTesting({});
    }
    void settle() { apptest::settleQueues(*queue); }
    void advance(double seconds) {
        queue->advance(seconds);
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Back to the main screen with nothing over it.
    void closeEverything() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible()) menu->close();
        Coordinator::shared().dismissToRoot();
        Coordinator::shared().popToRoot();
        advance(1.0);
    }
    apptest::WindowSeen seen() { return apptest::windowSeen(delegate->window()->rootViewController()); }
    // Opens `page` afresh, readies it with `prepare` (a selection to act on),
    // runs `touch` on what the page's `find` answers, and tells whether
    // anything a user sees changed since it was ready.
    template <class Screen>
    bool touchChangesSomething(TickoraPage page, const std::function<void(Screen&)>& touch,
                               const std::function<void(Screen&)>& prepare = {}) {
        closeEverything();
        Coordinator::shared().openPage(page);
        advance(1.0);
        Screen* screen = find<Screen>();
        EXPECT_NE(screen, nullptr) << typeid(Screen).name();
        if (!screen) return true;
        if (prepare) {
            prepare(*screen);
            advance(0.5);
        }
        const apptest::WindowSeen before = seen();
        touch(*screen);
        advance(1.0);
        return !(seen() == before);
    }
    template <class Screen>
    Screen* find() {
        std::vector<std::shared_ptr<ViewController>> open = {delegate->window()->rootViewController()};
        for (std::size_t i = 0; i < open.size() && i < 200; ++i) {
            const auto screen = open[i];
            if (!screen) continue;
            if (auto* found = dynamic_cast<Screen*>(screen.get())) return found;
            if (auto navigation = std::dynamic_pointer_cast<NavigationController>(screen))
                for (const auto& inner : navigation->viewControllers()) open.push_back(inner);
            for (const auto& child : screen->childViewControllers()) open.push_back(child);
            if (auto presented = screen->presentedViewController()) open.push_back(presented);
        }
        return nullptr;
    }
    static void collectActions(const Menu& menu, std::vector<std::shared_ptr<MenuAction>>& out) {
        for (const auto& element : menu.children) {
            if (auto action = std::dynamic_pointer_cast<MenuAction>(element))
                out.push_back(action);
            else if (auto inner = std::dynamic_pointer_cast<Menu>(element))
                collectActions(*inner, out);
        }
    }
    static void collectItems(const MenuItem& menu, std::vector<std::string>& titles) {
        for (const auto& item : menu.actions())
            if (!item->isDisabled()) titles.push_back(item->title);
    }

    DevLogCapture log;
    TemporaryDirectory dir;
    Application* application = nullptr;
    std::shared_ptr<ManualMainQueue> queue;
    std::shared_ptr<TickoraAppDelegate> delegate;
};

TEST_F(WindowMenusTablesTest, EveryEntryOfThePlaylistsLibrarysMenusDoesSomething) {
    auto view = CoreDataManager::sharedManager().viewContext();
    const auto alphaPlaylist = Setlist::createSetlistWithName("Alpha", *view);
    for (const char* name : {"Beta", "Gamma"}) Setlist::createSetlistWithName(name, *view);
    ASSERT_TRUE(view->save());
    const auto alpha = [&] { return alphaPlaylist; };
    // One playlist chosen while selecting: the actions button's menu; and the row's own menu.
    const auto chooseOne = [](SetlistPickerSheetViewController& library) {
        library.model().editTouched();
        library.model().didSelectRowAtIndexPath({0, 0});
    };
    std::vector<std::string> actions, rowEntries;
    ASSERT_TRUE(touchChangesSomething<SetlistPickerSheetViewController>(
        TickoraPage::PlaylistManager, [&](SetlistPickerSheetViewController& library) {
            chooseOne(library);
            collectItems(library.actionButtonMenu(), actions);
            if (auto menu = library.model().contextMenuForSetlist(alpha())) collectItems(*menu, rowEntries);
        }));
    EXPECT_GT(actions.size(), 3u);
    EXPECT_GT(rowEntries.size(), 3u);
    std::vector<std::string> silent;
    for (const std::string& title : actions)
        if (!touchChangesSomething<SetlistPickerSheetViewController>(
                TickoraPage::PlaylistManager,
                [&](SetlistPickerSheetViewController& library) {
                    // The menu is kept while its entries are walked: they point into it.
                    const MenuItem menu = library.actionButtonMenu();
                    for (const auto& item : menu.actions())
                        if (item->title == title) item->perform();
                },
                chooseOne))
            silent.push_back("actions > " + title);
    // The row's menu is asked for (which chooses the row) before the page is looked at.
    std::optional<MenuItem> rowMenu;
    for (const std::string& title : rowEntries)
        if (!touchChangesSomething<SetlistPickerSheetViewController>(
                TickoraPage::PlaylistManager,
                [&](SetlistPickerSheetViewController&) {
                    if (rowMenu)
                        for (const auto& item : rowMenu->actions())
                            if (item->title == title) item->perform();
                },
                [&](SetlistPickerSheetViewController& library) {
                    rowMenu = library.model().contextMenuForSetlist(alpha());
                }))
            silent.push_back("row > " + title);
    EXPECT_TRUE(silent.empty()) << ::testing::PrintToString(silent);
}

TEST_F(WindowMenusTablesTest, EveryEntryOfThePracticeLogsGoalMenuAndTheGoalDashboardsMenuDoesSomething) {
    std::vector<std::string> silent;
    const auto statistics = [this]() -> LogStatisticsTableViewController* {
        auto* log = find<PracticeLogViewController>();
        return log ? dynamic_cast<LogStatisticsTableViewController*>(log->statisticsPageController().get()) : nullptr;
    };
    // The goal menu opens from its button on the statistics page.
    const auto openGoalMenu = [&]() -> QMenu* {
        auto* page = statistics();
        if (!page || !page->goalEditButton() || !uitest::tap(page->goalEditButton())) return nullptr;
        settle();
        return page->goalEditButton()->openMenu();
    };
    std::vector<std::string> goalEntries;
    touchChangesSomething<PracticeLogViewController>(TickoraPage::PracticeLog, [&](PracticeLogViewController&) {
        if (QMenu* menu = openGoalMenu())
            for (QAction* action : menu->actions())
                if (!action->isSeparator() && action->isEnabled() && !action->text().isEmpty() && !action->menu())
                    goalEntries.push_back(action->text().toStdString());
    });
    EXPECT_FALSE(goalEntries.empty()) << "the statistics page's goal menu";
    for (const std::string& title : goalEntries)
        if (!touchChangesSomething<PracticeLogViewController>(TickoraPage::PracticeLog,
                                                              [&](PracticeLogViewController&) {
                                                                  openGoalMenu();
                                                                  uitest::chooseMenuItem(title);
                                                              }))
            silent.push_back("goal menu > " + title);

    std::size_t dashboardEntries = 0;
    touchChangesSomething<GoalDashboardViewController>(TickoraPage::Goals, [&](GoalDashboardViewController& goals) {
        std::vector<std::shared_ptr<MenuAction>> entries;
        collectActions(*goals.ellipsisMenu(), entries);
        dashboardEntries = entries.size();
    });
    EXPECT_GT(dashboardEntries, 1u) << "the goal dashboard's ellipsis menu";
    for (std::size_t i = 0; i < dashboardEntries; ++i) {
        std::string title;
        const bool acted = touchChangesSomething<GoalDashboardViewController>(
            TickoraPage::Goals, [&](GoalDashboardViewController& goals) {
                std::vector<std::shared_ptr<MenuAction>> entries;
                collectActions(*goals.ellipsisMenu(), entries);
                // The order already ticked rightly changes nothing.
                if (i >= entries.size() || entries[i]->isDisabled() || entries[i]->state == MenuAction::State::On)
                    return;
                title = entries[i]->title;
                entries[i]->perform();
            });
        if (!acted && !title.empty()) silent.push_back("goals > " + title);
    }
    EXPECT_TRUE(silent.empty()) << ::testing::PrintToString(silent);
}

}  // namespace windowtables
}  // namespace tickora
