#include "TestModel.h"
#include "platform/objectstore/SqliteStore.h"

namespace tickora::testing {
namespace {

using RelationshipTest = StoreTest;
using P = Predicate;

std::vector<std::int64_t> indexes(const std::vector<std::shared_ptr<ManagedObject>>& lines) {
    std::vector<std::int64_t> out;
    for (const auto& l : lines) out.push_back(l->integerForKey("index"));
    return out;
}

std::shared_ptr<ManagedObject> only(ManagedObjectContext& ctx, const char* entity, const Predicate& p = P()) {
    FetchRequest r(entity);
    r.predicate = p;
    auto all = ctx.executeFetchRequest(r);
    return all && all->size() == 1 ? all->front() : nullptr;
}

TEST_F(RelationshipTest, InversesFollowEveryEdit) {
    auto a = song(view(), "A");
    auto b = song(view(), "B");
    auto line = view().insertNewObject("Line");
    line->setObjectForKey("song", a);
    EXPECT_EQ(a->countForKey("lines"), 1u);
    b->addObjectForKey("lines", line);  // moves it: a loses it
    EXPECT_EQ(a->countForKey("lines"), 0u);
    EXPECT_EQ(line->objectForKey("song"), b);

    auto label = view().insertNewObject("Label");
    a->addObjectForKey("labels", label);
    b->addObjectForKey("labels", label);
    EXPECT_EQ(label->countForKey("songs"), 2u);
    label->removeObjectForKey("songs", a);
    EXPECT_EQ(a->countForKey("labels"), 0u);

    // One-to-one: a second item taking the song leaves the first without one.
    auto item1 = view().insertNewObject("Item");
    auto item2 = view().insertNewObject("Item");
    item1->setObjectForKey("song", a);
    item2->setObjectForKey("song", a);
    EXPECT_EQ(item1->objectForKey("song"), nullptr);
    EXPECT_EQ(a->objectForKey("item"), item2);
    ASSERT_TRUE(view().save());

    auto again = reopen();
    auto& ctx = *again->viewContext();
    auto a2 = only(ctx, "Song", P::equals("name", "A"));
    auto b2 = only(ctx, "Song", P::equals("name", "B"));
    EXPECT_EQ(a2->countForKey("lines"), 0u);
    EXPECT_EQ(b2->countForKey("lines"), 1u);
    EXPECT_EQ(b2->relatedObjects<ManagedObject>("labels").front()->countForKey("songs"), 1u);
    EXPECT_EQ(a2->objectForKey("item")->objectID(), item2->objectID());
    EXPECT_EQ(only(ctx, "Item", P::isNil("song"))->objectID(), item1->objectID());
}

TEST_F(RelationshipTest, OrderedToManyKeepsItsOrderThroughSaveAndReopen) {
    auto s = song(view(), "A");
    for (int i : {0, 1, 2}) {
        auto l = view().insertNewObject("Line");
        l->setValueForKey("index", i);
        s->addObjectForKey("lines", l);
    }
    ASSERT_TRUE(view().save());

    auto last = s->objectsForKey("lines").back();
    s->insertObjectForKey("lines", last, 0);  // a move to the front
    auto extra = view().insertNewObject("Line");
    extra->setValueForKey("index", 9);
    s->insertObjectForKey("lines", extra, 1);
    EXPECT_EQ(indexes(s->objectsForKey("lines")), (std::vector<std::int64_t>{2, 9, 0, 1}));
    ASSERT_TRUE(view().save());
    // An aggregate fetch can sort by a member's position column.
    FetchRequest positions("Line");
    positions.propertiesToFetch = {PropertyToFetch::property("index")};
    positions.sortDescriptors = {SortDescriptor::by("song"), SortDescriptor::by("song_order")};
    std::vector<std::int64_t> byPosition;
    for (const Dictionary& row : *view().executeDictionaryFetch(positions)) byPosition.push_back(row.at("index").toInt());
    EXPECT_EQ(byPosition, (std::vector<std::int64_t>{2, 9, 0, 1}));

    auto again = reopen();
    auto s2 = only(*again->viewContext(), "Song");
    EXPECT_EQ(indexes(s2->objectsForKey("lines")), (std::vector<std::int64_t>{2, 9, 0, 1}));
    auto lines = s2->objectsForKey("lines");
    s2->setObjectsForKey("lines", {lines[3], lines[2]});
    ASSERT_TRUE(again->viewContext()->save());
    EXPECT_EQ(*again->viewContext()->countForFetchRequest(FetchRequest("Line")),
              4u);  // removed lines stay, unowned
    auto third = reopen();
    EXPECT_EQ(indexes(only(*third->viewContext(), "Song")->objectsForKey("lines")),
              (std::vector<std::int64_t>{1, 0}));
}

TEST_F(RelationshipTest, DeleteRulesCascadeAndNullify) {
    auto s = song(view(), "A");
    auto label = view().insertNewObject("Label");
    s->addObjectForKey("labels", label);
    for (int i = 0; i < 3; ++i) view().insertNewObject("Event")->setObjectForKey("song", s);
    view().insertNewObject("Line")->setObjectForKey("song", s);
    auto item = view().insertNewObject("Item");
    item->setObjectForKey("song", s);
    ASSERT_TRUE(view().save());

    view().deleteObject(s);
    EXPECT_TRUE(s->isDeleted());
    EXPECT_EQ(label->countForKey("songs"), 0u);
    EXPECT_EQ(item->objectForKey("song"), nullptr);
    EXPECT_EQ(*view().countForFetchRequest(FetchRequest("Event")), 0u);  // pending cascade is visible
    ASSERT_TRUE(view().save());

    auto again = reopen();
    auto& ctx = *again->viewContext();
    for (const char* e : {"Song", "Event", "Line"})
        EXPECT_EQ(*ctx.countForFetchRequest(FetchRequest(e)), 0u) << e;
    EXPECT_EQ(only(ctx, "Label")->countForKey("songs"), 0u);
    EXPECT_EQ(*ctx.countForFetchRequest(FetchRequest("Item")), 1u);
}

TEST_F(RelationshipTest, PrepareForDeletionRunsBeforeRelationshipsGo) {
    auto model = std::make_shared<ManagedObjectModel>("Hooks");
    EntityDescription owner("Owner");
    owner.attribute("total", AttributeType::Integer32).toMany("parts", "Part", "owner", DeleteRule::Cascade);
    model->addEntity(std::move(owner));
    struct Part : ManagedObject {
        void prepareForDeletion() override {
            if (auto o = objectForKey("owner"))
                o->setValueForKey("total", o->integerForKey("total") - integerForKey("size"));
        }
    };
    EntityDescription part("Part", [] { return std::make_shared<Part>(); });
    part.attribute("size", AttributeType::Integer32).toOne("owner", "Owner", "parts");
    model->addEntity(std::move(part));
    model->finalise();

    PersistentContainer c("Hooks", model);
    c.setStoreURL(dir->path() / "Hooks.sqlite");
    c.loadPersistentStores(nullptr);
    auto& ctx = *c.viewContext();
    auto o = ctx.insertNewObject("Owner");
    o->setValueForKey("total", 10);
    auto p = ctx.insertNewObject("Part");
    p->setValueForKey("size", 4);
    p->setObjectForKey("owner", o);
    ASSERT_TRUE(ctx.save());
    ctx.deleteObject(p);
    EXPECT_EQ(o->integerForKey("total"), 6);
    EXPECT_EQ(o->countForKey("parts"), 0u);
}

// Related objects of a long list are read a chunk per query, and read the same
// as one at a time would: pending edits stay, deleted objects stay out, a
// missing row stays a fault.
class BatchFaultTest : public StoreTest {
  protected:
    static constexpr int kSongs = 250;  // more than two chunks, the last one short

    // A label on every song, each song with two lines, saved and read again by a
    // new container: every related object starts as a fault.
    void SetUp() override {
        StoreTest::SetUp();
        auto label = view().insertNewObject("Label");
        label->setValueForKey("title", "All");
        for (int i = 0; i < kSongs; ++i) {
            auto s = song(view(), "Song " + std::to_string(i), 60 + i);
            label->addObjectForKey("songs", s);
            for (int l = 0; l < 2; ++l) {
                auto line = view().insertNewObject("Line");
                line->setValueForKey("index", i * 10 + l);
                s->addObjectForKey("lines", line);
            }
        }
        ASSERT_TRUE(view().save());
        again = reopen();
        FetchRequest labels("Label");
        label2 = again->viewContext()->executeFetchRequest(labels)->front();
    }
    ManagedObjectContext& ctx() { return *again->viewContext(); }
    std::uint64_t statements() const { return again->store().statementCount(); }

    std::unique_ptr<PersistentContainer> again;
    std::shared_ptr<ManagedObject> label2;
};

TEST_F(BatchFaultTest, ToManyMembersAreReadInChunksWithTheContextsOwnEdits) {
    const auto ids = label2->objectIDsForKey("songs");
    ASSERT_EQ(ids.size(), std::size_t(kSongs));
    ctx().objectWithID(ids[5])->setValueForKey("name", "Edited");
    ctx().deleteObject(ctx().objectWithID(ids[6]));

    const std::uint64_t before = statements();
    const auto songs = label2->objectsForKey("songs");
    EXPECT_LE(statements() - before, 4u);  // three chunks of rows (the edited song is read already)
    ASSERT_EQ(songs.size(), std::size_t(kSongs - 1));
    for (const auto& s : songs) EXPECT_FALSE(s->isFault());
    const std::uint64_t read = statements();
    EXPECT_EQ(songs[5]->stringForKey("name"), "Edited");
    EXPECT_EQ(songs[6]->stringForKey("name"), "Song 7");
    EXPECT_EQ(songs.back()->integerForKey("tempo"), 60 + kSongs - 1);
    EXPECT_EQ(statements(), read);  // nothing more to read
    for (std::size_t i = 0; i < songs.size(); ++i) EXPECT_EQ(songs[i], ctx().objectWithID(songs[i]->objectID()));
}

TEST_F(BatchFaultTest, RelationshipsOfManyObjectsArePrefetchedTogether) {
    const auto songs = label2->objectsForKey("songs");
    const std::uint64_t before = statements();
    const auto lines = ctx().prefetchRelationship(songs, "lines");
    EXPECT_LE(statements() - before, 8u);  // three chunks of owners, five of lines
    ASSERT_EQ(lines.size(), std::size_t(2 * kSongs));
    const std::uint64_t read = statements();
    for (int i = 0; i < kSongs; ++i) {
        const auto own = songs[std::size_t(i)]->objectsForKey("lines");
        ASSERT_EQ(own.size(), 2u);
        EXPECT_EQ(own[0]->integerForKey("index"), i * 10);
        EXPECT_EQ(own[1]->integerForKey("index"), i * 10 + 1);
    }
    // And back along the to-one: the songs, already read.
    const auto owners = ctx().prefetchRelationship(lines, "song");
    ASSERT_EQ(owners.size(), lines.size());
    EXPECT_EQ(owners[2], songs[1]);
    EXPECT_EQ(statements(), read);
}

// A new object added to a list not read yet waits to join the stored members
// when the list is read: the add reads nothing, the list reads as if it had
// been read first, and a save stores it once.
TEST_F(BatchFaultTest, ANewMemberJoinsAListNotReadYetWithoutReadingIt) {
    const auto songs = label2->objectsForKey("songs");
    const auto first = songs[0];
    const auto second = songs[1];
    auto stored = ctx().insertNewObject("Event");
    stored->setObjectForKey("song", first);
    ASSERT_TRUE(ctx().save());
    auto later = reopen();
    auto& c = *later->viewContext();
    auto song = c.existingObjectWithID(first->objectID()).value();
    auto other = c.existingObjectWithID(second->objectID()).value();

    const std::uint64_t before = later->store().statementCount();
    auto added = c.insertNewObject("Event");
    added->setObjectForKey("song", song);
    added->setObjectForKey("song", song);  // twice: still one member
    auto moved = c.insertNewObject("Event");
    moved->setObjectForKey("song", song);
    moved->setObjectForKey("song", other);  // leaves the first list
    auto dropped = c.insertNewObject("Event");
    dropped->setObjectForKey("song", song);
    c.deleteObject(dropped);
    EXPECT_EQ(later->store().statementCount(), before);

    EXPECT_EQ(song->objectIDsForKey("events"),
              (std::vector<ObjectID>{stored->objectID(), added->objectID()}));
    EXPECT_EQ(other->objectIDsForKey("events"), std::vector<ObjectID>{moved->objectID()});
    ASSERT_TRUE(c.save());

    auto reread = reopen();
    auto& r = *reread->viewContext();
    EXPECT_EQ(r.existingObjectWithID(first->objectID()).value()->countForKey("events"), 2u);
    EXPECT_EQ(r.existingObjectWithID(second->objectID()).value()->countForKey("events"), 1u);
    EXPECT_EQ(*r.countForFetchRequest(FetchRequest("Event")), 3u);
}

// The list's owner may itself be a fault: it takes the new member without its
// row being read, and fetches in the same context still find it by its stored
// values, by an indexed date (whose index of pending objects may be built
// before the fault joins it) as well as by any other value.
TEST_F(BatchFaultTest, AFaultTakesANewMemberUnreadAndIsStillFoundByItsValues) {
    const auto ids = label2->objectIDsForKey("songs");
    ctx().objectWithID(ids[3])->setValueForKey("created", Date(1000));
    ASSERT_TRUE(ctx().save());
    auto later = reopen();
    auto& c = *later->viewContext();
    auto dated = c.objectWithID(ids[3]);
    auto named = c.objectWithID(ids[4]);
    ASSERT_TRUE(dated->isFault());
    FetchRequest byDate("Song");
    byDate.predicate = Predicate::equals("created", Date(1000));
    FetchRequest byName("Song");
    byName.predicate = Predicate::equals("name", "Song 4");

    const std::uint64_t before = later->store().statementCount();
    c.insertNewObject("Event")->setObjectForKey("song", named);
    EXPECT_EQ(later->store().statementCount(), before);
    EXPECT_TRUE(named->isFault());
    FetchRequest byOtherDate("Song");
    byOtherDate.predicate = Predicate::equals("created", Date(2000));
    ASSERT_TRUE(c.executeFetchRequest(byOtherDate).value().empty());  // builds the pending date index

    c.insertNewObject("Event")->setObjectForKey("song", dated);
    EXPECT_TRUE(dated->isFault());
    EXPECT_EQ(c.executeFetchRequest(byDate).value(), std::vector{dated});
    EXPECT_EQ(c.countForFetchRequest(byDate).value(), 1u);
    EXPECT_EQ(c.fetchObjectIDs(byName).value(), std::vector<ObjectID>{ids[4]});
    EXPECT_EQ(named->stringForKey("name"), "Song 4");
    EXPECT_EQ(dated->countForKey("events"), 1u);
    ASSERT_TRUE(c.save());

    auto reread = reopen();
    auto& r = *reread->viewContext();
    EXPECT_EQ(r.existingObjectWithID(ids[3]).value()->countForKey("events"), 1u);
    EXPECT_EQ(r.existingObjectWithID(ids[4]).value()->stringForKey("name"), "Song 4");
}

TEST_F(BatchFaultTest, AnIdWithoutARowStaysAFault) {
    const auto some = label2->objectIDsForKey("songs");
    const ObjectID gone(some.front().entity(), 999999);
    const auto objects = ctx().objectsWithIDs({some[0], gone, ObjectID(), some[1]});
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_FALSE(objects[0]->isFault());
    EXPECT_TRUE(objects[1]->isFault());
    EXPECT_EQ(objects[2], nullptr);
    EXPECT_TRUE(objects[1]->isNil("name"));
    EXPECT_EQ(objects[3]->stringForKey("name"), "Song 1");
}

}  // namespace
}  // namespace tickora::testing
