// The saved-rhythms panel's rules: the stored list read defensively, taps in
// the three modes, arranging, deleting by place, digits and the mode tips.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "main/state/AppData.h"
#include "platform/DevLog.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"
#include "rhythm/lines/SavedRhythmsModel.h"

namespace tickora {
namespace {

// One recorded addListEntry call; the defaulted equality lets a test compare the whole sequence of
// entered groups, edit flag included, in one check.
struct SavedEntry {
    Value input;
    std::int64_t length;
    bool edit;
    friend bool operator==(const SavedEntry&, const SavedEntry&) = default;
};

// Acts as both the panel's view and its delegate, recording each call instead of drawing, so tests
// can check what the panel asked for and in what order.
class SavedRhythmsRecorder : public SavedRhythmsView, public SavedRhythmsViewControllerDelegate {
  public:
    void drawCustomButtons() override { ++draws; }
    void setEditModeOn(bool on) override { modeOn = on; }
    bool isTipShowing() const override { return tipShowing; }
    // Keeps every tip text but only the last duration, and marks a tip as showing until
    // dismissTip, which the panel reads back through isTipShowing; the anchor is ignored.
    void showTip(const std::string& text, SavedRhythmsTipAnchor, double seconds) override {
        tips.push_back(text);
        tipSeconds = seconds;
        tipShowing = true;
    }
    void dismissTip() override { tipShowing = false; }
    // The completion is held, not run, so a deletion stays pending until finishFades; this lets a
    // test tap the same button again while it is still fading.
    void fadeOutButton(std::size_t, std::function<void()> then) override { fades.push_back(std::move(then)); }
    void revealNewButton(std::size_t index) override { revealed.push_back(index); }
    void flashButton(std::size_t index) override { flashed.push_back(index); }
    void presentCustomTupletPicker(std::int64_t rate) override { pickerRates.push_back(rate); }
    void savedRhythmTouchedClose() override { ++closes; }
    void addListEntry(const Value& input, std::int64_t length, bool edit) override {
        entries.push_back({input, length, edit});
    }
    void finishFades() {
        // The pending list is moved out first, so a completion that starts another fade adds to a
        // fresh list rather than the one being looped over.
        auto pending = std::move(fades);
        for (auto& then : pending) then();
    }

    int draws = 0, closes = 0;
    bool modeOn = false, tipShowing = false;
    double tipSeconds = 0;
    std::vector<std::string> tips;
    std::vector<std::function<void()>> fades;
    std::vector<std::size_t> revealed, flashed;
    std::vector<std::int64_t> pickerRates;
    std::vector<SavedEntry> entries;
};

// [[id, [input, length]], ...] as the settings hold it.
Value storedList(const std::vector<std::array<Value, 3>>& entries) {
    Array list;
    for (const auto& e : entries) list.emplace_back(Array{e[0], Value(Array{e[1], e[2]})});
    return Value(std::move(list));
}

class SavedRhythmsModelTest : public ::testing::Test {
  protected:
    // Each test starts from empty settings rooted in its own temporary directory and with fresh
    // app data, so saved lists and completed-tip flags do not carry over between tests.
    void SetUp() override {
        UserDefaults::resetForTesting();
        Paths::setRootForTesting(dir_.path());
        AppData::resetForTesting();
        panel.setView(&recorder);
        panel.setDelegate(&recorder);
    }
    void TearDown() override {
        AppData::resetForTesting();
        UserDefaults::resetForTesting();
        Paths::setRootForTesting({});
    }
    // Five groups of 1 to 5 notes over a quarter, saved in that order.
    void loadFive() {
        std::vector<std::array<Value, 3>> five;
        // Ids 1001 to 1005, inputs 1 to 5, each with length 4, so index i holds input i + 1.
        for (int n = 1; n <= 5; ++n) five.push_back({Value(1000 + n), Value(n), Value(4)});
        UserDefaults::standardUserDefaults().setObject(storedList(five),
                                                       SavedRhythmsModel::kUsersCustomButtonsKey);
        panel.viewDidLoad();
    }
    std::vector<std::int64_t> inputs() const {
        std::vector<std::int64_t> counts;
        // Reads the static savedRhythms list rather than the panel instance, so each check is on
        // the list as stored.
        for (const auto& r : SavedRhythmsModel::savedRhythms()) counts.push_back(r.input.toInt());
        return counts;
    }

    DevLogCapture log_;
    TemporaryDirectory dir_;
    // Members are destroyed in reverse order, so the panel goes before the recorder it holds
    // pointers to.
    SavedRhythmsRecorder recorder;
    SavedRhythmsModel panel;
};

TEST_F(SavedRhythmsModelTest, ASyncedListKeepsOnlyTheEntriesThatCanBeDrawn) {
    // Built by moving, never copying: the huge entry is a million values.
    Array withJunk;
    auto add = [&withJunk](Value id, Value input, Value length) {
        Array content;
        content.push_back(std::move(input));
        content.push_back(std::move(length));
        Array entry;
        entry.push_back(std::move(id));
        entry.push_back(Value(std::move(content)));
        withJunk.push_back(Value(std::move(entry)));
    };
    add(Value(1000), Value(3), Value(4));
    add(Value("1001"), Value(2), Value(4));  // a text id
    add(Value(1002), Value(Array(1'000'000, Value(1))), Value(4));
    add(Value(1003), Value(4), Value(-4));
    add(Value(1004.0), Value(Array{3, Array{1, 0, 1}}), Value(4));
    add(Value(1005), Value(-2), Value(4));
    add(Value(1006), Value("x"), Value(4));
    withJunk.emplace_back("not an entry");
    withJunk.emplace_back(Array{Value(1007)});
    const Value stored(std::move(withJunk));
    // Of the nine entries only 1000 and 1004 are kept; the text id, the million-value input, the
    // negative length, the negative and text inputs, the bare string and the one-item entry are
    // skipped, and 1004.0 is read as id 1004.
    const auto kept = SavedRhythmsModel::decode(stored);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].id, 1000);
    EXPECT_EQ(kept[1].id, 1004);
    const auto lines = log_.lines();
    // One skip line per dropped entry: 9 entries minus 2 kept gives 7.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("skipped") != std::string::npos; }),
              7);

    // The panel shows what is kept and stores the list back as it shows it
    // (the huge entry is left out of the file only to keep the test quick).
    Array withoutHuge;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (i != 2) withoutHuge.push_back(stored.at(i));
    }
    UserDefaults::standardUserDefaults().setObject(Value(std::move(withoutHuge)),
                                                   SavedRhythmsModel::kUsersCustomButtonsKey);
    panel.viewDidLoad();
    ASSERT_EQ(panel.count(), 2u);
    EXPECT_EQ(panel.rhythms()[1].input, Value(Array{3, Array{1, 0, 1}}));
    EXPECT_EQ(SavedRhythmsModel::savedRhythms().size(), 2u);

    // At most 500 are kept.
    std::vector<std::array<Value, 3>> many(600, {Value(1), Value(2), Value(4)});
    // All 600 share id 1, so duplicate ids are not rejected; the list just stops at
    // kMaxSavedRhythms.
    EXPECT_EQ(SavedRhythmsModel::decode(storedList(many)).size(), SavedRhythmsModel::kMaxSavedRhythms);
    // A null value decodes to an empty list.
    EXPECT_TRUE(SavedRhythmsModel::decode(Value()).empty());
}

TEST_F(SavedRhythmsModelTest, TapsLongPressesAndDigitsEnterTheirGroupsOnlyOutsideTheEditModes) {
    loadFive();
    // The tap on index 1 enters input 2 plainly; the long press on index 2 enters input 3 with the
    // edit flag set.
    panel.musicalNoteButtonTouched(SavedRhythmsModel::tagForIndex(1));
    panel.musicalNoteButtonLongPressed(SavedRhythmsModel::tagForIndex(2));
    // Digit 5 enters input 5 and flashes index 4; with five saved, 0 and 6 enter nothing and flash
    // nothing.
    panel.keyboardDigitPressed(5);
    panel.keyboardDigitPressed(0);
    panel.keyboardDigitPressed(6);
    panel.musicalNoteButtonTouched(SavedRhythmsModel::tagForIndex(5));  // no such entry
    EXPECT_EQ(recorder.entries,
              (std::vector<SavedEntry>{{Value(2), 4, false}, {Value(3), 4, true}, {Value(5), 4, false}}));
    EXPECT_EQ(recorder.flashed, (std::vector<std::size_t>{4}));

    // Runs the same checks in delete mode, then in arrange mode; in each, a long press enters no
    // group and editButtonTouched turns the mode off.
    for (bool deleting : {true, false}) {
        recorder.entries.clear();
        deleting ? panel.favouiteRhythmsDeleteMode(true) : panel.favouriteButtonsArrangeMode(true);
        EXPECT_TRUE(recorder.modeOn);
        panel.musicalNoteButtonLongPressed(SavedRhythmsModel::tagForIndex(0));
        EXPECT_TRUE(recorder.entries.empty());
        panel.editButtonTouched();
        EXPECT_FALSE(recorder.modeOn);
    }
    EXPECT_TRUE(AppData::data().userHasCompletedActionForKey(SavedRhythmsModel::kTipAboutTapToAdd));
    EXPECT_TRUE(AppData::data().userHasCompletedActionForKey(SavedRhythmsModel::kTipAboutHoldToEdit));

    // The x:y button opens the tuplet picker from the last rate it reported.
    panel.musicalNoteButtonTouched(SavedRhythmsModel::kXYButtonTag);
    panel.customNoteGroupRateNumberChangedTo(7);
    panel.musicalNoteButtonTouched(SavedRhythmsModel::kXYButtonTag);
    EXPECT_EQ(recorder.pickerRates, (std::vector<std::int64_t>{5, 7}));
}

TEST_F(SavedRhythmsModelTest, ArrangingPutsTheTappedEntriesFirstInTapOrder) {
    loadFive();
    panel.favouriteButtonsArrangeMode(true);
    EXPECT_EQ(panel.orderNumberForIndex(0, true), -1);  // "?" until the first tap
    panel.musicalNoteButtonTouched(SavedRhythmsModel::tagForIndex(2));
    panel.musicalNoteButtonTouched(SavedRhythmsModel::tagForIndex(4));
    panel.musicalNoteButtonTouched(SavedRhythmsModel::tagForIndex(0));
    panel.musicalNoteButtonTouched(SavedRhythmsModel::tagForIndex(4));  // twice: deselected
    // Ranks follow tap order: index 2 gets 1, index 0 gets 2, and index 4, tapped twice, drops
    // back to 0.
    EXPECT_EQ(panel.orderNumberForIndex(2, true), 1);
    EXPECT_EQ(panel.orderNumberForIndex(0, true), 2);
    EXPECT_EQ(panel.orderNumberForIndex(4, true), 0);
    panel.editButtonTouched();
    // Tapped entries move to the front in tap order (inputs 3 then 1), the rest keep their old
    // order (2, 4, 5).
    EXPECT_EQ(inputs(), (std::vector<std::int64_t>{3, 1, 2, 4, 5}));
    // The rank follows the entry: input 1, tapped second, now sits at index 1 and still reads 2
    // when asked with true, while false reads 0.
    EXPECT_EQ(panel.orderNumberForIndex(1, true), 2);
    EXPECT_EQ(panel.orderNumberForIndex(1, false), 0);
}

TEST_F(SavedRhythmsModelTest, DeletingRemovesTheTappedEntryEvenWhenTwoShareTheirSecond) {
    panel.viewDidLoad();
    EXPECT_TRUE(panel.editButtonHidden());
    // Both saves pass the same time value, so the two entries can only be told apart by place.
    panel.panelSaveRhythmToFav(Value(3), 4, 1'700'000'000);
    panel.panelSaveRhythmToFav(Value(5), 4, 1'700'000'000);
    // An empty value saves nothing and reveals no button, so only indexes 0 and 1 are revealed.
    panel.panelSaveRhythmToFav(Value(), 4, 1'700'000'000);  // nothing to save
    EXPECT_EQ(recorder.revealed, (std::vector<std::size_t>{0, 1}));
    ASSERT_EQ(inputs(), (std::vector<std::int64_t>{3, 5}));

    panel.favouiteRhythmsDeleteMode(true);
    EXPECT_TRUE(panel.showsDeleteCross());
    panel.musicalNoteButtonTouched(SavedRhythmsModel::tagForIndex(1));
    // The second tap lands while the first removal is still pending; after the fades only input 3
    // is left, so one entry, not two, is removed.
    panel.musicalNoteButtonTouched(SavedRhythmsModel::tagForIndex(1));  // again while it fades
    recorder.finishFades();
    EXPECT_EQ(inputs(), (std::vector<std::int64_t>{3}));
    EXPECT_TRUE(panel.deleteMode());

    // The last one gone: delete mode ends and the Edit button hides.
    panel.musicalNoteButtonTouched(SavedRhythmsModel::tagForIndex(0));
    recorder.finishFades();
    EXPECT_TRUE(inputs().empty());
    EXPECT_FALSE(panel.deleteMode());
    EXPECT_FALSE(recorder.modeOn);
    EXPECT_TRUE(panel.editButtonHidden());
}

TEST_F(SavedRhythmsModelTest, ModeTipsShowUpToTheirCountsAndOnlyWithoutAnotherTip) {
    loadFive();
    // Five rounds of entering and leaving delete mode show only three tips, the last lasting 15
    // seconds.
    for (int i = 0; i < 5; ++i) {
        panel.favouiteRhythmsDeleteMode(true);
        panel.editButtonTouched();
    }
    EXPECT_EQ(recorder.tips.size(), 3u);
    EXPECT_EQ(recorder.tipSeconds, 15);

    recorder.tips.clear();
    panel.savedRhythmsHint();
    // savedRhythmsHint shows the title hint, and since it is still showing, arrange mode adds no
    // tip of its own.
    panel.favouriteButtonsArrangeMode(true);  // a tip is showing: none over it
    EXPECT_EQ(recorder.tips, (std::vector<std::string>{SavedRhythmsModel::kTitleHint}));
    panel.closeTouched();
    EXPECT_EQ(recorder.closes, 1);
}

}  // namespace
}  // namespace tickora
