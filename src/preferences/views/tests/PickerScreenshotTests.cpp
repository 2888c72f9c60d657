// A small tempo settings screen — navigation bar with a menu button, two pickers in
// sections of their own with their explanations, and a labelled picker with a
// symbol — bound to the settings object and written to a PNG for a person to see.
#include <gtest/gtest.h>

#include <QImage>

#include "PickerFixture.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Form.h"
#include "platform/ui/HostingController.h"
#include "platform/ui/Menu.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "preferences/views/ReusablePickerInSectionView.h"
#include "preferences/views/ReusablePickerView.h"

namespace tickora {
namespace {

using PickerScreenshotTest = PickerFixture;

TEST_F(PickerScreenshotTest, TempoSettingsScreenIsWrittenAsPng) {
    Preferences& prefs = Preferences::shared();
    prefs.defaultTempoNudgeHold = DefaultTempoNudgeHold::nearest10;
    auto* form = new Form();
    ReusablePickerInSectionView("Tap", prefs.defaultTempoNudge.binding(), allCases<DefaultTempoNudge>(),
                                DefaultPickerStyle())
        .body(*form)
        ->observe(prefs);
    ReusablePickerInSectionView("Tap and Hold", prefs.defaultTempoNudgeHold.binding(),
                                allCases<DefaultTempoNudgeHold>(), DefaultPickerStyle())
        .body(*form)
        ->observe(prefs);
    FormSection* display = form->addSection();
    display->setHeader("Display");
    ReusablePickerView("Pendulum", "metronome", prefs.pendulumType.binding(), allCases<PendulumType>(),
                       DefaultPickerStyle())
        .body(*display)
        ->observe(prefs);

    auto screen = std::make_shared<HostingController>(form);
    screen->setTitle("Tempo");
    auto reset = MenuAction::actionWithTitle("Reset to Defaults", "arrow.clockwise", [&](MenuAction&) {
        prefs.defaultTempoNudge = DefaultTempoNudge::classical;
    });
    auto more = BarButtonItem::withMenu("More", "ellipsis.circle", Menu::menuWithTitle("", {reset}));
    more->setIdentifier("moreButton");
    screen->navigationItem().setRightBarButtonItem(more);
    Window window;
    window.resize(480, 520);
    window.setRootViewController(std::make_shared<NavigationController>(screen));
    window.makeKeyAndVisible();

    ASSERT_TRUE(uitest::tapControl(&window, "Tap"));
    ASSERT_TRUE(uitest::chooseMenuItem("5 bpm"));
    queue->runPending();
    EXPECT_EQ(prefs.defaultTempoNudge(), DefaultTempoNudge{5});
    ASSERT_NE(uitest::findControl(&window, "moreButton"), nullptr);
    EXPECT_EQ(uitest::labelText(&window, "navigationTitle"), "Tempo");

    const std::string path = uitest::screenshotPath("preferences_views_tempo_settings.png");
    ASSERT_TRUE(uitest::saveScreenshot(&window, path));
    QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size() / image.devicePixelRatio(), QSize(480, 520));

    // The open menu is a window of its own, so it gets a picture of its own.
    ASSERT_TRUE(uitest::tapControl(&window, "Tap and Hold"));
    QMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(uitest::saveScreenshot(menu, uitest::screenshotPath("preferences_views_tempo_menu.png")));
    menu->close();
}

}  // namespace
}  // namespace tickora
