// The small view, controller, bar-button and touch helpers.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QTest>

#include "StyledFixture.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "ui/TKStyledCustomViews/AcknowledementsViewController.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/TKStyledCustomViews/ButtonHelper.h"
#include "ui/TKStyledCustomViews/ErrorMessage.h"
#include "ui/TKStyledCustomViews/MyPopTipView.h"
#include "ui/TKStyledCustomViews/MyShowcase.h"
#include "ui/TKStyledCustomViews/ScreenHelpers.h"
#include "ui/TKStyledCustomViews/TouchHelpers.h"
#include "ui/TKStyledCustomViews/UIImageHelpers.h"
#include "ui/TKStyledCustomViews/UIViewExtensions.h"

namespace tickora {
namespace {

using SmallHelpersTest = StyledFixture;

// The test reads hit-testing through QWidget::childAt on the screen. The overlay covers the whole
// screen, yet only the points over its button are expected to land on it; everywhere else the
// widget behind is found.
TEST_F(SmallHelpersTest, PassThroughViewsLetTouchesReachWhatIsBehind) {
    QWidget screen;
    screen.resize(200, 100);
    auto* behind = new QWidget(&screen);
    behind->setGeometry(0, 0, 200, 100);
    auto* overlay = new PassThroughUIView(&screen);
    overlay->setGeometry(0, 0, 200, 100);
    auto* button = new StyledButton(overlay);
    button->setGeometry(10, 10, 40, 30);
    screen.show();
    EXPECT_EQ(screen.childAt(100, 60), behind) << "the empty area lets the touch through";
    EXPECT_EQ(screen.childAt(20, 20), button);
    button->move(120, 50);  // the touch area follows its subviews
    EXPECT_EQ(screen.childAt(20, 20), behind);
    EXPECT_EQ(screen.childAt(130, 60), button);

    // The forwarder also covers the whole screen and is raised above the overlay. It is expected
    // to claim points only after it has been given a view to receive its touches.
    auto* forwarder = new UIViewPassThroughTouch(&screen);
    forwarder->setGeometry(0, 0, 200, 100);
    forwarder->show();
    forwarder->raise();
    EXPECT_NE(screen.childAt(130, 60), forwarder) << "without a target every touch passes through";
    int taps = 0;
    auto* target = new StyledButton(&screen);
    target->setGeometry(150, 0, 50, 20);
    target->show();
    target->addAction([&] { ++taps; });
    forwarder->setViewToReceiveTouches(target);
    // The target was created after the forwarder and so is stacked above it; raising the forwarder
    // again puts it back on top, so the click below really goes through the forwarder.
    forwarder->raise();
    // (20, 80) lies outside the target (x 150 to 199, y 0 to 19). With a target set, the forwarder
    // is still expected to be the widget found there.
    EXPECT_EQ(screen.childAt(20, 80), forwarder);
    // The forwarder sits at the screen's origin, so (160, 10) in its coordinates is inside the
    // target's rectangle. The click is expected to reach the target's action exactly once.
    QTest::mouseClick(forwarder, Qt::LeftButton, {}, QPoint(160, 10));
    EXPECT_EQ(taps, 1);
}

// The delegate counts only taps on the segment that is already selected. A tap on a different
// segment changes the selection and is not reported.
TEST_F(SmallHelpersTest, SameSegmentTouchIsReported) {
    struct Delegate : MySegmentedControlDelegate {
        int repeats = 0;
        void sameSegmentTouched(mySegmentedControl&) override { ++repeats; }
    } delegate;
    mySegmentedControl control({"Date", "Name", "Time"});
    control.resize(300, 32);
    control.setSelectedSegmentIndex(0);
    control.delegate = &delegate;
    control.show();
    auto tapSegment = [&](int i) {
        QTest::mouseClick(&control, Qt::LeftButton, {}, control.rectForSegmentAtIndex(i).center());
    };
    tapSegment(0);  // the previous selection starts at 0, so this counts as a repeat
    EXPECT_EQ(delegate.repeats, 1);
    tapSegment(2);
    EXPECT_EQ(delegate.repeats, 1);
    // Segment 2 is now the selection, so this second tap on it is the repeat.
    tapSegment(2);
    EXPECT_EQ(delegate.repeats, 2);
}

// A navigation controller with no view controllers is expected to be its own best view controller.
TEST_F(SmallHelpersTest, BestViewControllerLooksThroughPresentedAndNavigation) {
    auto empty = std::make_shared<NavigationController>();
    EXPECT_EQ(UIViewController::findBestViewController(empty.get()), empty.get());

    auto root = std::make_shared<ViewController>();
    auto navigation = std::make_shared<NavigationController>(root);
    Window window;
    window.resize(400, 300);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    // With the navigation controller as the window's root, the current view controller is expected
    // to be the navigation's root controller, not the navigation controller.
    EXPECT_EQ(UIViewController::currentViewController(), root.get());
    auto alert =
        AlertController::alertControllerWithTitle("Hello", std::nullopt, AlertController::Style::Alert);
    alert->addAction(AlertAction::actionWithTitle("OK", AlertAction::Style::Default));
    UIAlertController::show(alert);
    // Once the alert is shown, it is expected to be the current view controller instead of the
    // navigation's root.
    EXPECT_EQ(UIViewController::currentViewController(), alert.get());

    auto child = std::make_shared<ViewController>();
    child->remove();  // no parent: nothing happens
    // add and remove are expected to set and then clear the child's parent view controller.
    UIViewController::add(*root, child);
    EXPECT_EQ(child->parentViewController(), root.get());
    UIViewController::remove(*child);
    EXPECT_EQ(child->parentViewController(), nullptr);
}

// Distance here is the sum of the channel differences out of 765. Pure red to the red target is 0,
// (250, 0, 0) is 5, and blue is 510.
TEST_F(SmallHelpersTest, ReplacingAColourByDistance) {
    QImage image(3, 1, QImage::Format_RGBA8888);
    image.setPixelColor(0, 0, QColor(255, 0, 0));
    image.setPixelColor(1, 0, QColor(250, 0, 0));
    image.setPixelColor(2, 0, QColor(0, 0, 255));
    // With both tolerances at 0, only the exact match is replaced; the pixel 5 away keeps its own
    // colour.
    const QImage exact = UIImage::imageByReplacingColor(image, Qt::red, 0, 0, Qt::green);
    EXPECT_EQ(exact.pixelColor(0, 0), QColor(0, 255, 0));
    EXPECT_EQ(exact.pixelColor(1, 0), QColor(250, 0, 0));
    EXPECT_EQ(exact.pixelColor(2, 0), QColor(0, 0, 255));
    // Between the tolerances every pixel blends by its distance (blue is 510/765 away).
    const QImage blended = UIImage::imageByReplacingColor(image, Qt::red, 0, 1, Qt::green);
    EXPECT_EQ(blended.pixelColor(0, 0), QColor(0, 255, 0));
    // Blue keeps 510/765 of itself and takes the rest from green: green 255 × 255/765 = 85 and
    // blue 255 × 510/765 = 170.
    EXPECT_EQ(blended.pixelColor(2, 0), QColor(0, 85, 170));
}

TEST_F(SmallHelpersTest, BarButtonsHaveTheirSymbolsAndSizes) {
    struct Case {
        StyledButton* button;
        const char* symbol;
        QSize size;
    } cases[] = {
        {ButtonHelper::createGearButton(), "gearshape.fill", {40, 44}},
        {ButtonHelper::createHelpButton(), "questionmark.circle", {40, 44}},
        {ButtonHelper::createEllipsisButton(), "ellipsis.circle", {40, 44}},
        {ButtonHelper::createToolsButton(), "wrench.and.screwdriver.fill", {40, 44}},
        {ButtonHelper::createPlusButton(), "plus", {40, 44}},
        {ButtonHelper::createPlaylistAddButton(), "rectangle.stack.badge.plus", {40, 44}},
    };
    // Each factory returns a new button with no parent, which unique_ptr owns for the rest of the
    // iteration.
    for (const Case& c : cases) {
        std::unique_ptr<StyledButton> owned(c.button);
        EXPECT_EQ(c.button->imageName(), c.symbol);
        EXPECT_EQ(c.button->size(), c.size) << c.symbol;
    }
    std::unique_ptr<StyledButton> plus(ButtonHelper::createPlusButton());
    // The plus button alone is checked for a negative right inset of 15.
    EXPECT_EQ(plus->contentInsets(), QMargins(0, 0, -15, 0)) << "right-most: towards the bar's edge";
    std::unique_ptr<StyledButton> back(ButtonHelper::createBackButton());
    // The back button's title is a single space, not an empty string.
    EXPECT_EQ(back->title(), " ");
}

TEST_F(SmallHelpersTest, CloseButtonRunsItsActionOnceWired) {
    CloseButtonX close;
    // The button is expected to be 30 by 30 before any action is wired.
    EXPECT_EQ(close.size(), QSize(30, 30));
    close.click();  // no action yet
    int runs = 0;
    close.whenButtonIsClickedWithAction([&] { ++runs; });
    close.whenButtonIsClickedWithAction([&] { runs += 10; });  // replaces, wires no second tap
    close.click();
    EXPECT_EQ(runs, 10);
    // Two default-constructed ErrorMessage values are expected to get different ids.
    EXPECT_NE(ErrorMessage{}.id, ErrorMessage{}.id);
}

TEST_F(SmallHelpersTest, PopTipTellsItsDelegateAndClosesOnTap) {
    struct Delegate : MyPopTipViewDelgate {
        int bubbleTaps = 0, dismissals = 0;
        void popTipBubbleWasTapped() override { ++bubbleTaps; }
        void popTipViewWasDismissedByUser(MyPopTipView*) override { ++dismissals; }
    } delegate;
    QWidget screen;
    screen.resize(400, 300);
    auto* anchor = new QWidget(&screen);
    anchor->setGeometry(180, 200, 40, 30);
    screen.show();

    // The tip has no parent here; presenting it against the screen places it there.
    QPointer<MyPopTipView> tip = new MyPopTipView("Tap here to change the sound");
    tip->setDelegate(&delegate);
    tip->presentPointingAtView(anchor, &screen, true);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_TRUE(tip->pointsDown()) << "room above the anchor";
    // Pointing down, the bubble's bottom row is expected to be at or above the anchor's top, y
    // 200.
    EXPECT_LE(tip->geometry().bottom(), 200);
    // With tap-to-dismiss off, a tap only reports the bubble tap; the tip stays up.
    tip->setDisableTapToDismiss(true);
    QTest::mouseClick(tip, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(delegate.bubbleTaps, 1);
    tip->setDisableTapToDismiss(false);
    // With tap-to-dismiss back on, the same tap dismisses the tip and tells the delegate that the
    // user did it.
    QTest::mouseClick(tip, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(delegate.dismissals, 1);
    EXPECT_FALSE(tip->isVisible());

    QPointer<MyPopTipView> timed = new MyPopTipView("Gone soon");
    timed->presentPointingAtView(anchor, &screen, false);
    // The tip dismisses itself after 3 seconds of the manual main queue's time, which advances
    // only through queue->advance.
    timed->autoDismissAnimated(true, 3);
    // At 2.9 seconds, the timer has not fired yet.
    queue->advance(2.9);
    EXPECT_TRUE(timed->isVisible());
    // This brings the total to 3.1 seconds, past the 3-second limit.
    queue->advance(0.2);
    // The tip may have been deleted or only hidden by now; either way it must no longer be
    // visible.
    EXPECT_TRUE(timed.isNull() || !timed->isVisible());
}

TEST_F(SmallHelpersTest, ShowcaseLetsTouchesThroughOnlyInsideItsSpotlight) {
    MyShowcase overlay;
    overlay.resize(300, 200);
    overlay.setShowcaseRect(QRect(100, 50, 80, 40));
    // Before click-through is on, a point inside the spotlight rectangle still belongs to the
    // overlay.
    EXPECT_TRUE(overlay.pointInside(QPoint(120, 60))) << "click-through off: every point is the overlay's";
    overlay.setClickThrough(true);
    // Once click-through is on, points inside the spotlight (100..179, 50..89) fall through, and
    // the mask leaves that rectangle out.
    EXPECT_FALSE(overlay.pointInside(QPoint(120, 60)));
    EXPECT_TRUE(overlay.pointInside(QPoint(10, 10)));
    EXPECT_FALSE(overlay.mask().contains(QPoint(120, 60)));
}

TEST_F(SmallHelpersTest, CellAccessoryTakesTheFullHeightFurtherRight) {
    MyTableViewCell cell;
    auto* accessory = new QWidget();
    accessory->resize(24, 24);
    cell.setAccessoryView(accessory);
    cell.resize(320, 60);
    cell.show();
    // Delivers the posted events, so the cell has laid out its accessory before the checks.
    QCoreApplication::sendPostedEvents();
    // The 24 by 24 accessory is expected to be stretched to the cell's full 60-pixel height,
    // starting at the cell's top.
    EXPECT_EQ(accessory->height(), 60);
    EXPECT_EQ(accessory->mapTo(&cell, QPoint(0, 0)).y(), 0);
    // The accessory's right edge is expected to lie past x 296, where a 24-wide view flush with
    // the cell's right edge would start.
    EXPECT_GT(accessory->mapTo(&cell, QPoint(0, 0)).x() + accessory->width(), 320 - 24)
        << "moved towards the cell's edge";
}

TEST_F(SmallHelpersTest, NoSwipeButtonRemembersWhereItWasTouchedAndAcknowledgementsScreenshot) {
    // The factory returns a button with no parent, owned by the unique_ptr on the next line.
    NoSwipeButton* button = NoSwipeButton::buttonWithMenuAsPrimaryAction(false);
    std::unique_ptr<NoSwipeButton> owned(button);
    button->resize(60, 40);
    button->show();
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(12, 30));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(12, 30));
    // The button is expected to store the release point in its own coordinates.
    EXPECT_EQ(button->lastTouchLocation(), QPointF(12, 30));
    EXPECT_DOUBLE_EQ(UIView::alpha(button), 0.4);
    ASSERT_NE(button->menu(), nullptr);
    // The menu is expected to hold a single placeholder child.
    EXPECT_EQ(button->menu()->children.size(), 1u) << "a placeholder the owner replaces";

    auto thanks = std::make_shared<AcknowledementsViewController>();
    Window window;
    window.resize(420, 420);
    window.setRootViewController(thanks);
    window.makeKeyAndVisible();
    // Margins of 5 pixels give a width of 420 − 10 = 410 and a height of 420 − 60 − 5 = 355 below
    // the top of 60.
    EXPECT_EQ(thanks->textView->geometry(), QRect(5, 60, 410, 355));
    EXPECT_EQ(thanks->amzingButton->geometry().top(), 5);
    // QRect::bottom() is the last row (top + height − 1), so the + 1 gives the row just below the
    // button, and the label starts 5 pixels after that.
    EXPECT_EQ(thanks->amazingLabel->geometry().top(), thanks->amzingButton->geometry().bottom() + 1 + 5);
    EXPECT_LE(thanks->amazingLabel->geometry().bottom(), thanks->textView->geometry().top());
    // The acknowledgements screen is saved as a PNG for a person to look at.
    EXPECT_TRUE(uitest::saveScreenshot(&window, uitest::screenshotPath("acknowledgements.png")));
}

}  // namespace
}  // namespace tickora
