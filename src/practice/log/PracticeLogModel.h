// The practice-log screen's rules without its widgets: which filter the header
// shows and how each control changes it, the recalculation that follows every
// change, show-all and its one-tap undo, the detail view, paging or two columns,
// the journal hand-off, the returns of the editors, and the ways out.
//
// The screen owns no data. The filter lives in the shared engine
// (DatabaseManager), so a change made here holds for every later practice log;
// the model only remembers what it must undo (show-all, the label filter it found)
// and what it last applied (so the same filter twice recalculates once).
//
// Leaving. Every way out (done, Escape, the presentation's close button, the
// window going) runs one teardown, once: goals forced to update when something was
// edited, the presets or playlist handed over by the opener cleared, the label
// filter found at the first filter picker restored. A journal opened from another
// practice log returns to it instead: it restores the filter type saved when the
// journal opened, and leaves the hand-overs to the log underneath.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Date.h"
#include "platform/Value.h"
#include "practice/goals/model/Goal.h"

namespace tickora {

class DatabaseManager;
class PracticeEvent;
class PracticeLogPort;
class PracticeLogListPage;
class Tag;

// The header's texts as updateFilterLabels writes them.
struct PracticeLogHeaderTexts {
    std::string minBpm;
    std::string maxBpm;
    std::string startDate;
    std::string endDate;
    // The engine's description of whose events (rich text, already escaped).
    std::string presetFilter;
    std::string duration;
    // "All Durations" takes the primary button colour, a duration filter the overridden one.
    bool durationIsFiltered = false;
    bool changeTagVisible = false;
};

// One row of the filter picker: its text, detail and the filter type it applies.
struct PracticeLogFilterRow {
    std::string text;
    std::optional<std::string> detail;
    std::int32_t filterType = 0;
};

enum class PracticeLogDateRange { today, last7Days, last30Days, last365Days, allDates };

class PracticeLogModel {
  public:
    static constexpr double kTwoColumnMinimumWidth = 660;  // wider than this: two columns
    static constexpr int kHeaderHeight = 92;
    static constexpr std::int64_t kMinBpmTag = 20015;
    static constexpr std::int64_t kMaxBpmTag = 20016;
    static constexpr std::int32_t kNoJournalReturn = 10;
    static constexpr std::int64_t kStatisticsPage = 0;
    static constexpr std::int64_t kAllRecordsPage = 1;
    static constexpr double kGoalRefreshDelay = 1.2;
    static constexpr double kCoverFadeDelay = 1.0;

    static constexpr const char* kTitlePracticeLog = "Practice Log";
    static constexpr const char* kTitleDailyJournal = "Daily Journal";
    static constexpr const char* kCalculating = "Calculating...";
    static constexpr const char* kTapToReturn = "\n[Tap to return]";
    static constexpr const char* kAllDurations = "All Durations";
    static constexpr const char* kLastOpenedKey = "UserLastOpenedPracticeLog";
    static constexpr const char* kFilterPickerTitle = "Practice Event Filter";
    static constexpr const char* kFilterPickerDescription =
        "Choose which presets to show practice events for. \nThe choices relate to the currently loaded "
        "Preset/Playlist/Label";
    static constexpr const char* kDateRangeMenuTitle = "Choose a date range";
    static constexpr const char* kMinBpmTitle = "Min BPM";
    static constexpr const char* kMaxBpmTitle = "Max BPM";
    static constexpr const char* kHelpPracticeLog = "URL_HelpPracticeLog";
    static constexpr const char* kHelpJournal = "URL_HelpJournal";

    // The screen opened with `filterType` (set on the shared engine at once).
    PracticeLogModel(PracticeLogPort& port, std::int32_t filterType);
    ~PracticeLogModel();
    PracticeLogModel(const PracticeLogModel&) = delete;
    PracticeLogModel& operator=(const PracticeLogModel&) = delete;

    DatabaseManager& databaseManager() const;
    std::int32_t filterType() const;
    bool isJournal() const;
    std::string title() const;
    std::string helpPageKey() const;

    // ------------------------------------------------------------ life
    // The view loaded: stamps the opening, decides the layout (two columns
    // only on a tablet wider than 660 points, never for the journal) and applies
    // the filter type in full.
    void viewDidLoad(bool isTablet, double viewWidth);
    // The width the screen is given changed (a sheet that follows its window):
    // the layout is decided again by the same rule; true when it changed.
    bool viewWidthChanged(double viewWidth);
    static bool wideEnoughToDisplay2Columns(double viewWidth);
    bool singlePageView() const { return singlePageView_; }
    // The screen is going for good: the teardown when no way out ran it, then
    // the closing notices.
    void screenDestroyed();

    // ------------------------------------------------------------ header
    const PracticeLogHeaderTexts& headerTexts() const { return header_; }
    void updateFilterLabels();
    void refreshView();
    std::string updateLengthLabelString() const;

    // ------------------------------------------------------------ filter
    void presetFilterChanged(std::int32_t filterType);
    void recalcRanges();
    void filterSettingsChanged();

    // The filter picker: nothing to pick from while the log has no preset names.
    bool canOpenFilterPicker();
    // The rows (remembering the label filter the first time) and the marked row, or -1.
    std::vector<PracticeLogFilterRow> filterPickerRows(std::int64_t* selectedRow = nullptr);
    void filterPickerChoseRow(std::int64_t row);

    // A label from the label picker (anything else is ignored by the caller).
    void tagsToFilterOnDidSelectSingleTag(const std::shared_ptr<Tag>& tag);

    // Tempo limits: the keypad's value and title for a button, and its result.
    std::int64_t tempoKeypadValue(std::int64_t tag) const;
    static std::string tempoKeypadTitle(std::int64_t tag);
    void numberPickerFinishedWithNumber(std::int64_t number, std::int64_t calledBy);

    // Dates. `now` is read once, when the menu opens.
    static std::vector<std::pair<std::string, PracticeLogDateRange>> dateRangeMenuEntries();
    void dateRangeChosen(PracticeLogDateRange range, Date now);
    void dateRangeSetStartDate(Date date);
    void dateRangeSetEndDate(Date date);
    // The custom range picker's answer: applied only when a day differs.
    void customDatesChosen(Date start, Date end);

    // Durations: the duration picker's answer.
    void updateFilterDuration(std::int64_t seconds, std::int64_t kind);
    std::int64_t currentLengthFilter() const { return currentLengthFilter_; }

    // ------------------------------------------------------------ show-all and detail
    void showAllTouched();
    void stopShowingAllEvents();
    void scrollToLogViewAndDetailEvents(std::int64_t sortType, bool ascending, std::int64_t callingPage,
                                        std::optional<bool> notesOnly = std::nullopt);
    void stopShowingDetail();
    // The header overlay was tapped: undo show-all or leave the detail view.
    void overlayTapped();
    bool overlayShown() const { return overlay_ != Overlay::none; }
    const Dictionary& undoFilterValues() const { return undoFilterValues_; }

    // ------------------------------------------------------------ pages
    // Page of a horizontal offset: a page counts once more than half of it shows.
    static std::int64_t pageIndexForOffset(double offset, double pageWidth);
    // A drag settled on `page`: the list hears it came into view once per arrival.
    void scrollViewDidEndDecelerating(std::int64_t page);
    void showJournal();

    // ------------------------------------------------------------ leaving
    void done();
    void close();
    // Escape: closes only while keyboard commands may act (the caller asks the rule).
    void keyboardEsc(bool canUseKeyCommands);
    bool tornDown() const { return tornDown_; }

    // ------------------------------------------------------------ editors
    bool madeChangesToGoals() const { return madeChangesToGoals_; }
    // The event editor is about to open.
    void willEditPracticeEvent() { madeChangesToGoals_ = true; }
    void practiceEventEditDidFinish();
    void practiceEventEditDidFinishDeletingEvent(const std::shared_ptr<PracticeEvent>& event);
    void practiceEventEditDidCancel();
    // The goal editor may open: a goal exists (made now when needed) for a filter that allows one.
    bool prepareGoalController();
    void goalSettingDidCancel(const GoalPtr& localGoal);
    void goalSettingDidFinish(const GoalPtr& localGoal);
    void goalSettingDidFinishDeletingGoal(const GoalPtr& localGoal);
    void deleteGoal();

  private:
    enum class Overlay { none, showAll, detail };
    void afterEventEdit();
    void afterGoalEdit();
    void leave();
    // `leavingLog`: false for a journal returning to the log underneath.
    void teardown(bool leavingLog);
    void showOverlay(Overlay kind, const std::string& text);
    void hideOverlay();

    PracticeLogPort& port_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    PracticeLogHeaderTexts header_;
    std::vector<std::int32_t> pickerRowTypes_;
    std::shared_ptr<Tag> filterTagWhenOpenedLog_;
    bool initialTagStateSet_ = false;
    std::int32_t previousFilterType_ = -1;
    std::int64_t currentLengthFilter_ = 0;
    std::int64_t previousLengthFilter_ = 0;
    bool previousFilterLessThanMinSeconds_ = false;
    std::int64_t previousSecondsToFilterOn_ = 0;
    bool singlePageView_ = false;
    bool isTablet_ = false;
    bool madeChangesToGoals_ = false;
    std::int64_t lastPage_ = 0;
    Dictionary undoFilterValues_;
    Overlay overlay_ = Overlay::none;
    bool progressShown_ = false;
    bool tornDown_ = false;
    bool destroyed_ = false;
};

}  // namespace tickora
