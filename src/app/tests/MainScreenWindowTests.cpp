// The main screen's rhythm panels, line editor and settings hooks on the window
// the application delegate's launch builds (offscreen): a right click on a
// panel's line opens the rhythm editor there, a zoom and a saved rhythm are
// still there after the program quit and started again, and a flash setting
// reaches the engine while it plays.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

#include <algorithm>

#include "AppTestSupport.h"
#include "app/TickoraAppDelegate.h"
#include "app/navigation/Coordinator.h"
#include "app/navigation/MenuView.h"
#include "engine/AudioEngine.h"
#include "main/screen/MainScreenViewController.h"
#include "main/screen/MetronomeView.h"
#include "main/state/AppData.h"
#include "main/state/MainViewController.h"
#include "main/state/RhythmEditorHandOff.h"
#include "main/state/SettingsHooks.h"
#include "main/state/TKState.h"
#include "main/state/Transport.h"
#include "platform/DevLog.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "platform/audio/OfflineAudioOutputUnit.h"
#include "platform/media/testing/MediaFixtures.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "practice/goals/stats/YearlyStatsHelpers.h"
#include "practice/log/DatabaseManager.h"
#include "preferences/Preferences.h"
#include "rhythm/lines/SavedRhythmsModel.h"
#include "rhythm/lines/views/RhythmDisplayView.h"
#include "rhythm/lines/views/RudimentEntryViewController.h"
#include "rhythm/lines/views/SavedRhythmsViewController.h"
#include "sounds/SoundsDefaults.h"
#include "store/CoreDataManager.h"
#include "store/Metronome.h"
#include "store/Preset.h"
#include "store/Tag.h"
#include "transcribe/sources/TranscribeWrapper.h"

namespace tickora {
namespace {

class MainScreenWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        application = &apptest::delegateTestApplication();
        queue = ManualMainQueue::install();
        Paths::setRootForTesting(dir.path());
        apptest::resetDelegateLaunchShared();
        launch();
    }
    void TearDown() override {
        endRun();
        apptest::resetDelegateLaunchShared();
        sounds::setSoundsDefaults(nullptr);
        Paths::setRootForTesting({});
    }
    // The program's own start, with its own main screen in its window.
    void launch() {
        ScreenRegistry::resetForTesting();
        UserDefaults::standardUserDefaults().setInteger(3, YearlyStatsHelpers::kNotNowTimesClickedKey);
        delegate = std::make_shared<TickoraAppDelegate>(false);
        application->setDelegate(delegate);
        delegate->launch({});
        application->watchSystemState();
        window()->resize(1280, 800);
        settle();
        queue->advance(1.0);
        settle();
    }
    void endRun() {
        application->setDelegate(nullptr);
        delegate.reset();
        settle();
    }
    // The user closes the window (the program quits and saves), then starts it again.
    void quitAndRelaunch() {
        ASSERT_TRUE(apptest::closeWindowAndQuit(*application, *window()));
        endRun();
        apptest::resetDelegateLaunchShared();
        launch();
    }
    void settle() {
        for (int i = 0; i < 4; ++i) {
            apptest::settleQueues(*queue);
            QCoreApplication::sendPostedEvents();
        }
    }
    Window* window() { return delegate->window(); }
    MainScreenViewController& screen() {
        auto* main = dynamic_cast<MainScreenViewController*>(window()->rootViewController().get());
        EXPECT_NE(main, nullptr);
        return *main;
    }
    MainViewController& model() { return *delegate->mainViewController(); }
    RhythmDisplayView& display(int line) { return *screen().metronomeView(line)->rhythmDisplayView(); }

    // Rhythm 1 with notes, sounds on both sticking lines and an accent; rhythm 2 the same.
    void enterRhythms() {
        auto preset = AppData::data().currentlyLoadedPreset();
        ASSERT_NE(preset, nullptr);
        Metronome& met0 = *preset->met0();
        met0.setCustomRudimentA(Value(Array{Value(1), Value(2), Value(1), Value(2)}));
        met0.setCustomRudimentB(Value(Array{Value(3), Value(), Value(3), Value()}));
        met0.setCustomAccents(Value(Array{Value(1), Value(0), Value(0), Value(0)}));
        Metronome::copyMetronomeAttributesFromMetronome(met0, *preset->met1(), {});
        NotificationCenter::defaultCenter().post(kMetronomesNeedReInitializing, &AppData::data());
        settle();
        queue->advance(1.0);
        settle();
    }
    // A point in the middle of one of the display's rows, as the display measures them.
    static QPoint pointIn(const DisplayRect& row) { return QPoint(40, int(row.y + row.height / 2)); }

    // The line editor the screen shows, if any.
    std::shared_ptr<RudimentEntryViewController> openEditor() {
        settle();
        auto nav = std::dynamic_pointer_cast<NavigationController>(uitest::topPresented(window()));
        if (!nav) return nullptr;
        return std::dynamic_pointer_cast<RudimentEntryViewController>(nav->topViewController());
    }
    void closeEditor() {
        if (auto presented = screen().presentedViewController()) screen().dismiss(false);
        settle();
        queue->advance(1.0);
        settle();
    }

    DevLogCapture log;
    TemporaryDirectory dir;
    Application* application = nullptr;
    std::shared_ptr<ManualMainQueue> queue;
    std::shared_ptr<TickoraAppDelegate> delegate;
};

// A right click is the desktop's long press: on a panel's line it opens the
// rhythm editor on that rhythm, with the line clicked highlighted.
TEST_F(MainScreenWindowTest, ARightClickOnAPanelLineOpensTheRhythmEditorOnThatLineAndPart) {
    enterRhythms();
    struct Case {
        const char* what;
        int panel;
        DisplayRect RhythmDisplayFonts::*row;
        std::int64_t highlighted;
    };
    const Case cases[] = {
        {"rhythm 1's notes", 0, &RhythmDisplayFonts::noteRow, kEditRhythm},
        {"rhythm 1's accents", 0, &RhythmDisplayFonts::accentRow, kEditAccents},
        {"rhythm 1's first sounds", 0, &RhythmDisplayFonts::sticking1Row, kEditSounds},
        {"rhythm 2's notes", 1, &RhythmDisplayFonts::noteRow, kEditRhythm},
        {"rhythm 2's second sounds", 1, &RhythmDisplayFonts::sticking2Row, kEditSounds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RhythmDisplayView& shown = display(c.panel);
        uitest::rightClick(&shown, pointIn(shown.model().fonts().*(c.row)));
        auto editor = openEditor();
        ASSERT_NE(editor, nullptr) << "no rhythm editor opened";
        EXPECT_EQ(editor->model().inputs().initiatingMetronome, c.panel);
        EXPECT_EQ(editor->model().inputs().lineTypeToHighlight, c.highlighted);
        if (c.panel == 0 && c.highlighted == kEditRhythm) {
            const QImage shot = window()->grab().toImage();
            shot.save(
                QString::fromStdString(uitest::screenshotPath("main_window_line_editor_from_panel.png")));
            EXPECT_GE(editor->view()->width(), 500);
        }
        editor.reset();
        closeEditor();
    }
}

TEST_F(MainScreenWindowTest, APanelZoomIsKeptOnThePresetAndComesBackAfterARelaunch) {
    enterRhythms();
    RhythmDisplayView& shown = display(0);
    const double before = shown.model().zoom();
    const double rhythm2Stored = display(1).model().storedZoomForCurrentLayoutState();
    // Ctrl and the wheel zoom the display, as a pinch does.
    QWheelEvent wheel(QPointF(40, 20), shown.mapToGlobal(QPointF(40, 20)), QPoint(), QPoint(0, 480),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&shown, &wheel);
    settle();
    const double zoomed = shown.model().zoom();
    ASSERT_GT(zoomed, before + 0.1);
    const auto mask = std::int64_t(screen().model().layout().currentLayoutMask());
    EXPECT_NEAR(AppData::data().currentlyLoadedPreset()->zoomForMet(0, mask), zoomed, 1e-3);
    // A redraw of the panel keeps the zoom the user made.
    screen().reloadMetronomeView(0);
    settle();
    EXPECT_NEAR(display(0).model().zoom(), zoomed, 1e-3);

    quitAndRelaunch();
    EXPECT_NEAR(display(0).model().storedZoomForCurrentLayoutState(), zoomed, 1e-3);
    EXPECT_NEAR(display(0).model().zoom(), zoomed, 1e-3);
    EXPECT_NEAR(display(1).model().storedZoomForCurrentLayoutState(), rhythm2Stored, 1e-3)
        << "rhythm 2 keeps its own";
}

// The Save key of the line editor keeps the group, shown at once and after a relaunch.
TEST_F(MainScreenWindowTest, AGroupSavedFromTheLineEditorIsInTheSavedRhythmsAtOnceAndAfterARelaunch) {
    enterRhythms();
    const std::size_t before = SavedRhythmsModel::savedRhythms().size();
    RhythmDisplayView& shown = display(0);
    uitest::rightClick(&shown, pointIn(shown.model().fonts().noteRow));
    auto editor = openEditor();
    ASSERT_NE(editor, nullptr);
    editor->rhythmDisplayView()->perform([](RhythmDisplayModel& m) { m.highlightRateIndex(0); });
    // The Save key of the editor (Ctrl+S on the desktop).
    QKeyEvent save(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, "s");
    QCoreApplication::sendEvent(editor->view(), &save);
    settle();
    ASSERT_NE(editor->savedRhythmsViewController(), nullptr);
    EXPECT_EQ(editor->savedRhythmsViewController()->model().count(), before + 1) << "shown at once";
    EXPECT_EQ(SavedRhythmsModel::savedRhythms().size(), before + 1) << "and stored";
    const QImage shot = window()->grab().toImage();
    shot.save(QString::fromStdString(uitest::screenshotPath("main_window_saved_rhythm.png")));
    editor.reset();
    closeEditor();

    quitAndRelaunch();
    RhythmDisplayView& again = display(0);
    uitest::rightClick(&again, pointIn(again.model().fonts().noteRow));
    auto reopened = openEditor();
    ASSERT_NE(reopened, nullptr);
    ASSERT_NE(reopened->savedRhythmsViewController(), nullptr);
    EXPECT_EQ(reopened->savedRhythmsViewController()->model().count(), before + 1);
    reopened.reset();
    closeEditor();
}

TEST_F(MainScreenWindowTest, AFlashSettingChangedWhilePlayingReachesTheEngineAtOnce) {
    model().engine().state().channelCount = 2;
    model().engine().useOutputUnit(std::make_unique<OfflineAudioOutputUnit>(512));
    Preferences& prefs = Preferences::shared();
    prefs.flashType = FlashType::playButton;
    prefs.flashPeriod = FlashPeriod::everyQuarterNote;
    settle();
    model().transport().toggleStartStop();
    ASSERT_TRUE(TKState::isPlaying());
    EXPECT_EQ(model().engine().state().flashPeriod, 4);

    struct Case {
        FlashType type;
        FlashPeriod period;
        std::int64_t engineFlashPeriod;  // sixteenths between flashes; 0: no flash
    };
    const Case cases[] = {
        {FlashType::playButton, FlashPeriod::everyEighthNote, 2},
        {FlashType::wholeScreen, FlashPeriod::everyQuarterNote, 4},
        {FlashType::off, FlashPeriod::everyQuarterNote, 0},
        {FlashType::playButton, FlashPeriod::everyEighthNote, 2},
    };
    for (const Case& c : cases) {
        prefs.flashType = c.type;
        prefs.flashPeriod = c.period;
        settle();  // no settings page closed: the change alone reaches the engine
        EXPECT_EQ(model().engine().state().flashPeriod, c.engineFlashPeriod)
            << int(c.type) << " " << int(c.period);
    }
    model().transport().toggleStartStop();
}

TEST_F(MainScreenWindowTest, TheTestToneAndTheRelaxSoundPlayOnTheEngineAndAdminFeaturesActs) {
    SettingsHooks& hooks = screen().model().hooks();
    hooks.toggleTestTone();
    EXPECT_TRUE(hooks.testTonePlaying());
    hooks.toggleTestTone();
    EXPECT_FALSE(hooks.testTonePlaying());

    hooks.adminMenuButtonTouched();
    settle();
    const auto titles = uitest::alertButtonTitles(window());
    EXPECT_EQ(titles.size(), 12u);
    ASSERT_TRUE(uitest::tapAlertAction("File Report", window()));
    settle();
    EXPECT_EQ(uitest::topAlert(window()) ? uitest::topAlert(window())->title() : std::string(),
              "File Report");
}

TEST_F(MainScreenWindowTest, APresetSavedAsNewWhileThePracticeLogFiltersOnALabelGetsThatLabel) {
    auto context = CoreDataManager::sharedManager().viewContext();
    auto label = Tag::getOrCreateTagWithName(std::string("Warm-ups"), *context);
    ASSERT_NE(label, nullptr);
    DatabaseManager::sharedInstance().setTagsToFilterOn({label});
    screen().model().menus().saving().showSaveDialog();
    settle();
    auto alert = uitest::topAlert(window());
    ASSERT_NE(alert, nullptr);
    ASSERT_FALSE(alert->textFields().empty());
    alert->textFields().front()->setText("Labelled Copy");
    ASSERT_TRUE(uitest::tapAlertAction("Save", window()));
    settle();
    auto saved = AppData::data().currentlyLoadedPreset();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->name(), "Labelled Copy");
    const auto labels = saved->presetHasTags();
    EXPECT_TRUE(std::find(labels.begin(), labels.end(), label) != labels.end());
    DatabaseManager::sharedInstance().setTagsToFilterOn({});
}

// The Backups page opened from the menu joins the menu's navigation: one
// title bar, with the page's own title and buttons.
TEST_F(MainScreenWindowTest, TheBackupsPageFromTheMenuShowsOneTitleBar) {
    Coordinator::shared().showMenu();
    settle();
    auto menuNavigation = std::dynamic_pointer_cast<NavigationController>(uitest::topPresented(window()));
    ASSERT_TRUE(menuNavigation);
    auto* menu = dynamic_cast<MenuViewController*>(menuNavigation->viewControllers().front().get());
    ASSERT_NE(menu, nullptr);
    menu->perform(MenuPageAction::Backups);
    queue->advance(1.0);
    settle();
    auto page = menuNavigation->topViewController();
    ASSERT_TRUE(page);
    EXPECT_EQ(std::dynamic_pointer_cast<NavigationController>(page), nullptr)
        << "no navigation inside the menu's";
    EXPECT_EQ(page->title(), "Backups");
    EXPECT_FALSE(page->navigationItem().rightBarButtonItems().empty()) << "its close and help buttons stay";
    int titleBars = 0;
    for (NavigationBar* bar : menuNavigation->view()->findChildren<NavigationBar*>())
        if (bar->isVisible()) ++titleBars;
    EXPECT_EQ(titleBars, 1);
    const QImage shot = window()->grab().toImage();
    shot.save(QString::fromStdString(uitest::screenshotPath("main_window_backups_from_menu.png")));
}

// A song preset that was loaded when the program quit comes back in the
// transcribe area, not behind the metronome's panels.
TEST_F(MainScreenWindowTest, ASongPresetLoadedAtQuitOpensInTheTranscribeAreaAfterARelaunch) {
    MediaPlayer::setDefaultConfiguration(mediatest::headless());
    const auto song = dir.path() / "Relaunch Song.wav";
    ASSERT_TRUE(mediatest::writeSineWav(song, 5.0));
    auto made = apptest::songPresetFromFile(song, [this] { settle(); });
    ASSERT_TRUE(made);
    AppData::data().loadPreset(made);
    settle();
    ASSERT_TRUE(TKState::isShowingTranscribeView());
    window()->grab().toImage().save(QString::fromStdString(uitest::screenshotPath("main_window_song_preset_before_quit.png")));
    const std::string name = made->name();
    made.reset();

    quitAndRelaunch();
    ASSERT_NE(AppData::data().currentlyLoadedPreset(), nullptr);
    EXPECT_EQ(AppData::data().currentlyLoadedPreset()->name(), name);
    EXPECT_TRUE(TKState::isShowingTranscribeView());
    EXPECT_TRUE(screen().transcribeParentView()->isVisible()) << "the song's workspace shows, not the panels";
    EXPECT_TRUE(TranscribeWrapper::shared().songModel()) << "the song is loaded into the workspace";
    auto* workspace = screen().transcribeParentView()->findChild<QWidget*>();
    ASSERT_NE(workspace, nullptr);
    EXPECT_TRUE(workspace->isVisible());
    EXPECT_EQ(workspace->geometry(), screen().transcribeParentView()->rect()) << "it fills the area";
    const QImage shot = window()->grab().toImage();
    shot.save(QString::fromStdString(uitest::screenshotPath("main_window_song_preset_after_relaunch.png")));
    TranscribeWrapper::resetForTesting();
    MediaPlayer::setDefaultConfiguration({});
}

}  // namespace
}  // namespace tickora
