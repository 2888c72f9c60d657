// The stored day records of the goals, newest first, one row each with the
// goal's name, its day and the bar of the day's fraction; a swipe deletes one.
// GoalRecordsModel fetches once when the screen loads.
#pragma once

#include <QLabel>

#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewController.h"
#include "practice/goals/dashboard/GoalRecordsModel.h"

namespace tickora {

class GoalProgressBar;

class GoalRecordTableViewCell : public TableViewCell {
  public:
    static constexpr const char* kReuseIdentifier = "GoalRecordCell";
    explicit GoalRecordTableViewCell(QWidget* parent = nullptr);
    void configure(const GoalRecordsModel::Row& row);

    QLabel* goalNameLabel = nullptr;
    QLabel* goalDateLabel = nullptr;
    GoalProgressBar* progressBar = nullptr;
};

class GoalRecordsViewController : public TableViewController {
  public:
    static constexpr double kRowHeight = 120;

    GoalRecordsViewController();
    GoalRecordsModel& model() { return model_; }

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    int numberOfRowsInSection(TableView&, int) override;
    TableViewCell* cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    double heightForRowAtIndexPath(TableView&, const IndexPath&) override { return kRowHeight; }
    SwipeActionsConfigurationPtr trailingSwipeActionsConfigurationForRowAtIndexPath(
        TableView&, const IndexPath& indexPath) override;

  private:
    GoalRecordsModel model_;
};

}  // namespace tickora
