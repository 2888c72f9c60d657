/*
 * Checks that when another SQLite connection holds the store file exclusively, loading the shared
 * store manager leads to a "Library in Use" alert with Quit and Try Again buttons. It also checks
 * that Try Again loads the store once the file is free. The test runs on a manual main queue, so
 * time passes only when the test advances it. Paths point at a temporary directory, and the shared
 * manager is reset before and after the test so other tests get a fresh one.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "app/StoreInUseAlert.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/ui/testing/UITesting.h"
#include "store/CoreDataManager.h"

namespace tickora {
namespace {

TEST(StoreInUseAlert, OffersTryAgainWhichLoadsTheStoreOnceItIsFree) {
    uitest::ensureApplication();
    auto queue = ManualMainQueue::install();
    TemporaryDirectory temp;
    Paths::setRootForTesting(temp.path());
    CoreDataManager::resetSharedManagerForTesting();

    auto root = std::make_shared<ViewController>();
    Window window;
    window.resize(1024, 768);
    window.setRootViewController(root);
    window.makeKeyAndVisible();
    StoreInUseAlert alert(window);

    // Another process holds the store through every attempt.
    const auto file = Paths::applicationSupport() / "Tickora.sqlite";
    sqlite3* other = nullptr;
    sqlite3_open(file.c_str(), &other);
    // EXCLUSIVE locking mode keeps the lock after COMMIT until the connection closes, so the store
    // stays held until sqlite3_close.
    sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; CREATE TABLE held(x);", nullptr,
                 nullptr, nullptr);
    CoreDataManager& manager = CoreDataManager::sharedManager();
    // The alert must not show before the queue moves. After sixty simulated seconds of failed
    // attempts, it must.
    EXPECT_EQ(uitest::topAlert(&window), nullptr);
    queue->advance(60);
    ASSERT_NE(uitest::topAlert(&window), nullptr);
    EXPECT_EQ(uitest::labelText(&window, "alertTitle"), "Library in Use");
    EXPECT_EQ(uitest::alertButtonTitles(&window), (std::vector<std::string>{"Quit", "Try Again"}));
    EXPECT_TRUE(uitest::saveScreenshot(&window, uitest::screenshotPath("app_store_in_use_alert.png")));
    const QRect box = uitest::topAlert(&window)->view()->geometry();
    EXPECT_TRUE(window.rect().contains(box));

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(uitest::tapAlertAction("Try Again", &window));
    // The retry runs on the manual queue, so it has to be run before the load is checked.
    queue->runPending();
    EXPECT_TRUE(manager.persistentContainer()->isLoaded());
    EXPECT_EQ(uitest::topAlert(&window), nullptr);

    // Work the loaded store started (the launch's own start-up jobs when an
    // earlier test ran the launch) ends before the store goes away.
    static_cast<WorkerQueue&>(DispatchQueue::global()).drain();
    queue->runPending();
    CoreDataManager::resetSharedManagerForTesting();
    Paths::setRootForTesting({});
}

}  // namespace
}  // namespace tickora
