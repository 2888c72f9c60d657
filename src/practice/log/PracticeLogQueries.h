// The practice log's queries over a frozen filter: the presets a filter covers,
// its predicates, the period totals, the counts and streaks, and the chart
// series. Each runs in the context it is given, on that context's queue, and
// returns values; none touches the shared engine. Every total and series is an
// aggregate query (SUM, MIN, MAX, COUNT, GROUP BY, DISTINCT): no event is
// loaded as an object.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Value.h"
#include "platform/objectstore/Predicate.h"
#include "practice/log/PracticeLogSnapshot.h"

namespace tickora {

class ManagedObjectContext;

// Keys of a statistics record and of the summary dictionary.
inline constexpr const char* kStatsKey_periodStartDate = "kStatsKey_periodStartDate";
inline constexpr const char* kStatsKey_periodEndDate = "kStatsKey_periodEndDate";
inline constexpr const char* kStatsKey_periodTotalSeconds = "kStatsKey_periodTotalSeconds";
inline constexpr const char* kStatsKey_periodAverageTimePerDay = "kStatsKey_periodAverageTimePerDay";
inline constexpr const char* kStatsKey_periodString = "kStatsKey_periodString";
inline constexpr const char* kStatsKey_1day = "kStatsKey_1day";
inline constexpr const char* kStatsKey_7days = "kStatsKey_7days";
inline constexpr const char* kStatsKey_30days = "kStatsKey_30days";
inline constexpr const char* kStatsKey_365days = "kStatsKey_365days";
inline constexpr const char* kStatsKey_TargetPeriod = "kStatsKey_TargetPeriod";
// The label of a record with no dates.
inline constexpr const char* kStatsNotSet = "NOT SET";

// Filter types.
enum PracticeLogFilterType : std::int32_t {
    kFilterEverything = 0,
    kFilterLoadedPreset = 1,
    kFilterLoadedPlaylist = 2,
    kFilterPresetsNamedLikeLoaded = 3,
    kFilterLabel = 4,
    kFilterNotLabel = 5,
    kFilterSubmittedPresets = 6,
    kFilterSubmittedPlaylist = 7,
    kFilterDailyJournal = 8,
    kFilterArchive = 9,
    kFilterNoneSaved = 10,
};

// The presets a filter covers: the library as a whole (types 0 and 8, where a
// list of every preset would only be a longer way to say so) or a list.
struct PresetScope {
    bool wholeLibrary = false;
    std::vector<ObjectID> ids;
    // For the whole library: the presets dated at or before 1970 (the system
    // presets), when looked up; excluding them spares a join on every event.
    std::optional<std::vector<ObjectID>> systemPresets;
    static PresetScope list(std::vector<ObjectID> ids) { return {false, std::move(ids), std::nullopt}; }
    static PresetScope library() { return {true, {}, std::nullopt}; }
    bool empty() const { return !wholeLibrary && ids.empty(); }
    Predicate condition() const;
};

// The counts, the days with practice and the streaks of a filter.
struct PracticeLogCounts {
    std::int64_t numberOfPracticeEventsWithNotes = 0;
    std::int64_t maxLoggedTempoInEvents = 0;
    // Unset for the daily journal, whose streaks are left as they were.
    std::optional<std::vector<std::string>> datesWithEventsForCalendarView;
    std::optional<Dictionary> dictionaryForFilterStreaks;
};

// The four chart series.
struct PracticeLogChartSeries {
    Array graphViewContents;   // per tempo bucket
    std::int64_t totalSeconds = 0;
    Array graph1ViewContents;  // per day
    Array graph2ViewContents;  // per preset name
    Array graph3ViewContents;  // per playlist name
};

// The span of the log, from its first event to now. A date range that holds
// most of it is read in the table's order rather than through the time index,
// and so is a tempo range that is not a single tempo: the planner has no
// statistics and takes every range for a narrow one, while reading most of the
// log through an index, one event at a time, costs several times a plain read.
struct PracticeLogSpan {
    std::optional<Date> first;
    Date now;
    bool mostlyCovers(Date start, Date end) const;
};

class PracticeLogQueries {
  public:
    static PresetScope presetScope(const PracticeLogSnapshot& snapshot, ManagedObjectContext& context);
    static std::vector<ObjectID> allLibraryPresetIDs(ManagedObjectContext& context);

    // The filter's predicate, with the detail ranges or the main ones (and the
    // given dates in place of the main dates).
    static Predicate filterPredicate(const PracticeLogSnapshot& snapshot, const PresetScope& scope, bool detailView,
                                     bool includeDailyLog, std::optional<Date> startDate,
                                     std::optional<Date> endDate);
    static Predicate chartPredicate(const PracticeLogSnapshot& snapshot, const PresetScope& scope);
    // The events of the type regardless of tempo, dates and duration.
    static Predicate typeOnlyPredicate(const PracticeLogSnapshot& snapshot, const PresetScope& scope);

    // ---------------------------------------------------------------- statistics
    static Dictionary blankStatsDictionary(Date now);
    // The first event's time stamp, one MIN query.
    static std::optional<Date> firstEventDate(ManagedObjectContext& context);
    static std::optional<Date> lastEventBefore(Date date, const Predicate& condition, ManagedObjectContext& context);
    // A statistics record's period and tempo range, before its total is known.
    struct StatsPeriod {
        std::optional<Date> start, end;
        std::string label;
        std::int64_t minBPM = 0, maxBPM = 0;
    };
    // N calendar days ending on the day of `endDate` (or now), within the goal's and the filter's limits.
    static StatsPeriod periodOfDays(const PracticeLogSnapshot& snapshot, std::int64_t days, bool previous,
                                    std::optional<Date> endDate, const std::optional<GoalPeriodLimits>& goal,
                                    bool useFilterRanges);
    // The seconds practised in each period, in one aggregate fetch.
    static std::vector<std::int64_t> periodTotals(const std::vector<StatsPeriod>& periods,
                                                  const std::optional<Predicate>& presets,
                                                  ManagedObjectContext& context,
                                                  const std::optional<PracticeLogSpan>& span = std::nullopt);
    // The record of a period with its total; a period without dates is blank.
    static Dictionary recordOfPeriod(const StatsPeriod& period, std::int64_t total, std::optional<Date> firstDay);
    // The record of explicit dates; `firstDay` is the day the log began.
    static Dictionary statsRecord(std::optional<Date> start, std::optional<Date> end, const std::string& label,
                                  const std::optional<Predicate>& presets, std::int64_t minBPM, std::int64_t maxBPM,
                                  std::optional<Date> firstDay, ManagedObjectContext& context);
    // The record of N calendar days ending on the day of `endDate` (or now).
    static Dictionary periodRecord(const PracticeLogSnapshot& snapshot, const std::optional<Predicate>& presets,
                                   std::int64_t days, bool previous, std::optional<Date> endDate,
                                   const std::optional<GoalPeriodLimits>& goal, bool useFilterRanges,
                                   std::optional<Date> firstDay, ManagedObjectContext& context);
    // Nil for the daily journal.
    static std::optional<Dictionary> summary(const PracticeLogSnapshot& snapshot, const PresetScope& scope,
                                             ManagedObjectContext& context);
    static PracticeLogCounts counts(const PracticeLogSnapshot& snapshot, const PresetScope& scope,
                                    ManagedObjectContext& context);
    static Dictionary timeStatsForTodayVsPrevious(const std::optional<Predicate>& presets,
                                                  const std::optional<GoalPeriodLimits>& goal, Date now,
                                                  std::optional<Date> userFirstLaunchDate,
                                                  ManagedObjectContext& context);

    // ---------------------------------------------------------------- charts
    static PracticeLogChartSeries chartSeries(const PracticeLogSnapshot& snapshot, const PresetScope& scope,
                                              ManagedObjectContext& context);
    // Buckets k * width for k = 0 ... maximum / width, filled from rows of "bpm" and "totalSeconds".
    static Array putEventsIntoBuckets(const std::vector<Dictionary>& rows, std::int64_t maxBpm,
                                      std::int64_t width, std::int64_t* totalSeconds);
    static Array trimToSelectedBpmRange(const Array& buckets, std::int64_t minBPM, std::int64_t maxBPM,
                                        std::int64_t width);
};

}  // namespace tickora
