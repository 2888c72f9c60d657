// The pending-notifications page's list and its withdrawals, the daily
// reminder's settings, and the inbox that has no service telling the badges 0.
#include <gtest/gtest.h>

#include "MessagingFixture.h"
#include "app/shell/NavigationNotifications.h"
#include "messaging/DailyReminderModel.h"
#include "messaging/InboxViewModel.h"
#include "messaging/notifications/LocalNotificationManager.h"
#include "messaging/notifications/PendingNotificationsModel.h"
#include "platform/Locale.h"
#include "platform/NotificationCenter.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"

namespace tickora {
namespace {

using Category = TK_Notification::Category;

// The desktop's requests by identifier, as a service holds them.
struct WaitingCenter : SystemNotificationCenter {
    // Identifiers in the order they were added; each removal erases every matching entry, not just
    // the first.
    std::vector<std::string> waiting;
    // Always authorized, so scheduling is never refused for want of permission.
    Authorization authorizationStatus() override { return Authorization::authorized; }
    void addRequest(const TK_Notification& n) override { waiting.push_back(n.id); }
    void removePendingRequests(const std::vector<std::string>& ids) override {
        for (const auto& id : ids) std::erase(waiting, id);
    }
    // Delivered notifications are not tracked here, so this does nothing.
    void removeDeliveredNotifications(const std::vector<std::string>&) override {}
    void removeAllPendingRequests() override { waiting.clear(); }
    std::vector<std::string> pendingRequestIdentifiers() const override { return waiting; }
};

class RemindersAndInboxTest : public testing::MessagingFixture {
  protected:
    // Order matters: the fixture first for fresh paths and defaults, then a fixed time zone so the
    // formatted dates in row details never vary, then the shared manager reset and given this
    // test's center.
    void SetUp() override {
        MessagingFixture::SetUp();
        Locale::setCurrentTimeZone("Europe/London");
        Preferences::resetSharedForTesting();
        manager().resetForTesting();
        center = std::make_shared<WaitingCenter>();
        manager().setSystemCenter(center);
    }
    // The center is detached before the reset so the shared manager keeps no pointer to this
    // test's center once the test ends.
    void TearDown() override {
        manager().setSystemCenter(nullptr);
        manager().resetForTesting();
        Preferences::resetSharedForTesting();
        Locale::setCurrentTimeZone("");
        MessagingFixture::TearDown();
    }
    static LocalNotificationManager& manager() { return LocalNotificationManager::sharedInstance(); }
    // Every notification gets the same fixed date and the body "Body"; the title defaults to
    // "Title" and may be passed as nullopt.
    static void add(const std::string& id, Category category, std::optional<std::string> title = "Title") {
        manager().addNotification(Date(750000000), title, "Body", id, std::nullopt, {}, category);
    }
    // Flattens the page to "header:identifier" in section order, then row order, so one comparison
    // checks both the grouping and the order.
    static std::vector<std::string> listed(const PendingNotificationsModel& model) {
        std::vector<std::string> out;
        for (const auto& section : model.sections())
            for (const auto& row : section.rows) out.push_back(section.header + ":" + row.identifier);
        return out;
    }

    std::shared_ptr<WaitingCenter> center;
};

TEST_F(RemindersAndInboxTest, PendingNotificationsAreListedByCategoryAndRemovingOneWithdrawsIt) {
    PendingNotificationsModel model(manager());
    EXPECT_TRUE(model.isEmpty());

    add("backup", Category::BackupReminder);
    add("Daily_Practice_Reminder-1", Category::PracticeReminders);
    add("timer_finished", Category::AutoClearable, std::nullopt);
    add("Daily_Practice_Reminder-0", Category::PracticeReminders);
    add("inbox-7", Category::Inbox);
    // Sections come out as Inbox, Practice Reminders, Auto-Clearable, Backup Reminders whatever
    // the insertion order, while rows inside a section keep insertion order, which is why -1 is
    // listed before -0.
    EXPECT_EQ(listed(model),
              (std::vector<std::string>{"Inbox:inbox-7", "Practice Reminders:Daily_Practice_Reminder-1",
                                        "Practice Reminders:Daily_Practice_Reminder-0",
                                        "Auto-Clearable:timer_finished", "Backup Reminders:backup"}));
    const auto first = model.sections()[0].rows[0];
    EXPECT_EQ(first.title, "Title");
    // The detail is the body, " · ", then the date formatted in the Europe/London zone set in
    // SetUp.
    EXPECT_EQ(first.detail, "Body · 2024-10-07 14:20");

    // Scheduled ones wait with the desktop; the page lists those too.
    manager().scheduleIfAllowed(true, true, {});
    add("bestDay", Category::AutoClearable);
    EXPECT_EQ(
        listed(model),
        (std::vector<std::string>{
            "Auto-Clearable:bestDay", "Scheduled on the Desktop:backup",
            "Scheduled on the Desktop:Daily_Practice_Reminder-1", "Scheduled on the Desktop:timer_finished",
            "Scheduled on the Desktop:Daily_Practice_Reminder-0", "Scheduled on the Desktop:inbox-7"}));

    // One call removes either kind: "bestDay" leaves the manager's local list and
    // Daily_Practice_Reminder-1 is withdrawn from the center.
    model.removeNotificationWithIdentifier("bestDay");
    model.removeNotificationWithIdentifier("Daily_Practice_Reminder-1");
    EXPECT_TRUE(manager().notifications().empty());
    EXPECT_EQ(center->waiting,
              (std::vector<std::string>{"backup", "timer_finished", "Daily_Practice_Reminder-0", "inbox-7"}));
    // An identifier found nowhere changes nothing.
    model.removeNotificationWithIdentifier("no-such-id");
    EXPECT_EQ(center->waiting.size(), 4u);
}

TEST_F(RemindersAndInboxTest, TheDailyReminderStoresWhatThePlannerReads) {
    DailyReminderModel model(Preferences::shared());
    EXPECT_FALSE(model.reminderOn());
    model.setTime(18, 30);
    EXPECT_EQ(model.hour(), 18);
    EXPECT_EQ(model.minute(), 30);
    // The time is stored as a date under the daily-time key; only its hour is read back here.
    const auto stored = defaults().objectForKey(kPrefKey_notificationDailyTime).toDate();
    ASSERT_TRUE(stored);
    EXPECT_EQ(CalendarMath::fields(*stored).hour, 18);
    // Each field is clamped on its own: 25 becomes 23 and -3 becomes 0.
    model.setTime(25, -3);  // out of range: the nearest time of day
    EXPECT_EQ(model.hour(), 23);
    EXPECT_EQ(model.minute(), 0);

    model.setGoalDaysOnly(true);
    EXPECT_TRUE(defaults().boolForKey(kDefault_notificationsDailyReminderGoalsOnly));
    model.remindMe();
    EXPECT_TRUE(defaults().boolForKey(kPrefKey_notificationsDailyReminderOn));
}

TEST_F(RemindersAndInboxTest, TheInboxWithoutAServiceTellsTheBadgesThereIsNothingUnread) {
    std::vector<Value> counts;
    auto watch = observe(navigation::kNC_UpdateUnreadBadgeCount, [&](const Notification& n) {
        counts.push_back(n.userInfo[navigation::kNC_unreadCount]);
    });
    // With the third argument false, opening the inbox posts no count until recountUnread is
    // called.
    InboxViewModel opened(1200, false, false, 5);
    EXPECT_TRUE(counts.empty()) << "only a background check counts by itself";
    EXPECT_TRUE(opened.messages().empty());
    opened.recountUnread();
    // With the third argument true, the background check posts its count as soon as it is built,
    // giving the second entry.
    InboxViewModel background(1200, false, true, -1);
    ASSERT_EQ(counts.size(), 2u);
    for (const Value& count : counts) {
        EXPECT_TRUE(count.isInteger());
        EXPECT_EQ(count.toInt(), 0);
    }
}

}  // namespace
}  // namespace tickora
