// The switch, push, two-option, multi-element and small buttons, and the badged label.
#include <gtest/gtest.h>

#include <QTest>

#include "platform/ui/Animator.h"
#include "platform/ui/testing/UITesting.h"
#include "ui/controls/ControlColors.h"
#include "ui/controls/CustomSwitchButton.h"
#include "ui/controls/MultiElementButton.h"
#include "ui/controls/OutlineButtonStyle.h"
#include "ui/controls/PushButton.h"
#include "ui/controls/RoundButton.h"
#include "ui/controls/TKLabel.h"
#include "ui/controls/TickoraUI.h"
#include "ui/controls/TwoOptionPushButton.h"

namespace tickora {
namespace {

// Reads the label's palette WindowText role, which is the colour the two-option and multi-element
// tests compare against ControlColors for each caption.
QColor textColorOf(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

// A fresh switch is off and shows chevron.down in the main colour; one click must turn it on, swap
// to chevron.up and run the owner's action once.
TEST(CustomSwitchButtonTest, TapFlipsTheStateAndTheLookBeforeTheOwnersActionRuns) {
    uitest::ensureApplication();
    CustomSwitchButton button;
    // Gives the button a size so that QTest's default click point, the widget's centre, lands on
    // it.
    button.resize(44, 44);
    EXPECT_EQ(button.currentSymbol(), "chevron.down");
    EXPECT_EQ(button.currentColor(), ControlColors::main());
    std::vector<bool> seen;
    // The action records isOn() at the moment it runs, so expecting exactly {true} proves the
    // state has already flipped when the action fires, and that one click runs it once.
    button.addAction([&] { seen.push_back(button.isOn()); });
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(button.isOn());
    EXPECT_EQ(button.currentSymbol(), "chevron.up");
    EXPECT_EQ(seen, std::vector<bool>{true});

    CustomSwitchButton check;
    check.makeCheckCrossButton();
    check.setIsOn(true);  // no touch, no action
    EXPECT_EQ(check.currentSymbol(), "checkmark");
    // When on, the check-cross look uses the selected colour and also tints its background.
    EXPECT_EQ(check.currentColor(), ControlColors::buttonSelected());
    EXPECT_TRUE(check.tintsBackgroundWhenSelected());

    // Each case pairs a look-setting member function with the symbol names it shows off and on,
    // and the symbol point size that look sets.
    struct Case {
        void (CustomSwitchButton::*look)();
        std::string off, on;
        double pointSize;
    };
    // The library toggle names the same symbol for both states, so for it the loop only checks the
    // symbol does not change; the rotation lock is the one look at 60 points.
    for (const auto& c :
         {Case{&CustomSwitchButton::makeiPadLibraryToggle, "list.bullet", "list.bullet", 17},
          Case{&CustomSwitchButton::makeRotationLockButton, "lock.rotation.open", "lock.rotation", 60},
          Case{&CustomSwitchButton::makeLockButton, "lock.open.fill", "lock.fill", 17}}) {
        CustomSwitchButton look;
        (look.*c.look)();
        // Checked before setIsOn so each look is known to start in the off state.
        EXPECT_EQ(look.currentSymbol(), c.off);
        look.setIsOn(true);
        EXPECT_EQ(look.currentSymbol(), c.on);
        EXPECT_EQ(look.symbolPointSize(), c.pointSize);
    }
}

// Pressing lights the highlight layer fully and colours the title with the selected colour;
// releasing drops the opacity to exactly zero.
TEST(PushButtonTest, HighlightLightsWhilePressedAndAPlainShapeHasNoHighlightOrFlash) {
    uitest::ensureApplication();
    PushButton button;
    button.resize(80, 40);
    EXPECT_TRUE(button.hasHighlightLayer());
    // The starting opacity is compared with a tolerance, unlike the exact values after press and
    // release.
    EXPECT_LT(button.highlightOpacity(), 0.001);
    QTest::mousePress(&button, Qt::LeftButton);
    EXPECT_EQ(button.highlightOpacity(), 1.0);
    EXPECT_EQ(button.currentTitleColor(), ControlColors::buttonSelected());
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_EQ(button.highlightOpacity(), 0.0);

    // With animations on, the flash is caught at its start, at full highlight opacity, rather than
    // already finished.
    Animator::setAnimationsEnabled(true);
    button.flashButtonWithDuration(0.5);
    EXPECT_TRUE(button.isFlashing());
    EXPECT_EQ(button.highlightOpacity(), 1.0);

    // Leaving the style alone: only image handling and stretching change.
    button.setupWithShape(3);
    // setupWithShape leaves the view style's shape as rounded and keeps the highlight layer.
    EXPECT_EQ(button.viewStyle().shape, ButtonShape::rounded);
    EXPECT_TRUE(button.hasHighlightLayer());

    // configureShape removes the highlight layer; the plain button below then shows that flashing
    // and pressing have no visible effect without it.
    button.configureShape(3);
    EXPECT_FALSE(button.hasHighlightLayer());
    PushButton plain;
    plain.configureShape(3);
    plain.flashButton();
    EXPECT_FALSE(plain.isFlashing());
    // Animator's setting is process-wide, so it is switched back off here before later tests run.
    Animator::setAnimationsEnabled(false);
    plain.resize(80, 40);
    QTest::mousePress(&plain, Qt::LeftButton);
    EXPECT_EQ(plain.highlightOpacity(), 0.0);
    QTest::mouseRelease(&plain, Qt::LeftButton);
}

// setIsLit changes the title colour and glow, but isLit() stays false after both calls, so it does
// not report the lit look.
TEST(PushButtonTest, LitLookIsALookNotAState) {
    uitest::ensureApplication();
    PushButton button;
    button.setIsLit(true);
    EXPECT_EQ(button.currentTitleColor(), ControlColors::buttonSelected());
    EXPECT_TRUE(button.titleGlows());
    EXPECT_FALSE(button.isLit());
    button.setIsLit(false);
    EXPECT_EQ(button.currentTitleColor(), ControlColors::main());
    EXPECT_FALSE(button.titleGlows());
    EXPECT_FALSE(button.isLit());
}

// A tap-tempo button fires TouchDown on every press and never fires TouchUpInside, and it is not
// left highlighted afterwards.
TEST(PushButtonTest, TapTempoButtonFiresOnTouchDownAndNeverOnRelease) {
    uitest::ensureApplication();
    PushButton tap;
    tap.resize(80, 80);
    tap.setIsTapTempoButton(true);
    int downs = 0;
    int ups = 0;
    tap.addAction(PushButton::ControlEvent::TouchDown, [&] { ++downs; });
    tap.addAction(PushButton::ControlEvent::TouchUpInside, [&] { ++ups; });
    for (int i = 0; i < 3; ++i) {
        QTest::mousePress(&tap, Qt::LeftButton);
        // Counted after each press, before the release, so every press is shown to fire at
        // touch-down.
        EXPECT_EQ(downs, i + 1);
        QTest::mouseRelease(&tap, Qt::LeftButton);
    }
    EXPECT_EQ(ups, 0);
    EXPECT_FALSE(tap.isHighlighted());
}

TEST(SmallButtonsTest, RoundCornersOutlineBodyAndCloseButtons) {
    uitest::ensureApplication();
    RoundButton round;
    // RoundButton's default corner radius is 15.
    EXPECT_EQ(round.cornerRadius(), 15.0);
    // For a 60×20 content size the outline body comes out 100×40, 40 wider and 20 taller.
    EXPECT_EQ(OutlineButtonStyle::bodySize({60, 20}), QSize(100, 40));

    // The factory hands back a raw pointer, which the test takes into a unique_ptr; the close
    // button is 20×20 at y 10.
    std::unique_ptr<Button> close(TickoraUI::closeButton());
    EXPECT_EQ(close->geometry(), QRect(0, 10, 20, 20));
    std::unique_ptr<Button> tinted(TickoraUI::getCloseButtonWithColor(Qt::white, {24, 30}));
    // For a requested size of 24×30 the icon comes out square at 30×30.
    EXPECT_EQ(tinted->iconSize(), QSize(30, 30));
}

// The inactive button lights the off caption in the selected colour and dims the on caption to the
// main colour; activating swaps them.
TEST(TwoOptionPushButtonTest, TheActiveCaptionIsLitAndTheOtherDimmed) {
    uitest::ensureApplication();
    TwoOptionPushButton button;
    button.resize(70, 60);
    button.offStateLabel()->setText("8ths");
    button.onStateLabel()->setText("16ths");
    button.setIsActive(false);
    EXPECT_EQ(textColorOf(button.offStateLabel()), ControlColors::buttonSelected());
    EXPECT_EQ(textColorOf(button.onStateLabel()), ControlColors::main());
    // The off caption carries a graphics effect while it is the lit one, and has none once the
    // button is active.
    EXPECT_NE(button.offStateLabel()->graphicsEffect(), nullptr);
    button.setIsActive(true);
    EXPECT_TRUE(button.isActive());
    EXPECT_EQ(textColorOf(button.onStateLabel()), ControlColors::buttonSelected());
    EXPECT_EQ(textColorOf(button.offStateLabel()), ControlColors::main());
    EXPECT_EQ(button.offStateLabel()->graphicsEffect(), nullptr);
    // A tap does not toggle it.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(button.isActive());
}

TEST(MultiElementButtonTest, SelectionLookAndTheAxisFollowTheShape) {
    uitest::ensureApplication();
    MultiElementButton button;
    button.resize(200, 50);
    // An unknown font family still gives an element font at the requested 20 points.
    button.setElements({"a", "b", "c", "d"}, std::string("No Such Font"), 20);
    EXPECT_EQ(button.elementFont().pointSizeF(), 20);
    EXPECT_EQ(button.labels().size(), 4u);
    EXPECT_FALSE(button.hasSelectedBackground());
    const QColor dimmed = textColorOf(button.labels()[0]);
    // With nothing selected, the labels use a colour other than the main colour; it is kept to
    // check deselection later.
    EXPECT_NE(dimmed, ControlColors::main());

    button.setSelectedIndex(2);
    EXPECT_TRUE(button.hasSelectedBackground());
    EXPECT_EQ(textColorOf(button.labels()[2]), ControlColors::main());
    // The selected label grows from 20 to 24 points in this case, besides taking the main colour
    // and the background.
    EXPECT_DOUBLE_EQ(button.labels()[2]->font().pointSizeF(), 24);
    button.setSelectedIndex(4);  // one past the last
    // An index equal to the label count clears the selection and returns label 2 to the dimmed
    // colour.
    EXPECT_FALSE(button.hasSelectedBackground());
    EXPECT_EQ(textColorOf(button.labels()[2]), dimmed);

    // The axis follows the shape: taller than wide is vertical, and wider than tall is horizontal
    // again.
    button.resize(50, 200);
    EXPECT_FALSE(button.isHorizontal());
    button.resize(200, 50);
    EXPECT_TRUE(button.isHorizontal());
}

TEST(TKLabelTest, BadgeFromOneUpAndTheSymbolInTheMainColourUnlessItKeepsItsOwn) {
    uitest::ensureApplication();
    TKLabel none({"Inbox", "envelope.fill", std::nullopt, std::nullopt, std::nullopt, 0});
    // A badge count of 0 shows no badge; with no colour given, the symbol is drawn in the main
    // colour.
    EXPECT_FALSE(none.showsBadge());
    EXPECT_EQ(none.symbolColor(), ControlColors::main());
    TKLabel twelve({"Inbox", "envelope.fill", QColor(Qt::green), std::nullopt, "Important updates", 12});
    // Sized to its hint so the badge and symbol rectangles are laid out before they are compared.
    twelve.resize(twelve.sizeHint());
    EXPECT_TRUE(twelve.showsBadge());
    EXPECT_EQ(twelve.badgeText(), "12");
    EXPECT_EQ(twelve.symbolColor(), QColor(Qt::green));
    // The badge sits 4 points right of the symbol's right edge and 10 above its top, and the size
    // hint leaves room for it inside the label.
    EXPECT_EQ(twelve.badgeRect().right(), twelve.symbolRect().right() + 4);
    EXPECT_EQ(twelve.badgeRect().top(), twelve.symbolRect().top() - 10);
    EXPECT_TRUE(twelve.rect().contains(twelve.badgeRect()));
    ASSERT_NE(twelve.subtitleLabel(), nullptr);
    // "Its own colours": our symbols are one colour, their white details
    // cut-outs; shown in their own colours they would be label-coloured shapes,
    // so they take the colour given.
    TKLabel original(
        {"Updates", "app.badge.checkmark.fill", QColor(Qt::green), true, std::nullopt, std::nullopt});
    EXPECT_EQ(original.symbolColor(), QColor(Qt::green));
    // A plain symbol asked for in its own colours takes the given green too, just like the badged
    // one above.
    TKLabel plain({"Backups", "archivebox.fill", QColor(Qt::green), true, std::nullopt, std::nullopt});
    EXPECT_EQ(plain.symbolColor(), QColor(Qt::green));
}

}  // namespace
}  // namespace tickora
