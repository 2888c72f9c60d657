// Alerts keep their buttons in the given order and run a chosen handler once.
#include <gtest/gtest.h>

#include "platform/DispatchQueue.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

class AlertTest : public ::testing::Test {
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
    std::shared_ptr<ManualMainQueue> queue;
    std::shared_ptr<ViewController> root;
    std::unique_ptr<Window> window;
};

TEST_F(AlertTest, ButtonsInTheOrderGivenAndTheChosenHandlerRunsOnce) {
    std::vector<std::string> ran;
    auto alert = AlertController::alertControllerWithTitle("Delete preset?", "This cannot be undone.",
                                                           AlertController::Style::Alert);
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

    ASSERT_TRUE(uitest::tapAlertAction("Keep", window.get()));
    EXPECT_EQ(ran, std::vector<std::string>{"Keep"});
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_FALSE(uitest::tapAlertAction("Keep", window.get())) << "the alert is gone";
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(AlertTest, TwoButtonsSideBySideAndEscapeRunsCancel) {
    int cancelled = 0;
    auto alert =
        AlertController::alertControllerWithTitle("Stop?", std::nullopt, AlertController::Style::Alert);
    alert->addAction(AlertAction::actionWithTitle("Stop", AlertAction::Style::Default));
    alert->addAction(AlertAction::actionWithTitle("Cancel", AlertAction::Style::Cancel,
                                                  [&](AlertAction&) { ++cancelled; }));
    root->present(alert, true);
    EXPECT_EQ(alert->actions()[0]->button()->y(), alert->actions()[1]->button()->y());
    EXPECT_LT(alert->actions()[0]->button()->x(), alert->actions()[1]->button()->x());
    uitest::pressEscape(window.get());
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(AlertTest, DisabledActionAndTextFields) {
    std::string typed;
    auto alert =
        AlertController::alertControllerWithTitle("Rename", std::nullopt, AlertController::Style::Alert);
    alert->addTextFieldWithConfigurationHandler([](QLineEdit* field) { field->setPlaceholderText("Name"); });
    auto save = AlertAction::actionWithTitle("Save", AlertAction::Style::Default, [&](AlertAction&) {
        typed = alert->textFields().front()->text().toStdString();
    });
    save->setEnabled(false);
    alert->addAction(save);
    root->present(alert, true);
    ASSERT_EQ(alert->textFields().size(), 1u);
    EXPECT_EQ(alert->textFields().front()->placeholderText(), "Name");

    EXPECT_FALSE(uitest::tapAlertAction("Save", window.get()));
    EXPECT_EQ(root->presentedViewController(), alert) << "a disabled action does nothing";
    uitest::pressEscape(window.get());
    EXPECT_EQ(root->presentedViewController(), alert) << "no cancel action: the alert stays";

    alert->textFields().front()->setText("Warm-up");
    save->setEnabled(true);
    EXPECT_TRUE(uitest::tapAlertAction("Save", window.get()));
    EXPECT_EQ(typed, "Warm-up");
}

TEST_F(AlertTest, HandlerMayPresentTheNextAlert) {
    auto first =
        AlertController::alertControllerWithTitle("One", std::nullopt, AlertController::Style::ActionSheet);
    auto second =
        AlertController::alertControllerWithTitle("Two", std::nullopt, AlertController::Style::Alert);
    second->addAction(AlertAction::actionWithTitle("OK", AlertAction::Style::Default));
    first->addAction(AlertAction::actionWithTitle("Next", AlertAction::Style::Default,
                                                  [&](AlertAction&) { root->present(second, true); }));
    root->present(first, true);
    ASSERT_TRUE(uitest::tapAlertAction("Next", window.get()));
    EXPECT_EQ(uitest::topAlert(window.get()), second);
}

}  // namespace
}  // namespace tickora
