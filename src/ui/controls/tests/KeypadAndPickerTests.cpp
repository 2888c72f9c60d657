// The number keypad's rules and sizes, the number wheels and the time pickers.
#include <gtest/gtest.h>

#include <QTest>

#include "platform/ui/testing/UITesting.h"
#include "ui/controls/NumberKeypad.h"
#include "ui/controls/NumberPickerView.h"
#include "ui/controls/NumberWheels.h"
#include "ui/controls/TimePickers.h"

namespace tickora {
namespace {

// Each case starts a keypad on a caller's value and presses keys in order. A plain digit first
// replaces the value outright ("120" then 7 shows "7"), while Delete first trims it ("12") so
// later digits append ("125"). After three digits a further digit starts a fresh entry: 6 after
// "125" shows "6", and 1, 2, 3, 4 from empty ends at "4". Delete on an empty display leaves it
// empty.
TEST(NumberKeypadTest, FirstDigitReplacesTheCallersValueAndAFourthDigitStartsAgain) {
    struct Case {
        std::string start;
        std::vector<std::int64_t> keys;
        std::string shown;
    };
    const std::int64_t del = NumberKeypad::kDelete;
    for (const auto& c :
         {Case{"120", {7}, "7"}, Case{"120", {del}, "12"}, Case{"120", {del, 5}, "125"},
          Case{"120", {del, 5, 6}, "6"}, Case{"", {1, 2, 3, 4}, "4"}, Case{"", {del, del}, ""}}) {
        NumberKeypad keypad(c.start);
        // No key but Done hands back a number, so every press here must return nullopt.
        for (std::int64_t key : c.keys) EXPECT_EQ(keypad.press(key), std::nullopt);
        EXPECT_EQ(keypad.input(), c.shown) << c.start << " +" << c.keys.size();
    }
}

// Done parses the display and clears it in every case. Input that is not a whole number in range
// reports 0, as the empty, sign-only, "1a" and twenty-digit cases show; a leading plus or minus is
// accepted. The first-press flag given to the constructor is left as it was.
TEST(NumberKeypadTest, DoneReportsTheNumberOrZeroAndEmptiesTheDisplay) {
    struct Case {
        std::string input;
        bool firstPress;
        std::int64_t reported;
    };
    for (const auto& c : {Case{"", false, 0}, Case{"4", false, 4}, Case{"-", true, 0}, Case{"+12", true, 12},
                          Case{"-7", true, -7}, Case{"1a", true, 0}, Case{"99999999999999999999", true, 0}}) {
        NumberKeypad keypad(c.input, c.firstPress);
        EXPECT_EQ(keypad.press(NumberKeypad::kDone), c.reported) << c.input;
        EXPECT_EQ(keypad.input(), "");
        EXPECT_EQ(keypad.isFirstPress(), c.firstPress);
    }
}

// The expected sizes come from the keypad's own formula. 390 by 700 gives 130 minus 20/3, about
// 123.33, and a 20 by 20 space still yields 100, so the size is not proportional to the space.
TEST(NumberKeypadTest, KeySizeFollowsTheSpace) {
    struct Case {
        double width, height, size;
    };
    for (auto c :
         {Case{900, 400, 93.75}, Case{390, 700, 130 - 20.0 / 3}, Case{600, 400, 74}, Case{20, 20, 100}}) {
        EXPECT_NEAR(NumberKeypad::keySize(c.width, c.height), c.size, 1e-9) << c.width << "x" << c.height;
    }
    // Being wider than tall is not enough for landscape: 900 by 400 counts, 600 by 400 does not.
    EXPECT_TRUE(NumberKeypad::isLandscape(900, 400));
    EXPECT_FALSE(NumberKeypad::isLandscape(600, 400));
}

// The view follows NumberKeypad's rules. At 390 by 700 it gives the same 123.33 key size as
// keySize, Delete then 5 turns "120" into "125", and Done hands 125 to the completion once and
// empties the display.
TEST(NumberPickerViewTest, KeysTypeIntoTheDisplayAndDoneCompletes) {
    uitest::ensureApplication();
    std::vector<std::int64_t> completed;
    NumberPickerView keypad("120", [&](std::int64_t n) { completed.push_back(n); });
    keypad.resize(390, 700);
    keypad.show();
    EXPECT_NEAR(keypad.keySize(), 123.33, 0.01);
    EXPECT_EQ(keypad.display()->text(), "120");
    QTest::mouseClick(keypad.key(NumberKeypad::kDelete), Qt::LeftButton);
    QTest::mouseClick(keypad.key(5), Qt::LeftButton);
    EXPECT_EQ(keypad.display()->text(), "125");
    QTest::mouseClick(keypad.key(NumberKeypad::kDone), Qt::LeftButton);
    EXPECT_EQ(completed, std::vector<std::int64_t>{125});
    EXPECT_EQ(keypad.display()->text(), "");
    // The keys do not overlap and stay inside the keypad.
    for (std::int64_t a : std::vector<std::int64_t>{1, 2, 4, NumberKeypad::kDelete, 0, NumberKeypad::kDone}) {
        EXPECT_TRUE(keypad.rect().contains(keypad.key(a)->geometry()));
        EXPECT_FALSE(keypad.key(a)->geometry().intersects(keypad.display()->geometry()));
    }
    EXPECT_FALSE(keypad.key(1)->geometry().intersects(keypad.key(2)->geometry()));
    EXPECT_FALSE(keypad.key(1)->geometry().intersects(keypad.key(4)->geometry()));
}

// The data source runs 1 to 64, so the bound number 5 sits at row 4; building the screen reports
// nothing to the action.
TEST(NumberWheelsTest, PickerShowsTheBoundNumberAndReportsEachPick) {
    uitest::ensureApplication();
    std::vector<std::int64_t> picked;
    PickerViewControllerInterface factory;
    auto screen =
        factory.makePickerViewControllerWithAction([&](std::int64_t n) { picked.push_back(n); }, "Reps", 5);
    auto* root = static_cast<PickerViewController*>(screen->rootView());
    EXPECT_EQ(root->captionLabel()->text(), "Reps");
    PickerView* wheel = root->numberPicker()->picker();
    EXPECT_EQ(wheel->numberOfRowsInComponent(0), 64);
    EXPECT_EQ(root->numberPicker()->dataSource().front(), 1);
    EXPECT_EQ(root->numberPicker()->dataSource().back(), 64);
    EXPECT_EQ(wheel->selectedRowInComponent(0), 4);  // the number 5
    EXPECT_TRUE(picked.empty());
    // A turn of the wheel by a user reaches the delegate.
    wheel->resize(40, 70);
    // The wheel is sized, shown and focused so that key clicks are delivered to it. Each Down
    // press moves one row and reports the new number, giving 6 then 7.
    wheel->show();
    wheel->setFocus();
    QTest::keyClick(wheel, Qt::Key_Down);
    QTest::keyClick(wheel, Qt::Key_Down);
    EXPECT_EQ(root->selectedNumber(), 7);
    EXPECT_EQ(picked, (std::vector<std::int64_t>{6, 7}));
    // With no trailing text the picker makes no post-text label.
    EXPECT_EQ(root->numberPicker()->postTextLabel(), nullptr);

    // The selection follows the value's place in the options, not value minus one: 3 is second in
    // {2,3,4,5}, so row 1 is selected.
    std::int64_t beats = 3;
    WheelNumberPicker beatsPicker(
        Binding<std::int64_t>([&] { return beats; }, [&](const std::int64_t& n) { beats = n; }), {2, 3, 4, 5},
        "beats", "Beats");
    ASSERT_NE(beatsPicker.postTextLabel(), nullptr);
    EXPECT_EQ(beatsPicker.postTextLabel()->text(), "beats");
    EXPECT_EQ(beatsPicker.picker()->selectedRowInComponent(0), 1);
}

// The hour column's last tag is the maximum in whole hours, truncated: 31600 s is about 8.78 h, so
// 8. 3599 gives 0, 7200 gives exactly 2, and a negative maximum is held at 0. The minutes column
// has 60 options in each case.
TEST(TimePickersTest, HoursFollowTheMaximumDurationAndEachChangeIsReportedOnce) {
    uitest::ensureApplication();
    struct Case {
        std::int64_t maximum, highestHour;
    };
    for (auto c : {Case{31600, 8}, Case{3599, 0}, Case{7200, 2}, Case{-5, 0}}) {
        const auto columns = HoursMinsSecsPicker::columnsForMaximumDuration(c.maximum);
        ASSERT_EQ(columns.size(), 3u);
        EXPECT_EQ(columns[0].options.back().tag, c.highestHour) << c.maximum;
        EXPECT_EQ(columns[0].label, "h");
        EXPECT_EQ(columns[1].options.size(), 60u);
        EXPECT_EQ(columns[2].label, "s");
    }

    std::int64_t hours = 0, minutes = 4, seconds = 0;
    int changes = 0;
    // Each binding reads and writes the local variable by reference, so the test sees the picker's
    // writes directly.
    auto bind = [](std::int64_t& value) {
        return Binding<std::int64_t>([&value] { return value; },
                                     [&value](const std::int64_t& v) { value = v; });
    };
    // The third argument is left empty here, and the change callback only counts reports.
    HoursMinsSecsPicker picker(
        31600, std::string("Timer"), std::nullopt, [&] { ++changes; }, bind(hours), bind(minutes),
        bind(seconds));
    picker.resize(300, 220);
    picker.show();
    PickerView* wheels = picker.multiComponentPicker()->picker();
    // Minute 4 is shown at row 4 of the minutes column.
    EXPECT_EQ(wheels->selectedRowInComponent(1), 4);
    EXPECT_EQ(wheels->rectForComponent(0).width(), wheels->rectForComponent(2).width());
    // The minutes wheel, turned by one.
    QTest::mouseClick(wheels, Qt::LeftButton, {}, wheels->rectForComponent(1).center() + QPoint(0, 32));
    // A click 32 pixels below the centre of the minutes column selects the next row down. That
    // turns 4 into 5 and fires the change callback exactly once.
    EXPECT_EQ(minutes, 5);
    EXPECT_EQ(changes, 1);
    // Each unit stands right of its centred value.
    for (int c = 0; c < 3; ++c) {
        QLabel* unit = picker.multiComponentPicker()->unitLabel(c);
        ASSERT_NE(unit, nullptr);
        // Each unit label must begin right of its column's centre and must not run past the
        // column's right edge.
        EXPECT_GT(unit->geometry().left(), wheels->rectForComponent(c).center().x());
        EXPECT_LE(unit->geometry().right(), wheels->rectForComponent(c).right() + 1);
    }

    // One column with no binding gives nullptr, while two columns with two bindings build. Even
    // then, an empty label and a label on a column without options both leave unitLabel null.
    EXPECT_EQ(MultiComponentPicker::make({{"h", {}}}, {}), nullptr);
    auto noUnit = MultiComponentPicker::make({{"", {{"1", 1}}}, {"kg", {}}}, {bind(hours), bind(minutes)});
    ASSERT_NE(noUnit, nullptr);
    EXPECT_EQ(noUnit->unitLabel(0), nullptr);
    EXPECT_EQ(noUnit->unitLabel(1), nullptr);
}

}  // namespace
}  // namespace tickora
