/*
 * Tests the shared record of the loaded preset and setlist, the per-line metronome snapshots it
 * publishes, and the remembering of loaded items across a relaunch. SetUp resets the registry and
 * installs store services whose loaded-preset lookup reads the registry back. That is how
 * isCurrentlyLoaded answers, even in other contexts. presetWithAccents makes a fresh two-line
 * preset per call, its first line's accents chosen by the test. Snapshots give each line's
 * note-group count, pattern length, accents and the lead its grace notes require. PreviouslyLoaded
 * stores creation dates in settings and finds the items again in a new context.
 */
#include "app/shell/CurrentlyLoadedCoreDataItems.h"
#include "app/shell/PreviouslyLoaded.h"
#include "app/shell/ShellDefaultsKeys.h"
#include "platform/data/UserDefaults.h"
#include "store/Setlist.h"
#include "store/tests/LineAndPresetFixture.h"

namespace tickora::testing {
namespace {

class LoadedItemsTest : public LineAndPresetFixture {
  protected:
    void SetUp() override {
        LineAndPresetFixture::SetUp();
        registry().resetForTesting();
        StoreServices services;
        services.currentlyLoadedPresetID = [] { return registry().currentlyLoadedPresetObjectID(); };
        StoreServices::install(services);
    }
    void TearDown() override {
        registry().resetForTesting();
        LineAndPresetFixture::TearDown();
    }
    static CurrentlyLoadedCoreDataItems& registry() { return CurrentlyLoadedCoreDataItems::shared(); }
    // A preset whose first line carries `accents` over a bar of four.
    Preset::Ptr presetWithAccents(std::initializer_list<std::int64_t> accents) {
        // The counter gives each call a new creation date, 5001, 5002 and so on, so getOrCreate
        // never hands back an earlier preset.
        auto preset = Preset::getOrCreatePresetCreatedOnDate(since1970(5000 + ++made), *view);
        preset->met0()->setDefaultValuesForMetronomeWithTimeSigTop(4, 4);
        preset->met0()->setCustomAccents(ints(accents));
        preset->met0()->updateWhatMetContains();
        // The second line is set to three over four, which is why its snapshot reports 3 note
        // groups.
        preset->met1()->setDefaultValuesForMetronomeWithTimeSigTop(3, 4);
        return preset;
    }
    int made = 0;
};

TEST_F(LoadedItemsTest, AnUnsavedLoadedPresetIsRecognisedInEveryContext) {
    auto preset = presetWithAccents({1, 0, 0, 0});
    registry().setCurrentlyLoadedPreset(preset);
    EXPECT_TRUE(preset->isCurrentlyLoaded());
    ASSERT_TRUE(view->save());

    bool loadedThere = false;
    // The lookup runs in another context on the manager's queue, and settle() waits for it before
    // the result is read.
    CoreDataManager::sharedManager().enqueueWithOperationName(
        "check", false, [&](ManagedObjectContext& context) {
            loadedThere =
                Preset::getPresetCreatedOnDate(*preset->dateCreated(), context)->isCurrentlyLoaded();
        });
    settle();
    EXPECT_TRUE(loadedThere);

    auto setlist = Setlist::createSetlistWithName("Gig", *view);
    registry().setCurrentlyLoadedSetlist(setlist);
    EXPECT_EQ(registry().currentlyLoadedSetlistObjectID(), setlist->objectID());
    // Setting a null setlist clears the stored ID.
    registry().setCurrentlyLoadedSetlist(nullptr);
    EXPECT_FALSE(registry().currentlyLoadedSetlistObjectID());
}

TEST_F(LoadedItemsTest, SnapshotsCarryTheLinesPatternAndGraceNoteLead) {
    struct Case {
        std::initializer_list<std::int64_t> accents;
        std::int64_t lead;
    };
    // The lead is the largest any note in the bar needs: a plain accent needs 0 and a flam 1. Flam
    // with drag gives 3, a ruff 3, and a five-stroke ruff with a flam 4.
    const Case cases[] = {
        {{1, 0, 0, 0}, 0},
        {{Metronome::kFlamBit, 0, 0, 0}, 1},
        {{Metronome::kFlamBit, Metronome::kDragBit, 0, 0}, 3},
        {{Metronome::kRuffBit, 0, 0, 0}, 3},
        {{Metronome::kFiveStrokeRuffBit, Metronome::kFlamBit, 0, 0}, 4},
    };
    for (const auto& c : cases) {
        auto preset = presetWithAccents(c.accents);
        registry().setCurrentlyLoadedPreset(preset);
        const auto line0 = registry().staticMetronome(0);
        ASSERT_TRUE(line0);
        EXPECT_EQ(line0->longestLatencyRequired, c.lead);
        EXPECT_EQ(registry().staticMetronome(1)->longestLatencyRequired, 0);
    }
    // An accent bit combined with a flam still needs only the flam's lead of 1.
    auto preset = presetWithAccents({Metronome::kAccentBit | Metronome::kFlamBit, 0, 0, 0});
    registry().setCurrentlyLoadedPreset(preset);
    const auto line0 = registry().staticMetronome(0);
    const auto& stored = *preset->met0();
    EXPECT_EQ(line0->numberOfNoteGroups, static_cast<std::int64_t>(stored.numberOfNoteGroups()));
    EXPECT_EQ(line0->rateList.size(), stored.rateList().size());
    EXPECT_EQ(line0->numberOf16thsInPatternValue, stored.numberOf16thsInPatternValue());
    EXPECT_GT(line0->numberOf16thsInPatternValue, 0);
    EXPECT_TRUE(line0->containsAccents);
    EXPECT_EQ(line0->longestLatencyRequired, 1);
    EXPECT_EQ(registry().staticMetronome(1)->numberOfNoteGroups, 3);
    // The preset has two lines, so there is no snapshot for index 2.
    EXPECT_FALSE(registry().staticMetronome(2));
}

TEST_F(LoadedItemsTest, SnapshotsArePublishedWholeAndOutliveAClearedPreset) {
    registry().setCurrentlyLoadedPreset(presetWithAccents({Metronome::kFlamBit, 0, 0, 0}));
    // The held pointer keeps the old snapshot list after a new preset is loaded, and it still
    // reads 1 while the registry reads 4.
    const auto held = registry().currentlyLoadedMetronomes();  // a reader mid-way
    registry().setCurrentlyLoadedPreset(presetWithAccents({Metronome::kFiveStrokeRuffBit, 0, 0, 0}));
    EXPECT_EQ(held->at(0).longestLatencyRequired, 1);
    EXPECT_EQ(registry().staticMetronome(0)->longestLatencyRequired, 4);

    // Clearing the preset drops its ID but leaves the last two snapshots in place.
    registry().setCurrentlyLoadedPreset(nullptr);
    EXPECT_FALSE(registry().currentlyLoadedPresetObjectID());
    ASSERT_EQ(registry().currentlyLoadedMetronomes()->size(), 2u);
    EXPECT_EQ(registry().staticMetronome(0)->longestLatencyRequired, 4);
}

TEST_F(LoadedItemsTest, TheLoadedItemsAreRememberedByCreationDate) {
    auto preset = presetWithAccents({1, 0, 0, 0});
    auto setlist = Setlist::createSetlistWithName("Gig", *view);
    ASSERT_TRUE(view->save());
    PreviouslyLoaded::rememberLoadedPreset(*preset);
    PreviouslyLoaded::rememberLoadedSetlist(*setlist);
    // The import records are never remembered.
    PreviouslyLoaded::rememberLoadedPreset(
        *Preset::getOrCreatePresetCreatedOnDate(since1970(Preset::kImportPresetSeconds), *view));

    auto next = relaunch();
    EXPECT_EQ(PreviouslyLoaded::previouslyLoadedPresetInContext(*next)->objectID(), preset->objectID());
    EXPECT_EQ(PreviouslyLoaded::previouslyLoadedSetlistInContext(*next)->objectID(), setlist->objectID());
    // The settings file keeps dates to the microsecond: what the next process
    // reads back is a fraction of a microsecond off the store's creation date.
    UserDefaults::standardUserDefaults().setObject(Value(setlist->dateCreated()->addingTimeInterval(4e-7)),
                                                   kDefault_loadedSetlist);
    ASSERT_TRUE(PreviouslyLoaded::previouslyLoadedSetlistInContext(*next));
    EXPECT_EQ(PreviouslyLoaded::previouslyLoadedSetlistInContext(*next)->objectID(), setlist->objectID());

    // What the crash check stores leads to the default preset.
    UserDefaults::standardUserDefaults().setObject(Value(Preset::dateForDefaultPreset()),
                                                   kDefault_loadedPreset);
    auto defaultPreset = Preset::getDefaultPresetInMoc(*next);
    EXPECT_EQ(PreviouslyLoaded::previouslyLoadedPresetInContext(*next), defaultPreset);
    // A stored value that is not a date yields no setlist.
    UserDefaults::standardUserDefaults().setObject(Value("not a date"), kDefault_loadedSetlist);
    EXPECT_FALSE(PreviouslyLoaded::previouslyLoadedSetlistInContext(*next));
}

}  // namespace
}  // namespace tickora::testing
