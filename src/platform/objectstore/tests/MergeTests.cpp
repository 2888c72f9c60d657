/*
 * Tests how saves made in background contexts reach the view context and the store: values merged
 * into objects already loaded, change notifications, deletions, overlapping inserts, and conflicts
 * settled by each merge policy. Each test builds songs in the view context with the fixture's song
 * helper, saves, changes them elsewhere, then calls settle() so the queued background work and the
 * main-queue merge finish before anything is checked. Several tests call reopen() to confirm what
 * actually reached the file.
 */
#include "TestModel.h"

namespace tickora::testing {
namespace {

using MergeTest = StoreTest;
using P = Predicate;

TEST_F(MergeTest, BackgroundSaveMergesIntoTheViewContextAndAnnouncesIt) {
    auto a = song(view(), "A", 100);
    ASSERT_TRUE(view().save());
    EXPECT_EQ(a->countForKey("events"), 0u);  // loaded before the background change

    // Collects every notification the view context posts; the merge of one background save must
    // produce exactly one.
    std::vector<ObjectsDidChange> seen;
    view().addChangeObserver([&](const ObjectsDidChange& c) { seen.push_back(c); });
    // Only the ObjectID crosses into the task; the task's own context makes its own instance from
    // it with objectWithID.
    container->performBackgroundTask([id = a->objectID()](ManagedObjectContext& ctx) {
        auto mine = ctx.objectWithID(id);
        mine->setValueForKey("tempo", 140);
        ctx.insertNewObject("Event")->setObjectForKey("song", mine);
        EXPECT_TRUE(ctx.save());
    });
    // Without settling, the save and its merge may still be queued and `a` would still read tempo
    // 100 and no events.
    settle();

    EXPECT_EQ(a->integerForKey("tempo"), 140);
    EXPECT_EQ(a->countForKey("events"), 1u);
    // Merged values arrive as the stored state, so they do not count as unsaved edits in the view
    // context.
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
    // The view's save writes its own name together with the tempo it took from the merge; the
    // reopen below checks both landed.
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
    // After the merge the deleted object is detached from the view context, and the fetch below no
    // longer returns it.
    EXPECT_EQ(a->managedObjectContext(), nullptr);
    FetchRequest r("Song");
    auto rows = view().executeFetchRequest(r);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(rows->front(), b);
}

// Four jobs of 50 inserts each give 200 songs, and none may be lost while the saves overlap,
// either in the view context or on disk.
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

// Two background contexts load the same song. The first saves a new name and
// rating; the second, under the policy of the case, then saves its own name and
// a new tempo, not having seen the first's save.
TEST_F(MergeTest, ConflictingSaveFollowsTheMergePolicy) {
    // Worked cases: under Error the second save is refused, so the store keeps "First" and tempo
    // 100. Under ObjectTrump the second's name wins the conflict and its tempo, changed only
    // there, lands too. Under StoreTrump the stored "First" wins the name, while the tempo still
    // becomes 60.
    struct Case {
        MergePolicy policy;
        bool saves;
        std::string storedName;
        int storedTempo;
    } cases[] = {
        {MergePolicy::Error, false, "First", 100},
        {MergePolicy::MergeByPropertyObjectTrump, true, "Second", 60},
        {MergePolicy::MergeByPropertyStoreTrump, true, "First", 60},
    };
    for (const Case& c : cases) {
        // Labels any failure with the policy's numeric value.
        SCOPED_TRACE(static_cast<int>(c.policy));
        // Each iteration inserts a new song, so its ID differs and earlier cases do not interfere.
        auto original = song(view(), "Song", 100);
        ASSERT_TRUE(view().save());
        const ObjectID id = original->objectID();
        auto first = container->newBackgroundContext();
        auto second = container->newBackgroundContext();
        second->setMergePolicy(c.policy);
        // Kept outside the blocks so the object loaded before the first save is the one the second
        // context later edits and saves.
        std::shared_ptr<ManagedObject> mine;
        second->performAndWait([&] {
            mine = second->objectWithID(id);
            // Reading the name loads the row here, so the second context holds the values from
            // before the first save.
            EXPECT_EQ(mine->stringForKey("name"), "Song");
        });
        first->performAndWait([&] {
            auto theirs = first->objectWithID(id);
            theirs->setValueForKey("name", "First");
            theirs->setValueForKey("rating", 4.5);
            ASSERT_TRUE(first->save());
        });
        second->performAndWait([&] {
            mine->setValueForKey("name", "Second");
            mine->setValueForKey("tempo", 60);
            Status saved = second->save();
            // An ASSERT failing here returns only from this lambda, not from the test.
            ASSERT_EQ(saved.ok(), c.saves);
            if (!c.saves) {
                EXPECT_EQ(saved.error().code, 133020);
                EXPECT_TRUE(mine->hasChanges());  // kept for the caller to resolve
                return;
            }
            // After the save the object shows what the store holds.
            EXPECT_EQ(mine->stringForKey("name"), c.storedName);
            // The second context never touched rating, so the first save's 4.5 shows in it under
            // both policies that save.
            EXPECT_DOUBLE_EQ(mine->doubleForKey("rating"), 4.5);
        });
        // A new context reads the row from the store, not from either context that edited it.
        auto reader = container->newBackgroundContext();
        reader->performAndWait([&] {
            auto stored = reader->existingObjectWithID(id);
            ASSERT_TRUE(stored.ok());
            EXPECT_EQ((*stored)->stringForKey("name"), c.storedName);
            EXPECT_EQ((*stored)->integerForKey("tempo"), c.storedTempo);
            EXPECT_DOUBLE_EQ((*stored)->doubleForKey("rating"), 4.5);  // the first save's, in every case
        });
        // Lets the merges into the view context finish before the next case starts.
        settle();
    }
}

// The error policy refuses only real conflicts: saves of objects nobody else
// changed, of every kind of value, go through; so does a deletion of something
// unchanged, while deleting what another context just changed is refused.
TEST_F(MergeTest, ErrorPolicySavesWhatNobodyElseChanged) {
    auto a = song(view(), "A", 100);
    auto b = song(view(), "B", 100);
    // One value of every attribute kind on A, so the conflict check must compare each kind without
    // reporting a change that nobody made.
    a->setValueForKey("created", Date(123456.789));
    a->setValueForKey("rating", 3.3);
    a->setValueForKey("flag", true);
    a->setValueForKey("pattern", Value(Dictionary{{"n", 3}}));
    a->setValueForKey("blob", Value(Data{1, 2, 3}));
    auto item = view().insertNewObject("Item");
    item->setObjectForKey("song", a);
    ASSERT_TRUE(view().save());

    auto first = container->newBackgroundContext();
    auto second = container->newBackgroundContext();
    std::shared_ptr<ManagedObject> mineA, mineB;
    second->performAndWait([&] {
        mineA = second->objectWithID(a->objectID());
        mineB = second->objectWithID(b->objectID());
        // Reading the names loads both rows before the first context changes B.
        mineA->stringForKey("name");
        mineB->stringForKey("name");
    });
    first->performAndWait([&] {
        first->objectWithID(b->objectID())->setValueForKey("tempo", 90);
        ASSERT_TRUE(first->save());
    });
    second->performAndWait([&] {
        mineA->setValueForKey("tempo", 70);
        ASSERT_TRUE(second->save());  // A was changed by nobody else
        // B's tempo was changed by the first context after this one loaded it, so the deletion is
        // refused.
        second->deleteObject(mineB);
        Status saved = second->save();
        ASSERT_FALSE(saved.ok());  // B was
        EXPECT_EQ(saved.error().code, 133020);
    });
}

}  // namespace
}  // namespace tickora::testing
