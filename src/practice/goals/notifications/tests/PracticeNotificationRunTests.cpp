// Full runs of the practice-notification planner on a real store, with "now"
// pinned and the main queue driven by hand: what reaches the desktop's
// notification service after days without practice, after a record day, and
// when runs follow each other with nothing new logged.
#include <gtest/gtest.h>

#include <map>

#include "messaging/notifications/LocalNotificationManager.h"
#include "practice/goals/model/tests/GoalsFixture.h"
#include "practice/goals/notifications/MotivationalMessages.h"
#include "practice/goals/notifications/PracticeNotificationCreator.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"

namespace tickora::testing {
namespace {

// Stands in for the desktop service. Requests are kept by id, so adding an id twice keeps only the
// later one. withdrawals counts each call to remove pending requests, which the last test uses to
// tell whether a run reached the manager. It reports no pending ids.
struct RecordingCenter : SystemNotificationCenter {
    std::map<std::string, TK_Notification> added;
    int withdrawals = 0;
    Authorization authorizationStatus() override { return Authorization::authorized; }
    void addRequest(const TK_Notification& request) override { added[request.id] = request; }
    void removePendingRequests(const std::vector<std::string>& ids) override {
        ++withdrawals;
        for (const auto& id : ids) added.erase(id);
    }
    void removeDeliveredNotifications(const std::vector<std::string>&) override {}
    void removeAllPendingRequests() override { added.clear(); }
    std::vector<std::string> pendingRequestIdentifiers() const override { return {}; }
    // Returns the recorded ids that begin with prefix, in the map's byte order, which puts
    // "reminder_days_10" before "reminder_days_3".
    std::vector<std::string> idsStartingWith(const std::string& prefix) const {
        std::vector<std::string> ids;
        for (const auto& [id, n] : added)
            if (id.rfind(prefix, 0) == 0) ids.push_back(id);
        return ids;
    }
};

class PracticeNotificationRunTest : public GoalsFixture {
  protected:
    // Preferences and the creator's saved state are reset before the recording center goes in, so
    // no earlier test's choices or last-run marks shape these runs. The preset is saved so the
    // planner finds it in the store.
    void SetUp() override {
        GoalsFixture::SetUp();
        Preferences::resetSharedForTesting();
        PracticeNotificationCreator::resetForTesting();
        center = std::make_shared<RecordingCenter>();
        LocalNotificationManager::sharedInstance().setSystemCenter(center);
        scales = preset("Scales");
        ASSERT_TRUE(view->save().ok());
    }
    // Detaches the center from the shared manager so no later test posts into this one.
    void TearDown() override {
        LocalNotificationManager::sharedInstance().setSystemCenter(nullptr);
        PracticeNotificationCreator::resetForTesting();
        GoalsFixture::TearDown();
    }
    void logAt(const std::string& when, std::int64_t seconds) {
        log(scales, at(when), seconds);
        ASSERT_TRUE(view->save().ok());
    }
    // One full run, to its end.
    void run() {
        bool done = false;
        PracticeNotificationCreator::handleAllNotificationSchedulingWithCompletion([&] { done = true; });
        // Pumps the hand-driven main queue until the completion has set done, failing the test if
        // it never does; settle then drains work queued after completion.
        ASSERT_TRUE(pumpUntil([&] { return done; }));
        settle();
    }
    // Sorted the same way as the center's map so the two lists compare equal; for {3, 10} this
    // gives "reminder_days_10", then "reminder_days_3".
    static std::vector<std::string> reminderIds(std::initializer_list<int> days) {
        std::vector<std::string> ids;
        for (int d : days) ids.push_back("reminder_days_" + std::to_string(d));
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    std::shared_ptr<RecordingCenter> center;
    Preset::Ptr scales;
};

TEST_F(PracticeNotificationRunTest, RemindersCountFromTheLastPracticeAndStopAfterAMonth) {
    UserDefaults::standardUserDefaults().setInteger(3, kPrefKey_notificationsMissedDays);
    // The last practice is on 2 March at 18:00 with a three-day setting. Reminders follow for days
    // 3 to 7, then 10, 14, 21, 30 and 31, ten in all, each timed from that practice, so day 3
    // falls on 5 March at 18:00.
    logAt("2024-03-02 18:00:00", 600);
    setNow("2024-03-04 18:00:00");
    run();
    EXPECT_EQ(center->idsStartingWith("reminder_days_"), reminderIds({3, 4, 5, 6, 7, 10, 14, 21, 30, 31}));
    const Date last = at("2024-03-02 18:00:00");
    EXPECT_EQ(center->added["reminder_days_3"].fireDate, last.addingTimeInterval(3 * 86400.0));
    EXPECT_EQ(center->added["reminder_days_31"].title, "Hi, it's Tickora");
    EXPECT_EQ(center->added["reminder_days_7"].title, "You haven't practiced in a week.");
    EXPECT_EQ(center->added["reminder_days_4"].title, "You haven't practiced in 4 days");
    const auto& quotes = PracticeNotificationCreator::practiceQuotes();
    EXPECT_NE(std::find(quotes.begin(), quotes.end(), center->added["reminder_days_4"].body), quotes.end());
    EXPECT_EQ(center->added["reminder_days_4"].category, TK_Notification::Category::PracticeReminders);
    EXPECT_TRUE(center->idsStartingWith("notifications").empty()) << "no summary without practice today";
}

TEST_F(PracticeNotificationRunTest, TheOneDayReminderComesAt26Point4HoursWhileThatIsStillAhead) {
    UserDefaults::standardUserDefaults().setInteger(1, kPrefKey_notificationsMissedDays);
    logAt("2024-03-03 12:00:00", 600);
    // The 26.4-hour mark is 95040 seconds after 3 March 12:00, which is 4 March 14:24. At 13:00 it
    // is still ahead and is planned; at 15:00 it has passed and is left out. The two-day reminder
    // comes either way.
    struct Case {
        const char* now;
        bool added;
    } cases[] = {{"2024-03-04 13:00:00", true}, {"2024-03-04 15:00:00", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now);
        center->added.clear();
        // Clears the creator's state from the previous case so the second case gets a full run of
        // its own.
        PracticeNotificationCreator::resetForTesting();
        setNow(c.now);
        run();
        EXPECT_EQ(center->added.count("reminder_days_1"), c.added ? 1u : 0u);
        if (c.added) {
            EXPECT_EQ(center->added["reminder_days_1"].fireDate,
                      at("2024-03-03 12:00:00").addingTimeInterval(95040));
            EXPECT_EQ(center->added["reminder_days_1"].title, "You haven't practiced in 24 hours");
        }
        EXPECT_EQ(center->added.count("reminder_days_2"), 1u);
    }
}

TEST_F(PracticeNotificationRunTest, OnePractisingTodayIsNotToldThatDaysHavePassed) {
    UserDefaults::standardUserDefaults().setInteger(2, kPrefKey_notificationsMissedDays);
    // The run before saw practice four days ago; today's practice came since.
    UserDefaults::standardUserDefaults().setObject(Value(at("2024-02-29 10:00:00")),
                                                   kDefault_dateOfLastLoggedPracticeEvent);
    // Both practices are logged, but the stored date still points at the older one. The run must
    // find the newer practice, time reminders from it and write it back as the stored date.
    logAt("2024-02-29 10:00:00", 600);
    logAt("2024-03-04 09:00:00", 600);
    setNow("2024-03-04 18:00:00");
    run();
    // Every reminder counts from this morning: the 2-day one lands on Wednesday.
    ASSERT_EQ(center->added.count("reminder_days_2"), 1u);
    EXPECT_EQ(center->added["reminder_days_2"].fireDate, at("2024-03-06 09:00:00"));
    EXPECT_EQ(
        UserDefaults::standardUserDefaults().objectForKey(kDefault_dateOfLastLoggedPracticeEvent).toDate(),
        at("2024-03-04 09:00:00"));
}

TEST_F(PracticeNotificationRunTest, ARecordDayIsAnnouncedAtMidnightAndAShortOneStoredSilently) {
    Preferences::shared().isNotificationAchievementsOn = true;
    UserDefaults::standardUserDefaults().setInteger(900, kBestDayKey);
    // The first case raises the record from 900 to 1200 seconds, shown as 20m and announced at the
    // following midnight. The second, a week later, starts from a record of 600 and logs 840,
    // which is stored as the new record but not announced.
    struct Case {
        const char* day;
        std::int64_t seconds;
        bool announced;
    } cases[] = {{"2024-03-04", 1200, true}, {"2024-03-11", 840, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        center->added.clear();
        // Sets the record each case starts from: 900 for the first, 600 for the second.
        UserDefaults::standardUserDefaults().setInteger(c.seconds == 840 ? 600 : 900, kBestDayKey);
        logAt(std::string(c.day) + " 09:00:00", c.seconds);
        setNow(std::string(c.day) + " 18:00:00");
        run();
        EXPECT_EQ(UserDefaults::standardUserDefaults().integerForKey(kBestDayKey), c.seconds);
        ASSERT_EQ(center->added.count("bestDay"), c.announced ? 1u : 0u);
        if (c.announced) {
            const auto& record = center->added["bestDay"];
            EXPECT_EQ(record.title, "New Record!\U0001F3C6");
            EXPECT_EQ(record.body, "Practice logged in 1 day: 20m");
            EXPECT_EQ(record.fireDate, at("2024-03-05 00:00:00"));
            // The click target names the page the notification opens.
            EXPECT_EQ(record.userInfo.at(kLocalNotificationTargetKey).toString(), "PracticeLog");
        }
    }
}

TEST_F(PracticeNotificationRunTest, RunsWithNothingNewLoggedStopEarly) {
    UserDefaults::standardUserDefaults().setBool(true, kPrefKey_notificationsDailySummary);
    // 1200 seconds logged this morning gives the first run a day to summarize.
    logAt("2024-03-04 09:00:00", 1200);
    setNow("2024-03-04 18:00:00");
    run();
    ASSERT_EQ(center->added.count("notificationsDailySummary"), 1u);
    // This count is the baseline that tells whether later runs reach the manager.
    const int withdrawalsAfterFirst = center->withdrawals;

    // Within the minute and nothing logged: no run at all.
    setNow("2024-03-04 18:00:30");
    run();
    EXPECT_EQ(center->withdrawals, withdrawalsAfterFirst);

    // Later, still nothing new: the job stops at the last-ran date and plans no summary again.
    center->added.clear();
    setNow("2024-03-04 18:05:00");
    run();
    // A higher count shows this run reached the manager and withdrew requests, yet planned no new
    // summary.
    EXPECT_GT(center->withdrawals, withdrawalsAfterFirst);
    EXPECT_EQ(center->added.count("notificationsDailySummary"), 0u);

    // Practice logged since: planned again, at once.
    logAt("2024-03-04 18:05:10", 600);
    setNow("2024-03-04 18:05:30");
    run();
    ASSERT_EQ(center->added.count("notificationsDailySummary"), 1u);
    // The day now totals 1200 plus 600 seconds, 1800 in all, so the body starts with "30m practice
    // ".
    EXPECT_EQ(center->added["notificationsDailySummary"].body.rfind("30m practice ", 0), 0u)
        << center->added["notificationsDailySummary"].body;
}

// Calls the text helpers directly, with no store or run.
TEST(PracticeNotificationTexts, ComparisonsPercentagesAndCheers) {
    using C = PracticeNotificationCreator;
    // A rise from 2000 to 3000 shows an up triangle and 50%, and a fall from 2000 to 1000 a down
    // triangle. An equal pair reads as the same, and a zero previous value gives no text at all.
    EXPECT_EQ(C::comparisonStringForNotificationWithPeriodName("week", 3000, 2000),
              "(\u25B250% from previous week)");
    EXPECT_EQ(C::comparisonStringForNotificationWithPeriodName("week", 1000, 2000),
              "(\u25BC50% from previous week)");
    EXPECT_EQ(C::comparisonStringForNotificationWithPeriodName("day", 500, 500), "(Same as previous day)");
    EXPECT_EQ(C::comparisonStringForNotificationWithPeriodName("day", 500, 0), "");
    EXPECT_EQ(C::formattedPercentageStringWithAvTimeForPeriod(100000, 10), "1000%");
    EXPECT_EQ(C::formattedPercentageStringWithAvTimeForPeriod(1001, 1000), "0%");

    // The lists are compared by address, so listForDailySecs must hand back the shared lists
    // themselves. 599 seconds is still one star, 600 moves to two, 14400 reaches five, and 600000
    // is expected back at two.
    EXPECT_EQ(&MotivationalMessages::listForDailySecs(599), &MotivationalMessages::oneStar());
    EXPECT_EQ(&MotivationalMessages::listForDailySecs(600), &MotivationalMessages::twoStar());
    EXPECT_EQ(&MotivationalMessages::listForDailySecs(14400), &MotivationalMessages::fiveStar());
    EXPECT_EQ(&MotivationalMessages::listForDailySecs(600000), &MotivationalMessages::twoStar());
    // periodFromRawValue gives an empty result for a name with no period, such as "year".
    EXPECT_EQ(periodFromRawValue("week"), Period::week);
    EXPECT_FALSE(periodFromRawValue("year"));
}

}  // namespace
}  // namespace tickora::testing
