// A playlist item's settings page rules on a real store: opening values,
// keypad results held to the stored ranges, titles, the timer floor, taps,
// the action cycle, cues, rename and its refusal, and the rows of a header.
#include <gtest/gtest.h>

#include "PlaylistsFixture.h"
#include "playlists/PlaylistItemEditorModel.h"
#include "store/PracticeEvent.h"

namespace tickora::testing {
namespace {

using M = PlaylistItemEditorModel;

// Each test builds its own item on the fixture's gig playlist and opens a fresh model on it.
class PlaylistItemEditorModelTest : public PlaylistsFixture {
  protected:
    // An item named Song whose preset tempo is 96, the value the editor falls back to when no
    // tempo override is set.
    std::shared_ptr<SetlistSong> song() {
        auto i = item(gig, "Song");
        i->preset()->setTempoValue(96);
        return i;
    }
};

TEST_F(PlaylistItemEditorModelTest, OpeningAndCommittingOverrides) {
    // With both overrides off and a tempo override of 0, the page falls back to the preset's
    // values.
    auto plain = song();
    plain->setOverrideRepeatsEnabledValue(false);
    plain->setOverrideTimerEnabledValue(false);
    plain->setOverrideTempoValue(0);
    M model;
    model.configureWithSetlistSong(plain);
    // Segment 1 is the timer segment.
    EXPECT_EQ(model.repeatsOrTimerSegment(), 1) << "neither override opens as a timer";
    EXPECT_EQ(model.mTempo, 96) << "override 0 shows the preset's tempo";
    // Committing writes what the page shows: the timer override turns on, the repeats override
    // stays off, and the shown tempo of 96 becomes the override.
    model.commitChanges();
    EXPECT_TRUE(plain->overrideTimerEnabledValue());
    EXPECT_FALSE(plain->overrideRepeatsEnabledValue());
    EXPECT_EQ(plain->overrideTempoValue(), 96);
    // The save is queued on the main queue, so it happens only once pending work runs.
    mainQueue->runPending();
    EXPECT_FALSE(view->hasChanges()) << "saved";
}

// The page closes after its item was deleted elsewhere: nothing is written.
TEST_F(PlaylistItemEditorModelTest, AnItemDeletedWhileItsPageIsOpenIsNotWrittenTo) {
    auto i = song();
    M model;
    model.configureWithSetlistSong(i);
    model.mTempo = 150;
    // Deleting and saving before the commit leaves the model holding an item that is no longer in
    // the store; the commit must then change nothing, not even the pending tempo of 150.
    view->deleteObject(i);
    ASSERT_TRUE(view->save());
    model.commitChanges();
    EXPECT_FALSE(view->hasChanges());
}

TEST_F(PlaylistItemEditorModelTest, KeypadResultsAreHeldToWhatIsStored) {
    auto i = song();
    M model;
    model.configureWithSetlistSong(i);
    // A value of -1 in a case means that field is not checked.
    struct Case {
        std::int64_t number, tag;
        std::int64_t tempo, repeats, taps;
    };
    // Each typed number is held to the range its field stores: tempo 2500 becomes 2000 and 0
    // becomes 30, repeats 70000 becomes 65535, and taps 40000 becomes 32767.
    const std::vector<Case> cases = {
        {2500, M::kTempoTag, 2000, -1, -1},
        {0, M::kTempoTag, 30, -1, -1},
        {70000, M::kRepeatsTag, -1, 65535, -1},
        {40000, M::kTapsTag, -1, -1, 32767},
    };
    for (const auto& c : cases) {
        model.numberPickerFinishedWithNumber(c.number, c.tag);
        if (c.tempo >= 0) {
            EXPECT_EQ(model.mTempo, c.tempo);
        }
        if (c.repeats >= 0) {
            EXPECT_EQ(model.mRepeat, c.repeats);
        }
        if (c.taps >= 0) {
            EXPECT_EQ(model.mNumberOfTapsBeforePlay, c.taps);
        }
    }
    // Tag 1 has no keypad, so the lookup returns nothing and logs kNoKeypadTag.
    EXPECT_FALSE(model.keypadForTag(1));
    EXPECT_TRUE(logged(M::kNoKeypadTag));
    EXPECT_EQ(model.keypadForTag(M::kTapsTag)->title, "Choose Taps");
    EXPECT_TRUE(model.keypadForTag(M::kRepeatsTag)->showLoopForever);
    // The held values reach the store unchanged on commit.
    model.commitChanges();
    EXPECT_EQ(i->overrideRepeatsValue(), 65535);
    EXPECT_EQ(i->preset()->tapsBeforePlaybackStartsValue(), 32767);
}

TEST_F(PlaylistItemEditorModelTest, TitlesTimerTapsAndActions) {
    M model;
    model.configureWithSetlistSong(song());
    // A repeat count of 0 is titled Loop; the spacing of the 12 case is matched exactly as given.
    const std::vector<std::pair<std::int64_t, std::string>> reps = {
        {0, "Loop"}, {1, "1 Rep"}, {2, "2 Reps"}, {12, "12    Reps"}};
    for (const auto& [count, title] : reps) {
        model.mRepeat = count;
        EXPECT_EQ(model.repeatTitle(), title);
    }
    // A time of 0 is raised to a floor of one second, stored both as mTimer and as the countdown
    // seconds.
    model.timePickerDidSetTime(0);
    EXPECT_EQ(model.mTimer, 1);
    EXPECT_EQ(model.mCountDownSecs, 1);
    // 125 seconds are split into 2 minutes and 5 seconds.
    model.timePickerDidSetTime(125);
    EXPECT_EQ(model.mCountDownMins, 2);
    EXPECT_EQ(model.mCountDownSecs, 5);

    // Turning tap tempo on sets four taps before play; turning it off sets zero.
    model.tapTempoSwitched(true);
    EXPECT_EQ(model.mNumberOfTapsBeforePlay, 4);
    model.tapTempoSwitched(false);
    EXPECT_EQ(model.mNumberOfTapsBeforePlay, 0);

    std::vector<std::string> titles;
    // Each touch moves the action to the next value in its cycle; from the opening value, three
    // touches visit STOP, SKIP and PLAY in that order, each with its symbol name.
    for (int i = 0; i < 3; ++i) {
        model.actionWhenReachedTouched();
        titles.push_back(model.actionWhenReachedTitle()->text + " " + model.actionWhenReachedTitle()->symbol);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"STOP When Reached stop.fill", "SKIP When Reached arrow.down",
                                                "PLAY When Reached play.fill"}));
}

TEST_F(PlaylistItemEditorModelTest, CuesFromTheStoredValues) {
    auto i = song();
    M model;
    model.configureWithSetlistSong(i);
    // With no cue text stored, the page selects the name cue and its button shows the item's name.
    EXPECT_EQ(model.cueSegment(), M::kCueName);
    EXPECT_EQ(model.cueTextButtonTitle(), "Song");
    model.setCueText("Here we go");
    EXPECT_EQ(model.cueSegment(), M::kCueText);
    EXPECT_EQ(model.announceTextFieldText(), "Here we go");
    // Choosing a sound switches the segment to sound and clears any stored cue text.
    model.setCueSoundIndex(12);
    EXPECT_EQ(model.cueSegment(), M::kCueSound);
    EXPECT_FALSE(i->preset()->cueText()) << "a cue sound clears the cue text";
    // Silent is stored as a cue text of one space with sound index 0, and the button title is then
    // empty.
    model.cueTypeSelectorChanged(M::kCueSilent);
    EXPECT_EQ(i->preset()->cueText(), std::optional<std::string>(" "));
    EXPECT_EQ(i->preset()->cueSoundIndex(), 0);
    EXPECT_EQ(model.cueTextButtonTitle(), "");
    // Going back to the name cue clears the cue text again.
    model.cueTypeSelectorChanged(M::kCueName);
    EXPECT_FALSE(i->preset()->cueText());
}

TEST_F(PlaylistItemEditorModelTest, RenameUnlinksRenamesEventsAndRefusesEmptyNames) {
    auto master = preset("Song");
    // The copy is linked to the master preset, and a practice event is logged against the copy's
    // own preset under its current name.
    auto copy = SetlistSong::createNewSetlistSongFor(gig, master, -1);
    PracticeEvent::savePracticeEventWithPreset(*copy->preset(), std::string("Gig"), 100, 60, Date::now());
    M model;
    model.configureWithSetlistSong(copy);
    // The rows are decided in viewWillAppear; a linked copy shows the master rows and can still be
    // refreshed from its original.
    model.viewWillAppear();
    EXPECT_TRUE(model.showsMasterRows());
    EXPECT_EQ(model.overwriteFromOriginalPresetSettingsIncludingTempo(false), "Settings updated");

    // A name made only of spaces is refused and the old name stays; other names are trimmed before
    // use.
    EXPECT_FALSE(model.renameTo("   "));
    EXPECT_EQ(copy->preset()->name(), "Song");
    EXPECT_TRUE(model.renameTo("  New Take "));
    EXPECT_EQ(copy->preset()->name(), "New Take");
    // Renaming also unlinks the copy from its master, so the copy's practice events carry the new
    // name and there is no longer an original to overwrite from.
    EXPECT_TRUE(copy->preset()->isStandAlonePresetValue());
    EXPECT_FALSE(copy->originalPreset());
    EXPECT_EQ(copy->preset()->practiceEvents().front()->presetName(), "New Take");
    EXPECT_EQ(model.overwriteFromOriginalPresetSettingsIncludingTempo(true), "Original Preset not found.");
}

TEST_F(PlaylistItemEditorModelTest, HeadersShowOnlyTheirOwnRows) {
    // A section header gets neither the relations rows nor the action-when-reached row.
    auto h = header(gig, "Verse");
    M model;
    model.configureWithSetlistSong(h);
    model.viewWillAppear();
    EXPECT_TRUE(model.isSectionHeader());
    EXPECT_FALSE(model.showsRelationsRows());
    EXPECT_FALSE(model.showsActionWhenReachedRow());

    // For an ordinary item, the action row follows the playlist's auto-advance continue-playing
    // flag, which is read each time it is asked, even after configuration.
    gig->setAutoAdvanceContinuePlayingValue(false);
    M plain;
    plain.configureWithSetlistSong(song());
    EXPECT_FALSE(plain.showsActionWhenReachedRow());
    gig->setAutoAdvanceContinuePlayingValue(true);
    EXPECT_TRUE(plain.showsActionWhenReachedRow());
    // The fresh item has no practice events, so the copy message counts 0.
    EXPECT_EQ(plain.copyPracticeLogMessage(),
              "This will copy 0 practice events from the parent preset to this version.");
}

}  // namespace
}  // namespace tickora::testing
