/*
 * Turns the practice log's filter snapshot into store predicates and aggregate fetches over saved
 * practice events, for the statistics page, the calendar and streak counts and the charts.
 * presetScope first works out which presets the filter selects. filterPredicate, chartPredicate
 * and typeOnlyPredicate then join that scope with tempo, date and duration ranges, and the
 * summary, counts and chart queries take both the snapshot and that scope. Statistics records come
 * in three steps: periodOfDays fixes a record's days and tempo range, periodTotals sums the
 * seconds of many periods in one fetch, and recordOfPeriod turns a period and its total into the
 * dictionary the page reads. The fetches made here turn a failure into a null, zero or empty
 * result, not an error.
 */
#include "practice/log/PracticeLogQueries.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "platform/DevLog.h"
#include "platform/objectstore/ManagedObjectContext.h"
#include "practice/goals/model/StreakCalculator.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/Tag.h"
#include "ui/helpers/CalendarMath.h"
#include "ui/helpers/CurrentDate.h"
#include "ui/helpers/DateFormatter.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora {

namespace {

// Seconds in a day. periodOfDays steps back by whole multiples of it and then snaps the result to
// the start or end of that day, so the step never has to land exactly on a day boundary.
constexpr double kDay = 86400;
// Used when a period ignores the filter's tempo range, so that every logged tempo from 1 to 999
// counts.
constexpr std::int64_t kLowestTempo = 1;
// Also the largest tempo the chart buckets cover: putEventsIntoBuckets makes 999 / width + 1
// buckets from it.
constexpr std::int64_t kHighestTempo = 999;
// The target period's length in days, about 27 years back from its end. It is cut shorter only by
// a goal's start date or, when filter ranges apply, by the filter's start date.
constexpr std::int64_t kTargetPeriodDays = 10000;
// The key for a seconds total in bucket rows, name rows and day rows alike.
constexpr const char* kTotalSeconds = "totalSeconds";

using Function = PropertyToFetch::Function;

// The stand-alone tempo index answers the lowest and highest tempo at once; a
// tempo range other than one tempo holds most events and is read without it.
Predicate tempoBetween(std::int64_t minBPM, std::int64_t maxBPM) {
    const Predicate range =
        Predicate::greaterOrEqual("bpm", Value(minBPM)) && Predicate::lessOrEqual("bpm", Value(maxBPM));
    // Both bounds are inclusive, so 60..60 matches only bpm 60 and keeps the index; 60..61 already
    // reads without it.
    return minBPM == maxBPM ? range : Predicate::withoutIndex(range);
}

// Both ends are inclusive. Without a span the index is always kept; with one, it is dropped once
// the range covers more than half the logged time.
Predicate timeStampBetween(Date start, Date end, const std::optional<PracticeLogSpan>& span = std::nullopt) {
    const Predicate range =
        Predicate::greaterOrEqual("timeStamp", Value(start)) && Predicate::lessOrEqual("timeStamp", Value(end));
    return span && span->mostlyCovers(start, end) ? Predicate::withoutIndex(range) : range;
}

// One aggregate value over the saved events; null when none match or the fetch fails.
Value aggregate(Function function, const char* keyPath, const Predicate& predicate, ManagedObjectContext& context) {
    FetchRequest request("PracticeEvent");
    request.predicate = predicate;
    request.propertiesToFetch = {PropertyToFetch::expression("result", function, keyPath)};
    auto rows = context.executeDictionaryFetch(request);
    if (!rows) {
        devlog("Practice log: %s failed: %s", predicate.description().c_str(),
               rows.error().localizedDescription.c_str());
        // A failed fetch is reported the same way as no match, so a caller cannot tell the two
        // apart.
        return Value();
    }
    // Only the first row is read; the single aggregate expression yields at most one.
    return rows->empty() ? Value() : rows->front()["result"];
}

// Rows of a name and its seconds, largest first (ties keep the names' order).
Array largestFirst(const char* key, const std::map<std::optional<std::string>, std::int64_t>& totals) {
    // The map's order puts the unnamed entry first and then the names by their bytes. The stable
    // sort keeps that order among equal totals: {none: 30, "A": 50, "B": 30} becomes A 50, none
    // 30, B 30.
    std::vector<std::pair<Value, std::int64_t>> rows;
    rows.reserve(totals.size());
    // A missing name becomes a null Value in the row.
    for (const auto& [name, total] : totals) rows.emplace_back(name ? Value(*name) : Value(), total);
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    Array out;
    out.reserve(rows.size());
    for (auto& [name, total] : rows) out.push_back(Dictionary{{key, std::move(name)}, {kTotalSeconds, total}});
    return out;
}

// Null entries are skipped, so the result may be shorter than the input.
std::vector<ObjectID> idsOf(const std::vector<std::shared_ptr<Preset>>& presets) {
    std::vector<ObjectID> ids;
    ids.reserve(presets.size());
    for (const auto& p : presets)
        if (p) ids.push_back(p->objectID());
    return ids;
}

// An invalid id gives null without a lookup; an object of another type also gives null, through
// the dynamic cast.
template <class T>
std::shared_ptr<T> existing(const ObjectID& id, ManagedObjectContext& context) {
    if (!id.isValid()) return nullptr;
    auto object = context.existingObjectWithID(id);
    return object ? std::dynamic_pointer_cast<T>(*object) : nullptr;
}

// A few aggregate fetches, however long the playlist: loading its items would
// cost several statements an item.
std::vector<ObjectID> playlistPresets(const ObjectID& id, ManagedObjectContext& context) {
    return Setlist::nonEmptySetlistSongPresetIDsAndThoseInLinkedSetlists(id, context);
}

// Zero or one id. With no archive preset the list is empty, and PresetScope::condition turns an
// empty list into a predicate that matches nothing.
std::vector<ObjectID> archivePreset(ManagedObjectContext& context) {
    auto archive = Preset::getArchivePresetInMoc(context);
    return archive ? std::vector<ObjectID>{archive->objectID()} : std::vector<ObjectID>{};
}

// An invalid id gives an empty list, so a missing loaded preset selects no events rather than all
// of them.
std::vector<ObjectID> one(const ObjectID& id) {
    return id.isValid() ? std::vector<ObjectID>{id} : std::vector<ObjectID>{};
}

}  // namespace

// False when there is no first event or it is not before now. Otherwise the overlap of [start,
// end] with [first, now] must exceed half of [first, now]. With the log running from day 0 to day
// 100, a range from day 30 to day 200 overlaps 70 > 50, so it returns true; a range outside the
// log has a negative overlap and returns false.
bool PracticeLogSpan::mostlyCovers(Date start, Date end) const {
    if (!first || !(*first < now)) return false;
    const double from = std::max(start.timeIntervalSinceReferenceDate, first->timeIntervalSinceReferenceDate);
    const double to = std::min(end.timeIntervalSinceReferenceDate, now.timeIntervalSinceReferenceDate);
    return to - from > (now.timeIntervalSinceReferenceDate - first->timeIntervalSinceReferenceDate) / 2;
}

// The whole library with a known system list excludes events without a preset and those of system
// presets. With no list at all, it keeps events whose preset was created after the epoch, the
// inverse of the test presetScope uses to find system presets. An explicit list of no ids matches
// nothing.
Predicate PresetScope::condition() const {
    // Without system presets the list would be empty: testing every event
    // against it would cost a lookup each and exclude nothing.
    if (wholeLibrary && systemPresets && systemPresets->empty()) return Predicate::notEquals("preset", ObjectID());
    if (wholeLibrary && systemPresets)
        return Predicate::notEquals("preset", ObjectID()) && !Predicate::in("preset", *systemPresets);
    if (wholeLibrary) return Predicate::greater("preset.dateCreated", Value(Date::fromTimeIntervalSince1970(0)));
    if (ids.empty()) return Predicate::falsePredicate();
    return Predicate::in("preset", ids);
}

// Empty when the presets cannot be fetched.
std::vector<ObjectID> PracticeLogQueries::allLibraryPresetIDs(ManagedObjectContext& context) {
    auto presets = Preset::getAllPresetsInManagedObjectContext(context);
    return presets ? idsOf(*presets) : std::vector<ObjectID>{};
}

// The archive flag wins over the filter type. Presets created at or before the epoch count as
// system presets. If that fetch fails, systemPresets stays unset and condition falls back to the
// creation-date test.
PresetScope PracticeLogQueries::presetScope(const PracticeLogSnapshot& s, ManagedObjectContext& context) {
    if (s.filterOnArchive) return PresetScope::list(archivePreset(context));
    switch (s.filter.presetFilterType) {
        case kFilterEverything:
        case kFilterDailyJournal: {
            const auto system = Preset::allInstancesWithPredicate(
                Predicate::lessOrEqual("dateCreated", Value(Date::fromTimeIntervalSince1970(0))), context);
            PresetScope scope = PresetScope::library();
            if (system) scope.systemPresets = idsOf(*system);
            return scope;
        }
        case kFilterLoadedPlaylist:
            return PresetScope::list(playlistPresets(s.loadedPlaylist, context));
        // The loaded preset (when valid) plus every playlist preset carrying the loaded preset's
        // name.
        case kFilterPresetsNamedLikeLoaded: {
            std::vector<ObjectID> ids = one(s.loadedPreset);
            if (auto copies = Preset::getAllPlaylistPresetsWithName(s.loadedPresetName, context)) {
                auto more = idsOf(*copies);
                ids.insert(ids.end(), more.begin(), more.end());
            }
            return PresetScope::list(ids);
        }
        case kFilterLabel: {
            // A tag that no longer exists leaves the list empty, so nothing is selected.
            auto tag = existing<Tag>(s.tagToFilterOn, context);
            return PresetScope::list(tag ? idsOf(tag->tagHasPresets()) : std::vector<ObjectID>{});
        }
        case kFilterNotLabel: {
            // The tag may be null here; what that means for the result is left to
            // getAllPresetsNotHavingTag.
            auto presets = Preset::getAllPresetsNotHavingTag(existing<Tag>(s.tagToFilterOn, context), context);
            return PresetScope::list(presets ? idsOf(*presets) : std::vector<ObjectID>{});
        }
        case kFilterSubmittedPresets:
            // Nothing handed over gives an empty list, which selects no events.
            return PresetScope::list(s.submittedPresets.value_or(std::vector<ObjectID>{}));
        case kFilterSubmittedPlaylist:
            return PresetScope::list(playlistPresets(s.submittedPlaylist, context));
        case kFilterArchive:
            return PresetScope::list(archivePreset(context));
        default:
            // Any other filter type covers only the loaded preset.
            return PresetScope::list(one(s.loadedPreset));
    }
}

// The detail view takes its tempo and date ranges from the detail filter and ignores startDate and
// endDate. Otherwise those arguments, when given, replace the filter's dates. For the everything
// and daily-journal types the scope's ids are not consulted at all: only the ranges, the daily-log
// test and the seconds test apply.
Predicate PracticeLogQueries::filterPredicate(const PracticeLogSnapshot& s, const PresetScope& scope,
                                              bool detailView, bool includeDailyLog, std::optional<Date> startDate,
                                              std::optional<Date> endDate) {
    const PracticeLogFilterState& f = s.filter;
    const std::int64_t minBPM = detailView ? f.detailMinBpm : f.minBPM;
    const std::int64_t maxBPM = detailView ? f.detailMaxBpm : f.maxBPM;
    const Date start = detailView ? f.detailFilterStartDate : startDate.value_or(f.filterStartDate);
    const Date end = detailView ? f.detailFilterEndDate : endDate.value_or(f.filterEndDate);
    const Predicate ranges =
        tempoBetween(minBPM, maxBPM) && timeStampBetween(start, end, PracticeLogSpan{s.firstEventDate, s.now});
    const bool wholeLog = f.presetFilterType == kFilterEverything || f.presetFilterType == kFilterDailyJournal;

    Predicate predicate = ranges;
    if (!wholeLog) {
        std::vector<ObjectID> ids = scope.ids;
        // Including the daily log adds its preset to the list, so its events pass the preset test
        // even when the scope lacks it.
        if (includeDailyLog && s.dailyLogPreset.isValid()) ids.push_back(s.dailyLogPreset);
        // An empty list (an empty playlist, nothing handed over) selects nothing:
        // dropping the condition would select the whole log, and a deletion
        // of "all events" of the filter would then take everything.
        predicate = ids.empty() ? Predicate::falsePredicate() : ranges && Predicate::in("preset", ids);
    }
    // Excluded explicitly, so the whole-log types also drop daily-log events when includeDailyLog
    // is false.
    if (!includeDailyLog && s.dailyLogPreset.isValid())
        predicate = predicate && !Predicate::in("preset", std::vector<ObjectID>{s.dailyLogPreset});
    // Exactly one side of the threshold is kept. With filterMinSeconds 60, the "less than" mode
    // keeps seconds < 60 and the other mode keeps seconds >= 60.
    const Value seconds(f.filterMinSeconds);
    return predicate &&
           (f.filterLessThanMinSeconds ? Predicate::less("seconds", seconds) : Predicate::greaterOrEqual("seconds", seconds));
}

// Uses the chart dates when set and never includes the daily log.
Predicate PracticeLogQueries::chartPredicate(const PracticeLogSnapshot& s, const PresetScope& scope) {
    return filterPredicate(s, scope, false, false, s.filter.chartFilterStartDate, s.filter.chartFilterEndDate);
}

// Carries no tempo, date or duration range. For the named-like-loaded type it matches events by
// their stored preset name instead of by the scope's ids.
Predicate PracticeLogQueries::typeOnlyPredicate(const PracticeLogSnapshot& s, const PresetScope& scope) {
    if (s.filter.presetFilterType == kFilterPresetsNamedLikeLoaded)
        return Predicate::equals("presetName", s.loadedPresetName);
    return scope.condition();
}

// ---------------------------------------------------------------- statistics

Dictionary PracticeLogQueries::blankStatsDictionary(Date now) {
    // A zero-length period at `now` with zero totals and the not-set label; used for any record
    // that lacks a start or an end.
    return {{kStatsKey_periodStartDate, now},
            {kStatsKey_periodEndDate, now},
            {kStatsKey_periodTotalSeconds, 0},
            {kStatsKey_periodAverageTimePerDay, 0},
            {kStatsKey_periodString, kStatsNotSet}};
}

// The earliest timestamp over every event, whatever the filter; null when there are none or the
// fetch fails.
std::optional<Date> PracticeLogQueries::firstEventDate(ManagedObjectContext& context) {
    return aggregate(Function::Min, "timeStamp", Predicate::truePredicate(), context).toDate();
}

// Strictly before `date`, so events at the very start of today are not found when `date` is
// today's start.
std::optional<Date> PracticeLogQueries::lastEventBefore(Date date, const Predicate& condition,
                                                        ManagedObjectContext& context) {
    return aggregate(Function::Max, "timeStamp", Predicate::less("timeStamp", Value(date)) && condition, context)
        .toDate();
}

// One period read with a fetch of its own; summary batches its periods instead.
Dictionary PracticeLogQueries::statsRecord(std::optional<Date> start, std::optional<Date> end,
                                           const std::string& label, const std::optional<Predicate>& presets,
                                           std::int64_t minBPM, std::int64_t maxBPM, std::optional<Date> firstDay,
                                           ManagedObjectContext& context) {
    const StatsPeriod period{start, end, label, minBPM, maxBPM};
    return recordOfPeriod(period, periodTotals({period}, presets, context).front(), firstDay);
}

Dictionary PracticeLogQueries::recordOfPeriod(const StatsPeriod& period, std::int64_t total,
                                              std::optional<Date> firstDay) {
    // This blank record uses the clock's current date, not the snapshot's.
    if (!period.start || !period.end) return blankStatsDictionary(CurrentDate::now());
    // Counts both ends: if daysBetweenDate gives 6 from start to end, days is 7.
    const std::int64_t days = timeHelperFunctions::daysBetweenDate(*period.start, *period.end) + 1;
    // Days of the period before the log existed do not count.
    const std::int64_t counted =
        days -
        (firstDay ? std::max<std::int64_t>(0, timeHelperFunctions::daysBetweenDate(*period.start, *firstDay)) : 0);
    // Example: a 7-day period from 1 Mar with the log's first day on 4 Mar counts 7 - 3 = 4 days,
    // so 3600 seconds average 900 a day. The division truncates, and a count below 1 gives 0.
    return {{kStatsKey_periodStartDate, *period.start},
            {kStatsKey_periodEndDate, *period.end},
            {kStatsKey_periodTotalSeconds, total},
            {kStatsKey_periodAverageTimePerDay, counted >= 1 ? total / counted : 0},
            {kStatsKey_periodString, period.label}};
}

std::vector<std::int64_t> PracticeLogQueries::periodTotals(const std::vector<StatsPeriod>& periods,
                                                           const std::optional<Predicate>& presets,
                                                           ManagedObjectContext& context,
                                                           const std::optional<PracticeLogSpan>& span) {
    // Periods without a start or end keep 0, as do all periods when the fetch fails or returns no
    // row.
    std::vector<std::int64_t> totals(periods.size(), 0);
    // One filtered sum per period over the events of the widest range: the
    // records of a summary overlap, and one pass over the events serves them all.
    FetchRequest request("PracticeEvent");
    std::optional<Date> first, last;
    for (std::size_t i = 0; i < periods.size(); ++i) {
        const StatsPeriod& p = periods[i];
        if (!p.start || !p.end) continue;
        // The outer range runs from the earliest start to the latest end: periods 22–28 Feb and
        // 1–7 Mar are read over 22 Feb–7 Mar.
        if (!first || *p.start < *first) first = p.start;
        if (!last || *last < *p.end) last = p.end;
        // The key keeps the period's own index, so skipped periods do not shift the ones after
        // them. Each sum carries its own tempo and time condition; only the outer range gets the
        // span.
        request.propertiesToFetch.push_back(
            PropertyToFetch::expression("period" + std::to_string(i), Function::Sum, "seconds",
                                        tempoBetween(p.minBPM, p.maxBPM) && timeStampBetween(*p.start, *p.end)));
    }
    // No period has dates, so no fetch is made.
    if (request.propertiesToFetch.empty()) return totals;
    request.predicate = timeStampBetween(*first, *last, span);
    if (presets) request.predicate = *request.predicate && *presets;
    auto rows = context.executeDictionaryFetch(request);
    if (!rows) {
        devlog("Practice log: period totals failed: %s", rows.error().localizedDescription.c_str());
        return totals;
    }
    if (rows->empty()) return totals;
    for (std::size_t i = 0; i < periods.size(); ++i) {
        const auto found = rows->front().find("period" + std::to_string(i));
        // A missing key leaves that total at 0.
        if (found != rows->front().end()) totals[i] = found->second.toInt();
    }
    return totals;
}

PracticeLogQueries::StatsPeriod PracticeLogQueries::periodOfDays(const PracticeLogSnapshot& s, std::int64_t days,
                                                                 bool previous, std::optional<Date> endDate,
                                                                 const std::optional<GoalPeriodLimits>& goal,
                                                                 bool useFilterRanges) {
    // With `previous`, the reference moves back a whole period, so the previous 7 days end the day
    // before the current 7 begin.
    Date reference = endDate.value_or(s.now);
    if (previous) reference = reference.addingTimeInterval(-static_cast<double>(days) * kDay);
    Date end = timeHelperFunctions::dateAtEndOfDayForDate(reference);
    // Example with days 7 and now 10 Mar: end is the end of 10 Mar and start the start of 4 Mar.
    // With `previous` they become 3 Mar and 25 Feb.
    Date start =
        timeHelperFunctions::dateAtStartOfDayForDate(reference.addingTimeInterval(static_cast<double>(1 - days) * kDay));
    if (goal) {
        // A deadline before the period's end pulls the end back to the deadline's day.
        if (goal->usingTargetDate && goal->deadlineDate &&
            timeHelperFunctions::daysBetweenDate(end, *goal->deadlineDate) < 0)
            end = timeHelperFunctions::dateAtEndOfDayForDate(*goal->deadlineDate);
        // A goal start after the period's start moves the start forward to that day.
        if (goal->usingStartDate && goal->startDate &&
            timeHelperFunctions::daysBetweenDate(start, *goal->startDate) >= 1)
            start = timeHelperFunctions::dateAtStartOfDayForDate(*goal->startDate);
    }
    std::int64_t minBPM = kLowestTempo, maxBPM = kHighestTempo;
    if (useFilterRanges) {
        // The filter's dates clip the period the same way, and its tempo range replaces the full
        // 1–999 range.
        if (timeHelperFunctions::daysBetweenDate(start, s.filter.filterStartDate) >= 1)
            start = timeHelperFunctions::dateAtStartOfDayForDate(s.filter.filterStartDate);
        if (timeHelperFunctions::daysBetweenDate(end, s.filter.filterEndDate) < 0)
            end = timeHelperFunctions::dateAtEndOfDayForDate(s.filter.filterEndDate);
        minBPM = s.filter.minBPM;
        maxBPM = s.filter.maxBPM;
    }
    std::string label = previous ? "Yesterday" : "Today";
    // Any caller passing its own end date for a current one-day period gets prettyDaysSinceDate's
    // text instead of "Today"; summary always passes one.
    if (endDate && !previous) label = timeHelperFunctions::prettyDaysSinceDate(endDate);
    if (days >= 2) {
        // 7, 30 and 365 days are labelled "Previous" whether or not `previous` is set; other
        // lengths read, for example, "10000 days" or "Previous 10 days".
        if (days == 7 || days == 30 || days == 365)
            label = "Previous";
        else
            label = std::string(previous ? "Previous " : "") + std::to_string(days) + " days";
    }
    return {start, end, label, minBPM, maxBPM};
}

// periodOfDays followed by a single-period fetch, for callers that need one record.
Dictionary PracticeLogQueries::periodRecord(const PracticeLogSnapshot& s, const std::optional<Predicate>& presets,
                                            std::int64_t days, bool previous, std::optional<Date> endDate,
                                            const std::optional<GoalPeriodLimits>& goal, bool useFilterRanges,
                                            std::optional<Date> firstDay, ManagedObjectContext& context) {
    const StatsPeriod period = periodOfDays(s, days, previous, endDate, goal, useFilterRanges);
    return recordOfPeriod(period, periodTotals({period}, presets, context).front(), firstDay);
}

std::optional<Dictionary> PracticeLogQueries::summary(const PracticeLogSnapshot& s, const PresetScope& scope,
                                                      ManagedObjectContext& context) {
    // The daily journal gets no summary at all.
    if (s.filter.presetFilterType == kFilterDailyJournal) return std::nullopt;
    const Date startOfToday = timeHelperFunctions::dateAtStartOfDayForDate(s.now);
    std::optional<Date> lastPractice;
    if (s.filter.presetFilterType == kFilterEverything)
        lastPractice = lastEventBefore(startOfToday,
                                       s.dailyLogPreset.isValid()
                                           ? !Predicate::in("preset", std::vector<ObjectID>{s.dailyLogPreset})
                                           : Predicate::truePredicate(),
                                       context);
    else
        lastPractice = lastEventBefore(startOfToday, scope.condition(), context);
    // The first event is looked up once for every record.
    const std::optional<Date> firstEvent = firstEventDate(context);
    // Without any event, the user's first launch date limits the counted days instead.
    const std::optional<Date> firstDay = firstEvent ? firstEvent : s.userFirstLaunchDate;
    // Every record's period first, then their totals in one fetch.
    const std::vector<StatsPeriod> periods{
        periodOfDays(s, kTargetPeriodDays, false, s.now, s.goal, true),
        periodOfDays(s, 1, false, s.now, s.goal, true),
        periodOfDays(s, 1, false, lastPractice.value_or(s.now), s.goal, true),
        periodOfDays(s, 7, false, s.now, s.goal, true),
        periodOfDays(s, 7, true, s.now, s.goal, true),
        periodOfDays(s, 30, false, s.now, s.goal, true),
        periodOfDays(s, 30, true, s.now, s.goal, true),
        periodOfDays(s, 365, false, s.now, s.goal, true),
        periodOfDays(s, 365, true, s.now, s.goal, true),
    };
    // The target period spans the whole log and is read on its own; the others
    // lie within the last two years, where one pass serves the eight of them.
    const std::optional<Predicate> presets = scope.condition();
    // The target period spans most of the log, so its fetch reads without the timestamp index,
    // while the eight recent ones keep it.
    const PracticeLogSpan span{firstEvent, s.now};
    std::vector<std::int64_t> totals = periodTotals({periods.front()}, presets, context, span);
    const std::vector<std::int64_t> recent =
        periodTotals(std::vector<StatsPeriod>(periods.begin() + 1, periods.end()), presets, context, span);
    totals.insert(totals.end(), recent.begin(), recent.end());
    // Index 2 ends on the last practice day before today, or on today when there is none, making
    // it equal to today's record.
    const auto record = [&](std::size_t i) { return Value(recordOfPeriod(periods[i], totals[i], firstDay)); };
    const Value target = record(0);
    // Each key pairs the current period with its previous one; the target has no previous, so its
    // record fills both places.
    return Dictionary{
        {kStatsKey_TargetPeriod, Array{target, target}},
        {kStatsKey_1day, Array{record(1), record(2)}},
        {kStatsKey_7days, Array{record(3), record(4)}},
        {kStatsKey_30days, Array{record(5), record(6)}},
        {kStatsKey_365days, Array{record(7), record(8)}},
    };
}

// The calendar dates and streaks are left unset for the daily journal. They follow the filter's
// dates, while the tempo maximum and note count follow the chart's.
PracticeLogCounts PracticeLogQueries::counts(const PracticeLogSnapshot& s, const PresetScope& scope,
                                             ManagedObjectContext& context) {
    PracticeLogCounts counts;
    if (s.filter.presetFilterType != kFilterDailyJournal) {
        counts.datesWithEventsForCalendarView = StreakCalculator::dateStringsFromPredicate(
            filterPredicate(s, scope, false, false, std::nullopt, std::nullopt), context);
        counts.dictionaryForFilterStreaks =
            StreakCalculator::streaksDictFromDateStrings(*counts.datesWithEventsForCalendarView);
    }
    const Predicate chart = chartPredicate(s, scope);
    counts.maxLoggedTempoInEvents = aggregate(Function::Max, "bpm", chart, context).toInt();
    FetchRequest withNotes("PracticeEvent");
    // The note first: most events have none, and the other conditions are not
    // tested for those (the database tests them in the order given).
    withNotes.predicate = Predicate::greater("note.length", Value(1)) && chart;
    // Counts saved events only; unsaved changes in the context are not counted.
    withNotes.includesPendingChanges = false;
    auto n = context.countForFetchRequest(withNotes);
    // A failed count gives 0.
    counts.numberOfPracticeEventsWithNotes = n ? static_cast<std::int64_t>(*n) : 0;
    return counts;
}

// The target record is filled only when there is a goal, from a snapshot holding just `now`.
// Filter ranges are off, so the rest of that snapshot is never read.
Dictionary PracticeLogQueries::timeStatsForTodayVsPrevious(const std::optional<Predicate>& presets,
                                                           const std::optional<GoalPeriodLimits>& goal, Date now,
                                                           std::optional<Date> userFirstLaunchDate,
                                                           ManagedObjectContext& context) {
    const std::optional<Date> firstEvent = firstEventDate(context);
    const std::optional<Date> firstDay = firstEvent ? firstEvent : userFirstLaunchDate;
    Value target = Dictionary{};
    if (goal) {
        PracticeLogSnapshot s;
        s.now = now;
        target = periodRecord(s, presets, kTargetPeriodDays, false, now, goal, false, firstDay, context);
    }
    const Date startOfToday = timeHelperFunctions::dateAtStartOfDayForDate(now);
    const Value today = statsRecord(startOfToday, timeHelperFunctions::dateAtEndOfDayForDate(now), "Today", presets,
                                    kLowestTempo, kHighestTempo, firstDay, context);
    Value previous = Dictionary{};
    // The previous day is the last event's day over all events; its total is then summed with the
    // presets condition, so it can be 0 when that day's events lie outside the presets.
    if (const auto last = lastEventBefore(startOfToday, Predicate::truePredicate(), context))
        previous = statsRecord(timeHelperFunctions::dateAtStartOfDayForDate(*last),
                               timeHelperFunctions::dateAtEndOfDayForDate(*last), "Previous", presets, kLowestTempo,
                               kHighestTempo, firstDay, context);
    // Without a goal, the target entry holds an empty dictionary, as does the previous entry when
    // there is no earlier event.
    return {{kStatsKey_1day, Array{today, previous}}, {kStatsKey_TargetPeriod, Array{target}}};
}

// ---------------------------------------------------------------- charts

Array PracticeLogQueries::putEventsIntoBuckets(const std::vector<Dictionary>& rows, std::int64_t maxBpm,
                                               std::int64_t width, std::int64_t* totalSeconds) {
    // A width below 1 becomes 1, which keeps the division below defined.
    width = std::max<std::int64_t>(width, 1);
    // Buckets start at tempo 0. With width 10 and maxBpm 999 there are 100 buckets, and a bpm of
    // 125 lands in bucket 12, labelled "120-129".
    std::vector<std::int64_t> sums(static_cast<std::size_t>(maxBpm / width + 1), 0);
    if (totalSeconds) *totalSeconds = 0;
    for (const Dictionary& row : rows) {
        const auto bpm = row.find("bpm");
        const auto seconds = row.find(kTotalSeconds);
        // Rows missing either key or with a tempo below 1 add nothing; bucket 0 therefore only
        // collects tempos 1 to width - 1.
        if (bpm == row.end() || seconds == row.end() || bpm->second.toInt() < 1) continue;
        const auto k = static_cast<std::size_t>(bpm->second.toInt() / width);
        // Tempos past the last bucket are dropped and do not count toward the total.
        if (k >= sums.size()) continue;
        const auto add = static_cast<std::int32_t>(seconds->second.toInt());
        sums[k] += add;
        if (totalSeconds) *totalSeconds += add;
    }
    Array buckets;
    buckets.reserve(sums.size());
    for (std::size_t k = 0; k < sums.size(); ++k) {
        const std::int64_t lower = static_cast<std::int64_t>(k) * width;
        buckets.push_back(Dictionary{
            {"bpm", width == 1 ? std::to_string(lower) : std::to_string(lower) + "-" + std::to_string(lower + width - 1)},
            {kTotalSeconds, sums[k]},
            {"bpmLowerBoundInt", lower}});
    }
    return buckets;
}

// Keeps buckets that overlap the selected range. With width 10, min 65 and max 130: the 60 bucket
// stays (60 + 10 > 65), the 50 bucket goes, 130 stays and 140 goes. Entries that are not
// dictionaries are dropped.
Array PracticeLogQueries::trimToSelectedBpmRange(const Array& buckets, std::int64_t minBPM, std::int64_t maxBPM,
                                                 std::int64_t width) {
    const std::int64_t low = std::max<std::int64_t>(minBPM, 1);
    Array kept;
    for (const Value& bucket : buckets) {
        const Dictionary* d = bucket.asDictionary();
        if (!d) continue;
        const std::int64_t lower = d->at("bpmLowerBoundInt").toInt();
        if (lower > maxBPM || (lower < low && lower + width <= low)) continue;
        kept.push_back(bucket);
    }
    return kept;
}

PracticeLogChartSeries PracticeLogQueries::chartSeries(const PracticeLogSnapshot& s, const PresetScope& scope,
                                                       ManagedObjectContext& context) {
    // One pass over the range's events serves the four series: each event's day,
    // tempo, preset name, playlist name and seconds, read as plain values in one
    // statement (no object is made) and summed here into each series. The store
    // sorts the rows for every GROUP BY, and four grouped fetches sorting the
    // whole log cost several times what one unsorted read does.
    FetchRequest request("PracticeEvent");
    request.predicate = chartPredicate(s, scope);
    request.propertiesToFetch = {PropertyToFetch::property("dateCreatedSectionTitle"),
                                 PropertyToFetch::property("bpm"), PropertyToFetch::property("presetName"),
                                 PropertyToFetch::property("setlistName"), PropertyToFetch::property("seconds")};
    std::unordered_map<std::string, std::int64_t> perDay;
    std::map<std::int64_t, std::int64_t> perTempo;
    // Names in the store's order (nil first, then by bytes), as a grouped fetch
    // would return them; the names count positive durations only.
    std::map<std::optional<std::string>, std::int64_t> perPreset, perPlaylist;
    const Status fetched = context.visitDictionaryFetchRows(request, [&](std::vector<Value>& row) {
        // Row values come in the order of propertiesToFetch: day title, tempo, preset name,
        // playlist name, seconds.
        const std::int64_t seconds = row[4].toInt();
        // Day and tempo sums take every duration, zero and negative ones included; rows whose day
        // title is not a string are left out of the day series.
        if (const std::string* day = row[0].asString()) perDay[*day] += seconds;
        perTempo[row[1].toInt()] += seconds;
        if (seconds <= 0) return;
        const std::string* preset = row[2].asString();
        perPreset[preset ? std::optional<std::string>(*preset) : std::nullopt] += seconds;
        // An empty or missing playlist name is left out, while a missing preset name is kept as
        // the unnamed entry.
        if (const std::string* playlist = row[3].asString(); playlist && !playlist->empty())
            perPlaylist[*playlist] += seconds;
    });
    // On failure the series are built from whatever was summed before it. The day series still
    // lists every day, with zeros.
    if (!fetched)
        devlog("Practice log: chart series failed: %s", fetched.error().localizedDescription.c_str());

    PracticeLogChartSeries series;
    std::vector<Dictionary> tempoRows;
    tempoRows.reserve(perTempo.size());
    for (const auto& [bpm, total] : perTempo) tempoRows.push_back(Dictionary{{"bpm", bpm}, {kTotalSeconds, total}});
    // totalSeconds comes from the buckets before trimming, so it counts tempos 1 to 999 outside
    // the selected range too.
    series.graphViewContents =
        trimToSelectedBpmRange(putEventsIntoBuckets(tempoRows, kHighestTempo, s.filter.bucketSize, &series.totalSeconds),
                               s.filter.minBPM, s.filter.maxBPM, s.filter.bucketSize);

    // Every day of the range, practised or not.
    const Date first = s.filter.chartFilterStartDate.value_or(s.filter.filterStartDate);
    const Date last = s.filter.chartFilterEndDate.value_or(s.filter.filterEndDate);
    const DateFormatter& dayKey = DateFormatter::dateFormatterRawFacade();
    // Steps one calendar day at a time from the first date until it passes the last; a first date
    // after the last gives an empty series.
    for (std::int64_t i = 0;; ++i) {
        const Date day = CalendarMath::addingDays(first, i, CalendarKind::Gregorian);
        if (day > last) break;
        // A day is found only when the stored section titles are written in this formatter's
        // format.
        std::string title = dayKey.stringFromDate(day);
        const auto found = perDay.find(title);
        series.graph1ViewContents.push_back(Dictionary{
            {"dateCreatedSectionTitle", std::move(title)}, {kTotalSeconds, found == perDay.end() ? 0 : found->second}});
    }

    // Both name series are sorted largest first, with ties in the store's name order.
    series.graph2ViewContents = largestFirst("presetName", perPreset);
    series.graph3ViewContents = largestFirst("setlistName", perPlaylist);
    return series;
}

}  // namespace tickora
