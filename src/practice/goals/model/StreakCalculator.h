// Practice streaks: runs of consecutive calendar days with at least one practice
// event. The current and the longest streak are kept in user defaults, worked
// out afresh from the whole log at start-up, advanced one day at a time when
// practice is logged, and computed on demand for a year or for any filter.
//
// A practice day is a day title ("yyyyMMdd") that some event carries; the log is
// reduced to its distinct titles by one aggregate fetch, then walked once.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Date.h"
#include "platform/Value.h"
#include "platform/objectstore/Predicate.h"

namespace tickora {

class ManagedObjectContext;

// User-defaults keys; also the keys of the streak dictionary. The misspelt key
// is the one stored settings hold.
inline constexpr const char* kStreakKey_currentStreak = "kStreakKey_currentStreak";
inline constexpr const char* kStreakKey_currentStreakStartDate = "kStreakKey_currentStreakStartDate";
inline constexpr const char* kStreakKey_currentStreakEndDate = "kStreakKey_currentStreakEndDate";
inline constexpr const char* kStreakKey_longestStreak = "kStreakKey_longestStreak";
inline constexpr const char* kStreakKey_longestStreakStartDate = "kStreakKey_longestStreakStartDate";
inline constexpr const char* kStreakKey_longestStreakEndDate = "kStreakKey_longestStreakEndDate";
inline constexpr const char* kDefault_dateStreakDataLastUpated = "kDefault_dateStreakDataLastUpated";
// Present: the start-up sync is skipped (the developer item removes it).
inline constexpr const char* kDefault_dateLastSyncedStreakDataWithPracticeLog =
    "kDefault_dateLastSyncedStreakDataWithPracticeLog";

struct Streak {
    std::int64_t longest = 0;
    std::int64_t current = 0;
    // Starts at 00:00:00 of the first day, ends at 23:59:59 of the last.
    Date longestStartDate;
    Date longestEndDate;
    Date currentStartDate;
    Date currentEndDate;
    friend bool operator==(const Streak&, const Streak&) = default;
};

// The filter of every streak fetch: a tempo range and a time range, all bounds included.
struct PracticePredicate {
    static Predicate practiceEventsFrom(Date from, Date to, std::int64_t minBPM, std::int64_t maxBPM);
};

class StreakCalculator {
  public:
    // Tempo bounds of the streak fetches: every logged event counts.
    static constexpr std::int64_t kMinBPM = -2;
    static constexpr std::int64_t kMaxBPM = 10000;

    static void syncFromPracticeLogIfNeeded();
    // Recomputes both streaks from the whole log in the background and stores
    // them on the main queue.
    static void syncFromPracticeLog();
    // The step for a day on which practice was logged: the streak grows by one
    // after yesterday, restarts at 1 after a gap, and is left alone on the same day.
    static void updateStreakDataForToday();
    static void incrementCurrentStreak();
    static void resetCurrentStreak();
    // Also raises the longest streak, with the same end, when it is passed.
    static void setCurrentStreak(std::int64_t value, Date endingDate);
    static void setLongestStreak(std::int64_t value, Date endingDate);
    static std::int64_t currentStreak();
    // Today's step made the longest streak (of more than one day).
    static bool isTodayNewStreakRecord();
    // The year's streaks, handed to the completion on the main queue; none when
    // the year's bounds cannot be made.
    static void streakDataForYear(std::int64_t year, std::function<void(std::optional<Dictionary>)> completion);

    // Distinct day titles of the matching events, oldest first; run on the context's queue.
    static std::vector<std::string> dateStringsFromPredicate(const Predicate& predicate,
                                                             ManagedObjectContext& context);
    static Dictionary streaksDictFromDateStrings(const std::vector<std::string>& dateStrings);

    static Streak streakFromDateStrings(const std::vector<std::string>& dateStrings);
    // Offsets in days before today (0 today, 1 yesterday), in any order.
    static Streak streakFromDayOffsets(std::vector<std::int64_t> offsets);
    static Dictionary dictionaryFromStreak(const Streak& streak);
    static std::string description(const Streak& streak);
};

}  // namespace tickora
