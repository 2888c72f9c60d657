// The Goals page of the library: the day's summary line and bar (a click picks
// the day shown), the library's page selector, and the table of goals in five
// sections; an empty page when there are no goals. GoalDashboardModel holds
// the rules; this widget shows them, pushes the preset-or-playlist picker, the
// goal editor and the sorting screen, and congratulates with confetti.
//
// The library screen will open it and close it (GoalListViewControllerDelegate);
// until it does, GoalsPage registers the page, answers the library's
// "kNShowGoalListFromLibrary" and stands in as the delegate.
#pragma once

#include <QLabel>
#include <QPointer>

#include <memory>

#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "practice/goals/dashboard/GoalDashboardModel.h"
#include "practice/goals/dashboard/views/GoalListTableViewCell.h"
#include "ui/TKStyledCustomViews/StyledButton.h"

namespace tickora {

class AlertController;
class ConfettiView;
class GoalProgressBar;
class BarButtonItem;

class GoalDashboardViewController : public ViewController,
                                    public GoalDashboardPort,
                                    public TableViewDataSource,
                                    public TableViewDelegate {
  public:
    static constexpr const char* kTitle = "Goals";
    static constexpr double kEstimatedRowHeight = 104;
    static constexpr double kFlashSeconds = 1.2;
    static constexpr int kTabBarHeight = 50;
    static constexpr const char* kEmptyTitle = "No Goals Yet";
    static constexpr const char* kEmptyMessage =
        "Set a daily, weekly or monthly goal on a preset, a playlist or all your practice.";

    GoalDashboardViewController();
    ~GoalDashboardViewController() override;

    GoalDashboardModel& model() { return *model_; }
    const std::shared_ptr<GoalDashboardModel>& sharedModel() const { return model_; }
    void setDelegate(std::weak_ptr<GoalListViewControllerDelegate> delegate) {
        model_->delegate = std::move(delegate);
    }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // ---------------------------------------------------------------- actions
    void dayButtonTouched();
    void addNewGoal() { model_->addGoal(); }
    void learnMore();
    void presetsPlaylistSelectorChanged(int index);
    // The ellipsis menu: the sort menu with a checkmark on the current order.
    MenuPtr ellipsisMenu();

    // ---------------------------------------------------------------- views
    TableView* tableView() const { return table_; }
    QLabel* dailySummaryLabel() const { return dailySummaryLabel_; }
    GoalProgressBar* dailySummaryProgress() const { return dailySummaryProgress_; }
    StyledButton* dayButton() const { return dayButton_; }
    QWidget* emptyPageStackView() const { return emptyPage_; }
    QWidget* librarySelector() const { return librarySelector_; }
    ConfettiView* confettiView() const { return confetti_; }

    // ---------------------------------------------------------------- GoalDashboardPort
    void reloadTable() override;
    void deleteRow(const GoalIndexPath& indexPath) override;
    void showDailySummary(const GoalDailySummary& summary, bool noGoalsAtAll) override;
    void pushPresetPlaylistPicker(std::vector<std::shared_ptr<Preset>> presets,
                                  std::vector<std::shared_ptr<Setlist>> playlists) override;
    void popPresetPlaylistPicker(bool animated) override;
    void pushGoalEditor(const GoalPtr& goal) override;
    void popGoalEditor() override;
    void pushGoalSorting() override;
    void congratulate() override;
    void flashRow(const GoalIndexPath& indexPath) override;
    void showPracticeLogWithFilterType(int filterType) override;

    // ---------------------------------------------------------------- table
    int numberOfSections(TableView&) override { return int(GoalTableData::kNumberOfSections); }
    int numberOfRowsInSection(TableView&, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    std::string titleForHeaderInSection(TableView&, int section) override;
    // Tall enough for every line of the row whole (a name with a symbol from a
    // taller fallback font needs more than the usual row).
    double heightForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    double heightForHeaderInSection(TableView&, int section) override;
    void didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) override;
    SwipeActionsConfigurationPtr trailingSwipeActionsConfigurationForRowAtIndexPath(
        TableView&, const IndexPath& indexPath) override;
    ContextMenuConfigurationPtr contextMenuConfigurationForRowAtIndexPath(TableView&,
                                                                          const IndexPath& indexPath,
                                                                          QPoint point) override;

  private:
    class EditorHost;
    class PickerDelegate;
    GoalPtr goalAt(const IndexPath& indexPath) const;
    void setupNavigationItem();
    void pushScreen(std::shared_ptr<ViewController> screen, bool animated);

    std::shared_ptr<GoalDashboardModel> model_;
    // Measures rows: configured like the row, laid out at the table's width, never shown.
    std::unique_ptr<GoalListTableViewCell> sizingCell_;
    std::shared_ptr<EditorHost> editorHost_;
    std::shared_ptr<PickerDelegate> pickerDelegate_;
    QPointer<TableView> table_;
    QPointer<QLabel> dailySummaryLabel_;
    QPointer<GoalProgressBar> dailySummaryProgress_;
    QPointer<StyledButton> dayButton_;
    QPointer<QWidget> emptyPage_;
    QPointer<QWidget> librarySelector_;
    QPointer<ConfettiView> confetti_;
    std::weak_ptr<AlertController> congratulation_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tickora
