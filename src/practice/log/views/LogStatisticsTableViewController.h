// The practice log's first page: the totals of the filter against the previous
// period or the goal, streaks and the tempo goal, the goal switch and menu, and
// buttons to the charts, the reports and the events with notes. The rules live in
// LogStatisticsModel; this widget lays out the designed rows and asks the user.
#pragma once

#include <array>
#include <map>
#include <memory>

#include <QLabel>

#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/StaticTableViewController.h"
#include "practice/log/LogStatisticsModel.h"
#include "practice/log/views/DailyJournalView.h"
#include "practice/log/views/PLSummaryTableViewCell.h"
#include "ui/controls/PushButton.h"

namespace tickora {

class ArchiveRowView;

class LogStatisticsTableViewController : public StaticTableViewController,
                                         public PracticeLogStatisticsPage,
                                         public PLSummaryTableViewCellProtocol {
  public:
    using Row = LogStatisticsModel::Row;

    static std::shared_ptr<LogStatisticsTableViewController> instantiateFromStoryboard(PracticeLogHost* parentView);
    // Lets the practice-log screen make this page in place of its placeholder.
    static void registerScreen();

    explicit LogStatisticsTableViewController(PracticeLogHost* parentView);

    void viewDidLoad() override;
    // The goal heading grows with its title: a long preset or playlist name
    // wraps onto as many lines as the column's width needs, none cut off.
    double heightForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    void refreshView() override;
    void viewDidAppearOnScreen() { refreshView(); }
    void reloadData();
    void updateGoalButtonTitle();
    void filterButtonTappedForCell(std::int32_t goalCellPeriod, bool didTapPrevious) override;
    // Asks "Delete Goal?" and deletes through the screen.
    void deleteGoal();
    void practiceLogButtonTouched();

    LogStatisticsModel& model() { return model_; }
    TableViewCell* cell(Row row) const { return cells_.at(row); }
    PLSummaryTableViewCell* summaryCell(int goalCellPeriod) const { return summaryCells_.at(std::size_t(goalCellPeriod)); }
    PushButton* goalButton() const { return goalButton_; }
    Button* goalEditButton() const { return goalEditButton_; }
    QLabel* goalEditButtonLabelDetails() const { return goalEditButtonLabelDetails_; }
    QLabel* goalTitleLabel() const { return goalTitleLabel_; }
    QLabel* goalProgressLabel() const { return goalProgressLabel_; }
    Button* eventsWithNotesButton() const { return eventsWithNotesButton_; }
    Button* viewChartsButton() const { return viewChartsButton_; }
    DailyJournalView* journal() const { return journal_; }
    ArchiveRowView* archiveRow() const { return archiveRow_; }

    int numberOfSections(TableView&) override { return model_.numberOfSections(); }
    double heightForHeaderInSection(TableView& table, int section) override;
    std::string titleForHeaderInSection(TableView&, int) override { return {}; }

  private:
    void buildRows();
    TableViewCell* addDesignedRow(int section, Row row, TableViewCell* cell, double height);
    MenuPtr goalEditMenu();
    void applyRowHiding();

    LogStatisticsModel model_;
    std::map<Row, TableViewCell*> cells_;
    std::array<PLSummaryTableViewCell*, LogStatisticsModel::kSummaryRows> summaryCells_{};
    PushButton* goalButton_ = nullptr;
    Button* goalEditButton_ = nullptr;
    QLabel* goalEditButtonLabelDetails_ = nullptr;
    QLabel* goalTitleLabel_ = nullptr;
    QLabel* goalProgressLabel_ = nullptr;
    Button* eventsWithNotesButton_ = nullptr;
    Button* viewChartsButton_ = nullptr;
    DailyJournalView* journal_ = nullptr;
    ArchiveRowView* archiveRow_ = nullptr;
    PracticeLogHost* parentView_ = nullptr;
    std::vector<ScopedObserver> observers_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tickora
