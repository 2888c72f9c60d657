// The picker sheet: choosing, finishing, the learn-more prompt shown once, and its header.
#include <QCoreApplication>

#include "StyledFixture.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "ui/TKStyledCustomViews/AppShellPort.h"
#include "ui/TKStyledCustomViews/PickerSheetViewController.h"
#include "ui/TKStyledCustomViews/StyledButton.h"

namespace tickora {
namespace {

// A delegate that counts how many times the sheet reports it has finished.
struct Finisher : PickerSheetViewControllerDelegate {
    int finished = 0;
    void pickerSheetDidFinish(PickerSheetViewController&) override { ++finished; }
};

// Fixture with a titled sheet of three choices: a plain string, a title with a detail, and a
// three-part entry.
class PickerSheetTest : public StyledFixture {
  protected:
    void SetUp() override {
        StyledFixture::SetUp();
        UserDefaults::resetForTesting();
        Paths::setRootForTesting(dir_.path());
        // Clears shell services a test registered, such as the video and web openers, so they do
        // not reach the next test.
        AppShellPort::reset();
        finisher = std::make_shared<Finisher>();
        sheet = std::make_shared<PickerSheetViewController>();
        sheet->setTitle("Practice Log");
        sheet->delegate = finisher;
        // Records every row the sheet calls back with, in order.
        sheet->callback = [this](std::int64_t row) { calls.push_back(row); };
        sheet->choices = {std::string("Everything"), std::vector<std::string>{"Current Preset:", "Bossa 112"},
                          std::vector<std::string>{"This Week", "7 days", "\uF017:3h"}};
        window = std::make_unique<Window>();
        window->resize(420, 520);
    }
    void TearDown() override {
        window.reset();
        UserDefaults::resetForTesting();
        Paths::setRootForTesting({});
        StyledFixture::TearDown();
    }
    // By default the sheet is wrapped in a navigation controller; with `false` it is the window's
    // root alone and gets a bar of its own.
    void show(bool inNavigation = true) {
        window->setRootViewController(inNavigation ? std::static_pointer_cast<ViewController>(
                                                         std::make_shared<NavigationController>(sheet))
                                                   : sheet);
        window->makeKeyAndVisible();
        QCoreApplication::sendPostedEvents();  // the list takes its size and lays out its rows
    }
    // Calls the table's selection method directly, as a tap on row `row` of section 0 would.
    void tapRow(int row) { sheet->didSelectRowAtIndexPath(*sheet->mTableView(), IndexPath{0, row}); }

    TemporaryDirectory dir_;
    std::unique_ptr<Window> window;
    std::shared_ptr<Finisher> finisher;
    std::shared_ptr<PickerSheetViewController> sheet;
    std::vector<std::int64_t> calls;
};

// With both flags set, a tap calls back, then closing calls back again and finishes once; the
// chooser takes the row's first part as its title.
TEST_F(PickerSheetTest, AutoCloseWithCallBackCallsBackTwiceThenFinishes) {
    sheet->shouldAutoCloseWhenRowClicked = true;
    sheet->shouldCallBackWhenRowClicked = true;
    StyledButton chooser;
    sheet->button = &chooser;
    show();
    tapRow(2);
    EXPECT_EQ(calls, (std::vector<std::int64_t>{2, 2})) << "once for the tap, once on commit";
    EXPECT_EQ(finisher->finished, 1);
    EXPECT_EQ(chooser.title(), "This Week");
}

// With neither flag, a tap only moves the checkmark; Cancel finishes without calling back, and
// Done calls back with the selected row.
TEST_F(PickerSheetTest, RowsKeepTheSelectionUntilDoneAndCancelFinishesSilently) {
    show();
    tapRow(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(sheet->selection(), 1);
    // The table must have a height, or no cells are laid out for the checks below.
    ASSERT_GT(sheet->mTableView()->height(), 0);
    auto* chosen = sheet->mTableView()->cellForRowAtIndexPath(IndexPath{0, 1});
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->accessoryType(), TableViewCell::AccessoryType::Checkmark);
    EXPECT_EQ(chosen->text(), "Current Preset:");
    EXPECT_EQ(chosen->detailText(), "Bossa 112");
    EXPECT_EQ(sheet->mTableView()->cellForRowAtIndexPath(IndexPath{0, 0})->accessoryType(),
              TableViewCell::AccessoryType::None);
    sheet->cancelPressed();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(finisher->finished, 1);
    // Done still calls back after Cancel, with row 1.
    sheet->donePressed();
    EXPECT_EQ(calls, std::vector<std::int64_t>{1});
}

// Row 9 is out of range for three choices; once the view exists, the selection reads and shows as
// row 0.
TEST_F(PickerSheetTest, SelectionBeyondTheListShowsAsTheFirstRow) {
    sheet->setSelection(9);  // before the view exists, only stored
    EXPECT_EQ(sheet->selection(), 9);
    show();
    EXPECT_EQ(sheet->selection(), 0);
    auto* first = sheet->mTableView()->cellForRowAtIndexPath(IndexPath{0, 0});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->accessoryType(), TableViewCell::AccessoryType::Checkmark);
    // A row past the choices is titled by its number.
    EXPECT_EQ(PickerSheetViewController::titleOf(sheet->choices, 12), "12");
}

// The learn-more prompt opens by itself on the first showing for its key, which is then set in the
// defaults so later sheets do not open it.
TEST_F(PickerSheetTest, LearnMoreOpensByItselfOnceWithItsButtons) {
    std::vector<std::string> opened;
    AppShellPort::Services shell;
    // The shell services record what they were asked to open.
    shell.showYouTubeVideo = [&](const std::string& code) { opened.push_back("video " + code); };
    shell.openWebPageInSafari = [&](const std::string& url) { opened.push_back("web " + url); };
    AppShellPort::registerServices(shell);
    sheet->infoButtonYouTubeCode = "abc123";
    sheet->infoButtonWebsiteURL = "https://tickora.app/help/log";
    show();
    // The website address is used as the key for the first-showing flag.
    EXPECT_EQ(sheet->infoButtonUniqueKey(), "https://tickora.app/help/log");
    auto alert = uitest::topAlert(window.get());
    ASSERT_NE(alert, nullptr) << "shown by itself the first time";
    EXPECT_EQ(alert->title(), "Learn More");
    EXPECT_EQ(alert->message(),
              "Learn more about the features on the Practice Log page.\n\nClick the \u24D8 at the "
              "top of this page anytime to learn more.");
    // With a video code and a website both set, the buttons are video, web page and Cancel, in
    // that order.
    EXPECT_EQ(uitest::alertButtonTitles(window.get()),
              (std::vector<std::string>{"Watch Video", "View web page", "Cancel"}));
    ASSERT_TRUE(uitest::tapAlertAction("View web page", window.get()));
    EXPECT_EQ(opened, std::vector<std::string>{"web https://tickora.app/help/log"});
    EXPECT_TRUE(UserDefaults::standardUserDefaults().boolForKey("https://tickora.app/help/log"));

    // The next sheet with that page: the ⓘ is there, nothing opens by itself, and
    // the message has no second paragraph.
    sheet = std::make_shared<PickerSheetViewController>();
    // A new sheet with the same address finds its key already set.
    sheet->setTitle("Practice Log");
    sheet->infoButtonWebsiteURL = "https://tickora.app/help/log";
    show();
    EXPECT_EQ(uitest::topAlert(window.get()), nullptr);
    EXPECT_TRUE(sheet->userHasSeenInitialPrompt());
    ASSERT_NE(sheet->navigationItem().rightBarButtonItem(), nullptr);
    EXPECT_EQ(sheet->navigationItem().rightBarButtonItem()->title(), "\u24D8");
    // Opened by hand, the message lacks the hint paragraph, and without a video code there is no
    // video button.
    sheet->moreInfoTapped();
    ASSERT_NE(uitest::topAlert(window.get()), nullptr);
    EXPECT_EQ(uitest::topAlert(window.get())->message(),
              "Learn more about the features on the Practice Log page.");
    EXPECT_EQ(uitest::alertButtonTitles(window.get()), (std::vector<std::string>{"View web page", "Cancel"}));
}

TEST_F(PickerSheetTest, HeaderAndScreenshot) {
    sheet->headerTitle = "Practice Event Filter";
    sheet->headerDescription = "Which practice events the log lists.";
    sheet->headerDescriptionForEachRow =
        std::vector<std::string>{"Every event in the log.", "Only the events of the loaded preset."};
    sheet->setSelection(1);
    show(false);  // presented alone: a bar of its own
    ASSERT_NE(sheet->ownNavigationBar(), nullptr);
    EXPECT_EQ(sheet->ownNavigationBar()->height(), 44);
    // With both a title and a description, the header height is 110, which is the title's 20 plus
    // the description's 90, as the cases below show.
    EXPECT_EQ(sheet->headerHeight(), 110);
    auto* description = sheet->view()->findChild<StyledLabel*>("pickerSheetDescription");
    ASSERT_NE(description, nullptr);
    // With row 1 selected, the description shows that row's own text rather than
    // `headerDescription`.
    EXPECT_EQ(description->textString(), "Only the events of the loaded preset.");
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("picker-sheet.png")));
    // Done on the sheet's own bar calls back with the selected row.
    ASSERT_TRUE(uitest::tapControl(window.get(), "Done"));
    EXPECT_EQ(calls, std::vector<std::int64_t>{1});

    struct Heights {
        bool title, description;
        double height;
    } cases[] = {{true, false, 20}, {false, true, 90}, {false, false, 0}};
    for (const Heights& c : cases) {
        PickerSheetViewController plain;
        if (c.title) plain.headerTitle = "Title";
        if (c.description) plain.headerDescription = "Words";
        // Loading the view creates the table that the height query needs.
        plain.loadViewIfNeeded();
        EXPECT_EQ(plain.heightForHeaderInSection(*plain.mTableView(), 0), c.height);
    }
}

}  // namespace
}  // namespace tickora
