// The link editor on a real window: typing reaches the model, "Done" with a
// bad address shows "Whoops", the trash button asks first, closing tells the
// owner once, and a screenshot.
#include <gtest/gtest.h>

#include <QLabel>

#include "exchange/attachments/views/EditWebsiteView.h"
#include "platform/DispatchQueue.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

// Each test gets a fresh 800×600 window whose root controller presents the sheet. Because a manual
// main queue is installed, nothing posted to the main queue runs until the test calls runPending
// or advance, so every step is explicit.
class EditWebsiteViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        queue = ManualMainQueue::install();
        root = std::make_shared<ViewController>();
        window = std::make_unique<Window>();
        window->resize(800, 600);
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
    // Builds the sheet with the given optional title and address. Its completion counts calls and
    // keeps the last title and address handed on. It presents without animation, runs the queue so
    // the presentation settles, then takes the hosting controller from the top of the navigation
    // controller that wraps it.
    void show(std::optional<std::string> title, std::optional<std::string> url) {
        sheet = EditWebsiteViewInterface::makeViewController(
            title, url, [this](const std::string& t, const std::optional<std::string>& u) {
                ++done;
                handedTitle = t;
                handedUrl = u;
            },
            {});
        root->present(sheet, false);
        queue->runPending();
        auto* navigation = dynamic_cast<NavigationController*>(sheet.get());
        content = dynamic_cast<EditWebsiteHostingController*>(navigation->topViewController().get());
        ASSERT_NE(content, nullptr);
    }
    // selectAll followed by insert replaces the whole text the way a user edit does. Running the
    // queue afterwards lets any queued update reach the model before the test looks.
    void type(QLineEdit* field, const std::string& text) {
        field->selectAll();
        field->insert(QString::fromStdString(text));  // as typing does: textEdited
        queue->runPending();
    }

    std::shared_ptr<ManualMainQueue> queue;
    std::shared_ptr<ViewController> root;
    std::unique_ptr<Window> window;
    std::shared_ptr<ViewController> sheet;
    // Non-owning; the controller stays alive through the presented sheet.
    EditWebsiteHostingController* content = nullptr;
    // The number of times the completion ran; handedTitle and handedUrl hold what its last call
    // passed.
    int done = 0;
    std::string handedTitle;
    std::optional<std::string> handedUrl;
};

// With neither title nor address given, the title field starts as "View Website", the address
// field is empty and the navigation title is "Edit Link".
TEST_F(EditWebsiteViewTest, DoneWithABadAddressSaysWhoopsAndAGoodOneClosesWithTheTrimmedAddress) {
    show(std::nullopt, std::nullopt);
    auto& view = content->editView();
    EXPECT_EQ(view.titleField()->text(), "View Website");
    EXPECT_EQ(view.urlField()->text(), "");
    EXPECT_EQ(content->title(), "Edit Link");

    // An address made only of spaces counts as invalid, so Done shows the alert instead of
    // closing.
    type(view.urlField(), "   ");
    ASSERT_TRUE(uitest::tapControl(window.get(), "doneButton"));
    queue->runPending();
    auto alert = uitest::topAlert(window.get());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Whoops");
    EXPECT_EQ(alert->message(), "Please enter a valid URL");
    // Dismissing the alert leaves the sheet up; the completion has not run.
    uitest::tapAlertAction("OK", window.get());
    queue->runPending();
    EXPECT_EQ(done, 0);

    type(view.titleField(), "Chart");
    type(view.urlField(), "  https://example.org/chart  ");
    ASSERT_TRUE(uitest::tapControl(window.get(), "doneButton"));
    // Advancing one second lets the dismissal finish; the completion has run once by the time the
    // sheet is gone.
    queue->advance(1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(handedTitle, "Chart");
    EXPECT_EQ(handedUrl, "https://example.org/chart");
}

TEST_F(EditWebsiteViewTest, TheTrashAsksAndDeletingHandsOnNothing) {
    show("Chart", "https://example.org/chart");
    auto& view = content->editView();
    view.trashButton()->click();
    queue->runPending();
    // The view's confirmation flag stays set while the Delete/Cancel alert is up.
    EXPECT_TRUE(view.showingDeleteConfirmationDialog());
    EXPECT_EQ(uitest::alertButtonTitles(window.get()), (std::vector<std::string>{"Delete", "Cancel"}));
    EXPECT_EQ(uitest::topAlert(window.get())->message(), "Are you sure you want to delete this link?");
    uitest::tapAlertAction("Cancel", window.get());
    queue->runPending();
    EXPECT_EQ(done, 0);  // an alert covering the sheet is not the sheet going
    EXPECT_NE(root->presentedViewController(), nullptr);

    view.trashButton()->click();
    queue->runPending();
    // Confirming the delete closes the sheet and hands on an empty title and no address.
    uitest::tapAlertAction("Delete", window.get());
    queue->advance(1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(handedTitle, "");
    EXPECT_EQ(handedUrl, std::nullopt);
}

// Dismissing from the root instead of pressing Done still runs the completion once. The title is
// kept, and "not a link" is dropped to no address.
TEST_F(EditWebsiteViewTest, ClosedAnotherWayWithAnInvalidAddressHandsOnTheTitleAndNoAddress) {
    show("Chart", std::nullopt);
    type(content->editView().urlField(), "not a link");
    root->dismiss(false);
    queue->advance(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(handedTitle, "Chart");
    EXPECT_EQ(handedUrl, std::nullopt);
}

TEST_F(EditWebsiteViewTest, Screenshot) {
    // Applies the application's look for as long as this object lives in the test.
    uitest::ApplicationLook look;
    show("Chart", "https://example.org/chart");
    queue->advance(1);
    QWidget* shown = sheet->view();
    auto& view = content->editView();
    // Each control, mapped into window coordinates, must lie wholly inside the window, so none is
    // clipped in the screenshot.
    const QRect inWindow(QPoint(0, 0), window->size());
    for (QWidget* control : {static_cast<QWidget*>(view.titleField()), static_cast<QWidget*>(view.urlField()),
                             static_cast<QWidget*>(view.trashButton())}) {
        ASSERT_TRUE(control->isVisible());
        const QRect at(control->mapTo(window.get(), QPoint(0, 0)), control->size());
        EXPECT_TRUE(inWindow.contains(at)) << control->objectName().toStdString();
    }
    // The rectangles are in the edit view's coordinates. The strict comparisons that follow
    // require title above address above trash, with no overlap.
    const QRect title(view.titleField()->mapTo(&view, QPoint(0, 0)), view.titleField()->size());
    const QRect url(view.urlField()->mapTo(&view, QPoint(0, 0)), view.urlField()->size());
    const QRect trash(view.trashButton()->mapTo(&view, QPoint(0, 0)), view.trashButton()->size());
    EXPECT_LT(title.bottom(), url.top());
    EXPECT_LT(url.bottom(), trash.top());
    EXPECT_TRUE(uitest::findControl(shown, "Paste in the URL of the website you want to link to"));
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("edit_link.png")));
}

}  // namespace
}  // namespace tickora
