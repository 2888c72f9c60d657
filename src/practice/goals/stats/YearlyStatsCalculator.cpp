/*
 * Turns one calendar year of the practice log into a YearlyStats record. calculateStats resolves
 * the year's bounds and the shared persistent container, and if either is missing or the store is
 * not loaded it delivers a record of zeros. Otherwise a background task in a context of its own
 * fills in the total, the top presets and tempos (both built on the grouped sums of sumsBy) and
 * the day count. It then moves to the main queue to ask StreakCalculator for the year's longest
 * streak, and finally posts the record to the completion on the main queue.
 */
#include "practice/goals/stats/YearlyStatsCalculator.h"

#include <algorithm>

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/objectstore/PersistentContainer.h"
#include "practice/goals/model/StreakCalculator.h"
#include "practice/log/DatabaseManager.h"
#include "store/CoreDataManager.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "ui/helpers/CalendarMath.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora {

namespace {

// Rows of `groupBy` with the sum of their seconds, largest first (ties keep the store's order).
std::optional<std::vector<Dictionary>> sumsBy(const char* groupBy, Date start, Date end,
                                              ManagedObjectContext& context, const char* errorLine) {
    // The time range includes both ends, so callers pass the year's last second as `end`, not the
    // next year's first instant.
    FetchRequest request("PracticeEvent");
    request.predicate = Predicate::greaterOrEqual("timeStamp", Value(start)) &&
                        Predicate::lessOrEqual("timeStamp", Value(end));
    // Only the grouping key and the sum of "seconds" (named totalSeconds) are fetched, giving one
    // dictionary row per distinct key value.
    request.propertiesToFetch = {PropertyToFetch::property(groupBy),
                                 PropertyToFetch::expression("totalSeconds", PropertyToFetch::Function::Sum, "seconds")};
    request.propertiesToGroupBy = {groupBy};
    auto rows = context.executeDictionaryFetch(request);
    if (!rows) {
        devlog("%s%s", errorLine, rows.error().localizedDescription.c_str());
        return std::nullopt;
    }
    // A row without an integer total sorts as 0, so it goes to the back and the sort never fails.
    const auto seconds = [](const Dictionary& row) {
        const auto it = row.find("totalSeconds");
        return it != row.end() && it->second.isInteger() ? it->second.toInt() : 0;
    };
    // The comparator ranks by descending total, and stable_sort keeps the store's order among
    // equal totals.
    std::stable_sort(rows->begin(), rows->end(),
                     [&](const Dictionary& a, const Dictionary& b) { return seconds(a) > seconds(b); });
    return std::move(*rows);
}

}  // namespace

std::optional<std::pair<Date, Date>> YearlyStatsCalculator::yearBounds(std::int64_t year) {
    // Rejecting years outside 1 to 9999 also keeps the narrowing to int below exact.
    if (year < 1 || year > 9999) return std::nullopt;
    const int y = static_cast<int>(year);
    const Date start = CalendarMath::settingFields(CurrentDate::now(), {y, 1, 1, 0, 0, 0});
    // The next year's first instant is returned; callers that need an inclusive end subtract one
    // second from it.
    const Date next = CalendarMath::settingFields(start, {y + 1, 1, 1, 0, 0, 0});
    return std::pair{start, next};
}

std::vector<YearlyStats::TempoTime> YearlyStatsCalculator::topTempos(Date start, Date end,
                                                                     ManagedObjectContext& context) {
    std::vector<YearlyStats::TempoTime> top;
    const auto rows = sumsBy("bpm", start, end, context, "Error fetching top tempos: ");
    if (!rows) return top;
    // Only the first three rows are looked at, and a malformed row still uses up one of them, so
    // fewer than three tempos can come back.
    for (std::size_t i = 0; i < rows->size() && i < 3; ++i) {
        const Dictionary& row = (*rows)[i];
        const auto bpm = row.find("bpm");
        const auto seconds = row.find("totalSeconds");
        if (bpm == row.end() || !bpm->second.isInteger() || seconds == row.end() || !seconds->second.isInteger())
            continue;
        top.push_back({bpm->second.toInt(), static_cast<double>(seconds->second.toInt())});
    }
    return top;
}

std::vector<YearlyStats::PresetTime> YearlyStatsCalculator::topPresets(Date start, Date end,
                                                                       ManagedObjectContext& context) {
    std::vector<YearlyStats::PresetTime> top;
    const auto rows = sumsBy("presetName", start, end, context, "Error fetching top presets: ");
    if (!rows) return top;
    // Four rows are enough for three named presets even when the deleted presets' row is among
    // them.
    const std::size_t considered = std::min<std::size_t>(rows->size(), 4);
    const auto entry = [&](std::size_t i, bool allowDeleted) -> std::optional<YearlyStats::PresetTime> {
        const Dictionary& row = (*rows)[i];
        const auto name = row.find("presetName");
        const auto seconds = row.find("totalSeconds");
        if (name == row.end() || !name->second.asString() || seconds == row.end() || !seconds->second.isInteger())
            return std::nullopt;
        if (!allowDeleted && *name->second.asString() == kDeletedPracticeEventsPresetName) return std::nullopt;
        return YearlyStats::PresetTime{*name->second.asString(), static_cast<double>(seconds->second.toInt())};
    };
    // The first pass leaves out the deleted presets' row.
    for (std::size_t i = 0; i < considered && top.size() < 3; ++i)
        if (auto e = entry(i, false)) top.push_back(*e);
    // Short of three: the deleted presets' time fills in, in its place by time.
    if (top.size() < 3 && considered >= 3) {
        top.clear();
        for (std::size_t i = 0; i < considered && top.size() < 3; ++i)
            if (auto e = entry(i, true)) top.push_back(*e);
    }
    return top;
}

std::int64_t YearlyStatsCalculator::numberOfDaysInYear(std::int64_t year, ManagedObjectContext& context) {
    const auto bounds = yearBounds(year);
    if (!bounds) return 0;
    // This is the earliest event of the whole log, not of the year; an earlier event just moves
    // `from` up to the year's start.
    const auto first = PracticeEvent::getEarliestPracticeEventInManagedObjectContext(context);
    if (!first || !first->timeStamp()) return 0;
    const Date from = std::max(*first->timeStamp(), bounds->first);
    const Date to = std::min(CurrentDate::now(), bounds->second.addingTimeInterval(-1));
    // This covers a year not yet begun and a year that ended before the first event. Example:
    // first event 5 May 2020, year 2023: from 1 Jan 2023 to 31 Dec 23:59:59 gives 364 + 1 = 365.
    if (to < from) return 0;
    // Calendar days, both ends included: a whole year has 365 (366), and today counts.
    return CalendarMath::daysBetween(from, to) + 1;
}

void YearlyStatsCalculator::calculateStats(std::function<void(YearlyStats)> completion) {
    const std::int64_t y = year;
    // `finish` always posts asynchronously to the main queue, so the completion never runs inside
    // calculateStats itself.
    const auto finish = [completion](YearlyStats stats) {
        DispatchQueue::main().async([completion, stats = std::move(stats)] {
            if (completion) completion(stats);
        });
    };
    const auto bounds = yearBounds(y);
    const auto container = CoreDataManager::sharedManager().persistentContainer();
    if (!bounds || !container || !container->isLoaded()) {
        finish(YearlyStats{YearlyStats::newIdentifier(), y, 0, 0, {}, {}, 0});
        return;
    }
    const Date start = bounds->first;
    // One second before the next year, because the fetches include their end date.
    const Date end = bounds->second.addingTimeInterval(-1);
    // The task captures only copies, not `this`, so none of its steps reads the calculator.
    container->performBackgroundTask([y, start, end, finish](ManagedObjectContext& context) {
        YearlyStats stats{YearlyStats::newIdentifier(), y, 0, 0, {}, {}, 0};
        stats.totalPracticeTime =
            static_cast<double>(DatabaseManager::getTotalPracticeTimeBetweenStartDate(start, end, context));
        stats.topPresets = topPresets(start, end, context);
        stats.topTempos = topTempos(start, end, context);
        stats.numberOfDaysInYear = numberOfDaysInYear(y, context);
        // The streak lookup starts from the main queue; its result reaches the completion through
        // `finish`.
        DispatchQueue::main().async([y, stats = std::move(stats), finish]() mutable {
            StreakCalculator::streakDataForYear(y, [stats = std::move(stats), finish](std::optional<Dictionary> streaks) mutable {
                // A missing or non-integer longest streak leaves the field at 0.
                if (streaks)
                    if (const auto it = streaks->find(kStreakKey_longestStreak);
                        it != streaks->end() && it->second.isInteger())
                        stats.longestStreak = it->second.toInt();
                finish(std::move(stats));
            });
        });
    });
}

}  // namespace tickora
