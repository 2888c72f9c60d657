// The keypad (portrait and landscape), the mixer fader, the popover menu's
// sheet and glyph picker, the wheels, the search bar and the help banner,
// rendered offscreen to PNGs for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>

#include "platform/DispatchQueue.h"
#include "platform/assets/Assets.h"
#include "platform/ui/HostingController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "ui/controls/FaderVolumeControl.h"
#include "ui/controls/HostedPicker.h"
#include "ui/controls/NumberPickerView.h"
#include "ui/controls/NumberWheels.h"
#include "ui/controls/PopoverMenu.h"
#include "ui/controls/ProgressDisplays.h"
#include "ui/controls/TKSearchBar.h"
#include "ui/controls/TimePickers.h"

namespace tickora {
namespace {

// Gives the widget an opaque dark fill with light text. Without autoFillBackground, Qt would not
// paint the palette's Window colour.
void darken(QWidget& widget) {
    widget.setAutoFillBackground(true);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, QColor("#16181b"));
    palette.setColor(QPalette::WindowText, QColor("#e6e8eb"));
    widget.setPalette(palette);
}

// Each orientation gets a fresh keypad on "120" with no completion, rendered at 390 by 700 and at
// 900 by 400.
TEST(PickersScreenshotTest, KeypadInPortraitAndLandscape) {
    uitest::ensureApplication();
    for (auto [name, size] : {std::pair{"portrait", QSize(390, 700)}, {"landscape", QSize(900, 400)}}) {
        NumberPickerView keypad("120", {});
        darken(keypad);
        keypad.resize(size);
        keypad.show();
        // Pending events are processed so that layout and painting have run before the grab.
        QApplication::processEvents();
        ASSERT_TRUE(uitest::saveScreenshot(
            &keypad, uitest::screenshotPath(std::string("ui_controls_keypad_") + name + ".png")));
        // Sampled keys, including Delete and Done, must lie inside the view and clear of the
        // display.
        for (std::int64_t value :
             std::vector<std::int64_t>{1, 3, 7, 9, NumberKeypad::kDelete, NumberKeypad::kDone}) {
            EXPECT_TRUE(keypad.rect().contains(keypad.key(value)->geometry())) << name << " " << value;
            EXPECT_FALSE(keypad.key(value)->geometry().intersects(keypad.display()->geometry())) << name;
        }
        // The display itself must also fit inside the keypad.
        EXPECT_TRUE(keypad.rect().contains(keypad.display()->geometry())) << name;
    }
}

TEST(PickersScreenshotTest, MixerFadersAtRestDraggedAndUnderMixerLock) {
    uitest::ensureApplication();
    // The manual queue lets the faders' timed work be moved on by hand; 0.2 s is advanced before
    // the grab.
    auto queue = ManualMainQueue::install();
    QWidget mixer;
    darken(mixer);
    auto* row = new QHBoxLayout(&mixer);
    const QFont titleFont = assets::font("M+ 2p", 12);
    // Each channel gives a top title, a bottom title and a starting volume, from 100 down to 0.
    const std::vector<std::tuple<std::string, std::string, int>> channels = {{"MAIN", "Master", 80},
                                                                             {"R1", "Accent", 100},
                                                                             {"R1", "Click", 55},
                                                                             {"SW", "Swing", 33},
                                                                             {"DL", "Delay", 0}};
    std::vector<FaderVolumeControl*> faders;
    for (const auto& [top, bottom, volume] : channels) {
        auto* fader = new FaderVolumeControl(&mixer);
        fader->setFixedSize(48, 300);
        fader->topTitle(top, &titleFont, bottom, true);
        fader->faderLabelColor(QColor("#2b2e33"));
        fader->faderStripColor(QColor("#1d1f22"));
        fader->setInitialVolume(volume);
        row->addWidget(fader);
        faders.push_back(fader);
    }
    // Faders 2 to 4 show the other states: active colours, mixer lock, and mixer lock with its
    // volume applied.
    faders[2]->useActiveColors(true);
    faders[3]->setLocalMixerLockState(true);
    faders[4]->setLocalMixerLockState(true);
    faders[4]->mixerLockVolWasApplied();
    mixer.show();
    queue->advance(0.2);
    QApplication::processEvents();
    ASSERT_TRUE(uitest::saveScreenshot(&mixer, uitest::screenshotPath("ui_controls_mixer_faders.png")));
    // For every fader, the knob stays inside the widget and the top title stays off the track.
    for (auto* fader : faders) {
        EXPECT_TRUE(fader->rect().contains(fader->knobRect().toRect()));
        EXPECT_FALSE(fader->titleLabelTop()->geometry().intersects(fader->trackRect().toRect()));
    }
}

TEST(PickersScreenshotTest, PopoverSheetGlyphPickerWheelsSearchAndBanner) {
    uitest::ensureApplication();
    auto queue = ManualMainQueue::install();
    auto screen = std::make_shared<ViewController>();
    Window window;
    window.resize(700, 500);
    window.setRootViewController(screen);
    window.makeKeyAndVisible();
    auto* sender = new QPushButton("Note value", screen->view());
    sender->setGeometry(40, 40, 120, 32);
    sender->show();
    // Style 0 from a sender opens an action sheet. The queue is drained before the grab, and the
    // sheet is then closed through its cancel action.
    MyPopoverMenu::showForSenderWithCalledFromVC(*screen, sender, 0,
                                                 {"Quarter note", "Eighth note", "Dotted eighth"}, {});
    queue->runPending();
    QApplication::processEvents();
    ASSERT_TRUE(uitest::saveScreenshot(&window, uitest::screenshotPath("ui_controls_popover_sheet.png")));
    ASSERT_TRUE(uitest::tapAlertAction("cancel", &window));
    queue->runPending();

    // Style 1 from a sender shows the glyph picker. Here it ends up presented on the screen, which
    // the assertion checks, and it is dismissed without animation.
    MyPopoverMenu::showForSenderWithCalledFromVC(*screen, sender, 1, {"q", "e", "s", "h", "w", "Q", "E"}, {});
    queue->runPending();
    QApplication::processEvents();
    ASSERT_TRUE(uitest::saveScreenshot(&window, uitest::screenshotPath("ui_controls_popover_glyphs.png")));
    ASSERT_NE(screen->presentedViewController(), nullptr);
    screen->dismiss(false);
    queue->runPending();

    QWidget panel;
    darken(panel);
    auto* column = new QVBoxLayout(&panel);
    // Two search bars on constant bindings show both looks: one with text while loading, one empty
    // and idle.
    std::string query = "Clocks";
    bool loading = true;
    column->addWidget(new TKSearchBar(Binding<std::string>::constant(query), Binding<bool>::constant(loading),
                                      "Song title", {}));
    column->addWidget(new TKSearchBar(Binding<std::string>::constant(""), Binding<bool>::constant(false),
                                      "Song title", {}));
    std::int64_t hours = 1, minutes = 25, seconds = 30;
    auto bind = [](std::int64_t& value) {
        return Binding<std::int64_t>([&value] { return value; },
                                     [&value](const std::int64_t& v) { value = v; });
    };
    // The timer picker is capped at 31600 s, so its hours end at 8, and it starts at 1:25:30.
    column->addWidget(new HoursMinsSecsPicker(31600, std::string("TIMER"), std::string("Up to 8 hours"), {},
                                              bind(hours), bind(minutes), bind(seconds)));
    PickerViewControllerInterface factory;
    // The reps wheel starts at 4 and reports to no action.
    auto repeats = factory.makePickerViewControllerWithAction({}, "Reps", 4);
    column->addWidget(repeats->view());
    column->addWidget(
        new TopOfTableHelpView("Learn About Presets", std::string("Save tempo, rhythm and sounds.")));
    panel.resize(420, 640);
    panel.show();
    QApplication::processEvents();
    ASSERT_TRUE(uitest::saveScreenshot(&panel, uitest::screenshotPath("ui_controls_pickers_and_search.png")));
}

}  // namespace
}  // namespace tickora
