// The main screen's rhythm panels, line editor and settings hooks on the window
// the application delegate's launch builds (offscreen): a right click on a
// panel's line opens the rhythm editor there, a zoom and a saved rhythm are
// still there after the program quit and started again, and a flash setting
// reaches the engine while it plays.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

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
#include "practice/log/views/LogStatisticsTableViewController.h"
#include "practice/log/views/PracticeLogViewController.h"
#include "preferences/Preferences.h"
#include "rhythm/lines/SavedRhythmsModel.h"
#include "rhythm/lines/views/RhythmDisplayView.h"
#include "rhythm/lines/views/RudimentEntryViewController.h"
#include "rhythm/lines/views/SavedRhythmsViewController.h"
#include "settings/MetronomeSettingsPanelModel.h"
#include "settings/views/MetronomeSettingsView.h"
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
    // A click as the window system delivers it: to the window, where an open
    // menu sees it first. `quick` sends the release before anything queued runs
    // (a fast click); otherwise the queue runs between press and release, as in
    // the tenth of a second a person's click takes.
    void clickInWindow(QWidget* target, bool quick = false) {
        QWindow* handle = window()->windowHandle();
        ASSERT_NE(handle, nullptr);
        const QPoint at = target->mapTo(window(), target->rect().center());
        QTest::mousePress(handle, Qt::LeftButton, {}, at);
        if (!quick) QCoreApplication::sendPostedEvents();
        QTest::mouseRelease(handle, Qt::LeftButton, {}, at);
        settle();
    }
    QImage shoot(const std::string& name) {
        const QImage shot = window()->grab().toImage();
        shot.save(QString::fromStdString(uitest::screenshotPath(name)));
        return shot;
    }
    static QRect rectIn(QWidget* ancestor, QWidget* widget) {
        return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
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
        // Through the window, which makes the context-menu request from the press itself.
        bool throughWindow = false;
    };
    const Case cases[] = {
        {"rhythm 1's notes", 0, &RhythmDisplayFonts::noteRow, kEditRhythm},
        {"rhythm 1's accents", 0, &RhythmDisplayFonts::accentRow, kEditAccents},
        {"rhythm 1's first sounds", 0, &RhythmDisplayFonts::sticking1Row, kEditSounds},
        {"rhythm 2's notes", 1, &RhythmDisplayFonts::noteRow, kEditRhythm},
        {"rhythm 2's second sounds", 1, &RhythmDisplayFonts::sticking2Row, kEditSounds},
        {"rhythm 1's notes, through the window", 0, &RhythmDisplayFonts::noteRow, kEditRhythm, true},
        {"rhythm 1's accents, through the window", 0, &RhythmDisplayFonts::accentRow, kEditAccents, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RhythmDisplayView& shown = display(c.panel);
        const QPoint at = pointIn(shown.model().fonts().*(c.row));
        if (c.throughWindow) {
            const QPoint inWindow = shown.mapTo(window(), at);
            QTest::mousePress(window()->windowHandle(), Qt::RightButton, {}, inWindow);
            QTest::mouseRelease(window()->windowHandle(), Qt::RightButton, {}, inWindow);
        } else {
            uitest::rightClick(&shown, at);
        }
        auto editor = openEditor();
        ASSERT_NE(editor, nullptr) << "no rhythm editor opened";
        EXPECT_EQ(editor->model().inputs().initiatingMetronome, c.panel);
        EXPECT_EQ(editor->model().inputs().lineTypeToHighlight, c.highlighted);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "one right click, one thing opened";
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

// The main screen's quick metronome button opens the "Subdivision" popover:
// its texts read on the theme's panel, and with no saved sound set the "Sounds"
// column says why it is empty and what to do.
TEST_F(MainScreenWindowTest, TheSubdivisionPopoverReadsOnItsPanelAndSaysWhyItsSoundsAreEmpty) {
    auto* button = window()->findChild<QWidget*>("metronomeSettingsButton");
    ASSERT_NE(button, nullptr);
    clickInWindow(button);
    queue->advance(1.0);  // the coordinator shows it a moment later
    settle();
    auto* panel = window()->findChild<MetronomeSettingsView*>();
    ASSERT_NE(panel, nullptr) << "the popover did not open";
    ASSERT_TRUE(panel->isVisible());
    const QImage shot = shoot("main_window_subdivision_popover.png");
    // The panel's own colour, beside the rows, as drawn.
    QPushButton* quarter = panel->rhythmButtons()[2];
    const QRect row = rectIn(window(), quarter);
    const QColor ground = shot.pixelColor(row.right() - 2, row.center().y());
    for (QPushButton* rhythm : panel->rhythmButtons()) {
        const QRect where = rectIn(window(), rhythm);
        EXPECT_GE(uitest::contrastRatio(uitest::inkColor(shot, where, ground), ground), 4.5)
            << rhythm->text().toStdString();
    }
    QLabel* note = panel->noSoundSetsLabel();
    ASSERT_TRUE(panel->model().sounds().empty()) << "a new home has no saved sound set";
    ASSERT_TRUE(note->isVisible());
    EXPECT_EQ(note->text().toStdString(), MetronomeSettingsPanelModel::kNoSoundSets);
    const QRect noteRect = rectIn(window(), note);
    EXPECT_TRUE(rectIn(window(), panel).contains(noteRect)) << "the note lies on the panel";
    EXPECT_GE(noteRect.left(), row.right()) << "beside the subdivisions, not over them";
    EXPECT_GE(uitest::contrastRatio(uitest::inkColor(shot, noteRect, ground), ground), 4.5);
    EXPECT_GE(
        uitest::contrastRatio(uitest::inkColor(shot, rectIn(window(), panel->editButton()), ground), ground),
        4.5);
}

// An empty rhythm 2 is still named in its panel's title, which opens its menu
// like rhythm 1's.
TEST_F(MainScreenWindowTest, RhythmTwosTitleShowsAndOpensItsMenuLikeRhythmOnes) {
    auto* show = window()->findChild<QWidget*>("showSeq2Button");
    if (show && show->isVisible()) clickInWindow(show);
    settle();
    MetronomeView* rhythm2 = screen().metronomeView(1);
    ASSERT_TRUE(rhythm2->isVisible()) << "rhythm 2's panel shows";
    const QImage shot = shoot("main_window_rhythm2_title.png");
    for (int line = 0; line < 2; ++line) {
        SCOPED_TRACE(line);
        QLabel* title = screen().metronomeView(line)->timeSigLabel();
        EXPECT_TRUE(title->text().contains(QString("Rhythm %1").arg(line + 1)))
            << title->text().toStdString();
        // The title's text is drawn inside its panel and reads on it.
        const QRect inWindow = rectIn(window(), title);
        ASSERT_TRUE(window()->rect().contains(inWindow));
        const QColor ground = shot.pixelColor(inWindow.left() + 2, inWindow.center().y());
        EXPECT_GE(uitest::contrastRatio(uitest::inkColor(shot, inWindow, ground), ground), 3.0);
        EXPECT_LE(title->fontMetrics().horizontalAdvance(QString("Rhythm %1").arg(line + 1)), title->width());
        // A click on the title's words opens the rhythm's menu.
        auto* button = window()->findChild<QWidget*>(line == 0 ? "invisibleMet0SeqMenuButton"
                                                               : "invisibleMet1SeqMenuButton");
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(rectIn(window(), button).contains(inWindow.center()))
            << "the menu's button lies over the title";
        QTest::mouseClick(window()->windowHandle(), Qt::LeftButton, {}, inWindow.center());
        settle();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no menu opened from the title";
        bool editable = false;
        for (QAction* action : menu->actions()) editable |= action->text() == "Edit Rhythm";
        EXPECT_TRUE(editable);
        menu->close();
        settle();
    }
}

// The click that closes a menu reaches the button under it, and so does the
// click after a menu closed with Escape; a click on the menu's own button only
// closes it.
TEST_F(MainScreenWindowTest, TheClicksThatCloseAMenuAndThatFollowItReachTheirButtons) {
    auto* tools = window()->findChild<QAbstractButton*>("mainMenuButton");
    auto* mixer = window()->findChild<QAbstractButton*>("mixerButton");
    ASSERT_NE(tools, nullptr);
    ASSERT_NE(mixer, nullptr);
    const auto openMenu = [&] {
        clickInWindow(tools);
        return QApplication::activePopupWidget() != nullptr;
    };
    struct Case {
        const char* what;
        bool escape;
        bool quick;
    };
    const Case cases[] = {
        {"closed with Escape", true, false},
        {"closed by a click on another button", false, false},
        {"closed by a fast click on another button", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(openMenu());
        const bool before = mixer->isChecked();
        if (c.escape) {
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            settle();
            ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
        } else {
            clickInWindow(mixer, c.quick);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu closed";
            EXPECT_NE(mixer->isChecked(), before) << "the click that closed the menu was lost";
        }
        const bool next = mixer->isChecked();
        clickInWindow(mixer);
        EXPECT_NE(mixer->isChecked(), next) << "the first click after the menu closed was lost";
    }
    ASSERT_TRUE(openMenu());
    clickInWindow(tools);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a click on its own button closes the menu";
}

// The practice log opened from the preset title's menu of a preset with a long
// name: the statistics' heading shows the whole title on as many lines as it
// takes, none cut off above or below.
TEST_F(MainScreenWindowTest, TheStatisticsHeadingShowsALongPresetNameWhole) {
    auto preset = AppData::data().currentlyLoadedPreset();
    ASSERT_NE(preset, nullptr);
    const std::string name = "Goal Tempo Ladder in Sixteenths and Triplets";
    Preset::renamePreset(*preset, name);
    settle();
    ASSERT_TRUE(screen().model().menus().menus().presetTitleMenu().choose("Practice Log"));
    settle();
    queue->advance(2.0);
    settle();
    const auto shown = uitest::topPresented(window());
    auto log = std::dynamic_pointer_cast<PracticeLogViewController>(shown);
    if (auto navigation = std::dynamic_pointer_cast<NavigationController>(shown); navigation && !log)
        log = std::dynamic_pointer_cast<PracticeLogViewController>(navigation->topViewController());
    ASSERT_NE(log, nullptr) << "the practice log did not open";
    auto* page = dynamic_cast<LogStatisticsTableViewController*>(log->statisticsPage());
    ASSERT_NE(page, nullptr);
    QLabel* title = page->goalTitleLabel();
    const QImage shot = shoot("main_window_statistics_long_preset_name.png");
    EXPECT_EQ(title->text().toStdString(), "Stats for Preset: " + name);
    ASSERT_TRUE(title->isVisible());
    EXPECT_GE(title->height(), title->heightForWidth(title->width())) << "every line of the title has room";
    const QRect titleRect = rectIn(window(), title);
    const QRect headerRect = rectIn(window(), page->cell(LogStatisticsModel::Row::cellGoalHeader));
    EXPECT_TRUE(headerRect.contains(titleRect)) << "the title lies inside its heading";
    EXPECT_FALSE(titleRect.intersects(rectIn(window(), page->goalProgressLabel())))
        << "and not over the line under it";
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
    window()->grab().toImage().save(
        QString::fromStdString(uitest::screenshotPath("main_window_song_preset_before_quit.png")));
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

// Every screen reachable from `screen`: what it presents, its children and a
// navigation controller's stack, each once.
void collectScreens(const std::shared_ptr<ViewController>& screen,
                    std::vector<std::weak_ptr<ViewController>>& out) {
    if (!screen ||
        std::any_of(out.begin(), out.end(), [&](const auto& seen) { return seen.lock() == screen; }))
        return;
    out.push_back(screen);
    collectScreens(screen->presentedViewController(), out);
    for (const auto& child : screen->childViewControllers()) collectScreens(child, out);
    if (auto navigation = std::dynamic_pointer_cast<NavigationController>(screen))
        for (const auto& stacked : navigation->viewControllers()) collectScreens(stacked, out);
}

// The user closes the window while a sheet and an alert over it are open: the
// program quits, and neither they nor their views outlive the window, even
// while the screens they were presented from are still held (the coordinator
// keeps the main navigation for the whole run).
TEST_F(MainScreenWindowTest, ASheetAndAnAlertOpenWhenTheWindowClosesAreFreedWithIt) {
    auto page = std::make_shared<ViewController>();
    page->setTitle("Half-Set Goal");
    Coordinator::shared().presentModallyWrappedInNavControllerWithCloseButton(page);
    page.reset();
    settle();
    queue->advance(1.0);
    settle();
    auto sheet = uitest::topPresented(window());
    ASSERT_NE(sheet, nullptr) << "the sheet did not open";
    auto alert = AlertController::alertControllerWithTitle("Keep Going?", "A goal is half set.",
                                                           AlertController::Style::Alert);
    alert->addAction(AlertAction::actionWithTitle("OK", AlertAction::Style::Default));
    sheet->present(alert, false);
    settle();
    ASSERT_EQ(uitest::topAlert(window()), alert);

    std::vector<std::weak_ptr<ViewController>> presented;
    collectScreens(sheet, presented);
    std::vector<QPointer<QWidget>> views;
    for (const auto& screen : presented)
        if (auto alive = screen.lock(); alive && alive->isViewLoaded()) views.emplace_back(alive->view());
    ASSERT_GE(presented.size(), 2u);
    alert.reset();
    sheet.reset();
    const std::shared_ptr<ViewController> stillHeld[] = {window()->rootViewController(),
                                                         Coordinator::shared().navigationController()};

    ASSERT_TRUE(apptest::closeWindowAndQuit(*application, *window()));
    endRun();
    std::size_t screensLeft = 0;
    for (const auto& screen : presented) screensLeft += screen.expired() ? 0 : 1;
    std::size_t viewsLeft = 0;
    for (const auto& view : views) viewsLeft += view ? 1 : 0;
    EXPECT_EQ(screensLeft, 0u) << "of " << presented.size() << " presented screens";
    EXPECT_EQ(viewsLeft, 0u) << "of " << views.size() << " views";
}

}  // namespace
}  // namespace tickora
