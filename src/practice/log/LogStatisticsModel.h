// The statistics page's rules without widgets: which rows show, what each of the
// seven totals holds (previous-period or goal view), the goal switch, menu and
// labels, and the detail filter a tapped total sets before the event list opens.
// It reads the shared practice-log engine and the filter's goal; it hands every
// navigation to the practice-log screen through PracticeLogHost. The widget
// (views/LogStatisticsTableViewController) lays the rows out and asks the user.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "practice/log/PLSummaryCellModel.h"
#include "practice/log/PracticeLogPages.h"

namespace tickora {

class DatabaseManager;

class LogStatisticsModel {
  public:
    // The designed rows; the summary group first, in the order the page hides them.
    enum class Row {
        cellToday, cell7, cell30, cell365, cellTarget, cellStreaksHeader, cellStreaks, cellTempoHeader,
        cellBpmGoal, cellGoalType, cellGoalHeader, cellGoalProgressDescription, cellViewCharts,
        cellPracticeReport, cellCalendar, cellDailyLog, cellArchive,
    };
    static const std::vector<Row>& allGoalCells();
    static const std::vector<Row>& journalCells();
    // The summary row of each goalCellPeriod 0…6.
    static Row rowForPeriod(int period);

    struct MenuItem {
        enum class Action { setGoal, deleteGoal, viewPreviousStats, viewGoalStats };
        std::string title;
        std::string image;
        bool destructive = false;
        Action action;
    };

    static constexpr int kSummaryRows = 7;
    static constexpr const char* kColorPrevious = "goalPrevious";
    static constexpr const char* kColorGoal = "goalSpecific";
    static constexpr const char* kColorTempo = "goalBPM";

    LogStatisticsModel(DatabaseManager& database, PracticeLogHost* host);

    // Goal view from the stored flag, or forced off once by the host.
    void viewDidLoad();
    // reloadGoalCells then reloadStatsCells (the journal reload is the widget's).
    void reloadData();
    void reloadGoalCells();
    void reloadStatsCells();

    // --- What the page shows ---
    bool hideGoalStuff() const { return hideGoalStuff_; }
    bool isRowHidden(Row row) const { return hidden_.count(row) != 0; }
    const PLSummaryCellModel& summaryRow(int period) const { return rows_.at(std::size_t(period)); }
    int numberOfSections() const;
    double heightForHeaderInSection(int section) const;
    // The expected completion of an open goal with a target; nullopt when hidden.
    const std::optional<std::string>& goalEditButtonLabelDetails() const { return goalDetails_; }
    const std::string& eventsWithNotesText() const { return eventsWithNotes_; }

    // --- Goal switch and labels (updateGoalButtonTitle) ---
    void updateGoalButtonTitle();
    bool goalButtonHidden() const { return goalButtonHidden_; }
    bool goalButtonSelected() const { return goalButtonSelected_; }
    // "GOAL: …" or "vs Previous Period"; the pencil follows in the goal view.
    const std::string& goalEditButtonTitle() const { return goalEditTitle_; }
    bool goalEditButtonShowsPencil() const { return goalEditPencil_; }
    const std::string& goalTitleLabel() const { return goalTitle_; }
    const std::string& goalProgressLabel() const { return goalProgress_; }
    // The progress line warns (a goal whose deadline has passed).
    bool goalProgressOverridden() const { return goalProgressOverridden_; }
    std::vector<MenuItem> goalEditMenu() const;
    void perform(MenuItem::Action action);

    // --- Actions ---
    void filterButtonTappedForCell(int goalCellPeriod, bool didTapPrevious);
    void eventsWithNotesTouched();
    void goalButtonTouched();
    void viewPreviousStats();
    void viewGoalStats();
    void setGoal();
    // After the user confirmed "Delete Goal?".
    void deleteGoalConfirmed();
    void showChart();
    void journalButtonTouched();
    void showReport(bool showDetails, bool notesOnly);

    // The widget asks the user before a delete.
    std::function<void()> confirmDeleteGoal;

  private:
    bool goalViewApplies() const;
    void fillPreviousView(PLSummaryCellModel& row, std::int64_t targetSeconds, std::int64_t previousTotal,
                          const std::string& previousString, std::set<Row>& hide) const;
    void fillTempoRow(PLSummaryCellModel& row) const;
    void fillStreakRow(PLSummaryCellModel& row) const;

    DatabaseManager& database_;
    PracticeLogHost* host_;
    std::array<PLSummaryCellModel, kSummaryRows> rows_{};
    std::set<Row> hidden_;
    bool hideGoalStuff_ = false;
    std::optional<std::string> goalDetails_;
    std::string eventsWithNotes_;
    bool goalButtonHidden_ = false;
    bool goalButtonSelected_ = false;
    std::string goalEditTitle_;
    bool goalEditPencil_ = false;
    std::string goalTitle_;
    std::string goalProgress_;
    bool goalProgressOverridden_ = false;
};

}  // namespace tickora
