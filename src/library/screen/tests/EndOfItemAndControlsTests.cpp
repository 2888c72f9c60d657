// The hand-over at the end of an item (cues, spoken cues, queued items and
// presets), the transport's controls and the library's tempo entry, over the
// real main screen model and store.
#include "LibraryFixture.h"

using namespace tickora;
using namespace tickora::testing;

namespace {

// Fixture for the end-of-item tests. It uses the main screen model, the store, the offline
// renderer, the recording voice and the manual main queue from `LibraryFixture`.
class EndOfItemTest : public LibraryFixture {
  protected:
    // Items that repeat until something else is queued.
    Setlist::Ptr repeatingPlaylist() {
        auto playlist = playlistOf({{"A", 120}, {"B", 90}, {"C", 60}});
        // A repeat count of 0 keeps an item playing. With auto-advance off, nothing moves on
        // unless something is queued.
        for (const auto& item : playlist->setlistSongs()) item->preset()->setRepeatsValue(0);
        playlist->setAutoAdvanceValue(false);
        return playlist;
    }
    // The row is not bounds-checked; callers pass rows the playlist has.
    SetlistSong::Ptr itemAt(const Setlist::Ptr& playlist, std::size_t row) { return playlist->setlistSongs()[row]; }
};

}  // namespace

TEST_F(EndOfItemTest, AnItemsCueSoundStartsWhereTheItemBeginsAfterTheLatencyLead) {
    auto playlist = playlistOf({{"A", 120}, {"B", 120}});
    // Only the second item gets a cue sound, so the single lane onset must belong to the hand-over
    // from A to B.
    itemAt(playlist, 1)->preset()->updateCueSoundIndexTo(5);
    load(playlist);
    library->controls().toggleStartStop();
    const auto out = playFor(4.5);
    const auto clicks = clickOnsets(out);
    const auto lane = laneOnsets(out);
    ASSERT_EQ(clicks.size(), 8u);
    ASSERT_EQ(lane.size(), 1u);
    // The grace delay is converted from seconds to frames at 44,100 frames per second.
    const double grace = double(app().graceNoteSecondsDelay) * 44100.0;
    // The item boundary is taken as one 88,200-frame cycle (two seconds) after the first click.
    // The check on the next line confirms four clicks span exactly that.
    const double boundary = double(clicks[0]) + 88200.0;
    EXPECT_EQ(clicks[4] - clicks[0], 88200);
    // 2,000 frames before the item, delayed by the output's latency, within a render block.
    EXPECT_NEAR(double(lane[0]), boundary - 2000.0 + grace, 512.0);

    // A stored index past the catalogue plays nothing.
    auto item = itemAt(playlist, 0);
    // Index 1 << 20 (1,048,576) lies far past any catalogue, so nothing may sound.
    item->preset()->updateCueSoundIndexTo(1 << 20);
    library->transport().playCueSoundForSetlistSong(item);
    // Queued work runs first, and the renderer is started if it stopped. Then 4,410 frames (0.1 s)
    // are pulled, and every sample must be exactly zero.
    mainQueue->runPending();
    if (!offline->isRunning()) (void)offline->start();
    const auto after = offline->pull(4410);
    EXPECT_EQ(std::count(after.begin(), after.end(), 0.0f), std::ptrdiff_t(after.size()));
    EXPECT_TRUE(voice->spoken.empty());
}

TEST_F(EndOfItemTest, SpokenCuesSayTheCueTextOrElseTheNameWithoutItsMarks) {
    struct Case {
        std::string name, cueText;
        std::vector<std::string> spoken;
    };
    // Each case gives a name, a cue text and what should be said. An empty cue text falls back to
    // the name, a non-empty cue text wins, a cue text of one space says nothing, and the last name
    // expects only the part between its leading and trailing byte sequences.
    const Case cases[] = {
        {"Bridge", "", {"Bridge"}},
        {"Bridge", "Up a fourth", {"Up a fourth"}},
        {"Bridge", " ", {}},
        {"\xF0\x9F\x93\xA5Song\xF0\x9F\x93\x9A", "", {"Song"}},
    };
    auto playlist = playlistOf({{"A", 120}});
    playlist->shouldPlayAutoVoiceCueWhenAdvancing(true);
    load(playlist);
    auto item = itemAt(playlist, 0);
    // The same item is reused, with its name and cue text rewritten for each case.
    for (const auto& c : cases) {
        voice->spoken.clear();
        item->preset()->setName(c.name);
        item->preset()->updateCueTextTo(c.cueText);
        library->transport().playCueSoundForSetlistSong(item);
        // Spoken on a later turn of the main queue.
        EXPECT_TRUE(voice->spoken.empty());
        mainQueue->runPending();
        std::vector<std::string> said;
        for (const auto& u : voice->spoken) said.push_back(u.text);
        EXPECT_EQ(said, c.spoken) << c.name << " / '" << c.cueText << "'";
    }
    // A cue sound wins over the voice.
    voice->spoken.clear();
    // With a cue sound set, the same call plays the sound and the voice stays silent.
    item->preset()->updateCueSoundIndexTo(5);
    library->transport().playCueSoundForSetlistSong(item);
    mainQueue->runPending();
    EXPECT_TRUE(voice->spoken.empty());
}

TEST_F(EndOfItemTest, SpeechFollowsTheVolumeLimit) {
    // Each pair is (volume-limiting factor, expected speech volume). The expected values fit the
    // factor less 0.1, held at zero: 1.0 gives 0.9, 0.5 gives 0.4, and 0.1 and 0.0 both give 0.
    const std::pair<float, float> cases[] = {{1.0f, 0.9f}, {0.5f, 0.4f}, {0.1f, 0.0f}, {0.0f, 0.0f}};
    for (const auto& [factor, volume] : cases) {
        prefs().volumeLimitingFactor = factor;
        voice->spoken.clear();
        library->events().speak("Coda");
        mainQueue->runPending();
        ASSERT_EQ(voice->spoken.size(), 1u);
        EXPECT_NEAR(voice->spoken[0].volume, volume, 1e-6) << factor;
    }
}

TEST_F(EndOfItemTest, APresetTappedWhileWaitingForTheCycleLoadsTwoThousandFramesBeforeItsEnd) {
    // With waiting for the next cycle on, a tapped preset is held until the cycle is near its end
    // instead of loading at once.
    prefs().shouldWaitForNextCycle = true;
    auto first = bar("Groove", 120);
    first->setRepeatsValue(0);
    app().loadPreset(first);
    mainQueue->runPending();
    transport().toggleStartStop();
    playFor(0.5);
    // The notify point of an 88,200-frame cycle is 20,000 frames before its end.
    EXPECT_NEAR(EndOfItemEvents::secondsBeforeEndOfPattern(app()), 18000.0 / 44100.0, 1e-6);

    auto tapped = bar("Fill", 90);
    app().lastTappedPreset = tapped;
    library->aboutToReachEndOfLastPattern();
    // 0.40815 s is just short of 0.408163 s, so the preset is not loaded yet. The further 0.00002
    // s passes it.
    mainQueue->advance(0.40815);
    EXPECT_NE(app().currentlyLoadedPreset(), tapped);
    mainQueue->advance(0.00002);
    EXPECT_EQ(app().currentlyLoadedPreset(), tapped);
    // Once the preset has loaded, the tapped preset is cleared.
    EXPECT_FALSE(app().lastTappedPreset);

    // Stopped, it loads at once and the queue stays.
    transport().toggleStartStop();
    auto another = bar("Break", 100);
    app().lastTappedPreset = another;
    library->aboutToReachEndOfLastPattern();
    // Stopped, the end-of-pattern call loads the tapped preset at once and leaves
    // `lastTappedPreset` set.
    EXPECT_EQ(app().currentlyLoadedPreset(), another);
    EXPECT_EQ(app().lastTappedPreset, another);
}

TEST_F(EndOfItemTest, ASecondTapWhilePlayingReplacesTheQueuedItemWhichStartsAtTheCycleEnd) {
    prefs().shouldWaitForNextCycle = true;
    auto playlist = repeatingPlaylist();
    load(playlist);
    library->controls().toggleStartStop();
    playFor(0.5);
    // Both taps arrive while A plays. The second replaces the first in the queue, and A stays
    // loaded until its cycle ends.
    library->loading().loadSetlistSongAppropriately(itemAt(playlist, 1));
    library->loading().loadSetlistSongAppropriately(itemAt(playlist, 2));
    EXPECT_EQ(library->state().lastTappedSetlistSong, itemAt(playlist, 2));
    EXPECT_EQ(app().currentlyLoadedSetlistSong, itemAt(playlist, 0));

    const auto out = playFor(5.0);
    EXPECT_EQ(app().currentlyLoadedSetlistSong, itemAt(playlist, 2));
    EXPECT_FALSE(library->state().lastTappedSetlistSong);
    // A's bar, then C's at 60 BPM from A's end.
    const auto clicks = clickOnsets(out);
    ASSERT_GE(clicks.size(), 5u);
    // The second render begins 0.5 s (22,050 frames) into A. A's cycle ends 88,200 frames after
    // its start, so the first click of C falls at 66,150 frames into this render.
    const std::int64_t cStart = 88200 - std::llround(0.5 * 44100.0);
    std::int64_t firstOfC = -1;
    for (auto c : clicks)
        if (std::llabs(c - cStart) <= 1) firstOfC = c;
    ASSERT_GE(firstOfC, 0) << "no click where A's cycle ends";
    const auto next = std::find(clicks.begin(), clicks.end(), firstOfC) + 1;
    ASSERT_NE(next, clicks.end());
    // 44,100 frames between clicks is one beat at 60 BPM, so C runs at its own tempo.
    EXPECT_NEAR(double(*next - firstOfC), 44100.0, 1.0);
}

TEST_F(EndOfItemTest, AtTheEndOfAnItemWithNothingQueuedAndPlayingFromTheMainScreenNothingChanges) {
    auto playlist = repeatingPlaylist();
    load(playlist);
    // Marks playback as started from the main screen, not by auto-advance.
    app().playCalledByAutoAdvance = false;
    library->aboutToReachEndOfOneCycle();
    library->aboutToReachEndOfLastPattern();
    // A full second on the main queue lets any delayed load run before the checks.
    mainQueue->advance(1.0);
    EXPECT_EQ(app().currentlyLoadedSetlistSong, itemAt(playlist, 0));
    EXPECT_FALSE(app().presetWaitingInQueue);
}

// ---------------------------------------------------------------- controls and tempo entry

TEST_F(EndOfItemTest, TheSliderUsesWholePercentsAndNeverMarksThePresetAsChanged) {
    auto playlist = playlistOf({{"A", 120}});
    load(playlist);
    auto& controls = library->controls();
    app().unsavedChanges = false;
    // 87.9 keeps only its whole part, 87. Then 87% of 120 is 104.4, shown as 104.
    controls.setSliderValue(87.9f);
    controls.tempoPercentageSliderDidFinish();
    ASSERT_FALSE(libraryView.labels.empty());
    EXPECT_EQ(libraryView.labels.back(), "87% of 120 =104bpm");
    EXPECT_EQ(playlist->percentageSliderValue(), 87);
    // Finishing a slider move must leave `unsavedChanges` false.
    EXPECT_FALSE(app().unsavedChanges);
    // 105% of 120 is 126 exactly.
    EXPECT_EQ(TransportControls::tempoPercentageLabelText(105, 120), "105% of 120 =126bpm");

    // The stored value comes back, unless it is below 50.
    const std::pair<std::int64_t, std::int64_t> recalls[] = {{49, 100}, {50, 50}, {150, 150}};
    for (const auto& [stored, recalled] : recalls) {
        playlist->updatePercentageSliderValueTo(stored);
        controls.recallPercentageSliderValue();
        EXPECT_EQ(controls.sliderPercent(), recalled) << stored;
    }
    // The slider's range holds whatever it is given.
    controls.setSliderValue(1000.0f);
    EXPECT_EQ(controls.sliderPercent(), TransportControls::kSliderMaximum);
}

// A percentage step during a section loop in percent mode would go past the slider's range. Both
// the slider and the app's multiplier must stop at `kSliderMaximum`.
TEST_F(EndOfItemTest, AClassicalStepInPercentModeIsHeldInsideTheSlidersRange) {
    auto playlist = playlistOf({{"A", 120}});
    loops(playlist, 0, 1000);
    playlist->shouldUsePercentageChange(true);
    load(playlist);
    playlist->resetSectionLooping();
    // The playing flag is set only around the step, so the controls see a running transport and
    // the test leaves it stopped.
    TKState::setIsPlayingTo(true);
    EXPECT_TRUE(library->transport().moveToNextAppropriateRowInSetlistAndHighlight());
    TKState::setIsPlayingTo(false);
    EXPECT_EQ(library->controls().sliderPercent(), TransportControls::kSliderMaximum);
    EXPECT_EQ(app().tempoPercentageMultipler, TransportControls::kSliderMaximum);
}

TEST_F(EndOfItemTest, ABoundaryHoldsTheTempoWhateverPercentageIsStored) {
    // A stored percentage of 0 plays as 100: the hold must not divide by it.
    auto playlist = playlistOf({{"A", 120}});
    loops(playlist, 0, 30);
    boundaries(playlist, 100, 140, 0);
    load(playlist);
    playlist->resetSectionLooping();
    app().tempoPercentageMultipler = 0;
    TKState::setIsPlayingTo(true);
    EXPECT_TRUE(library->transport().moveToNextAppropriateRowInSetlistAndHighlight());
    TKState::setIsPlayingTo(false);
    // The multiplier of 0 is replaced by 100, the hold sets a tempo adjustment of 20, and exactly
    // one boundary hit is counted.
    EXPECT_EQ(app().tempoAdjustment, 20);
    EXPECT_EQ(app().tempoPercentageMultipler, 100);
    EXPECT_EQ(library->state().mCountOfBoundaryHit, 1);
}

TEST_F(EndOfItemTest, MutingRemembersTheVolumeAndAHandMadeChangeCountsAsUnmuted) {
    auto& volume = engine.state().masterVolume;
    auto& controls = library->controls();
    // 0.6 is the volume that muting should remember and restore.
    volume = 0.6f;
    controls.toggleMuting();
    EXPECT_FLOAT_EQ(volume.load(), 0.0f);
    controls.toggleMuting();
    EXPECT_FLOAT_EQ(volume.load(), 0.6f);
    // Already silent: unmuting turns it fully up.
    volume = 0.0f;
    // Muting from 0 remembers silence. Unmuting then turns the volume fully up instead of back to
    // 0.
    controls.toggleMuting();
    controls.toggleMuting();
    EXPECT_FLOAT_EQ(volume.load(), 1.0f);
    // Turned up by hand after a mute: the next toggle mutes again.
    controls.toggleMuting();
    // The volume is changed by hand while muted. The next toggle then treats the mixer as unmuted
    // and mutes it.
    volume = 0.3f;
    controls.toggleMuting();
    EXPECT_FLOAT_EQ(volume.load(), 0.0f);
}

TEST_F(EndOfItemTest, TheGuardRefusesPlaylistsWithNothingToPlay) {
    // Each case gives, for every item, whether its preset is removed, and the alert title
    // expected. An empty title means the playlist may play.
    struct Case {
        const char* title;
        std::vector<bool> emptyItems;
        std::string alert;
    };
    const Case cases[] = {
        {"no items", {}, kNothingToPlayTitle},
        {"only empty items", {true, true}, kAllItemsEmptyTitle},
        {"one playable item", {true, false}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        libraryView.alerts.clear();
        auto playlist = Setlist::createSetlistWithName(c.title, *view);
        for (bool empty : c.emptyItems) {
            auto item = SetlistSong::createNewSetlistSongFor(playlist, bar("Item", 120), -1);
            // Clearing the preset is what makes an item count as empty.
            if (empty) item->setPreset(nullptr);
        }
        // The playlist is made current without loading any of its items, so the guard has to pick
        // one itself.
        app().setCurrentlyLoadedSetlist(playlist);
        const bool ok = library->tempoEntry().checkPresetIsLoaded();
        EXPECT_EQ(ok, c.alert.empty());
        if (c.alert.empty()) {
            // The first playable item is loaded when none of the playlist is.
            EXPECT_EQ(app().currentlyLoadedSetlistSong, playlist->setlistSongs()[1]);
            EXPECT_TRUE(libraryView.alerts.empty());
        } else {
            ASSERT_EQ(libraryView.alerts.size(), 1u);
            EXPECT_EQ(libraryView.alerts[0].title, c.alert);
        }
        // Starting is refused the same way.
        libraryView.alerts.clear();
        library->controls().toggleStartStop();
        EXPECT_EQ(TKState::isPlaying(), c.alert.empty());
        // Stopped again, so the next case starts from a stopped transport.
        if (TKState::isPlaying()) transport().toggleStartStop();
    }
}

TEST_F(EndOfItemTest, AnItemsTempoEditChangesItsOverrideAndLeavesNothingUnsaved) {
    auto playlist = playlistOf({{"A", 120}, {"B", 100}});
    load(playlist);
    // Captured before the edit, to prove the second item's override is untouched.
    const auto otherTempo = itemAt(playlist, 1)->overrideTempoValue();
    app().unsavedChanges = false;
    library->tempoEntry().tempoToBeSetCalledByTag(kTempoCallerLibrary, 132, -1, 0);
    const auto item = itemAt(playlist, 0);
    EXPECT_TRUE(item->overrideTempoEnabledValue());
    EXPECT_EQ(item->overrideTempoValue(), 132);
    EXPECT_EQ(app().tempoUnderlyingTempo, 132);
    EXPECT_FALSE(app().unsavedChanges);
    EXPECT_EQ(itemAt(playlist, 1)->overrideTempoValue(), otherTempo);

    // With the tempo lock on, only the locked tempo changes.
    app().tempoLockIsOn = true;
    library->tempoEntry().tempoToBeSetCalledByTag(kTempoCallerLibrary, 90, -1, 0);
    EXPECT_EQ(item->overrideTempoValue(), 132);
    app().tempoLockIsOn = false;

    // The keypad's first digit is a digit or nothing.
    const std::pair<std::int64_t, std::int64_t> digits[] = {{0, 0}, {7, 7}, {10, 0}, {-1, 0}};
    for (const auto& [given, typed] : digits) {
        library->tempoEntry().showLibraryTempoControllerWithFirstDigit(given);
        ASSERT_TRUE(libraryView.keypad);
        EXPECT_EQ(libraryView.keypad->firstTempoDigit, typed) << given;
        EXPECT_EQ(libraryView.keypad->calledBy, kTempoCallerLibrary);
    }
}
