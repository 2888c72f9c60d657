// The custom tuplet picker's rules: x:y mode over its stored numbers, the
// openers that keep their own, the group length, and the one final report.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"
#include "rhythm/lines/CustomNoteGroupModel.h"

namespace tickora {
namespace {

// Records every delegate call in the order it arrives, so a test can compare a picker's whole
// report history against an exact list. Each entry keeps the entered value as an integer beside
// its rate.
class TupletRecorder : public CustomNoteGroupViewControllerDelegate {
  public:
    void customNoteGroupRateNumberChangedTo(std::int64_t x) override { rates.push_back(x); }
    void customNoteGroupBottomNumberChangedTo(std::int64_t y) override { bottoms.push_back(y); }
    void noteTypeChangedTo(std::int64_t t) override { noteTypes.push_back(t); }
    void addListEntry(const Value& x, std::int64_t rate) override { entries.push_back({x.toInt(), rate}); }
    void customNoteGroupViewControllerFinished(std::int64_t top, std::int64_t bottom,
                                               std::int64_t t) override {
        finals.push_back({top, bottom, t});
    }
    std::vector<std::int64_t> rates, bottoms, noteTypes;
    std::vector<std::array<std::int64_t, 2>> entries;
    std::vector<std::array<std::int64_t, 3>> finals;
};

class CustomNoteGroupModelTest : public ::testing::Test {
  protected:
    // Each test starts with empty defaults and a fresh temporary root, so x:y numbers stored by
    // one test's picker never seed another test's opening. TearDown clears both again.
    void SetUp() override {
        UserDefaults::resetForTesting();
        Paths::setRootForTesting(dir_.path());
    }
    void TearDown() override {
        UserDefaults::resetForTesting();
        Paths::setRootForTesting({});
    }
    // Opened as the saved-rhythms panel opens it.
    std::unique_ptr<CustomNoteGroupModel> openFromSavedRhythms(TupletRecorder& recorder) {
        auto picker = std::make_unique<CustomNoteGroupModel>();
        picker->setDelegate(&recorder);
        // The y and note type passed here do not decide what x:y mode shows: with nothing stored,
        // this opening shows 5 over 4 with note type 1, as the first test expects.
        picker->initialRate(5, 1, 0);
        picker->viewDidLoad();
        picker->showPicker();
        return picker;
    }

    TemporaryDirectory dir_;
};

TEST_F(CustomNoteGroupModelTest, TheFirstXYOpeningShowsFiveOverFourSixteenthsAndPicksAreKept) {
    TupletRecorder recorder;
    auto picker = openFromSavedRhythms(recorder);
    // Wheel rows sit one below their number: x = 5 is on rate row 4, rate row 6 later gives x = 7,
    // and number-of-notes row 2 gives y = 3. The group length is note type times y, here 1 × 4 = 4
    // sixteenths.
    ASSERT_TRUE(picker->xyMode());
    EXPECT_EQ(picker->topNumber(), 5);
    EXPECT_EQ(picker->bottomNumber(), 4);
    EXPECT_EQ(picker->noteType(), 1);
    EXPECT_EQ(picker->groupLengthIn16ths(), 4);
    EXPECT_EQ(picker->selectedRow(CustomNoteGroupModel::RateWheel), 4);

    // "h." with y = 3: 36 sixteenths; the preview enters x over that length.
    picker->didSelectRow(CustomNoteGroupModel::NoteTypeWheel, CustomNoteGroupModel::rowForNoteType(12));
    picker->didSelectRow(CustomNoteGroupModel::NumNotesWheel, 2);
    picker->didSelectRow(CustomNoteGroupModel::RateWheel, 6);
    EXPECT_EQ(CustomNoteGroupModel::titleForRow(CustomNoteGroupModel::NoteTypeWheel, 6), "h.");
    EXPECT_EQ(picker->groupLengthIn16ths(), 36);
    // The button reports once on each channel: one list entry of x with the group length (7 and
    // 36), and one change each of note type, bottom number and rate.
    picker->buttonPressed();
    EXPECT_EQ(recorder.entries, (std::vector<std::array<std::int64_t, 2>>{{7, 36}}));
    EXPECT_EQ(recorder.noteTypes, (std::vector<std::int64_t>{12}));
    EXPECT_EQ(recorder.bottoms, (std::vector<std::int64_t>{3}));
    EXPECT_EQ(recorder.rates, (std::vector<std::int64_t>{7}));

    // The next x:y opening starts from these numbers.
    TupletRecorder second;
    // Nothing is reset between the two openings, so the second picker reads the 7, 3 and 12 that
    // the first one stored.
    auto again = openFromSavedRhythms(second);
    EXPECT_EQ(again->topNumber(), 7);
    EXPECT_EQ(again->bottomNumber(), 3);
    EXPECT_EQ(again->noteType(), 12);
}

TEST_F(CustomNoteGroupModelTest, StoredXYNumbersFromElsewhereAreKeptToTheWheels) {
    auto& defaults = UserDefaults::standardUserDefaults();
    // Values written under the x:y keys by other code are brought onto the wheels when the picker
    // opens: 500 opens as 60, -2 as 1, and note type 5 as 1.
    defaults.setInteger(500, CustomNoteGroupModel::kRateXYKey);
    defaults.setInteger(-2, CustomNoteGroupModel::kNumXYKey);
    defaults.setInteger(5, CustomNoteGroupModel::kNoteTypeXYKey);
    TupletRecorder recorder;
    auto picker = openFromSavedRhythms(recorder);
    EXPECT_EQ(picker->topNumber(), 60);
    EXPECT_EQ(picker->bottomNumber(), 1);
    EXPECT_EQ(picker->noteType(), 1);
}

TEST_F(CustomNoteGroupModelTest, OtherOpenersKeepTheirNumbersAndTheXYSettingsAlone) {
    struct Case {
        bool tempo, polyrhythm;
        std::int64_t x, y, t;
        std::int64_t shownX, shownY;
    };
    // The tempo opener shows its own 3 over 2, and the polyrhythm opener's 0 and 0 show as 1 over
    // 1. Neither opener is in x:y mode, so turning the rate wheel to row 10 leaves the stored x:y
    // rate at the 5 the test expects.
    for (const Case& c : std::vector<Case>{{true, false, 3, 2, 4, 3, 2}, {false, true, 0, 0, 0, 1, 1}}) {
        TupletRecorder recorder;
        CustomNoteGroupModel picker;
        picker.setDelegate(&recorder);
        picker.setCalledByTempoEntry(c.tempo);
        picker.setCalledByPolyrhythmCreator(c.polyrhythm);
        picker.initialRate(c.x, c.y, c.t);
        picker.viewDidLoad();
        picker.showPicker();
        EXPECT_FALSE(picker.showsNoteTypeAndPreview());
        EXPECT_FALSE(picker.xyMode());
        EXPECT_EQ(picker.topNumber(), c.shownX);
        EXPECT_EQ(picker.bottomNumber(), c.shownY);
        picker.didSelectRow(CustomNoteGroupModel::RateWheel, 10);
        EXPECT_EQ(UserDefaults::standardUserDefaults().integerForKey(CustomNoteGroupModel::kRateXYKey), 5);
    }
}

TEST_F(CustomNoteGroupModelTest, TheFinalNumbersAreReportedExactlyOnce) {
    // The finished report arrives exactly once with the opening 5, 4 and 1, whether Done comes
    // before the view disappears or the view simply disappears.
    for (bool pressDone : {false, true}) {
        TupletRecorder recorder;
        auto picker = openFromSavedRhythms(recorder);
        if (pressDone) picker->doneTouched();
        picker->viewDidDisappear();
        EXPECT_EQ(recorder.finals, (std::vector<std::array<std::int64_t, 3>>{{5, 4, 1}})) << pressDone;
    }
}

}  // namespace
}  // namespace tickora
