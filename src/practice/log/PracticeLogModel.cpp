/*
 * Drives the practice log screen without widgets. The filter lives in the shared DatabaseManager,
 * and screen events turn into changes there: the picker, the tempo keypad, the date menu,
 * durations, show-all, the detail view and the goal editors. Most filter changes end in
 * filterSettingsChanged, which resets the predicates and asks the engine to recalculate; its
 * completion refreshes the header through the port behind a single progress display. Deferred
 * blocks hold a weak copy of alive_, so they do nothing once the model is gone. Leaving goes
 * through done, close or screenDestroyed, and teardown runs at most once. It either restores the
 * filter a journal was opened from, or clears the handed-over presets and the label.
 */
#include "practice/log/PracticeLogModel.h"

#include <cmath>

#include "main/state/AppData.h"
#include "main/state/MainViewNotifications.h"
#include "main/state/TKState.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/objectstore/PersistentContainer.h"
#include "practice/goals/model/GoalManager.h"
#include "practice/log/DatabaseManager.h"
#include "practice/log/PracticeLogPages.h"
#include "practice/log/PracticeLogPort.h"
#include "preferences/UserDefaultsDates.h"
#include "store/CoreDataManager.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "store/Tag.h"
#include "ui/helpers/CurrentDate.h"
#include "ui/helpers/DateFormatter.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora {

namespace {

// The top of the tempo range that show-all selects.
constexpr std::int64_t kMaximumShowAllTempo = 999;

std::string mediumDate(Date date) {
    return DateFormatter::dateFormatterFacade().stringFromDate(date);
}

bool storeIsLoaded() {
    // False when the container is absent as well as when it has not finished loading.
    const auto& container = CoreDataManager::sharedManager().persistentContainer();
    return container && container->isLoaded();
}

}  // namespace

PracticeLogModel::PracticeLogModel(PracticeLogPort& port, std::int32_t filterType) : port_(port) {
    // Written straight into the shared manager, so any other user of DatabaseManager sees the new
    // type from construction on.
    databaseManager().presetFilterType = filterType;
}

PracticeLogModel::~PracticeLogModel() {
    // screenDestroyed guards itself with destroyed_, so an earlier explicit call is not repeated
    // here.
    screenDestroyed();
}

DatabaseManager& PracticeLogModel::databaseManager() const {
    // Every model shares this single engine; the filter state is not per screen.
    return DatabaseManager::sharedInstance();
}

std::int32_t PracticeLogModel::filterType() const {
    return databaseManager().presetFilterType;
}

bool PracticeLogModel::isJournal() const {
    return filterType() == kFilterDailyJournal;
}

std::string PracticeLogModel::title() const {
    return isJournal() ? kTitleDailyJournal : kTitlePracticeLog;
}

std::string PracticeLogModel::helpPageKey() const {
    return isJournal() ? kHelpJournal : kHelpPracticeLog;
}

// ---------------------------------------------------------------- life

bool PracticeLogModel::wideEnoughToDisplay2Columns(double viewWidth) {
    // The comparison is strict: a width exactly equal to kTwoColumnMinimumWidth is not wide
    // enough.
    return viewWidth > kTwoColumnMinimumWidth;
}

void PracticeLogModel::viewDidLoad(bool isTablet, double viewWidth) {
    UserDefaultsDates::setNowForKey(kLastOpenedKey);
    databaseManager().resetFilterPredicates();
    madeChangesToGoals_ = false;
    isTablet_ = isTablet;
    // The single-page layout needs a tablet, a wide view and a log that is not the journal.
    singlePageView_ = !isJournal() && isTablet && wideEnoughToDisplay2Columns(viewWidth);
    TKState::practiceLogIsLoaded();
    // Any show-all snapshot from an earlier opening is dropped.
    undoFilterValues_.clear();
    // presetFilterChanged does nothing when the type equals previousFilterType_.
    presetFilterChanged(filterType());
    updateFilterLabels();
    lastPage_ = 0;
}

void PracticeLogModel::screenDestroyed() {
    // Guards against a second run when both the destructor and the presentation call in.
    if (destroyed_) return;
    destroyed_ = true;
    // The presentation's close button and a closing window skip done: the
    // teardown still runs once on the way out.
    if (!tornDown_) {
        DatabaseManager& db = databaseManager();
        // A journal opened from another log hands back that log's filter. teardown(false) then
        // keeps the handed-over presets and label for it.
        if (isJournal() && db.presetFilterTypeBeforeShowingJournal != kNoJournalReturn) {
            db.presetFilterType = db.presetFilterTypeBeforeShowingJournal;
            db.presetFilterTypeBeforeShowingJournal = kNoJournalReturn;
            db.resetFilterPredicates();
            teardown(false);
        } else {
            teardown(true);
        }
    }
    // Posted on every path out, including when teardown already ran through done or close.
    NotificationCenter::defaultCenter().post(kNC_practiceLogDidClose);
    TKState::practiceLogIsUnloaded();
    // Goals are pulled again only after an edit here changed one.
    if (madeChangesToGoals_) GoalManager::shared().pullAllGoalsFromPresetsAndPlaylists();
}

// ---------------------------------------------------------------- header

void PracticeLogModel::updateFilterLabels() {
    DatabaseManager& db = databaseManager();
    header_.minBpm = std::to_string(db.minBPM);
    header_.maxBpm = std::to_string(db.maxBPM);
    header_.startDate = mediumDate(db.filterStartDate);
    header_.endDate = mediumDate(db.filterEndDate);
    // A filter without a rich label shows an empty string.
    header_.presetFilter = db.filteredPresetIconString.value_or(std::string());
    // "Shorter than nothing" would hide every event: it reads one second.
    if (db.filterMinSeconds == 0 && db.filterLessThanMinSeconds) db.filterMinSeconds = 1;
    // The duration counts as filtered only when the minimum is nonzero after the one-second
    // adjustment above.
    header_.durationIsFiltered = db.filterMinSeconds != 0;
    if (!header_.durationIsFiltered)
        header_.duration = kAllDurations;
    else
        header_.duration = std::string(" ") + (db.filterLessThanMinSeconds ? "<" : ">") + " " +
                           timeHelperFunctions::timeFormatted(db.filterMinSeconds);
    header_.changeTagVisible = filterType() == kFilterLabel || filterType() == kFilterNotLabel;
    // The port is told once, after every header field is set.
    port_.headerChanged();
}

void PracticeLogModel::refreshView() {
    updateFilterLabels();
}

std::string PracticeLogModel::updateLengthLabelString() const {
    const std::int64_t seconds = databaseManager().filterMinSeconds;
    // For 125 seconds the amount reads "2mins5secs".
    const std::string amount = std::to_string(seconds / 60) + "mins" + std::to_string(seconds % 60) + "secs";
    // currentLengthFilter_ is 2 for shorter, 1 for longer and 0 for all durations. Any other value
    // gives an empty label.
    switch (currentLengthFilter_) {
        case 2:
            return "SHORTER than " + amount;
        case 1:
            return "LONGER than " + amount;
        case 0:
            return kAllDurations;
        default:
            return "";
    }
}

// ---------------------------------------------------------------- filter

void PracticeLogModel::presetFilterChanged(std::int32_t type) {
    // Choosing the active type again does nothing, so the chosen tempo and date limits survive.
    if (type == previousFilterType_) return;
    DatabaseManager& db = databaseManager();
    // Predicates are reset before the type changes. The new type's goal is loaded, and
    // recalcRanges re-reads the tempo and date limits for it before the recalculation.
    db.resetFilterPredicates();
    db.presetFilterType = type;
    previousFilterType_ = type;
    db.updateCurrentFilterGoal();
    Goal::updateViewUserDefined();
    recalcRanges();
    filterSettingsChanged();
}

void PracticeLogModel::recalcRanges() {
    DatabaseManager& db = databaseManager();
    const Dictionary ranges = db.calcMaxRangesForCurrentPFS();
    // A missing key yields a default Value. Each read passes the current value to toInt as the
    // fallback, and earliestDate applies only when toDate returns a date.
    const auto at = [&](const char* key) -> const Value& {
        static const Value none;
        const auto found = ranges.find(key);
        return found == ranges.end() ? none : found->second;
    };
    db.minBPM = at("minTempo").toInt(db.minBPM);
    db.maxBPM = at("maxTempo").toInt(db.maxBPM);
    if (const auto earliest = at("earliestDate").toDate()) db.filterStartDate = *earliest;
    // The end always moves to now, whatever the ranges say.
    db.filterEndDate = CurrentDate::now();
}

void PracticeLogModel::filterSettingsChanged() {
    DatabaseManager& db = databaseManager();
    if (Goal::viewUserDefined()) {
        // A user-defined goal with a target date overrides the start date. The start is the goal's
        // own start when it uses one, else the current filter start.
        if (const GoalPtr goal = Goal::goalForFilter(); goal && goal->usingTargetDate)
            dateRangeSetStartDate(goal->usingStartDate ? goal->startDate() : db.filterStartDate);
    }
    // Each block below checks this weak copy and skips its work once the model is gone.
    const std::weak_ptr<int> alive = alive_;
    if (isJournal()) {
        // The journal spans the whole log, without a progress display. The dates
        // are set here on the main thread, where every reader of them runs.
        DispatchQueue::main().async([this, alive] {
            if (alive.expired()) return;
            DatabaseManager& engine = databaseManager();
            engine.filterStartDate = engine.earliestDate();
            engine.filterEndDate = CurrentDate::now();
            engine.recalculate([this, alive] {
                if (!alive.expired()) refreshView();
            });
        });
        return;
    }
    if (!storeIsLoaded()) return;  // nothing to count, and no result would hide a display
    // One display however many recalculations overlap: only the newest one
    // finishes (the engine drops older results), and it hides the display.
    if (!progressShown_) {
        // Set before the call, so a second filter change before the completion leaves the display
        // as it is.
        progressShown_ = true;
        port_.showProgress(kCalculating);
    }
    // Predicates are rebuilt from the current settings before each recalculation.
    db.resetFilterPredicates();
    db.recalculate([this, alive] {
        if (alive.expired()) return;
        // The list page learns of the new filter before the header refresh.
        if (PracticeLogListPage* list = port_.listPage()) list->mainFilterChanged();
        refreshView();
        // Cleared before hiding, so the next change can show the display again.
        progressShown_ = false;
        port_.hideProgress();
    });
}

bool PracticeLogModel::canOpenFilterPicker() {
    // The picker opens only when the engine reports at least one preset name.
    return !databaseManager().getPresetNames().empty();
}

std::vector<PracticeLogFilterRow> PracticeLogModel::filterPickerRows(std::int64_t* selectedRow) {
    DatabaseManager& db = databaseManager();
    AppData& app = AppData::data();
    const Preset::Ptr preset = app.currentlyLoadedPreset();
    const Setlist::Ptr playlist = app.currentlyLoadedSetlist();
    const std::string presetName = preset ? preset->name() : std::string();
    std::vector<PracticeLogFilterRow> rows;
    // The first four rows are always there. Label rows need user tags, and the handed-over rows
    // need a selection.
    rows.push_back({"Everything", std::nullopt, kFilterEverything});
    rows.push_back({"Current Preset:", presetName, kFilterLoadedPreset});
    rows.push_back({"Current Playlist:", playlist ? playlist->name() : std::string(), kFilterLoadedPlaylist});
    rows.push_back({"Presets Named:", presetName, kFilterPresetsNamedLikeLoaded});

    std::vector<std::shared_ptr<Tag>> userTags;
    if (auto context = app.managedObjectContext())
        if (auto tags = Tag::getAllUserTagsInManagedObjectContext(*context)) userTags = *tags;
    if (!userTags.empty()) {
        // The label in force at the first opening is remembered, so teardown can put it back.
        if (!initialTagStateSet_) {
            filterTagWhenOpenedLog_ = db.tagToFilterOn;
            initialTagStateSet_ = true;
        }
        // With no label chosen, the last user tag becomes the filter label just by building the
        // rows.
        if (!db.tagToFilterOn) db.tagToFilterOn = userTags.back();
        const std::string tagName = db.tagToFilterOn ? db.tagToFilterOn->tagName() : std::string(" ");
        rows.push_back({"Filter By Label:", tagName, kFilterLabel});
        rows.push_back({"Exclude Label:", tagName, kFilterNotLabel});
    }
    GoalManager& goals = GoalManager::shared();
    if (goals.submittedPresetsToFilterOn && !goals.submittedPresetsToFilterOn->empty())
        rows.push_back(
            {"Selected Presets:", Preset::titleForArrayOfPresets(*goals.submittedPresetsToFilterOn),
             kFilterSubmittedPresets});
    if (goals.submittedPlaylistToFilterOn)
        rows.push_back(
            {"Selected Playlist:", goals.submittedPlaylistToFilterOn->name(), kFilterSubmittedPlaylist});

    // pickerRowTypes_ is rebuilt on each call. filterPickerChoseRow uses it, so a chosen row must
    // come from the latest call here.
    pickerRowTypes_.clear();
    std::int64_t selected = -1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        pickerRowTypes_.push_back(rows[i].filterType);
        // selected stays -1 when the current filter has no row, such as a handed-over filter whose
        // selection was cleared.
        if (rows[i].filterType == filterType()) selected = static_cast<std::int64_t>(i);
    }
    if (selectedRow) *selectedRow = selected;
    return rows;
}

void PracticeLogModel::filterPickerChoseRow(std::int64_t row) {
    // A row outside the latest list is ignored.
    if (row < 0 || row >= static_cast<std::int64_t>(pickerRowTypes_.size())) return;
    presetFilterChanged(pickerRowTypes_[static_cast<std::size_t>(row)]);
}

void PracticeLogModel::tagsToFilterOnDidSelectSingleTag(const std::shared_ptr<Tag>& tag) {
    // A null tag leaves the pushed tag screen open and the filter unchanged.
    if (!tag) return;
    DatabaseManager& db = databaseManager();
    db.tagToFilterOn = tag;
    // The tag screen closes before the goal is reloaded for the new label and the recalculation
    // runs.
    port_.popPushedScreen();
    db.updateCurrentFilterGoal();
    Goal::updateViewUserDefined();
    filterSettingsChanged();
}

std::int64_t PracticeLogModel::tempoKeypadValue(std::int64_t tag) const {
    // Any tag other than kMaxBpmTag reads the minimum.
    return tag == kMaxBpmTag ? databaseManager().maxBPM : databaseManager().minBPM;
}

std::string PracticeLogModel::tempoKeypadTitle(std::int64_t tag) {
    return tag == kMaxBpmTag ? kMaxBpmTitle : kMinBpmTitle;
}

void PracticeLogModel::numberPickerFinishedWithNumber(std::int64_t number, std::int64_t calledBy) {
    // The limits are not compared: a maximum below the minimum simply shows nothing.
    if (calledBy == kMaxBpmTag) databaseManager().maxBPM = number;
    // A tag matching neither constant changes no limit but still triggers a recalculation.
    if (calledBy == kMinBpmTag) databaseManager().minBPM = number;
    filterSettingsChanged();
}

std::vector<std::pair<std::string, PracticeLogDateRange>> PracticeLogModel::dateRangeMenuEntries() {
    return {{"Today", PracticeLogDateRange::today},
            {"Last 7 days", PracticeLogDateRange::last7Days},
            {"Last 30 days", PracticeLogDateRange::last30Days},
            {"Last 365 Days", PracticeLogDateRange::last365Days},
            {"All Dates", PracticeLogDateRange::allDates}};
}

void PracticeLogModel::dateRangeChosen(PracticeLogDateRange range, Date now) {
    Date start = now;
    Date end = now;
    switch (range) {
        case PracticeLogDateRange::today:
            break;
        case PracticeLogDateRange::last7Days:
            // 518400 s is 6 × 86400 s. With the start snapped to the start of its day and the end
            // to the end of today, the range covers 7 calendar days. The 30- and 365-day cases use
            // 29 and 364 days the same way.
            start = now.addingTimeInterval(-518400);
            break;
        case PracticeLogDateRange::last30Days:
            start = now.addingTimeInterval(-2505600);
            break;
        case PracticeLogDateRange::last365Days:
            start = now.addingTimeInterval(-31449600);
            break;
        // All Dates takes the timestamps of the first and last events that match the filter
        // between the far past and future. With no context, no events or a missing timestamp, it
        // returns before any filter change.
        case PracticeLogDateRange::allDates: {
            DatabaseManager& db = databaseManager();
            auto context = AppData::data().managedObjectContext();
            if (!context) return;
            const Predicate predicate = db.predicateBasedOnFilterSettingsUsingDetailView(
                false, false, Goal::distantPast(), Goal::distantFuture(), *context);
            const auto events =
                PracticeEvent::getPracticeEventsInManagedObjectContext(context.get(), predicate);
            if (!events || events->empty()) return;
            const auto first = events->front()->timeStamp();
            const auto last = events->back()->timeStamp();
            if (!first || !last) return;
            start = *first;
            end = *last;
            break;
        }
    }
    // Start and end are snapped to whole days and clamped by putDateInBoundsOfEvents.
    dateRangeSetStartDate(start);
    dateRangeSetEndDate(end);
    filterSettingsChanged();
}

void PracticeLogModel::dateRangeSetStartDate(Date date) {
    DatabaseManager& db = databaseManager();
    db.filterStartDate = db.putDateInBoundsOfEvents(timeHelperFunctions::dateAtStartOfDayForDate(date));
}

void PracticeLogModel::dateRangeSetEndDate(Date date) {
    DatabaseManager& db = databaseManager();
    db.filterEndDate = db.putDateInBoundsOfEvents(timeHelperFunctions::dateAtEndOfDayForDate(date));
}

void PracticeLogModel::customDatesChosen(Date start, Date end) {
    DatabaseManager& db = databaseManager();
    // The same calendar days at both ends count as no change and skip the recalculation.
    if (timeHelperFunctions::daysBetweenDate(start, db.filterStartDate) == 0 &&
        timeHelperFunctions::daysBetweenDate(end, db.filterEndDate) == 0)
        return;
    // A custom range replaces the goal's dates, so the goal view is switched off first.
    Goal::turnOffGoalView();
    dateRangeSetStartDate(start);
    dateRangeSetEndDate(end);
    filterSettingsChanged();
}

void PracticeLogModel::updateFilterDuration(std::int64_t seconds, std::int64_t kind) {
    DatabaseManager& db = databaseManager();
    // Kind 0 clears the seconds, and zero seconds forces kind 0. For example, (90, 2) gives 90 s
    // with less-than set, while (0, 1) gives length 0 with no filter.
    db.filterMinSeconds = kind == 0 ? 0 : seconds;
    currentLengthFilter_ = seconds == 0 ? 0 : kind;
    db.filterLessThanMinSeconds = currentLengthFilter_ == 2;
    // An unchanged duration filter skips the recalculation.
    if (currentLengthFilter_ == previousLengthFilter_ &&
        db.filterLessThanMinSeconds == previousFilterLessThanMinSeconds_ &&
        db.filterMinSeconds == previousSecondsToFilterOn_)
        return;
    previousLengthFilter_ = currentLengthFilter_;
    previousFilterLessThanMinSeconds_ = db.filterLessThanMinSeconds;
    previousSecondsToFilterOn_ = db.filterMinSeconds;
    filterSettingsChanged();
}

// ---------------------------------------------------------------- show-all and detail

void PracticeLogModel::showAllTouched() {
    DatabaseManager& db = databaseManager();
    // Snapshot of every limit that show-all changes, read back by stopShowingAllEvents.
    undoFilterValues_ = Dictionary{{"minBPM", Value(db.minBPM)},
                                   {"maxBPM", Value(db.maxBPM)},
                                   {"dayChunkSize", Value(db.dayChunkSize)},
                                   {"filterStartDate", Value(db.filterStartDate)},
                                   {"filterEndDate", Value(db.filterEndDate)},
                                   {"minSeconds", Value(db.filterMinSeconds)},
                                   {"filterLessThanMinSeconds", Value(db.filterLessThanMinSeconds)},
                                   {"presetFilterType", Value(std::int64_t(db.presetFilterType))}};
    port_.setShowAllButtonHidden(true);
    db.filterMinSeconds = 0;
    db.filterLessThanMinSeconds = false;
    bool archiveExists = false;
    if (auto context = AppData::data().managedObjectContext())
        archiveExists = Preset::getArchivePresetInMoc(*context) != nullptr;
    // Archived events carry tempo -1, so the minimum reaches below them.
    db.minBPM = archiveExists ? -1 : 1;
    db.maxBPM = kMaximumShowAllTempo;
    // Chunk 0 puts the charts on the whole log.
    db.dayChunkSize = 0;
    db.filterStartDate = db.earliestDate();
    db.filterEndDate = CurrentDate::now();
    showOverlay(Overlay::showAll, std::string("Showing all events") + kTapToReturn);
    filterSettingsChanged();
}

void PracticeLogModel::stopShowingAllEvents() {
    hideOverlay();
    port_.setShowAllButtonHidden(false);
    DatabaseManager& db = databaseManager();
    // A missing key leaves its field as it is; an empty snapshot restores nothing and only
    // recalculates.
    const auto value = [&](const char* key) -> const Value* {
        const auto found = undoFilterValues_.find(key);
        return found == undoFilterValues_.end() ? nullptr : &found->second;
    };
    if (auto* v = value("minBPM")) db.minBPM = v->toInt(db.minBPM);
    if (auto* v = value("maxBPM")) db.maxBPM = v->toInt(db.maxBPM);
    if (auto* v = value("dayChunkSize")) db.dayChunkSize = v->toInt(db.dayChunkSize);
    if (auto* v = value("filterStartDate")) db.filterStartDate = v->toDate().value_or(db.filterStartDate);
    if (auto* v = value("filterEndDate")) db.filterEndDate = v->toDate().value_or(db.filterEndDate);
    if (auto* v = value("presetFilterType")) {
        db.presetFilterType = static_cast<std::int32_t>(v->toInt(db.presetFilterType));
        // The type is in force again: choosing it once more changes nothing.
        previousFilterType_ = db.presetFilterType;
        db.updateCurrentFilterGoal();
    }
    if (auto* v = value("minSeconds")) db.filterMinSeconds = v->toInt(db.filterMinSeconds);
    if (auto* v = value("filterLessThanMinSeconds"))
        db.filterLessThanMinSeconds = v->toBool(db.filterLessThanMinSeconds);
    filterSettingsChanged();
}

void PracticeLogModel::scrollToLogViewAndDetailEvents(std::int64_t sortType, bool ascending,
                                                      std::int64_t callingPage,
                                                      std::optional<bool> notesOnly) {
    // Without a list page, only the overlay and the scroll happen.
    if (PracticeLogListPage* list = port_.listPage()) {
        if (notesOnly) list->setShowNotesOnly(*notesOnly);
        list->setSortType(sortType);
        list->setSortDirectionAscending(ascending);
        list->showDetailViewCalledByPageIndex(callingPage);
    }
    showOverlay(Overlay::detail, databaseManager().detailFilterText.value_or(std::string()) + kTapToReturn);
    port_.scrollToPage(kAllRecordsPage);
}

void PracticeLogModel::stopShowingDetail() {
    hideOverlay();
    PracticeLogListPage* list = port_.listPage();
    // An active detail view returns to its calling page without a recalculation; otherwise the
    // main filter is recalculated.
    if (list && list->detailFilterActive()) {
        list->exitEditMode();
        list->backToCallingPage();
    } else {
        filterSettingsChanged();
    }
}

void PracticeLogModel::overlayTapped() {
    // Taps while no overlay is shown do nothing.
    if (overlay_ == Overlay::showAll)
        stopShowingAllEvents();
    else if (overlay_ == Overlay::detail)
        stopShowingDetail();
}

void PracticeLogModel::showOverlay(Overlay kind, const std::string& text) {
    overlay_ = kind;
    port_.showDarkOverlay(text);
}

void PracticeLogModel::hideOverlay() {
    overlay_ = Overlay::none;
    port_.hideDarkOverlay();
}

bool PracticeLogModel::viewWidthChanged(double viewWidth) {
    // The same layout rule as in viewDidLoad. The result is true only when the layout switches,
    // and the page memory restarts at 0.
    const bool single = !isJournal() && isTablet_ && wideEnoughToDisplay2Columns(viewWidth);
    if (single == singlePageView_) return false;
    singlePageView_ = single;
    lastPage_ = 0;
    return true;
}

// ---------------------------------------------------------------- pages

std::int64_t PracticeLogModel::pageIndexForOffset(double offset, double pageWidth) {
    if (pageWidth <= 0) return 0;
    // The page changes at the halfway point. With pageWidth 100, offset 49 gives floor(-0.01) + 1
    // = 0, and offset 50 gives floor(0) + 1 = 1. A zero or negative width gives page 0.
    return static_cast<std::int64_t>(std::floor((offset - pageWidth / 2) / pageWidth)) + 1;
}

void PracticeLogModel::scrollViewDidEndDecelerating(std::int64_t page) {
    // The single-page layout has no pages to track.
    if (singlePageView_) return;
    // The list is told only when the all-records page is newly reached, not when a scroll settles
    // on it again.
    if (page == kAllRecordsPage && page != lastPage_)
        if (PracticeLogListPage* list = port_.listPage()) list->viewDidAppearOnScreen();
    lastPage_ = page;
}

void PracticeLogModel::showJournal() {
    // Records where to return. The journal itself is opened by whatever observes
    // kNC_showDailyJournal.
    databaseManager().presetFilterTypeBeforeShowingJournal = filterType();
    NotificationCenter::defaultCenter().post(kNC_showDailyJournal);
}

// ---------------------------------------------------------------- leaving

void PracticeLogModel::done() {
    // In the paged layout, done steps back first. An open detail view closes, and the all-records
    // page or any page after it scrolls to statistics. Only the statistics page leaves the screen.
    if (!singlePageView_) {
        PracticeLogListPage* list = port_.listPage();
        if (list && list->detailFilterActive()) {
            stopShowingDetail();
            return;
        }
        if (port_.currentPage() >= kAllRecordsPage) {
            if (list) list->exitEditMode();
            port_.scrollToPage(kStatisticsPage);
            return;
        }
    }
    DatabaseManager& db = databaseManager();
    if (db.presetFilterTypeBeforeShowingJournal == kNoJournalReturn) {
        close();
        return;
    }
    // A journal opened from another practice log: that log's filter comes back.
    const std::int32_t restored = db.presetFilterTypeBeforeShowingJournal;
    db.presetFilterType = restored;
    db.presetFilterTypeBeforeShowingJournal = kNoJournalReturn;
    // The return goes through presetFilterChanged. It acts only when the restored type differs
    // from previousFilterType_, and then reloads the goal and ranges and recalculates.
    presetFilterChanged(restored);
    updateFilterLabels();
    // teardown(false) keeps the handed-over presets and label for the log being returned to.
    teardown(false);
    leave();
}

void PracticeLogModel::close() {
    teardown(true);
    leave();
}

void PracticeLogModel::keyboardEsc(bool canUseKeyCommands) {
    if (canUseKeyCommands) close();
}

void PracticeLogModel::teardown(bool leavingLog) {
    // teardown runs at most once; screenDestroyed also checks tornDown_ to skip it.
    if (tornDown_) return;
    tornDown_ = true;
    GoalManager& goals = GoalManager::shared();
    // Goal changes set the forced update on every path, including a journal return.
    if (madeChangesToGoals_) goals.setUpdateWithForceAll(true);
    // A journal return stops here, keeping the handed-over filters.
    if (!leavingLog) return;
    goals.submittedPresetsToFilterOn.reset();
    goals.submittedPlaylistToFilterOn.reset();
    // Only a label filter the picker may have replaced is put back; one the
    // screen never touched stays as it is.
    if (initialTagStateSet_) databaseManager().tagToFilterOn = filterTagWhenOpenedLog_;
    // Cleared so a later opening records its own starting label.
    initialTagStateSet_ = false;
}

void PracticeLogModel::leave() {
    // A screen presented at the root of its own navigation is dismissed; a pushed one pops itself.
    if (port_.isRootOfPresentedNavigation())
        port_.dismissScreen();
    else
        port_.popSelf();
}

// ---------------------------------------------------------------- editors

void PracticeLogModel::afterEventEdit() {
    // Saved now, not on a later turn of the main queue: the ranges and the
    // recalculation's worker read the store and must see the edit.
    if (auto view = CoreDataManager::sharedManager().viewContext(); view && view->hasChanges()) {
        if (!view->save()) AppData::data().saveMoc();  // a failure goes the shared way, which reports it
    }
    // The edit may widen the tempo or date limits, so they are read again before the
    // recalculation.
    recalcRanges();
    filterSettingsChanged();
    if (PracticeLogListPage* list = port_.listPage()) list->viewDidAppearOnScreen();
    // Event edits count as goal changes, so goals are pulled again when the log closes.
    madeChangesToGoals_ = true;
}

void PracticeLogModel::practiceEventEditDidFinish() {
    port_.popPushedScreen();
    afterEventEdit();
}

void PracticeLogModel::practiceEventEditDidFinishDeletingEvent(const std::shared_ptr<PracticeEvent>& event) {
    // Deleted through the event's own context. A null event or one without a context only closes
    // the editor and recalculates.
    if (event)
        if (auto context = event->managedObjectContext()) context->deleteObject(event);
    port_.popPushedScreen();
    afterEventEdit();
}

void PracticeLogModel::practiceEventEditDidCancel() {
    port_.popPushedScreen();
}

bool PracticeLogModel::prepareGoalController() {
    DatabaseManager& db = databaseManager();
    // False without a goal when the filter type allows none.
    if (!db.goalAllowedForCurrentFilterType()) return false;
    // The goal editor needs a goal, so one is turned on when none is set.
    if (!Goal::goalForFilter()) db.turnOnCurrentFilterGoal();
    return Goal::goalForFilter() != nullptr;
}

void PracticeLogModel::deleteGoal() {
    madeChangesToGoals_ = true;
    // The goal is cleared and its view switched off. storeUpdatedGoal then writes no goal back to
    // the preset, playlist or everything goal.
    Goal::setGoalForFilter(nullptr);
    Goal::turnOffGoalView();
    databaseManager().storeUpdatedGoal();
}

void PracticeLogModel::afterGoalEdit() {
    const std::weak_ptr<int> alive = alive_;
    // The statistics page refreshes after kGoalRefreshDelay, and only if the model still exists.
    DispatchQueue::main().asyncAfter(kGoalRefreshDelay, [this, alive] {
        if (alive.expired()) return;
        if (PracticeLogStatisticsPage* statistics = port_.statisticsPage()) statistics->refreshView();
    });
    port_.popPushedScreen();
}

void PracticeLogModel::goalSettingDidCancel(const GoalPtr& localGoal) {
    madeChangesToGoals_ = true;
    // Cancelling with an unset goal deletes it; a set goal stays as stored.
    if (!localGoal || !localGoal->goalIsSet()) deleteGoal();
    port_.popPushedScreen();
}

void PracticeLogModel::goalSettingDidFinish(const GoalPtr& localGoal) {
    madeChangesToGoals_ = true;
    // A set goal becomes the filter's goal and is stored, recalculated and saved. An unset one is
    // deleted instead.
    if (localGoal && localGoal->goalIsSet()) {
        Goal::setGoalForFilter(localGoal);
        Goal::updateViewUserDefined();
        databaseManager().storeUpdatedGoal();
        filterSettingsChanged();
        AppData::data().saveMoc();
    } else {
        deleteGoal();
    }
    afterGoalEdit();
}

void PracticeLogModel::goalSettingDidFinishDeletingGoal(const GoalPtr& localGoal) {
    madeChangesToGoals_ = true;
    // The goal passed in, null or not, is stored as the filter's goal and written back before the
    // recalculation and save.
    Goal::setGoalForFilter(localGoal);
    Goal::updateViewUserDefined();
    databaseManager().storeUpdatedGoal();
    filterSettingsChanged();
    AppData::data().saveMoc();
    afterGoalEdit();
}

}  // namespace tickora
