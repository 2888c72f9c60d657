// The notation pickers as widgets: the number wheel with its post-text, the
// number button and its popover, the time-signature wheels and button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "notation/views/NotationPickers.h"
#include "platform/DispatchQueue.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora::notation {
namespace {

class NotationPickersTest : public ::testing::Test {
  protected:
    NotationPickersTest() { uitest::ensureApplication(); }
    // Each test installs its own manual main queue.
    std::shared_ptr<ManualMainQueue> queue = ManualMainQueue::install();
};

TEST_F(NotationPickersTest, WheelShowsItsPostTextOnlyWhenGiven) {
    int value = 3;
    // The binding reads and writes the local value, so the test sees every write a picker makes.
    Binding<int> binding([&] { return value; }, [&](const int& v) { value = v; });
    // An empty post-text and no title; the last two numbers bound the maximum width and height.
    WheelNumberPicker bare(binding, {1, 2, 3, 4}, "", std::nullopt, 70, 150);
    EXPECT_EQ(bare.postTextLabel(), nullptr);
    EXPECT_EQ(bare.title(), "");
    // The selected row is the index of the bound value: 3 in {1, 2, 3, 4} is row 2.
    EXPECT_EQ(bare.wheel()->selectedRowInComponent(0), 2);
    EXPECT_LE(bare.maximumWidth(), 70);
    EXPECT_LE(bare.maximumHeight(), 150);

    WheelNumberPicker withUnit(binding, {1, 2, 3, 4}, "bars", std::string("Length"), 200, 150);
    ASSERT_NE(withUnit.postTextLabel(), nullptr);
    EXPECT_EQ(withUnit.postTextLabel()->text(), "bars");
    EXPECT_EQ(withUnit.title(), "Length");
    // Selecting row 0 writes its value, 1, back through the binding.
    withUnit.selectRow(0);
    EXPECT_EQ(value, 1);
}

TEST_F(NotationPickersTest, NumberButtonReadsTheValueAndTogglesItsPopover) {
    int value = 12;
    Binding<int> binding([&] { return value; }, [&](const int& v) { value = v; });
    // Without a title there is no label, and the button shows the bare value.
    NumberPickerPopover plain(binding, {4, 8, 12, 16}, std::nullopt, 120, 150);
    EXPECT_EQ(plain.button()->text(), "12");
    EXPECT_EQ(plain.label(), nullptr);
    // The formatter sets the button text, and the title serves both as the label and as the
    // picker's title.
    NumberPickerPopover formatted(binding, {4, 8, 12, 16}, std::string("Bars"), 120, 150,
                                  [](int v) { return "every " + std::to_string(v); });
    formatted.show();
    EXPECT_EQ(formatted.button()->text(), "every 12");
    ASSERT_NE(formatted.label(), nullptr);
    EXPECT_EQ(formatted.label()->text(), "Bars");

    // The picker exists only once a tap has opened the popover.
    uitest::tap(formatted.button());
    EXPECT_TRUE(formatted.showPicker());
    ASSERT_NE(formatted.picker(), nullptr);
    EXPECT_EQ(formatted.picker()->title(), "Bars");
    // Row 3 of {4, 8, 12, 16} writes 16, and the button text follows at once.
    formatted.picker()->selectRow(3);
    EXPECT_EQ(value, 16);
    EXPECT_EQ(formatted.button()->text(), "every 16");
    formatted.togglePicker();
    EXPECT_FALSE(formatted.showPicker());
}

TEST_F(NotationPickersTest, TimeSignatureButtonEditsOneNumberAtATime) {
    // With 7/8 the top wheel sits at row 6, so its list starts at 1. Selecting row 4 gives 5 and
    // leaves the bottom at 8.
    TimeSignature ts(7, 8);
    Binding<TimeSignature> binding([&] { return ts; }, [&](const TimeSignature& v) { ts = v; });
    TimeSignaturePickerButton button(binding, 24);
    button.show();
    EXPECT_EQ(button.button()->text(), "7 / 8");
    uitest::tap(button.button());
    ASSERT_TRUE(button.showTimeSigPicker());
    auto* picker = button.picker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->topPicker()->title(), "Top");
    EXPECT_EQ(picker->bottomPicker()->title(), "Bottom");
    EXPECT_EQ(picker->bottomPicker()->dataSource(), (std::vector<int>{2, 4, 8, 16}));
    EXPECT_EQ(picker->topPicker()->wheel()->selectedRowInComponent(0), 6);
    picker->topPicker()->selectRow(4);
    EXPECT_EQ(ts.top, 5);
    EXPECT_EQ(ts.bottom, 8);
    EXPECT_EQ(button.button()->text(), "5 / 8");
    // A second tap on the button closes the picker again.
    uitest::tap(button.button());
    EXPECT_FALSE(button.showTimeSigPicker());
}

TEST_F(NotationPickersTest, TimeSigPickerScreenshot) {
    int top = 7, bottom = 8;
    TimeSigPickerView view(Binding<int>([&] { return top; }, [&](const int& v) { top = v; }),
                           Binding<int>([&] { return bottom; }, [&](const int& v) { bottom = v; }), true);
    view.resize(view.sizeHint());
    view.show();
    // Built with true as the last argument, the bottom wheel offers 11 values, against the 4 of
    // the button's picker.
    EXPECT_EQ(view.bottomPicker()->dataSource().size(), 11u);
    // The wheels must not overlap, must lie inside the view, and the top one must fit 70 by 150.
    const QRect t = view.topPicker()->geometry(), b = view.bottomPicker()->geometry();
    EXPECT_LE(t.width(), 70);
    EXPECT_LE(t.height(), 150);
    EXPECT_FALSE(t.intersects(b));
    EXPECT_TRUE(view.rect().contains(t) && view.rect().contains(b));
    EXPECT_TRUE(uitest::saveScreenshot(&view, uitest::screenshotPath("notation-time-signature-picker.png")));
}

}  // namespace
}  // namespace tickora::notation
