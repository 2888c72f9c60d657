/*
 * Works out practice streaks, the current run of consecutive practice days and the longest one,
 * and keeps them in user defaults. A full sync fetches the distinct day titles of practice events
 * within the tempo limits on a background context. It turns each title into a day offset from
 * today, walks the offsets to find runs, and writes the result back on the main queue. Between
 * syncs, the update and set methods move the stored current streak by whole calendar days and
 * raise the longest streak when the current one passes it. streakDataForYear runs the same
 * computation over one year and returns a dictionary instead of storing it.
 */
#include "practice/goals/model/StreakCalculator.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <set>

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/data/UserDefaults.h"
#include "practice/goals/model/Goal.h"
#include "store/CoreDataManager.h"
#include "ui/helpers/CalendarMath.h"
#include "ui/helpers/CurrentDate.h"
#include "ui/helpers/DateExtensions.h"
#include "ui/helpers/DateFormatter.h"

namespace tickora {

namespace {

UserDefaults& defaults() {
    return UserDefaults::standardUserDefaults();
}

// A day `days` before the given day's start, counted in calendar days so that a
// daylight-saving change in between cannot land on the wrong day.
Date daysBefore(Date dayStart, std::int64_t days) {
    // Steps back by calendar days and snaps to the start of that day. For example, from the end of
    // today with days 2 it gives the start of the day before yesterday.
    return CalendarMath::startOfDay(CalendarMath::addingDays(dayStart, -days));
}

// The day number of a day title ("yyyyMMdd", Gregorian, ASCII digits), none for
// any other text. Whole days between two titles are the difference of their
// numbers in every calendar and zone; reading titles this way keeps a sync over
// years of practice days free of a date parse per day.
std::optional<std::int64_t> dayNumberOfTitle(const std::string& title) {
    // Text of any length other than eight characters is not a title.
    if (title.size() != 8) return std::nullopt;
    int fields[3] = {0, 0, 0};
    const int widths[3] = {4, 2, 2};
    std::size_t at = 0;
    for (int f = 0; f < 3; ++f)
        for (int i = 0; i < widths[f]; ++i, ++at) {
            const char c = title[at];
            if (c < '0' || c > '9') return std::nullopt;
            fields[f] = fields[f] * 10 + (c - '0');
        }
    using namespace std::chrono;
    const year_month_day day{year(fields[0]), month(static_cast<unsigned>(fields[1])),
                             std::chrono::day(static_cast<unsigned>(fields[2]))};
    // Rejects a month above 12 or a day past its month's end, which the digit check alone lets
    // through.
    if (!day.ok()) return std::nullopt;
    // Counts days since the system clock's epoch; only differences between these numbers are used.
    return sys_days(day).time_since_epoch().count();
}

std::int64_t dayNumberOf(const CalendarFields& gregorian) {
    using namespace std::chrono;
    // Uses the same numbering as titles, so today's number minus a title's number is how many days
    // ago that title was.
    return sys_days(year_month_day{year(gregorian.year), month(static_cast<unsigned>(gregorian.month)),
                                   day(static_cast<unsigned>(gregorian.day))})
        .time_since_epoch()
        .count();
}

void storeSyncedStreak(const Streak& streak) {
    devlog("STREAK: Got streaks - Yay!! %s", StreakCalculator::description(streak).c_str());
    // Current is written first because setCurrentStreak may raise the longest streak with its own
    // end date. The synced longest, written next, then replaces it.
    StreakCalculator::setCurrentStreak(streak.current, streak.currentEndDate);
    StreakCalculator::setLongestStreak(streak.longest, streak.longestEndDate);
}

}  // namespace

Predicate PracticePredicate::practiceEventsFrom(Date from, Date to, std::int64_t minBPM, std::int64_t maxBPM) {
    // Both the tempo bounds and the time bounds are inclusive.
    return Predicate::greaterOrEqual("bpm", Value(minBPM)) && Predicate::lessOrEqual("bpm", Value(maxBPM)) &&
           Predicate::greaterOrEqual("timeStamp", Value(from)) && Predicate::lessOrEqual("timeStamp", Value(to));
}

std::vector<std::string> StreakCalculator::dateStringsFromPredicate(const Predicate& predicate,
                                                                    ManagedObjectContext& context) {
    FetchRequest request("PracticeEvent");
    request.predicate = predicate;
    request.propertiesToFetch = {PropertyToFetch::property("dateCreatedSectionTitle")};
    // Distinct titles give one entry per practice day, however many events that day holds. Sorting
    // by yyyyMMdd text is date order.
    request.returnsDistinctResults = true;
    request.sortDescriptors = {SortDescriptor::by("dateCreatedSectionTitle")};
    auto rows = context.executeDictionaryFetch(request);
    // A failed fetch gives an empty list, which later reads as no streak.
    if (!rows) {
        devlog("Failed to fetch events: %s", rows.error().localizedDescription.c_str());
        return {};
    }
    std::vector<std::string> titles;
    titles.reserve(rows->size());
    for (const Dictionary& row : *rows) {
        const auto it = row.find("dateCreatedSectionTitle");
        // Rows without a string title are skipped.
        if (it != row.end() && it->second.asString()) titles.push_back(*it->second.asString());
    }
    return titles;
}

Streak StreakCalculator::streakFromDateStrings(const std::vector<std::string>& dateStrings) {
    // Today is read in Gregorian fields to match the Gregorian titles in any user calendar. Today
    // becomes offset 0 and yesterday offset 1.
    const std::int64_t today = dayNumberOf(CalendarMath::fields(CurrentDate::now(), CalendarKind::Gregorian));
    std::vector<std::int64_t> offsets;
    offsets.reserve(dateStrings.size());
    for (const std::string& title : dateStrings)
        if (const auto day = dayNumberOfTitle(title)) offsets.push_back(today - *day);
    return streakFromDayOffsets(std::move(offsets));
}

Streak StreakCalculator::streakFromDayOffsets(std::vector<std::int64_t> offsets) {
    const Date now = CurrentDate::now();
    // With no practice days, both counts are 0 and all four dates are now.
    if (offsets.empty()) return {0, 0, now, now, now, now};
    // Most recent day first, each day once: titles need not follow the time
    // stamps (a change of time zone), and the walk needs strictly rising offsets.
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());

    // After the sort, the smallest offset is the most recent practice day.
    const std::int64_t last = offsets.front();
    std::int64_t longestSoFar = 0;
    std::optional<std::int64_t> firstRun;
    std::int64_t run = 1;
    // Holds the offset of the newest day of the longest run; it stays at last when no run is
    // closed.
    std::int64_t endOffset = last;
    // Example: offsets 0,1,2,5,6 close a run of 3 at the gap after 2, giving firstRun 3, endOffset
    // 0 and longest 3. The later run 5,6 reaches only 2.
    for (std::size_t i = 0; i + 1 < offsets.size(); ++i) {
        const std::int64_t cur = offsets[i];
        const std::int64_t next = offsets[i + 1];
        if (next > cur + 1) {
            // The first gap closes the most recent run, so its length is the current streak.
            if (!firstRun) firstRun = run;
            // On a tie the run further in the past takes the record.
            if (run >= longestSoFar) endOffset = cur - run + 1;
            run = 1;
            longestSoFar = std::max<std::int64_t>(longestSoFar, 1);
        } else {
            ++run;
            longestSoFar = std::max(longestSoFar, run);
        }
        // The run still open at the last pair is weighed too. For example, 0,1,3,4 ends with a run
        // of 2 that ties the first, so endOffset becomes 3.
        if (i + 2 == offsets.size() && run > 1 && run >= longestSoFar) endOffset = next - run + 1;
    }

    Streak streak;
    // longestSoFar is 0 only when the loop never ran, meaning a single day, whose run is 1.
    streak.longest = longestSoFar != 0 ? longestSoFar : run;
    // The most recent run counts only while it reaches today or yesterday.
    streak.current = last <= 1 ? firstRun.value_or(run) : 0;
    const Date today = CalendarMath::startOfDay(now);
    streak.longestEndDate = DateExtensions::endOfDay(daysBefore(today, endOffset));
    // This is the start of the run's first day, longest minus one days before its end.
    streak.longestStartDate = daysBefore(streak.longestEndDate, streak.longest - 1);
    // The current end is the most recent practice day, even when current is 0.
    streak.currentEndDate = DateExtensions::endOfDay(daysBefore(today, last));
    streak.currentStartDate = daysBefore(streak.currentEndDate, streak.current - 1);
    return streak;
}

Dictionary StreakCalculator::dictionaryFromStreak(const Streak& streak) {
    return {
        {kStreakKey_longestStreak, streak.longest},
        {kStreakKey_currentStreak, streak.current},
        {kStreakKey_longestStreakStartDate, streak.longestStartDate},
        {kStreakKey_longestStreakEndDate, streak.longestEndDate},
        {kStreakKey_currentStreakStartDate, streak.currentStartDate},
        {kStreakKey_currentStreakEndDate, streak.currentEndDate},
    };
}

Dictionary StreakCalculator::streaksDictFromDateStrings(const std::vector<std::string>& dateStrings) {
    return dictionaryFromStreak(streakFromDateStrings(dateStrings));
}

std::string StreakCalculator::description(const Streak& streak) {
    const DateFormatter& format = DateFormatter::dateFormatterWithSeconds();
    return "longest " + std::to_string(streak.longest) + " (" + format.stringFromDate(streak.longestStartDate) +
           " - " + format.stringFromDate(streak.longestEndDate) + "), current " + std::to_string(streak.current) +
           " (" + format.stringFromDate(streak.currentStartDate) + " - " +
           format.stringFromDate(streak.currentEndDate) + ")";
}

void StreakCalculator::syncFromPracticeLogIfNeeded() {
    // Runs the full sync only while no last-synced date is stored.
    if (!defaults().objectForKey(kDefault_dateLastSyncedStreakDataWithPracticeLog).isNull()) return;
    syncFromPracticeLog();
}

void StreakCalculator::syncFromPracticeLog() {
    const auto& container = CoreDataManager::sharedManager().persistentContainer();
    // With the store not loaded, nothing is scheduled and the stored streaks stay as they are.
    if (!container || !container->isLoaded()) {
        devlog("STREAK: store not ready");
        return;
    }
    const Predicate predicate =
        PracticePredicate::practiceEventsFrom(Goal::distantPast(), CurrentDate::now(), kMinBPM, kMaxBPM);
    // The fetch and the walk run on a background context, and the predicate is captured by value
    // for that thread.
    container->performBackgroundTask([predicate](ManagedObjectContext& context) {
        const Streak streak = streakFromDateStrings(dateStringsFromPredicate(predicate, context));
        // Defaults are written back on the main queue.
        DispatchQueue::main().async([streak] { storeSyncedStreak(streak); });
    });
}

void StreakCalculator::updateStreakDataForToday() {
    const Value stored = defaults().objectForKey(kDefault_dateStreakDataLastUpated);
    // With no stored update date, a full sync runs instead. It finishes later, so a value read
    // right after is still the old one.
    if (stored.isNull()) {
        syncFromPracticeLog();
        return;
    }
    const auto lastUpdated = stored.toDate();
    if (!lastUpdated) {
        devlog("STREAK: last updated not a valid date");
        return;
    }
    const Date now = CurrentDate::now();
    // Counts whole calendar days between the last update and now.
    const std::int64_t days = CalendarMath::daysBetween(*lastUpdated, now);
    if (days == 1) {
        devlog("STREAK: Practice was logged yesterday, so adding one to the streak");
        setCurrentStreak(defaults().integerForKey(kStreakKey_currentStreak) + 1, now);
    } else if (days == 0) {
        devlog("STREAK: We already set streak data today");
    } else {
        // Today is a practice day, so the new streak is today alone, as a full
        // sync of the log would count it.
        devlog("STREAK: Must be longer than 1 day since we logged practice, so resetting streak");
        // A last-updated date later than now (days below 0) also lands here and resets the streak
        // to 1.
        setCurrentStreak(1, now);
    }
}

void StreakCalculator::incrementCurrentStreak() {
    // Adds one without any day check; updateStreakDataForToday is where days are counted.
    setCurrentStreak(defaults().integerForKey(kStreakKey_currentStreak) + 1, CurrentDate::now());
}

void StreakCalculator::resetCurrentStreak() {
    setCurrentStreak(0, CurrentDate::now());
}

void StreakCalculator::setCurrentStreak(std::int64_t value, Date endingDate) {
    // Also stamps the last-updated date, which the next updateStreakDataForToday counts days from.
    defaults().setInteger(value, kStreakKey_currentStreak);
    defaults().setObject(Value(endingDate), kStreakKey_currentStreakEndDate);
    defaults().setObject(Value(endingDate), kDefault_dateStreakDataLastUpated);
    // The same instant on both ends tells isTodayNewStreakRecord that today set it.
    if (defaults().integerForKey(kStreakKey_longestStreak) < value) setLongestStreak(value, endingDate);
}

void StreakCalculator::setLongestStreak(std::int64_t value, Date endingDate) {
    // Writes unconditionally, so a smaller value replaces a larger one. storeSyncedStreak needs
    // this to set the synced value.
    defaults().setInteger(value, kStreakKey_longestStreak);
    defaults().setObject(Value(endingDate), kStreakKey_longestStreakEndDate);
}

std::int64_t StreakCalculator::currentStreak() {
    // Brings the stored value up to date first, but a full sync started from here updates it only
    // later.
    updateStreakDataForToday();
    return defaults().integerForKey(kStreakKey_currentStreak);
}

bool StreakCalculator::isTodayNewStreakRecord() {
    const auto longestEnd = defaults().objectForKey(kStreakKey_longestStreakEndDate).toDate();
    const auto currentEnd = defaults().objectForKey(kStreakKey_currentStreakEndDate).toDate();
    if (!longestEnd || !currentEnd) {
        devlog("STREAK: Issue comparing dates");
        return false;
    }
    // A record of a single day is not announced.
    if (defaults().integerForKey(kStreakKey_longestStreak) <= 1) return false;
    // Equal instants mean the two runs share their end. They are set together by setCurrentStreak,
    // or share the same end of day after a sync.
    return *longestEnd == *currentEnd;
}

void StreakCalculator::streakDataForYear(std::int64_t year,
                                         std::function<void(std::optional<Dictionary>)> completion) {
    // Calendars answer for years 1 to 9999 on every platform.
    if (year < 1 || year > 9999) {
        devlog("STREAK: Failed to create start date for year %lld", static_cast<long long>(year));
        // On these early failures, completion runs at once on the calling thread; after a fetch it
        // runs on the main queue.
        if (completion) completion(std::nullopt);
        return;
    }
    const int y = static_cast<int>(year);
    // Sets the fields year, month 1, day 1 at 00:00:00 on now.
    const Date start = CalendarMath::settingFields(CurrentDate::now(), {y, 1, 1, 0, 0, 0});
    // Ends one second before the next year's start, because the time bound is inclusive.
    const Date end = CalendarMath::settingFields(start, {y + 1, 1, 1, 0, 0, 0}).addingTimeInterval(-1);
    const auto& container = CoreDataManager::sharedManager().persistentContainer();
    if (!container || !container->isLoaded()) {
        if (completion) completion(std::nullopt);
        return;
    }
    const Predicate predicate = PracticePredicate::practiceEventsFrom(start, end, kMinBPM, kMaxBPM);
    container->performBackgroundTask([predicate, completion = std::move(completion)](ManagedObjectContext& context) {
        // Offsets are still counted from today, so a year that ended before yesterday gets a
        // current streak of 0. A failed fetch gives the all-zero dictionary, not none.
        Dictionary streaks = streaksDictFromDateStrings(dateStringsFromPredicate(predicate, context));
        DispatchQueue::main().async([completion, streaks = std::move(streaks)] {
            if (completion) completion(streaks);
        });
    });
}

}  // namespace tickora
