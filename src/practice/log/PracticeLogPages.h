// What the practice-log screen and the pages it hosts ask of each other. The
// screen hosts a statistics page and an event list, made by whoever registers
// them (a placeholder until then); a page that wants to talk back to the screen
// gets the screen's host interface as its request's subject, and the screen
// reaches a page through the page interface its controller also implements.
#pragma once

#include <cstdint>
#include <memory>

namespace tickora {

class Goal;
class PracticeEvent;
class Preset;

namespace screens {
// The statistics page; subject: PracticeLogHost*.
inline constexpr const char* kPracticeLogStatisticsPage = "LogStatisticsTableViewController";
// The event list; subject: PracticeLogHost*.
inline constexpr const char* kPracticeLogListPage = "LogViewController";
// The charts, shown full screen; subject: PracticeLogHost*.
inline constexpr const char* kPracticeLogCharts = "ChartViewController";
// The goal editor of the current filter, pushed; subject: PracticeLogHost*. It
// answers through the host's goalSetting… calls.
inline constexpr const char* kGoalSettingEditor = "GoalSettingTableViewController";
}  // namespace screens

// The event list as the screen drives it.
class PracticeLogListPage {
  public:
    virtual ~PracticeLogListPage() = default;
    virtual bool detailFilterActive() const = 0;
    virtual void exitEditMode() = 0;
    virtual void mainFilterChanged() = 0;
    // The list has come into view (once per arrival).
    virtual void viewDidAppearOnScreen() = 0;
    // Leaves the detail view and scrolls the screen back to the page that opened it.
    virtual void backToCallingPage() = 0;
    virtual void setSortType(std::int64_t sortType) = 0;
    virtual void setSortDirectionAscending(bool ascending) = 0;
    virtual void showDetailViewCalledByPageIndex(std::int64_t page) = 0;
    virtual void setShowNotesOnly(bool notesOnly) = 0;
};

// The statistics page as the screen drives it.
class PracticeLogStatisticsPage {
  public:
    virtual ~PracticeLogStatisticsPage() = default;
    virtual void refreshView() = 0;
};

// The screen as its pages and the screens it opens call it.
class PracticeLogHost {
  public:
    virtual ~PracticeLogHost() = default;
    virtual void scrollToPage(std::int64_t page) = 0;
    virtual void recalcRanges() = 0;
    virtual void filterSettingsChanged() = 0;
    virtual void refreshView() = 0;
    virtual void toggleChartView() = 0;
    virtual void showJournal() = 0;
    // The list in detail mode; the statistics page has set the engine's detail filter.
    virtual void scrollToLogViewAndDetailEvents(std::int64_t sortType, bool ascending,
                                                std::int64_t callingPage, bool notesOnly) = 0;
    virtual void showPDFofPracticeEventsShowingDetail(bool showDetails, bool showNotesOnly) = 0;
    virtual void showGoalController() = 0;
    virtual void deleteGoal() = 0;
    // The goal editor's answers, with the goal it worked on.
    virtual void goalSettingDidCancel(const std::shared_ptr<Goal>& localGoal) = 0;
    virtual void goalSettingDidFinish(const std::shared_ptr<Goal>& localGoal) = 0;
    virtual void goalSettingDidFinishDeletingGoal(const std::shared_ptr<Goal>& localGoal) = 0;
    // Null event: a new one for `preset`.
    virtual void addOrEditPracticeEvent(std::shared_ptr<PracticeEvent> event,
                                        std::shared_ptr<Preset> preset) = 0;
    // Read and cleared by the statistics page on its first load.
    virtual bool forcePreviousViewForFirstLoad() const = 0;
    virtual void setForcePreviousViewForFirstLoad(bool force) = 0;
};

}  // namespace tickora
