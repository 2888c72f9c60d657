// The tempo keypad's rules on virtual time: typing, the two-second entry rule,
// decimals, pinning, the results of Done, Cancel and closing, the note-value
// multiplier, the extra keys and tap tempo.
#include <gtest/gtest.h>

#include "AppDataFixture.h"
#include "main/state/TempoEntryModel.h"
#include "main/state/tests/RecordingMainPorts.h"

using namespace tickora;
using namespace tickora::testing;

namespace {

// Records what the keypad model shows.
struct KeypadPage : RecordingTempoEntryView {
    // The last display, milliseconds and multiplier texts the model set, and every other call in
    // order.
    std::string display, milliseconds, multiplier;
    std::vector<std::string> calls;
    bool playing = false;
    void setTempoDisplayText(const std::string& text) override { display = text; }
    void setMillisecondsText(const std::string& text) override { milliseconds = text; }
    void setMultiplierLabel(const std::string& label) override { multiplier = label; }
    // The second argument plays no part in these tests; only the key's role is recorded.
    void setDoneKeyAsPlayKey(bool asPlayKey, bool) override {
        calls.push_back(asPlayKey ? "play key" : "DONE");
    }
    void showHUD(const std::string& title, double) override { calls.push_back("HUD " + title); }
    void showInfoWithOkButton(const std::string& title, const std::string&) override {
        calls.push_back("info " + title);
    }
    void presentCustomTupletEditor(std::int64_t top, std::int64_t bottom, std::int64_t noteType) override {
        calls.push_back("custom " + std::to_string(top) + "/" + std::to_string(bottom) + " " +
                        std::to_string(noteType));
    }
    void presentMultiplierMenu(const std::vector<std::int64_t>& types) override {
        calls.push_back("menu of " + std::to_string(types.size()));
    }
    void playTapTempoSound() override { calls.push_back("tap sound"); }
    // Lets a test say whether the page counts as playing.
    bool isPlaying() override { return playing; }
};

// Counts the model's cancel calls to its delegate.
struct CancelListener : TempoEntryDelegate {
    int cancels = 0;
    void tempoEntryViewControllerDidCancel(TempoEntryModel&) override { ++cancels; }
};

}  // namespace

class TempoEntryModelTest : public AppDataFixture {
  protected:
    // A keypad as the main screen opens it, at `tempo`.
    std::shared_ptr<TempoEntryModel> open(std::int64_t tempo, std::int64_t decimal = 0,
                                          bool pinnable = false) {
        // Flags are set before setView, viewDidLoad and viewDidAppear, the order the main screen
        // uses; every result the model reports is appended to results.
        auto keypad = std::make_shared<TempoEntryModel>();
        keypad->tempoValue = tempo;
        keypad->tempoDecimalPortion = decimal;
        keypad->showNoteValueUI = true;
        keypad->decimalTempoEnabled = true;
        keypad->settingTempoCanLockPage = pinnable;
        keypad->completionBlock = [this](const TempoEntryResult& r) { results.push_back(r); };
        keypad->setView(&page);
        keypad->viewDidLoad();
        keypad->viewDidAppear();
        return keypad;
    }
    // Digits, "." for the point, "<" for backspace, "_" for a pause of two seconds.
    void type(TempoEntryModel& keypad, const std::string& keys) {
        // "_" advances virtual time by kEntrySeconds so the current entry completes; digits map to
        // tags counted from kTempoDigitTag0.
        for (char key : keys) {
            if (key == '.')
                keypad.dotButtonTouched();
            else if (key == '<')
                keypad.backSpace();
            else if (key == '_')
                mainQueue->advance(TempoEntryModel::kEntrySeconds);
            else
                keypad.tempoDigitClicked(kTempoDigitTag0 + (key - '0'));
        }
    }

    KeypadPage page;
    std::vector<TempoEntryResult> results;
};

TEST_F(TempoEntryModelTest, TypingFollowsTheEntryAndDecimalRules) {
    struct Case {
        std::int64_t start, startDecimal;
        std::string keys;
        std::int64_t tempo, decimal;
        std::string shown;
    };
    // A negative decimal part marks a leading zero: ".05" is stored as −5 and shown as "05". Three
    // digits or two decimals end an entry, so the next digit starts over. Backspace on the
    // starting value works on it as typed, so 120 becomes 12 and 96.5 becomes "96.".
    const Case cases[] = {
        {120, 0, "96", 96, 0, "96"},
        {120, 0, "1254", 4, 0, "4"},  // the fourth digit starts a new entry
        {120, 0, "8_5", 85, 0, "85"},
        {120, 0, "85_7", 7, 0, "7"},      // two seconds after the second digit the entry is complete
        {120, 0, ".5", 120, 5, "120.5"},  // the point first keeps the starting value
        {120, 0, ".05", 120, -5, "120.05"},
        {120, 0, "8.05", 8, -5, "8.05"},
        {120, 0, "8.0", 8, 0, "8.0"},
        {120, 0, "8.", 8, 0, "8."},
        {120, 0, "8.25", 8, 25, "8.25"},
        {120, 0, "8.256", 6, 0, "6"},  // a full decimal part ends the entry
        {120, 0, "090", 90, 0, "90"},  // a leading zero is not entered
        {120, 0, "12<", 1, 0, "1"},
        {120, 0, "8.25<", 8, 2, "8.2"},
        {120, 0, "8.05<", 8, 0, "8.0"},
        {120, 0, "8.<", 8, 0, "8"},
        {120, 0, "<", 12, 0, "12"},  // the starting value is an entry of its own
        {96, 5, "7", 7, 0, "7"},     // the first digit drops the starting decimals
        {96, 5, "<", 96, 0, "96."},
    };
    for (const auto& c : cases) {
        results.clear();
        auto keypad = open(c.start, c.startDecimal);
        type(*keypad, c.keys);
        EXPECT_EQ(keypad->tempoValue, c.tempo) << c.keys;
        EXPECT_EQ(keypad->tempoDecimalPortion, c.decimal) << c.keys;
        EXPECT_EQ(page.display, c.shown) << c.keys;
        // Typing alone reports nothing on a page that cannot be pinned.
        EXPECT_TRUE(results.empty()) << c.keys;
    }
}

TEST_F(TempoEntryModelTest, TheValueShowsItsBeatLengthAndAnEmptyValueShowsNothing) {
    auto keypad = open(120);
    EXPECT_EQ(page.display, "120");
    // The beat length at 120 BPM is 60000 / 120 = 500 ms.
    EXPECT_EQ(page.milliseconds, "500ms");
    type(*keypad, "0");
    EXPECT_EQ(page.display, "");
    keypad = open(120);
    // A preset first digit is taken on the next viewDidLoad and replaces the starting value.
    keypad->firstTempoDigit = 7;
    keypad->viewDidLoad();
    EXPECT_EQ(page.display, "7");
}

TEST_F(TempoEntryModelTest, DoneAndClosingReportTheValueWithThePlayToggleOnlyFromTheDoneKey) {
    auto keypad = open(120);
    keypad->turnDoneButtonIntoPlayButton = true;
    type(*keypad, "96");
    // The done key on a page whose done key plays reports the tempo, asks to toggle playback and
    // closes the page.
    keypad->done(TempoEntryModel::Sender::doneKey);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].cancelled);
    EXPECT_EQ(results[0].tempo, 96);
    EXPECT_TRUE(results[0].shouldTogglePlayState);
    EXPECT_TRUE(results[0].closeTempoWindow);
    // Done closed it: going away applies nothing more.
    keypad->viewDidDisappear();
    EXPECT_EQ(results.size(), 1u);

    // Closed by a click outside: the typed value applies, no toggle.
    results.clear();
    keypad = open(120);
    type(*keypad, "88");
    keypad->viewDidDisappear();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].tempo, 88);
    EXPECT_FALSE(results[0].shouldTogglePlayState);
    EXPECT_TRUE(results[0].closeTempoWindow);
}

TEST_F(TempoEntryModelTest, APinnedPageAppliesDigitsFromTwentySixAndEveryNudgeAndStaysOpen) {
    auto keypad = open(120, 0, true);
    // A pinnable page offers pinning and full screen in its ellipsis menu; pinning shows a HUD and
    // renames the first item.
    EXPECT_EQ(keypad->ellipsisMenuTitles(), (std::vector<std::string>{"Pin Keypad", "Show As Full Screen"}));
    keypad->toggleLock();
    EXPECT_EQ(page.calls.back(), "HUD Pinned");
    EXPECT_EQ(keypad->ellipsisMenuTitles()[0], "Unpin Keypad");

    // Pinned, digits are applied only once the value reaches 26: 2 and 25 report nothing, and
    // after a pause 1 and 12 report nothing but 126 does.
    type(*keypad, "2");
    EXPECT_TRUE(results.empty());
    type(*keypad, "5");
    EXPECT_TRUE(results.empty());
    type(*keypad, "_1");  // a new entry: 1, then 12 …
    type(*keypad, "2");
    EXPECT_TRUE(results.empty());
    type(*keypad, "6");  // … 126
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].tempo, 126);
    EXPECT_FALSE(results[0].closeTempoWindow);

    // Each nudge or jump reports its value: up one to 127, then the downward jump to 120.
    keypad->nudgeTempoUp(true);
    keypad->tempoTweakJumpWithDirectionUp(false);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[1].tempo, 127);
    EXPECT_EQ(results[2].tempo, 120);

    // Done toggles playback and keeps the page up.
    keypad->done(TempoEntryModel::Sender::doneKey);
    EXPECT_TRUE(results.back().shouldTogglePlayState);
    EXPECT_FALSE(results.back().closeTempoWindow);
}

TEST_F(TempoEntryModelTest, CancelReportsTheStartingValuesAndCancelledOnlyWhenNothingChanged) {
    CancelListener listener;
    // A page that cannot be pinned: always cancelled.
    auto keypad = open(120, 5);
    keypad->delegate = &listener;
    type(*keypad, "96");
    keypad->cancel();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].cancelled);
    EXPECT_EQ(listener.cancels, 1);

    // A page that can be pinned and holds another value: the starting values,
    // decimal portion and note value too, to be applied again.
    results.clear();
    keypad = open(120, 5, true);
    keypad->multiplierType = 2;
    keypad->viewDidLoad();
    // After a nudge and a multiplier change, cancel reports the starting tempo, decimal part and
    // note value, not cancelled, so the caller can apply them again.
    keypad->nudgeTempoUp(true);
    keypad->tempoMultiplierViewControllerDidSetMultiplerType(0);
    results.clear();
    keypad->cancel();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].cancelled);
    EXPECT_EQ(results[0].tempo, 120);
    EXPECT_EQ(results[0].decimalPortion, 5);
    EXPECT_EQ(results[0].multiplierType, 2);
    EXPECT_TRUE(results[0].closeTempoWindow);

    // Unchanged: cancelled.
    results.clear();
    // Nothing changed on a pinnable page: the result is cancelled, and going away afterwards
    // reports nothing more.
    keypad = open(120, 0, true);
    keypad->cancel();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].cancelled);
    keypad->viewDidDisappear();
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(TempoEntryModelTest, TheCustomTupletEditorOpensBeforeTheMultiplierChangesAndItsNumbersStayInRange) {
    auto keypad = open(120);
    EXPECT_EQ(page.multiplier, "q=");
    // The menu offers nine multiplier types.
    keypad->noteTypeButtonTouched();
    EXPECT_EQ(page.calls.back(), "menu of 9");
    // Choosing the custom type opens the tuplet editor with 4/4 and note type 4 before the label
    // turns to "C=".
    keypad->tempoMultiplierViewControllerDidSetMultiplerType(kCustomTempoMultiplierType);
    EXPECT_EQ(page.calls.back(), "custom 4/4 4");
    EXPECT_EQ(page.multiplier, "C=");
    // A bottom number of 100 is out of range and leaves it at 4. The reported components hold the
    // top number at index 1, the bottom at 2 and the note type at 3.
    keypad->customNoteGroupRateNumberChangedTo(3);
    keypad->customNoteGroupBottomNumberChangedTo(100);  // out of range: 4
    keypad->noteTypeChangedTo(8);
    keypad->done(TempoEntryModel::Sender::doneKey);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].multiplierDidChange);
    EXPECT_EQ(results[0].multiplierType, kCustomTempoMultiplierType);
    ASSERT_EQ(results[0].multiplierComponents.size(), 4u);
    EXPECT_EQ(results[0].multiplierComponents[1].toInt(), 3);
    EXPECT_EQ(results[0].multiplierComponents[2].toInt(), 4);
    EXPECT_EQ(results[0].multiplierComponents[3].toInt(), 8);

    // Stored components are read back; the other types carry none.
    keypad = open(120);
    // Stored components are read from index 1 on; a bottom of 0 is out of range and reads as 4.
    keypad->updateMultiplierType(
        kCustomTempoMultiplierType,
        Array{Value(1.5), Value(std::int64_t(5)), Value(std::int64_t(0)), Value(std::int64_t(2))});
    EXPECT_EQ(keypad->customMultiplierTopNumber(), 5);
    EXPECT_EQ(keypad->customMultiplierBottomNumber(), 4);
    EXPECT_EQ(keypad->customMultiplierNoteType(), 2);
    // Other types report an empty component list.
    keypad->tempoMultiplierViewControllerDidSetMultiplerType(8);
    EXPECT_EQ(page.multiplier, "e.=");
    keypad->updateTempoWithoutClosing();
    EXPECT_TRUE(results.back().multiplierComponents.empty());
}

TEST_F(TempoEntryModelTest, TheExtraKeyFollowsTheFirstMatchingRuleAndItsValueKeysCloseThePage) {
    auto keypad = std::make_shared<TempoEntryModel>();
    // A new keypad shows tap tempo. The loop-forever button's title is used as given when it is
    // "Forever", and "Loop" is shown for "x". Hiding tap tempo hides the key even with every other
    // option on.
    EXPECT_EQ(keypad->extraKey(), TempoEntryExtraKey::tapTempo);
    keypad->show100PercentButton = true;
    EXPECT_EQ(keypad->extraKeyTitle(), "100%");
    keypad->showClassicalIncreaseButton = true;
    EXPECT_EQ(keypad->extraKeyTitle(), "Standard");
    keypad->showLoopForeverButton = true;
    keypad->loopForeverButtonTitle = "x";
    EXPECT_EQ(keypad->extraKeyTitle(), "Loop");
    keypad->loopForeverButtonTitle = "Forever";
    EXPECT_EQ(keypad->extraKeyTitle(), "Forever");
    EXPECT_FALSE(keypad->millisecondsVisible());
    EXPECT_FALSE(keypad->classicalSelectorVisible());
    keypad->hideTapTempoButton = true;
    EXPECT_EQ(keypad->extraKey(), TempoEntryExtraKey::hidden);

    keypad = open(8);
    // From the repeats picker, loop forever reports tempo 0 only after kAutomaticDoneDelay, tagged
    // with its caller, and closes the page.
    keypad->calledBy = kTempoCallerRepeatsPicker;
    keypad->loopForever();
    EXPECT_TRUE(results.empty());
    mainQueue->advance(TempoEntryModel::kAutomaticDoneDelay);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].tempo, 0);
    EXPECT_EQ(results[0].calledBy, kTempoCallerRepeatsPicker);
    EXPECT_TRUE(results[0].closeTempoWindow);
}

TEST_F(TempoEntryModelTest, TapsAndTheClassicalStripSetTheValueAndTheNextDigitStartsAfresh) {
    auto keypad = open(100);
    keypad->playTapSound = true;
    // Three taps 0.5 s apart give 60 / 0.5 = 120 BPM, shown and reported, with the tap sound
    // played because playTapSound is set.
    for (int tap = 0; tap < 3; ++tap) {
        keypad->tempoTap();
        mainQueue->advance(0.5);
    }
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(results.back().tempo, 120);
    EXPECT_EQ(page.display, "120");
    EXPECT_EQ(page.calls.back(), "tap sound");
    // After a tap or a classical tempo, the next digit starts a new entry instead of extending the
    // value.
    type(*keypad, "9");
    EXPECT_EQ(keypad->tempoValue, 9);

    keypad->classicalTempoLabelsSetTempoTo(84);
    EXPECT_EQ(results.back().tempo, 84);
    type(*keypad, "7");
    EXPECT_EQ(keypad->tempoValue, 7);
    // Tempo word 13 reports 138.
    keypad->tempoWordChosenWithIndex(13);  // Allegro
    EXPECT_EQ(results.back().tempo, 138);
}

TEST_F(TempoEntryModelTest, TempoBoundsAndFullScreenSetting) {
    // Values below 1 become 1 and above 2000 become 2000, except 0, which stays 0.
    EXPECT_EQ(TempoEntryModel::tempoInBounds(-3), 1);
    EXPECT_EQ(TempoEntryModel::tempoInBounds(2001), 2000);
    EXPECT_EQ(TempoEntryModel::tempoInBounds(0), 0);
    auto keypad = open(120, 0, true);
    // Full screen is a stored setting shown with an info message; the second ellipsis item
    // switches to "Show As Popup".
    keypad->toggleFullScreen();
    EXPECT_TRUE(keypad->isFullScreenSet());
    EXPECT_EQ(page.calls.back(), "info Full Screen");
    EXPECT_EQ(keypad->ellipsisMenuTitles()[1], "Show As Popup");
    keypad->toggleFullScreen();
    EXPECT_EQ(page.calls.back(), "info Pop-Up");
}
