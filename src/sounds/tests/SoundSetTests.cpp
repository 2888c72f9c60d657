// Sound sets: building from a preset's line, the display order, fallbacks for
// sounds the catalogue lacks, the slot rows, and drops of a dragged sound.
#include <gtest/gtest.h>

#include "SoundScreensFixture.h"
#include "platform/DevLog.h"
#include "sounds/SoundSet.h"

namespace tickora::sounds::testing {
namespace {

// Plays both delegate roles and records every callback. `relevant`, `viewingSets` and
// `setSelected` are switches that the tests flip.
struct RecordingSetDelegate : SoundSetDelegate, SoundSetDropHost {
    struct Report {
        SoundSetType type;
        std::int64_t sticking;
        std::int64_t index;
    };
    std::vector<Report> reports;
    std::vector<std::pair<std::int64_t, bool>> shown;  // (index, scroll)
    std::vector<int> selectedRows;
    int refreshes = 0, applyUpdates = 0;
    bool viewingSets = false, setSelected = false;
    std::optional<bool> unsaved;
    SoundSet* relevant = nullptr;

    void refreshSoundButtonTable() override { ++refreshes; }
    void newSoundHasBeenSetWithSoundSetType(SoundSetType type, std::int64_t sticking,
                                            const TKSoundPtr& sound) override {
        reports.push_back({type, sticking, sound->systemIndex});
    }
    void soundSetSelectedRowWithIndex(int index) override { selectedRows.push_back(index); }
    void showSound(const TKSoundPtr& sound, bool scroll) override {
        shown.push_back({sound->systemIndex, scroll});
    }
    bool viewingSoundSets() const override { return viewingSets; }
    SoundSet* relevantSoundButtonDataSource() override { return relevant; }
    void updateApplyButtonState() override { ++applyUpdates; }
    void unsavedSoundsetChanges(bool u) override { unsaved = u; }
    bool hasSelectedSoundSetRow() const override { return setSelected; }
};

class SoundSetTest : public SoundScreensFixture {
  protected:
    // Collects each row's label in row order.
    std::vector<std::string> labels(const SoundSet& set) {
        std::vector<std::string> out;
        for (int r = 0; r < set.numberOfRows(); ++r) out.push_back(set.rowAt(r).label);
        return out;
    }
    // Only the index and file name vary; the other fields are fixed, so the index alone decides
    // what a drop assigns.
    std::string droppedJSON(std::int64_t index, const std::string& fileName) {
        TKSound sound(index, fileName, "Whatever", SC_Kicks, 1);
        return sound.jsonData();
    }
};

TEST_F(SoundSetTest, RowsFollowTheDisplayOrderAndMarkLettersInUse) {
    auto p = preset("Groove", {1, 4, 0, 4});
    auto seq = SoundSet::initWithPreset(*p, SoundSetType::seq1, catalogue);
    EXPECT_EQ(labels(*seq), (std::vector<std::string>{"H", "K", "R", "\u0138", "r", "L", "\u0127", "l"}));
    // A row's label is "main" only when its letter appears among the line's stickings; otherwise
    // it is "labelSecondary".
    EXPECT_EQ(seq->rowAt(1).labelColorName, "main");            // K is used
    EXPECT_EQ(seq->rowAt(0).labelColorName, "labelSecondary");  // H is not
    EXPECT_EQ(seq->dictOfAssignedSounds().size(), 8u);
    // All eight letters have an assigned sound, and the lowest key is sticking 1.
    EXPECT_EQ(seq->dictOfAssignedSounds().begin()->first, 1);

    auto met = SoundSet::initWithPreset(*p, SoundSetType::met, catalogue);
    EXPECT_EQ(labels(*met), (std::vector<std::string>{"Bar", "1", "e", "+", "a", "Trip", "Let", "Marker"}));
    // Metronome rows are always coloured "main", whatever stickings the preset has.
    for (int r = 0; r < 8; ++r) EXPECT_EQ(met->rowAt(r).labelColorName, "main");

    // A line without stickings plays its default sound: the H row says so.
    auto empty = SoundSet::initWithPreset(*preset("Empty", {}), SoundSetType::seq1, catalogue);
    // A line without stickings marks no sound as used, and row 0 is labelled as the default.
    EXPECT_TRUE(empty->noSoundsUsed());
    EXPECT_EQ(empty->rowAt(0).label, "Default (H)");
    EXPECT_EQ(empty->rowAt(1).labelColorName, "labelSecondary");

    DevLogCapture log;
    // A single-sound set cannot come from a preset: it logs the message and has no rows.
    // setSoundTo then changes nothing, and the selected sticking stays 0.
    auto single = SoundSet::initWithPreset(*p, SoundSetType::singleSound, catalogue);
    EXPECT_EQ(single->numberOfRows(), 0);
    EXPECT_TRUE(log.contains("Shouldn't be trying to set single sound from a preset"));
    single->setSoundTo(catalogue.catalogueSoundWithSystemIndex(7));  // no buttons: nothing happens
    EXPECT_EQ(single->selectedStickingNumber(), 0);
}

TEST_F(SoundSetTest, AnIndexOutsideTheCatalogueFallsBackToIndexOne) {
    auto p = preset("Odd");
    p->met1()->changeSoundForStickingLetter(4, 9999);
    p->met1()->changeSoundForStickingLetter(1, 7);
    auto seq2 = SoundSet::initWithPreset(*p, SoundSetType::seq2, catalogue);
    const auto sounds = seq2->dictOfAssignedSounds();
    // The unknown index resolves to catalogue index 1; known indexes stay as they are.
    EXPECT_EQ(sounds.at(4), 1);
    EXPECT_EQ(sounds.at(1), 7);
    // A favourite's copy (category 0) is never taken for the catalogue's sound.
    catalogue.addFavoriteWithSystemIndex(7);
    // After index 7 becomes a favourite, button 5 must still hold the catalogue's sound, not the
    // copy in SC_Favorites.
    auto again = SoundSet::initWithPreset(*p, SoundSetType::seq2, catalogue);
    EXPECT_NE(again->soundButtons()[5].assignedSound->category, SC_Favorites);
    // A single-sound set falls back to index 1 as well, and its one row is labelled "sound".
    auto single = SoundSet::initWithSingleSoundIndex(9999, catalogue);
    EXPECT_EQ(single->soundButtons().front().assignedSound->systemIndex, 1);
    EXPECT_EQ(single->rowAt(0).label, "sound");
}

TEST_F(SoundSetTest, SelectingClampsReportsAndShowButtonsFollowTheScreensSide) {
    auto set = SoundSet::initWithPreset(*preset("P"), SoundSetType::seq1, catalogue);
    auto delegate = std::make_shared<RecordingSetDelegate>();
    set->delegate = delegate;
    // Row 12 is clamped to 7, the last of the eight rows. The delegate is told 7, and the sound is
    // shown with scroll false.
    set->selectWithRow(12, true);
    EXPECT_EQ(set->selectedIndex(), 7);
    EXPECT_EQ(delegate->selectedRows, std::vector<int>{7});
    ASSERT_EQ(delegate->shown.size(), 1u);
    EXPECT_FALSE(delegate->shown[0].second);
    // The show button shows the sound with scroll true.
    set->showButtonTouched(2);
    EXPECT_TRUE(delegate->shown.back().second);

    // The show button is hidden only while the delegate reports viewing sound sets; with no
    // delegate it is shown.
    delegate->viewingSets = true;
    EXPECT_TRUE(set->rowAt(0).showButtonHidden);
    delegate->viewingSets = false;
    EXPECT_FALSE(set->rowAt(0).showButtonHidden);
    set->delegate.reset();
    EXPECT_FALSE(set->rowAt(0).showButtonHidden);
}

TEST_F(SoundSetTest, AssigningKeepsTheUndoSoundAndCancelSendsIt) {
    auto set = SoundSet::initWithPreset(*preset("P"), SoundSetType::seq1, catalogue);
    auto delegate = std::make_shared<RecordingSetDelegate>();
    set->delegate = delegate;
    // The first button's sound is kept to check the undo later.
    const std::int64_t before = set->soundButtons()[0].assignedSound->systemIndex;
    // The new sound goes to the selected button. It is reported with sticking 3, the preset's
    // default sticking, and the table is refreshed once.
    set->setSoundTo(catalogue.catalogueSoundWithSystemIndex(7));
    ASSERT_EQ(delegate->reports.size(), 1u);
    EXPECT_EQ(delegate->reports[0].sticking, 3);
    EXPECT_EQ(delegate->reports[0].index, 7);
    EXPECT_EQ(delegate->refreshes, 1);
    delegate->reports.clear();
    // Undo reports all eight buttons, and the first report carries the sound from before the
    // change.
    set->sendUndoSounds();
    ASSERT_EQ(delegate->reports.size(), 8u);
    EXPECT_EQ(delegate->reports[0].index, before);
}

TEST_F(SoundSetTest, DropsTakeExactlyOneSoundAndResolveItThroughTheCatalogue) {
    auto set = SoundSet::initWithPreset(*preset("P"), SoundSetType::seq1, catalogue);
    auto host = std::make_shared<RecordingSetDelegate>();
    host->relevant = set.get();
    set->delegate = host;
    set->allSoundsDelegate = host;

    const DroppedSoundItem kick{droppedJSON(7, "07_whatever")};
    // A drop session is accepted only with exactly one item, and that item must not be empty.
    EXPECT_TRUE(SoundSet::canHandleDropSession({kick}));
    EXPECT_FALSE(SoundSet::canHandleDropSession({kick, kick}));
    EXPECT_FALSE(SoundSet::canHandleDropSession({DroppedSoundItem{}}));
    // The drop is cancelled for two items or when there is no target row; one item over row 2 is
    // copied into that row.
    EXPECT_EQ(set->dropSessionDidUpdate({kick, kick}, 2), SoundDropProposal::cancel);
    EXPECT_EQ(set->dropSessionDidUpdate({kick}, std::nullopt), SoundDropProposal::cancel);
    EXPECT_EQ(set->dropSessionDidUpdate({kick}, 2), SoundDropProposal::copyIntoRow);
    EXPECT_FALSE(set->performDrop({kick, kick}, 2));
    EXPECT_TRUE(host->reports.empty());

    // The file a drop names is never played: the catalogue's sound of its index is.
    struct Case {
        std::string data;
        bool assigned;
    } cases[] = {{droppedJSON(7, "../../etc/passwd"), true},
                 {droppedJSON(9999, "../../etc/passwd"), false},
                 {"{\"systemIndex\":7}", false},
                 {"{\"systemIndex\":7,\"fileName\":\"" + std::string(5000, 'x') +
                      "\",\"displayName\":\"K\",\"category\":2,\"sortOrder\":1}",
                  false}};
    // Only the first case names a catalogue index with complete fields. An unknown index, missing
    // fields or a 5000-character file name leave the drop unassigned. Each drop still selects row
    // 4.
    for (const Case& c : cases) {
        played.clear();
        host->reports.clear();
        EXPECT_EQ(set->performDrop({DroppedSoundItem{c.data}}, 4), c.assigned) << c.data.substr(0, 60);
        EXPECT_EQ(set->selectedIndex(), 4);
        if (c.assigned) {
            // The file played is the catalogue's file for index 7, whatever file the drop named.
            EXPECT_EQ(played, std::vector<std::string>{catalogue.catalogueSoundWithSystemIndex(7)->fileName});
            ASSERT_EQ(host->reports.size(), 1u);
            EXPECT_EQ(host->reports[0].index, 7);
            // Row 4 carries sticking 6.
            EXPECT_EQ(host->reports[0].sticking, 6);  // row 4 is "r"
        } else {
            EXPECT_TRUE(played.empty());
            EXPECT_TRUE(host->reports.empty());
        }
    }

    // While playing: assigned without a preview; the unsaved mark only with a loaded set.
    TKState::setIsPlayingTo(true);
    // While playing, the drop is assigned without a preview. The unsaved mark is sent only when
    // the host reports a selected sound-set row.
    played.clear();
    host->unsaved.reset();
    EXPECT_TRUE(set->performDrop({kick}, 1));
    EXPECT_TRUE(played.empty());
    EXPECT_FALSE(host->unsaved.has_value());
    host->setSelected = true;
    EXPECT_TRUE(set->performDrop({kick}, 1));
    EXPECT_EQ(host->unsaved, true);
    // Three drops have been assigned so far: the first case and the two drops while playing. The
    // count of apply-button updates is also 3.
    EXPECT_EQ(host->applyUpdates, 3);

    // Without the screen's catalogue role a drop only selects the row.
    set->allSoundsDelegate.reset();
    // Without allSoundsDelegate, the drop returns false and assigns nothing, but it still selects
    // row 5.
    host->reports.clear();
    EXPECT_FALSE(set->performDrop({kick}, 5));
    EXPECT_EQ(set->selectedIndex(), 5);
    EXPECT_TRUE(host->reports.empty());
}

TEST_F(SoundSetTest, MetronomeSetsMenuCopiesOverlaySoundsOntoThePreset) {
    auto target = preset("Loaded");
    auto saved = preset("\U0001F508Claves");
    saved->setTypeValue(1);
    saved->addPresetHasTagsObject(Tag::getOrCreateSystemTagWithName(std::string(kTag_MetSoundSets), *view));
    saved->met0()->changeSoundForStickingLetter(10, 7);
    int completions = 0;
    SoundSetMenu menu = SoundSet::metronomeSoundSetsMenuWithLoadedPreset(target, [&] { ++completions; });
    EXPECT_EQ(menu.title, "Sounds");
    ASSERT_EQ(menu.entries.size(), 1u);
    EXPECT_EQ(menu.entries[0].title, "\U0001F508Claves");
    // Performing the entry copies letter 10's sound onto both lines of the loaded preset and calls
    // the completion once.
    menu.entries[0].perform();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(target->met0()->soundIndexForStickingLetter(10), 7);
    EXPECT_EQ(target->met1()->soundIndexForStickingLetter(10), 7);
}

}  // namespace
}  // namespace tickora::sounds::testing
