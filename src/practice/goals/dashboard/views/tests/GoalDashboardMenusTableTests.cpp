// Every entry of the goal dashboard's ellipsis menu, walked one by one on a
// dashboard in the library's navigation: each sort order and the records page.
// Each entry must be disabled with a reason or, chosen, change the stored order
// or push a page; choosing the order already ticked rightly changes nothing.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/ui/Animator.h"
#include "platform/ui/Menu.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "practice/goals/dashboard/views/GoalDashboardViewController.h"
#include "practice/goals/dashboard/views/GoalsPage.h"
#include "practice/goals/model/tests/GoalsFixture.h"
#include "preferences/Preferences.h"

namespace tickora::testing {
namespace {

// Walks the menu depth first, taking actions in order and descending into nested menus in place,
// so an entry's index is the same in two menus built the same way.
void collectActions(const Menu& menu, std::vector<std::shared_ptr<MenuAction>>& out) {
    for (const auto& element : menu.children) {
        if (auto action = std::dynamic_pointer_cast<MenuAction>(element))
            out.push_back(action);
        else if (auto inner = std::dynamic_pointer_cast<Menu>(element))
            collectActions(*inner, out);
    }
}

class GoalDashboardMenusTableTest : public GoalsFixture {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        GoalsFixture::SetUp();
        Preferences::resetSharedForTesting();
        Animator::setAnimationsEnabled(false);
    }
    // The window, navigation and dashboard are released and drained before the goals page's
    // library hooks and the fixture are torn down.
    void TearDown() override {
        window.reset();
        navigation.reset();
        dashboard.reset();
        drain();
        GoalsPage::uninstallForTesting();
        GoalsFixture::TearDown();
        Preferences::resetSharedForTesting();
    }
    void drain() {
        // Four rounds let work posted during one round, such as deferred deletes or main-queue
        // tasks, run in the next.
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            mainQueue->runPending();
            settle();
        }
    }
    // Each call builds a fresh dashboard, navigation and window, so one entry's effect does not
    // carry into the next.
    void arrange() {
        window.reset();
        dashboard = GoalsPage::makeDashboard();
        navigation = std::make_shared<NavigationController>(dashboard);
        window = std::make_unique<Window>();
        window->resize(1280, 800);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        drain();
    }
    // Fingerprint of an entry's effect, navigation depth then stored sort order: depth 1 with
    // order N reads "1/N", and pushing the records page makes it "2/N".
    std::string trace() const {
        return std::to_string(navigation->viewControllers().size()) + "/" +
               std::to_string(static_cast<std::int64_t>(Preferences::shared().goalsSortBy()));
    }

    std::unique_ptr<Window> window;
    std::shared_ptr<GoalDashboardViewController> dashboard;
    std::shared_ptr<NavigationController> navigation;
};

TEST_F(GoalDashboardMenusTableTest, EveryEntryOfTheEllipsisMenuDoesSomethingOrSaysWhyNot) {
    arrange();
    std::vector<std::shared_ptr<MenuAction>> first;
    // The first menu only gives the number of entries; each entry is then taken by index from a
    // newly arranged dashboard's menu.
    collectActions(*dashboard->ellipsisMenu(), first);
    ASSERT_GT(first.size(), 1u);
    std::vector<std::string> silent;
    for (std::size_t i = 0; i < first.size(); ++i) {
        arrange();
        std::vector<std::shared_ptr<MenuAction>> entries;
        collectActions(*dashboard->ellipsisMenu(), entries);
        MenuAction& entry = *entries.at(i);
        if (entry.isDisabled()) {
            EXPECT_FALSE(entry.subtitle.empty()) << entry.title;
            continue;
        }
        const std::string before = trace();
        entry.perform();
        drain();
        // An entry that changed neither depth nor order is silent unless it is the ticked one,
        // which is expected to change nothing.
        if (trace() == before && entry.state != MenuAction::State::On) silent.push_back(entry.title);
    }
    EXPECT_TRUE(silent.empty()) << ::testing::PrintToString(silent);
}

}  // namespace
}  // namespace tickora::testing
