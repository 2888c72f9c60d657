// Every entry of every menu of the line editor, walked one by one over a real
// store line with the editor's real tools: the input-mode menu, the sound
// buttons' ellipsis menu and one button's own menu, the rhythm line's, each
// sticking line's and the accent line's long-press menus, and the clearing
// sheet of the accent line. Each is walked with one sticking line and attached
// accents, and with both lines, detached accents and a filled clipboard. An
// entry must, chosen, change the line, the clipboard, a setting or what the
// editor shows, or open something.
#include <gtest/gtest.h>

#include "RudimentEntryFixture.h"
#include "main/state/tests/MenuWalk.h"
#include "rhythm/lines/RudimentEntryTools.h"
#include "rhythm/lines/tests/RecordingLinePorts.h"

namespace tickora::testing {
namespace entry_tests {
namespace {

// The editor's widget with every opening counted besides what the fixture's view records.
struct OpeningsCountingView : RecordingEntryView {
    int openings = 0;
    void pushSoundAssignment(std::int64_t, std::int64_t) override { ++openings; }
    void pushSingleSoundPicker(std::int64_t) override { ++openings; }
    void presentTimeSignaturePicker(std::int64_t, std::int64_t) override { ++openings; }
    void tappedOnLine(int, std::int64_t) override { ++openings; }
};

struct OpeningsCountingScreens : RecordingRudimentEntryToolScreens {
    int openings = 0;
    void pushSwapStickings(const SwapStickingsInputs&, SwapStickingsTableViewControllerDelegate&) override {
        ++openings;
    }
    void presentPullStickingLetters(const PullStickingLettersInputs&,
                                    PullStickingLettersViewControllerDelegate&) override {
        ++openings;
    }
};

std::string joined(const EntryList& list) {
    std::string out;
    for (auto v : list) out += std::to_string(v) + ",";
    return out;
}

class RudimentEntryMenusTableTest : public RudimentEntryModelTest {
  protected:
    void TearDown() override {
        tools.reset();
        RudimentEntryModelTest::TearDown();
    }

    // A fresh editor over a fresh line of three groups, in one of the two states.
    void arrange(bool full) {
        tools.reset();
        auto met = lineOf({3, 4, 2});
        met->setCustomRudimentA(ints({1, 2, 1, 2, 1, 2, 1, 2, 1}));
        if (full) met->setCustomRudimentB(ints({3, 4, 3}));
        met->setCustomAccents(ints({1, 0, 0, 1}));
        // Opened on the rhythm line when a group is to be copied first.
        auto& e = open(met, full ? kRhythmLine : kStickingLine1);
        e.setView(&countingView);
        auto services = e.services();
        services.saveRhythm = [this](const Value&, std::int64_t) { ++saved; };
        services.markThatUserHasCompletedActionForKey = [this](const std::string& key) { bools[key] = true; };
        e.setServices(std::move(services));
        tools = std::make_unique<RudimentEntryTools>(e);
        tools->setScreens(&screens);
        e.setLineTools(tools.get());
        if (full) {
            e.detachAccentSetTo(true);
            // The first group copied, so the last one (where the rhythm menu
            // puts the highlight) can be copied or copied to.
            display->perform([](RhythmDisplayModel& m) { m.highlightRateIndex(0); });
            tools->copyHighlightedRhythm();
            EXPECT_EQ(tools->startIndexForCopying(), 1);
        }
        if (full)
            display->perform([](RhythmDisplayModel& m) { m.highlightRateIndex(2); });
        else
            cursorAtNote(2);
    }

    std::string trace() const {
        std::string out = std::to_string(countingView.alerts.size()) + "/" + std::to_string(countingView.panel) +
                          "/" + countingView.inputTitle + "/" + std::to_string(countingView.relayouts) + "/" +
                          std::to_string(countingView.soundNameUpdates) + "/" +
                          std::to_string(countingView.openings) + "/" +
                          std::to_string(countingView.restEditors.size()) + "/" +
                          std::to_string(countingView.savedHidden) + "/" + std::to_string(screens.openings) + "/" +
                          std::to_string(saved) + "/" + std::to_string(fourButtons) + "/";
        for (const auto& [key, value] : settings) out += key + "=" + std::to_string(value) + ",";
        for (const auto& [key, value] : bools) out += key + "=" + std::to_string(value) + ",";
        out += "/" + std::to_string(tools->startIndexForCopying()) + ":";
        for (const auto& [group, length] : tools->rhythmClipboardContents())
            out += std::to_string(group.toInt()) + "x" + std::to_string(length) + ",";
        out += "/" + joined(editor->customRudimentsA()) + "/" + joined(editor->customRudimentsB()) + "/" +
               joined(editor->customAccents()) + "/" + joined(editor->localNoteRates()) + "/" +
               std::to_string(editor->accentsDetached()) + "/" + std::to_string(editor->metronome().autoCountingOnLineValue());
        return out;
    }

    OpeningsCountingView countingView;
    OpeningsCountingScreens screens;
    std::unique_ptr<RudimentEntryTools> tools;
    int saved = 0;
};

TEST_F(RudimentEntryMenusTableTest, EveryEntryOfEveryLineEditorMenuDoesSomething) {
    const std::vector<std::pair<std::string, std::function<MenuDescription()>>> menus = {
        {"input modes", [this] { return editor->soundButtonMenu(); }},
        {"sound buttons' ellipsis", [this] { return editor->soundButtonEllipsisMenu(); }},
        {"a sound button", [this] { return editor->menuForSoundButton(1); }},
        {"rhythm line", [this] { return editor->longPressRhythmMenu(); }},
        {"sticking line 1", [this] { return editor->longPressSoundMenu(kStickingLine1); }},
        {"sticking line 2", [this] { return editor->longPressSoundMenu(kStickingLine2); }},
        {"accent line", [this] { return editor->longPressAccentMenu(); }},
    };
    for (const bool full : {false, true}) {
        const char* state = full ? "both lines, detached, a clipboard" : "one line, attached";
        for (const auto& menuEntry : menus) {
            const std::string& name = menuEntry.first;
            const auto& build = menuEntry.second;
            MenuWalk walk{[&] { arrange(full); }, [this] { return trace(); }, {}, {}};
            std::size_t entries = 0;
            const auto silent = walk.silentEntries([&]() -> std::optional<MenuItem> {
                auto menu = build();
                entries = menu.actions().size();
                return menu;
            });
            EXPECT_GT(entries, 0u) << state << ", " << name;
            EXPECT_TRUE(silent.empty()) << state << ", " << name << ": " << ::testing::PrintToString(silent);
        }
    }
}

TEST_F(RudimentEntryMenusTableTest, DuplicatingAnEmptyStickingLineIsGreyedWithItsReason) {
    arrange(false);
    const MenuDescription menu = editor->longPressSoundMenu(kStickingLine2);
    for (const char* title : {"Duplicate Sticking", "Invert Sticking"}) {
        const MenuItem* entry = menu.findAction(title);
        ASSERT_NE(entry, nullptr) << title;
        EXPECT_EQ(entry->disabledReason, "Line 2 has no sounds to duplicate yet");
    }
    EXPECT_FALSE(editor->longPressSoundMenu(kStickingLine1).findAction("Duplicate Sticking")->isDisabled());
}

TEST_F(RudimentEntryMenusTableTest, EveryChoiceOfTheAccentClearingSheetClearsSomething) {
    for (const bool full : {false, true}) {
        arrange(full);
        editor->showAccentClearingMenu();
        ASSERT_FALSE(countingView.alerts.empty());
        const auto actions = countingView.alerts.back().actions;
        EXPECT_GE(actions.size(), 3u);
        for (std::size_t i = 0; i < actions.size(); ++i) {
            arrange(full);
            editor->showAccentClearingMenu();
            const EntryAlertAction action = countingView.alerts.back().actions.at(i);
            if (action.style == EntryAlertAction::Style::Cancel) continue;
            const std::string before = trace();
            ASSERT_TRUE(action.handler) << action.title;
            action.handler();
            EXPECT_NE(trace(), before) << "\"" << action.title << "\" clears nothing";
        }
    }
}

}  // namespace
}  // namespace entry_tests
}  // namespace tickora::testing
