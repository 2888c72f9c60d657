/*
 * Tests for the generated entity classes, each run against a fresh store through the shared
 * manager's view context. relaunch() waits for queued work, drops the shared manager and opens a
 * new one. Values and relationships are therefore checked as the store kept them, not as objects
 * held in memory. The tests cover entity names, the class-level fetch helpers, the stored width of
 * each typed accessor, and how presets, metronomes, tags, events and playlist items link and
 * cascade on delete.
 */
#include "StoreFixture.h"
#include "store/GoalRecord.h"
#include "store/Metronome.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "store/Tag.h"
#include "store/TagForPlaylists.h"

namespace tickora::testing {
namespace {

class EntityTest : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        view = CoreDataManager::sharedManager().viewContext();
    }
    // The store as a new launch would see it.
    std::shared_ptr<ManagedObjectContext> relaunch() {
        settle();
        CoreDataManager::resetSharedManagerForTesting();
        return CoreDataManager::sharedManager().viewContext();
    }
    std::shared_ptr<ManagedObjectContext> view;
};

// Inserting by each entity name yields an object of the shared base class TickoraManagedObject.
TEST_F(EntityTest, EntityNamesAreTheClassNames) {
    EXPECT_EQ(PracticeEvent::entityName(), "PracticeEvent");
    EXPECT_EQ(GoalRecord::entityName(), "GoalRecord");
    EXPECT_EQ(TagForPlaylists::fetchRequest().entityName, "TagForPlaylists");
    for (const char* name : {"Preset", "Metronome", "Setlist", "SetlistSong", "Tag", "TagForPlaylists",
                             "PracticeEvent", "GoalRecord"})
        EXPECT_TRUE(dynamic_cast<TickoraManagedObject*>(view->insertNewObject(name).get())) << name;
}

// Limits of 0 and -1 both return every match. With a limit of 1 and tagName descending, the one
// result is T2. A predicate on a key the entity lacks makes the fetch fail. The result is then an
// empty optional, not an empty list, and one "Error loading" line naming the predicate is logged.
TEST_F(EntityTest, ClassFetchesHonourLimitAndReportFailureAsNothing) {
    for (int i = 0; i < 3; ++i)
        Tag::newInstanceInManagedObjectContext(*view)->setTagName("T" + std::to_string(i));
    const std::vector<SortDescriptor> byName{SortDescriptor::by("tagName", false)};
    for (std::int64_t limit : {0, -1})
        EXPECT_EQ(Tag::allInstancesWithPredicate(std::nullopt, byName, limit, *view)->size(), 3u);
    auto one = Tag::allInstancesWithPredicate(std::nullopt, byName, 1, *view);
    ASSERT_EQ(one->size(), 1u);
    EXPECT_EQ(one->front()->tagName(), "T2");
    EXPECT_EQ(Tag::allInstancesWithPredicate(Predicate::equals("tagName", "T1"), *view)->size(), 1u);
    EXPECT_EQ(Tag::allInstancesInManagedObjectContext(*view)->size(), 3u);

    EXPECT_FALSE(Tag::allInstancesWithPredicate(Predicate::equals("noSuchKey", 1), *view).has_value());
    EXPECT_EQ(linesStartingWith("Error loading noSuchKey == 1: ").size(), 1u);
}

// Each value is read back after a save and a relaunch. The type, stored in 16 bits, turns 65537
// into 1 (65537 − 65536). 65535, a negative bpm, a date before 1970 and an owner type above the
// signed 32-bit range, 4000000000, all survive unchanged.
TEST_F(EntityTest, TypedAccessorsKeepTheirWidths) {
    auto p = Preset::newInstanceInManagedObjectContext(*view);
    p->setTempoValue(120);
    p->setTypeValue(65537);  // stored as a 16-bit number
    p->setMetronomeWithLongestPatternValue(65535);
    p->setSecondsInLongestPatternValue(1.5f);
    p->setCreatedBySetlistValue(true);
    p->setDateCreated(Date::fromTimeIntervalSince1970(-1));
    p->setTranscribeData(Data{1, 2});
    auto e = PracticeEvent::newInstanceInManagedObjectContext(*view);
    e->setBpmValue(-3);
    e->setSecondsValue(100000);
    auto g = GoalRecord::newInstanceInManagedObjectContext(*view);
    g->setOwnerTypeValue(4000000000u);
    g->setDayGoalFractionCompleteValue(0.25f);
    auto m = Metronome::newInstanceInManagedObjectContext(*view);
    // A new Metronome starts with the model's defaults: volume 100, pan 50 and no swing type.
    EXPECT_EQ(m->countMainVolumeLevelValue(), 100);  // model defaults of a new line
    EXPECT_EQ(m->countMainPanAValue(), 50);
    EXPECT_TRUE(m->swingType().isNull());
    m->setSounds(Value(Array{Array{0, 0, 50}, Array{10, 100, 50}}));
    ASSERT_TRUE(view->save());

    auto again = relaunch();
    auto p2 = Preset::allInstancesInManagedObjectContext(*again)->front();
    EXPECT_EQ(p2->tempoValue(), 120);
    EXPECT_EQ(p2->typeValue(), 1);
    EXPECT_EQ(p2->metronomeWithLongestPatternValue(), 65535);
    EXPECT_EQ(p2->secondsInLongestPatternValue(), 1.5f);
    EXPECT_TRUE(p2->createdBySetlistValue());
    EXPECT_FALSE(p2->archivedValue());  // no value reads as NO
    // The raw attribute stays null even though the typed reader gives false.
    EXPECT_TRUE(p2->archived().isNull());
    EXPECT_EQ(p2->dateCreated()->timeIntervalSince1970(), -1);
    EXPECT_EQ(p2->transcribeData(), (Data{1, 2}));
    auto e2 = PracticeEvent::allInstancesInManagedObjectContext(*again)->front();
    EXPECT_EQ(e2->bpmValue(), -3);
    EXPECT_EQ(e2->secondsValue(), 100000);
    auto g2 = GoalRecord::allInstancesInManagedObjectContext(*again)->front();
    EXPECT_EQ(g2->ownerTypeValue(), 4000000000u);
    EXPECT_EQ(g2->dayGoalFractionCompleteValue(), 0.25f);
    // Nested arrays survive the round trip: the second row's first entry reads back as 10.
    EXPECT_EQ(Metronome::allInstancesInManagedObjectContext(*again)->front()->sounds().at(1).at(0),
              Value(10));
}

// Builds a master preset with two metronomes, a tag and two events. It also builds a labelled
// playlist whose item holds its own copy of the master and names the master as its original. After
// relaunch, the metronomes keep their order and each inverse relationship reports one member.
TEST_F(EntityTest, PresetLinesLabelsEventsAndPlaylistItemsHangTogether) {
    auto master = Preset::newInstanceInManagedObjectContext(*view);
    master->setName("Master");
    for (int top : {3, 7}) {
        auto line = Metronome::newInstanceInManagedObjectContext(*view);
        line->setTimeSignatureTopValue(static_cast<std::int16_t>(top));
        master->addMetronomesObject(line);
    }
    auto star = Tag::newInstanceInManagedObjectContext(*view);
    star->setTagName("⭐️");
    master->addPresetHasTagsObject(star);
    for (int s : {30, 45}) {
        auto e = PracticeEvent::newInstanceInManagedObjectContext(*view);
        e->setSecondsValue(s);
        e->setPreset(master);
    }
    auto playlist = Setlist::newInstanceInManagedObjectContext(*view);
    auto live = TagForPlaylists::newInstanceInManagedObjectContext(*view);
    playlist->addPlaylistHasTagsObject(live);
    auto item = SetlistSong::newInstanceInManagedObjectContext(*view);
    auto copy = Preset::newInstanceInManagedObjectContext(*view);
    copy->setName("Master");
    item->setPreset(copy);
    item->setOriginalPreset(master);
    playlist->addSetlistSongsObject(item);
    ASSERT_TRUE(view->save());

    auto ctx = relaunch();
    // Two presets are named Master. Requiring no songInSetlists picks the master, since the copy
    // belongs to the playlist item.
    auto m = Preset::allInstancesWithPredicate(
                 Predicate::equals("name", "Master") && Predicate::isNil("songInSetlists"), *ctx)
                 ->front();
    ASSERT_EQ(m->metronomesCount(), 2u);
    EXPECT_EQ(m->metronomes()[0]->timeSignatureTopValue(), 3);
    EXPECT_EQ(m->metronomes()[1]->preset(), m);
    EXPECT_EQ(m->presetHasTags().front()->tagHasPresetsCount(), 1u);
    EXPECT_EQ(m->presetWasMasterForSetlistSongCount(), 1u);
    FetchRequest events = PracticeEvent::fetchRequest();
    events.predicate = Predicate::equals("preset", m);
    // Events are counted by a fetch on their preset, not through a relationship on the master.
    EXPECT_EQ(*ctx->countForFetchRequest(events), 2u);

    // Deleting the playlist takes its items and their own copies, not the master.
    auto pl = Setlist::allInstancesInManagedObjectContext(*ctx)->front();
    EXPECT_EQ(pl->setlistSongs().front()->preset()->songInSetlists(), pl->setlistSongs().front());
    ctx->deleteObject(pl);
    ASSERT_TRUE(ctx->save());
    // Only the master remains. Its count of items it was master for drops to 0, and the playlist
    // label survives with no playlists.
    EXPECT_EQ(Preset::allInstancesInManagedObjectContext(*ctx)->size(), 1u);
    EXPECT_EQ(m->presetWasMasterForSetlistSongCount(), 0u);
    EXPECT_EQ(TagForPlaylists::allInstancesInManagedObjectContext(*ctx)->front()->tagHasPlaylistsCount(), 0u);
}

}  // namespace
}  // namespace tickora::testing
