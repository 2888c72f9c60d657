/*
 * Builds the shared test schema and the StoreTest fixture. Every container made by reopen() opens
 * the same store file in the test's temporary directory, so a reopen sees everything earlier
 * containers saved. SetUp installs a manually run main queue before opening the first container,
 * and settle() alternates draining the global worker queue with running the main queue's pending
 * work, so tasks that post back to the main queue complete.
 */
#include "TestModel.h"

namespace tickora::testing {

// The function-local static is built once, and every fixture and container then shares the same
// finalised model.
std::shared_ptr<const ManagedObjectModel> testModel() {
    static const auto model = [] {
        auto m = std::make_shared<ManagedObjectModel>("Test");
        EntityDescription song("Song");
        song.attribute("name", AttributeType::String, {}, true)
            .attribute("tempo", AttributeType::Integer16)
            .attribute("created", AttributeType::Date, {}, true)
            .attribute("rating", AttributeType::Float)
            .attribute("flag", AttributeType::Boolean, false)
            .attribute("pattern", AttributeType::Transformable)
            .attribute("blob", AttributeType::Binary)
            .toMany("lines", "Line", "song", DeleteRule::Cascade, true)
            .toMany("events", "Event", "song", DeleteRule::Cascade)
            .toMany("labels", "Label", "songs")
            .toOne("item", "Item", "song");
        m->addEntity(std::move(song));
        EntityDescription line("Line");
        line.attribute("index", AttributeType::Integer16).toOne("song", "Song", "lines");
        m->addEntity(std::move(line));
        EntityDescription event("Event");
        event.attribute("seconds", AttributeType::Integer32)
            .attribute("stamp", AttributeType::Date)
            .toOne("song", "Song", "events")
            .index({"song", "stamp"});
        m->addEntity(std::move(event));
        EntityDescription label("Label");
        label.attribute("title", AttributeType::String).toMany("songs", "Song", "labels");
        m->addEntity(std::move(label));
        EntityDescription item("Item");
        item.attribute("note", AttributeType::String).toOne("song", "Song", "item", DeleteRule::Cascade);
        m->addEntity(std::move(item));
        m->finalise();
        return m;
    }();
    return model;
}

void StoreTest::SetUp() {
    // The main queue runs only when settle() asks, which keeps each test's order of events fixed.
    mainQueue = ManualMainQueue::install();
    dir = std::make_unique<TemporaryDirectory>();
    container = reopen();
    ASSERT_TRUE(container->isLoaded());
    // The MergeTests rely on this policy and on automatic merging of background saves into the
    // view context.
    view().setMergePolicy(MergePolicy::MergeByPropertyObjectTrump);
    view().setAutomaticallyMergesChangesFromParent(true);
}

void StoreTest::TearDown() {
    // Queued tasks finish before the container they use is destroyed.
    settle();
    container.reset();
}

std::unique_ptr<PersistentContainer> StoreTest::reopen() {
    auto c = std::make_unique<PersistentContainer>("Test", testModel());
    c->setStoreURL(dir->path() / "Test.sqlite");
    Status status;
    // The callback records the load status; on failure the test fails, but the container is still
    // returned.
    c->loadPersistentStores([&](const Status& s) { status = s; });
    EXPECT_TRUE(status.ok()) << (status.ok() ? "" : status.error().localizedDescription);
    return c;
}

std::shared_ptr<ManagedObject> StoreTest::song(ManagedObjectContext& ctx, const std::string& name,
                                               int tempo) {
    auto s = ctx.insertNewObject("Song");
    s->setValueForKey("name", name);
    s->setValueForKey("tempo", tempo);
    return s;
}

std::vector<std::string> StoreTest::names(const std::vector<std::shared_ptr<ManagedObject>>& objects) {
    std::vector<std::string> out;
    for (const auto& o : objects) out.push_back(o->stringForKey("name"));
    return out;
}

void StoreTest::settle() {
    // Four rounds let work hop between the queues, such as a background save whose merge runs on
    // the main queue; chains longer than that would still be pending afterwards.
    auto& global = static_cast<WorkerQueue&>(DispatchQueue::global());
    for (int i = 0; i < 4; ++i) {
        global.drain();
        mainQueue->runPending();
    }
}

}  // namespace tickora::testing
