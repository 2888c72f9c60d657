// The goal editor pushed from the practice log: the goal's kind (open goal or
// target date), time per period and active days, total hours, start and
// completion dates, tempo goal, and Delete. The rules, the copy being edited and
// the checks are GoalSettingModel's; this widget shows rows and fields.
#pragma once

#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>

#include "platform/ui/SegmentedControl.h"
#include "platform/ui/StaticTableViewController.h"
#include "platform/ui/Switch.h"
#include "practice/goals/model/views/DayOfWeekPicker.h"
#include "practice/log/GoalSettingModel.h"
#include "ui/TKStyledCustomViews/TimePickerMinsAndSeconds.h"

namespace tickora {

class GoalSettingTableViewController : public StaticTableViewController, public DayOfWeekPickerDelegate {
  public:
    using Row = GoalSettingModel::Row;

    static std::shared_ptr<GoalSettingTableViewController> instantiateFromStoryboard(GoalPtr goal,
                                                                                     PracticeLogHost* delegate);
    // The practice-log screen opens the editor of its filter's goal through the registry.
    static void registerScreen();

    GoalSettingTableViewController(GoalPtr goal, PracticeLogHost* delegate);
    ~GoalSettingTableViewController() override;

    GoalSettingModel& model() { return model_; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void updateButtonTitles();
    void donePressed();
    void cancelPressed();
    void deleteGoalPressed();
    void DayOfWeekPickerDidSetActiveDays(const std::vector<std::int64_t>& activeDays) override;

    SegmentedControl* goalTypeSelector = nullptr;
    SegmentedControl* perSelector = nullptr;
    QLineEdit* targetTimeField = nullptr;
    QLineEdit* bpmInitialField = nullptr;
    QLineEdit* bpmTargetField = nullptr;
    Switch* startDateSwitch = nullptr;
    Button* startDateButton = nullptr;
    Button* deadlineDateButton = nullptr;
    QDateTimeEdit* startDatePicker = nullptr;
    QDateTimeEdit* deadlineDatePicker = nullptr;
    QLabel* timePerDayWithTarget = nullptr;
    std::shared_ptr<TimePickerMinsAndSeconds> timePicker;
    std::shared_ptr<DayOfWeekPicker> dayOfWeekPicker;
    TableViewCell* cell(Row row) const { return rows_.at(int(row)); }

    std::string titleForFooterInSection(TableView&, int section) override { return model_.footerForSection(section); }
    double heightForHeaderInSection(TableView&, int section) override {
        return model_.heightForHeaderInSection(section);
    }

  private:
    class TimeForwarder;
    void buildRows();
    void refreshFields();
    void applyRowVisibility();

    GoalSettingModel model_;
    std::array<TableViewCell*, 5> rows_{};
    std::shared_ptr<TimeForwarder> timeForwarder_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tickora
