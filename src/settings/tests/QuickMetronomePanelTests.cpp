// The quick metronome panel's model on a real store: when it asks about the
// playlist, where a choice goes, the brief highlight in virtual time, and the
// order of "Edit".
#include <gmock/gmock.h>

#include "PresetToolsFixture.h"
#include "rhythm/tools/presets/MetronomeRhythmManager.h"
#include "settings/MetronomeSettingsPanelModel.h"

namespace tickora::testing {
namespace {

class QuickMetronomePanelTest : public PresetToolsFixture {
  protected:
    // Handlers as the main screen gives them: a rhythm goes to the loaded preset.
    std::shared_ptr<MetronomeSettingsPanelModel> panel(const Preset::Ptr& active) {
        MetronomeRhythmsViewModel::Handlers h;
        h.rhythmSelected = [this, active](SimpleRhythms r, bool whole) {
            chosen.emplace_back(r, whole);
            if (r != SimpleRhythms::bar) MetronomeRhythmManager::applySimpleRhythm(r, *active);
        };
        h.isBarFaderAudible = [this] { return barAudible; };
        h.editSounds = [this] { steps.push_back("edit sounds"); };
        h.activePreset = [active] { return active; };
        h.activeSetlist = [this] { return loadedPlaylist; };
        h.selectedSetlistSongsToModify = [] { return std::nullopt; };
        return std::make_shared<MetronomeSettingsPanelModel>(std::make_shared<MetronomeRhythmsViewModel>(h));
    }
    static double slot(const Preset::Ptr& p, int letter) { return p->met0()->volForStickingLetter(letter); }

    std::vector<std::pair<SimpleRhythms, bool>> chosen;
    std::vector<std::string> steps;
    bool barAudible = false;
    Setlist::Ptr loadedPlaylist;
};

TEST_F(QuickMetronomePanelTest, ALonePresetIsNotAskedAboutAndOnlyItChanges) {
    auto lone = preset("Lone");
    auto other = preset("Other");
    const double otherBefore = slot(other, 12);
    ASSERT_NE(otherBefore, 100);
    auto model = panel(lone);
    model->appear();
    EXPECT_FALSE(model->showAlert());

    model->rhythmTapped(SimpleRhythms::eighthNote);
    EXPECT_EQ(chosen, (std::vector<std::pair<SimpleRhythms, bool>>{{SimpleRhythms::eighthNote, false}}));
    EXPECT_EQ(slot(lone, 12), 100);
    EXPECT_EQ(slot(lone, 14), 0);
    EXPECT_EQ(slot(other, 12), otherBefore);  // a library preset that is not loaded keeps its rhythm

    // The tapped row is grey for 0.3 s of the main queue's time, then clear.
    EXPECT_EQ(model->selectedRhythm(), SimpleRhythms::eighthNote);
    mainQueue->advance(0.29);
    EXPECT_EQ(model->selectedRhythm(), SimpleRhythms::eighthNote);
    mainQueue->advance(0.02);
    EXPECT_EQ(model->selectedRhythm(), std::nullopt);
}

TEST_F(QuickMetronomePanelTest, APlaylistItemsPresetAsksFirstAndTheAnswerDecidesWhereChoicesGo) {
    loadedPlaylist = playlist({"One", "Two", "Three"});
    const auto items = loadedPlaylist->setlistSongs();
    auto model = panel(items[0]->preset());
    model->appear();
    ASSERT_TRUE(model->showAlert());

    model->answerPlaylistQuestion(true);
    EXPECT_FALSE(model->showAlert());
    model->rhythmTapped(SimpleRhythms::triplet);
    EXPECT_EQ(chosen.back(), std::make_pair(SimpleRhythms::triplet, true));
    for (const auto& item : items) EXPECT_EQ(slot(item->preset(), 14), 100) << item->preset()->name();

    // Asked once per opening: showing again does not ask again.
    model->appear();
    EXPECT_FALSE(model->showAlert());

    auto again = panel(items[1]->preset());
    again->appear();
    again->answerPlaylistQuestion(false);
    again->rhythmTapped(SimpleRhythms::sixteenthNote);
    EXPECT_EQ(slot(items[1]->preset(), 13), 100);
    EXPECT_EQ(slot(items[2]->preset(), 13), 0);  // only the loaded preset
}

TEST_F(QuickMetronomePanelTest, TheBarRowTellsWhetherTheBarIsHeardAndEditClosesFirst) {
    auto model = panel(preset("Lone"));
    EXPECT_EQ(model->rowText(SimpleRhythms::bar), "Bar: OFF");
    barAudible = true;
    EXPECT_EQ(model->rowText(SimpleRhythms::bar), "Bar: ON");
    std::vector<std::string> texts;
    for (SimpleRhythms r : MetronomeSettingsPanelModel::rhythms()) texts.push_back(model->rowText(r));
    EXPECT_EQ(texts,
              (std::vector<std::string>{"Off", "Bar: ON", "1/4 Note", "1/8 Note", "Triplet", "1/16 Note"}));

    model->editTapped([this] { steps.push_back("closed"); });
    EXPECT_EQ(steps, (std::vector<std::string>{"closed", "edit sounds"}));
}

TEST_F(QuickMetronomePanelTest, SoundSetsAreListedByNameAndATapPastTheEndDoesNothing) {
    soundSet("\U0001F508 Woodblock", 7);
    soundSet(std::nullopt, 8);
    auto active = preset("Lone");
    auto model = panel(active);
    EXPECT_THAT(model->sounds(), ::testing::UnorderedElementsAre(" Woodblock", "???"));  // the store's order
    model->soundTapped(5);
    EXPECT_EQ(model->selectedSoundIndex(), std::optional<std::int64_t>(5));
    mainQueue->advance(0.31);
    EXPECT_EQ(model->selectedSoundIndex(), std::nullopt);
}

}  // namespace
}  // namespace tickora::testing
