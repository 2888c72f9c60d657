// Alerts keep their buttons in the given order and run a chosen handler once.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "platform/DispatchQueue.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

// The fixture gives each test a new 800 by 600 window with an empty root screen to present alerts
// from; the queue, root and window are members, so they live until the test ends.
class AlertTest : public ::testing::Test {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        queue = ManualMainQueue::install();
        root = std::make_shared<ViewController>();
        window = std::make_unique<Window>();
        window->resize(800, 600);
        window->setRootViewController(root);
        // The helpers below are all passed this window, so they look here and not at whichever
        // window is key.
        window->makeKeyAndVisible();
    }
    std::shared_ptr<ManualMainQueue> queue;
    std::shared_ptr<ViewController> root;
    std::unique_ptr<Window> window;
};

TEST_F(AlertTest, ButtonsInTheOrderGivenAndTheChosenHandlerRunsOnce) {
    std::vector<std::string> ran;
    auto alert = AlertController::alertControllerWithTitle("Delete preset?", "This cannot be undone.",
                                                           AlertController::Style::Alert);
    // Cancel is added between the others, so the expected titles show that buttons keep the order
    // they were added in and are not regrouped by style.
    for (auto [title, style] :
         {std::pair{"Delete", AlertAction::Style::Destructive},
          std::pair{"Cancel", AlertAction::Style::Cancel}, std::pair{"Keep", AlertAction::Style::Default}}) {
        alert->addAction(
            AlertAction::actionWithTitle(title, style, [&ran](AlertAction& a) { ran.push_back(a.title()); }));
    }
    root->present(alert, true);

    EXPECT_EQ(uitest::alertButtonTitles(window.get()),
              (std::vector<std::string>{"Delete", "Cancel", "Keep"}));
    EXPECT_EQ(uitest::labelText(window.get(), "alertTitle"), "Delete preset?");
    EXPECT_EQ(uitest::labelText(window.get(), "alertMessage"), "This cannot be undone.");

    // Tapping Keep must run only Keep's handler and dismiss the alert; the repeat tap then finds
    // no alert and fails, and the size check confirms no handler ran a second time.
    ASSERT_TRUE(uitest::tapAlertAction("Keep", window.get()));
    EXPECT_EQ(ran, std::vector<std::string>{"Keep"});
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_FALSE(uitest::tapAlertAction("Keep", window.get())) << "the alert is gone";
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(AlertTest, TwoButtonsSideBySideAndEscapeRunsCancel) {
    int cancelled = 0;
    // std::nullopt gives an alert with no message.
    auto alert =
        AlertController::alertControllerWithTitle("Stop?", std::nullopt, AlertController::Style::Alert);
    alert->addAction(AlertAction::actionWithTitle("Stop", AlertAction::Style::Default));
    alert->addAction(AlertAction::actionWithTitle("Cancel", AlertAction::Style::Cancel,
                                                  [&](AlertAction&) { ++cancelled; }));
    root->present(alert, true);
    // Equal y and growing x: with two actions the buttons share one row, in the order added, the
    // first on the left.
    EXPECT_EQ(alert->actions()[0]->button()->y(), alert->actions()[1]->button()->y());
    EXPECT_LT(alert->actions()[0]->button()->x(), alert->actions()[1]->button()->x());
    // Escape runs the handler of the cancel-style action exactly once and dismisses the alert.
    uitest::pressEscape(window.get());
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(AlertTest, DisabledActionAndTextFields) {
    std::string typed;
    auto alert =
        AlertController::alertControllerWithTitle("Rename", std::nullopt, AlertController::Style::Alert);
    // The configuration handler is handed the new field; its placeholder is read back after
    // presenting.
    alert->addTextFieldWithConfigurationHandler([](QLineEdit* field) { field->setPlaceholderText("Name"); });
    // The handler reads the field when it is tapped, so `typed` holds the text set after the alert
    // was shown.
    auto save = AlertAction::actionWithTitle("Save", AlertAction::Style::Default, [&](AlertAction&) {
        typed = alert->textFields().front()->text().toStdString();
    });
    // Disabled before it is added, so the first tap returns false and the alert stays up.
    save->setEnabled(false);
    alert->addAction(save);
    root->present(alert, true);
    ASSERT_EQ(alert->textFields().size(), 1u);
    EXPECT_EQ(alert->textFields().front()->placeholderText(), "Name");

    EXPECT_FALSE(uitest::tapAlertAction("Save", window.get()));
    EXPECT_EQ(root->presentedViewController(), alert) << "a disabled action does nothing";
    // This alert has no cancel-style action, so Escape leaves it presented.
    uitest::pressEscape(window.get());
    EXPECT_EQ(root->presentedViewController(), alert) << "no cancel action: the alert stays";

    alert->textFields().front()->setText("Warm-up");
    // Enabling the action after presentation is enough for the next tap to run it.
    save->setEnabled(true);
    EXPECT_TRUE(uitest::tapAlertAction("Save", window.get()));
    EXPECT_EQ(typed, "Warm-up");
}

// Return in the text field presses the default button, as a dialog's does: the
// preferred action, else the only default-style one; with two, or only cancel
// and destructive ones, Return leaves the choice to the user.
TEST_F(AlertTest, ReturnInTheTextFieldPressesTheDefaultButton) {
    // A case lists the actions in the order added, the title to make preferred (or nullptr), and
    // the title Return should press.
    struct Case {
        std::vector<std::pair<const char*, AlertAction::Style>> actions;
        const char* preferred;
        const char* pressed;  // nullptr: nothing, the alert stays
    };
    using S = AlertAction::Style;
    // For example, the second case has one default-style Save among a cancel and a destructive
    // action, so Save is pressed. The fourth case has two default-style actions and no preferred
    // one, so nothing is pressed.
    const Case cases[] = {
        {{{"Cancel", S::Cancel}, {"Save", S::Default}}, nullptr, "Save"},
        {{{"Save", S::Default}, {"Cancel", S::Cancel}, {"Delete", S::Destructive}}, nullptr, "Save"},
        {{{"Keep", S::Default}, {"Save", S::Default}}, "Save", "Save"},
        {{{"Keep", S::Default}, {"Save", S::Default}}, nullptr, nullptr},
        {{{"Cancel", S::Cancel}, {"Delete", S::Destructive}}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        std::string pressed, typed;
        auto alert =
            AlertController::alertControllerWithTitle("Name", std::nullopt, AlertController::Style::Alert);
        alert->addTextFieldWithConfigurationHandler();
        for (const auto& [title, style] : c.actions) {
            // The alert is captured by value so the handler can read its field; `pressed` and
            // `typed` are captured by reference and are fresh for each case.
            auto action = AlertAction::actionWithTitle(title, style, [&, alert](AlertAction& a) {
                pressed = a.title();
                typed = alert->textFields().front()->text().toStdString();
            });
            alert->addAction(action);
            // Only the action whose title equals `preferred` is made preferred; with nullptr none
            // is.
            if (c.preferred && std::string(c.preferred) == title) alert->setPreferredAction(action);
        }
        root->present(alert, true);
        QLineEdit* field = alert->textFields().front();
        // The text is typed before Return, so `typed` equals "Warm-up" only if the pressed handler
        // runs after the typing.
        QTest::keyClicks(field, "Warm-up");
        QTest::keyClick(field, Qt::Key_Return);
        // The label names the case by its first action and its preferred title, so a failure shows
        // which case broke.
        const std::string label = c.actions.front().first + std::string(" first, preferred ") +
                                  (c.preferred ? c.preferred : "none");
        if (c.pressed) {
            EXPECT_EQ(pressed, c.pressed) << label;
            EXPECT_EQ(typed, "Warm-up") << label;
            EXPECT_EQ(root->presentedViewController(), nullptr) << label;
        } else {
            EXPECT_EQ(pressed, "") << label;
            EXPECT_EQ(root->presentedViewController(), alert) << label;
            // The alert is dismissed without animation, so the next case presents from a root with
            // nothing on top.
            root->dismiss(false);
        }
    }
}

TEST_F(AlertTest, HandlerMayPresentTheNextAlert) {
    auto first =
        AlertController::alertControllerWithTitle("One", std::nullopt, AlertController::Style::ActionSheet);
    auto second =
        AlertController::alertControllerWithTitle("Two", std::nullopt, AlertController::Style::Alert);
    second->addAction(AlertAction::actionWithTitle("OK", AlertAction::Style::Default));
    // The handler presents the second alert from the root while the first is being answered;
    // topAlert must then return the second alert, so dismissing the first must not remove it.
    first->addAction(AlertAction::actionWithTitle("Next", AlertAction::Style::Default,
                                                  [&](AlertAction&) { root->present(second, true); }));
    root->present(first, true);
    ASSERT_TRUE(uitest::tapAlertAction("Next", window.get()));
    EXPECT_EQ(uitest::topAlert(window.get()), second);
}

}  // namespace
}  // namespace tickora
