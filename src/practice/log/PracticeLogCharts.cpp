// The charts' period: stepping the chart range back and forward by the chosen
// period, whether more lies either way, and the range's title.
#include "practice/log/DatabaseManager.h"
#include "platform/objectstore/ManagedObjectContext.h"
#include "ui/helpers/CalendarMath.h"
#include "ui/helpers/CurrentDate.h"
#include "ui/helpers/DateFormatter.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora {

namespace {

// Special values of dayChunkSize, which setDateFilterForCase and updateTitleForTableAndGraph test.
// Any other value is a plain count of days per chart range.
constexpr std::int64_t kWholeLog = 0;
constexpr std::int64_t kOneDay = 1;
constexpr std::int64_t kCalendarMonth = 31;
// Seconds of margin. An end less than 10 s before now counts as reaching the present, so no later
// range is offered.
constexpr double kFutureSlack = 10;

// The first day of the month `months` away from the date's month. Steps in days
// cannot serve every day: months are 28 to 31 days long, so a fixed step either
// skips a month from some days or stays in the same month from others.
Date firstOfMonthAway(Date date, int months) {
    // The month is offset and the day is forced to 1. The caller then widens the result to a whole
    // month, so the step lands in the neighbouring month from any day.
    const CalendarFields fields = CalendarMath::fields(date);
    return CalendarMath::settingFields(date, {.month = fields.month + months, .day = 1});
}

Date steppedEnd(Date end, std::int64_t chunk, std::int64_t direction) {
    // Direction 0 steps back and 2 steps forward. Any other value, such as 1, keeps the end and
    // only re-fits the current range around it.
    const int sign = direction == 0 ? -1 : direction == 2 ? 1 : 0;
    if (sign == 0) return end;
    if (chunk == kCalendarMonth) return firstOfMonthAway(end, sign);
    // A fixed chunk moves the end by the whole chunk. For example, chunk 7 with direction 0 moves
    // the end 7 days earlier.
    return timeHelperFunctions::dateByAddingDays(sign * chunk, end);
}

}  // namespace

void DatabaseManager::setDateFilterForCase(std::int64_t direction) {
    // Without a chart end yet, the stepping starts from now.
    Date end = chartFilterEndDate.value_or(CurrentDate::now());
    const std::int64_t n = dayChunkSize;
    end = steppedEnd(end, n, direction);

    Date start;
    // The whole log ignores the step: it always spans from the earliest event to now.
    if (n == kWholeLog) {
        start = earliestDate();
        end = CurrentDate::now();
    } else if (n == kOneDay) {
        end = putDateInBoundsOfEvents(timeHelperFunctions::dateAtEndOfDayForDate(end));
        // The start is taken from the already clamped end, so both lie in the same day. That is
        // why the end must be computed first.
        start = putDateInBoundsOfEvents(timeHelperFunctions::dateAtStartOfDayForDate(end));
    } else if (n == kCalendarMonth) {
        end = putDateInBoundsOfEvents(timeHelperFunctions::dateAtEndOfMonthForDate(end));
        start = putDateInBoundsOfEvents(timeHelperFunctions::dateAtStartOfMonthForDate(end));
    } else {
        end = putDateInBoundsOfEvents(timeHelperFunctions::dateAtEndOfDayForDate(end));
        // With n = 7 and the end at the close of day D, the start is the end of day D-6, giving 7
        // days. The start keeps an end-of-day time until
        // refreshTotalSecondsUsingFiltersUsingContext snaps it to the start of its day.
        start = putDateInBoundsOfEvents(timeHelperFunctions::dateByAddingDays(1 - n, end));
    }
    chartFilterStartDate = start;
    chartFilterEndDate = end;
    // More lies back unless the start equals earliestDate() exactly.
    previousEventsExist = start != earliestDate();
    // An end at the end of today lies after now, so this is false and forward stepping stops.
    futureEventsExist = end.timeIntervalSince1970() < CurrentDate::now().timeIntervalSince1970() - kFutureSlack;
}

void DatabaseManager::refreshTotalSecondsUsingFiltersUsingContext(ManagedObjectContext& context) {
    clearCaches();
    // Both bounds widen to whole days before the query, whichever path set them.
    if (chartFilterStartDate)
        chartFilterStartDate = timeHelperFunctions::dateAtStartOfDayForDate(*chartFilterStartDate);
    if (chartFilterEndDate) chartFilterEndDate = timeHelperFunctions::dateAtEndOfDayForDate(*chartFilterEndDate);
    const PracticeLogSnapshot s = snapshot();
    // The dates are normalised even when the log is not being viewed; only the query and the
    // titles are skipped.
    if (!s.viewingPracticeLog) return;
    applyChartSeries(PracticeLogQueries::chartSeries(s, scopeUsingContext(context), context));
    updateTitleForTableAndGraph();
    updateFilteredPresetString();
}

Array DatabaseManager::putEventsIntoBuckets(const std::vector<Dictionary>& rows, std::int64_t, std::int64_t maxBpm,
                                            std::int64_t width, bool shouldStoreMaxSeconds) {
    std::int64_t total = 0;
    // The helper sums every bucket's seconds into total through the pointer. The sum is kept only
    // when the caller asks for it.
    Array buckets = PracticeLogQueries::putEventsIntoBuckets(rows, maxBpm, width, &total);
    if (shouldStoreMaxSeconds) totalSeconds = total;
    return buckets;
}

Array DatabaseManager::trimToSelectedBpmRange(const Array& buckets) const {
    return PracticeLogQueries::trimToSelectedBpmRange(buckets, minBPM, maxBPM, bucketSize);
}

void DatabaseManager::updateTitleForTableAndGraph() {
    const Date start = chartFilterStartDate.value_or(filterStartDate);
    const Date end = chartFilterEndDate.value_or(filterEndDate);
    // The title depends on the chunk: "<start> - Today" for the whole log, the end's date for one
    // day, the end's month for a calendar month, and otherwise a day range.
    if (dayChunkSize == kWholeLog)
        titleForCurrentResultsChart = DateFormatter::dateFormatterFacade().stringFromDate(start) + " - Today";
    else if (dayChunkSize == kOneDay)
        titleForCurrentResultsChart = DateFormatter::dateFormatterWithDayAndYearFacade().stringFromDate(end);
    else if (dayChunkSize == kCalendarMonth)
        titleForCurrentResultsChart = DateFormatter::monthFormatterFacade().stringFromDate(end);
    else
        titleForCurrentResultsChart = formattedDateStringForRangeWithStartDate(start, end);
}

std::string DatabaseManager::formattedDateStringForRangeWithStartDate(Date start, Date end) {
    const DateFormatter& month = DateFormatter::dateFormatterMonthOnlyFacade();
    const DateFormatter& day = DateFormatter::dateFormatterDateOnlyFacade();
    const DateFormatter& year = DateFormatter::dateFormatterYearOnlyFacade();
    const CalendarFields from = CalendarMath::fields(start);
    const CalendarFields to = CalendarMath::fields(end);
    // Month and year both: the same month of another year is another month.
    if (from.year != to.year)
        return day.stringFromDate(start) + " " + month.stringFromDate(start) + " " + year.stringFromDate(start) + "-" +
               day.stringFromDate(end) + " " + month.stringFromDate(end) + " " + year.stringFromDate(end);
    // Same month and year gives "day-day month year". A different month in the same year gives
    // "day month-day month year", with the year once at the end.
    if (from.month == to.month)
        return day.stringFromDate(start) + "-" + day.stringFromDate(end) + " " + month.stringFromDate(end) + " " +
               year.stringFromDate(end);
    return day.stringFromDate(start) + " " + month.stringFromDate(start) + "-" + day.stringFromDate(end) + " " +
           month.stringFromDate(end) + " " + year.stringFromDate(end);
}

}  // namespace tickora
