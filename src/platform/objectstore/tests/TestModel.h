// A small model with every kind of property and relationship, and a fixture that
// opens it in a temporary folder with the manual main queue installed.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/objectstore/PersistentContainer.h"

namespace tickora::testing {

// Song: name (indexed), tempo int16, created date, rating float, flag bool, pattern transformable, blob
// binary
//   lines: ordered to-many Line (cascade) <-> Line.song
//   events: to-many Event (cascade) <-> Event.song
//   labels: many-to-many Label <-> Label.songs
//   item: one-to-one Item <-> Item.song
std::shared_ptr<const ManagedObjectModel> testModel();

class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A second container on the same file, as after a restart.
    std::unique_ptr<PersistentContainer> reopen();
    ManagedObjectContext& view() { return *container->viewContext(); }
    std::shared_ptr<ManagedObject> song(ManagedObjectContext& ctx, const std::string& name, int tempo = 120);
    std::vector<std::string> names(const std::vector<std::shared_ptr<ManagedObject>>& objects);
    // Lets background work and the main-queue work it posts run to the end.
    void settle();

    std::shared_ptr<ManualMainQueue> mainQueue;
    std::unique_ptr<TemporaryDirectory> dir;
    std::unique_ptr<PersistentContainer> container;
};

}  // namespace tickora::testing
