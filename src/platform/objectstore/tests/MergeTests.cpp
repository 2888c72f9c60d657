#include "TestModel.h"

namespace tickora::testing {
namespace {

using MergeTest = StoreTest;
using P = Predicate;

TEST_F(MergeTest, BackgroundSaveMergesIntoTheViewContextAndAnnouncesIt) {
    auto a = song(view(), "A", 100);
    ASSERT_TRUE(view().save());
    EXPECT_EQ(a->countForKey("events"), 0u);  // loaded before the background change

    std::vector<ObjectsDidChange> seen;
    view().addChangeObserver([&](const ObjectsDidChange& c) { seen.push_back(c); });
    container->performBackgroundTask([id = a->objectID()](ManagedObjectContext& ctx) {
        auto mine = ctx.objectWithID(id);
        mine->setValueForKey("tempo", 140);
        ctx.insertNewObject("Event")->setObjectForKey("song", mine);
        EXPECT_TRUE(ctx.save());
    });
    settle();

    EXPECT_EQ(a->integerForKey("tempo"), 140);
    EXPECT_EQ(a->countForKey("events"), 1u);
    EXPECT_FALSE(a->hasChanges());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].inserted.size(), 1u);
    EXPECT_EQ(seen[0].updated.front(), a->objectID());
}

TEST_F(MergeTest, SavingContextWinsPropertyByProperty) {
    auto a = song(view(), "A", 100);
    ASSERT_TRUE(view().save());

    a->setValueForKey("name", "Renamed in view");  // unsaved here while the background job saves
    auto bg = container->newBackgroundContext();
    bg->setMergePolicy(MergePolicy::MergeByPropertyObjectTrump);
    bg->performAndWait([&] {
        auto mine = bg->objectWithID(a->objectID());
        mine->setValueForKey("name", "Renamed in background");
        mine->setValueForKey("tempo", 60);
        ASSERT_TRUE(bg->save());
    });
    settle();
    EXPECT_EQ(a->stringForKey("name"), "Renamed in view");  // local edit stays on top
    EXPECT_EQ(a->integerForKey("tempo"), 60);               // untouched property takes the merge
    ASSERT_TRUE(view().save());

    auto again = reopen();
    FetchRequest r("Song");
    auto rows = again->viewContext()->executeFetchRequest(r);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(rows->front()->stringForKey("name"), "Renamed in view");
    EXPECT_EQ(rows->front()->integerForKey("tempo"), 60);
}

TEST_F(MergeTest, DeletionElsewhereReachesTheViewContext) {
    auto a = song(view(), "A");
    auto b = song(view(), "B");
    ASSERT_TRUE(view().save());
    container->performBackgroundTask([id = a->objectID()](ManagedObjectContext& ctx) {
        ctx.deleteObject(ctx.objectWithID(id));
        EXPECT_TRUE(ctx.save());
    });
    settle();
    EXPECT_TRUE(a->isDeleted());
    EXPECT_EQ(a->managedObjectContext(), nullptr);
    FetchRequest r("Song");
    auto rows = view().executeFetchRequest(r);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(rows->front(), b);
}

TEST_F(MergeTest, OverlappingBackgroundSavesAllLand) {
    for (int job = 0; job < 4; ++job)
        container->performBackgroundTask([job](ManagedObjectContext& ctx) {
            for (int i = 0; i < 50; ++i) {
                auto s = ctx.insertNewObject("Song");
                s->setValueForKey("name", "J" + std::to_string(job) + "-" + std::to_string(i));
            }
            EXPECT_TRUE(ctx.save());
        });
    settle();
    EXPECT_EQ(*view().countForFetchRequest(FetchRequest("Song")), 200u);
    auto again = reopen();
    EXPECT_EQ(*again->viewContext()->countForFetchRequest(FetchRequest("Song")), 200u);
}

}  // namespace
}  // namespace tickora::testing
