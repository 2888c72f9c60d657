/*
 * Checks that MetronomeHelpers::fillOutMetronome, run on a MetronomeEntityLine wrapping a stored
 * Metronome, lengthens the stored lists and that the change survives a save of the view context.
 * SetUp installs a manual main queue and a temporary storage root, and resets the shared store
 * manager so each test starts with an empty store. TearDown drains the global worker queue and
 * runs pending main-queue work before resetting, so queued work finishes against this test's
 * store.
 */
#include <gtest/gtest.h>

#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "rhythm/tools/MetronomeEntityLine.h"
#include "rhythm/tools/MetronomeHelpers.h"
#include "store/CoreDataManager.h"

namespace tickora {
namespace {

class MetronomeEntityLineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mainQueue = ManualMainQueue::install();
        Paths::setRootForTesting(dir.path());
        CoreDataManager::resetSharedManagerForTesting();
    }
    void TearDown() override {
        static_cast<WorkerQueue&>(DispatchQueue::global()).drain();
        mainQueue->runPending();
        CoreDataManager::resetSharedManagerForTesting();
        Paths::setRootForTesting({});
    }
    std::shared_ptr<ManualMainQueue> mainQueue;
    TemporaryDirectory dir;
};

TEST_F(MetronomeEntityLineTest, FillsOutAStoredLineAndTheChangeIsSaved) {
    auto view = CoreDataManager::sharedManager().viewContext();
    auto met = Metronome::newInstanceInManagedObjectContext(*view);
    met->setRateList(Value(Array{Value(4), Value(2)}));
    met->setCustomAccents(Value(Array{Value(1), Value(0), Value(0)}));
    met->setCustomRudimentA(Value(Array{Value(1), Value(2)}));

    // The rate list 4, 2 holds six notes, so the three accents repeat twice and the two rudiment-A
    // entries three times; rudiment B was never set and reads back as an empty list.
    MetronomeEntityLine line(*met);
    MetronomeHelpers::fillOutMetronome(line);
    ASSERT_TRUE(view->save());

    const auto saved = Metronome::allInstancesInManagedObjectContext(*view);
    ASSERT_TRUE(saved && saved->size() == 1);
    EXPECT_EQ(saved->front()->customAccents(),
              Value(Array{Value(1), Value(0), Value(0), Value(1), Value(0), Value(0)}));
    EXPECT_EQ(saved->front()->customRudimentA(),
              Value(Array{Value(1), Value(2), Value(1), Value(2), Value(1), Value(2)}));
    EXPECT_EQ(saved->front()->customRudimentB(), Value(Array{}));
}

}  // namespace
}  // namespace tickora
