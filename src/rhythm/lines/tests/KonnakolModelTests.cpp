// The konnakol panel's rules: spacing and undo, chains entered over virtual
// time, creating and deleting chains, and reading a stored chain table.
#include <gtest/gtest.h>

#include "main/state/AppData.h"
#include "platform/DispatchQueue.h"
#include "rhythm/lines/KonnakolModel.h"
#include "rhythm/lines/tests/RecordingLinePorts.h"
#include "sounds/MelodicSounds.h"

namespace tickora {
namespace {

// One line entry as the editor saw it: its sound number and accent.
struct Entry {
    std::int64_t sound;
    std::int64_t accent;
};

// Backspace drops the last recorded entry, so entries always mirror what the line holds after an
// undo.
struct KonnakolEditorSpy : KonnakolViewControllerDelegate {
    std::vector<Entry> entries;
    int backSpaces = 0;
    bool editing = false;
    void keyboardButtonClickedForSoundNum(std::int64_t n, bool, std::int64_t accent) override {
        entries.push_back({n, accent});
    }
    void backSpace() override {
        ++backSpaces;
        if (!entries.empty()) entries.pop_back();
    }
    void changeEditChangeModeTo(bool e) override { editing = e; }
};

// Records row highlighting, played samples and the chain label text.
struct KonnakolPortSpy : RecordingKonnakolPort {
    std::vector<std::pair<std::size_t, std::size_t>> selected, deselected;
    std::vector<std::string> played;
    std::string chainLabel;
    void selectRow(std::size_t s, std::size_t r) override { selected.emplace_back(s, r); }
    void deselectRow(std::size_t s, std::size_t r) override { deselected.emplace_back(s, r); }
    void playSampleNamed(const std::string& f, double) override { played.push_back(f); }
    void setChainLabel(const std::string& t) override { chainLabel = t; }
};

class KonnakolModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        queue = ManualMainQueue::install();
        // The table store reads and writes the fixture's table member, so a save by the model
        // shows in table at once, and a test can replace the table before calling reloadTable.
        model = std::make_unique<KonnakolModel>(
            sounds::MelodicSounds::shared().arrayOfKonnakolFilesAndNames,
            KonnakolTableStore{[this] { return table; }, [this](const Array& t) { table = t; }}, true);
        model->setDelegate(&editor);
        model->setPort(&port);
        model->viewDidLoad();
        model->doHeavyLoading();
    }
    // Selecting a chain row enters its syllables over queue time; advancing five seconds lets
    // every step land before the entries are counted.
    std::size_t enteredChainLength(std::size_t section, std::size_t row) {
        model->didSelectRow(section, row);
        queue->advance(5);
        return editor.entries.size();
    }
    std::shared_ptr<ManualMainQueue> queue;
    Array table = AppData::defaultKonnakolChains();
    KonnakolEditorSpy editor;
    KonnakolPortSpy port;
    std::unique_ptr<KonnakolModel> model;
};

TEST_F(KonnakolModelTest, ButtonsAreThirtyFiveSyllablesInSixRowsWithLongFormsMarked) {
    const auto& buttons = model->singleKonnakolButtons();
    // The 35 buttons are laid out as five rows of six and one row of five. A superscript 2 marks a
    // button that has a long form, and the list with long forms holds two slots per button, 70 in
    // all. A second heavy load returns false because the buttons already exist.
    ASSERT_EQ(buttons.size(), 35u);
    EXPECT_EQ(buttons[0].title, "Tha²");
    EXPECT_EQ(buttons[1].title, "Ta");  // a placeholder long form is no long form
    EXPECT_EQ(model->singleKonnakolButtonsWithDoubleRefForLong().size(), 70u);
    EXPECT_EQ(model->singleKonnakolButtonsWithDoubleRefForLong()[1], 0u);
    const auto rows = model->rows();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0][0].title, "Tom²");
    EXPECT_EQ(rows[5].size(), 5u);
    for (std::size_t r = 0; r < 5; ++r) EXPECT_EQ(rows[r].size(), 6u);
    EXPECT_FALSE(model->doHeavyLoading());  // built once
}

TEST_F(KonnakolModelTest, SpacingEntersSilencesThatUndoRemovesWithTheSyllable) {
    // Spacing index 2 is a spacing of 3: the syllable (9000 for button 0) is followed by two
    // silences, and one undo backspaces all three entries.
    model->chooseSpacingIndex(2);  // "Spacing: 3"
    model->konnakolButtonClicked(0);
    ASSERT_EQ(editor.entries.size(), 3u);
    EXPECT_EQ(editor.entries[0].sound, 9000);
    EXPECT_EQ(editor.entries[1].sound, KonnakolModel::kSpacingSilence);
    EXPECT_EQ(editor.entries[2].sound, KonnakolModel::kSpacingSilence);
    model->undoLastEntry();
    EXPECT_EQ(editor.backSpaces, 3);
    model->undoLastEntry();  // nothing recorded any more
    EXPECT_EQ(editor.backSpaces, 3);
}

TEST_F(KonnakolModelTest, LongPressEntersTheLongForm) {
    // A long press enters the long form, 9001 for button 0, and flashing that number plays its
    // long sample.
    model->longPressButton(0);
    ASSERT_EQ(editor.entries.size(), 1u);
    EXPECT_EQ(editor.entries[0].sound, 9001);
    model->flashKonnakolButtonWithSoundNum(9001, true);
    EXPECT_EQ(port.played.back(), "Konnakol_Tha_long");
}

TEST_F(KonnakolModelTest, ChainEntersStepByStepAccentingOnlyTheFirstAndUndoesAsOne) {
    // In chain mode with spacing 2, each of the four syllables brings one silence, 8 entries in
    // all; after 0.15 s only the first pair is in. Only the first entry carries accent 1, and one
    // undo removes all 8. Once back in single mode, undo has nothing left to take.
    model->singleOrChainSelectorChanged(1);
    model->chooseSpacingIndex(1);
    model->didSelectRow(3, 0);  // Tha Ka Di Me
    queue->advance(0.15);
    EXPECT_EQ(editor.entries.size(), 2u);  // the first syllable and its silence
    queue->advance(1);
    ASSERT_EQ(editor.entries.size(), 8u);
    EXPECT_EQ(editor.entries[0].accent, 1);
    for (std::size_t i = 1; i < 8; ++i) EXPECT_EQ(editor.entries[i].accent, 0);
    model->undoLastEntry();
    EXPECT_EQ(editor.backSpaces, 8);
    model->singleOrChainSelectorChanged(0);
    model->undoLastEntry();
    EXPECT_EQ(editor.backSpaces, 8);
}

TEST_F(KonnakolModelTest, AccentFirstOffAccentsNothing) {
    // With accent-first turned off, the three-syllable chain in section 2 enters 3 entries, all
    // unaccented.
    model->accentFirstNoteButtonTouched();
    EXPECT_EQ(enteredChainLength(2, 0), 3u);
    for (const auto& e : editor.entries) EXPECT_EQ(e.accent, 0);
}

TEST_F(KonnakolModelTest, SavingChainsAddsGrowsOrHighlightsAndRefusesTooLong) {
    // In edit mode the buttons build a new chain instead of writing to the line. A 17-syllable
    // chain is refused: the save leaves create mode on and the table unchanged.
    model->editButtonTouched();
    EXPECT_TRUE(editor.editing);
    EXPECT_EQ(port.chainLabel, KonnakolModel::kEmptyChainText);
    for (int i = 0; i < 17; ++i) model->konnakolButtonClicked(0);
    EXPECT_TRUE(editor.entries.empty());  // creating writes nothing to the line
    const Array before = table;
    model->saveButtonTouched();
    EXPECT_TRUE(model->createChainMode());
    EXPECT_EQ(table, before);

    for (int i = 0; i < 5; ++i) model->backSpaceButtonTouched();  // 12 left
    model->saveButtonTouched();
    EXPECT_FALSE(model->createChainMode());
    // A chain's section index is its length minus one, so the 12 syllables go to section 11,
    // titled "12".
    ASSERT_EQ(table.size(), 16u);  // the default table already reaches "16"
    EXPECT_EQ(model->numberOfRowsInSection(11), 1u);
    // The new row is highlighted 0.2 s after saving and unhighlighted by 1 s.
    queue->advance(0.2);
    ASSERT_EQ(port.selected.size(), 1u);
    EXPECT_EQ(port.selected[0], std::make_pair(std::size_t(11), std::size_t(0)));
    queue->advance(0.8);
    EXPECT_EQ(port.deselected.back(), std::make_pair(std::size_t(11), std::size_t(0)));

    // An equal chain is not added again; its row is highlighted.
    model->editButtonTouched();
    // Tags 0, 10 and 2 make the same chain as section 2 row 0 (read as "Tha, Ki, Ta"), so the
    // section keeps its 3 rows and that row is highlighted instead.
    for (std::int64_t tag : {0, 10, 2}) model->konnakolButtonClicked(tag);
    model->saveButtonTouched();
    EXPECT_EQ(model->numberOfRowsInSection(2), 3u);
    queue->advance(0.2);
    EXPECT_EQ(port.selected.back(), std::make_pair(std::size_t(2), std::size_t(0)));
}

TEST_F(KonnakolModelTest, SavingAChainOfTwelveAppendsMissingSections) {
    // With only nine sections, saving a 12-syllable chain adds sections "10" to "12" so the chain
    // has a section to go in.
    table = Array(table.begin(), table.begin() + 9);  // sections "1".."9"
    model->reloadTable();
    model->editButtonTouched();
    for (int i = 0; i < 12; ++i) model->konnakolButtonClicked(2);
    model->saveButtonTouched();
    ASSERT_EQ(table.size(), 12u);
    EXPECT_EQ(model->titleForSection(9), "10");
    EXPECT_EQ(model->titleForSection(11), "12");
    EXPECT_EQ(model->numberOfRowsInSection(11), 1u);
}

TEST_F(KonnakolModelTest, DeletingTheLastChainKeepsAnEmptySection) {
    // The section stays in the table even though it is empty. Its header height drops to 0, while
    // other sections keep kHeaderHeight.
    model->deleteRow(0, 0);
    EXPECT_EQ(table.size(), AppData::defaultKonnakolChains().size());
    EXPECT_EQ(model->numberOfRowsInSection(0), 0u);
    EXPECT_EQ(model->heightForHeaderInSection(0), 0);
    EXPECT_EQ(model->heightForHeaderInSection(1), KonnakolModel::kHeaderHeight);
}

TEST_F(KonnakolModelTest, RowsReadAsButtonTitles) {
    EXPECT_EQ(model->textForRow(2, 0), "Tha, Ki, Ta");
}

TEST(KonnakolTable, StoredTableKeepsOnlyGoodChains) {
    Array longChain(10000, Value(std::int64_t(0)));
    Array sections;
    // Forty sections go in and only the first sixteen come out. The dropped chains are one of
    // 10000 syllables, one containing 500, a non-array, one with a text element, and the single
    // chain in section 30. Only [0, 8] in section 1 survives.
    for (int k = 0; k < 40; ++k) sections.emplace_back(Array{Value(std::to_string(k + 1)), Value(Array{})});
    auto chainsOf = [&](std::size_t k) -> Array& { return *(*sections[k].asArray())[1].asArray(); };
    chainsOf(0).emplace_back(longChain);
    chainsOf(1).emplace_back(Array{Value(std::int64_t(0)), Value(std::int64_t(500))});
    chainsOf(1).emplace_back(Array{Value(std::int64_t(0)), Value(std::int64_t(8))});
    chainsOf(2).emplace_back(Value("not a chain"));
    chainsOf(2).emplace_back(Array{Value(std::int64_t(4)), Value("x"), Value(std::int64_t(2))});
    chainsOf(30).emplace_back(Array{Value(std::int64_t(6))});  // beyond sixteen sections

    const Array clean = AppData::sanitizedKonnakolTable(sections);
    ASSERT_EQ(clean.size(), 16u);
    std::size_t chains = 0;
    for (const auto& s : clean) chains += s.at(1).size();
    EXPECT_EQ(chains, 1u);
    EXPECT_EQ(clean[1].at(1).at(0), Value(Array{Value(std::int64_t(0)), Value(std::int64_t(8))}));

    // Nothing good left: the caller falls back to the default table.
    chainsOf(1).clear();
    EXPECT_TRUE(AppData::sanitizedKonnakolTable(sections).empty());
}

}  // namespace
}  // namespace tickora
