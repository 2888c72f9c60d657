// The melodic keyboard's rules: sound numbers, audition mode, scale marks in
// every octave block, the scale demonstration, scrolling and the scale picker.
#include <gtest/gtest.h>

#include "main/state/AppData.h"
#include "main/state/GlobalTables.h"
#include "platform/DispatchQueue.h"
#include "rhythm/lines/KeyboardModel.h"
#include "rhythm/lines/ScalePickerModel.h"
#include "rhythm/lines/tests/RecordingLinePorts.h"
#include "sounds/MelodicSounds.h"

namespace tickora {
namespace {

// Keeps only the sound numbers written to the line and each key/scale pair the keyboard reports.
struct KeyboardEditorSpy : KeyboardViewControllerDelegate {
    std::vector<std::int64_t> entries;
    std::vector<std::pair<std::int64_t, std::int64_t>> scales;
    void keyboardButtonClickedForSoundNum(std::int64_t n, bool, std::int64_t) override {
        entries.push_back(n);
    }
    void scaleChangedToKeyIndex(std::int64_t k, std::int64_t s) override { scales.emplace_back(k, s); }
};

// Holds each audition hint's OK handler instead of running it, so a test chooses when the user
// acknowledges. Offset and width feed the keyboard's scroll calculation, with 600 points visible.
struct KeyboardPortSpy : RecordingKeyboardPort {
    std::vector<std::function<void()>> hints;
    void showAuditionHint(const std::string&, const std::string&, std::function<void()> ok) override {
        hints.push_back(std::move(ok));
    }
    std::vector<std::string> played;
    std::vector<std::int64_t> flashed;
    std::vector<double> scrolls;
    double offset = 0, width = 600;
    void playSampleNamed(const std::string& f, double) override { played.push_back(f); }
    void flashKey(std::int64_t k) override { flashed.push_back(k); }
    double contentOffset() const override { return offset; }
    double visibleWidth() const override { return width; }
    void scrollTo(double x) override { scrolls.push_back(x); }
};

// Builds the keys and bass sample tables from the shared melodic sounds and copies the twelve
// defined note names, one per pitch class.
KeyboardSamples samples() {
    const auto& m = sounds::MelodicSounds::shared();
    KeyboardSamples s{m.arrayOfKeysFilesAndNames, m.arrayOfBassFilesAndNames, {}};
    for (std::size_t i = 0; i < 12; ++i) s.noteNames[i] = sounds::MelodicSounds::DefinedNoteNames()[i];
    return s;
}

class KeyboardModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The manual queue is installed before the model is made, so every delayed step the model
        // schedules waits for advance. Advancing one second after the heavy loading lets that work
        // finish. The logs are then cleared so each test sees only its own playing, flashing and
        // scrolling.
        queue = ManualMainQueue::install();
        model = std::make_unique<KeyboardModel>(samples(), GlobalTables::scales(), KeyboardServices{});
        model->setDelegate(&editor);
        model->setPort(&port);
        model->viewDidLoad(false);
        model->doHeavyLoading();
        queue->advance(1);
        port.played.clear();
        port.flashed.clear();
        port.scrolls.clear();
    }
    // Collects the names of keys in the first twelve-key block whose mark carries a scale-degree
    // number.
    std::vector<std::string> numberedNames() const {
        std::vector<std::string> out;
        for (std::int64_t k = 0; k < 12; ++k)
            if (!model->marks()[std::size_t(k)].number.empty()) out.push_back(model->keyName(k));
        return out;
    }
    std::shared_ptr<ManualMainQueue> queue;
    KeyboardEditorSpy editor;
    KeyboardPortSpy port;
    std::unique_ptr<KeyboardModel> model;
};

TEST_F(KeyboardModelTest, BMajorNumbersItsDegreesInEveryBlock) {
    // Key 11 with scale 2 is B major. The 72 marks are six twelve-key blocks, so a degree mark
    // lands at 12 × block + offset: block 5, offset 10 is mark 70, the top A#, which must stay
    // ungreyed.
    model->setScaleWithKey(11, 2, false);
    const auto& marks = model->marks();
    ASSERT_EQ(marks.size(), 72u);
    const std::vector<std::pair<std::int64_t, std::string>> degrees = {
        {11, "1"}, {1, "2"}, {3, "3"}, {4, "4"}, {6, "5"}, {8, "6"}, {10, "7"}};
    for (std::int64_t block = 0; block < 6; ++block)
        for (const auto& [offset, number] : degrees) {
            const auto& mark = marks[std::size_t(12 * block + offset)];
            EXPECT_EQ(mark.number, number) << "block " << block << " offset " << offset;
            EXPECT_TRUE(mark.circle);
            EXPECT_FALSE(mark.greyed);
        }
    EXPECT_TRUE(marks[0].greyed);    // C is outside B major
    EXPECT_FALSE(marks[70].greyed);  // A# of the top block
    EXPECT_EQ(editor.scales.back(), std::make_pair(std::int64_t(11), std::int64_t(2)));
}

TEST_F(KeyboardModelTest, OffAndDividersMarkAndPlayNothing) {
    for (std::int64_t scale : {0, 1, 8}) {
        // Scale 0 reads as OFF, and the picker test shows row 1 as an unselectable divider. For
        // each of these scales every mark returns to the empty KeyMark and nothing plays, even
        // with playing asked for.
        model->setScaleWithKey(3, scale, true);
        queue->advance(2);
        for (const auto& mark : model->marks()) EXPECT_EQ(mark, KeyMark{}) << scale;
        EXPECT_TRUE(port.played.empty()) << scale;
    }
}

TEST_F(KeyboardModelTest, PlayingAScaleRunsUpFromTheRootInTheThirdOctave) {
    model->setScaleWithKey(0, 3, true);  // C major pentatonic: 0 2 4 7 9, then 12
    queue->advance(1);
    // Keys sample numbers start at 2000 for C1, so 2024 is C two octaves up. The pentatonic steps
    // 0, 2, 4, 7, 9 and the octave 12 give 2024, 2026, 2028, 2031, 2033 and 2036.
    const std::vector<std::string> expected = {
        model->fileNameForNoteIndex(2024), model->fileNameForNoteIndex(2026),
        model->fileNameForNoteIndex(2028), model->fileNameForNoteIndex(2031),
        model->fileNameForNoteIndex(2033), model->fileNameForNoteIndex(2036)};
    EXPECT_EQ(port.played, expected);
}

TEST_F(KeyboardModelTest, AuditionPlaysWithoutWritingAndAddWritesTheLastKey) {
    // With no key touched yet, Add writes 2000. After switching to instrument 1, keys number from
    // 1000, so key 5 becomes 1005. Rest writes -1.
    model->addButtonClicked();  // before any touch: C1 of the keys
    model->instrumentSelectorChanged(1);
    model->restButtonClicked();
    EXPECT_EQ(editor.entries, (std::vector<std::int64_t>{2000, -1}));

    model->turnAuditionModeOn(true);
    model->keyboardButtonClicked(5);
    EXPECT_EQ(editor.entries.size(), 2u);
    ASSERT_EQ(port.played.size(), 1u);
    EXPECT_EQ(port.played[0], model->fileNameForNoteIndex(1005));
    model->addButtonClicked();
    EXPECT_EQ(editor.entries.back(), 1005);

    model->turnAuditionModeOn(false);
    model->keyboardButtonClicked(7);
    EXPECT_EQ(editor.entries.back(), 1007);
    EXPECT_EQ(port.played.size(), 1u);  // writing plays nothing from the keyboard
}

TEST_F(KeyboardModelTest, ScrollingToAKeyOutOfViewIsClampedAndDelaysTheFlash) {
    // Each key is 30 points wide, so 72 keys make 2160 points. Scrolling key 71 into view is
    // clamped to the far end, 2160 − 600 = 1560, and its flash waits 0.3 s for the scroll. Index
    // 72 is past the last key, so no scroll happens.
    model->flashKeyAtIndex(71, true);
    ASSERT_EQ(port.scrolls.size(), 1u);
    EXPECT_DOUBLE_EQ(port.scrolls[0], 72 * 30 - 600);
    EXPECT_TRUE(port.flashed.empty());
    queue->advance(0.3);
    EXPECT_EQ(port.flashed, std::vector<std::int64_t>{71});
    model->flashKeyAtIndex(72, true);  // beyond the keys
    EXPECT_EQ(port.scrolls.size(), 1u);
}

TEST_F(KeyboardModelTest, TheAuditionHintComesOnceByTapAndUntilAcknowledgedByTheButton) {
    std::vector<std::string> marked;
    bool acknowledged = false;
    KeyboardServices services;
    services.userHasCompletedActionForKey = [&](const std::string&) { return acknowledged; };
    services.markThatUserHasCompletedActionForKey = [&](const std::string& key) {
        marked.push_back(key);
        acknowledged = true;
    };
    // These services stand in for the stored completed-action record: once the action is marked,
    // asking returns true and no more hints come.
    KeyboardModel keyboard(samples(), GlobalTables::scales(), services);
    keyboard.setPort(&port);
    keyboard.viewDidLoad(true);
    // Only the first tap shows a hint. Acknowledging a tap's hint does not mark the action done,
    // so the audition button can still show its own hint.
    keyboard.keyboardButtonClicked(3);
    keyboard.keyboardButtonClicked(4);
    ASSERT_EQ(port.hints.size(), 1u);
    port.hints[0]();  // "OK" on the tap's hint does not mark it done
    EXPECT_TRUE(marked.empty());

    keyboard.auditionClicked();  // off
    keyboard.auditionClicked();  // on again: the button's hint
    ASSERT_EQ(port.hints.size(), 2u);
    port.hints[1]();
    EXPECT_EQ(marked, std::vector<std::string>{KeyboardModel::kAuditionActionKey});
    keyboard.auditionClicked();
    keyboard.auditionClicked();
    EXPECT_EQ(port.hints.size(), 2u);
}

TEST(KeyboardScale, StoredScaleOutsideTheTablesReadsAsOff) {
    using P = std::pair<std::int64_t, std::int64_t>;
    // Only a pair of integers with key 0 to 11 and scale 0 to 55 is kept. A key of 12 or -1, scale
    // 56, a text key, a single value or nothing at all reads as off, key 0 with scale 0.
    const std::vector<std::pair<std::optional<Array>, P>> cases = {
        {Array{Value(std::int64_t(11)), Value(std::int64_t(55))}, {11, 55}},
        {Array{Value(std::int64_t(12)), Value(std::int64_t(2))}, {0, 0}},
        {Array{Value(std::int64_t(3)), Value(std::int64_t(56))}, {0, 0}},
        {Array{Value(std::int64_t(-1)), Value(std::int64_t(2))}, {0, 0}},
        {Array{Value("3"), Value(std::int64_t(2))}, {0, 0}},
        {Array{Value(std::int64_t(3))}, {0, 0}},
        {std::nullopt, {0, 0}},
    };
    for (const auto& [stored, expected] : cases) EXPECT_EQ(KeyboardModel::scaleFromStored(stored), expected);
}

// Records each scale applied with its play flag and counts hide requests.
struct RecordingKeyboard : ScalePickerViewControllerDelegate {
    std::vector<std::tuple<std::int64_t, std::int64_t, bool>> applied;
    int hides = 0;
    void setScaleWithKey(std::int64_t k, std::int64_t s, bool p) override { applied.emplace_back(k, s, p); }
    void hideScalePicker() override { ++hides; }
};

TEST(ScalePicker, DividersCannotBeChosenAndAChoiceIsHeardShortlyAfter) {
    auto queue = ManualMainQueue::install();
    ScalePickerModel picker(GlobalTables::scales());
    RecordingKeyboard keyboard;
    picker.setDelegate(&keyboard);
    ASSERT_EQ(picker.listOfScales().size(), 56u);
    EXPECT_EQ(picker.currentScaleLabel(), "OFF");
    // Row 1 is a divider: it cannot be chosen, is drawn one point high, and applies nothing even a
    // second later.
    EXPECT_FALSE(picker.didSelectScaleRow(1));
    EXPECT_DOUBLE_EQ(picker.heightForScaleRow(1), 1);
    queue->advance(1);
    EXPECT_TRUE(keyboard.applied.empty());

    EXPECT_TRUE(picker.didSelectKeyRow(11));
    EXPECT_TRUE(picker.didSelectScaleRow(2));
    EXPECT_EQ(picker.currentScaleLabel(), "B Major");
    // A choice reaches the keyboard about 0.1 s later, with play on so it is heard.
    queue->advance(0.1);
    ASSERT_EQ(keyboard.applied.size(), 1u);
    EXPECT_EQ(keyboard.applied[0], std::make_tuple(std::int64_t(11), std::int64_t(2), true));
    picker.closeButtonTouched();
    EXPECT_EQ(keyboard.hides, 1);
}

}  // namespace
}  // namespace tickora
