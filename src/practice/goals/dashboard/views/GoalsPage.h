// How the window reaches the goals page. It registers the page (`Goals`) and
// the records and sorting screens with the coordinator's registry, and answers
// "kNShowGoalListFromLibrary" (what `openPage(Goals)` posts) by pushing the
// dashboard onto the library's navigation, once.
//
// The dashboard's delegate is the library screen's to be; until the library
// takes it over, LibraryGoalListStandIn loads what a row names through the
// global state and closes the page. Main thread.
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
};

}  // namespace tickora
