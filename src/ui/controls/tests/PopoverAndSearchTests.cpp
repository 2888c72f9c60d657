// The popover menu (action sheet and glyph picker), the hosted picker and the search bar.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "platform/DispatchQueue.h"
#include "platform/ui/HostingController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "ui/controls/HostedPicker.h"
#include "ui/controls/PopoverMenu.h"
#include "ui/controls/TKSearchBar.h"

namespace tickora {
namespace {

// Fixture giving each test a manual queue, an 800 by 600 window shown with screen as its root, and
// a sender button. The presenter hook records what it is handed instead of presenting it.
class PopoverMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        queue = ManualMainQueue::install();
        screen = std::make_shared<ViewController>();
        window = std::make_unique<Window>();
        window->resize(800, 600);
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        sender = new QPushButton("note", screen->view());
        sender->setGeometry(20, 20, 60, 30);
        MyPopoverMenu::setAppropriatePresenter(
            [this](std::shared_ptr<ViewController> controller, const AppropriatePresentation& how) {
                handedOver = controller;
                presentation = how;
            });
    }
    // The hook captures this, so it is cleared before the fixture goes away. The window is
    // destroyed before the queue and screen members are.
    void TearDown() override {
        MyPopoverMenu::setAppropriatePresenter(nullptr);
        window.reset();
    }
    std::shared_ptr<ManualMainQueue> queue;
    std::shared_ptr<ViewController> screen;
    std::unique_ptr<Window> window;
    QPushButton* sender = nullptr;
    // Last controller and presentation handed to the hook; they stay empty whenever the menu shows
    // a sheet instead.
    std::shared_ptr<ViewController> handedOver;
    AppropriatePresentation presentation;
};

// Style 0 lists the titles followed by a cancel action. Tapping "Eighth" reports its position, 1,
// once the queue has run.
TEST_F(PopoverMenuTest, ActionSheetReportsThePositionAndCancelReportsNothing) {
    std::vector<std::int64_t> done;
    MyPopoverMenu::showForSenderWithCalledFromVC(*screen, sender, 0, {"Quarter", "Eighth", "Sixteenth"},
                                                 [&](std::int64_t i) { done.push_back(i); });
    queue->runPending();
    EXPECT_EQ(uitest::alertButtonTitles(window.get()),
              (std::vector<std::string>{"Quarter", "Eighth", "Sixteenth", "cancel"}));
    ASSERT_TRUE(uitest::tapAlertAction("Eighth", window.get()));
    queue->runPending();
    EXPECT_EQ(done, std::vector<std::int64_t>{1});

    // Anchored to a frame instead of a sender, style 1 still gives a plain sheet, and cancel
    // reports nothing.
    MyPopoverMenu::showFromSenderFrameWithCalledFromVC(*screen, QRect(100, 100, 40, 20), 1, {"A", "B"},
                                                       [&](std::int64_t i) { done.push_back(i); });
    queue->runPending();
    EXPECT_EQ(uitest::alertButtonTitles(window.get()), (std::vector<std::string>{"A", "B", "cancel"}));
    ASSERT_TRUE(uitest::tapAlertAction("cancel", window.get()));
    queue->runPending();
    EXPECT_EQ(done, std::vector<std::int64_t>{1});
    EXPECT_EQ(handedOver, nullptr);  // style 1 counts only from a sender

    // With no event there is nothing to anchor to, so no sheet is shown.
    MyPopoverMenu::showForEventWithCalledFromVC(*screen, nullptr, 0, {"A"},
                                                [&](std::int64_t i) { done.push_back(i); });
    queue->runPending();
    EXPECT_EQ(uitest::topAlert(window.get()), nullptr);  // no anchor, no sheet
}

// Style 1 with a sender reaches the hook at once, without the queue being drained. It asks for a
// 90 by 400 popover, even on a phone, anchored to the sender and presented from the screen.
TEST_F(PopoverMenuTest, StyleOneFromASenderIsTheGlyphPickerHandedToTheCoordinator) {
    std::vector<std::int64_t> done;
    MyPopoverMenu::showForSenderWithCalledFromVC(*screen, sender, 1, {"q", "e", "q"},
                                                 [&](std::int64_t i) { done.push_back(i); });
    ASSERT_NE(handedOver, nullptr);
    EXPECT_EQ(presentation.size, QSize(90, 400));
    EXPECT_TRUE(presentation.preferPopover);
    EXPECT_TRUE(presentation.forcePopoverOnPhone);
    EXPECT_EQ(presentation.sourceViewForPopover, sender);
    EXPECT_EQ(presentation.permittedArrowDirections, 15u);
    EXPECT_EQ(presentation.fromViewController, screen.get());
    // The handed controller hosts a HostedPicker with one button per title, the repeated "q"
    // included.
    auto* picker = qobject_cast<HostedPicker*>(static_cast<HostingController*>(handedOver.get())->rootView());
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->buttons().size(), 3u);
    EXPECT_EQ(picker->buttons()[0]->font().family(), QFont(picker->buttons()[2]->font()).family());
    picker->buttons()[2]->click();  // equal titles are told apart by position
    EXPECT_EQ(done, std::vector<std::int64_t>{2});
    delete picker;

    handedOver.reset();
    // Style 5 takes the sheet path and does not reach the hook. With no done callback, tapping "A"
    // only closes the sheet.
    MyPopoverMenu::showForSenderWithCalledFromVC(*screen, sender, 5, {"A"}, {});
    queue->runPending();
    EXPECT_EQ(handedOver, nullptr);
    EXPECT_EQ(uitest::alertButtonTitles(window.get()), (std::vector<std::string>{"A", "cancel"}));
    ASSERT_TRUE(uitest::tapAlertAction("A", window.get()));  // without done it only closes
}

// A tap first reports the button's index and then asks to be dismissed, in that order. With no
// done callback it only asks for dismissal.
TEST(HostedPickerTest, TapReportsTheIndexThenAsksToBeDismissed) {
    uitest::ensureApplication();
    std::vector<std::string> calls;
    HostedPicker picker(
        {"x", "y"}, std::nullopt, [&](std::int64_t i) { calls.push_back(std::to_string(i)); },
        [&] { calls.push_back("dismiss"); });
    picker.buttons()[1]->click();
    EXPECT_EQ(calls, (std::vector<std::string>{"1", "dismiss"}));
    HostedPicker onlyDismiss({"x"}, std::nullopt, {}, [&] { calls.push_back("dismiss"); });
    onlyDismiss.buttons()[0]->click();
    EXPECT_EQ(calls.back(), "dismiss");
    // No titles give no buttons, and the vertical scroll bar is switched off.
    HostedPicker empty({}, std::nullopt, {}, {});
    EXPECT_TRUE(empty.buttons().empty());
    EXPECT_EQ(empty.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// Both bindings read and write locals, so the test can steer the text and the loading state.
TEST(TKSearchBarTest, SearchKeyAndButtonSearchOnceAndTheSpinnerStandsInWhileLoading) {
    uitest::ensureApplication();
    auto queue = ManualMainQueue::install();
    std::string text;
    bool loading = false;
    int searches = 0;
    TKSearchBar bar(Binding<std::string>([&] { return text; }, [&](const std::string& t) { text = t; }),
                    Binding<bool>([&] { return loading; }, [&](const bool& l) { loading = l; }), "Song title",
                    [&] { ++searches; });
    bar.resize(360, 44);
    bar.show();
    // Once the window is active, the search field holds focus.
    bar.activateWindow();
    EXPECT_EQ(bar.focusedField(), TKSearchBar::FocusedField::search);
    EXPECT_EQ(bar.textField()->placeholderText(), "Song title");

    // Typing writes the text back through the binding.
    QTest::keyClicks(bar.textField(), "Clocks");
    EXPECT_EQ(text, "Clocks");
    // Return and the search button each run one search, and the button click also clears focus.
    QTest::keyClick(bar.textField(), Qt::Key_Return);
    EXPECT_EQ(searches, 1);
    QTest::mouseClick(bar.searchButton(), Qt::LeftButton);
    EXPECT_EQ(searches, 2);
    EXPECT_EQ(bar.focusedField(), std::nullopt);

    // The spinner follows the loading binding, which refreshNow reads again.
    loading = true;
    bar.refreshNow();
    EXPECT_TRUE(bar.showsSpinner());
    loading = false;
    bar.refreshNow();
    EXPECT_FALSE(bar.showsSpinner());

    // Clearing writes an empty string back through the binding but does not count as a search.
    bar.textField()->clear();  // as the clear button does
    EXPECT_EQ(text, "");
    EXPECT_EQ(searches, 2);
}

}  // namespace
}  // namespace tickora
