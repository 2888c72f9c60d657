// Plans the local notifications that keep a user practising: reminders after
// days without practice, a daily, weekly and monthly summary with a comparison
// against the period before, practice-time records ("New Record!🏆") and the
// longest-streak record. Each run re-plans them from the practice log and a few
// values in user defaults, fills the pending list of LocalNotificationManager
// and finally has it hand the list to the desktop's notification service.
//
// A run: goals marked for a forced update and today's goal records written;
// the reminders of the last run dropped; the daily goal reminders planned; then
// a named background store job sums the day, the week and the month. Back on
// the main queue the sums become summaries and records, the last-ran date
// moves to the newest practice event, and only then are the missed-practice
// reminders planned, from that newest event: so one who practised today is not
// told that days have passed since the run before.
//
// Focus changes on a desktop resign the active state often, so runs are
// limited: one at a time, and one a minute unless practice was logged since.
// User defaults and the pending list are touched on the main thread only; the
// background job reads the store and nothing else.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Date.h"

namespace tickora {

class ManagedObjectContext;

// User-defaults key of the last-ran date: the newest practice event the last complete job saw.
inline constexpr const char* kDefault_dateOfLastLoggedPracticeEvent =
    "kDefault_dateOfLastLoggedPracticeEvent";
inline constexpr const char* kBestDayKey = "bestDay";
inline constexpr const char* kBestWeekKey = "bestWeek";
inline constexpr const char* kBestMonthKey = "bestMonth";
inline constexpr const char* kBestStreakIdentifier = "best_streak";

enum class Period { day, week, month };
// "day", "week", "month"; any other text gives none.
std::optional<Period> periodFromRawValue(const std::string& raw);
std::string rawValueOf(Period period);

class PracticeNotificationCreator {
  public:
    static constexpr const char* kScheduleJobName = "scheduleRelevantPracticeNotifications";
    static constexpr const char* kRecordTitle = "New Record!\U0001F3C6";
    static constexpr const char* kStreakRecordTitle = "New Streak Record!\U0001F3C6";
    static constexpr double kOneDayReminderSeconds = 95040;  // 26.4 hours
    static constexpr std::int64_t kRecordThresholdSeconds = 900;
    // Runs closer together than this need newly logged practice.
    static constexpr double kMinimumSecondsBetweenRuns = 60;

    // The full run. `completion` (tests, benchmarks) runs on the main queue when
    // the run has ended or was skipped.
    static void handleAllNotificationScheduling();
    static void handleAllNotificationSchedulingWithCompletion(std::function<void()> completion);
    // Main thread: whether a run is under way.
    static bool isRunning();
    // Forgets the rate limit (tests).
    static void resetForTesting();

    static void scheduleMissedDaysNotifications();
    static void scheduleBasicMissedDaysReminderForDays(std::int64_t days);
    static void scheduleNotificationReminderForDaysSincePracticed(std::int64_t days, const std::string& title,
                                                                  const std::string& message);
    static std::string randomQuote();
    static const std::vector<std::string>& practiceQuotes();

    // The planning of summaries and records on `context`, synchronously (any
    // thread may sum; the planning itself must run on the main thread).
    static void scheduleRelevantPracticeNotificationsUsingContext(ManagedObjectContext& context);
    static void scheduleRelevantPracticeNotificationsWithCompletion(std::function<void(bool)> completion);

    static std::string comparisonStringForNotificationWithPeriodName(const std::string& name,
                                                                     std::int64_t current,
                                                                     std::int64_t previous);
    static std::string formattedPercentageStringWithAvTimeForPeriod(std::int64_t current,
                                                                    std::int64_t previous);

    // What the background job reads from the store for one planning.
    struct PracticeTotals {
        Date now;
        Date todayStart;
        Date notify;
        std::optional<Date> lastEvent;
        std::int64_t today = 0;
        std::int64_t yesterday = 0;
        Date weekDelivery;
        std::int64_t week = 0;
        std::int64_t previousWeek = 0;
        Date monthDelivery;
        std::int64_t month = 0;
        std::int64_t previousMonth = 0;
        std::int64_t goals = 0;
        std::int64_t completedGoals = 0;
        std::int64_t remainingGoals = 0;
        // Nothing to plan: no practice before now, none today, or nothing new since `lastRan`.
        bool stop = true;
    };
    static PracticeTotals gatherTotals(ManagedObjectContext& context, Date now, std::optional<Date> lastRan);
    // Main thread: the summaries, records and streak record; moves the last-ran date.
    static void planFromTotals(const PracticeTotals& totals);

  private:
    static void schedulePeriodSummary(Period period, const PracticeTotals& totals, bool recordsOn);
    static void checkPeriodRecord(Period period, std::int64_t current, std::int64_t previous, Date delivery,
                                  bool recordsOn);
    static void checkStreakRecord(Date notify);
    static void markLastRan(const std::optional<Date>& lastEvent);
    static void finishRun(std::function<void()> completion);
};

}  // namespace tickora
