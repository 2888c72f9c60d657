// The notification settings page offscreen: its switches write the
// preferences the planner reads, the missed-practice choice is stored, and a
// desktop without a notification server says so without touching a switch.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include "messaging/notifications/LocalNotificationManager.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Color.h"
#include "platform/ui/Form.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "practice/goals/notifications/views/NotificationSettingsView.h"
#include "practice/goals/notifications/views/PracticeNotificationsInstall.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"
#include "ui/TKStyledCustomViews/testing/StyledLook.h"

namespace tickora {
namespace {

// Fake desktop center whose authorization follows available, reported as unavailable until a test
// flips it. It counts the requests handed to it.
struct FixedCenter : SystemNotificationCenter {
    bool available = false;
    int added = 0;
    Authorization authorizationStatus() override {
        return available ? Authorization::authorized : Authorization::unavailable;
    }
    void addRequest(const TK_Notification&) override { ++added; }
    void removePendingRequests(const std::vector<std::string>&) override {}
    void removeDeliveredNotifications(const std::vector<std::string>&) override {}
    void removeAllPendingRequests() override {}
    std::vector<std::string> pendingRequestIdentifiers() const override { return {}; }
};

class NotificationSettingsViewTest : public ::testing::Test {
  protected:
    // Defaults are written under a temporary root and reset. Animations are turned off and a light
    // styled look installed so the layout and the screenshot match every run. The fake center goes
    // in before any page exists.
    void SetUp() override {
        uitest::ensureApplication();
        queue = ManualMainQueue::install();
        Paths::setRootForTesting(dir.path());
        UserDefaults::resetForTesting();
        Preferences::resetSharedForTesting();
        Animator::setAnimationsEnabled(false);
        uitest::installStyledLook(Color::Appearance::Light);
        center = std::make_shared<FixedCenter>();
        LocalNotificationManager::sharedInstance().setSystemCenter(center);
    }
    void TearDown() override {
        // The window goes first, and posted events and the main queue are drained while the fake
        // center is still attached. Work left by the page therefore runs before the manager and
        // defaults are reset.
        window.reset();
        settleMain();
        LocalNotificationManager::sharedInstance().setSystemCenter(nullptr);
        LocalNotificationManager::sharedInstance().resetForTesting();
        UserDefaults::resetForTesting();
        Paths::setRootForTesting({});
    }
    // Runs four rounds, because delivering events or running queued tasks can post more of either,
    // and one round could leave work behind.
    void settleMain() {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            queue->runPending();
        }
    }
    NotificationSettingsView& open() {
        // The dismiss handler only records that it ran, through a pointer to the fixture's flag.
        bool* closed = &dismissed;
        auto controller = NotificationSettingsView::makeController([closed] { *closed = true; });
        // makeController wraps the page in a navigation controller, so the page itself is its top
        // view controller.
        page = std::dynamic_pointer_cast<NotificationSettingsView>(
            std::static_pointer_cast<NavigationController>(controller)->topViewController());
        window = std::make_unique<Window>();
        window->resize(760, 700);
        window->setRootViewController(controller);
        window->makeKeyAndVisible();
        settleMain();
        return *page;
    }

    TemporaryDirectory dir;
    std::shared_ptr<ManualMainQueue> queue;
    std::shared_ptr<FixedCenter> center;
    std::unique_ptr<Window> window;
    std::shared_ptr<NotificationSettingsView> page;
    bool dismissed = false;
};

TEST_F(NotificationSettingsViewTest, SwitchesWriteTheirPreferencesAndNoServerRefusesNothing) {
    Preferences::shared().isNotificationDailySummaryOn = false;
    auto& view = open();
    EXPECT_TRUE(UserDefaults::standardUserDefaults().boolForKey("kDefault_notificationsDontAskAgain"));
    // The fake center starts unavailable, so the footer reports no notification service.
    EXPECT_EQ(view.footerSection()->footer(), NotificationSettingsView::kUnavailableFooter);
    for (const char* title : {"Practice Records", "Daily Summary", "Weekly Summary", "Monthly Summary",
                              "Daily Reminder", "Inbox Messages"})
        ASSERT_TRUE(view.switchNamed(title)) << title;

    Switch* daily = view.switchNamed("Daily Summary");
    // Tapping turns the daily summary on. That must reach both the Preferences value and the
    // stored user default, while an absent server is not recorded as the user denying
    // notifications.
    ASSERT_TRUE(uitest::tap(daily));
    settleMain();
    EXPECT_TRUE(Preferences::shared().isNotificationDailySummaryOn());
    EXPECT_TRUE(UserDefaults::standardUserDefaults().boolForKey(kPrefKey_notificationsDailySummary));
    EXPECT_FALSE(view.model().notificationsDenied()) << "no server is not a refusal";
    EXPECT_TRUE(daily->isOn());

    // Three is within 0 to 7, so it is stored as is.
    view.chooseMissedDays(3);
    EXPECT_EQ(UserDefaults::standardUserDefaults().integerForKey(kPrefKey_notificationsMissedDays), 3);

    QWidget* root = window.get();
    // Checks that the daily switch and the missed-practice row each lie fully inside the 760 by
    // 700 window.
    for (QWidget* w : {static_cast<QWidget*>(daily), static_cast<QWidget*>(view.missedDaysRow())})
        EXPECT_TRUE(
            QRect(QPoint(0, 0), root->size()).contains(QRect(w->mapTo(root, QPoint(0, 0)), w->size())))
            << w->objectName().toStdString();
    EXPECT_TRUE(uitest::saveScreenshot(root, uitest::screenshotPath("notification_settings.png")));

    // With a server, the footer says when notifications come and switching on schedules.
    center->available = true;
    LocalNotificationManager::sharedInstance().addNotification(
        Date(800000000), std::string("Summary"), "Body", "notificationsWeeklySummary", std::nullopt, {},
        TK_Notification::Category::AutoClearable);
    view.viewWillAppear(false);
    EXPECT_EQ(view.footerSection()->footer(), NotificationSettingsView::kWhileRunningFooter);
    ASSERT_TRUE(uitest::tap(view.switchNamed("Weekly Summary")));
    settleMain();
    EXPECT_EQ(center->added, 1);
}

TEST(NotificationPagesTest, AnEntryNamingNoPageOpensNothing) {
    // Neither an unknown name nor an empty one matches any page.
    EXPECT_FALSE(PracticeNotificationsInstall::openPageNamed("NoSuchPage"));
    EXPECT_FALSE(PracticeNotificationsInstall::openPageNamed(""));
}

}  // namespace
}  // namespace tickora
