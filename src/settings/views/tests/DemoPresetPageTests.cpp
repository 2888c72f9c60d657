// The demo presets page: the button starts both demo installs and says
// "All Done" at once, also when nothing can be downloaded; the page is reached
// from the preferences page.
#include <QPushButton>

#include "SettingsViewsFixture.h"
#include "app/navigation/ScreenRegistry.h"
#include "app/shell/MakerWebsite.h"
#include "exchange/import/ImportQueue.h"
#include "settings/AppIconService.h"
#include "settings/views/DemoPresetSettingsView.h"
#include "settings/views/SettingsScreens.h"

namespace tickora::settingsviewstest {
namespace {

class DemoPresetPageTest : public SettingsViewsFixture {};

// Each tap, the first as well as the second, calls both port functions once and shows the alert
// with a single OK button; a repeat tap is not blocked.
TEST_F(DemoPresetPageTest, TheButtonStartsBothInstallsAndSaysAllDoneAtOnce) {
    int presets = 0, playlists = 0;
    // The model's Port gets two counting callbacks, so the test can see each install start.
    auto model = std::make_shared<DemoPresetSettingsModel>(
        DemoPresetSettingsModel::Port{[&] { ++presets; }, [&] { ++playlists; }});
    auto* view = new DemoPresetSettingsView(model);
    auto page = std::make_shared<HostingController>(view);
    page->setTitle(DemoPresetSettingsModel::kTitle);
    showPushed(page, {480, 400});
    for (int tap = 1; tap <= 2; ++tap) {
        ASSERT_TRUE(uitest::tap(view->reinstallButton()));
        queue->runPending();
        EXPECT_EQ(presets, tap);
        EXPECT_EQ(playlists, tap);
        EXPECT_EQ(uitest::labelText(window.get(), "alertTitle"), "All Done");
        EXPECT_EQ(uitest::alertButtonTitles(window.get()), std::vector<std::string>{"OK"});
        if (tap == 1) screenshot(window.get(), "settings_demo_presets_done.png");
        ASSERT_TRUE(uitest::tapAlertAction("OK", window.get()));
        queue->runPending();
        // Tapping OK clears the model's alert, so the next tap can raise a fresh one.
        EXPECT_FALSE(model->alert().has_value());
    }
}

// Offline (no website configured): the real import queue fetches nothing, the
// installed version stays, and the page still says "All Done".
TEST_F(DemoPresetPageTest, OfflineThePageStillSaysAllDoneAndNothingChanges) {
    // With no site root, the import queue has nowhere to fetch from.
    MakerWebsite::setSiteRootForTesting(std::nullopt);
    // Version 3 is recorded as installed; it must still read 3 after the tap.
    defaults().setInteger(3, kLatestDemoVersionInstalledKey);
    auto page = DemoPresetSettingsView::makeController();
    showPushed(page, {480, 400});
    EXPECT_EQ(page->title(), "Demos");
    auto* button = page->view()->findChild<QPushButton*>("reinstallDemoPresetsButton");
    ASSERT_NE(button, nullptr);
    expectInsideWithoutOverlap(page->view(), {button});
    // Centred in its row.
    QWidget* row = button->parentWidget();
    // The button's centre must lie within one pixel of the row's middle, which allows for the
    // integer halving.
    EXPECT_LE(std::abs(button->geometry().center().x() - row->width() / 2), 1);
    screenshot(window.get(), "settings_demo_presets_page.png");
    ASSERT_TRUE(uitest::tap(button));
    queue->runPending();
    EXPECT_EQ(uitest::labelText(window.get(), "alertTitle"), "All Done");
    EXPECT_EQ(ImportQueue::latestDemoVersionInstalled(), 3);
    ASSERT_TRUE(uitest::tapAlertAction("OK", window.get()));
    // Restores the site root so that later tests do not run offline.
    MakerWebsite::resetSiteRootForTesting();
}

TEST_F(DemoPresetPageTest, ThePreferencesPageAndTheRegistryReachThePage) {
    // Starting from an empty registry, install() must register the demo screen, and that screen
    // builds a controller titled "Demos".
    ScreenRegistry::resetForTesting();
    settingsscreens::install();
    EXPECT_EQ(ScreenRegistry::makeScreen(screens::kDemoPresetSettings)->title(), "Demos");
    auto* stack = showPreferences();
    ASSERT_NE(stack, nullptr);
    // Tapping this preferences row pushes the demo page onto the preferences stack.
    ASSERT_TRUE(uitest::tapControl(window.get(), "Demo Preset settings"));
    queue->runPending();
    EXPECT_EQ(stack->topViewController()->title(), "Demos");
    // Clears the registry and the shared icon application afterwards so they do not carry into
    // later tests.
    ScreenRegistry::resetForTesting();
    AlternateIconApplication::installShared(nullptr);
}

}  // namespace
}  // namespace tickora::settingsviewstest
