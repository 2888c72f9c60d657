/*
 * Checks how a FetchedResultsController reports changes to its delegate and how it reads long
 * lists. Recorder keeps every delegate callback in order. FrcTest saves three songs, fetches them
 * sorted by name and sectioned by flag, and attaches the recorder only afterwards, so the initial
 * fetch is not recorded. Changes come either from a background save followed by settle(), or from
 * an edit in the view context followed by running the main queue or processPendingChanges.
 * LongListTest reopens a saved store so that no row has been read yet, and counts SQL statements
 * to show when rows are read.
 */
#include <map>

#include "TestModel.h"
#include "platform/objectstore/FetchedResultsController.h"
#include "platform/objectstore/SqliteStore.h"

namespace tickora::testing {
namespace {

// will and did count the calls that bracket each change report. sections stores a section change
// as IndexPath{index, 0}, and objects keeps each object's name with its old and new index paths.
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
        sections.push_back({s.name, type, IndexPath{static_cast<int>(index), 0}, std::nullopt});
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
        // Three songs saved with no flag set; they form a single section in that name order.
        for (const char* n : {"Apple", "Cherry", "Damson"}) song(view(), n);
        ASSERT_TRUE(view().save());
        FetchRequest r("Song");
        r.sortDescriptors = {SortDescriptor::by("name")};
        frc = std::make_unique<FetchedResultsController>(r, container->viewContext(), "flag");
        ASSERT_TRUE(frc->performFetch());
        // The delegate is attached after performFetch, so the recorder sees only later changes.
        frc->setDelegate(&recorder);
    }
    // Runs the job in a new background context, then calls settle() before the test reads the
    // recorder.
    void inBackground(std::function<void(ManagedObjectContext&)> job) {
        container->performBackgroundTask(std::move(job));
        settle();
    }
    // front() relies on a song with this name existing in ctx.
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
    // Banana sorts between Apple and Cherry, so it is inserted at row 1 of section 0.
    EXPECT_EQ(recorder.objects[0].to, (IndexPath{0, 1}));
    EXPECT_EQ(recorder.will, 1);
    EXPECT_EQ(recorder.did, 1);
    EXPECT_EQ(frc->objectAtIndexPath({0, 1})->stringForKey("name"), "Banana");
}

// A list fetched after a save, before its merge came round, already holds the
// new object: the merge tells its delegate nothing, and the older list an insert.
TEST_F(FrcTest, MergedInsertsAlreadyListedChangeNothing) {
    // The save completes at once, but settle() is not called until the later controller has
    // fetched, so its fetch reads Banana from the saved rows.
    auto background = container->newBackgroundContext();
    background->performAndWait([&] {
        song(*background, "Banana");
        EXPECT_TRUE(background->save());
    });
    FetchRequest r("Song");
    r.sortDescriptors = {SortDescriptor::by("name")};
    FetchedResultsController later(r, container->viewContext(), "flag");
    ASSERT_TRUE(later.performFetch());
    Recorder laterRecorder;
    later.setDelegate(&laterRecorder);
    settle();
    // The merge finds Banana already in the later list, so that delegate gets no change report,
    // while the first list reports one insert.
    EXPECT_EQ(laterRecorder.will, 0);
    EXPECT_EQ(later.numberOfFetchedObjects(), 4u);
    ASSERT_EQ(recorder.objects.size(), 1u);
    EXPECT_EQ(recorder.objects[0].type, Recorder::Type::Insert);
}

TEST_F(FrcTest, UpdatesMovesDeletesAndSections) {
    inBackground([this](ManagedObjectContext& ctx) {
        named(ctx, "Apple")->setValueForKey("name", "Elder");  // moves to the end
        named(ctx, "Cherry")->setValueForKey("tempo", 1);      // stays: an update
        ctx.deleteObject(named(ctx, "Damson"));
        EXPECT_TRUE(ctx.save());
    });
    // The delete comes first, then the moves: Damson leaves row 2, Cherry goes from row 1 to row
    // 0, and Elder, formerly Apple, goes from row 0 to row 1 after Cherry.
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
    // A true flag files Elder under a section named "1", which did not exist yet, so one section
    // insert follows, and Elder lands at {1, 0}.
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
    // Every name is its own section and sorted names never repeat, so requiring ordered sections
    // still passes, with three sections.
    FetchedResultsController byName(r, container->viewContext(), "name");
    byName.setRequiresOrderedSections(true);
    EXPECT_TRUE(byName.performFetch());
    EXPECT_EQ(byName.sections().size(), 3u);

    // Banana sorts between Apple and Cherry with its flag set, so it splits the false rows into
    // two runs.
    song(view(), "Banana")->setValueForKey("flag", true);
    ASSERT_TRUE(view().save());
    // Sorted by name, grouped by flag: false, true, false.
    FetchedResultsController byFlag(r, container->viewContext(), "flag");
    ASSERT_TRUE(byFlag.performFetch());
    ASSERT_EQ(byFlag.sections().size(), 3u);
    byFlag.setRequiresOrderedSections(true);
    // The false section comes back after the true one, so the required order fails the fetch.
    EXPECT_FALSE(byFlag.performFetch());
    EXPECT_EQ(byFlag.sections().size(), 3u) << "a failed fetch keeps what was fetched before";
}

}  // namespace
}  // namespace tickora::testing

namespace tickora::testing {
namespace {

// A long list: one query for the IDs and section names, one per batch of rows
// when first shown, none for rows already read. Unsaved inserts, changes and
// deletions take their places as in a fetch, and a section kept by a caller
// still reads what it was fetched with after the list changed.
class LongListTest : public StoreTest {
  protected:
    // 100 songs with tempos 60, 61 and 62 by i % 3, giving sections of 34, 33 and 33 songs.
    static constexpr int kSongs = 100;
    void SetUp() override {
        StoreTest::SetUp();
        for (int i = 0; i < kSongs; ++i) song(view(), "Song " + std::to_string(i), 60 + i % 3);
        ASSERT_TRUE(view().save());
        again = reopen();  // nothing read yet
    }
    std::uint64_t queries() const { return again->store().statementCount(); }
    // Writes section:name for every object in section order. fetched builds the same strings from
    // a plain fetch, reading the section key as an integer, so the two lists can be compared
    // directly.
    std::vector<std::string> listed(const FetchedResultsController& frc) {
        std::vector<std::string> out;
        for (const auto& section : frc.sections())
            for (const auto& o : section.objects) out.push_back(section.name + ":" + o->stringForKey("name"));
        return out;
    }
    std::vector<std::string> fetched(ManagedObjectContext& ctx, const FetchRequest& r, const std::string& section) {
        std::vector<std::string> out;
        const auto objects = ctx.executeFetchRequest(r);
        for (const auto& o : *objects)
            out.push_back(std::to_string(o->valueForKey(section).toInt()) + ":" + o->stringForKey("name"));
        return out;
    }
    std::unique_ptr<PersistentContainer> again;
};

TEST_F(LongListTest, ObjectsAreReadABatchAtATimeWhenAskedFor) {
    FetchRequest r("Song");
    // localizedStandard orders names numerically, so section 0 (tempo 60) runs Song 0, Song 3,
    // Song 6 and so on up to Song 99.
    r.sortDescriptors = {SortDescriptor::by("tempo"), SortDescriptor::localizedStandard("name")};
    FetchedResultsController frc(r, again->viewContext(), "tempo");
    std::uint64_t before = queries();
    ASSERT_TRUE(frc.performFetch());
    EXPECT_EQ(queries() - before, 1u);
    ASSERT_EQ(frc.sections().size(), 3u);
    EXPECT_EQ(frc.sections()[1].name, "61");
    EXPECT_EQ(frc.numberOfFetchedObjects(), std::size_t(kSongs));

    before = queries();
    EXPECT_EQ(frc.objectAtIndexPath({0, 1})->stringForKey("name"), "Song 3");  // "Song 3" before "Song 21"
    // Row 20 of section 0 is i = 60, so Song 60; the two rows read here come in one batch.
    EXPECT_EQ(frc.objectAtIndexPath({0, 20})->stringForKey("name"), "Song 60");
    EXPECT_EQ(queries() - before, 1u) << "one batch";
    before = queries();
    // {2, 0} is row 67 of the whole list, with 34 + 33 rows before it; it holds Song 2 and needs
    // another batch.
    EXPECT_EQ(frc.objectAtIndexPath({2, 0})->stringForKey("name"), "Song 2");
    EXPECT_EQ(queries() - before, 1u) << "another batch";
    before = queries();
    EXPECT_EQ(frc.objectAtIndexPath({0, 1}), frc.objectAtIndexPath({0, 1}));
    EXPECT_EQ(queries() - before, 0u) << "rows read are kept";
    // There is no fourth section, and section 0 ends at row 33, so both calls return null.
    EXPECT_EQ(frc.objectAtIndexPath({3, 0}), nullptr);
    EXPECT_EQ(frc.objectAtIndexPath({0, 34}), nullptr);
    EXPECT_EQ(frc.fetchedObjects().all().size(), std::size_t(kSongs));
    EXPECT_EQ(listed(frc), fetched(*again->viewContext(), r, "tempo"));
}

TEST_F(LongListTest, UnsavedEditsTakeTheirPlacesAsInAFetch) {
    ManagedObjectContext& ctx = *again->viewContext();
    FetchRequest r("Song");
    r.sortDescriptors = {SortDescriptor::by("tempo"), SortDescriptor::localizedStandard("name")};
    r.predicate = Predicate::notEquals("name", "Song 99");
    FetchedResultsController frc(r, again->viewContext(), "tempo");
    ASSERT_TRUE(frc.performFetch());
    // A copy of section 0 taken now: 33 songs, since the predicate filters out Song 99.
    const FetchedResultsController::SectionInfo kept = frc.sections()[0];
    auto named = [&](const std::string& name) {
        FetchRequest n("Song");
        n.predicate = Predicate::equals("name", name);
        return ctx.executeFetchRequest(n)->front();
    };
    song(ctx, "Song 15a", 61);                        // inserted inside a section
    song(ctx, "Song 200", 7);                         // opens a section at the front
    named("Song 4")->setValueForKey("tempo", 62);     // moves to another section
    named("Song 0")->setValueForKey("name", "Song 99");  // leaves the list
    ctx.deleteObject(named("Song 50"));
    Recorder recorder;
    // The delegate is attached after the edits but before processPendingChanges, so all five edits
    // arrive in one change report.
    frc.setDelegate(&recorder);
    ctx.processPendingChanges();

    EXPECT_EQ(listed(frc), fetched(ctx, r, "tempo"));
    EXPECT_EQ(frc.sections()[0].name, "7");
    EXPECT_EQ(recorder.will, 1);
    ASSERT_EQ(recorder.sections.size(), 1u);
    EXPECT_EQ(recorder.sections[0].type, Recorder::Type::Insert);
    std::map<Recorder::Type, int> kinds;
    for (const auto& change : recorder.objects) ++kinds[change.type];
    EXPECT_EQ(kinds[Recorder::Type::Insert], 2);
    EXPECT_EQ(kinds[Recorder::Type::Delete], 2);  // the renamed one and the deleted one
    // The one move is Song 4, from the 61 section to the 62 section.
    EXPECT_EQ(kinds[Recorder::Type::Move], 1);

    // The section kept from before still lists what was fetched then.
    ASSERT_EQ(kept.objects.size(), 33u);
    EXPECT_EQ(kept.objects[0]->stringForKey("name"), "Song 99");
    EXPECT_EQ(kept.objects.objectIDAt(33), ObjectID());
}

}  // namespace
}  // namespace tickora::testing
