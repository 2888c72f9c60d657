/*
 * Checks AppData against a fresh store from AppDataFixture, with services installed by each test
 * where needed. The tempo tests cover the order in which the loaded preset, a loaded playlist item
 * and the tempo lock supply the tempo, and how percentage, clamping and repair of a zero tempo
 * act. The loading tests use a RecordingController to check which main-controller calls a preset
 * or item load makes, and when an item waits in the spare holder. The record tests cover the
 * system presets found by creation date, the clipboard, the practice-event trash, the quick access
 * playlist and the store repairs.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "AppDataFixture.h"
#include "store/PracticeEvent.h"

using namespace tickora;
using namespace tickora::testing;

namespace {

using Calls = std::vector<std::string>;

}  // namespace

class AppDataTempoTest : public AppDataFixture {};

// The preset gives 100, and 100 at 50 percent gives 50. A loaded item's override of 140 takes over
// with overrideStatus 1. With the lock on, the manual 90 beats even the item, and the adjustment
// of 5 makes 95.
TEST_F(AppDataTempoTest, TheLockThenTheItemThenThePresetGiveTheUnderlyingTempo) {
    auto groove = preset("Groove", 100);
    auto song = item(groove);
    song->setOverrideTempoValue(140);

    app().setCurrentlyLoadedPreset(groove);
    auto r = app().calculateTempoWithTempoAdjustment(0, 50);
    EXPECT_EQ(r.underlyingTempo, 100);
    EXPECT_EQ(r.newTempo, 100);
    EXPECT_EQ(r.newTempoWithPercentage, 50);
    EXPECT_EQ(r.overrideStatus, 0);

    // The item is set directly here, without loadSetlistSong and its controller calls.
    app().currentlyLoadedSetlistSong = song;
    r = app().calculateTempoWithTempoAdjustment(0, 100);
    EXPECT_EQ(r.underlyingTempo, 140);
    EXPECT_EQ(r.overrideStatus, 1);  // a loaded item always counts

    song->setOverrideTempoValue(97);
    // 97 at 110 percent is 106.7; the expected 106 shows the fraction is dropped.
    EXPECT_EQ(app().calculateTempoWithTempoAdjustment(0, 110).newTempoWithPercentage, 106);

    app().tempoLockIsOn = true;
    app().manualOverrideTempo = 90;
    song->setOverrideTempoValue(140);
    r = app().calculateTempoWithTempoAdjustment(5, 100);
    EXPECT_EQ(r.underlyingTempo, 90);
    EXPECT_EQ(r.newTempo, 95);
    EXPECT_EQ(r.overrideStatus, 1);
}

// The first calculation still returns 0 but writes 120 into the preset, so only the second sees
// 120. For an item, both its override and its copy's tempo become 120.
TEST_F(AppDataTempoTest, AStoredTempoOfZeroIsRepairedForTheNextCalculation) {
    auto empty = preset("Empty", 0);
    app().setCurrentlyLoadedPreset(empty);
    EXPECT_EQ(app().calculateTempoWithTempoAdjustment(0, 100).underlyingTempo, 0);
    EXPECT_EQ(empty->tempoValue(), 120);
    EXPECT_EQ(app().calculateTempoWithTempoAdjustment(0, 100).underlyingTempo, 120);

    auto song = item(preset("Also empty", 0));
    app().currentlyLoadedSetlistSong = song;
    EXPECT_EQ(app().calculateTempoWithTempoAdjustment(0, 100).underlyingTempo, 0);
    EXPECT_EQ(song->overrideTempoValue(), 120);
    EXPECT_EQ(song->preset()->tempoValue(), 120);
}

// setTempo clamps to 1..2000, so 2500 gives 2000 and 0 gives 1. Without auto-save, a change marks
// unsaved changes. With auto-save, nothing is marked and the tempo goes into the undo version
// instead.
TEST_F(AppDataTempoTest, SetTempoClampsAndFollowsTheAutoSaveSetting) {
    app().setCurrentlyLoadedPreset(preset("Groove", 100));
    prefs().shouldAutoSaveTempoChanged = false;
    app().setTempo(2500);
    EXPECT_EQ(app().tempo(), 2000);
    EXPECT_TRUE(app().unsavedChanges);
    app().setTempo(0);
    EXPECT_EQ(app().tempo(), 1);

    app().unsavedChanges = false;
    prefs().shouldAutoSaveTempoChanged = true;
    app().setTempo(132);
    EXPECT_FALSE(app().unsavedChanges);
    EXPECT_EQ(app().currentlyLoadedPresetUndoVersion()->tempoValue(), 132);
}

// Setting the same name counts as no change; a new name marks unsaved changes and is written to
// the preset.
TEST_F(AppDataTempoTest, NameAndRepeatsOfTheLoadedPreset) {
    auto p = Preset::getOrCreatePresetWithPredicate(Predicate::falsePredicate(), *view);
    app().setCurrentlyLoadedPreset(p);
    EXPECT_EQ(app().name(), "New Preset");
    app().setName("New Preset");
    EXPECT_FALSE(app().unsavedChanges);
    app().setName("Shuffle");
    EXPECT_TRUE(app().unsavedChanges);
    EXPECT_EQ(p->name(), "Shuffle");

    EXPECT_EQ(app().repeats(), 0);
    app().setRepeats(4);
    EXPECT_EQ(p->repeatsValue(), 4);
}

// With bounds 80..120, a slider value at a bound counts as passing that side. With a tempo, the
// direction decides which side is checked: 125 moving down and 70 moving up are not passes.
TEST_F(AppDataTempoTest, PlaylistBoundsReportWhichSideWasPassed) {
    AppDataServices services;
    services.tempoBoundaryMin = [] { return std::int64_t(80); };
    services.tempoBoundaryMax = [] { return std::int64_t(120); };
    AppDataServices::install(services);

    EXPECT_EQ(app().boundariesArePassedWithSliderValue(120), TempoBoundary::upperPassed);
    EXPECT_EQ(app().boundariesArePassedWithSliderValue(80), TempoBoundary::lowerPassed);
    EXPECT_EQ(app().boundariesArePassedWithSliderValue(100), TempoBoundary::notPassed);
    struct Case {
        std::int64_t tempo;
        bool up;
        TempoBoundary expected;
    } cases[] = {
        {125, false, TempoBoundary::notPassed},  {80, false, TempoBoundary::lowerPassed},
        {120, true, TempoBoundary::upperPassed}, {70, true, TempoBoundary::notPassed},
        {100, true, TempoBoundary::notPassed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app().boundariesArePassedWithTempo(c.tempo, c.up), c.expected) << c.tempo;
    EXPECT_TRUE(log.contains("upper boundary passed"));
}

// Every loading test sees its controller calls through the recorder installed here.
class AppDataLoadingTest : public AppDataFixture {
  protected:
    void SetUp() override {
        AppDataFixture::SetUp();
        app().setMainViewControllerInstance(&controller);
    }
    RecordingController controller;
};

// The first read picks the preset created 1 s after the epoch, passes it to mirrorLoadedPreset and
// loads the default playlist.
TEST_F(AppDataLoadingTest, TheFirstReadLoadsTheDefaultPresetAndMirrorsIt) {
    Preset::Ptr mirrored;
    AppDataServices services;
    services.mirrorLoadedPreset = [&](const Preset::Ptr& p) { mirrored = p; };
    AppDataServices::install(services);

    auto loaded = app().currentlyLoadedPreset();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->dateCreated(), Date::fromTimeIntervalSince1970(1));
    EXPECT_EQ(mirrored, loaded);
    EXPECT_EQ(app().currentlyLoadedSetlist()->dateCreated(), Setlist::dateForDefaultSetlist());
}

// The recorder notes the preset loaded when addToPracticeLog runs. It is the item's copy, so the
// old item's stretch is logged before the new preset replaces it. The playlist stays current but
// is no longer counted as loaded.
TEST_F(AppDataLoadingTest, LoadingAPresetClosesTheStretchOfTheOldOneAndLeavesThePlaylistLoaded) {
    auto first = preset("First");
    auto song = item(preset("Second"));
    app().loadSetlist(song->setlist());
    app().loadSetlistSong(song);
    ASSERT_TRUE(app().isSetlistLoaded());

    Preset::Ptr loggedAgainst;
    struct Logger : RecordingController {
        Preset::Ptr* seen;
        void addToPracticeLog() override { *seen = AppData::data().currentlyLoadedPreset(); }
    } logger;
    logger.seen = &loggedAgainst;
    app().setMainViewControllerInstance(&logger);
    app().loadPreset(first);

    EXPECT_EQ(loggedAgainst, song->preset());
    EXPECT_FALSE(app().isSetlistLoaded());
    EXPECT_EQ(app().currentlyLoadedSetlist(), song->setlist());
    EXPECT_EQ(app().currentlyLoadedPreset(), first);
    EXPECT_EQ(app().currentlyLoadedPresetUndoVersion()->name(), "First - UNDO");
    EXPECT_EQ(app().dateCreatedOfPresetStoredInUndo, first->dateCreated());
}

// The exact order of controller calls for a preset load while stopped.
TEST_F(AppDataLoadingTest, APresetGoesToTheEngineAtOnce) {
    app().loadPreset(preset("Groove"));
    EXPECT_EQ(controller.calls, (Calls{"autoAdvance NO", "addToPracticeLog", "pullShuffleLock",
                                       "initializePreset", "resetMetronome", "transcribe"}));
}

// Only the engine-facing calls are compared. An item waits in the spare holder when playing with
// wait-for-next-cycle on, or when auto-advance loads it, unless a manual previous/next happens
// while stopped. Each load clears the manual-override and loading flags.
TEST_F(AppDataLoadingTest, AnItemWaitsInTheSpareHolderOnlyWhenItShould) {
    bool playing = false;
    AppDataServices services;
    services.isPlaying = [&] { return playing; };
    AppDataServices::install(services);
    auto song = item(preset("Groove"));
    const Calls atOnce{"initializePreset", "resetMetronome"};
    const Calls waits{"initializePresetIntoBackupHolder"};
    struct Case {
        bool playing, waitForNextCycle, autoAdvance, manualOverride;
        Calls expected;
    } cases[] = {
        {false, true, false, false, atOnce}, {true, false, false, false, atOnce},
        {true, true, false, false, waits},   {false, false, true, false, waits},
        {false, false, true, true, atOnce},  // previous/next pressed by hand during auto-advance
        {true, true, true, true, waits},
    };
    for (const auto& c : cases) {
        playing = c.playing;
        prefs().shouldWaitForNextCycle = c.waitForNextCycle;
        app().playCalledByAutoAdvance = c.autoAdvance;
        app().setlistPrevNextManualOverride = c.manualOverride;
        controller.calls.clear();
        app().loadSetlistSong(song);
        Calls engineCalls;
        for (const auto& call : controller.calls)
            if (call.rfind("initialize", 0) == 0 || call == "resetMetronome") engineCalls.push_back(call);
        EXPECT_EQ(engineCalls, c.expected)
            << c.playing << c.waitForNextCycle << c.autoAdvance << c.manualOverride;
        EXPECT_FALSE(app().setlistPrevNextManualOverride);
        EXPECT_FALSE(app().loadingSetListSong);
    }
}

// Loading an item with tempo 0 and decimal part 5 sets both the copy's tempo and the override to
// 121. With the lock on, a later preset with decimal 7 keeps 5 in use.
TEST_F(AppDataLoadingTest, AnItemWithoutTempoIsRepairedAndTheLockKeepsTheDecimalPart) {
    auto song = item(preset("No tempo", 0));
    auto source = song->preset();  // the item's own copy
    source->setTempoDecimalValue(5);
    app().loadSetlistSong(song);
    EXPECT_EQ(source->tempoValue(), 121);
    EXPECT_EQ(song->overrideTempoValue(), 121);
    EXPECT_EQ(app().calculateTempoWithTempoAdjustment(0, 100).newTempoWithPercentage, 121);
    EXPECT_EQ(app().tempoBeingUsedDecimalPortion, 5);

    auto other = preset("Other");
    other->setTempoDecimalValue(7);
    app().tempoLockIsOn = true;
    app().loadPreset(other);
    EXPECT_EQ(app().tempoBeingUsedDecimalPortion, 5);
}

// The fixture's preset has an empty rhythm 2, so loading clears the accents and rudiment set on
// met1.
TEST_F(AppDataLoadingTest, LoadingAPresetClearsTheStickingsOfItsEmptyLines) {
    auto p = preset("Groove");
    p->met1()->setCustomAccents(Value(Array{Value(1)}));
    p->met1()->setCustomRudimentA(Value(Array{Value(2)}));
    app().loadPreset(p);
    EXPECT_TRUE(p->met1()->customAccents().isNull());
    EXPECT_TRUE(p->met1()->customRudimentA().isNull());
}

// Duplicating into the clipboard playlist with true leaves the source loaded. Duplicating into
// another playlist with false loads the copy as the current item.
TEST_F(AppDataLoadingTest, DuplicatingIntoTheClipboardPlaylistDoesNotLoadTheCopy) {
    auto source = preset("Groove");
    app().loadPreset(source);
    auto clipboard = Setlist::getClipboardPlaylistInMoc(*view);
    auto copy = app().duplicatePreset(source, clipboard, "Copy", -1, true);
    ASSERT_TRUE(copy);
    EXPECT_EQ(app().currentlyLoadedPreset(), source);

    auto gig = Setlist::createSetlistWithName("Gig", *view);
    auto loaded = app().duplicatePreset(source, gig, "Copy", -1, false);
    EXPECT_EQ(app().currentlyLoadedSetlistSong, loaded);
    EXPECT_EQ(app().currentlyLoadedPreset()->name(), "Copy");
}

class AppDataRecordsTest : public AppDataFixture {};

// Each system preset is found by its creation second: undo 0, clipboard -2, daily log -1, trash
// 2999, default 1. A second fetch returns the same record.
TEST_F(AppDataRecordsTest, SystemPresetsAreFoundByTheirCreationDates) {
    struct Case {
        Preset::Ptr preset;
        double seconds;
    } cases[] = {
        {app().currentlyLoadedPresetUndoVersion(), 0},
        {app().clipboardPreset(), -2},
        {app().dailyLogPreset(), -1},
        {app().deletedPracticeEventsPreset(), 2999},
        {app().currentlyLoadedPreset(), 1},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.preset) << c.seconds;
        EXPECT_EQ(c.preset->dateCreated(), Date::fromTimeIntervalSince1970(c.seconds));
    }
    EXPECT_EQ(app().currentlyLoadedPresetUndoVersion(), cases[0].preset);  // fetched again, same record
    EXPECT_EQ(app().dailyLogPreset()->name(), "Daily Log");
    auto trash = app().deletedPracticeEventsPreset();
    EXPECT_EQ(trash->name(), "\U0001F5D1");
    EXPECT_EQ(trash->notes().substr(0, 55), "This Preset is created automatically whenever you delet");
}

// Resetting AppData between cases makes the size be read again from the user defaults. 10 is
// raised to 16 and 20 is kept; rememberState writes the set size back.
TEST_F(AppDataRecordsTest, PlaylistFontSizeIsAtLeastSixteen) {
    for (auto [stored, expected] : {std::pair{10.0, 16.0}, {20.0, 20.0}}) {
        AppData::resetForTesting();
        UserDefaults::standardUserDefaults().setObject(Value(stored), "kDefault_PlaylistSongFontSize");
        EXPECT_EQ(app().playlistFontSize(), expected);
    }
    app().setPlaylistFontSize(18);
    app().rememberState();
    EXPECT_EQ(UserDefaults::standardUserDefaults().objectForKey("kDefault_PlaylistSongFontSize").toDouble(),
              18.0);
}

// The copy takes a prefixed name, the tempo 97 and rhythm 1's 16 sixteenths (a 4/4 bar of
// quarters). The item already in the clipboard playlist is removed. The check is true while the
// source is loaded and false after another.
TEST_F(AppDataRecordsTest, TheClipboardCopiesThePresetUnderItsOwnNameAndEmptiesItsPlaylist) {
    auto source = preset("Groove", 97);
    auto clipboardPlaylist = Setlist::getClipboardPlaylistInMoc(*view);
    SetlistSong::createNewSetlistSongFor(clipboardPlaylist, preset("Old"), -1);

    app().putInClipboardPreset(*source);
    auto clipboard = app().clipboardPreset();
    EXPECT_EQ(clipboard->name(), "Clipboard:Groove");
    EXPECT_EQ(clipboard->tempoValue(), 97);
    EXPECT_EQ(clipboard->met0()->numberOf16thsInPatternValue(), 16);
    EXPECT_EQ(clipboardPlaylist->setlistSongsCount(), 0u);

    app().setCurrentlyLoadedPreset(source);
    EXPECT_TRUE(app().clipboardPresetIsCurrentPreset());
    app().setCurrentlyLoadedPreset(preset("Other"));
    EXPECT_FALSE(app().clipboardPresetIsCurrentPreset());
}

// The item copy's two events of 60 s and 30 s move to the trash preset, each labelled with the
// preset and playlist names, 90 s in all. Saving the trash preset's own events leaves the count at
// 2.
TEST_F(AppDataRecordsTest, PracticeEventsOfADeletedItemMoveToTheTrashUnderTheirPlaylistsName) {
    auto song = item(preset("Groove"), "Gig");
    auto copy = song->preset();
    const Date start = Date::fromTimeIntervalSince1970(1'700'000'000);
    PracticeEvent::savePracticeEventWithPreset(*copy, std::nullopt, 100, 60, start.addingTimeInterval(60));
    PracticeEvent::savePracticeEventWithPreset(*copy, std::nullopt, 110, 30, start.addingTimeInterval(90));

    EXPECT_TRUE(app().savePracticeEventsFromSetlistToBeDeleted(*song->setlist()));
    auto events = app().deletedPracticeEventsPreset()->practiceEvents();
    ASSERT_EQ(events.size(), 2u);
    for (const auto& e : events) EXPECT_EQ(e->setlistName(), "Groove (Gig)");
    std::int64_t seconds = 0;
    for (const auto& e : events) seconds += e->secondsValue();
    EXPECT_EQ(seconds, 90);

    EXPECT_TRUE(app().savePracticeEventsFromPresetToBeDeleted(*app().deletedPracticeEventsPreset()));
    EXPECT_EQ(app().deletedPracticeEventsPreset()->practiceEvents().size(), 2u);
}

// A playlist already linked is not linked again, and appending a again keeps a single entry.
// Clearing restores the default name after a rename. Updating the saved quick access from an empty
// one is refused, with a log line.
TEST_F(AppDataRecordsTest, TheQuickAccessPlaylistLinksPlaylistsOnceAndKeepsItsNameWhenEmptied) {
    auto a = Setlist::createSetlistWithName("A", *view);
    auto b = Setlist::createSetlistWithName("B", *view);
    a->setDateCreated(Date::fromTimeIntervalSince1970(50000));
    b->setDateCreated(Date::fromTimeIntervalSince1970(50001));

    app().setQuickAccessPlaylists({a, b});
    EXPECT_EQ(app().quickAccessPlaylists(), (Setlist::List{a, b}));
    app().ensureSetlistIsFirstInDefaultQuickAccess(b);  // already linked: nothing changes
    EXPECT_EQ(app().defaultQuickAccess()->setlistSongsCount(), 2u);
    app().appendToLoadedQuickAccess({a});
    EXPECT_EQ(app().quickAccessPlaylists(), (Setlist::List{a, b}));  // linked twice, listed once

    Setlist::setNameForSetlist("Renamed", *app().defaultQuickAccess());
    app().clearQuickAccess();
    EXPECT_TRUE(app().quickAccessPlaylists().empty());
    EXPECT_EQ(app().defaultQuickAccess()->name(), Setlist::kQuickAccessName);
    app().attemptToUpdateSavedQuickAccessFromQuickAccess();
    EXPECT_TRUE(log.contains("We don't want to end up with an empty saved quick access via this method"));
}

// An open event gets its start as its end, and an event without a preset is deleted. The preset at
// the end-of-demo date is gone only after settle drains the queues. clearTmpDirectory also removes
// subdirectories, and the bulk flag ends false.
TEST_F(AppDataRecordsTest, StoreRepairsMendEventsAndDropAccidentalDefaults) {
    auto p = preset("Groove");
    auto open = PracticeEvent::createPracticeEventInManagedObjectContext(*view);
    open->setPreset(p);
    const Date start = Date::fromTimeIntervalSince1970(1'700'000'000);
    open->setTimeStamp(start);
    auto orphan = PracticeEvent::createPracticeEventInManagedObjectContext(*view);
    orphan->setTimeStamp(start);
    preset("Accident")->setDateCreated(Preset::dateForEndOfDemoPresets());

    app().fixPracticeEventsWithNullTimeStampEnd();
    EXPECT_EQ(open->timeStampEnd(), start);
    EXPECT_TRUE(orphan->isDeleted());
    app().cleanUpAccidentalDefaultPresets();
    settle();
    std::filesystem::create_directories(Paths::temporary() / "export");
    AppData::clearTmpDirectory();
    EXPECT_TRUE(std::filesystem::is_empty(Paths::temporary()));
    EXPECT_FALSE(Preset::getPresetCreatedOnDate(Preset::dateForEndOfDemoPresets(), *view));
    EXPECT_FALSE(app().bulkOperationInProgress());
}
