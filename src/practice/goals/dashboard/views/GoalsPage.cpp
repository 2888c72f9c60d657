/*
 * Wires the goals page into the app's navigation and the library screen. install registers
 * factories for the goals page and its records and sorting screens. It then copies the current
 * LibraryScreenServices, fills in the push, pop and practice-log callbacks, and installs the copy
 * back; uninstallForTesting clears the same three callbacks and the held delegate in the same way.
 * Dashboards from makeDashboard answer through the shared LibraryGoalListStandIn, which loads
 * through AppData and pops a dashboard on top. A dashboard pushed for the library answers through
 * LibraryGoalListAnswersDelegate, which forwards to the library's callbacks. Both delegates sit in
 * function-local statics because the dashboard holds its delegate weakly.
 */
#include "practice/goals/dashboard/views/GoalsPage.h"

#include "app/navigation/Coordinator.h"
#include "app/navigation/ScreenRegistry.h"
#include "library/screen/LibraryScreenServices.h"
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

// The practice log's filter on the goal manager's submitted presets.
constexpr int kPracticeLogFilterOnPresets = 6;

// Hands the dashboard's answers to the library screen.
class LibraryGoalListAnswersDelegate : public GoalListViewControllerDelegate {
  public:
    // The answers are taken by value and moved in, so the delegate owns its own copy of the
    // library's callbacks.
    explicit LibraryGoalListAnswersDelegate(LibraryGoalListAnswers answers) : answers_(std::move(answers)) {}
    void goalListViewControllerDidFinish() override {
        // Any answer may be left empty by the library; each override calls its callback only when
        // it is set.
        if (answers_.goalListViewControllerDidFinish) answers_.goalListViewControllerDidFinish();
    }
    void goalListViewControllerDidFinishLoadingPresetWithDateCreated(Date dateCreated) override {
        if (answers_.goalListViewControllerDidFinishLoadingPresetWithDateCreated)
            answers_.goalListViewControllerDidFinishLoadingPresetWithDateCreated(dateCreated);
    }
    void goalListViewControllerDidFinishLoadingSetlistWithDateCreated(Date dateCreated) override {
        if (answers_.goalListViewControllerDidFinishLoadingSetlistWithDateCreated)
            answers_.goalListViewControllerDidFinishLoadingSetlistWithDateCreated(dateCreated);
    }

  private:
    LibraryGoalListAnswers answers_;
};

// True only when a navigation controller exists and its top view controller is a
// GoalDashboardViewController, so the pops guarded by it never remove some other screen.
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
    // The setlist is looked up by creation date in the store's view context; with no context, or
    // no setlist of that date, nothing is loaded and only a dev log line is written.
    const auto& view = CoreDataManager::sharedManager().viewContext();
    if (auto setlist = view ? Setlist::getSetlistCreatedOnDate(dateCreated, *view) : nullptr)
        AppData::data().loadSetlist(setlist);
    else
        devlog("The goal's playlist is gone");
    // The page closes whether or not the setlist was found.
    goalListViewControllerDidFinish();
}

const std::shared_ptr<LibraryGoalListStandIn>& GoalsPage::standIn() {
    // Built on the first call and kept for the program's life, so every dashboard from
    // makeDashboard shares one delegate that never expires under the dashboard's weak hold.
    static const auto standIn = std::make_shared<LibraryGoalListStandIn>();
    return standIn;
}

std::shared_ptr<GoalDashboardViewController> GoalsPage::makeDashboard() {
    auto dashboard = std::make_shared<GoalDashboardViewController>();
    dashboard->setDelegate(standIn());
    return dashboard;
}

void GoalsPage::install() {
    // The request is not read; each call builds a fresh dashboard.
    ScreenRegistry::registerPage(TickoraPage::Goals, [](const ScreenRequest&) {
        return std::static_pointer_cast<ViewController>(makeDashboard());
    });
    ScreenRegistry::registerScreen(screens::kGoalRecords, [](const ScreenRequest&) {
        return std::static_pointer_cast<ViewController>(std::make_shared<GoalRecordsViewController>());
    });
    ScreenRegistry::registerScreen(screens::kGoalSorting, [](const ScreenRequest&) {
        return std::static_pointer_cast<ViewController>(std::make_shared<GoalSortingTableViewController>());
    });
    // The current services are copied so callbacks set elsewhere survive; install then replaces
    // the whole set with this copy.
    LibraryScreenServices library = *LibraryScreenServices::current();
    library.pushGoalDashboard = [](LibraryGoalListAnswers answers) {
        // A push while the goals page is shown or a dashboard is already on top does nothing, so
        // the library never stacks two dashboards.
        if (Coordinator::shared().isShowingGoals() || dashboardOnTop()) return;
        // With no navigation controller there is nothing to push onto, and the answers are not
        // stored.
        if (!Coordinator::shared().navigationController()) return;
        // The dashboard holds its delegate weakly; this keeps it while the page may answer.
        libraryDelegate() = std::make_shared<LibraryGoalListAnswersDelegate>(std::move(answers));
        auto dashboard = std::make_shared<GoalDashboardViewController>();
        dashboard->setDelegate(libraryDelegate());
        Coordinator::shared().pushWithViewController(dashboard, Coordinator::kNoTransition);
    };
    library.popGoalDashboard = [] {
        if (dashboardOnTop()) Coordinator::shared().popVCWithTransition(Coordinator::kNoTransition);
    };
    library.showPracticeLogForPresets = [](const std::vector<std::shared_ptr<Preset>>& presets) {
        // The goal manager holds the presets for the filter, so they are set before the practice
        // log is shown.
        GoalManager::shared().submittedPresetsToFilterOn = presets;
        Coordinator::shared().showPracticeLogWithFilterType(kPracticeLogFilterOnPresets);
    };
    LibraryScreenServices::install(std::move(library));
}

std::shared_ptr<GoalListViewControllerDelegate>& GoalsPage::libraryDelegate() {
    // Empty until the library pushes a dashboard; each push replaces it and only
    // uninstallForTesting resets it.
    static std::shared_ptr<GoalListViewControllerDelegate> delegate;
    return delegate;
}

void GoalsPage::uninstallForTesting() {
    // Dropping the held delegate lets the weak reference of any library dashboard still open
    // expire.
    libraryDelegate().reset();
    // The same copy, change and install as in install, clearing only the three library callbacks;
    // the registry entries stay.
    LibraryScreenServices library = *LibraryScreenServices::current();
    library.pushGoalDashboard = nullptr;
    library.popGoalDashboard = nullptr;
    library.showPracticeLogForPresets = nullptr;
    LibraryScreenServices::install(std::move(library));
}

}  // namespace tickora
