// What a playlist row shows: the repeats or timer and bar texts of an item, the
// header rows' names and layouts, the tempo and its lock, the cue mark's rule,
// the marks hidden while the table edits, and the empty and link rows.
#include <gtest/gtest.h>

#include "PlaylistsFixture.h"
#include "playlists/PlaylistItemCellModel.h"

namespace tickora::testing {
namespace {

using Layout = PlaylistItemCellModel::NameLayout;
using Align = PlaylistItemCellModel::NameAlignment;

// configure() calls in the table's order for an item row: blank state, number, basics,
// regular-item setup, loaded flag, then layout.
class PlaylistItemCellModelTest : public PlaylistsFixture {
  protected:
    // The table's order of calls for one item row.
    PlaylistItemCellModel configure(const SetlistSong::Ptr& item, bool autoAdvance = true, bool voiceCue = false,
                                    bool tempoLock = false, bool editing = false) {
        PlaylistItemCellModel cell;
        cell.isTempoLockOn = tempoLock;
        // With a base size of 16, a loaded row shows 18, a header row 22, and a repeat end marker
        // 20.
        cell.playlistItemFontSize = 16;
        cell.showBlankState();
        cell.setPlaylistItemNumber("3. ");
        cell.configureBasicsWithSetlistSong(item);
        cell.configureForRegularItemWithSetlistSong(item, true, autoAdvance, voiceCue);
        cell.setItemIsLoaded(false);
        cell.layoutSubviews(editing);
        return cell;
    }
};

TEST_F(PlaylistItemCellModelTest, RepeatsTimerAndBarTexts) {
    struct Case {
        const char* what;
        float lineBars;
        std::int64_t itemReps;  // -1: the item does not override
        std::int64_t presetReps;
        std::int64_t itemTimer;  // 0: none
        std::int64_t presetTimer;
        bool transcribe;
        const char* repeats;
        const char* length;
    };
    // The bar count is line bars times repeats, for example 2 x 3 = 6. A repeat value of 0 loops
    // and shows ∞ bars. A timer replaces both the repeat text and the bar count, leaving "4/4 ". A
    // zero-bar line shows "(empty preset)". A transcribed loop shows no repeat text.
    const Case cases[] = {
        {"loop", 1, 0, 1, 0, 0, false, "Loop", "4/4 (\u221E bars)"},
        {"2 bars x 3", 2, 3, 1, 0, 0, false, "3 Reps", "4/4 (6 bars)"},
        {"1.5 bars", 1.5f, 1, 1, 0, 0, false, "1 Rep", "4/4 (1.5 bars)"},
        {"one bar", 1, 1, 1, 0, 0, false, "1 Rep", "4/4 (1 bar)"},
        {"preset repeats", 1, -1, 4, 0, 0, false, "4 Reps", "4/4 (4 bars)"},
        {"item timer", 1, -1, 1, 90, 0, false, "1:30", "4/4 "},
        {"preset timer", 1, -1, 1, 0, 605, false, "10:05", "4/4 "},
        {"empty line", 0, 2, 1, 0, 0, false, "2 Reps", "4/4 (empty preset)"},
        {"transcribed loop", 1, 0, 1, 0, 0, true, "", "4/4 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto i = item(gig, "Song");
        auto p = i->preset();
        p->met0()->setNumberOfBarsValue(c.lineBars);
        // The item's own repeat value is written only when it overrides. Otherwise the preset's
        // repeats apply, as in the case that shows "4 Reps".
        i->setOverrideRepeatsEnabledValue(c.itemReps >= 0);
        if (c.itemReps >= 0) i->setOverrideRepeatsValue(std::uint16_t(c.itemReps));
        p->setRepeatsValue(std::int16_t(c.presetReps));
        i->setOverrideTimerEnabledValue(c.itemTimer > 0);
        if (c.itemTimer > 0) i->setOverrideTimerValue(std::int16_t(c.itemTimer));
        p->setTimerStartSecondsValue(c.presetTimer);
        PlaylistItemCellModel cell;
        cell.showBlankState();
        cell.isTranscribePreset = c.transcribe;
        // The returned flag says whether a timer took the repeat slot. The bar display uses it to
        // drop the bar count.
        const bool timer = cell.configureRepsTimerWithPreset(*p, *i);
        cell.configureBarAndTimeSigDisplayWithPreset(*p, *i, timer);
        EXPECT_EQ(cell.look().repeatsText, c.repeats);
        EXPECT_EQ(cell.look().lengthInfoText, c.length);
    }
}

TEST_F(PlaylistItemCellModelTest, HeaderRowsNameAndPlaceThemselves) {
    auto end = marker(gig, SetlistSong::kRepeatEndMarker, 3);
    auto start = marker(gig, SetlistSong::kRepeatStartMarker, 0);
    auto section = header(gig, "Verse");
    auto sum = header(gig, "Sum");
    sum->setCalculatedSectionLengthValue(75);

    // A repeat end shows ":|| x<reps>", right-aligned across the full width in the bold face, with
    // gear and details hidden.
    auto cell = configure(end);
    EXPECT_EQ(cell.look().nameText, ":|| x3");
    EXPECT_EQ(cell.look().nameLayout, Layout::fullWidth);
    EXPECT_EQ(cell.look().nameAlignment, Align::right);
    EXPECT_TRUE(cell.look().gearButtonHidden);
    EXPECT_TRUE(cell.look().detailsHidden);
    EXPECT_EQ(cell.look().fontFace, "HelveticaNeue-Bold");
    EXPECT_EQ(cell.look().fontSize, 20);

    cell = configure(start);
    EXPECT_EQ(cell.look().nameText, "||:");
    EXPECT_EQ(cell.look().nameAlignment, Align::left);

    cell = configure(section);
    EXPECT_EQ(cell.look().nameText, "Verse");
    EXPECT_EQ(cell.look().numberText, "3. ");
    EXPECT_TRUE(cell.look().gearButtonHidden);
    EXPECT_TRUE(cell.look().autoAdvanceGroupHidden);

    // A header with a calculated section length is treated as a duration calculation. Its name
    // becomes a "Time: " text, checked here only as a prefix.
    cell = configure(sum);
    EXPECT_TRUE(cell.isDurationCalculation);
    EXPECT_EQ(cell.look().nameText.rfind("Time: ", 0), 0u) << cell.look().nameText;
}

TEST_F(PlaylistItemCellModelTest, TempoKeyTapsAndTheLock) {
    auto i = item(gig, "Song");
    i->setOverrideTempoValue(132);
    i->preset()->setSongKey("Eb");
    auto cell = configure(i);
    EXPECT_EQ(cell.look().tempoText, "132bpm, Eb");
    EXPECT_FALSE(cell.look().tempoShowsTaps);
    EXPECT_EQ(cell.look().fontFace, "HelveticaNeue-Light");
    EXPECT_FALSE(cell.look().gearButtonHidden);

    // Once the preset has taps before playback, the tempo text splits into a taps part "4x" and a
    // key part ", Eb".
    i->preset()->setTapsBeforePlaybackStartsValue(4);
    cell = configure(i);
    EXPECT_TRUE(cell.look().tempoShowsTaps);
    EXPECT_EQ(cell.look().tempoTaps, "4x");
    EXPECT_EQ(cell.look().tempoKeyPart, ", Eb");

    // With the tempo lock on, the tempo shows "   -" and no taps.
    cell = configure(i, true, false, /*tempoLock*/ true);
    EXPECT_EQ(cell.look().tempoText, "   -");
    EXPECT_FALSE(cell.look().tempoShowsTaps);
}

TEST_F(PlaylistItemCellModelTest, TheCueMarkFollowsAutoAdvanceVoiceAndSound) {
    struct Case {
        bool autoAdvance;
        bool voice;
        std::optional<std::string> cueText;
        std::int64_t sound;
        bool shows;
    };
    // Auto advance off hides the mark even with a sound. With voice on, cue text or no text shows
    // it, but blank text needs a nonzero sound. With voice off, only a nonzero sound shows it.
    const Case cases[] = {
        {false, true, "Chorus", 3, false},
        {true, true, "Chorus", 0, true},
        {true, true, std::nullopt, 0, true},
        {true, true, " ", 0, false},
        {true, true, " ", 2, true},
        {true, false, "Chorus", 0, false},
        {true, false, "Chorus", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cueText.value_or("<none>") + " sound " + std::to_string(c.sound));
        auto i = item(gig, "Song");
        i->preset()->updateCueTextTo(c.cueText);
        i->preset()->updateCueSoundIndexTo(c.sound);
        auto cell = configure(i, c.autoAdvance, c.voice);
        EXPECT_EQ(cell.cueSoundEnabled, c.shows);
        EXPECT_EQ(cell.look().cueSoundAlpha, c.shows ? 1.0 : 0.0);
        EXPECT_EQ(cell.look().autoAdvanceGroupHidden, !c.autoAdvance);
    }
}

TEST_F(PlaylistItemCellModelTest, ActionWhenReachedPicksTheMark) {
    // Actions 0, 1 and 2 each have their own image, and any other value, such as 7, shows a
    // question mark. Only action 1 counts as a stop.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "play.fill"}, {1, "stop.fill"}, {2, "arrow.down"}, {7, "questionmark"}};
    for (const auto& [action, image] : cases) {
        auto i = item(gig, "Song");
        i->preset()->updateAutoAdvanceActionWhenReached(action);
        auto cell = configure(i);
        EXPECT_EQ(cell.look().autoAdvanceImage, image);
        EXPECT_EQ(cell.look().autoAdvanceIsStop, action == 1);
    }
}

TEST_F(PlaylistItemCellModelTest, EditingHidesEveryMark) {
    auto i = item(gig, "Song");
    i->preset()->updateCueSoundIndexTo(2);
    i->preset()->setSongKey("C");
    i->preset()->updateExtraInfoWebsiteURLto("https://example.org");
    auto cell = configure(i);
    EXPECT_FALSE(cell.look().gearButtonHidden);
    EXPECT_FALSE(cell.look().moreInfoButtonHidden);
    EXPECT_EQ(cell.look().cueSoundAlpha, 1.0);
    EXPECT_FALSE(cell.look().autoAdvanceGroupHidden);
    EXPECT_FALSE(cell.look().tempoNoteRateHidden);
    // Laying out in editing mode hides the gear, more-info, cue, auto-advance and tempo note-rate
    // marks that were shown just before.
    cell.layoutSubviews(true);
    EXPECT_TRUE(cell.look().gearButtonHidden);
    EXPECT_TRUE(cell.look().moreInfoButtonHidden);
    EXPECT_EQ(cell.look().cueSoundAlpha, 0.0);
    EXPECT_TRUE(cell.look().autoAdvanceGroupHidden);
    EXPECT_TRUE(cell.look().tempoNoteRateHidden);
    cell.updateVideoWebsiteButtonText(true);
    EXPECT_EQ(cell.look().visitWebsiteTitle, "Edit Website");
}

TEST_F(PlaylistItemCellModelTest, EmptyErrorAndLinkRows) {
    PlaylistItemCellModel cell;
    cell.showBlankState();
    cell.setPlaylistItemNumber("1. ");
    cell.showEmptyPlaylistState();
    cell.layoutSubviews(false);
    EXPECT_EQ(cell.look().nameText, "EMPTY (tap for help)");
    EXPECT_EQ(cell.look().numberText, "");
    EXPECT_TRUE(cell.look().gearButtonHidden);
    // A row for an import setlist offers to load the intro playlist instead of showing help.
    cell.isImportSetlist = true;
    cell.showEmptyPlaylistState();
    EXPECT_EQ(cell.look().nameText, "TAP HERE TO LOAD INTRO PLAYLIST");

    cell.showBlankState();
    EXPECT_EQ(cell.look().nameText, "NOT SET");
    cell.showErrorState();
    EXPECT_EQ(cell.look().nameText, "Error: Please tap here to load Intro Playlist");

    auto link = item(gig, "\u2949Setlist B");
    cell.showBlankState();
    cell.setPlaylistItemNumber("2. ");
    cell.configureBasicsWithSetlistSong(link);
    cell.displayLinkToOtherSetlistWithSetlistSong(link, false);
    cell.layoutSubviews(false);
    // A link to another setlist leaves the name empty and shows the target in the buttons-only
    // label, without the name's first character. Passing true as the second argument hides the
    // load button.
    EXPECT_EQ(cell.look().nameText, "");
    EXPECT_EQ(cell.look().showButtonsOnlyLabelText, "Setlist B");
    EXPECT_FALSE(cell.look().loadPlaylistButtonHidden);
    EXPECT_TRUE(cell.look().gearButtonHidden);
    EXPECT_EQ(cell.look().soloFadeAlpha, 0.0);
    cell.displayLinkToOtherSetlistWithSetlistSong(link, true);
    EXPECT_TRUE(cell.look().loadPlaylistButtonHidden);

    auto web = item(gig, "\u27FFLink");
    cell.showBlankState();
    cell.configureBasicsWithSetlistSong(web);
    // In select mode, the single link button is shown but does not take touches.
    cell.displayButtonsOnlyWithSetlistSong(web, /*select mode*/ true);
    cell.layoutSubviews(false);
    EXPECT_TRUE(cell.look().itemNameHidden);
    EXPECT_FALSE(cell.look().singleLinkButtonParentViewHidden);
    EXPECT_FALSE(cell.look().loadLinkTakesTouches);
    EXPECT_TRUE(cell.look().moreInfoButtonHidden);
}

TEST_F(PlaylistItemCellModelTest, FormatsAndNameFont) {
    // A repeat count of 0 formats as "Loop". Otherwise "Rep" is singular only for 1, and a
    // 90-second timer shows as minutes and seconds.
    EXPECT_EQ(PlaylistItemCellModel::formatReps(0), "Loop");
    EXPECT_EQ(PlaylistItemCellModel::formatReps(1), "1 Rep");
    EXPECT_EQ(PlaylistItemCellModel::formatReps(4), "4 Reps");
    EXPECT_EQ(PlaylistItemCellModel::formatTimer(90), "1:30");
    PlaylistItemCellModel cell;
    cell.playlistItemFontSize = 16;
    cell.showBlankState();
    cell.setItemIsLoaded(true);
    EXPECT_EQ(cell.look().fontSize, 18);
    cell.setIsHeader(true);
    EXPECT_EQ(cell.look().fontSize, 22);
}

}  // namespace
}  // namespace tickora::testing
