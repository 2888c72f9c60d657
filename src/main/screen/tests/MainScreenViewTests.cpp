// The main screen's widget, offscreen: screenshots of the tall and wide layouts
// at 1280×800 and 800×1280 with the default preset loaded, the places of the
// tempo control, the play button and the two rhythm lines asserted, and the
// keys and the play button reaching the transport.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "AppDataFixture.h"
#include "PaintRecorder.h"
#include "engine/views/BigNumbersDisplayView.h"
#include "main/screen/LEDdisplay.h"
#include "main/screen/MainScreenDisplays.h"
#include "main/screen/MainScreenKeyFilter.h"
#include "main/screen/MainScreenSounds.h"
#include "main/screen/MainScreenViewController.h"
#include "main/screen/MetronomeView.h"
#include "main/screen/PendulumAndProgressViews.h"
#include "main/screen/RatesDisplayView.h"
#include "main/state/MainViewProperties.h"
#include "main/state/TKState.h"
#include "main/state/tests/RecordingMainPorts.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "rhythm/lines/views/RhythmDisplayView.h"
#include "ui/TKStyledCustomViews/StartStopButtonView.h"
#include "ui/controls/BigNumbers.h"
#include "ui/controls/TempoControl.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora {
namespace {

using testing::AppDataFixture;

// Counts what the screen asks of the transport.
struct CountingTransport : RecordingMainScreenTransport {
    int toggles = 0;
    std::vector<std::int64_t> functions;
    bool playing = false;
    void toggleStartStop() override {
        ++toggles;
        playing = !playing;
        TKState::setIsPlayingTo(playing);
    }
    void executeFunction(std::int64_t action) override {
        functions.push_back(action);
        if (action == 1) toggleStartStop();
    }
    bool engineIsPlaying() const override { return playing; }
};

class MainScreenViewTest : public AppDataFixture {
  protected:
    void SetUp() override {
        AppDataFixture::SetUp();
        uitest::ensureApplication();
        ASSERT_TRUE(assets::registerApplicationFonts());
        MainScreenServices::resetForTesting();
        TKState::resetForTesting();
        screen = std::make_shared<MainScreenViewController>();
        screen->setTransport(&transport);
    }
    void TearDown() override {
        window.reset();
        screen.reset();
        DeviceInfo::setIdiom(DeviceInfo::Idiom::Tablet);
        MainScreenServices::resetForTesting();
        AppDataFixture::TearDown();
    }

    // Shows the screen in a window of this size, as the launch does, and lets
    // the first layout and the cover's fade run.
    void show(int width, int height) {
        window = std::make_unique<Window>();
        window->resize(width, height);
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        screen->model().navigation().appDidFinishLaunchingWithShortCutItem(std::nullopt, true);
        settle();
        mainQueue->advance(1.0);
        settle();
        // The default preset's rhythm 2 is empty, so it hides; the layouts are
        // checked with both rhythms, as after the user shows rhythm 2.
        screen->model().menus().menus().showSeq2Pushed();
        settle();
    }

    QRect inWindow(QWidget* widget) const {
        return QRect(widget->mapTo(window.get(), QPoint(0, 0)), widget->size());
    }

    // The four areas a user must see: each inside the window and the sequencer
    // page, none over another, none too small to use.
    void expectPlayableLayout(const std::string& shot) {
        ASSERT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath(shot)));
        const QRect windowRect = window->rect();
        const QRect page = inWindow(screen->sequencerView());
        std::vector<std::pair<std::string, QWidget*>> areas = {
            {"tempo control", screen->tempoControl()},
            {"play button", screen->startStopButtonView()},
            {"rhythm 1", screen->rhythmDisplay(0)},
            {"rhythm 2", screen->rhythmDisplay(1)},
        };
        // The mixer shows unless switched off, and is one of them.
        if (screen->mixerButtonIsOn()) areas.push_back({"mixer", screen->sounds()->mixer()});
        for (const auto& [name, widget] : areas) {
            const QRect r = inWindow(widget);
            EXPECT_TRUE(widget->isVisible()) << name;
            EXPECT_TRUE(windowRect.contains(r))
                << name << " " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
            EXPECT_TRUE(page.contains(r)) << name;
            EXPECT_GE(r.width(), 100) << name;
            EXPECT_GE(r.height(), 60) << name;
        }
        for (std::size_t i = 0; i < areas.size(); ++i)
            for (std::size_t j = i + 1; j < areas.size(); ++j)
                EXPECT_FALSE(inWindow(areas[i].second).intersects(inWindow(areas[j].second)))
                    << areas[i].first << " overlaps " << areas[j].first;
        // Rhythm 1 above rhythm 2; the navigation bar above both.
        EXPECT_LT(inWindow(screen->rhythmDisplay(0)).bottom(), inWindow(screen->rhythmDisplay(1)).top());
        EXPECT_LE(inWindow(screen->navBar()).bottom(), inWindow(screen->rhythmDisplay(0)).top());
    }

    CountingTransport transport;
    std::shared_ptr<MainScreenViewController> screen;
    std::unique_ptr<Window> window;
};

TEST_F(MainScreenViewTest, TabletLandscapeSplitsLibraryAndRhythmsWithTheDefaultPresetShown) {
    show(1280, 800);
    EXPECT_TRUE(screen->model().layout().didSetGenericConstraints);
    EXPECT_EQ(screen->coverAllView(), nullptr);  // faded after the first layout
    EXPECT_EQ(MainScreenServices::layout(), kScreenLayoutSplit);
    EXPECT_EQ(app().currentlyLoadedPreset()->objectID(), Preset::getDefaultPresetInMoc(*view)->objectID());
    // The library pane takes half; the placeholder says it is not there yet.
    EXPECT_EQ(inWindow(screen->libraryPane()).width(), 640);
    EXPECT_NE(uitest::findControl(screen->libraryPane(), "pageNotAvailable"), nullptr);
    EXPECT_TRUE(screen->rhythmDisplay(0)->model().thisMetronomeHasRhythmicContent());
    expectPlayableLayout("main_screen_tablet_1280x800.png");
}

// The mixer panel is the screen's largest part to build, so a start builds it
// a moment after the screen first shows: the first frame has the rhythm panel
// alone, then the panel takes its room beneath it and the faders are there.
// Switched off before then, it is never built.
TEST_F(MainScreenViewTest, TheMixerIsBuiltAMomentAfterTheFirstShowAndTakesItsRoomThen) {
    for (const bool switchedOffFirst : {false, true}) {
        SCOPED_TRACE(switchedOffFirst ? "switched off before it was built" : "left on");
        if (switchedOffFirst) {
            window.reset();
            screen = std::make_shared<MainScreenViewController>();
            screen->setTransport(&transport);
        }
        window = std::make_unique<Window>();
        window->resize(1280, 800);
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        settle();
        ASSERT_TRUE(screen->mixerButtonIsOn());
        EXPECT_EQ(screen->sounds()->mixer(), nullptr) << "not built with the first frame";
        const int rhythmAlone = screen->metronomeView(0)->height();

        if (switchedOffFirst) {
            auto* mixerButton = screen->view()->findChild<Button*>("mixerButton");
            ASSERT_NE(mixerButton, nullptr);
            ASSERT_TRUE(uitest::tap(mixerButton));
            settle();
        }
        mainQueue->advance(0.1);
        settle();
        if (switchedOffFirst) {
            EXPECT_EQ(screen->sounds()->mixer(), nullptr);
            EXPECT_EQ(screen->metronomeView(0)->height(), rhythmAlone);
            continue;
        }
        sounds::VolumeMixerView* mixer = screen->sounds()->mixer();
        ASSERT_NE(mixer, nullptr);
        EXPECT_TRUE(mixer->isVisible());
        EXPECT_NE(mixer->faderForIndex(0), nullptr);
        EXPECT_TRUE(window->rect().contains(inWindow(mixer)));
        EXPECT_LT(screen->metronomeView(0)->height(), rhythmAlone) << "the rhythm panel gave the mixer room";
        EXPECT_FALSE(inWindow(mixer).intersects(inWindow(screen->metronomeView(0))));
        mainQueue->advance(1.0);  // the launch cover fades
        settle();
        ASSERT_TRUE(
            uitest::saveScreenshot(window.get(), uitest::screenshotPath("main_screen_mixer_built_late.png")));
    }
}

TEST_F(MainScreenViewTest, TabletPortraitKeepsTheTwoColumnControls) {
    show(800, 1280);
    EXPECT_TRUE(screen->model().layout().mLayoutIsTall);
    // 800 points is wide enough to split (over 660): the library keeps at least 330.
    EXPECT_EQ(inWindow(screen->libraryPane()).width(), 400);
    const QRect tempo = inWindow(screen->tempoControl());
    const QRect play = inWindow(screen->startStopButtonView());
    EXPECT_EQ(tempo.top(), play.top());  // side by side in two columns
    expectPlayableLayout("main_screen_tablet_800x1280.png");
}

TEST_F(MainScreenViewTest, PhoneLandscapeUsesTheWideLayoutWithOneControlColumn) {
    DeviceInfo::setIdiom(DeviceInfo::Idiom::Phone);
    show(1280, 800);
    screen->model().navigation().showSequencerIfNotVisible();
    settle();
    EXPECT_FALSE(screen->model().layout().mLayoutIsTall);
    const QRect tempo = inWindow(screen->tempoControl());
    const QRect play = inWindow(screen->startStopButtonView());
    EXPECT_EQ(tempo.left(), play.left());  // one column
    EXPECT_LE(tempo.width(), 160);
    EXPECT_GT(tempo.left(), inWindow(screen->rhythmDisplay(0)).right());
    expectPlayableLayout("main_screen_phone_wide_1280x800.png");
}

TEST_F(MainScreenViewTest, PhonePortraitShowsOnePageAtATime) {
    DeviceInfo::setIdiom(DeviceInfo::Idiom::Phone);
    show(800, 1280);
    screen->model().navigation().showSequencerIfNotVisible();
    settle();
    EXPECT_TRUE(screen->model().layout().mLayoutIsTall);
    EXPECT_EQ(inWindow(screen->sequencerView()), QRect(0, 0, 800, 1280));
    EXPECT_FALSE(window->rect().intersects(inWindow(screen->libraryPane())));
    expectPlayableLayout("main_screen_phone_tall_800x1280.png");
}

TEST_F(MainScreenViewTest, SpaceAndThePlayButtonStartAndStop) {
    show(1280, 800);
    const auto press = [&](int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent down(QEvent::KeyPress, key, mods, key == Qt::Key_Space ? " " : "");
        QApplication::sendEvent(screen->tempoControl(), &down);
    };
    press(Qt::Key_Space);
    EXPECT_EQ(transport.functions, std::vector<std::int64_t>{1});
    EXPECT_TRUE(transport.playing);
    settle();
    EXPECT_TRUE(screen->startStopButtonView()->isPlaying());

    ASSERT_TRUE(uitest::tap(screen->startStopButtonView()->actionButton()));
    EXPECT_EQ(transport.toggles, 2);
    EXPECT_FALSE(transport.playing);

    // Up and down step the tempo; a focused text field keeps its keys; the setting turns them off.
    press(Qt::Key_Up);
    press(Qt::Key_Minus);
    EXPECT_EQ(transport.functions, (std::vector<std::int64_t>{1, 4, 5}));
    QLineEdit field(screen->view());
    field.show();
    field.setFocus();
    QApplication::processEvents();
    if (QApplication::focusWidget() == &field) {
        press(Qt::Key_Space);
        EXPECT_EQ(transport.functions.size(), 3u);
    }
    field.hide();
    prefs().isKeyboardShortcutsEnabled.set(false);
    press(Qt::Key_Space);
    EXPECT_EQ(transport.functions.size(), 3u);
}

TEST_F(MainScreenViewTest,
       TheBottomBarTakesItsFortyPointsFromTheContentAndFullScreenNotationCoversTheControls) {
    show(1280, 800);
    const int contentBottom = inWindow(screen->sequencerView()).bottom();
    screen->model().bottomBar().showBottomBarAsNewFeatures();
    settle();
    const QRect bar = inWindow(screen->bottomBar());
    EXPECT_TRUE(screen->bottomBar()->isVisible());
    EXPECT_EQ(bar, QRect(0, 760, 1280, 40));
    EXPECT_EQ(inWindow(screen->sequencerView()).bottom(), contentBottom - 40);
    EXPECT_FALSE(bar.intersects(inWindow(screen->startStopButtonView())));
    ASSERT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("main_screen_bottom_bar.png")));
    ASSERT_TRUE(uitest::tapControl(screen->bottomBar(), "bottomBarCloseButton"));
    settle();
    EXPECT_FALSE(screen->bottomBar()->isVisible());
    EXPECT_EQ(inWindow(screen->sequencerView()).bottom(), contentBottom);

    // While playing with the preference on, both rhythm lines fill the rhythm area.
    prefs().isFullScreenNotationOn.set(true);
    TKState::setIsPlayingTo(true);
    screen->model().fullScreen().turnOnFullScreenNotationIfAppropriate();
    settle();
    EXPECT_TRUE(screen->fullScreenMetParentView()->isVisible());
    const QRect line1 = inWindow(screen->rhythmDisplay(0));
    EXPECT_TRUE(screen->fullScreenMetParentView()->isAncestorOf(screen->rhythmDisplay(0)));
    EXPECT_GT(line1.height(), inWindow(screen->metronomeParentView()).height() / 2);
    ASSERT_TRUE(
        uitest::saveScreenshot(window.get(), uitest::screenshotPath("main_screen_full_screen_notation.png")));
    screen->model().fullScreen().fullScreenNotation(false);
    settle();
    EXPECT_FALSE(screen->fullScreenMetParentView()->isVisible());
    EXPECT_TRUE(screen->metronomeParentView()->isAncestorOf(screen->rhythmDisplay(0)));
    TKState::setIsPlayingTo(false);
}

TEST_F(MainScreenViewTest, TheAttachedDocumentPanelNarrowsTheTabletsPagesTo330Points) {
    show(1280, 800);
    screen->model().navigation().showQuickLook(true);
    settle();
    EXPECT_TRUE(screen->quickLookView()->isVisible());
    EXPECT_EQ(inWindow(screen->quickLookView()), QRect(330, 0, 950, 800));
    EXPECT_EQ(inWindow(screen->sequencerView()).right(), 329);
    ASSERT_TRUE(
        uitest::saveScreenshot(window.get(), uitest::screenshotPath("main_screen_attached_document.png")));
    screen->model().navigation().showQuickLook(false);
    settle();
    mainQueue->advance(0.5);
    settle();
    EXPECT_FALSE(screen->quickLookView()->isVisible());
    EXPECT_EQ(MainScreenServices::layout(), kScreenLayoutSplit);  // back to the split 0.1 s later
    EXPECT_EQ(inWindow(screen->sequencerView()).right(), 1279);
}

TEST(MainScreenKeys, KeyEventsBecomeTheTablesInputs) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        std::optional<std::string> input;
        std::uint32_t modifiers;
    };
    const std::vector<Case> cases = {
        {Qt::Key_Space, Qt::NoModifier, " ", kKeyModifierNone},
        {Qt::Key_Space, Qt::ShiftModifier, " ", kKeyModifierShift},
        {Qt::Key_T, Qt::ControlModifier, "T", kKeyModifierCommand},  // Ctrl is the design's Command
        {Qt::Key_1, Qt::AltModifier, "1", kKeyModifierControl},      // Alt is its Control
        {Qt::Key_Plus, Qt::ShiftModifier, "=", kKeyModifierShift},   // Shift-= arrives as +
        {Qt::Key_Backspace, Qt::ControlModifier, "\b", kKeyModifierCommand},
        {Qt::Key_Up, Qt::ShiftModifier, kKeyInputUpArrow, kKeyModifierShift},
        {Qt::Key_5, Qt::KeypadModifier, "5", kKeyModifierNone},
        {Qt::Key_Space, Qt::MetaModifier, std::nullopt, 0},  // the desktop's own key
        {Qt::Key_F5, Qt::NoModifier, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.mods);
        const auto press = keyPressFor(event);
        ASSERT_EQ(press.has_value(), c.input.has_value()) << c.key;
        if (!press) continue;
        EXPECT_EQ(press->input, *c.input) << c.key;
        EXPECT_EQ(press->modifiers, c.modifiers) << c.key;
    }
}

// The displays that follow the music sit where the layout pass puts them: the
// big numbers in each of their four places, the rates display over the whole
// window, the rhythm area or the library pane, the beat LEDs in a band along
// the bar's bottom edge and the progress bar along the window's bottom.
TEST_F(MainScreenViewTest, TheLayoutPassPlacesTheBigNumbersTheRatesDisplayAndTheBars) {
    show(1280, 800);
    MainScreenDisplays& displays = screen->displays();
    displays.setBigNumbersDisplayVisibility(1.0);
    const QRect windowRect = window->rect();
    const std::vector<std::pair<std::int64_t, QRect>> places = {
        {0, windowRect},
        {1, QRect(1100, 0, 180, 800)},
        {2, inWindow(screen->libraryPane())},
        {3, inWindow(screen->sequencerView())},
    };
    for (const auto& [position, expected] : places) {
        screen->model().layout().setBigNumbersPositionTo(position);
        settle();
        EXPECT_TRUE(displays.bigNumbersDisplay()->isVisible()) << position;
        EXPECT_EQ(inWindow(displays.bigNumbersDisplay()), expected) << position;
    }
    // A stored place outside 0-3 places nothing, so nothing shows.
    screen->model().layout().setBigNumbersPositionTo(7);
    settle();
    EXPECT_FALSE(displays.bigNumbersDisplay()->isVisible());
    screen->model().layout().setBigNumbersPositionTo(0);

    const std::vector<std::pair<RatesDisplayPosition, QRect>> ratesPlaces = {
        {RatesDisplayPosition::fullScreen, windowRect},
        {RatesDisplayPosition::pattern, inWindow(screen->sequencerView())},
        {RatesDisplayPosition::library, inWindow(screen->libraryPane())},
    };
    displays.showRatesUI(true);
    for (const auto& [position, expected] : ratesPlaces) {
        displays.placeRatesDisplay(position);
        settle();
        EXPECT_TRUE(displays.ratesDisplay()->isVisible());
        EXPECT_EQ(inWindow(displays.ratesDisplay()), expected) << int(position);
    }
    displays.showRatesUI(false);
    EXPECT_FALSE(displays.ratesDisplay()->isVisible());

    const QRect bar = inWindow(screen->navBar());
    EXPECT_EQ(inWindow(displays.ledDisplay()), QRect(0, bar.bottom() + 1 - 6, 1280, 6));
    EXPECT_EQ(bar.height(), NavigationBar::kHeight);
    EXPECT_EQ(inWindow(displays.presetProgressView()), QRect(0, 797, 1280, 3));
}

// The engine's beat events show after the output latency, on the main queue's
// clock: the pendulum starts its sweep and the big numbers count the beat; a
// beat flash of the whole screen comes with them. The transport restores the
// big numbers from the screen's properties, which follow the feedback model.
TEST_F(MainScreenViewTest, BeatEventsReachTheDisplaysAfterTheOutputLatency) {
    engine::EngineState st;
    st.isPlaying = true;
    st.sixteenthsPerBeat[0] = 4;
    st.sixteenthsPerPulse[0] = 4;
    st.secondsPerBeat[0] = 0.5f;
    st.secondsPerPulse[0] = 0.5f;
    st.secondsPerSixteenth[0] = 0.125f;
    st.flashPeriod = 4;
    st.timeSignatureTop[0] = 4;
    st.barlineBottom[0] = 4;
    MainViewProperties properties;
    Pendulum pendulum(st);
    pendulum.setView(screen.get());
    prefs().flashType = FlashType::wholeScreen;
    app().UILatency = 0.16f;
    screen->setEngineSide(st, &properties, &pendulum);
    show(1280, 800);
    MainScreenDisplays& displays = screen->displays();
    displays.toggleBigNumbers();
    EXPECT_DOUBLE_EQ(properties.mBigNumbersAlpha, 1.0);
    screen->bigNumbersAlpha(properties.mBigNumbersAlpha);  // as a start does
    pendulum.playbackStarted();

    screen->flashLEDfor16thPartial(8);  // the third beat of the bar
    screen->flashScreen();
    mainQueue->advance(0.15);
    EXPECT_FALSE(displays.pendulum()->isVisible());
    EXPECT_NE(displays.bigNumbersDisplay()->bigNumber()->currentNumber(), 3);
    mainQueue->advance(0.02);
    EXPECT_TRUE(displays.pendulum()->isVisible());
    EXPECT_EQ(displays.bigNumbersDisplay()->bigNumber()->currentNumber(), 3);
    EXPECT_TRUE(window->rect().contains(inWindow(displays.pendulum())));

    // The poll's copy of the play position: the panel's title counts bars.
    screen->updateRhythmPanel(0, {true, 9, 8, false});
    EXPECT_TRUE(screen->metronomeView(0)->timeSigLabel()->text().startsWith("Bar "));
    screen->setPresetProgress(0.25f);
    EXPECT_FLOAT_EQ(displays.presetProgressView()->progress(), 0.25f);
    screen->bigNumbersAlpha(0.0);
    EXPECT_FALSE(displays.bigNumbersDisplay()->isVisible());
    app().UILatency = 0.0f;
}

// At 100 polls a second the assembled screen repaints only what a poll changed:
// a play position that moves repaints inside its rhythm panel, and values that
// repeat (the progress, the counter, the ring) repaint nothing.
TEST_F(MainScreenViewTest, APollRepaintsOnlyWhatItChanged) {
    show(1280, 800);
    screen->updateRhythmPanel(0, {true, 1, 0, false});
    screen->setPresetProgress(0.5f);
    screen->setBigNumbersCounterText("1 of 4");
    screen->setBigNumbersPercentComplete(0.25f);
    testing::PaintRecorder recorder(window.get());
    recorder.settle();

    screen->updateRhythmPanel(0, {true, 2, 1, false});
    recorder.flush();
    ASSERT_FALSE(recorder.painted.empty());
    EXPECT_TRUE(inWindow(screen->metronomeView(0)).contains(recorder.paintedBounds()));

    recorder.settle();
    screen->updateRhythmPanel(0, {true, 2, 1, false});
    screen->setPresetProgress(0.5f);
    screen->setBigNumbersCounterText("1 of 4");
    screen->setBigNumbersPercentComplete(0.25f);
    recorder.flush();
    EXPECT_TRUE(recorder.painted.empty());
}

}  // namespace
}  // namespace tickora
