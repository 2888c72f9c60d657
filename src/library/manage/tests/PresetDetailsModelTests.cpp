// The preset details screen's rules (working values, repair and save, texts,
// rows, the song label, links) and the linked-copies screen's list and toggles,
// on a real store.
#include <gtest/gtest.h>

#include "ManageFixture.h"
#include "library/manage/PresetDetailsModel.h"
#include "library/manage/SiblingsModel.h"
#include "store/Tag.h"

namespace tickora::testing {
namespace {

// Serves as both delegates. It counts finished edits and records each stand-alone value in the
// order it arrives.
struct CountingDelegate : EditPresetTableViewControllerDelegate, SiblingsViewControllerDelegate {
    void editPresetDidFinish() override { ++finished; }
    void siblingsViewControllerDidSetSuppliedToStandAlone(bool standAlone) override {
        told.push_back(standAlone);
    }
    int finished = 0;
    std::vector<bool> told;
};

class PresetDetailsModelTest : public ManageFixture {
  protected:
    // A preset has the song label when any of its tags has the name kSongLabel.
    bool hasSongLabel(const Preset& p) {
        for (const auto& tag : p.presetHasTags())
            if (tag->tagName() == PresetDetailsModel::kSongLabel) return true;
        return false;
    }
    std::shared_ptr<CountingDelegate> delegate = std::make_shared<CountingDelegate>();
};

TEST_F(PresetDetailsModelTest, PreferredTempoRepairAndSave) {
    struct Case {
        std::int64_t tempo, min, max;
        std::int64_t savedMin, savedMax;
    };
    // When min and max are 0, the repair sets tempo ± 10: 120 gives 110..130, 5 gives 1..15 and
    // 1995 gives 1985..2000, each held to the tempo range. With 80 against 90..100, the min drops
    // to 80.
    const std::vector<Case> cases = {
        {120, 0, 0, 110, 130},
        {80, 90, 100, 80, 100},
        {5, 0, 0, 1, 15},  // held to the tempo range
        {1995, 0, 0, 1985, 2000},
    };
    for (const auto& c : cases) {
        auto p = preset("Groove " + std::to_string(c.tempo));
        p->setTempoValue(static_cast<std::int16_t>(c.tempo));
        p->setCurrentPresetPreferredMinTempoValue(static_cast<std::int16_t>(c.min));
        p->setCurrentPresetPreferredMaxTempoValue(static_cast<std::int16_t>(c.max));
        PresetDetailsModel model;
        model.setDelegate(delegate);
        model.configureWithPreset(p);
        model.saveChangesToPreset();
        EXPECT_EQ(p->currentPresetPreferredMinTempoValue(), c.savedMin) << c.tempo;
        EXPECT_EQ(p->currentPresetPreferredMaxTempoValue(), c.savedMax) << c.tempo;
        // The save finishes through the main queue. It must run before the context can show no
        // changes.
        mainQueue->runPending();
        EXPECT_FALSE(view->hasChanges()) << "saved";
    }
    // The delegate hears once for each save.
    EXPECT_EQ(delegate->finished, static_cast<int>(cases.size()));

    // A range left upside down (the repair cannot make one) is swapped at save.
    auto p = preset("Upside Down");
    PresetDetailsModel model;
    model.configureWithPreset(p);
    // The fields are set after configureWithPreset, so the repair never sees this range and only
    // the swap at save fixes it.
    model.mMinBPM = 140;
    model.mMaxBPM = 130;
    model.saveChangesToPreset();
    EXPECT_EQ(p->currentPresetPreferredMinTempoValue(), 130);
    EXPECT_EQ(p->currentPresetPreferredMaxTempoValue(), 140);
}

TEST_F(PresetDetailsModelTest, KeypadAndNameRules) {
    auto p = preset("Groove");
    PresetDetailsModel model;
    model.configureWithPreset(p);
    // Keypad numbers are held to 1..2000: 2500 becomes 2000 and 0 becomes 1.
    model.numberPickerFinishedWithNumber(2500);
    EXPECT_EQ(model.tempoTitle(), "2000 BPM");
    model.numberPickerFinishedWithNumber(0);
    EXPECT_EQ(model.mTempo, 1);
    // true sets the minimum and false sets the maximum. Both are held to the same range.
    model.setPreferredTempo(true, -4);
    model.setPreferredTempo(false, 3000);
    EXPECT_EQ(model.mMinBPM, 1);
    EXPECT_EQ(model.mMaxBPM, 2000);
    // With an empty name, done() returns false and a later save keeps the old name.
    model.nameChosen = "";
    EXPECT_FALSE(model.done()) << "an empty name is not stored";
    model.saveChangesToPreset();
    EXPECT_EQ(p->name(), "Groove");
    model.nameChosen = "Groove Two";
    EXPECT_TRUE(model.done());
    EXPECT_EQ(p->name(), "Groove Two");
}

TEST_F(PresetDetailsModelTest, SongDurationTogglesTheSongLabel) {
    auto p = preset("Ballad");
    PresetDetailsModel model;
    model.configureWithPreset(p);
    EXPECT_EQ(model.songLengthTitle(), "None");
    // One second is enough to add the song label to the preset straight away. isSong changes only
    // when the model saves.
    model.setSongLength(1);
    EXPECT_TRUE(hasSongLabel(*p));
    EXPECT_EQ(model.songLengthTitle().rfind("Duration: ", 0), 0u);
    model.saveChangesToPreset();
    EXPECT_TRUE(p->isSongValue());
    // A length of 0 removes the label again, and after the save isSong is false.
    model.setSongLength(0);
    model.saveChangesToPreset();
    EXPECT_FALSE(hasSongLabel(*p));
    EXPECT_FALSE(p->isSongValue());
}

TEST_F(PresetDetailsModelTest, CopiesRowsFollowTheName) {
    auto unique = preset("Only One");
    PresetDetailsModel model;
    model.configureWithPreset(unique);
    model.viewWillAppear();
    EXPECT_FALSE(model.showsUpdateCopiesRow());
    EXPECT_FALSE(model.showsViewSiblingsRow());

    auto master = preset("Shared");
    // A library twin with the same name is enough for the siblings row. The update-copies row
    // needs playlist copies.
    preset("Shared");  // a library twin, no playlist copy
    model.configureWithPreset(master);
    model.viewWillAppear();
    EXPECT_TRUE(model.showsViewSiblingsRow());
    EXPECT_FALSE(model.showsUpdateCopiesRow());
    EXPECT_EQ(model.linkedCopiesText(), "This Preset is not used in any Playlists");

    auto gig = playlist("Gig");
    // Seven playlist items are made from the master. viewWillAppear counts them again, and both
    // the row and the text change.
    for (int i = 0; i < 7; ++i) SetlistSong::createNewSetlistSongFor(gig, master, -1);
    model.viewWillAppear();
    EXPECT_TRUE(model.showsUpdateCopiesRow());
    EXPECT_EQ(model.linkedCopiesText(), "7 linked copies in Playlists");

    master->setTempoValue(77);
    model.configureWithPreset(master);
    // Passing true copies the tempo too, so the playlist copy takes the master's new 77.
    model.overwriteDecendantPresetSettingsIncludingTempo(true);
    EXPECT_EQ(gig->setlistSongs().front()->preset()->tempoValue(), 77);
    // For this preset, the rename row and the default-preset flag are never both true.
    EXPECT_FALSE(model.showsRenameRow() && master->isDefaultPreset());
}

TEST_F(PresetDetailsModelTest, LinksAndTexts) {
    auto p = preset("Linked");
    PresetDetailsModel model;
    model.configureWithPreset(p);
    EXPECT_EQ(model.videoWebsiteTitle(), "Add URL");
    EXPECT_FALSE(model.showsMoreInfoRow());
    EXPECT_TRUE(model.removeLinkActions().empty());
    EXPECT_EQ(model.tagsText(), "Tap here to change labels");

    // With both a video code and a website set, the title turns to editing and currentLink returns
    // the website.
    p->updateExtraInfoYoutubeCodeto(std::string("abcdefghijk"));
    p->updateExtraInfoWebsiteURLto(std::string("https://example.com/page"));
    EXPECT_EQ(model.videoWebsiteTitle(), "Edit URL");
    EXPECT_EQ(PresetLinkEditing::currentLink(*p), "https://example.com/page");
    auto actions = model.removeLinkActions();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].title, "Remove Video");
    // Running both remove actions clears both links, so the title goes back to adding.
    actions[0].perform();
    actions[1].perform();
    EXPECT_EQ(model.videoWebsiteTitle(), "Add URL");

    // A copied URL is offered only when it reads as a link and is not too long; a path of 2,100
    // characters is refused.
    EXPECT_TRUE(PresetLinkEditing::offersCopiedURL("https://example.com"));
    EXPECT_FALSE(PresetLinkEditing::offersCopiedURL("not a link"));
    EXPECT_FALSE(PresetLinkEditing::offersCopiedURL("https://example.com/" + std::string(2100, 'a')));
    // Only tag index 3 has an explanation. Index 2 and out-of-range 99 both give an empty text.
    EXPECT_EQ(PresetDetailsModel::infoTextForTag(3), "Preset will only show up in the 'All' tab");
    EXPECT_EQ(PresetDetailsModel::infoTextForTag(2), "");
    EXPECT_EQ(PresetDetailsModel::infoTextForTag(99), "");
}

TEST_F(PresetDetailsModelTest, ANewPresetStartsFromTheLoadedOne) {
    auto loaded = preset("Loaded");
    loaded->setTempoValue(101);
    PresetDetailsModel model;
    // With no preset but a loaded one, the model makes a local new preset that starts from the
    // loaded tempo and a placeholder name.
    model.configureWithPreset(nullptr, loaded);
    ASSERT_TRUE(model.localPreset());
    EXPECT_TRUE(model.isNew());
    EXPECT_EQ(model.nameChosen, "Enter Name");
    EXPECT_EQ(model.mTempo, 101);
    // The first edit returns true because it clears the placeholder. The second returns false
    // because there is nothing left to clear.
    EXPECT_TRUE(model.textFieldDidBeginEditing());
    EXPECT_FALSE(model.textFieldDidBeginEditing()) << "cleared once";
    EXPECT_EQ(model.warningText(), "Creating new preset with current settings");
}

class SiblingsModelTest : public ManageFixture {
  protected:
    std::shared_ptr<CountingDelegate> delegate = std::make_shared<CountingDelegate>();
};

TEST_F(SiblingsModelTest, AMasterWithoutCopiesShowsMasterAndNoList) {
    auto master = preset("Lonely");
    SiblingsModel model(master);
    model.setDelegate(delegate);
    EXPECT_TRUE(model.isMasterPreset());
    // A preset with no copies is reported as the master.
    EXPECT_EQ(model.checkForSuppliedPresetText(), "Master");
    EXPECT_FALSE(model.hasCopies());
    EXPECT_FALSE(model.thisItemButtonTouched()) << "the master cannot become stand-alone";
    EXPECT_TRUE(delegate->told.empty());
}

TEST_F(SiblingsModelTest, CopiesBySectionsExactNamesAndToggles) {
    auto master = preset("Groove");
    auto zeta = playlist("zeta");
    auto alpha = playlist("Alpha");
    // Three copies of the master: one in zeta and two in Alpha.
    auto first = SetlistSong::createNewSetlistSongFor(zeta, master, -1);
    auto second = SetlistSong::createNewSetlistSongFor(alpha, master, -1);
    auto third = SetlistSong::createNewSetlistSongFor(alpha, master, -1);
    item(alpha, "groove");  // differs only in case: not a copy

    SiblingsModel fromCopy(first->preset());
    fromCopy.setDelegate(delegate);
    EXPECT_FALSE(fromCopy.isMasterPreset());
    ASSERT_EQ(fromCopy.sections().size(), 1u) << "the copy itself and the library master are not listed";
    EXPECT_EQ(fromCopy.sections()[0].title, "Alpha");
    EXPECT_EQ(fromCopy.sections()[0].items.size(), 2u)
        << "two copies in one playlist: one section of two rows";

    SiblingsModel fromMaster(master);
    ASSERT_EQ(fromMaster.sections().size(), 2u);
    // Sections are sorted without regard to case, so "Alpha" comes before "zeta".
    EXPECT_EQ(fromMaster.sections()[0].title, "Alpha") << "sorted ignoring case";
    EXPECT_EQ(fromMaster.sections()[1].title, "zeta");

    EXPECT_TRUE(SiblingsModel::isLinked(*second));
    // Toggling a linked item unlinks it. After the main queue runs, the context has no pending
    // changes.
    fromCopy.toggleItem(*second);
    EXPECT_FALSE(SiblingsModel::isLinked(*second));
    mainQueue->runPending();
    EXPECT_FALSE(view->hasChanges()) << "each toggle saves";
    EXPECT_TRUE(fromCopy.thisItemButtonTouched());
    EXPECT_TRUE(fromCopy.suppliedIsStandAlone());
    // By the end of the toggles, the delegate has heard false and then true, and the supplied copy
    // is stand-alone.
    EXPECT_EQ(delegate->told, (std::vector<bool>{false, true}));
    (void)third;
}

}  // namespace
}  // namespace tickora::testing
