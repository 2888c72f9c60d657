// How the window reaches the goals page. It registers the page (`Goals`) and
// the records and sorting screens with the coordinator's registry, and gives
// the library screen what it needs to open the dashboard itself: the library
// answers "kNShowGoalListFromLibrary" (what `openPage(Goals)` posts) and the
// dashboard is pushed onto its navigation, once, with the library's answers as
// its delegate. The practice log filtered on presets is installed for the
// library too (the goal manager holds the presets to filter on).
//
// A dashboard made through the registry without the library (a page request)
// gets LibraryGoalListStandIn, which loads what a row names through the global
// state and closes the page. Main thread.
#pragma once

#include <memory>

#include "platform/NotificationCenter.h"
#include "practice/goals/dashboard/GoalDashboardModel.h"

namespace tickora {

class GoalDashboardViewController;

class LibraryGoalListStandIn : public GoalListViewControllerDelegate {
  public:
    void goalListViewControllerDidFinish() override;
    // The preset is loaded; the page stays open.
    void goalListViewControllerDidFinishLoadingPresetWithDateCreated(Date dateCreated) override;
    // The playlist is loaded and the page closes.
    void goalListViewControllerDidFinishLoadingSetlistWithDateCreated(Date dateCreated) override;
};

class GoalsPage {
  public:
    static void install();
    static void uninstallForTesting();
    // A dashboard with the stand-in as its delegate.
    static std::shared_ptr<GoalDashboardViewController> makeDashboard();
    static const std::shared_ptr<LibraryGoalListStandIn>& standIn();
    // The delegate handing the dashboard's answers to the library, while one is open.
    static std::shared_ptr<GoalListViewControllerDelegate>& libraryDelegate();
};

}  // namespace tickora
