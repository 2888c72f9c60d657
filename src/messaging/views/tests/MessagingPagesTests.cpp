// The messaging pages as the coordinator's registry makes them, offscreen: the
// pending notifications listed by category with Remove withdrawing one, the
// daily reminder's choices, and the inbox that says it has no service.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTimeEdit>

#include "WindowFixture.h"
#include "app/navigation/ScreenRegistry.h"
#include "app/shell/NavigationNotifications.h"
#include "messaging/notifications/LocalNotificationManager.h"
#include "messaging/views/DailyNotificationView.h"
#include "messaging/views/InboxView.h"
#include "messaging/views/MessagingScreens.h"
#include "messaging/views/PendingNotificationsAdminInterface.h"
#include "platform/Locale.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Form.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Window.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"
#include "ui/TKStyledCustomViews/testing/StyledLook.h"

namespace tickora {
namespace {

using Category = TK_Notification::Category;

class MessagingPagesTest : public testing::WindowFixture {
  protected:
    // Isolates each test: files under a temporary directory, fresh defaults and preferences, a
    // fixed time zone, no animations, the light styled look, an empty notification manager and a
    // registry holding only the messaging screens.
    void SetUp() override {
        WindowFixture::SetUp();
        Paths::setRootForTesting(dir.path());
        UserDefaults::resetForTesting();
        Preferences::resetSharedForTesting();
        Locale::setCurrentTimeZone("Europe/London");
        Animator::setAnimationsEnabled(false);
        uitest::installStyledLook(Color::Appearance::Light);
        LocalNotificationManager::sharedInstance().resetForTesting();
        ScreenRegistry::resetForTesting();
        MessagingScreens::install();
    }
    void TearDown() override {
        // The shown screen is released and its deletions flushed before the registries, time zone
        // and paths are reset.
        shown.reset();
        settle();
        ScreenRegistry::resetForTesting();
        LocalNotificationManager::sharedInstance().resetForTesting();
        Locale::setCurrentTimeZone("");
        UserDefaults::resetForTesting();
        Paths::setRootForTesting({});
    }
    // Four rounds cover chains where handling one posted event or queued task posts another, up to
    // four deep.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::sendPostedEvents();
            // Deferred deletes must be asked for by type; the plain call above leaves deleteLater
            // pending.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            queue->runPending();
        }
    }
    // Shows the screen as the window's root and answers its top page.
    template <class Page>
    Page& show(std::shared_ptr<ViewController> screen) {
        // Held in the fixture so the screen outlives this call.
        shown = screen;
        window->resize(640, 720);
        window->setRootViewController(screen);
        settle();
        // The screen is taken to be a navigation controller whose top page has the requested type.
        auto* page = dynamic_cast<Page*>(
            std::static_pointer_cast<NavigationController>(screen)->topViewController().get());
        EXPECT_TRUE(page);
        return *page;
    }
    // Every widget inside the window, none overlapping another.
    void expectInsideWithoutOverlap(const std::vector<QWidget*>& widgets) {
        QWidget* root = window.get();
        std::vector<QRect> rects;
        for (QWidget* w : widgets) {
            // Each rectangle is mapped into window coordinates so widgets from different parents
            // compare directly. Every new one is checked against all earlier ones, and failures
            // name the widget.
            const QRect r(w->mapTo(root, QPoint(0, 0)), w->size());
            EXPECT_TRUE(QRect(QPoint(0, 0), root->size()).contains(r)) << w->objectName().toStdString();
            for (const QRect& other : rects)
                EXPECT_FALSE(r.intersects(other)) << w->objectName().toStdString();
            rects.push_back(r);
        }
    }
    static void add(const std::string& id, const std::string& title, Category category) {
        // Firing times are one hour apart per category value, so each category gets its own time.
        LocalNotificationManager::sharedInstance().addNotification(
            Date(750000000 + 3600 * double(category)), title, "Body", id, std::nullopt, {}, category);
    }

    TemporaryDirectory dir;
    std::shared_ptr<ViewController> shown;
};

// Added as backup, practice, inbox but expected as inbox, practice, backup: the page orders rows
// by category, not by insertion.
TEST_F(MessagingPagesTest, PendingNotificationsAreListedInCategoryOrderAndRemoveWithdrawsOne) {
    add("backup", "Back up your library", Category::BackupReminder);
    add("Daily_Practice_Reminder-0", "It's Time To Practice!", Category::PracticeReminders);
    add("inbox-3", "New message", Category::Inbox);
    ScreenRequest request;
    bool closed = false;
    request.dismiss = [&] { closed = true; };
    auto& page = show<PendingNotificationsAdminView>(
        ScreenRegistry::makeScreen(screens::kPendingNotifications, request));

    std::vector<std::string> order;
    std::vector<QWidget*> rows;
    for (FormRow* row : page.form()->findChildren<FormRow*>()) {
        order.push_back(row->objectName().toStdString());
        rows.push_back(row);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"inbox-3", "Daily_Practice_Reminder-0", "backup"}));
    expectInsideWithoutOverlap(rows);
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("pending_notifications.png")));

    ASSERT_TRUE(uitest::tap(page.removeButtonFor("Daily_Practice_Reminder-0")));
    settle();
    const auto& left = LocalNotificationManager::sharedInstance().notifications();
    ASSERT_EQ(left.size(), 2u);
    // After the practice reminder goes, the manager's first remaining notification is the backup.
    EXPECT_EQ(left[0].id, "backup");
    EXPECT_FALSE(page.removeButtonFor("Daily_Practice_Reminder-0"));
    EXPECT_TRUE(page.removeButtonFor("inbox-3"));

    ASSERT_TRUE(uitest::tap(page.removeButtonFor("inbox-3")));
    settle();
    ASSERT_TRUE(uitest::tap(page.removeButtonFor("backup")));
    settle();
    // Once the last one is removed, the form shows a section named "empty". closed stays false,
    // because removing never dismisses the page.
    EXPECT_TRUE(page.form()->findChild<FormSection*>("empty"));
    EXPECT_FALSE(closed);
}

TEST_F(MessagingPagesTest, TheDailyReminderSwitchesOnWithRemindMeAndClosesEitherWay) {
    int closes = 0;
    ScreenRequest request;
    // showNevermind adds the Nevermind row, and dismiss counts each close.
    request.parameters["showNevermind"] = Value(true);
    request.dismiss = [&] { ++closes; };
    auto& page = show<DailyNotificationView>(ScreenRegistry::makePage(TickoraPage::DailyReminder, request));
    ASSERT_TRUE(page.nevermindRow());
    page.timeEdit()->setTime(QTime(7, 45));
    // Setting the time editor feeds the model's hour and minute straight away.
    EXPECT_EQ(page.model().hour(), 7);
    EXPECT_EQ(page.model().minute(), 45);
    expectInsideWithoutOverlap({page.reminderSwitch(), page.timeEdit(), page.goalDaysSwitch(),
                                page.remindMeRow(), page.nevermindRow()});
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("daily_reminder.png")));

    ASSERT_TRUE(uitest::tap(page.nevermindRow()));
    EXPECT_EQ(closes, 1);
    // Nevermind closes the page without turning the reminder on. Remind Me then closes it again,
    // stores the preference and flips the switch.
    EXPECT_FALSE(Preferences::shared().isNotificationDailyReminderOn()) << "nevermind turns nothing on";
    ASSERT_TRUE(uitest::tap(page.remindMeRow()));
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(UserDefaults::standardUserDefaults().boolForKey(kPrefKey_notificationsDailyReminderOn));
    EXPECT_TRUE(page.reminderSwitch()->isOn());

    // Opened from the settings, the page offers no "Nevermind".
    auto& asked = show<DailyNotificationView>(ScreenRegistry::makePage(TickoraPage::DailyReminder, {}));
    EXPECT_FALSE(asked.nevermindRow());
}

TEST_F(MessagingPagesTest, TheEmptyInboxSaysWhyAndClearsTheBadges) {
    std::vector<std::int64_t> counts;
    auto watch = observe(navigation::kNC_UpdateUnreadBadgeCount, [&](const Notification& n) {
        // -1 stands in for a missing count in the notification's user info.
        counts.push_back(n.userInfo[navigation::kNC_unreadCount].toInt(-1));
    });
    ScreenRequest request;
    request.parameters["messageID"] = Value(5);
    request.dismiss = [] {};
    auto& page = show<InboxView>(ScreenRegistry::makePage(TickoraPage::Inbox, request));
    EXPECT_EQ(page.viewModel().initialMessageID(), 5);
    // Opening the inbox posts exactly one badge update, with count zero.
    EXPECT_EQ(counts, std::vector<std::int64_t>{0});
    EXPECT_EQ(page.emptyTitleLabel()->text().toStdString(), InboxViewModel::kEmptyTitle);
    EXPECT_TRUE(page.emptyMessageLabel()->isVisible());
    expectInsideWithoutOverlap({page.emptyTitleLabel(), page.emptyMessageLabel()});
    QLabel* message = page.emptyMessageLabel();
    // A height below heightForWidth would mean wrapped lines are clipped.
    EXPECT_GE(message->height(), message->heightForWidth(message->width()))
        << "every line of the message shows";
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("empty_inbox.png")));
}

}  // namespace
}  // namespace tickora
