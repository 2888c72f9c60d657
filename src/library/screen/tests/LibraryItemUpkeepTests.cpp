// Deleting presets and removing items, the timing sheet and its time picker,
// the tempo nudges and the tempo lock, and the cue-sound picker, over the real
// store and the manual main queue.
#include "ChosenItemsFixture.h"
#include "preferences/Preferences.h"
#include "rhythm/tools/DecimalTempoHelper.h"
#include "store/PracticeEvent.h"

namespace tickora::testing {
namespace {

// The view keeps the lock state the screen writes through setTempoLockOn, so the tests can read
// back what the screen asked it to show. It starts with the lock off.
struct LockingView : ChosenItemsView {
    bool lockOn = false;
    bool isTempoLockOn() override { return lockOn; }
    void setTempoLockOn(bool on) override { lockOn = on; }
};

class ItemUpkeep : public ChosenItemsFixture {
  protected:
    // The locking view is set on both the library and the chosen items, so every alert lands in
    // locking.styled. The slider is hidden so that nudges change the loaded item's tempo; the
    // nudge test later shows them moving the slider percent once it is visible.
    void SetUp() override {
        ChosenItemsFixture::SetUp();
        library->setView(&locking);
        items().setView(&locking);
        locking.sliderVisible = false;
    }
    // Adds up the seconds of every practice event the fixture reports. The removal test compares
    // this sum before and after, to show that no practice time was dropped.
    std::int64_t totalPracticeSeconds() {
        std::int64_t total = 0;
        for (const auto& event : events()) total += event->secondsValue();
        return total;
    }
    LockingView locking;
};

// ---------------------------------------------------------------- deleting

TEST_F(ItemUpkeep, TheTrashPresetAloneWarnsAndOffersNoKeeping) {
    // The trash preset is the only one selected, so there is nothing it can hand its events to.
    // The one alert shows the system-preset message and offers only Delete and Cancel.
    auto trash = Preset::getOrCreateTrashPresetInMoc(*view);
    PracticeEvent::savePracticeEventWithPreset(*trash, std::nullopt, 120, 60, Date::now());
    library->state().selectedPresets = {trash};
    items().deletion().deleteSelectedItems();
    ASSERT_EQ(locking.styled.size(), 1u);
    EXPECT_EQ(locking.lastStyled().message, std::string(kSystemPresetDeleteMessage));
    EXPECT_EQ(locking.lastStyled().titles(), (std::vector<std::string>{kDeleteTitle, "Cancel"}));
}

TEST_F(ItemUpkeep, WithOtherPresetsTheTrashPresetStaysAndOnlyTheOthersGo) {
    auto trash = Preset::getOrCreateTrashPresetInMoc(*view);
    auto other = preset("Other", 100);
    PracticeEvent::savePracticeEventWithPreset(*other, std::nullopt, 100, 30, Date::now());
    std::vector<ObjectID> deleted;
    bool keptEvents = false, bulkWhileDeleting = false;
    // The current services are copied, one hook is replaced, and the copy is installed. The
    // replacement calls done at once, so the whole delete finishes inside the tap at 243.
    LibraryScreenServices services = *LibraryScreenServices::current();
    services.deletePresetsWithIDs = [&](std::vector<ObjectID> ids, bool keep, std::function<void(const std::string&)> done) {
        deleted = ids;
        keptEvents = keep;
        // The bulk flag is read during the delete. It must be true inside the hook and false again
        // after completion, which checks that the flag is raised and lowered around the service
        // call.
        bulkWhileDeleting = app().bulkOperationInProgress();
        done("Delete Complete");
    };
    LibraryScreenServices::install(std::move(services));
    library->state().selectedPresets = {trash, other};
    items().deletion().deleteSelectedItems();
    ASSERT_EQ(locking.styled.size(), 1u);
    // The trash preset is dropped from the deletion before the alert is built. So the message
    // names only 'Other' and counts only that preset's one event.
    EXPECT_EQ(locking.lastStyled().message,
              std::string("Are you sure you want to delete 'Other'?\n\nThere are 1 practice events associciated with the "
                          "selected item(s). You can choose to keep these and they'll be stored on the 🗑 preset."));
    ASSERT_TRUE(locking.lastStyled().tap(kDeleteKeepingEvents));
    // Only Other's ID reaches the service, and keep is true because the keep-events button was
    // tapped. The selection is emptied afterwards.
    EXPECT_EQ(deleted, (std::vector<ObjectID>{other->objectID()}));
    EXPECT_TRUE(keptEvents);
    EXPECT_TRUE(bulkWhileDeleting);
    EXPECT_FALSE(app().bulkOperationInProgress());
    EXPECT_TRUE(library->state().selectedPresets.empty());
}

// A selected preset that goes away another way (another window, an undo)
// leaves the selection before a menu or an action is built from it.
TEST_F(ItemUpkeep, ASelectedPresetDeletedElsewhereLeavesTheSelection) {
    auto gone = preset("Gone", 100);
    auto kept = preset("Kept", 110);
    library->state().selectedPresets = {gone, kept};
    view->deleteObject(gone);
    ASSERT_TRUE(view->save());
    EXPECT_EQ(items().deletion().getSelectedPresets(), (std::vector<Preset::Ptr>{kept}));
    EXPECT_EQ(library->state().selectedPresets, (std::vector<Preset::Ptr>{kept}));
}

TEST_F(ItemUpkeep, RemovingItemsKeepingEventsLeavesThePracticeTotalsAndLoadsTheDefaultFirst) {
    auto playlist = playlistWith({"a", "b", "c"});
    load(playlist);
    auto loaded = playlist->setlistSongAtIndexPath(0);
    PracticeEvent::savePracticeEventWithPreset(*loaded->preset(), std::nullopt, 100, 90, Date::now());
    const auto before = totalPracticeSeconds();
    choose(playlist, {0, 1});
    // Row 0 is the loaded item, and it is among the rows being removed.
    items().deletion().currentSetlistRemoveSelectedSongs();
    ASSERT_EQ(locking.styled.size(), 1u);
    EXPECT_EQ(locking.lastStyled().titles(),
              (std::vector<std::string>{kDeleteItems, std::string(kDeleteItems) + kKeepEventsSuffix, "Cancel"}));
    // Keeping events leaves only "c" and the practice total unchanged. The loaded preset is no
    // longer the removed item's, and select mode stays on because an item is still left.
    locking.lastStyled().tap(std::string(kDeleteItems) + kKeepEventsSuffix);
    EXPECT_EQ(names(playlist), (std::vector<std::string>{"c"}));
    EXPECT_EQ(totalPracticeSeconds(), before);
    EXPECT_NE(app().currentlyLoadedPreset(), loaded->preset());
    EXPECT_TRUE(TKState::isInLibrarySelectMode());

    choose(playlist, {0});
    // Called directly there is no alert. Removing the last item empties the playlist, and with
    // nothing left to choose select mode ends.
    items().deletion().removeSetlistItemsKeepingPracticeEvents(false);
    EXPECT_TRUE(playlist->isEmpty());
    EXPECT_FALSE(TKState::isInLibrarySelectMode());
}

TEST_F(ItemUpkeep, ASectionHeaderOffersDeletingItsContents) {
    auto playlist = playlistWith({"#Intro", "a", "b", "#Outro", "c"});
    choose(playlist, {0});
    // "#Intro" is treated as a section header, so the alert first offers deleting the whole
    // section before deleting the lone item.
    items().deletion().currentSetlistRemoveSelectedSongs();
    EXPECT_EQ(locking.lastStyled().titles(),
              (std::vector<std::string>{kDeleteSectionAndContents, kDeleteItem, "Cancel"}));
    locking.lastStyled().tap(kDeleteSectionAndContents);
    EXPECT_EQ(locking.lastStyled().title, kDeleteSectionAndContentsQuestion);
    // The count of 3 is the header plus "a" and "b". The removal stops at the next header, so
    // "#Outro" and "c" remain.
    EXPECT_EQ(locking.lastStyled().message, std::string("You are about to delete 3 items.Are you sure?"));
    locking.lastStyled().tap(kDeleteTitle);
    EXPECT_EQ(names(playlist), (std::vector<std::string>{"#Outro", "c"}));
}

// ---------------------------------------------------------------- timing

TEST_F(ItemUpkeep, TheTimingSheetFollowsItsScope) {
    auto playlist = playlistWith({"a", "#Verse", "b", "c"});
    load(playlist);
    // With zero loops there are six entries: the all-scope sets, the two first-loop time entries
    // and Cancel. With four loops at 309 the sheet gains one entry.
    library->state().mNumberOfLoopsInTotal = 0;
    items().timing().playlistTimingOptions();
    EXPECT_EQ(locking.lastStyled().titles(), (std::vector<std::string>{kSetAllReps, kSetAllTimers, kSetAllTempos,
                                                                        kSetFirstLoopTimeRelative,
                                                                        kSetFirstLoopTimeEven, "Cancel"}));
    library->state().mNumberOfLoopsInTotal = 4;
    items().timing().playlistTimingOptions();
    EXPECT_EQ(locking.lastStyled().titles().size(), 7u);

    // A loaded header and no selection: its section only, no loop times.
    app().currentlyLoadedSetlistSong = playlist->setlistSongAtIndexPath(1);
    // A loaded header and no selection narrow the sheet to its section and drop the loop-time
    // entries. The action list gets 2 items, "b" and "c", without the header itself.
    items().timing().playlistTimingOptions();
    EXPECT_EQ(locking.lastStyled().titles(),
              (std::vector<std::string>{kSetRepsForSection, kSetTimersForSection, kSetTempoForSection, "Cancel"}));
    EXPECT_EQ(library->state().setlistSongsToPerformActionOn.size(), 2u);

    // Once rows are chosen, the sheet switches to the selected scope.
    choose(playlist, {1, 2});
    items().timing().playlistTimingOptions();
    EXPECT_EQ(locking.lastStyled().titles().front(), kSetRepsForSelected);
}

TEST_F(ItemUpkeep, ATotalTimeOverSeveralLoopsIsSharedInWholeSeconds) {
    // Over 4 loops, 600 seconds gives 150 per loop. For 601, integer division drops the extra
    // second, so one loop's timers still add up to 150. The total is spread over the three items
    // so that their timers sum to 150.
    for (std::int64_t total : {600, 601}) {
        auto playlist = playlistWith({"a", "b", "c"});
        load(playlist);
        library->state().mNumberOfLoopsInTotal = 4;
        items().timing().timePickerMinsAndSecondsIsDoneforCaller(LibraryTiming::kAllLoopsEvenly, total);
        std::int64_t loop = 0;
        for (const auto& item : playlist->setlistSongs()) loop += item->timerValueUsed();
        EXPECT_EQ(loop, 150) << total;
    }
    auto playlist = playlistWith({"a", "b"});
    load(playlist);
    const auto before = playlist->setlistSongAtIndexPath(0)->timerValueUsed();
    // A total of zero changes nothing, and the item keeps the timer it had.
    items().timing().timePickerMinsAndSecondsIsDoneforCaller(LibraryTiming::kAllTimers, 0);
    EXPECT_EQ(playlist->setlistSongAtIndexPath(0)->timerValueUsed(), before);
}

TEST_F(ItemUpkeep, ANarrowLibraryEndsTheSearch) {
    int exits = 0;
    library->operations().exitSearch = [&exits] { ++exits; };
    // Repeating the same size does not end the search. The call at 348 changes only the first
    // value, from 300 to 10, and ends it exactly once.
    items().timing().libraryDimensionsChanged(300, 500);
    items().timing().libraryDimensionsChanged(300, 500);
    EXPECT_EQ(exits, 0);
    items().timing().libraryDimensionsChanged(10, 500);
    EXPECT_EQ(exits, 1);
}

// ---------------------------------------------------------------- nudges and the lock

TEST_F(ItemUpkeep, NudgesStayWithinTheTempoAndPercentageRanges) {
    auto playlist = playlistWith({"a", "b"});
    load(playlist);
    auto item = app().currentlyLoadedSetlistSong;
    // With the playlist's default nudge in use and a hold of 10, a jump from 1995 would reach
    // 2005, so it stops at 2000.
    prefs().shouldUseDefaultTempoNudgeForPlaylist = true;
    prefs().defaultTempoNudgeHold = DefaultTempoNudgeHold(10);
    item->setOverrideTempoValue(1995);
    items().nudges().tempoTweakJumpWithDirectionUp(true);
    EXPECT_EQ(item->overrideTempoValue(), 2000);

    // The playlist's own nudge setting off: one BPM whatever the nudge says.
    prefs().shouldUseDefaultTempoNudgeForPlaylist = false;
    prefs().defaultTempoNudge = DefaultTempoNudge(5);
    item->setOverrideTempoValue(120);
    items().nudges().tempoTweakStepWithDirectionUp(true);
    EXPECT_EQ(item->overrideTempoValue(), 121);
    items().nudges().tempoTweakStepWithDirectionUp(false);
    EXPECT_EQ(item->overrideTempoValue(), 120);
    // The library's own step entry point reaches the same loaded item as the nudges object does.
    library->tempoTweakStepWithDirectionUp(true);  // a pedal's tempo up
    EXPECT_EQ(item->overrideTempoValue(), 121);
    item->setOverrideTempoValue(120);

    // A change past either end stops at it.
    item->setOverrideTempoValue(3);
    // From 3, a change of -10 would go below the range, so it stops at 1.
    items().nudges().changeTempoByValue(-10);
    EXPECT_EQ(item->overrideTempoValue(), 1);

    locking.sliderVisible = true;
    struct Case {
        float from;
        bool up;
        std::int64_t to;
    };
    // Once the slider is visible, jumps move the slider percent instead of the item tempo. These
    // two cases stop at 200 and 10.
    for (const auto& c : std::vector<Case>{{195, true, 200}, {12, false, 10}}) {
        library->controls().setSliderValue(c.from);
        items().nudges().tempoTweakJumpWithDirectionUp(c.up);
        EXPECT_EQ(library->controls().sliderPercent(), c.to) << c.from;
    }
}

TEST_F(ItemUpkeep, TheLockValueReadsBackAsTheLockedTempo) {
    auto playlist = playlistWith({"a"});
    load(playlist);
    // Each decimal portion, including a negative one, must survive being packed into the stored
    // float alongside 120. The values are compared as DecimalTempoHelper suffixes, not as raw
    // decimals.
    for (std::int64_t decimal : {5, -5, 25}) {
        app().tempoBeingUsed = 120;
        app().tempoBeingUsedDecimalPortion = decimal;
        items().nudges().tempoLockSwitched(true);
        const float stored = playlist->tempoLockValue();
        EXPECT_EQ(DecimalTempoHelper::getIntegerPortionFromTempoWithValue(stored), 120);
        EXPECT_FLOAT_EQ(DecimalTempoHelper::decimalSuffixFrom(DecimalTempoHelper::getDecimalPortionFromTempoWithValue(stored)),
                        DecimalTempoHelper::decimalSuffixFrom(int(decimal)))
            << decimal;
        // The lock is switched back off in both the app and the view, so the next pass turns it on
        // from the off state again.
        app().tempoLockIsOn = false;
        locking.lockOn = false;
    }
}

TEST_F(ItemUpkeep, UnderTheLockAKeypadTempoChangesOnlyTheLock) {
    auto playlist = playlistWith({"a", "b", "c"});
    load(playlist);
    // Switching the lock on by hand sets both the app flag and the view's switch.
    items().nudges().tempoLockSwitchedManually(true);
    ASSERT_TRUE(app().tempoLockIsOn);
    ASSERT_TRUE(locking.lockOn);
    choose(playlist, {1, 2});
    const auto itemTempo = playlist->setlistSongAtIndexPath(1)->overrideTempoValue();
    // The action list is filled from the selection, which the keypad path acts on. Under the lock,
    // though, the 150 goes to manualOverrideTempo and not to the items.
    library->state().setlistSongsToPerformActionOn = library->state().selectedSetlistSongs;
    library->tempoEntry().tempoToBeSetCalledByTag(kTempoCallerChosenTempo, 150, -1, 0);
    EXPECT_EQ(app().manualOverrideTempo, 150);
    EXPECT_EQ(playlist->setlistSongAtIndexPath(1)->overrideTempoValue(), itemTempo);
    EXPECT_TRUE(TKState::isInLibrarySelectMode());

    // Something else takes over the tempo: the lock remembers its value.
    items().nudges().turnOffTempoLock();
    EXPECT_FALSE(app().tempoLockIsOn);
    EXPECT_FLOAT_EQ(playlist->tempoLockValueWhenAutoDisabled(), 150.0f);
    items().nudges().turnOnTempoLockIfAppropriate();
    EXPECT_TRUE(app().tempoLockIsOn);
    EXPECT_EQ(app().tempoBeingUsed, 150);
}

// ---------------------------------------------------------------- cue sounds

TEST_F(ItemUpkeep, AnAppliedCueIsNotAppliedAgainByAnEmptyFinish) {
    auto playlist = playlistWith({"a", "b", "c"});
    std::weak_ptr<sounds::SoundAssignmentViewControllerDelegate> page;
    LibrarySoundPickerRequest asked;
    int closed = 0;
    // The picker hooks record the request and keep only a weak reference to the delegate. Locking
    // it at 455 confirms the screen still owns the delegate while the picker is open.
    LibraryScreenServices services = *LibraryScreenServices::current();
    services.presentSoundPicker = [&](const LibrarySoundPickerRequest& request,
                                      std::weak_ptr<sounds::SoundAssignmentViewControllerDelegate> delegate) {
        asked = request;
        page = delegate;
    };
    services.dismissSoundPicker = [&closed] { ++closed; };
    LibraryScreenServices::install(std::move(services));

    choose(playlist, {1, 2});
    playlist->shouldPlaySoundWhenAutoAdvancing(true);
    ASSERT_TRUE(items().itemMenus().autoAdvanceMenu().choose(kChooseCueSound));
    EXPECT_EQ(asked.title, kSetCueSoundTitle);
    // Even with two items chosen, the picker is asked for a single sound.
    EXPECT_EQ(asked.callerType, LibraryCueSounds::kSingleSound);
    auto delegate = page.lock();
    ASSERT_TRUE(delegate);
    // Picking sound 7 only holds it for the multi-assignment. The empty finish at 458 then writes
    // it to the chosen items, clears their cue text, closes the picker once, leaves select mode
    // and resets the held value to -1.
    delegate->soundNumber(0, 7, 0);
    delegate->soundAssignmentViewControllerDidFinishWithSoundsets({});
    auto preset = playlist->setlistSongAtIndexPath(1)->preset();
    EXPECT_EQ(preset->cueSoundIndex(), 7);
    EXPECT_EQ(preset->cueText(), std::optional<std::string>(""));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(TKState::isInLibrarySelectMode());
    EXPECT_EQ(library->state().mTempCueSoundForMultiAssignment, -1);

    preset->updateCueSoundIndexTo(3);
    library->state().setlistSongsToPerformActionOn = {playlist->setlistSongAtIndexPath(1)};
    // The held value was reset to -1, so a second empty finish writes nothing and the 3 set
    // directly on the preset stays.
    delegate->soundAssignmentViewControllerDidFinishWithSoundsets({});
    EXPECT_EQ(preset->cueSoundIndex(), 3);
}

}  // namespace
}  // namespace tickora::testing
