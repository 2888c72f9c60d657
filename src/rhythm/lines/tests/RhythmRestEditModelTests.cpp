// The rest editor's rules: the reports to the line editor (at load, after every
// change, the untouched group on cancel), the subdivision cycle with and
// without rests, the options menu as the group allows, the steps to the
// neighbouring groups and the key commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "main/state/KeyCommands.h"
#include "platform/DevLog.h"
#include "rhythm/lines/RhythmRestEditModel.h"
#include "rhythm/lines/tests/RecordingLinePorts.h"

namespace tickora {
namespace {

// One delegate report as recorded: the group's info, the index the delegate was given (stored here
// as rateIndex) and the group's length.
struct RestEditReport {
    Value info;
    std::int64_t rateIndex;
    std::int64_t length;
};

// Stands in for both the delegate and the view, so one object sees everything the editor sends
// out. Each call is logged in `events` in arrival order, reports included, so a test can check
// what came last, e.g. "finish" after "Undo & Close".
class RestEditRecorder : public RecordingRhythmRestEditViewControllerDelegate, public RhythmRestEditView {
  public:
    void rhythmRestEditViewControllerDidChangeNoteRestInfo(const Value& info, std::int64_t index,
                                                           std::int64_t length, const IntList&) override {
        reports.push_back({info, index, length});
        events.push_back("report");
    }
    void rhythmRestEditViewControllerDidFinish() override { events.push_back("finish"); }
    void rhythmRestEditViewControllerCalledPrevItem() override { events.push_back("prev"); }
    void rhythmRestEditViewControllerCalledNextItem() override { events.push_back("next"); }
    void rhythmRestEditViewControllerTappedSave() override { events.push_back("save"); }
    void rhythmRestEditViewControllerDidDisappear() override { events.push_back("disappear"); }
    void rebuildButtonRow() override { ++rebuilds; }
    // The enabled states are ignored; the prev/next tests judge by the "prev" and "next" events
    // instead.
    void setPrevNextEnabled(bool, bool) override {}

    std::vector<RestEditReport> reports;
    std::vector<std::string> events;
    int rebuilds = 0;
};

// "n" note, "h" held, "r" rest, per subdivision.
std::string subdivisionStates(const RhythmRestEditModel& editor) {
    // Reads the raw array: a positive value is a note, zero a held step and a negative value a
    // rest, so {1, 0, 1, 1} gives "nhnn".
    std::string s;
    for (int v : editor.noteGroup().rawArray()) s += v > 0 ? 'n' : v == 0 ? 'h' : 'r';
    return s;
}

// Flattens the menu depth-first, each entry before its children, so submenu entries such as
// "Interpret as Quintuplets" are found too.
std::vector<std::string> menuTitles(const std::vector<RestEditMenuEntry>& entries) {
    std::vector<std::string> all;
    for (const auto& e : entries) {
        all.push_back(e.title);
        for (const auto& child : menuTitles(e.children)) all.push_back(child);
    }
    return all;
}

bool offers(RhythmRestEditModel& editor, const std::string& title) {
    const auto all = menuTitles(editor.optionsMenu());
    return std::find(all.begin(), all.end(), title) != all.end();
}

// Returns the first depth-first match as a pointer into `entries`, so the pointer is only good
// while that vector lives; choose keeps its menu in a local for that reason.
const RestEditMenuEntry* findEntry(const std::vector<RestEditMenuEntry>& entries, const std::string& title) {
    for (const auto& e : entries) {
        if (e.title == title) return &e;
        if (const auto* child = findEntry(e.children, title)) return child;
    }
    return nullptr;
}

class RhythmRestEditModelTest : public ::testing::Test {
  protected:
    // The rate index is fixed at 2, so the first report of every editor carries 2. viewDidLoad
    // runs before viewWillAppear, and after both the first test sees exactly one report.
    std::unique_ptr<RhythmRestEditModel> open(Value input, std::int64_t length, bool prev = true,
                                              bool next = true) {
        RhythmRestEditInputs in;
        in.noteRestInfo = std::move(input);
        in.noteRateType = length;
        in.rateIndexOfGroupBeingEdited = 2;
        in.showPrevButton = prev;
        in.showNextButton = next;
        auto editor = std::make_unique<RhythmRestEditModel>(in);
        editor->setDelegate(&recorder);
        editor->setView(&recorder);
        editor->viewDidLoad();
        editor->viewWillAppear();
        return editor;
    }
    void choose(RhythmRestEditModel& editor, const std::string& title) {
        const auto menu = editor.optionsMenu();
        const auto* entry = findEntry(menu, title);
        // An ASSERT in a void helper returns from choose only, not from the test; the streamed
        // title names the entry that was missing or had no action.
        ASSERT_TRUE(entry && entry->action) << title;
        entry->action();
    }

    // Captures the dev log so a test can read the last line written, e.g. the out-of-bounds error.
    DevLogCapture log_;
    RestEditRecorder recorder;
};

TEST_F(RhythmRestEditModelTest, OpeningReportsTheGroupOnceAndCancelReportsItBackAfterChanges) {
    auto editor = open(Value(4), 4);
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].info, Value(4));
    EXPECT_EQ(recorder.reports[0].rateIndex, 2);
    EXPECT_EQ(recorder.reports[0].length, 4);

    editor->toggleStateOfNoteAtIndex(1);
    choose(*editor, "Half Time");
    // Three reports in all: one at opening, then one for each of the two changes.
    ASSERT_EQ(recorder.reports.size(), 3u);
    // Half Time doubles the length, 4 to 8.
    EXPECT_EQ(recorder.reports[2].length, 8);
    EXPECT_NE(recorder.reports[2].info, Value(4));

    choose(*editor, "Undo & Close");
    // Cancelling sends one more report, carrying the group and length as they were at opening.
    ASSERT_EQ(recorder.reports.size(), 4u);
    EXPECT_EQ(recorder.reports[3].info, Value(4));
    EXPECT_EQ(recorder.reports[3].length, 4);
    EXPECT_EQ(recorder.events.back(), "finish");
    EXPECT_TRUE(editor->keyCommands(true).empty());
}

TEST_F(RhythmRestEditModelTest, ASubdivisionCyclesThroughARestOnlyWhenRestsAreAllowed) {
    auto editor = open(Value(4), 4);
    ASSERT_FALSE(editor->noteGroup().allowRests());
    std::vector<std::string> seen{subdivisionStates(*editor)};
    for (int i = 0; i < 3; ++i) {
        editor->noteButtonTouched(1);
        seen.push_back(subdivisionStates(*editor));
    }
    // Without rests a touch flips between note and held, so the states alternate.
    EXPECT_EQ(seen, (std::vector<std::string>{"nnnn", "nhnn", "nnnn", "nhnn"}));
    EXPECT_EQ(editor->alphaForSubdivision(1), RhythmRestEditModel::kHeldAlpha);
    EXPECT_EQ(editor->titleForSubdivision(1), NoteGroupWrapper::kConsolidatedRestLabel);

    const auto reportsBefore = recorder.reports.size();
    choose(*editor, "Allow Rests");  // on: nothing that shows changes, nothing reported
    EXPECT_EQ(recorder.reports.size(), reportsBefore);
    EXPECT_TRUE(findEntry(editor->optionsMenu(), "Allow Rests")->checked);
    seen = {subdivisionStates(*editor)};
    for (int i = 0; i < 3; ++i) {
        editor->noteButtonTouched(1);
        seen.push_back(subdivisionStates(*editor));
    }
    // With rests a touch steps held, rest, note, held: a three-state cycle.
    EXPECT_EQ(seen, (std::vector<std::string>{"nhnn", "nrnn", "nnnn", "nhnn"}));

    // Switching rests off turns written rests into held steps.
    editor->noteButtonTouched(1);
    ASSERT_EQ(subdivisionStates(*editor), "nrnn");
    choose(*editor, "Allow Rests");
    EXPECT_EQ(subdivisionStates(*editor), "nhnn");
}

TEST_F(RhythmRestEditModelTest, AKeyBeyondTheGroupChangesNothing) {
    auto editor = open(Value(5), 4);
    const auto reports = recorder.reports.size();
    // "7" is past a five-step group; the key still counts as handled, but it only logs an error
    // and neither changes nor reports anything.
    EXPECT_TRUE(editor->performKeyCommand("7", kKeyModifierNone));
    EXPECT_EQ(subdivisionStates(*editor), "nnnnn");
    EXPECT_EQ(recorder.reports.size(), reports);
    EXPECT_EQ(log_.lines().back(), "ERROR: Out of bounds index");
    EXPECT_TRUE(editor->performKeyCommand("2", kKeyModifierNone));
    // Keys are 1-based: "2" toggles subdivision index 1.
    EXPECT_EQ(subdivisionStates(*editor), "nhnnn");
}

TEST_F(RhythmRestEditModelTest, TheMenuOffersOnlyWhatTheGroupAllows) {
    struct Case {
        Value input;
        std::int64_t length;
        bool interpret, doubleTime, displace;
    };
    // Per case: 4 in a quarter offers Interpret and Double Time, a single note offers neither, 3
    // in a quarter offers Double Time only, and none offers Displace ←.
    for (const Case& c : std::vector<Case>{{Value(4), 4, true, true, false},
                                           {Value(1), 1, false, false, false},
                                           {Value(3), 4, false, true, false}}) {
        auto editor = open(c.input, c.length);
        EXPECT_EQ(offers(*editor, "Interpret"), c.interpret) << c.input.toInt();
        EXPECT_EQ(offers(*editor, "Double Time"), c.doubleTime) << c.input.toInt();
        EXPECT_EQ(offers(*editor, "Displace ←"), c.displace) << c.input.toInt();
        EXPECT_TRUE(offers(*editor, "Half Time"));
        EXPECT_TRUE(offers(*editor, "Save Rhythm"));
    }
    auto editor = open(Value(4), 4);
    choose(*editor, "Interpret as Quintuplets");
    EXPECT_EQ(editor->numberOfSubdivisions(), 5u);
    EXPECT_FALSE(offers(*editor, "Interpret"));
    editor->toggleStateOfNoteAtIndex(2);
    // Only after a held step is made in the quintuplet does Displace → appear.
    EXPECT_TRUE(offers(*editor, "Displace →"));
}

TEST_F(RhythmRestEditModelTest, NeighbourStepsFireOnceAndOnlyWhenThereIsANeighbour) {
    // No neighbour before, one after.
    auto first = open(Value(4), 4, false, true);
    first->performKeyCommand(kKeyInputLeftArrow, kKeyModifierNone);
    first->prevButtonTouched();
    EXPECT_EQ(std::count(recorder.events.begin(), recorder.events.end(), "prev"), 0);
    first->performKeyCommand(kKeyInputRightArrow, kKeyModifierNone);
    first->nextButtonTouched();
    // Of the two steps to the next group, the arrow key and the button, only one "next" is
    // recorded; after it, key commands report as disabled.
    EXPECT_EQ(std::count(recorder.events.begin(), recorder.events.end(), "next"), 1);
    EXPECT_TRUE(first->keyCommandsDisabled());

    auto second = open(Value(4), 4);
    EXPECT_TRUE(second->performKeyCommand("s", kKeyModifierCommand));
    EXPECT_EQ(recorder.events.back(), "save");
    EXPECT_TRUE(second->performKeyCommand("s", kKeyModifierNone));
    // Plain "s" changes the subdivision count, here to 8.
    EXPECT_EQ(second->numberOfSubdivisions(), 8u);
    EXPECT_FALSE(second->performKeyCommand("x", kKeyModifierNone));
    const auto commands = second->keyCommands(true);
    // Seventeen commands are listed; the first toggles note 1, and the last asks for priority over
    // system behaviour.
    ASSERT_EQ(commands.size(), 17u);
    EXPECT_EQ(commands[0].title, "Toggle note 1");
    EXPECT_TRUE(commands.back().wantsPriorityOverSystemBehavior);
    EXPECT_TRUE(second->keyCommands(false).empty());
    second->performKeyCommand(RhythmRestEditModel::kReturnInput, kKeyModifierNone);
    EXPECT_EQ(recorder.events.back(), "finish");
}

}  // namespace
}  // namespace tickora
