// The line panels as a user reaches them on the launched main screen at
// 1280 × 800: each rhythm-line panel opens from the main screen's line actions
// over a dimming cover whose holes show the main screen undimmed where the
// panel works, with its body on the screen and Escape as its Cancel; the paste
// chooser and the mixer's delay and marker pickers open as sheets. Each is
// saved as a screenshot.
#include <gtest/gtest.h>

#include <QApplication>

#include "AppTestSupport.h"
#include "app/LaunchServices.h"
#include "app/MainScreenLaunch.h"
#include "main/screen/MainScreenSounds.h"
#include "main/screen/MainScreenViewController.h"
#include "main/screen/MetronomeView.h"
#include "main/state/AppData.h"
#include "main/state/AppDataServices.h"
#include "main/state/MainLineModels.h"
#include "main/state/MainScreenServices.h"
#include "main/state/MainViewController.h"
#include "main/state/TKState.h"
#include "platform/DevLog.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "rhythm/lines/views/LinePanelViewController.h"
#include "rhythm/lines/views/PasteAttributesTableViewController.h"
#include "rhythm/tools/views/DelayAndMarkerPickers.h"
#include "sounds/SoundsDefaults.h"
#include "store/Metronome.h"
#include "store/Preset.h"

namespace tickora {
namespace {

// Fixture giving each test a freshly launched main screen whose files live in a temporary root and
// whose timed work runs only when the test advances the manual queue; before any test runs, both
// rhythms are given notes, a second sticking line, accents and swing, so that every line panel has
// something to act on.
class LinePanelsScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        apptest::delegateTestApplication();
        queue = ManualMainQueue::install();
        // The root points at the temporary directory before the launch, so anything written lands
        // there; TearDown clears it again.
        Paths::setRootForTesting(dir.path());
        // Shared singletons are reset before launching as well as after, so state left by an
        // earlier test in the process cannot reach this screen.
        resetShared();
        LaunchSettings settings;
        settings.readyAudio = false;
        launched =
            launchApplication([this](ApplicationServices& s) { return launch.makeMainScreen(s); }, settings);
        // The window size is fixed because the first test probes the pixel at (5, 795), which lies
        // near the bottom-left corner only at this size.
        launched->window->resize(1280, 800);
        settle();
        // Advancing the manual queue by one second lets work the launch scheduled for later
        // actually run.
        queue->advance(1.0);
        // Both rhythms with notes, sounds on both sticking lines and accents.
        auto preset = AppData::data().currentlyLoadedPreset();
        Metronome& met0 = *preset->met0();
        // Rudiment A sounds 1, 2, 1, 2; rudiment B has 3 on the first and third steps and nothing
        // on the others; the single accent falls on step one of four.
        met0.setCustomRudimentA(Value(Array{Value(1), Value(2), Value(1), Value(2)}));
        met0.setCustomRudimentB(Value(Array{Value(3), Value(), Value(3), Value()}));
        met0.setCustomAccents(Value(Array{Value(1), Value(0), Value(0), Value(0)}));
        met0.setSwingValueValue(0.33f);
        // The second rhythm takes the first one's attributes, so both rhythms carry the same
        // notes.
        Metronome::copyMetronomeAttributesFromMetronome(met0, *preset->met1(), {});
        // This notification makes the app rebuild its metronomes from the edited preset; the
        // settle, advance and settle that follow let that rebuild and anything it schedules
        // finish.
        NotificationCenter::defaultCenter().post(kMetronomesNeedReInitializing, &AppData::data());
        settle();
        queue->advance(1.0);
        settle();
    }
    void TearDown() override {
        // The launched application is destroyed first, and its posted deletions are drained,
        // before the shared state it used is reset.
        launched.reset();
        settle();
        resetShared();
        sounds::setSoundsDefaults(nullptr);
        Paths::setRootForTesting({});
    }
    static void resetShared() {
        TKState::resetForTesting();
        AppData::resetForTesting();
        AppDataServices::resetForTesting();
        MainScreenServices::resetForTesting();
        apptest::resetLaunchShared();
    }
    void settle() {
        // One pass can post further events or queue more tasks, so four rounds of draining both
        // the manual queue and Qt's posted events are run.
        for (int i = 0; i < 4; ++i) {
            apptest::settleQueues(*queue);
            QCoreApplication::sendPostedEvents();
        }
    }
    MainScreenViewController& screen() {
        // The cast relies on the root view controller being the main screen that makeMainScreen
        // built.
        return static_cast<MainScreenViewController&>(*launched->window->rootViewController());
    }
    MainLineModels& lines() { return launch.model().lines(); }
    QWidget* window() { return launched->window.get(); }
    // Settling first lets the presentation finish; the result is null when the top presented
    // controller is not a line panel, which callers assert against.
    std::shared_ptr<LinePanelViewController> openPanel() {
        settle();
        return std::dynamic_pointer_cast<LinePanelViewController>(
            uitest::topPresented(launched->window.get()));
    }
    // The screenshot of the window, saved under `name`.
    QImage shoot(const std::string& name) {
        const QImage shot = window()->grab().toImage();
        shot.save(QString::fromStdString(uitest::screenshotPath(name)));
        return shot;
    }

    DevLogCapture quiet;
    TemporaryDirectory dir;
    std::shared_ptr<ManualMainQueue> queue;
    MainScreenLaunch launch;
    std::unique_ptr<LaunchedApplication> launched;
};

TEST_F(LinePanelsScreenTest, EachLinePanelOpensOverTheDimmedScreenWithHolesWhereItWorks) {
    // This image is taken once, before any panel opens; each case closes its panel with Escape, so
    // every comparison uses the same undimmed screen.
    const QImage before = window()->grab().toImage();
    struct Case {
        const char* file;
        std::function<void()> open;
        // The transpose panel must show at least two holes; the other panels need one.
        std::size_t minimumHoles;
        int minimumWidth;
    };
    const Case cases[] = {
        {"line_panel_random_mute.png", [this] { lines().menuActions().randomMutingTouchedForMet(0); }, 1,
         240},
        {"line_panel_transpose.png", [this] { lines().menuActions().transposeOrSwapTouchedForMet(0); }, 2,
         240},
        {"line_panel_shift_randomize.png",
         [this] { lines().menuActions().displaceOrShuffleTouchedForMet(0); }, 1, 240},
        {"line_panel_swing.png", [this] { lines().menuActions().swingTouchedForMet(0); }, 1, 240},
    };
    for (const Case& c : cases) {
        c.open();
        auto panel = openPanel();
        ASSERT_TRUE(panel) << c.file;
        const QImage shot = shoot(c.file);
        const auto& holes = panel->holedView()->holes();
        ASSERT_GE(holes.size(), c.minimumHoles) << c.file;
        // The panel's body lies inside the window, at least as wide as the panel asks.
        QWidget* body = panel->mainStackView();
        const QRect bodyRect(body->mapTo(window(), QPoint(0, 0)), body->size());
        EXPECT_TRUE(window()->rect().contains(bodyRect)) << c.file;
        EXPECT_GE(bodyRect.width(), c.minimumWidth) << c.file;
        // Through a hole the screen is as it was; elsewhere it is dimmed.
        const QPoint inHole = panel->holedView()->mapTo(window(), holes.front().rect.center().toPoint());
        // The hole must lie outside the panel body, otherwise the pixel comparison below would hit
        // the panel instead of the screen.
        EXPECT_FALSE(bodyRect.contains(inHole)) << c.file;
        EXPECT_EQ(shot.pixel(inHole), before.pixel(inHole)) << c.file;
        // The bottom-left probe lies under the cover, so dimming must change it.
        EXPECT_NE(shot.pixel(QPoint(5, 795)), before.pixel(QPoint(5, 795))) << c.file;
        // Escape is the panel's Cancel: the main screen closes it.
        uitest::pressEscape(launched->window.get());
        settle();
        EXPECT_FALSE(uitest::topPresented(launched->window.get())) << c.file;
    }
}

TEST_F(LinePanelsScreenTest, TheRandomMutingEntryOfTheRhythmMenuOpensItsPanel) {
    // The menu for the first rhythm is used; choose returns false when no entry has that title.
    const MenuDescription menu = screen().model().menus().menus().sequencerMenu(0);
    ASSERT_TRUE(menu.choose("Random Muting"));
    auto panel = openPanel();
    ASSERT_TRUE(panel);
    // A panel opened on these notes shows muting as off.
    EXPECT_EQ(uitest::labelText(panel->view(), "muteTypeButton"), "Muting OFF");
}

TEST_F(LinePanelsScreenTest, ThePasteChooserAndTheMixersPickersOpenAsSheets) {
    UserDefaults::standardUserDefaults().setBool(true, PasteAttributesModel::kTipItem);
    lines().paste().showPasteAttributesWithSource(0, 1, false);
    settle();
    auto host = std::dynamic_pointer_cast<NavigationController>(uitest::topPresented(launched->window.get()));
    ASSERT_TRUE(host);
    auto chooser = std::dynamic_pointer_cast<PasteAttributesTableViewController>(host->topViewController());
    ASSERT_TRUE(chooser);
    // The chooser is hosted in a navigation sheet of 320 × 480.
    EXPECT_EQ(host->preferredContentSize(), QSize(320, 480));
    EXPECT_TRUE(chooser->model().destinationSectionFixed());
    // The instruction begins with an up arrow, then a line break, then the prompt.
    EXPECT_EQ(chooser->instructionLabel()->text().toStdString(), "\u2191\nSelect source Rhythm");
    shoot("paste_attributes.png");
    host->dismiss(false);
    settle();

    // The delay picker hands its choice to the preset as it closes.
    AppData::data().currentlyLoadedPreset()->updateDelayAmountToType(1);
    screen().sounds()->delayAmountButtonTouched();
    settle();
    auto delayHost =
        std::dynamic_pointer_cast<NavigationController>(uitest::topPresented(launched->window.get()));
    ASSERT_TRUE(delayHost);
    auto delay = std::dynamic_pointer_cast<HostingController>(delayHost->topViewController());
    ASSERT_TRUE(delay);
    auto* delayView = static_cast<DelayPickerView*>(delay->rootView());
    EXPECT_EQ(delayView->picker()->selectedRowInComponent(0), 1);
    shoot("delay_picker_on_main_screen.png");
    // Only the view model changes here; the check after closing shows that dismissing the sheet
    // writes the choice back to the preset.
    delayView->viewModel().divisionType = 0;
    launched->window->rootViewController()->dismiss(false);
    settle();
    EXPECT_EQ(AppData::data().currentlyLoadedPreset()->delayAmountType(), 0);

    screen().sounds()->markerPositionButtonTouched();
    settle();
    auto markerHost =
        std::dynamic_pointer_cast<NavigationController>(uitest::topPresented(launched->window.get()));
    ASSERT_TRUE(markerHost);
    // The title is what tells the marker picker apart, since only its host controller is checked.
    EXPECT_EQ(markerHost->topViewController()->title(), "Marker Position");
    shoot("marker_picker_on_main_screen.png");
}

}  // namespace
}  // namespace tickora
