/*
 * Holds the practice log's filter state as one process-wide shared object and turns it into fetch
 * predicates, value ranges and statistics. Most queries start from snapshot(), which first
 * normalises a label filter that has no label and then copies the filter, together with app, goal
 * and loaded-preset state, into a PracticeLogSnapshot. They pass that snapshot and the cached
 * preset scope to PracticeLogQueries. The scope, the preset list and two predicates stay cached
 * until clearCaches or resetFilterPredicates drops them. The earliest-event date is cached under a
 * mutex, and destruction or a test reset waits for the serial worker queue first.
 */
#include "practice/log/DatabaseManager.h"

#include "main/state/AppData.h"
#include "main/state/LaunchPrompts.h"
#include "main/state/TKState.h"
#include "platform/DevLog.h"
#include "platform/data/UserDefaults.h"
#include "platform/objectstore/PersistentContainer.h"
#include "practice/goals/model/GoalManager.h"
#include "practice/goals/model/StreakCalculator.h"
#include "store/CoreDataManager.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/Tag.h"
#include "store/TagForPlaylists.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora {

namespace {

// A function-local static, created on first use and shared by sharedInstance and
// resetSharedForTesting.
std::unique_ptr<DatabaseManager>& sharedSlot() {
    static std::unique_ptr<DatabaseManager> shared;
    return shared;
}

std::once_flag& sharedOnce() {
    static std::once_flag once;
    return once;
}

// A null object gives a default-constructed ObjectID rather than being dereferenced.
ObjectID idOf(const std::shared_ptr<ManagedObject>& object) {
    return object ? object->objectID() : ObjectID();
}

// Copies the goal's period settings. The deadline is set only when it differs from a default Date,
// so a goal without one leaves the deadline unset. A null goal gives nullopt.
std::optional<GoalPeriodLimits> limitsOf(const GoalPtr& goal) {
    if (!goal) return std::nullopt;
    GoalPeriodLimits limits;
    limits.usingTargetDate = goal->usingTargetDate;
    if (goal->deadlineDate != Date()) limits.deadlineDate = goal->deadlineDate;
    limits.usingStartDate = goal->usingStartDate;
    limits.startDate = goal->storedStartDate();
    return limits;
}

// The view context: the caller is on the main thread.
std::shared_ptr<ManagedObjectContext> viewContext() {
    return CoreDataManager::sharedManager().viewContext();
}

}  // namespace

DatabaseManager& DatabaseManager::sharedInstance() {
    // The lambda runs once per process and fills the slot only if it is empty. An instance already
    // placed by resetSharedForTesting is kept, and later resets still replace it because they
    // bypass this lambda.
    std::call_once(sharedOnce(), [] {
        if (!sharedSlot()) sharedSlot() = std::make_unique<DatabaseManager>();
    });
    return *sharedSlot();
}

void DatabaseManager::resetSharedForTesting() {
    // Waits for the old instance's queued work to finish before that instance is destroyed by the
    // assignment.
    if (sharedSlot()) sharedSlot()->waitForWorker();
    sharedSlot() = std::make_unique<DatabaseManager>();
}

DatabaseManager::DatabaseManager() : worker_(DispatchQueue::makeSerial("practiceLog.recalculation")) {}

DatabaseManager::~DatabaseManager() {
    // Waits so that no queued recalculation runs against a destroyed manager.
    waitForWorker();
}

void DatabaseManager::defaultSetup() {
    minBPM = 30;
    maxBPM = 250;
    dayChunkSize = 0;
    bucketSize = 1;
    // Clearing the cached earliest date makes the next earliestDate() call fetch it again. That
    // fetch gives now when the store is not loaded or has no events.
    setEarliestDate(std::nullopt);
    filterStartDate = detailFilterStartDate = earliestDate();
    filterEndDate = detailFilterEndDate = CurrentDate::now();
    fetchLimit = -1;
    filteredPresetString = kAllPresetsBaby;
}

std::shared_ptr<ManagedObjectContext> DatabaseManager::managedObjectContext() const {
    return viewContext();
}

void DatabaseManager::saveMoc() {
    AppData::data().saveMoc();
}

// Besides building the snapshot, this can change the filter itself. A label or not-label filter
// without a tag becomes "everything", and only the label case also updates the current filter
// goal.
PracticeLogSnapshot DatabaseManager::snapshot() {
    // A label type without a label shows everything.
    if (presetFilterType == kFilterLabel && !tagToFilterOn) {
        presetFilterType = kFilterEverything;
        updateCurrentFilterGoal();
    } else if (presetFilterType == kFilterNotLabel && !tagToFilterOn) {
        presetFilterType = kFilterEverything;
    }
    PracticeLogSnapshot s;
    // Copies the whole filter state, so later changes to this manager do not affect a snapshot
    // already built.
    s.filter = *this;
    s.filterOnArchive = filterOnArchive_;
    s.now = CurrentDate::now();
    s.tagToFilterOn = idOf(tagToFilterOn);
    s.viewingPracticeLog = TKState::isViewingPracticeLog();
    s.userFirstLaunchDate = UserDefaults::standardUserDefaults().objectForKey(kUserFirstLaunchDate).toDate();
    // Uses the earliest date only if it is already known, so building a snapshot never triggers
    // the store fetch.
    s.firstEventDate = earliestDateIfKnown();
    if (Goal::viewUserDefined()) s.goal = limitsOf(Goal::goalForFilter());
    // The loaded preset, the loaded playlist and the daily-log preset are read only when a view
    // context exists; otherwise they stay at the snapshot's defaults.
    if (viewContext()) {
        AppData& app = AppData::data();
        if (auto loaded = app.currentlyLoadedPreset()) {
            s.loadedPreset = loaded->objectID();
            s.loadedPresetName = loaded->name();
        }
        if (presetFilterType == kFilterLoadedPlaylist) s.loadedPlaylist = idOf(app.currentlyLoadedSetlist());
        s.dailyLogPreset = idOf(app.dailyLogPreset());
    }
    if (presetFilterType == kFilterSubmittedPresets || presetFilterType == kFilterSubmittedPlaylist) {
        GoalManager& goals = GoalManager::shared();
        // submittedPresets stays unset when the goal manager has no list, which keeps "no list"
        // apart from an empty list. Null presets in the list are skipped.
        if (goals.submittedPresetsToFilterOn) {
            s.submittedPresets.emplace();
            for (const auto& p : *goals.submittedPresetsToFilterOn)
                if (p) s.submittedPresets->push_back(p->objectID());
        }
        s.submittedPlaylist = idOf(goals.submittedPlaylistToFilterOn);
    }
    return s;
}

// ---------------------------------------------------------------- preset list and predicates

const PresetScope& DatabaseManager::scopeUsingContext(ManagedObjectContext& context) {
    // Built once from a fresh snapshot and reused until clearCaches. Because the snapshot can
    // change the filter type, the first scope request can do so too.
    if (!scopeCache_) {
        const PracticeLogSnapshot s = snapshot();
        scopeCache_ = PracticeLogQueries::presetScope(s, context);
    }
    return *scopeCache_;
}

std::vector<ObjectID> DatabaseManager::presetsToFilterOnUsingContext(ManagedObjectContext& context) {
    if (!presetListCache_) {
        const PresetScope& scope = scopeUsingContext(context);
        // A whole-library scope expands to every library preset ID; otherwise the scope's own IDs
        // are used. The caller gets a copy of the cached list.
        presetListCache_ = scope.wholeLibrary ? PracticeLogQueries::allLibraryPresetIDs(context) : scope.ids;
    }
    return *presetListCache_;
}

void DatabaseManager::filterOnArchiveUsingContext(ManagedObjectContext& context) {
    // clearCaches resets the archive flag, so the flag must be set after it and before the preset
    // list rebuilds the scope.
    clearCaches();
    filterOnArchive_ = true;
    presetsToFilterOnUsingContext(context);
}

void DatabaseManager::clearCaches() {
    presetListCache_.reset();
    scopeCache_.reset();
    filterPredicateCache_.reset();
    chartPredicateCache_.reset();
    filterOnArchive_ = false;
}

void DatabaseManager::resetFilterPredicates() {
    clearCaches();
    // Whatever was being worked out belongs to the filter before this change.
    ++generation_;
    ++chartGeneration_;
}

// Each call builds a new predicate from a fresh snapshot and only reuses the cached scope.
Predicate DatabaseManager::predicateBasedOnFilterSettingsUsingDetailView(bool detailView, bool includeDailyLog,
                                                                         std::optional<Date> startDate,
                                                                         std::optional<Date> endDate,
                                                                         ManagedObjectContext& context) {
    const PresetScope& scope = scopeUsingContext(context);
    return PracticeLogQueries::filterPredicate(snapshot(), scope, detailView, includeDailyLog, startDate, endDate);
}

std::optional<Predicate> DatabaseManager::predicateBasedOnFilterSettingsUsingDetailView(
    bool detailView, bool includeDailyLog, ManagedObjectContext* context) {
    // A missing context falls back to the view context, and nullopt is returned when there is no
    // view context either.
    if (!context) {
        devlog("TEST: Defaulting to using viewContext as we're on main thread");
        auto view = viewContext();
        if (!view) return std::nullopt;
        return predicateBasedOnFilterSettingsUsingDetailView(detailView, includeDailyLog, std::nullopt, std::nullopt,
                                                             *view);
    }
    return predicateBasedOnFilterSettingsUsingDetailView(detailView, includeDailyLog, std::nullopt, std::nullopt,
                                                         *context);
}

Predicate DatabaseManager::filterPredicateUsingContext(ManagedObjectContext& context) {
    // Cached until the caches are cleared, so a later change to the filter only shows up after
    // clearCaches or resetFilterPredicates.
    if (!filterPredicateCache_)
        filterPredicateCache_ =
            predicateBasedOnFilterSettingsUsingDetailView(false, false, std::nullopt, std::nullopt, context);
    return *filterPredicateCache_;
}

Predicate DatabaseManager::chartFilterPredicateUsingContext(ManagedObjectContext& context) {
    // Uses the chart dates as they are when first built. Changing chartFilterStartDate or
    // chartFilterEndDate alone does not rebuild it.
    if (!chartPredicateCache_)
        chartPredicateCache_ = predicateBasedOnFilterSettingsUsingDetailView(false, false, chartFilterStartDate,
                                                                             chartFilterEndDate, context);
    return *chartPredicateCache_;
}

Predicate DatabaseManager::predicateForAllEventsForCurrentFilterTypeUsingContext(ManagedObjectContext& context) {
    const PresetScope& scope = scopeUsingContext(context);
    // Applies the filter type and preset scope only, without dates or tempo, so the four
    // aggregates in calcMaxRangesForCurrentPFS cover every event of that type.
    return PracticeLogQueries::typeOnlyPredicate(snapshot(), scope);
}

Dictionary DatabaseManager::calcMaxRangesForCurrentPFS() {
    const Date now = CurrentDate::now();
    // These fallbacks (both dates now, tempo 40 to 250) are returned whenever the store cannot
    // supply real values.
    Dictionary ranges{{"earliestDate", now}, {"latestDate", now}, {"minTempo", 40}, {"maxTempo", 250}};
    // The daily journal always gets the widest range (distant past to distant future, tempo 1 to
    // 999), without querying the store.
    if (presetFilterType == kFilterDailyJournal)
        return {{"earliestDate", Goal::distantPast()},
                {"latestDate", Goal::distantFuture()},
                {"minTempo", 1},
                {"maxTempo", 999}};
    auto view = viewContext();
    if (!view) return ranges;
    // One aggregate per query: each then reads one end of an index (the events'
    // time or tempo, or each listed preset's events), where the four together
    // would read every event of the type, on the main thread.
    const Predicate condition = predicateForAllEventsForCurrentFilterTypeUsingContext(*view);
    using F = PropertyToFetch::Function;
    const std::vector<PropertyToFetch> aggregates = {PropertyToFetch::expression("earliestDate", F::Min, "timeStamp"),
                                                     PropertyToFetch::expression("latestDate", F::Max, "timeStamp"),
                                                     PropertyToFetch::expression("minTempo", F::Min, "bpm"),
                                                     PropertyToFetch::expression("maxTempo", F::Max, "bpm")};
    Dictionary found;
    for (const PropertyToFetch& aggregate : aggregates) {
        FetchRequest request("PracticeEvent");
        request.predicate = condition;
        request.propertiesToFetch = {aggregate};
        auto rows = view->executeDictionaryFetch(request);
        // Any failed or empty fetch returns the fallbacks in full, discarding aggregates already
        // read.
        if (!rows || rows->empty()) return ranges;
        found[aggregate.name] = rows->front()[aggregate.name];
    }
    // A null earliest time means no event matched the filter, so the fallbacks are used rather
    // than a mix of null and real values.
    if (found["earliestDate"].isNull()) return ranges;
    for (auto& [key, value] : found) ranges[key] = std::move(value);
    return ranges;
}

// ---------------------------------------------------------------- dates and names

Date DatabaseManager::earliestDate() {
    // The lock is held through the fetch, so concurrent callers wait and the store is queried only
    // once. The result, including the fallback of now, stays cached until setEarliestDate changes
    // it.
    std::lock_guard lock(earliestMutex_);
    if (earliestDate_) return *earliestDate_;
    std::optional<Date> first;
    const auto& container = CoreDataManager::sharedManager().persistentContainer();
    if (container && container->isLoaded()) {
        // A context of its own, so any thread may ask.
        auto context = container->newBackgroundContext();
        context->performAndWait([&] { first = PracticeLogQueries::firstEventDate(*context); });
    }
    earliestDate_ = first.value_or(CurrentDate::now());
    return *earliestDate_;
}

std::optional<Date> DatabaseManager::earliestDateIfKnown() {
    std::lock_guard lock(earliestMutex_);
    // Returns only the cached value and never fetches; nullopt means the date has not been worked
    // out yet.
    return earliestDate_;
}

void DatabaseManager::setEarliestDate(std::optional<Date> date) {
    std::lock_guard lock(earliestMutex_);
    earliestDate_ = date;
}

// Clamps a date to the span from the earliest event to now. The earliest date is fetched first if
// it is not yet known.
Date DatabaseManager::putDateInBoundsOfEvents(Date date) {
    const Date earliest = earliestDate();
    if (date.timeIntervalSince1970() < earliest.timeIntervalSince1970()) return earliest;
    const Date now = CurrentDate::now();
    if (date.timeIntervalSince1970() > now.timeIntervalSince1970()) return now;
    return date;
}

std::vector<std::string> DatabaseManager::getPresetNames() {
    std::vector<std::string> names;
    auto view = viewContext();
    if (!view) return names;
    FetchRequest request("PracticeEvent");
    request.propertiesToFetch = {PropertyToFetch::property("presetName")};
    request.returnsDistinctResults = true;
    auto rows = view->executeDictionaryFetch(request);
    if (!rows) return names;
    // Distinct names across all events, in the store's order; rows whose name is not a string are
    // skipped.
    for (Dictionary& row : *rows)
        if (const std::string* name = row["presetName"].asString()) names.push_back(*name);
    return names;
}

// ---------------------------------------------------------------- label filters

namespace {
// Drops null pointers and pointer-identical repeats, keeping each tag's first position.
template <class T>
void dedupe(std::vector<std::shared_ptr<T>>& tags) {
    std::vector<std::shared_ptr<T>> unique;
    for (auto& tag : tags)
        if (tag && std::find(unique.begin(), unique.end(), tag) == unique.end()) unique.push_back(tag);
    tags = std::move(unique);
}
}  // namespace

// The label names and their comma-separated text are rebuilt from the deduplicated tags, so all
// three stay in step.
void DatabaseManager::setTagsToFilterOn(std::vector<std::shared_ptr<Tag>> tags) {
    dedupe(tags);
    tagsToFilterOn_ = std::move(tags);
    filterViewLabels = arrayOfTagNamesForSet(tagsToFilterOn_);
    labelsBeingFilteredOn = csvOfArray(filterViewLabels);
}

void DatabaseManager::setTagsToFilterOnPlaylist(std::vector<std::shared_ptr<TagForPlaylists>> tags) {
    dedupe(tags);
    tagsToFilterOnPlaylist_ = std::move(tags);
    filterViewLabelsPlaylist = arrayOfTagNamesForSet(tagsToFilterOnPlaylist_);
    labelsBeingFilteredOnPlaylist = csvOfArray(filterViewLabelsPlaylist);
}

std::string DatabaseManager::csvOfArray(const std::vector<std::string>& strings) {
    std::string out;
    // Joins with a comma and a space: {"a", "b"} gives "a, b", and no strings gives empty text.
    for (const std::string& s : strings) out += (out.empty() ? "" : ", ") + s;
    return out;
}

// ---------------------------------------------------------------- statistics (main-thread forms)

Dictionary DatabaseManager::blankStatsDictionary() const {
    // A stats record stamped with the current time, as built by PracticeLogQueries.
    return PracticeLogQueries::blankStatsDictionary(CurrentDate::now());
}

Dictionary DatabaseManager::statsForPeriodWithStartDate(std::optional<Date> start, std::optional<Date> end,
                                                        const std::string& periodString,
                                                        const std::optional<std::vector<ObjectID>>& presetsToFilterOn,
                                                        std::int64_t minBPM, std::int64_t maxBPM,
                                                        ManagedObjectContext& context) {
    std::optional<Predicate> presets;
    // An unset list adds no preset condition, so all presets are counted; a list, even an empty
    // one, becomes a preset condition.
    if (presetsToFilterOn) presets = PresetScope::list(*presetsToFilterOn).condition();
    const auto first = PracticeLogQueries::firstEventDate(context);
    return PracticeLogQueries::statsRecord(
        start, end, periodString, presets, minBPM, maxBPM,
        first ? first : UserDefaults::standardUserDefaults().objectForKey(kUserFirstLaunchDate).toDate(), context);
}

Dictionary DatabaseManager::statsForPeriod(std::int64_t days, bool isPreviousPeriod, std::optional<Date> endDate,
                                           const GoalPtr& goal, bool useDBFilterSettings,
                                           ManagedObjectContext& context) {
    // The snapshot is taken before the scope is requested. If the scope has to be built, it takes
    // its own snapshot, which can change the filter type in between.
    const PracticeLogSnapshot s = snapshot();
    const PresetScope& scope = scopeUsingContext(context);
    const auto first = PracticeLogQueries::firstEventDate(context);
    return PracticeLogQueries::periodRecord(s, scope.condition(), days, isPreviousPeriod, endDate, limitsOf(goal),
                                            useDBFilterSettings, first ? first : s.userFirstLaunchDate, context);
}

void DatabaseManager::refreshTotalTimeStatsDictionaryForCurrentFiltersUsingContext(ManagedObjectContext& context) {
    devlog("PL: Step 3 - refreshTotalTimeStatsDictionaryForCurrentFiltersUsingContext");
    // Updating the preset string first means the snapshot carries the current value into the
    // summary.
    updateFilteredPresetString();
    const PracticeLogSnapshot s = snapshot();
    summaryTimeStatsForCurrentFilterSettings = PracticeLogQueries::summary(s, scopeUsingContext(context), context);
}

void DatabaseManager::calcNumberOfEventsForFiltersUsingContext(ManagedObjectContext& context) {
    const PracticeLogSnapshot s = snapshot();
    applyCounts(PracticeLogQueries::counts(s, scopeUsingContext(context), context));
}

// The calendar dates and streaks are replaced only when the counts carry them; otherwise the
// previous values are kept.
void DatabaseManager::applyCounts(PracticeLogCounts counts) {
    numberOfPracticeEventsWithNotes = counts.numberOfPracticeEventsWithNotes;
    maxLoggedTempoInEvents = counts.maxLoggedTempoInEvents;
    if (counts.datesWithEventsForCalendarView)
        datesWithEventsForCalendarView = std::move(*counts.datesWithEventsForCalendarView);
    if (counts.dictionaryForFilterStreaks) dictionaryForFilterStreaks = std::move(*counts.dictionaryForFilterStreaks);
}

void DatabaseManager::streaksForPracticeEventsWithPredicate(const Predicate& predicate,
                                                            ManagedObjectContext& context) {
    // The streaks are derived from the same date strings the calendar shows, so the two always
    // agree.
    datesWithEventsForCalendarView = StreakCalculator::dateStringsFromPredicate(predicate, context);
    dictionaryForFilterStreaks = StreakCalculator::streaksDictFromDateStrings(datesWithEventsForCalendarView);
}

Dictionary DatabaseManager::timeStatsForTodayVsPreviousForPresets(const std::optional<std::vector<ObjectID>>& presets,
                                                                  const GoalPtr& goal, ManagedObjectContext& context) {
    std::optional<Predicate> condition;
    if (presets) condition = PresetScope::list(*presets).condition();
    return PracticeLogQueries::timeStatsForTodayVsPrevious(
        condition, limitsOf(goal), CurrentDate::now(),
        UserDefaults::standardUserDefaults().objectForKey(kUserFirstLaunchDate).toDate(), context);
}

Dictionary DatabaseManager::timeStatsEverythingPreviousUsingContext(ManagedObjectContext& context) {
    // Computed once over the whole library with no goal limits. clearCaches leaves this value in
    // place.
    if (!everythingPrevious_)
        everythingPrevious_ = PracticeLogQueries::timeStatsForTodayVsPrevious(
            PresetScope::library().condition(), std::nullopt, CurrentDate::now(),
            UserDefaults::standardUserDefaults().objectForKey(kUserFirstLaunchDate).toDate(), context);
    return *everythingPrevious_;
}

std::int64_t DatabaseManager::getTotalPracticeTimeBetweenStartDate(Date start, Date end) {
    auto view = viewContext();
    // Without a view context the total is 0.
    return view ? getTotalPracticeTimeBetweenStartDate(start, end, *view) : 0;
}

std::int64_t DatabaseManager::getTotalPracticeTimeBetweenStartDate(Date start, Date end,
                                                                   ManagedObjectContext& context) {
    // Counts logged time between the two dates across all events, regardless of the current
    // filter.
    return PracticeEvent::totalLoggedPracticeTimeBetweenStartDate(start, end, context);
}

}  // namespace tickora
