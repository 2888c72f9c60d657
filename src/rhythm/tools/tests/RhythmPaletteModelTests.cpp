// The rhythm palette's rules: bar lengths, what taps, long presses and keys
// send, the dot's partner values, and the stored custom count.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/DevLog.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"
#include "rhythm/tools/RhythmPaletteModel.h"

namespace tickora {
namespace {

// One entry the delegate received: the group's count as an integer, its length in sixteenths, and
// whether it was sent for editing.
struct PaletteEntry {
    std::int64_t count;
    std::int64_t length;
    bool edit;
    friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};

// Acts as both the delegate and the view, recording every call so tests can check what the model
// sent and drew.
class PaletteRecorder : public RhythmPaletteViewControllerDelegate, public RhythmPaletteView {
  public:
    void addListEntry(const Value& entry, std::int64_t length, bool edit) override {
        entries.push_back({entry.toInt(), length, edit});
    }
    void backSpace() override { ++backSpaces; }
    void showSavedRhythms() override { ++reveals; }
    void redrawRhythmButton(std::size_t index, const PaletteButtonContent& content) override {
        // Keeps the latest content for each button index, so tests read what each of the seven
        // buttons last showed.
        buttons[index] = content;
        ++redraws;
    }
    void redrawCustomXButton(const PaletteButtonContent& content, bool hidden) override {
        x = content;
        xPickerHidden = hidden;
    }
    void showNoteValueRow(int row, bool dotted) override {
        shownRow = row;
        shownDotted = dotted;
    }
    void showCustomCountRow(int row) override { customRow = row; }
    void flashRhythmButton(std::size_t index) override { flashed.push_back(index); }

    std::vector<PaletteEntry> entries;
    int backSpaces = 0, reveals = 0, redraws = 0;
    std::array<PaletteButtonContent, 7> buttons;
    PaletteButtonContent x;
    bool xPickerHidden = false;
    int shownRow = -1, customRow = -1;
    bool shownDotted = false;
    std::vector<std::size_t> flashed;
};

class RhythmPaletteModelTest : public ::testing::Test {
  protected:
    // Defaults are cleared and the storage root moved to a temporary directory, so the stored
    // custom count starts fresh in each test.
    void SetUp() override {
        UserDefaults::resetForTesting();
        Paths::setRootForTesting(dir_.path());
        model.setView(&recorder);
        model.setDelegate(&recorder);
    }
    void TearDown() override {
        UserDefaults::resetForTesting();
        Paths::setRootForTesting({});
    }

    DevLogCapture log_;
    TemporaryDirectory dir_;
    PaletteRecorder recorder;
    RhythmPaletteModel model;
};

TEST_F(RhythmPaletteModelTest, OneBarLastsAsManySixteenthsAsItsTimeSignatureHolds) {
    struct Case {
        std::int64_t top, bottom, sixteenths;
    };
    for (const Case& c : std::vector<Case>{{4, 4, 16}, {3, 4, 12}, {6, 8, 12}, {7, 8, 14}, {5, 16, 5},
                                           {3, 2, 24}, {5, 32, 0}, {1, 1, 16}, {0, 0, 16}}) {
        RhythmPaletteModel palette;
        palette.setTimeSigTop(c.top);
        palette.setTimeSigBottom(c.bottom);
        // A whole bar lasts top × 16 / bottom sixteenths, so 7/8 gives 14 and 3/2 gives 24. A 32
        // bottom gives 0, and both 1/1 and 0/0 give 16.
        EXPECT_EQ(palette.num16thsForMultiplierType(RhythmPaletteModel::kWholeBar), c.sixteenths)
            << c.top << "/" << c.bottom;
        // Other types keep their own length whatever the time signature: type 6 lasts 6.
        EXPECT_EQ(palette.num16thsForMultiplierType(6), 6);
    }
}

TEST_F(RhythmPaletteModelTest, LoadingChoosesTheQuarterAndDrawsEveryButtonOverIt) {
    // Loading selects type 4 on row 3. It then draws all seven buttons with their fixed rates over
    // 4 sixteenths, and the X button with the default custom count 9.
    model.viewDidLoad();
    EXPECT_EQ(model.currentMultiplierType(), 4);
    EXPECT_EQ(recorder.shownRow, 3);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(recorder.buttons[i].noteRestInfo, Value(RhythmPaletteModel::rhythmButtonRates()[i]));
        EXPECT_EQ(recorder.buttons[i].durationAsNumberOf16ths, 4);
    }
    EXPECT_EQ(recorder.x.noteRestInfo, Value(9));
    EXPECT_FALSE(recorder.xPickerHidden);

    // A time signature redraws only when it changes.
    const int before = recorder.redraws;
    // Setting the same top again skips the redraw; a new top redraws each of the seven buttons
    // once.
    model.setTimeSigTop(4);
    EXPECT_EQ(recorder.redraws, before);
    model.setTimeSigTop(3);
    EXPECT_EQ(recorder.redraws, before + 7);
}

TEST_F(RhythmPaletteModelTest, TheBarValueDrawsTheGroupsOverTheBarAndHidesTheCustomCount) {
    model.viewDidLoad();
    model.setTimeSigTop(7);
    model.setTimeSigBottom(8);
    // The "b" key chooses the bar value, type -1. The buttons take the bar's length, 7 × 16 / 8 =
    // 14, while the X button keeps -1 and its count picker is hidden.
    model.keyboardLetterOrNumberPressed("b");
    EXPECT_EQ(model.currentMultiplierType(), -1);
    EXPECT_EQ(recorder.buttons[2].durationAsNumberOf16ths, 14);
    EXPECT_EQ(recorder.x.durationAsNumberOf16ths, -1);  // left unconverted: the X button keeps its drawing
    EXPECT_TRUE(recorder.xPickerHidden);
}

TEST_F(RhythmPaletteModelTest, TapsLongPressesAndDigitsSendTheirGroups) {
    model.viewDidLoad();
    // The "e" key selects length 2; the tap and the long press both send the button's rate 3 and
    // differ only in the edit flag.
    model.keyboardLetterOrNumberPressed("e");
    model.rhythmButtonTouched(2);      // rate 3
    model.rhythmButtonLongPressed(2);  // rate 3, for editing
    EXPECT_EQ(recorder.entries, (std::vector<PaletteEntry>{{3, 2, false}, {3, 2, true}}));

    // With the bar: a tap sends the bar's length, a digit the bar value itself.
    recorder.entries.clear();
    model.keyboardLetterOrNumberPressed("b");
    // In the default 4/4, a tap with the bar chosen sends length 16, while the digit keys send -1
    // as their length.
    model.rhythmButtonTouched(2);
    model.keyboardLetterOrNumberPressed("3");
    model.keyboardLetterOrNumberPressed("5");
    EXPECT_EQ(recorder.entries, (std::vector<PaletteEntry>{{3, 16, false}, {3, -1, false}, {5, -1, false}}));
    EXPECT_EQ(recorder.flashed, (std::vector<std::size_t>{2}));  // "5" has no button to flash

    // The X button taps its count; it has no long press.
    recorder.entries.clear();
    model.keyboardLetterOrNumberPressed("q");
    // Only the tap on the X button sends an entry: its count 9 over the quarter's 4 sixteenths.
    model.rhythmButtonTouched(RhythmPaletteModel::kCustomXButtonIndex);
    model.rhythmButtonLongPressed(RhythmPaletteModel::kCustomXButtonIndex);
    EXPECT_EQ(recorder.entries, (std::vector<PaletteEntry>{{9, 4, false}}));

    model.delTouched();
    model.revealSavedRhythmsButtonTouched();
    EXPECT_EQ(recorder.backSpaces, 1);
    EXPECT_EQ(recorder.reveals, 1);
}

TEST_F(RhythmPaletteModelTest, TheDotSwitchesToThePartnerValueInTheOtherList) {
    struct Case {
        const char* chooseKey;
        std::int64_t before, after;
        int row;
    };
    // Each base value has a partner in the dotted list. Quarter 4 becomes 6 on row 3. Eighth 2 and
    // sixteenth 1 both become 3 on row 4. Half 8 and whole 16 become 12 on row 1. The bar value
    // becomes 6.
    for (const Case& c : std::vector<Case>{
             {"q", 4, 6, 3}, {"e", 2, 3, 4}, {"s", 1, 3, 4}, {"h", 8, 12, 1}, {"w", 16, 12, 1}, {"b", -1, 6, 3}}) {
        // A fresh view and palette for each case, so the dot state and the shown row start from
        // loading.
        PaletteRecorder view;
        RhythmPaletteModel palette;
        palette.setView(&view);
        palette.viewDidLoad();
        palette.keyboardLetterOrNumberPressed(c.chooseKey);
        ASSERT_EQ(palette.currentMultiplierType(), c.before) << c.chooseKey;
        palette.keyboardLetterOrNumberPressed(".");
        EXPECT_TRUE(palette.dotSelected());
        EXPECT_EQ(palette.currentMultiplierType(), c.after) << c.chooseKey;
        EXPECT_EQ(view.shownRow, c.row) << c.chooseKey;
        EXPECT_TRUE(view.shownDotted);
    }
    // Twice: back where it started.
    model.viewDidLoad();
    model.dotButtonTouched();
    model.dotButtonTouched();
    EXPECT_EQ(model.currentMultiplierType(), 4);
    EXPECT_FALSE(model.dotSelected());
    // With the dot on, a letter picks the same row of the dotted list.
    model.dotButtonTouched();
    model.keyboardLetterOrNumberPressed("e");
    EXPECT_EQ(model.currentMultiplierType(), 3);
    model.keyboardLetterOrNumberPressed("s");  // row 5: no such dotted row
    EXPECT_EQ(model.currentMultiplierType(), 3);
}

TEST_F(RhythmPaletteModelTest, TheCustomCountIsStoredOnLeavingAndReadBackWithinThePicker) {
    struct Case {
        std::int64_t chosenRow;
        std::int64_t readBack;
    };
    // Fresh: 9. Twelve is kept; five comes back as nine.
    model.viewDidLoad();
    EXPECT_EQ(model.customXRate(), 9);
    EXPECT_EQ(recorder.customRow, 4);
    for (const Case& c : std::vector<Case>{{7, 12}, {0, 9}}) {
        // A picker row becomes the count row + 5, stored only on viewWillDisappear. Row 7 gives
        // 12; row 0 gives 5, which reads back as the default 9.
        model.customCountPickerDidSelectRow(int(c.chosenRow));
        model.viewWillDisappear();
        RhythmPaletteModel next;
        PaletteRecorder view;
        next.setView(&view);
        next.viewDidLoad();
        EXPECT_EQ(next.customXRate(), c.readBack);
        EXPECT_EQ(view.customRow, c.readBack - 5);
    }
    // Values from elsewhere that the picker cannot show read as nine.
    for (std::int64_t stored : {65, 1000, -3}) {
        // 64 is kept, but 65, 1000 and -3 all read as 9.
        EXPECT_EQ(RhythmPaletteModel::customCountFromStored(stored), 9) << stored;
    }
    EXPECT_EQ(RhythmPaletteModel::customCountFromStored(64), 64);
}

}  // namespace
}  // namespace tickora
