#include "practice/goals/dashboard/views/GoalsPage.h"

#include "app/navigation/Coordinator.h"
#include "app/navigation/ScreenRegistry.h"
#include "app/shell/NavigationNotifications.h"
#include "main/state/AppData.h"
#include "platform/DevLog.h"
#include "platform/ui/NavigationController.h"
#include "practice/goals/dashboard/views/GoalDashboardViewController.h"
#include "practice/goals/dashboard/views/GoalRecordsViewController.h"
#include "practice/goals/dashboard/views/GoalSortingTableViewController.h"
#include "store/CoreDataManager.h"
#include "store/Setlist.h"

namespace tickora {

namespace {

ScopedObserver& showObserver() {
    static ScopedObserver observer;
    return observer;
}

bool dashboardOnTop() {
    const auto& navigation = Coordinator::shared().navigationController();
    return navigation && dynamic_cast<GoalDashboardViewController*>(navigation->topViewController().get());
}

}  // namespace

void LibraryGoalListStandIn::goalListViewControllerDidFinish() {
    if (dashboardOnTop()) Coordinator::shared().popVCWithTransition(Coordinator::kNoTransition);
}

void LibraryGoalListStandIn::goalListViewControllerDidFinishLoadingPresetWithDateCreated(Date dateCreated) {
    AppData::data().loadPresetWithDateCreated(dateCreated);
}

void LibraryGoalListStandIn::goalListViewControllerDidFinishLoadingSetlistWithDateCreated(Date dateCreated) {
    const auto& view = CoreDataManager::sharedManager().viewContext();
    if (auto setlist = view ? Setlist::getSetlistCreatedOnDate(dateCreated, *view) : nullptr)
        AppData::data().loadSetlist(setlist);
    else
        devlog("The goal's playlist is gone");
    goalListViewControllerDidFinish();
}

const std::shared_ptr<LibraryGoalListStandIn>& GoalsPage::standIn() {
    static const auto standIn = std::make_shared<LibraryGoalListStandIn>();
    return standIn;
}

std::shared_ptr<GoalDashboardViewController> GoalsPage::makeDashboard() {
    auto dashboard = std::make_shared<GoalDashboardViewController>();
    dashboard->setDelegate(standIn());
    return dashboard;
}

void GoalsPage::install() {
    ScreenRegistry::registerPage(TickoraPage::Goals, [](const ScreenRequest&) {
        return std::static_pointer_cast<ViewController>(makeDashboard());
    });
    ScreenRegistry::registerScreen(screens::kGoalRecords, [](const ScreenRequest&) {
        return std::static_pointer_cast<ViewController>(std::make_shared<GoalRecordsViewController>());
    });
    ScreenRegistry::registerScreen(screens::kGoalSorting, [](const ScreenRequest&) {
        return std::static_pointer_cast<ViewController>(std::make_shared<GoalSortingTableViewController>());
    });
    showObserver() = observe(navigation::kNShowGoalListFromLibrary, [](const Notification&) {
        if (Coordinator::shared().isShowingGoals() || dashboardOnTop()) return;
        if (!Coordinator::shared().navigationController()) return;
        Coordinator::shared().pushWithViewController(ScreenRegistry::makePage(TickoraPage::Goals),
                                                     Coordinator::kFromRight);
    });
}

void GoalsPage::uninstallForTesting() {
    showObserver() = ScopedObserver();
}

}  // namespace tickora
