// The importer's progress display and summary alert on a real window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include "exchange/import/ImportServices.h"
#include "exchange/import/views/ImportServicesInstall.h"
#include "platform/DispatchQueue.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/HUD.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "ui/controls/ProgressDisplays.h"

namespace tickora::testing {
namespace {

// Sets up a real key window with a plain root controller and a manual main queue, resets the
// global HUD's window, and installs the services under test. TearDown clears the services before
// the window goes.
class ImportServicesOnScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        queue = ManualMainQueue::install();
        GlobalProgressHUD::setWindow(nullptr);
        window = std::make_unique<Window>();
        window->resize(760, 560);
        window->setRootViewController(std::make_shared<ViewController>());
        window->makeKeyAndVisible();
        installImportServices();
    }
    void TearDown() override {
        ImportServices::install({});
        GlobalProgressHUD::dismissGlobalHUD();
        window.reset();
        settle();
    }
    // Four rounds of posted events, deferred deletes and queued main-queue work let a presentation
    // or deletion that one round starts finish in a later round.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            queue->runPending();
        }
    }
    std::shared_ptr<ManualMainQueue> queue;
    std::unique_ptr<Window> window;
};

TEST_F(ImportServicesOnScreenTest, ProgressShowsOnTheWindowAndTheSummaryKeepsItsButtonOrder) {
    const ImportServices& services = ImportServices::current();
    // The HUD is shown at 0.0 and then updated with another title and 0.4; the display must carry
    // the update.
    services.showProgress("Importing Presets", 0.0f);
    services.updateProgress("Importing Practice Events", 0.4f);
    settle();
    HUD* hud = HUD::HUDForView(window.get());
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->mode(), HUD::Mode::Determinate);
    EXPECT_EQ(hud->labelText(), "Importing Practice Events");
    EXPECT_FLOAT_EQ(static_cast<float>(hud->progress()), 0.4f);
    EXPECT_TRUE(window->rect().contains(hud->geometry())) << "the display sits inside the window";
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("ImportProgress.png")));
    services.dismissProgress();
    settle();
    // After dismissal, no HUD is left on the window.
    EXPECT_EQ(HUD::HUDForView(window.get()), nullptr);

    int viewed = 0;
    services.showAlert({"Import Complete",
                        "\n3 New Presets Imported\n2 Presets Updated\n",
                        {{"View Imported Presets", [&] { ++viewed; }}, {"Close", {}}}});
    settle();
    auto alert = uitest::topAlert(window.get());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Import Complete");
    EXPECT_EQ(uitest::alertButtonTitles(window.get()),
              (std::vector<std::string>{"View Imported Presets", "Close"}));
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("ImportComplete.png")));
    ASSERT_TRUE(uitest::tapAlertAction("View Imported Presets", window.get()));
    settle();
    EXPECT_EQ(viewed, 1);
    EXPECT_FALSE(uitest::topAlert(window.get()));
}

}  // namespace
}  // namespace tickora::testing
