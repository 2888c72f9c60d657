// The simple rhythms and sound sets of the quick settings, on real presets.
#include "PresetToolsFixture.h"
#include "rhythm/tools/presets/MetronomeRhythmManager.h"
#include "rhythm/tools/presets/MetronomeRhythmsViewModel.h"

namespace tickora::testing {
namespace {

// Fixture whose handlers report back to the model under test: they record each selected rhythm and
// count sound choices, and they return barAudible, activePlaylist and selectedItems as read at
// call time, so a test can change these fields between model calls.
class MetronomeRhythmsTest : public PresetToolsFixture {
  protected:
    // Reads the volumes of sticking-letter slots 9 to 15 on line met0, in slot order, so index 0
    // is slot 9 (the slot the bar-sound calls change) and index 1 is slot 10.
    static std::vector<double> rhythmVolumes(const Preset& p) {
        std::vector<double> volumes;
        for (int slot = 9; slot <= 15; ++slot) volumes.push_back(p.met0()->volForStickingLetter(slot));
        return volumes;
    }
    // The lambdas capture this, so a model must not outlive the fixture; activePreset captures the
    // given pointer by value, so it keeps returning the preset passed here even if the test later
    // works with others.
    MetronomeRhythmsViewModel::Handlers handlers(const Preset::Ptr& active) {
        MetronomeRhythmsViewModel::Handlers h;
        h.rhythmSelected = [this](SimpleRhythms r, bool whole) { chosen.emplace_back(r, whole); };
        h.isBarFaderAudible = [this] { return barAudible; };
        h.soundSelected = [this] { ++soundChoices; };
        h.activePreset = [active] { return active; };
        h.activeSetlist = [this] { return activePlaylist; };
        h.selectedSetlistSongsToModify = [this] { return selectedItems; };
        return h;
    }

    std::vector<std::pair<SimpleRhythms, bool>> chosen;
    bool barAudible = true;
    int soundChoices = 0;
    Setlist::Ptr activePlaylist;
    std::optional<std::vector<SetlistSong::Ptr>> selectedItems;
};

// Slot 9 is set to 40 first, so the leading 40 in every row shows that applySimpleRhythm never
// touches it.
TEST_F(MetronomeRhythmsTest, SimpleRhythmsSetTheRhythmSlotsAndLeaveTheBarSound) {
    auto p = preset("Groove");
    p->met0()->changeVolForStickingLetter(9, 40);
    struct Case {
        SimpleRhythms rhythm;
        std::vector<double> volumes;  // slots 9 to 15
    };
    // The cases run in order on one preset, so each row is the whole state after that rhythm:
    // sixteenthNote turns slots 14 and 15 back to 0 after triplet set them to 100.
    const Case cases[] = {
        {SimpleRhythms::triplet, {40, 100, 0, 0, 0, 100, 100}},
        {SimpleRhythms::sixteenthNote, {40, 100, 100, 100, 100, 0, 0}},
        {SimpleRhythms::off, {40, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        MetronomeRhythmManager::applySimpleRhythm(c.rhythm, *p);
        EXPECT_EQ(rhythmVolumes(*p), c.volumes) << static_cast<int>(c.rhythm);
    }

    // A preset made without the fixture's helper and a null pointer share the list with p; the
    // calls must still complete and set p's bar sound (slot 9) to 0.
    auto lineless = Preset::newInstanceInManagedObjectContext(*view);
    MetronomeRhythmManager::applySimpleRhythm(SimpleRhythms::triplet, *lineless);
    MetronomeRhythmManager::setBarSoundAudible(false, {p, lineless, nullptr});
    EXPECT_EQ(p->met0()->volForStickingLetter(9), 0);
}

// With a library preset active and no playlist or selection, the model starts with false rather
// than an open question, passes the rhythm to rhythmSelected with false, and leaves the preset's
// volumes as they were.
TEST_F(MetronomeRhythmsTest, ALibraryPresetIsNeverChangedThroughTheModel) {
    auto active = preset("Active");
    const auto before = rhythmVolumes(*active);
    MetronomeRhythmsViewModel model(handlers(active));
    EXPECT_EQ(model.applyToWholePlaylist(), std::optional<bool>(false));
    model.selectRhythm(SimpleRhythms::eighthNote);
    EXPECT_EQ(chosen, (std::vector<std::pair<SimpleRhythms, bool>>{{SimpleRhythms::eighthNote, false}}));
    EXPECT_EQ(rhythmVolumes(*active), before);
}

// Item 0's preset is the active one, but items 1 and 2 are selected, so only they receive rhythms:
// item 2 ends with its slot 9 still at 100 and the triplet slots set.
TEST_F(MetronomeRhythmsTest, RhythmsGoToTheChosenItemsOrTheWholePlaylist) {
    auto list = playlist({"One", "Two", "Three"});
    const auto items = list->setlistSongs();
    auto active = items[0]->preset();
    selectedItems = std::vector<SetlistSong::Ptr>{items[1], items[2]};
    MetronomeRhythmsViewModel model(handlers(active));
    model.selectRhythm(SimpleRhythms::triplet);
    EXPECT_EQ(rhythmVolumes(*items[2]->preset()), (std::vector<double>{100, 100, 0, 0, 0, 100, 100}));
    EXPECT_EQ(rhythmVolumes(*active)[1], 100);  // untouched: slot 10 starts at full volume

    model.selectRhythm(SimpleRhythms::bar);  // the bar sound is audible now: it goes off
    EXPECT_EQ(items[1]->preset()->met0()->volForStickingLetter(9), 0);
    EXPECT_EQ(active->met0()->volForStickingLetter(9), 100);

    // No items chosen: the question of the whole playlist is the page's to answer.
    selectedItems.reset();
    activePlaylist = list;
    // The model is rebuilt so its handlers see the cleared selection and the playlist; barAudible
    // false makes the bar rhythm turn slot 9 on (100) for all three items, the active item
    // included.
    MetronomeRhythmsViewModel whole(handlers(active));
    EXPECT_EQ(whole.applyToWholePlaylist(), std::nullopt);
    whole.applyToWholePlaylist = true;
    barAudible = false;
    whole.selectRhythm(SimpleRhythms::bar);
    for (const auto& item : items) EXPECT_EQ(item->preset()->met0()->volForStickingLetter(9), 100);
    EXPECT_EQ(chosen.back(), std::make_pair(SimpleRhythms::bar, true));
}

TEST_F(MetronomeRhythmsTest, SoundSetsAreListedAndPastedAsOverlaySounds) {
    soundSet("\U0001F508Bells", 300);
    soundSet(std::nullopt, 301);
    soundSet("Wood", 302);
    auto active = preset("Active");
    MetronomeRhythmsViewModel model(handlers(active));
    ASSERT_EQ(model.sounds().size(), 3u);
    EXPECT_EQ(model.sounds(), (std::vector<std::string>{"???", "Bells", "Wood"}));

    // Index 5 is past the three listed sets: nothing is pasted and soundSelected is not called.
    model.selectSoundSet(5);
    EXPECT_EQ(soundChoices, 0);

    // Index 2 is the set named Wood; its overlay sound 302 goes to slot 10 on both of the active
    // preset's lines, and soundSelected runs once.
    model.selectSoundSet(2);
    EXPECT_EQ(soundChoices, 1);
    EXPECT_EQ(active->met0()->soundIndexForStickingLetter(10), 302);
    EXPECT_EQ(active->met1()->soundIndexForStickingLetter(10), 302);
}

}  // namespace
}  // namespace tickora::testing
