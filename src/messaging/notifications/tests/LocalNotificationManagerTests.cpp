/*
 * Exercises the manager's pending list without installing a system center. The tests cover how
 * addNotification fills an entry, how a repeated identifier replaces its entry in place, how
 * removal by category spares the rest, and how the test-delivery default pulls a distant due time
 * close to now. Each test runs under London time in a temporary root with fresh defaults, and the
 * shared manager is reset before and after.
 */
#include <gtest/gtest.h>

#include "messaging/notifications/LocalNotificationManager.h"
#include "platform/Locale.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"
#include "ui/helpers/CalendarMath.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora {
namespace {

using Category = TK_Notification::Category;

class PendingNotificationsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Paths::setRootForTesting(dir.path());
        UserDefaults::resetForTesting();
        Locale::setCurrentTimeZone("Europe/London");
        manager().resetForTesting();
    }
    void TearDown() override {
        manager().resetForTesting();
        UserDefaults::resetForTesting();
        Locale::setCurrentTimeZone("");
        Paths::setRootForTesting({});
    }
    static LocalNotificationManager& manager() { return LocalNotificationManager::sharedInstance(); }
    // Identifiers in list order, which the replacement test relies on.
    static std::vector<std::string> ids() {
        std::vector<std::string> out;
        for (const auto& n : manager().notifications()) out.push_back(n.id);
        return out;
    }
    // Entries share the sound loopInc.wav and an empty userInfo; the moment defaults to the fixed
    // Date used throughout.
    void add(const std::string& id, Category category, Date when = Date(750000000)) {
        manager().addNotification(when, "Title " + id, "Body", id, "loopInc.wav", {}, category);
    }

    TemporaryDirectory dir;
};

TEST_F(PendingNotificationsTest, AnEntryKeepsItsTextsSoundAndMoment) {
    // Each row gives the title and sound passed in, then the expected title, body and sound flag;
    // an empty sound name counts the same as none.
    struct Case {
        std::optional<std::string> title;
        std::optional<std::string> sound;
        const char* wantTitle;
        const char* wantBody;
        bool wantSound;
    } cases[] = {
        {"It's Time To Practice!", "loopInc.wav", "It's Time To Practice!", "Come back", true},
        {std::nullopt, "", "Come back", "", false},  // no title: the body is the title
        {"Done", std::nullopt, "Done", "Come back", false},
    };
    const Date due = Date(750000000);  // 2024-10-07 13:20 UTC, 14:20 in London
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wantTitle);
        // Reset per case so front() is this case's entry alone.
        manager().resetForTesting();
        manager().addNotification(due, c.title, "Come back", "reminder", c.sound, {{"target", ""}},
                                  Category::AutoClearable);
        ASSERT_EQ(manager().notifications().size(), 1u);
        const TK_Notification& n = manager().notifications().front();
        EXPECT_EQ(n.title, c.wantTitle);
        EXPECT_EQ(n.body, c.wantBody);
        EXPECT_EQ(n.hasSound, c.wantSound);
        EXPECT_EQ(n.soundName, c.sound.value_or(""));
        EXPECT_FALSE(n.repeats);
        EXPECT_EQ(n.userInfo.at("target"), Value(""));
        EXPECT_EQ(n.category, Category::AutoClearable);
        EXPECT_EQ(n.fireDate, due);
        EXPECT_EQ(n.datetime.calendar, Locale::currentIdentifier());
        EXPECT_EQ(n.datetime.timeZone, "Europe/London");
        // The fields hold London wall-clock time, not UTC.
        const CalendarFields f = n.datetime.fields;
        EXPECT_EQ(std::vector<int>({f.year, f.month, f.day, f.hour, f.minute, f.second}),
                  std::vector<int>({2024, 10, 7, 14, 20, 0}));
    }
}

TEST_F(PendingNotificationsTest, TheSameIdentifierReplacesInPlaceAndCategoriesClearAlone) {
    add("a", Category::PracticeReminders);
    add("b", Category::AutoClearable);
    add("c", Category::PracticeReminders);
    add("d", Category::Inbox);
    // b is added again with a later date and no title, so its body "newer" becomes its title; it
    // keeps second place in the list.
    manager().addNotification(Date(760000000), std::nullopt, "newer", "b", std::nullopt, {},
                              Category::AutoClearable);
    EXPECT_EQ(ids(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(manager().notifications()[1].title, "newer");

    manager().removeNotificationsOfCategory(Category::PracticeReminders);
    EXPECT_EQ(ids(), (std::vector<std::string>{"b", "d"}));
    // A category with no entries removes nothing.
    manager().removeNotificationsOfCategory(Category::BackupReminder);
    EXPECT_EQ(ids(), (std::vector<std::string>{"b", "d"}));
    // takeNotifications hands back every entry and leaves the list empty.
    EXPECT_EQ(manager().takeNotifications().size(), 2u);
    EXPECT_TRUE(manager().notifications().empty());
}

TEST_F(PendingNotificationsTest, TestDeliveryBringsEveryMomentCloseToNow) {
    const Date now = Date(700000000);
    ScopedCurrentDate pinned(now);
    // With this default on, an entry due 30 days out is moved to kTestDeliveryDelaySeconds after
    // the pinned now.
    UserDefaults::standardUserDefaults().setBool(true, kDefault_testNotificationDelivery);
    add("far", Category::PracticeReminders, now.addingTimeInterval(30 * 86400));
    EXPECT_EQ(manager().notifications().front().fireDate,
              now.addingTimeInterval(LocalNotificationManager::kTestDeliveryDelaySeconds));
}

}  // namespace
}  // namespace tickora
