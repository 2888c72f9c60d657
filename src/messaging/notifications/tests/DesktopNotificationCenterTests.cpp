// Scheduling on a desktop whose server only shows notifications now: requests
// wait in a private file and fire on the main queue's virtual clock, clicks
// open our own entry's page, and withdrawals reach waiting and shown ones.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "messaging/notifications/DesktopNotificationCenter.h"
#include "messaging/notifications/LocalNotificationManager.h"
#include "messaging/notifications/NotificationDelegate.h"
#include "platform/Locale.h"
#include "platform/Paths.h"
#include "platform/data/AtomicFile.h"
#include "platform/data/PropertyList.h"
#include "platform/data/UserDefaults.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora {
namespace {

// Answers each notify at once and synchronously with id 100 + the number shown, so 101, 102 and so
// on, and records closes. Tests call actionInvoked and notificationClosed directly to stand for
// the server's signals.
struct FakePoster : NotificationPoster {
    bool available = true;
    std::vector<TK_Notification> shown;
    std::vector<std::uint32_t> closedIds;
    bool isAvailable() override { return available; }
    void notify(const TK_Notification& n, std::function<void(std::optional<std::uint32_t>)> posted) override {
        shown.push_back(n);
        posted(static_cast<std::uint32_t>(100 + shown.size()));
    }
    void close(std::uint32_t id) override { closedIds.push_back(id); }
};

class DesktopNotificationCenterTest : public ::testing::Test {
  protected:
    // London time and a fixed start make due moments predictable; the center keeps its requests in
    // pending.plist under the temporary root.
    void SetUp() override {
        queue = ManualMainQueue::install();
        Paths::setRootForTesting(dir.path());
        UserDefaults::resetForTesting();
        Locale::setCurrentTimeZone("Europe/London");
        now = std::make_unique<ScopedCurrentDate>(start);
        poster = std::make_shared<FakePoster>();
        center = std::make_shared<DesktopNotificationCenter>(poster, file());
        NotificationDelegate::shared().setPageOpener([this](const std::string& page) {
            opened.push_back(page);
            return true;
        });
    }
    void TearDown() override {
        NotificationDelegate::shared().setPageOpener({});
        center.reset();
        now.reset();
        LocalNotificationManager::sharedInstance().setSystemCenter(nullptr);
        LocalNotificationManager::sharedInstance().resetForTesting();
        Locale::setCurrentTimeZone("");
        UserDefaults::resetForTesting();
        Paths::setRootForTesting({});
    }
    std::filesystem::path file() const { return dir.path() / "pending.plist"; }
    // Due inSeconds after start, in AutoClearable, with no sound and a title made from the id.
    static TK_Notification request(const std::string& id, double inSeconds, Dictionary userInfo = {}) {
        TK_Notification n;
        n.id = id;
        n.title = "Title " + id;
        n.fireDate = start.addingTimeInterval(inSeconds);
        n.userInfo = std::move(userInfo);
        n.category = TK_Notification::Category::AutoClearable;
        return n;
    }
    // Moves the wall clock and the queue's virtual clock together.
    void pass(double seconds) {
        elapsed += seconds;
        now.reset();  // the old pin restores the clock when it goes: before the new one
        now = std::make_unique<ScopedCurrentDate>(start.addingTimeInterval(elapsed));
        // The manual queue's virtual clock runs whatever the center timed within these seconds.
        queue->advance(seconds);
    }

    // constexpr so the static request() can use it.
    static constexpr Date start = Date(750000000);
    TemporaryDirectory dir;
    std::shared_ptr<ManualMainQueue> queue;
    std::unique_ptr<ScopedCurrentDate> now;
    std::shared_ptr<FakePoster> poster;
    std::shared_ptr<DesktopNotificationCenter> center;
    std::vector<std::string> opened;
    double elapsed = 0;
};

TEST_F(DesktopNotificationCenterTest, RequestsWaitInAPrivateFileAndFireWhenDue) {
    center->addRequest(request("soon", 30));
    center->addRequest(request("later", 3 * 86400.0));
    struct stat info {};
    // The file exists once the first request is added; 0600 means only the owner can read and
    // write it.
    ASSERT_EQ(::stat(file().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // 29 seconds is one short of the 30-second due time; the extra second fires it.
    pass(29);
    EXPECT_TRUE(poster->shown.empty());
    pass(1);
    ASSERT_EQ(poster->shown.size(), 1u);
    EXPECT_EQ(poster->shown[0].id, "soon");
    EXPECT_EQ(center->pendingRequestIdentifiers(), std::vector<std::string>{"later"});

    // A restart reads the waiting request back; it fires on the wall clock days later.
    center = std::make_shared<DesktopNotificationCenter>(poster, file());
    // The fresh center reads the same file before it is asked what waits.
    center->load();
    EXPECT_EQ(center->pendingRequestIdentifiers(), std::vector<std::string>{"later"});
    // 4320 one-minute steps make three days, past the later request's 3 × 86400 s; moving in small
    // steps keeps the wall clock and the virtual clock together the whole way.
    for (int minute = 0; minute < 3 * 24 * 60; ++minute) pass(60);
    ASSERT_EQ(poster->shown.size(), 2u);
    EXPECT_EQ(poster->shown[1].id, "later");
}

// Both requests are due at once, so runPending shows goal as 101 and plain as 102.
TEST_F(DesktopNotificationCenterTest, AClickOpensTheEntrysPageAndAnUnknownIdNothing) {
    center->addRequest(request("goal", 0, {{kLocalNotificationTargetKey, Value("Goals")}}));
    center->addRequest(request("plain", 0));
    queue->runPending();
    ASSERT_EQ(poster->shown.size(), 2u);
    poster->actionInvoked(777, "default");                           // not ours
    poster->actionInvoked(102, NotificationPoster::kDefaultAction);  // "plain": no page named
    poster->actionInvoked(101, "other");                             // not the body's action
    EXPECT_TRUE(opened.empty());
    poster->actionInvoked(101, NotificationPoster::kDefaultAction);
    EXPECT_EQ(opened, std::vector<std::string>{"Goals"});

    // Withdrawals reach shown notifications too; a closed one is forgotten.
    poster->notificationClosed(102);
    // plain (102) was already closed by the server, so only goal's 101 reaches close.
    center->removeDeliveredNotifications({"goal", "plain"});
    EXPECT_EQ(poster->closedIds, std::vector<std::uint32_t>{101});
}

// Garbage bytes load as no requests. Then a dictionary whose id is a number and a bare string are
// appended after a valid entry, and only that entry survives the reload.
TEST_F(DesktopNotificationCenterTest, AFileFromElsewhereIsCheckedEntryByEntry) {
    // Turns text into raw file bytes.
    const auto junk = [](std::string text) { return Data(text.begin(), text.end()); };
    ASSERT_TRUE(AtomicFile::write(file(), junk("not a property list")).ok());
    center->load();
    EXPECT_TRUE(center->pendingRequestIdentifiers().empty());

    Array list{Value(Dictionary{{"id", Value(42)}}), Value("text")};
    center->addRequest(request("kept", 60));
    auto bytes = PropertyList::readFile(file());
    ASSERT_TRUE(bytes);
    Array entries = *bytes->asArray();
    entries.insert(entries.end(), list.begin(), list.end());
    // Written back in binary property-list form, so the file still parses and only its entries
    // differ.
    ASSERT_TRUE(
        AtomicFile::write(file(), *PropertyList::serialize(Value(entries), PropertyListFormat::Binary)).ok());
    center->load();
    EXPECT_EQ(center->pendingRequestIdentifiers(), std::vector<std::string>{"kept"});
}

// No server is neither a grant nor a refusal: the entry stays with the manager, reaches the center
// once a server is there, and removeAllFuturePracticeNotifications then withdraws it although its
// category is AutoClearable.
TEST_F(DesktopNotificationCenterTest, TheManagerSchedulesOnlyWhenAServerIsThere) {
    auto& manager = LocalNotificationManager::sharedInstance();
    manager.setSystemCenter(center);
    manager.addNotification(start.addingTimeInterval(600), std::string("Summary"), "Body",
                            "notificationsDailySummary", std::nullopt, {},
                            TK_Notification::Category::AutoClearable);

    poster->available = false;
    UserDefaults::standardUserDefaults().setBool(true, "notificationsDailySummary");
    manager.setNotificationTypesAllowed();
    EXPECT_FALSE(manager.localPermissionsGranted);
    EXPECT_FALSE(manager.localPermissionsDenied) << "no server is not a refusal";
    bool deniedHandler = false;
    // Even with both flags set, the denied handler must not run.
    manager.scheduleIfAllowed(true, true, [&] { deniedHandler = true; });
    EXPECT_TRUE(center->pendingRequestIdentifiers().empty());
    EXPECT_EQ(manager.notifications().size(), 1u) << "kept for when a server comes";
    EXPECT_FALSE(deniedHandler) << "no server is not a refusal";
    EXPECT_TRUE(UserDefaults::standardUserDefaults().boolForKey("notificationsDailySummary"));

    poster->available = true;
    manager.setNotificationTypesAllowed();
    EXPECT_TRUE(manager.localPermissionsGranted);
    manager.scheduleIfAllowed(false, false, {});
    EXPECT_EQ(center->pendingRequestIdentifiers(), std::vector<std::string>{"notificationsDailySummary"});
    EXPECT_TRUE(manager.notifications().empty());
    manager.removeAllFuturePracticeNotifications();
    EXPECT_TRUE(center->pendingRequestIdentifiers().empty());
}

}  // namespace
}  // namespace tickora
