// The manual order of the goals: every goal by its owner's name in a list the
// user drags into order. GoalSortingModel renumbers the goals at each move and
// stores them in their owners when the screen is left.
#pragma once

#include <memory>

#include "platform/ui/TableViewController.h"
#include "practice/goals/dashboard/GoalSortingModel.h"

namespace tickora {

class GoalSortingTableViewController : public TableViewController {
  public:
    static constexpr const char* kCellIdentifier = "cellId";

    GoalSortingTableViewController();
    GoalSortingModel& model() { return model_; }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    int numberOfRowsInSection(TableView&, int) override;
    TableViewCell* cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    bool canMoveRowAtIndexPath(TableView&, const IndexPath&) override { return true; }
    void moveRowAtIndexPath(TableView&, const IndexPath& from, const IndexPath& to) override;
    bool canEditRowAtIndexPath(TableView&, const IndexPath&) override { return false; }

  private:
    GoalSortingModel model_;
};

}  // namespace tickora
