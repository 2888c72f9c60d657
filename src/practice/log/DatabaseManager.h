// The practice log's engine: one shared object that holds what the practice log
// shows (the filter), turns it into queries over the practice events, and keeps
// the results the screens read: the period totals, the counts and streaks, the
// chart series and the description of the filter.
//
// Threads. The filter and every result field belong to the main thread. A
// recalculation freezes the filter into a snapshot on the main thread (the
// records it names become object identifiers), runs the queries on one serial
// worker in a context of its own, and publishes on the main queue under a
// generation number: a result whose filter has changed since is dropped, so the
// screens never show the totals of a filter that is no longer set. No field is
// written from the worker. `earliestDate` has its own lock and may be read anywhere.
//
// Where each concern lives: the filter, its caches and the label filters here
// and in DatabaseManager.cpp; the queries in PracticeLogQueries.cpp; the
// recalculations in PracticeLogRecalculation.cpp; chart periods and titles in
// PracticeLogCharts.cpp; descriptions and the goal of the filter in
// PracticeLogDescriptions.cpp.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/DispatchQueue.h"
#include "practice/goals/model/Goal.h"
#include "practice/log/PracticeLogQueries.h"
#include "practice/log/PracticeLogSnapshot.h"

namespace tickora {

class ManagedObjectContext;
class Tag;
class TagForPlaylists;

// Posted on the main queue after a recalculation's results are in.
inline constexpr const char* kNC_UpdatePracticeLogPages = "kNC_UpdatePracticeLogPages";
// The description before the first one is made.
inline constexpr const char* kAllPresetsBaby = "All presets baby";

class DatabaseManager : public PracticeLogFilterState {
  public:
    static DatabaseManager& sharedInstance();
    // A fresh engine (tests; no recalculation may be running).
    static void resetSharedForTesting();

    DatabaseManager();
    ~DatabaseManager();

    // Sets the defaults; run once when the store is ready.
    void defaultSetup();
    std::shared_ptr<ManagedObjectContext> managedObjectContext() const;
    void setManagedObjectContext(const std::shared_ptr<ManagedObjectContext>&) {}
    void saveMoc();

    // ---------------------------------------------------------------- filter (main thread)
    std::shared_ptr<Tag> tagToFilterOn;
    std::optional<std::string> detailFilterText;
    std::optional<std::string> filteredPresetString = std::string(kAllPresetsBaby);
    // Rich text (the label's HTML subset); nil until the first description.
    std::optional<std::string> filteredPresetIconString;
    std::string currentPresetName;

    // The filter frozen for a worker. Types 4 and 5 without a label fall back to 0 here.
    PracticeLogSnapshot snapshot();

    // ---------------------------------------------------------------- preset list and predicates (main thread)
    std::vector<ObjectID> presetsToFilterOnUsingContext(ManagedObjectContext& context);
    void filterOnArchiveUsingContext(ManagedObjectContext& context);
    void resetFilterPredicates();
    Predicate predicateBasedOnFilterSettingsUsingDetailView(bool detailView, bool includeDailyLog,
                                                            std::optional<Date> startDate,
                                                            std::optional<Date> endDate,
                                                            ManagedObjectContext& context);
    // Without a context: the view context.
    std::optional<Predicate> predicateBasedOnFilterSettingsUsingDetailView(bool detailView, bool includeDailyLog,
                                                                           ManagedObjectContext* context);
    Predicate filterPredicateUsingContext(ManagedObjectContext& context);
    Predicate chartFilterPredicateUsingContext(ManagedObjectContext& context);
    Predicate predicateForAllEventsForCurrentFilterTypeUsingContext(ManagedObjectContext& context);
    // {"earliestDate", "latestDate", "minTempo", "maxTempo"} of the current type, on the view context.
    Dictionary calcMaxRangesForCurrentPFS();

    // ---------------------------------------------------------------- dates and names
    // The oldest event's time stamp, or now; cached until setEarliestDate(nullopt). Any thread.
    Date earliestDate();
    // The cached one only, none before it was first asked for: it runs no query.
    std::optional<Date> earliestDateIfKnown();
    void setEarliestDate(std::optional<Date> date);
    Date putDateInBoundsOfEvents(Date date);
    std::vector<std::string> getPresetNames();

    // ---------------------------------------------------------------- label filters of the library
    const std::vector<std::shared_ptr<Tag>>& tagsToFilterOn() const { return tagsToFilterOn_; }
    void setTagsToFilterOn(std::vector<std::shared_ptr<Tag>> tags);
    const std::vector<std::shared_ptr<TagForPlaylists>>& tagsToFilterOnPlaylist() const {
        return tagsToFilterOnPlaylist_;
    }
    void setTagsToFilterOnPlaylist(std::vector<std::shared_ptr<TagForPlaylists>> tags);
    std::string labelsBeingFilteredOn;
    std::vector<std::string> filterViewLabels;
    std::string labelsBeingFilteredOnPlaylist;
    std::vector<std::string> filterViewLabelsPlaylist;
    template <class T>
    static std::vector<std::string> arrayOfTagNamesForSet(const std::vector<std::shared_ptr<T>>& tags);
    static std::string csvOfArray(const std::vector<std::string>& strings);
    template <class T>
    static std::string csvOfTagNamesForSet(const std::vector<std::shared_ptr<T>>& tags,
                                           const std::vector<std::string>& excludingNames = {});

    // ---------------------------------------------------------------- statistics
    std::optional<Dictionary> summaryTimeStatsForCurrentFilterSettings;
    std::int64_t numberOfPracticeEventsWithNotes = 0;
    std::int64_t maxLoggedTempoInEvents = 0;
    std::vector<std::string> datesWithEventsForCalendarView;
    Dictionary dictionaryForFilterStreaks;

    Dictionary blankStatsDictionary() const;
    // The record of explicit dates; no presets means every event.
    Dictionary statsForPeriodWithStartDate(std::optional<Date> start, std::optional<Date> end,
                                           const std::string& periodString,
                                           const std::optional<std::vector<ObjectID>>& presetsToFilterOn,
                                           std::int64_t minBPM, std::int64_t maxBPM, ManagedObjectContext& context);
    // Main-thread forms over the given context (the screens use `recalculate`).
    Dictionary statsForPeriod(std::int64_t days, bool isPreviousPeriod, std::optional<Date> endDate,
                              const GoalPtr& goal, bool useDBFilterSettings, ManagedObjectContext& context);
    void refreshTotalTimeStatsDictionaryForCurrentFiltersUsingContext(ManagedObjectContext& context);
    void calcNumberOfEventsForFiltersUsingContext(ManagedObjectContext& context);
    void streaksForPracticeEventsWithPredicate(const Predicate& predicate, ManagedObjectContext& context);
    Dictionary timeStatsForTodayVsPreviousForPresets(const std::optional<std::vector<ObjectID>>& presets,
                                                     const GoalPtr& goal, ManagedObjectContext& context);
    Dictionary timeStatsEverythingPreviousUsingContext(ManagedObjectContext& context);
    void clearTimeStatsEverythingPrevious() { everythingPrevious_.reset(); }
    // Any preset and tempo, on the view context (main thread) or the given one.
    std::int64_t getTotalPracticeTimeBetweenStartDate(Date start, Date end);
    static std::int64_t getTotalPracticeTimeBetweenStartDate(Date start, Date end, ManagedObjectContext& context);

    // ---------------------------------------------------------------- recalculation (PracticeLogRecalculation.cpp)
    // Summary, counts and streaks of the filter as it is now; the completion runs
    // on the main queue after the fields are set, and not at all when a newer
    // recalculation has started meanwhile.
    void recalculate(std::function<void()> completion = {});
    // The chart series likewise (the range snapped to whole days first).
    void refreshTotalSecondsUsingFilters(std::function<void()> completion = {});
    std::uint64_t generation() const { return generation_; }
    // Waits for the worker to go idle (tests, benchmarks).
    void waitForWorker();

    // ---------------------------------------------------------------- charts (PracticeLogCharts.cpp)
    bool previousEventsExist = false;
    bool futureEventsExist = false;
    std::string titleForCurrentResultsChart;
    std::int64_t totalSeconds = 0;
    Array graphViewContents;
    Array graph1ViewContents;
    Array graph2ViewContents;
    Array graph3ViewContents;
    // 0 back, 2 forward, anything else keeps the range; then re-aligns it to the period.
    void setDateFilterForCase(std::int64_t direction);
    void refreshTotalSecondsUsingFiltersUsingContext(ManagedObjectContext& context);
    Array putEventsIntoBuckets(const std::vector<Dictionary>& rows, std::int64_t minBpm, std::int64_t maxBpm,
                               std::int64_t width, bool shouldStoreMaxSeconds);
    Array trimToSelectedBpmRange(const Array& buckets) const;
    void updateTitleForTableAndGraph();
    static std::string formattedDateStringForRangeWithStartDate(Date start, Date end);

    // ---------------------------------------------------------------- descriptions and goal (PracticeLogDescriptions.cpp)
    // Sets the two descriptions on the main queue.
    void updateFilteredPresetString();
    std::string stringForGoalWithType(std::int32_t type);
    bool goalAllowedForFilterType(std::int32_t type);
    bool goalAllowedForCurrentFilterType() { return goalAllowedForFilterType(presetFilterType); }
    void updateCurrentFilterGoal();
    void turnOnCurrentFilterGoal();
    void storeUpdatedGoal();

  private:
    const PresetScope& scopeUsingContext(ManagedObjectContext& context);
    void clearCaches();
    void applyChartSeries(PracticeLogChartSeries series);
    void applyCounts(PracticeLogCounts counts);

    std::optional<std::vector<ObjectID>> presetListCache_;
    std::optional<PresetScope> scopeCache_;
    std::optional<Predicate> filterPredicateCache_;
    std::optional<Predicate> chartPredicateCache_;
    std::optional<Dictionary> everythingPrevious_;
    bool filterOnArchive_ = false;
    std::vector<std::shared_ptr<Tag>> tagsToFilterOn_;
    std::vector<std::shared_ptr<TagForPlaylists>> tagsToFilterOnPlaylist_;

    std::mutex earliestMutex_;
    std::optional<Date> earliestDate_;

    std::shared_ptr<DispatchQueue> worker_;
    std::uint64_t generation_ = 0;
    std::uint64_t chartGeneration_ = 0;
    // Work queued for the main queue checks that the engine it was made for still lives.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

template <class T>
std::vector<std::string> DatabaseManager::arrayOfTagNamesForSet(const std::vector<std::shared_ptr<T>>& tags) {
    std::vector<std::string> names;
    for (const auto& tag : tags)
        if (tag) names.push_back(tag->tagName());
    return names;
}

template <class T>
std::string DatabaseManager::csvOfTagNamesForSet(const std::vector<std::shared_ptr<T>>& tags,
                                                 const std::vector<std::string>& excludingNames) {
    std::vector<std::string> names;
    for (std::string& name : arrayOfTagNamesForSet(tags))
        if (std::find(excludingNames.begin(), excludingNames.end(), name) == excludingNames.end())
            names.push_back(std::move(name));
    return csvOfArray(names);
}

}  // namespace tickora
