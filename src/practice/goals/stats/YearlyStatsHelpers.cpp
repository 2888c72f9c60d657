// The wrap-up's season and its automatic showing; see the header.
#include "practice/goals/stats/YearlyStatsHelpers.h"

#include "platform/data/UserDefaults.h"
#include "platform/objectstore/ManagedObjectContext.h"
#include "practice/goals/stats/YearlyStatsCalculator.h"
#include "store/CoreDataManager.h"
#include "store/PracticeEvent.h"
#include "ui/helpers/CalendarMath.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora {

// The year comes from `now`'s calendar fields. Example: 10 Jan 2026 falls in the second season and
// gives 2025.
std::optional<int> YearlyStatsHelpers::wrapUpYear(Date now) {
    const int y = CalendarMath::fields(now).year;
    if (y < 1 || y > 9999) return std::nullopt;
    auto midnight = [&](int month, int day) {
        return CalendarMath::settingFields(now, {y, month, day, 0, 0, 0});
    };
    const Date decemberFifth = midnight(12, 5);
    const Date decemberThirtyFirst = midnight(12, 31);
    const Date januaryFirst = midnight(1, 1);
    const Date februaryFourteenth = midnight(2, 14);
    // Both seasons end at midnight opening their last day, so 31 Dec 00:00:01 and 14 Feb 00:00:01
    // are already outside.
    if (decemberFifth <= now && now <= decemberThirtyFirst) return y;
    if (januaryFirst <= now && now <= februaryFourteenth) return y - 1;
    return std::nullopt;
}

std::optional<int> YearlyStatsHelpers::wrapUpYear() { return wrapUpYear(CurrentDate::now()); }

// The gates run in order: season, year already opened, Not Now count, pause since the last Not
// Now, and any practice in the year.
bool YearlyStatsHelpers::autoDisplayYearlyWrap(const std::function<void(int)>& show) {
    const auto year = wrapUpYear();
    if (!year) return false;
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    if (defaults.integerForKey(kYearKey) == *year) return false;
    const std::int64_t n = defaults.integerForKey(kNotNowTimesClickedKey);
    // More than two means the user chose Not Now three times or more.
    if (n > 2) return false;
    // No (or no valid) date counts as 0 s, so after a "Not Now" it pauses.
    const auto clicked = defaults.objectForKey(kNotNowDateClickedKey).toDate();
    const double seconds = clicked ? CurrentDate::now().timeIntervalSince(*clicked) : 0;
    // Seconds become whole days, truncated: 4 days 23 hours is 431,999 s, so 4 days, which is
    // still paused; exactly 5 days passes. With a count of 0 the pause never applies.
    const auto days = static_cast<std::int64_t>(static_cast<float>(seconds) / 86400.0f);
    if (n >= 1 && days < kNotNowPauseDays) return false;
    // A year without practice has nothing to share: the sheet would only stand
    // in front of a new user's first launch. The menu entry still offers it.
    if (!hasPracticeInYear(*year)) return false;
    if (show) show(*year);
    return true;
}

bool YearlyStatsHelpers::hasPracticeInYear(int year) {
    const auto bounds = YearlyStatsCalculator::yearBounds(year);
    const auto& view = CoreDataManager::sharedManager().viewContext();
    if (!bounds || !view) return false;
    FetchRequest request(PracticeEvent::kEntityName);
    request.predicate = Predicate::greaterOrEqual("timeStamp", Value(bounds->first)) &&
                        Predicate::less("timeStamp", Value(bounds->second));
    request.fetchLimit = 1;
    const auto count = view->countForFetchRequest(request);
    // A count that failed gives no value and so counts as no practice.
    return count && *count > 0;
}

// Removing all three keys restarts the season, so the wrap-up can show by itself again.
void YearlyStatsHelpers::clearAutoShownKey() {
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    defaults.removeObjectForKey(kYearKey);
    defaults.removeObjectForKey(kNotNowTimesClickedKey);
    defaults.removeObjectForKey(kNotNowDateClickedKey);
}

void YearlyStatsHelpers::markAsAutoShownForYearlyWrapWithYear(int year) {
    UserDefaults::standardUserDefaults().setInteger(year, kYearKey);
}

bool YearlyStatsHelpers::didAutoShowYearlyWrapWithYear(int year) {
    return UserDefaults::standardUserDefaults().integerForKey(kYearKey) == year;
}

}  // namespace tickora
