// The background deleter: progress steps, keeping practice time in the trash
// preset, what the loaded items hear, and a failed save that loses nothing.
#include <sqlite3.h>

#include "ManageFixture.h"
#include "library/manage/Deleter.h"
#include "main/state/AppData.h"
#include "platform/Paths.h"
#include "store/PracticeEvent.h"

namespace tickora::testing {
namespace {

// Keeps every call the deleter makes on its progress display, in order: each title shown, each
// fraction reported and the number of dismissals. Tests compare these lists exactly, so one extra
// or missing call fails a check.
class RecordingDisplay : public DeleterProgressDisplay {
  public:
    void show(const std::string& title) override { titles.push_back(title); }
    void setProgress(float fraction) override { fractions.push_back(fraction); }
    void dismiss() override { ++dismissals; }
    std::vector<std::string> titles;
    std::vector<float> fractions;
    int dismissals = 0;
};

// Each test gets a new RecordingDisplay installed as the Deleter's progress display, which is set
// statically. TearDown removes it again, so a later test never reports into this test's display.
class DeleterTest : public ManageFixture {
  protected:
    void SetUp() override {
        ManageFixture::SetUp();
        display = std::make_shared<RecordingDisplay>();
        Deleter::setProgressDisplay(display);
    }
    void TearDown() override {
        Deleter::setProgressDisplay(nullptr);
        ManageFixture::TearDown();
    }
    // Makes a library preset with `events` practice events of `seconds` each, time-stamped one
    // second apart from the fixed clock. For example, presetWithEvents("Loaded", 2, 30) carries 2
    // × 30 = 60 seconds of practice time.
    std::shared_ptr<Preset> presetWithEvents(const std::string& name, int events, int seconds) {
        auto p = preset(name);
        for (int i = 0; i < events; ++i)
            PracticeEvent::savePracticeEventWithPreset(*p, std::nullopt, 100, seconds,
                                                       Date::fromTimeIntervalSince1970(kFixedNow1970 + i));
        return p;
    }
    // Runs the deletion to its end; returns the completion's text.
    std::optional<std::string> runToEnd(const std::function<void(Deleter&, Deleter::Completion)>& start) {
        // Stays empty if the completion never runs, so a caller can tell a missing completion from
        // one that carried text.
        std::optional<std::string> text;
        auto deleter = Deleter::create();
        // The completion must run on the main thread. It adds "completion" to the same list the
        // notices write to, so a test can check where it falls among the notifications.
        start(*deleter, [&](const std::string& t) {
            EXPECT_TRUE(isMainThread());
            order.push_back("completion");
            text = t;
        });
        // The deletion runs in the background; text is read only after settle() has let the queued
        // work finish.
        settle();
        return text;
    }
    // Counts the three deletion notices. order refers to this counter's list, so notices and
    // completions land in one sequence.
    PostCounter notices{{kNC_loadedSetlistWasDeleted, kNC_loadedPresetWasDeleted, kNC_SetlistsWereDeleted}};
    std::vector<std::string>& order = notices.order;
    std::shared_ptr<RecordingDisplay> display;
};

// The step is the count divided by 100, rounded down, but never below 1. So 199 gives 1, 250 gives
// 2 and 12345 gives 123, and 0 still gives 1, so the step is never zero.
TEST(DeleterStep, OneHundredthOfTheCountAtLeastOne) {
    const std::pair<std::size_t, std::int64_t> cases[] = {{0, 1},   {1, 1},   {99, 1},   {199, 1},
                                                          {200, 2}, {250, 2}, {1000, 10}, {12345, 123}};
    for (const auto& [n, step] : cases) EXPECT_EQ(Deleter::progressStep(n), step) << n;
}

TEST_F(DeleterTest, KeepingEventsFillsTheTrashAndTheLoadedPresetHearsOnTheMainQueue) {
    auto loaded = presetWithEvents("Loaded", 2, 30);
    auto other = presetWithEvents("Other", 1, 45);
    auto kept = preset("Kept");
    ASSERT_TRUE(view->save());
    // Both a preset and a playlist are loaded, so the test can show that deleting presets clears
    // only the preset ID.
    CurrentlyLoadedCoreDataItems::shared().setCurrentlyLoadedPresetObjectID(loaded->objectID());
    CurrentlyLoadedCoreDataItems::shared().setCurrentlyLoadedSetlistObjectID(playlist()->objectID());
    ASSERT_TRUE(view->save());
    // The notice reaches its observers on the main queue.
    auto onMain = observe(kNC_loadedPresetWasDeleted, [](const Notification&) { EXPECT_TRUE(isMainThread()); });

    // Both flags are set here. The display shows a title, and the deleted presets' practice events
    // end up in the trash preset.
    const auto text = runToEnd([&](Deleter& d, Deleter::Completion done) {
        d.deletePresetsWithIDs({loaded->objectID(), other->objectID()}, true, true, std::move(done));
    });
    EXPECT_EQ(text, "Delete Complete");
    EXPECT_FALSE(CurrentlyLoadedCoreDataItems::shared().currentlyLoadedPresetObjectID());
    EXPECT_TRUE(CurrentlyLoadedCoreDataItems::shared().currentlyLoadedSetlistObjectID());
    // No loadedSetlistWasDeleted appears because the playlist stays loaded. SetlistsWereDeleted
    // comes only after the completion.
    EXPECT_EQ(order, (std::vector<std::string>{kNC_loadedPresetWasDeleted, "completion", kNC_SetlistsWereDeleted}));
    EXPECT_TRUE(logged("*** DELETING CURRENTLY LOADED PRESET"));

    auto trash = Preset::getTrashPresetInMoc(*view);
    ASSERT_TRUE(trash);
    EXPECT_EQ(trash->name(), "\U0001F5D1");
    EXPECT_EQ(trash->notes().size(), 279u);
    // The trash holds 2 events from Loaded and 1 from Other.
    EXPECT_EQ(trash->practiceEventsCount(), 3u);
    // 2 × 30 + 1 × 45 = 105 seconds.
    EXPECT_EQ(trash->statsTotalTimeValue(), 105);
    EXPECT_FALSE(Preset::getNonePlaylistPresetWithName(std::string("Loaded"), *view));
    EXPECT_TRUE(Preset::getNonePlaylistPresetWithName(std::string("Kept"), *view));
    (void)kept;
    // The title counts both IDs. It is shown once and dismissed once.
    EXPECT_EQ(display->titles, (std::vector<std::string>{"Deleting 2 items"}));
    EXPECT_EQ(display->dismissals, 1);
}

TEST_F(DeleterTest, PlaylistsMoveTheirCopiesEventsAndLetTheLoadedPlaylistGo) {
    auto gig = playlist();
    // The preset behind the playlist item holds the only practice event. That event's 60 seconds
    // is what the trash receives.
    auto copy = item(gig, "Song")->preset();
    PracticeEvent::savePracticeEventWithPreset(*copy, std::string("Gig"), 90, 60,
                                               Date::fromTimeIntervalSince1970(kFixedNow1970));
    ASSERT_TRUE(view->save());
    CurrentlyLoadedCoreDataItems::shared().setCurrentlyLoadedSetlistObjectID(gig->objectID());
    const auto text = runToEnd([&](Deleter& d, Deleter::Completion done) {
        d.deletePlaylistsWithIDs({gig->objectID()}, false, true, std::move(done));
    });
    EXPECT_EQ(text, "Delete Complete");
    EXPECT_FALSE(CurrentlyLoadedCoreDataItems::shared().currentlyLoadedSetlistObjectID());
    // No preset is loaded at all, so that notice goes out too.
    EXPECT_EQ(order, (std::vector<std::string>{kNC_loadedSetlistWasDeleted, kNC_loadedPresetWasDeleted, "completion",
                                               kNC_SetlistsWereDeleted}));
    EXPECT_EQ(Preset::getTrashPresetInMoc(*view)->statsTotalTimeValue(), 60);
    EXPECT_TRUE(Setlist::getAllSetlistsInManagedObjectContext(*view).empty());
    EXPECT_TRUE(display->titles.empty()) << "progress was not asked for";
}

// No IDs at all: the completion still runs with the success text. The loaded preset is not
// deleted, so its notice stays silent. No playlist is loaded, so loadedSetlistWasDeleted goes out.
TEST_F(DeleterTest, EmptyListStillCompletesWithoutShowingProgress) {
    CurrentlyLoadedCoreDataItems::shared().setCurrentlyLoadedPresetObjectID(preset("Loaded")->objectID());
    const auto text = runToEnd([](Deleter& d, Deleter::Completion done) {
        d.deletePresetsWithIDs({}, true, false, std::move(done));
    });
    EXPECT_EQ(text, "Delete Complete");
    EXPECT_TRUE(display->titles.empty());
    EXPECT_EQ(order, (std::vector<std::string>{kNC_loadedSetlistWasDeleted, "completion", kNC_SetlistsWereDeleted}));
}

TEST_F(DeleterTest, ProgressShowsAfterTheFirstStepAndFollowsEveryStep) {
    auto anchor = preset("Anchor");
    ASSERT_TRUE(view->save());
    // IDs that resolve to nothing are logged, passed over, and still counted.
    std::vector<ObjectID> ids;
    // Each ID uses the anchor's entity with a row number from 900000 upward, and the store has no
    // such rows.
    for (int i = 0; i < 150; ++i) ids.emplace_back(anchor->objectID().entity(), 900000 + i);
    auto deleter = Deleter::create();
    // No completion is passed, so the test checks the deleter's own state afterward.
    deleter->deletePresetsWithIDs(ids, true, false, {});
    settle();
    EXPECT_EQ(display->titles, (std::vector<std::string>{"Deleting 150 items"}));
    // 150 items give a step of 1. The first step shows the title, and each of the other 149 steps
    // reports a fraction, ending at 1.0.
    ASSERT_EQ(display->fractions.size(), 149u);
    EXPECT_FLOAT_EQ(display->fractions.back(), 1.0f);
    EXPECT_EQ(deleter->totalCount(), 150);
    EXPECT_TRUE(logged("Couldn't retrieve preset from objectID"));
    // The list of IDs is emptied, but it is still present.
    EXPECT_TRUE(deleter->objectIDsToDelete() && deleter->objectIDsToDelete()->empty());
}

TEST_F(DeleterTest, FailedSaveKeepsTheLoadedIDsAndReportsTheError) {
    auto loaded = preset("Loaded");
    ASSERT_TRUE(view->save());
    CurrentlyLoadedCoreDataItems::shared().setCurrentlyLoadedPresetObjectID(loaded->objectID());
    sqlite3* db = nullptr;
    // Opens the store's SQLite file directly to add a trigger. From then on, any DELETE on the
    // Preset table aborts with the message "refused", so the deleter's save fails.
    ASSERT_EQ(sqlite3_open((Paths::applicationSupport() / "Tickora.sqlite").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TRIGGER refuse BEFORE DELETE ON Preset BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    const auto text = runToEnd([&](Deleter& d, Deleter::Completion done) {
        d.deletePresetsWithIDs({loaded->objectID()}, false, false, std::move(done));
    });
    ASSERT_TRUE(text);
    // On failure, the completion text is the error and not the success text. It must contain the
    // trigger's message.
    EXPECT_NE(*text, "Delete Complete");
    EXPECT_NE(text->find("refused"), std::string::npos) << *text;
    // Nothing is lost: the loaded ID stays, neither loaded-item notice is sent, and the preset can
    // still be found after the failed save.
    EXPECT_EQ(CurrentlyLoadedCoreDataItems::shared().currentlyLoadedPresetObjectID(), loaded->objectID());
    EXPECT_EQ(notices.count(kNC_loadedPresetWasDeleted), 0u);
    EXPECT_EQ(notices.count(kNC_loadedSetlistWasDeleted), 0u);
    EXPECT_TRUE(Preset::getNonePlaylistPresetWithName(std::string("Loaded"), *view));
}

}  // namespace
}  // namespace tickora::testing
