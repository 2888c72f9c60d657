// The loaded playlist's cache: its texts before and after a refresh, the
// transport's changes to the tempo step, and the answers it gives the library
// screen and the global state once installed.
#include <gtest/gtest.h>

#include "PlaylistsFixture.h"
#include "library/screen/LibraryScreenServices.h"
#include "main/state/AppDataServices.h"
#include "playlists/PlaylistStateServices.h"

namespace tickora::testing {
namespace {

// The expected summaries below are built by concatenating these two glyph strings with the text
// parts, so each expectation shows which glyph the summary carries and where.
const std::string kGears = "\uF085";
const std::string kSpeaker = "\uF028";

class PlaylistStateTest : public PlaylistsFixture {
  protected:
    // The last test installs the playlist state into the library screen and global state services,
    // so both are reset here, before the fixture's own teardown, so that nothing one test installs
    // reaches the next.
    void TearDown() override {
        LibraryScreenServices::resetForTesting();
        AppDataServices::resetForTesting();
        PlaylistsFixture::TearDown();
    }
    // A playlist that plays on and loops, with the tempo change on.
    void loopingWithTempoChange(std::int16_t change, std::uint16_t loops) {
        gig->setAutoAdvanceValue(true);
        gig->setAutoAdvanceContinuePlayingValue(true);
        gig->setAutoAdvanceLoopingEnabledValue(true);
        gig->setAutoAdvanceLoopNumberValue(loops);
        gig->setBpmChangeEnabledValue(true);
        gig->setBpmChangeValue(change);
    }
};

// Only the fixture's reset has run, so the cache holds its defaults: auto advance off, a single
// play, tempo automation off and both suffixes empty.
TEST_F(PlaylistStateTest, BeforeAnyRefreshTheTextsSayNothingIsSet) {
    EXPECT_EQ(PlaylistState::setlistControlsSummaryString(), kGears + " AutoAdvance: OFF  ");
    EXPECT_EQ(PlaylistState::autoAdvanceCycleState(), "Play Once");
    EXPECT_EQ(PlaylistState::setlistControlsDetailString(), "Play Once, Tempo Automation OFF");
    EXPECT_EQ(PlaylistState::changeSuffix(), "");
    EXPECT_EQ(PlaylistState::checkSuffix(), "");
}

// Traced examples: a change of -10 with percentage on reads "10% dec", with the sign turned into
// the direction word; -1000 reads "Standard" instead of a number; a loop count of 3 gives "3 reps"
// and 1 gives "1 rep". The boundary bracket only appears when the tempo change is also on.
TEST_F(PlaylistStateTest, TheRowTextsFollowTheRefreshedPlaylist) {
    struct Case {
        const char* what;
        std::function<void(Setlist&)> set;
        std::string summary;
        std::string detail;
    };
    const Case cases[] = {
        {"loop forever with boundaries",
         [this](Setlist& s) {
             loopingWithTempoChange(0, 0);
             s.updateDictOfExtraPropertiesValue(Value(true), tempo_boundary_enabled);
             s.updateDictOfExtraPropertiesValue(Value(3), tempo_boundary_action);
         },
         kGears + " AutoAdvance: ON + Play ", "Loop Forever, 5bpm inc [50-200bpm,REVERSE]"},
        {"three passes down by percent",
         [this](Setlist& s) {
             loopingWithTempoChange(-10, 3);
             s.shouldUsePercentageChange(true);
             s.shouldPlaySoundWhenLooping(true);
             s.setJumpAction(1);
         },
         kGears + " AutoAdvance: ON + Play + " + kSpeaker + " \u2191", "3 reps, 10% dec"},
        {"a step to the next standard tempo",
         [this](Setlist& s) {
             loopingWithTempoChange(-1000, 1);
             s.updateDictOfExtraPropertiesValue(Value(true), tempo_boundary_enabled);
             s.updateDictOfExtraPropertiesValue(Value(true), tempo_boundary_check_percentage);
             s.updateDictOfExtraPropertiesValue(Value(90), tempo_boundary_lower_limit);
         },
         kGears + " AutoAdvance: ON + Play ", "1 rep, Standard [90-200%, - ]"},
        {"stops at each item: no speaker even with sounds on",
         [](Setlist& s) {
             s.setAutoAdvanceValue(true);
             s.setAutoAdvanceLoopingEnabledValue(true);
             s.shouldPlaySoundWhenAutoAdvancing(true);
             s.setJumpAction(3);
         },
         kGears + " AutoAdvance: ON + Stop \u2191", "Loop Forever, Tempo Automation OFF"},
        {"looping without auto advance plays once",
         [](Setlist& s) {
             s.setAutoAdvanceLoopingEnabledValue(true);
             s.setBpmChangeEnabledValue(true);
         },
         kGears + " AutoAdvance: OFF  ", "Play Once, Tempo Automation OFF"},
        {"boundaries without the tempo change",
         [this](Setlist& s) {
             loopingWithTempoChange(4, 0);
             s.setBpmChangeEnabledValue(false);
             s.updateDictOfExtraPropertiesValue(Value(true), tempo_boundary_enabled);
         },
         kGears + " AutoAdvance: ON + Play ", "Loop Forever, Tempo Automation OFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reassigning `gig` before `c.set` makes the helper's target and the lambda's argument the
        // same playlist, and each case starts from a new playlist named after it.
        gig = playlist(c.what);
        c.set(*gig);
        PlaylistState::updateWithPlaylistWithPlaylist(*gig);
        EXPECT_EQ(PlaylistState::setlistControlsSummaryString(), c.summary);
        EXPECT_EQ(PlaylistState::setlistControlsDetailString(), c.detail);
    }
}

// The flags come straight from the playlist. Percentage change gives the "%" change suffix, and
// without the percentage boundary check the check suffix stays "bpm". Boundaries are not enabled,
// so their settings stay hidden.
TEST_F(PlaylistStateTest, ARefreshCopiesTheSignedChangeAndTheFlagsThatDecideTheRows) {
    loopingWithTempoChange(-1000, 0);
    gig->shouldPlayAutoVoiceCueWhenAdvancing(true);
    gig->shouldUsePercentageChange(true);
    PlaylistState::setSetlistShouldStopNextTime(true);
    PlaylistState::updateWithPlaylistWithPlaylist(*gig);
    EXPECT_EQ(PlaylistState::bpmChange(), -1000);
    EXPECT_TRUE(PlaylistState::bpmChangeIsNegative());
    EXPECT_TRUE(PlaylistState::loopForever());
    EXPECT_TRUE(PlaylistState::show1BarBefore());
    EXPECT_TRUE(PlaylistState::showTempoChangeSettings());
    EXPECT_FALSE(PlaylistState::showBoundarySettings());
    EXPECT_EQ(PlaylistState::changeSuffix(), "%");
    EXPECT_EQ(PlaylistState::checkSuffix(), "bpm");
    // The transport's flags are the transport's.
    EXPECT_TRUE(PlaylistState::setlistShouldStopNextTime());
    EXPECT_EQ(PlaylistState::playlistCompensationLock(), 0);

    // A second refresh overwrites the first: a loop count of 1 turns loop forever off.
    gig->setAutoAdvanceLoopNumberValue(1);
    PlaylistState::updateWithPlaylistWithPlaylist(*gig);
    EXPECT_FALSE(PlaylistState::loopForever());
}

// Starting at -7, each reverse negates the current step (-7 → 7 → -7) and stay sets it to 0. Reset
// brings back the -7 that the last refresh copied from the playlist.
TEST_F(PlaylistStateTest, TheTransportsChangesToTheStepAreUndoneByAReset) {
    loopingWithTempoChange(-7, 0);
    PlaylistState::updateWithPlaylistWithPlaylist(*gig);
    PlaylistState::reverseDirection();
    EXPECT_EQ(PlaylistState::bpmChange(), 7);
    PlaylistState::reverseDirection();
    EXPECT_EQ(PlaylistState::bpmChange(), -7);
    PlaylistState::stayAtTempo();
    EXPECT_EQ(PlaylistState::bpmChange(), 0);
    PlaylistState::resetBpmChange();
    EXPECT_EQ(PlaylistState::bpmChange(), -7);
}

// After installation, the library screen's port and the global state read the same cache that the
// static accessors use, so one refresh through the port feeds all of them.
TEST_F(PlaylistStateTest, InstalledItAnswersTheLibraryScreenAndTheGlobalState) {
    installPlaylistStateServices();
    loopingWithTempoChange(6, 0);
    gig->updateDictOfExtraPropertiesValue(Value(70), tempo_boundary_lower_limit);
    gig->updateDictOfExtraPropertiesValue(Value(180), tempo_boundary_upper_limit);
    gig->updateDictOfExtraPropertiesValue(Value(2), setlistKey_countInReps);
    gig->shouldCueVoice34(true);

    // The library screen refreshes through its port; the cache is the same one.
    PlaylistStatePort& port = LibraryScreenServices::playlistStatePort();
    port.updateWithPlaylist(*gig);
    // Two fetches of the port return the same settings object, so the port does not hand out a
    // copy.
    EXPECT_EQ(&port.settings(), &LibraryScreenServices::playlistStatePort().settings());
    EXPECT_EQ(port.settings().tempoBoundaryMin, 70);
    port.reverseDirection();
    // A reverse through the port shows up in the static accessor (6 → -6), which shows the two act
    // on one cache.
    EXPECT_EQ(PlaylistState::bpmChange(), -6);

    // No separate refresh of the global state: the boundaries 70 and 180, loop forever (loop count
    // 0) and the cue values all come from the port's refresh above.
    const auto app = AppDataServices::current();
    EXPECT_EQ(app->tempoBoundaryMin(), 70);
    EXPECT_EQ(app->tempoBoundaryMax(), 180);
    EXPECT_TRUE(app->loopForever());
    EXPECT_EQ(app->playlistCompensationLock(), 0);
    const PlaylistCues cues = AppDataServices::cues();
    EXPECT_TRUE(cues.voiceCue34);
    EXPECT_EQ(cues.countInReps, 2);
}

}  // namespace
}  // namespace tickora::testing
