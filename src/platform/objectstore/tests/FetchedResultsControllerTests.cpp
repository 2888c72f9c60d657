#include "TestModel.h"
#include "platform/objectstore/FetchedResultsController.h"

namespace tickora::testing {
namespace {

struct Recorder : FetchedResultsController::Delegate {
    using Type = FetchedResultsController::ChangeType;
    struct Change {
        std::string name;
        Type type;
        std::optional<IndexPath> at, to;
    };
    void controllerWillChangeContent(FetchedResultsController&) override { ++will; }
    void didChangeSection(FetchedResultsController&, const FetchedResultsController::SectionInfo& s,
                          std::size_t index, Type type) override {
        sections.push_back({s.name, type, IndexPath{index, 0}, std::nullopt});
    }
    void didChangeObject(FetchedResultsController&, const std::shared_ptr<ManagedObject>& o,
                         std::optional<IndexPath> at, Type type, std::optional<IndexPath> to) override {
        objects.push_back({o->stringForKey("name"), type, at, to});
    }
    void controllerDidChangeContent(FetchedResultsController&) override { ++did; }
    int will = 0, did = 0;
    std::vector<Change> sections, objects;
};

class FrcTest : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        for (const char* n : {"Apple", "Cherry", "Damson"}) song(view(), n);
        ASSERT_TRUE(view().save());
        FetchRequest r("Song");
        r.sortDescriptors = {SortDescriptor::by("name")};
        frc = std::make_unique<FetchedResultsController>(r, container->viewContext(), "flag");
        ASSERT_TRUE(frc->performFetch());
        frc->setDelegate(&recorder);
    }
    void inBackground(std::function<void(ManagedObjectContext&)> job) {
        container->performBackgroundTask(std::move(job));
        settle();
    }
    std::shared_ptr<ManagedObject> named(ManagedObjectContext& ctx, const std::string& name) {
        FetchRequest r("Song");
        r.predicate = Predicate::equals("name", name);
        return ctx.executeFetchRequest(r)->front();
    }
    Recorder recorder;
    std::unique_ptr<FetchedResultsController> frc;
};

TEST_F(FrcTest, BackgroundInsertArrivesAsOneInsertAtItsIndexPath) {
    inBackground([this](ManagedObjectContext& ctx) {
        song(ctx, "Banana");
        EXPECT_TRUE(ctx.save());
    });
    ASSERT_EQ(recorder.objects.size(), 1u);
    EXPECT_EQ(recorder.objects[0].name, "Banana");
    EXPECT_EQ(recorder.objects[0].type, Recorder::Type::Insert);
    EXPECT_EQ(recorder.objects[0].to, (IndexPath{0, 1}));
    EXPECT_EQ(recorder.will, 1);
    EXPECT_EQ(recorder.did, 1);
    EXPECT_EQ(frc->objectAtIndexPath({0, 1})->stringForKey("name"), "Banana");
}

TEST_F(FrcTest, UpdatesMovesDeletesAndSections) {
    inBackground([this](ManagedObjectContext& ctx) {
        named(ctx, "Apple")->setValueForKey("name", "Elder");  // moves to the end
        named(ctx, "Cherry")->setValueForKey("tempo", 1);      // stays: an update
        ctx.deleteObject(named(ctx, "Damson"));
        EXPECT_TRUE(ctx.save());
    });
    ASSERT_EQ(recorder.objects.size(), 3u);
    EXPECT_EQ(recorder.objects[0].type, Recorder::Type::Delete);
    EXPECT_EQ(recorder.objects[0].at, (IndexPath{0, 2}));
    EXPECT_EQ(recorder.objects[1].name, "Cherry");
    EXPECT_EQ(recorder.objects[1].type, Recorder::Type::Move);  // its row changed as Apple left the front
    EXPECT_EQ(recorder.objects[2].name, "Elder");
    EXPECT_EQ(recorder.objects[2].type, Recorder::Type::Move);
    EXPECT_EQ(recorder.objects[2].at, (IndexPath{0, 0}));
    EXPECT_EQ(recorder.objects[2].to, (IndexPath{0, 1}));

    // A local edit in the view context that opens a new section.
    recorder = {};
    named(view(), "Elder")->setValueForKey("flag", true);
    mainQueue->runPending();
    ASSERT_EQ(recorder.sections.size(), 1u);
    EXPECT_EQ(recorder.sections[0].type, Recorder::Type::Insert);
    EXPECT_EQ(frc->sections().size(), 2u);
    EXPECT_EQ(frc->sections()[1].name, "1");
    ASSERT_EQ(recorder.objects.size(), 1u);
    EXPECT_EQ(recorder.objects[0].to, (IndexPath{1, 0}));
}

}  // namespace
}  // namespace tickora::testing

namespace tickora::testing {
namespace {

// A section name met again after another one fails the fetch only when asked
// to (the practice log's day keys); otherwise it starts another section.
TEST_F(StoreTest, OrderedSectionsAreRequiredOnlyWhenAsked) {
    for (const char* n : {"Apple", "Cherry", "Damson"}) song(view(), n);
    ASSERT_TRUE(view().save());
    FetchRequest r("Song");
    r.sortDescriptors = {SortDescriptor::by("name")};
    FetchedResultsController byName(r, container->viewContext(), "name");
    byName.setRequiresOrderedSections(true);
    EXPECT_TRUE(byName.performFetch());
    EXPECT_EQ(byName.sections().size(), 3u);

    song(view(), "Banana")->setValueForKey("flag", true);
    ASSERT_TRUE(view().save());
    // Sorted by name, grouped by flag: false, true, false.
    FetchedResultsController byFlag(r, container->viewContext(), "flag");
    ASSERT_TRUE(byFlag.performFetch());
    ASSERT_EQ(byFlag.sections().size(), 3u);
    byFlag.setRequiresOrderedSections(true);
    EXPECT_FALSE(byFlag.performFetch());
    EXPECT_EQ(byFlag.sections().size(), 3u) << "a failed fetch keeps what was fetched before";
}

}  // namespace
}  // namespace tickora::testing
