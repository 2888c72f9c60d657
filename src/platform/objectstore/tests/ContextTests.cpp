/*
 * Tests of contexts over the StoreTest fixture: every attribute type set, saved and read back
 * through a reopened container; change tracking through edits, no-op sets and insert-then-delete;
 * one object per ID within a context and faults that load on first use in another; a failed save
 * that leaves the pending changes in place; and blocks queued on a background context running in
 * order.
 */
#include <sqlite3.h>

#include "TestModel.h"

namespace tickora::testing {
namespace {

using ContextTest = StoreTest;

TEST_F(ContextTest, EveryAttributeTypeSurvivesSaveAndReopen) {
    const Date created(781234567.123456789);
    const Value pattern(Array{4, Array{3, 1, Array{0, 2, 3}}, 2.5});
    // The name mixes quotes, SQL wildcards, a statement separator and a comment marker, and must
    // read back unchanged after the save.
    auto s = song(view(), "Étude ' \" % _ * ; --", 70000);  // tempo wraps like a 16-bit number
    s->setValueForKey("created", created);
    s->setValueForKey("rating", 0.1);
    s->setValueForKey("flag", true);
    s->setValueForKey("pattern", pattern);
    s->setValueForKey("blob", Data{0, 1, 2});
    // The wrap happens on set, before any save: 70000 as int16_t is 70000 - 65536 = 4464.
    EXPECT_EQ(s->integerForKey("tempo"), static_cast<std::int16_t>(70000));
    ASSERT_TRUE(view().save());

    auto again = reopen();
    auto all = again->viewContext()->executeFetchRequest(FetchRequest("Song"));
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 1u);
    const auto& r = all->front();
    EXPECT_EQ(r->stringForKey("name"), "Étude ' \" % _ * ; --");
    EXPECT_EQ(r->integerForKey("tempo"), 4464);
    EXPECT_EQ(r->dateForKey("created")->timeIntervalSinceReferenceDate,
              created.timeIntervalSinceReferenceDate);
    // The rating reads back as 0.1 rounded to single precision, not the double 0.1 that was set.
    EXPECT_EQ(r->doubleForKey("rating"), static_cast<double>(0.1f));
    EXPECT_TRUE(r->boolForKey("flag"));
    // The nested transformable array, mixing integers and a real, must compare equal after its
    // blob round trip.
    EXPECT_EQ(r->valueForKey("pattern"), pattern);
    EXPECT_EQ(r->dataForKey("blob"), (Data{0, 1, 2}));
    EXPECT_EQ(r->objectID(), s->objectID());  // IDs are permanent from insertion
}

TEST_F(ContextTest, ChangeSetsFollowEdits) {
    auto a = song(view(), "A");
    EXPECT_TRUE(a->isInserted());
    EXPECT_TRUE(view().hasChanges());
    ASSERT_TRUE(view().save());
    EXPECT_FALSE(view().hasChanges());
    EXPECT_FALSE(a->hasChanges());

    // Setting the value the attribute already holds leaves no change behind.
    a->setValueForKey("name", "A");  // same value: no change
    EXPECT_FALSE(view().hasChanges());
    a->setValueForKey("tempo", 90);
    EXPECT_TRUE(a->isUpdated());
    EXPECT_EQ(a->changedKeys(), std::vector<std::string>{"tempo"});
    EXPECT_EQ(view().updatedObjects().size(), 1u);

    auto b = song(view(), "B");
    view().deleteObject(b);  // inserted then deleted: never reaches the store
    EXPECT_TRUE(view().insertedObjects().empty());
    ASSERT_TRUE(view().save());
    // Only A is stored; B's insert and delete cancelled out.
    EXPECT_EQ(*view().countForFetchRequest(FetchRequest("Song")), 1u);
}

TEST_F(ContextTest, ObjectsAreUniquePerContextAndFaultsFillOnUse) {
    auto a = song(view(), "A", 99);
    ASSERT_TRUE(view().save());
    // Within one context an ID maps back to the same object instance.
    EXPECT_EQ(view().objectWithID(a->objectID()), a);

    auto other = container->newBackgroundContext();
    other->performAndWait([&] {
        auto fault = other->objectWithID(a->objectID());
        // Another context gets its own instance, a fault until a property is read.
        EXPECT_NE(fault, a);
        EXPECT_TRUE(fault->isFault());
        EXPECT_EQ(fault->integerForKey("tempo"), 99);
        EXPECT_FALSE(fault->isFault());
        EXPECT_EQ(other->objectWithID(a->objectID()), fault);
        // The URI form of the ID, under the store name "Test", resolves back to the same ID
        // through the container.
        auto uri = fault->objectID().uriRepresentation("Test");
        EXPECT_EQ(container->managedObjectIDForURIRepresentation(uri), a->objectID());
    });
    // An entity the model lacks gives an invalid ID rather than a usable one.
    EXPECT_FALSE(container->managedObjectIDForURIRepresentation("x-tickora://Test/Nope/p1").isValid());
    // A key never handed out has no row, so `existingObjectWithID` fails instead of returning a
    // fault.
    EXPECT_FALSE(view().existingObjectWithID(ObjectID(a->objectID().entity(), 999999)).ok());
}

TEST_F(ContextTest, FailedSaveIsReportedAndKeepsTheChanges) {
    auto a = song(view(), "A");
    sqlite3* raw = nullptr;
    // A second raw connection drops the Song table from under the store, so the pending insert has
    // no table to land in.
    ASSERT_EQ(sqlite3_open((dir->path() / "Test.sqlite").c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "DROP TABLE Song", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);

    const Status s = view().save();
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().domain, "NSSQLiteErrorDomain");
    // After the failure the object is still pending as inserted, so the same changes remain for a
    // later save.
    EXPECT_TRUE(a->isInserted());
    EXPECT_TRUE(view().hasChanges());
}

TEST_F(ContextTest, PrivateContextsRunTheirBlocksInOrder) {
    auto ctx = container->newBackgroundContext();
    std::vector<int> order;
    std::mutex m;
    for (int i = 0; i < 20; ++i)
        ctx->perform([&, i] {
            std::lock_guard lock(m);
            order.push_back(i);
        });
    ctx->performAndWait([&] {
        std::lock_guard lock(m);
        order.push_back(100);
    });
    // After `settle`, the twenty queued blocks must appear first in submission order, followed by
    // the synchronous one.
    settle();
    ASSERT_EQ(order.size(), 21u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(order[i], i);
}

}  // namespace
}  // namespace tickora::testing
