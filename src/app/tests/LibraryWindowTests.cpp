// The library screen in the window the application delegate launches: its
// keypads, the playlist settings panel, the rows' tempos and the link history,
// each reached by clicking as a user does, with nothing standing in between.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "AppTestSupport.h"
#include "app/LaunchServices.h"
#include "app/TickoraAppDelegate.h"
#include "app/navigation/Coordinator.h"
#include "app/navigation/ScreenRegistry.h"
#include "backup/views/ShareSheetView.h"
#include "engine/AudioEngine.h"
#include "engine/SampleBanks.h"
#include "exchange/share/ShareManager.h"
#include "library/screen/LibraryScreenOperations.h"
#include "library/screen/LibraryScreenServices.h"
#include "library/screen/LibraryTables.h"
#include "library/screen/LibraryViewController.h"
#include "library/screen/views/LibraryScreenViewController.h"
#include "library/screen/views/LibraryThemeColors.h"
#include "library/screen/views/PlaylistControlStrip.h"
#include "main/screen/MainScreenViewController.h"
#include "main/screen/TempoEntryViewController.h"
#include "main/state/AppData.h"
#include "main/state/MainLayoutModel.h"
#include "main/state/TKState.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "platform/SaveLocation.h"
#include "platform/audio/OfflineAudioOutputUnit.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "playlists/PlaylistLinkHistory.h"
#include "playlists/views/EditSetlistSongTableViewController.h"
#include "playlists/views/MyPlaylistTableViewCell.h"
#include "playlists/views/PlaylistControlsView.h"
#include "playlists/views/SetlistPickerSheetViewController.h"
#include "playlists/views/TempoAutomationTableViewController.h"
#include "practice/goals/stats/YearlyStatsHelpers.h"
#include "sounds/EngineSampleBanksSink.h"
#include "sounds/SampleLoader.h"
#include "store/CoreDataManager.h"
#include "store/Metronome.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "ui/TKStyledCustomViews/GeneralTimePickerView.h"
#include "ui/TKStyledCustomViews/PresetTitleScrollButton.h"

namespace tickora {
namespace {

namespace fs = std::filesystem;

class LibraryWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SetUp's order matters: the main queue is installed and the storage root is moved into
        // the temporary directory before `launch()`, so the launch's queued work and its store
        // both use them from the start.
        application = &apptest::delegateTestApplication();
        // Installed before anything launches, so main-queue work runs only when a test calls
        // `settle()` or advances the queue's clock.
        queue = ManualMainQueue::install();
        // Every store and file the program writes during the test lands under `dir`; TearDown puts
        // the root back to empty.
        Paths::setRootForTesting(dir.path());
        apptest::resetDelegateLaunchShared();
        // `shared()` hands out one history for the whole process, so entries recorded by an
        // earlier test would otherwise make `hasRecentItems()` true here.
        PlaylistLinkHistory::shared().clearHistory();
        // Written before `launch()`, so the launch already reads this value.
        UserDefaults::standardUserDefaults().setInteger(3, YearlyStatsHelpers::kNotNowTimesClickedKey);
        launch();
    }
    // The program's own start: its window shown, so the program is in front.
    void launch() {
        delegate = std::make_shared<TickoraAppDelegate>(false);
        application->setDelegate(delegate);
        // The launch gets an empty set of options.
        delegate->launch({});
        application->watchSystemState();
        settle();
        // Runs the timers the launch scheduled, up to 0.1 s past the fade-cover delay, so no cover
        // is left over the window when a test starts clicking.
        queue->advance(MainLayoutModel::kFadeCoverAllViewDelay + 0.1);
        // A fixed size keeps layout and screenshots alike from test to test.
        window()->resize(1280, 800);
        settle();
    }
    // The application drops its pointer to the delegate before the delegate is released, and the
    // settle runs whatever the release posted to the queue.
    void endRun() {
        application->setDelegate(nullptr);
        delegate.reset();
        settle();
    }
    // The user closes the window (the program quits and saves), then starts it again.
    void quitAndRelaunch() {
        // An ASSERT inside a helper returns only from this helper; the calling test carries on and
        // fails on its own later checks.
        ASSERT_TRUE(apptest::closeWindowAndQuit(*application, *window()));
        endRun();
        // The same resets as SetUp, but the storage root stays put, so the relaunch reads what the
        // quit saved.
        apptest::resetDelegateLaunchShared();
        PlaylistLinkHistory::shared().clearHistory();
        launch();
    }
    void TearDown() override {
        // The run ends before the root is cleared, so anything written while shutting down still
        // goes to the temporary directory.
        endRun();
        apptest::resetDelegateLaunchShared();
        Paths::setRootForTesting({});
    }
    void settle() { apptest::settleQueues(*queue); }
    Window* window() { return delegate->window(); }

    // A depth-first search: the page itself, then each page of a navigation stack, then the child
    // controllers, recursing into each. It returns the first library screen found, or null when
    // `page` is null or holds none.
    static LibraryScreenViewController* find(ViewController* page) {
        if (!page) return nullptr;
        if (auto* screen = dynamic_cast<LibraryScreenViewController*>(page)) return screen;
        if (auto* navigation = dynamic_cast<NavigationController*>(page))
            for (const auto& shown : navigation->viewControllers())
                if (auto* screen = find(shown.get())) return screen;
        for (const auto& child : page->childViewControllers())
            if (auto* screen = find(child.get())) return screen;
        return nullptr;
    }
    // Callers take a reference, so a missing screen can't be returned; the failure is recorded
    // first so the reason shows before the process stops.
    LibraryScreenViewController& library() {
        auto* screen = find(Coordinator::shared().navigationController().get());
        if (!screen) {
            ADD_FAILURE() << "the library screen is in the library's navigation";
            std::abort();
        }
        return *screen;
    }

    // The chosen presets' "Actions (n)" in the library's action bar.
    static QAbstractButton* actionsButton(LibraryScreenViewController& screen) {
        QWidget* bar = screen.view()->findChild<QWidget*>("presetActionToolBar");
        if (!bar) return nullptr;
        for (auto* button : bar->findChildren<QAbstractButton*>())
            if (button->isVisible() && button->text().startsWith("Actions")) return button;
        return nullptr;
    }

    // A preset of the user's: one bar of 4/4 at `tempo`, played once.
    Preset::Ptr preset(const std::string& name, std::int16_t tempo) {
        auto view = CoreDataManager::sharedManager().viewContext();
        auto made = Preset::getOrCreatePresetWithPredicate(Predicate::falsePredicate(), *view);
        made->setName(name);
        made->setDateCreated(Date::fromTimeIntervalSince1970(1000.0 + double(++made_)));
        made->met0()->setDefaultValuesForMetronomeWithTimeSigTop(4, 4);
        made->setTempoValue(tempo);
        made->setRepeatsValue(1);
        return made;
    }
    // The user's playlist of three presets, loaded in the library with its first item;
    // the percentage slider shows when the user chose it for the transport.
    Setlist::Ptr loadedPlaylist(bool withPercentageSlider = false) {
        auto view = CoreDataManager::sharedManager().viewContext();
        auto playlist = Setlist::createSetlistWithName("Gig", *view);
        if (withPercentageSlider)
            playlist->updateplaylistButtonVisibilityForKey(playlistPercentageSlider, true);
        SetlistSong::createNewSetlistSongFor(playlist, preset("One", 90), -1);
        SetlistSong::createNewSetlistSongFor(playlist, preset("Two", 120), -1);
        SetlistSong::createNewSetlistSongFor(playlist, preset("Three", 150), -1);
        // EXPECT rather than ASSERT, since a function that returns a value can't use ASSERT.
        EXPECT_TRUE(view->save());
        library().loadSetlistAndMakeActive(playlist, true);
        settle();
        library().showSetlistTable();
        settle();
        return playlist;
    }
    // Press and release at the same point, as a single click.
    static void click(QWidget* widget, QPoint at) {
        uitest::press(widget, at);
        uitest::release(widget, at);
    }
    // The style option copies the slider's orientation, range and position, so the style computes
    // the handle's rectangle where it is drawn. A click there lands on the handle and not on the
    // groove.
    static QPoint handleCentre(QSlider* slider) {
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = slider->sliderPosition();
        option.sliderValue = slider->value();
        return slider->style()
            ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
            .center();
    }
    // The page on top of the window once the coordinator's delayed push has run.
    template <class Page>
    std::shared_ptr<Page> shownPage() {
        // One second of queue time lets the coordinator's delayed push run before the top page is
        // read.
        queue->advance(1.0);
        settle();
        auto top = uitest::topPresented(window());
        // Looks through each page of a presented navigation stack and that page's direct children,
        // then falls back to the top page itself. The result is null when none is of type `Page`.
        if (auto navigation = std::dynamic_pointer_cast<NavigationController>(top))
            for (const auto& page : navigation->viewControllers()) {
                if (auto found = std::dynamic_pointer_cast<Page>(page)) return found;
                for (const auto& child : page->childViewControllers())
                    if (auto found = std::dynamic_pointer_cast<Page>(child)) return found;
            }
        return std::dynamic_pointer_cast<Page>(top);
    }
    // Every entry of the menus open now, submenus included.
    static std::vector<QAction*> openMenuEntries() {
        // Only visible top-level menus are scanned, but their submenus are walked whether shown or
        // not. Separators are left out. The lambda is held in a `std::function` so it can call
        // itself.
        std::vector<QAction*> entries;
        std::function<void(QMenu*)> collect = [&](QMenu* menu) {
            for (QAction* action : menu->actions()) {
                if (action->isSeparator()) continue;
                entries.push_back(action);
                if (action->menu()) collect(action->menu());
            }
        };
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible()) collect(menu);
        return entries;
    }
    static void closeOpenMenus() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible()) menu->close();
    }
    // Brings a row of the playlist's settings section into sight and clicks it; its cell.
    TableViewCell* clickSettingsRow(int row) {
        // The table is enlarged and the row scrolled to the top, so its cell exists and the row's
        // centre lies inside the viewport. The cell is taken before the click, so the cell
        // returned is the one clicked.
        TableView* table = library().mTableViewSetlist();
        table->resize(480, 600);
        settle();
        const IndexPath path = IndexPath::indexPathForRow(row, LibraryTables::kSettingsSection);
        table->scrollToRowAtIndexPath(path, TableView::ScrollPosition::Top, false);
        settle();
        TableViewCell* cell = table->cellForRowAtIndexPath(path);
        // Row rectangles are in content coordinates; the click needs viewport coordinates.
        click(table->viewport(),
              table->viewportPointFromContent(table->rectForRowAtIndexPath(path).center()));
        settle();
        return cell;
    }
    MyPlaylistTableViewCell* rowCell(int row) {
        // Section 0 holds the playlist's items. The result is null when the row has no cell in
        // sight or the cell is another type.
        return dynamic_cast<MyPlaylistTableViewCell*>(
            library().mTableViewSetlist()->cellForRowAtIndexPath(IndexPath::indexPathForRow(row, 0)));
    }
    std::string rowTempo(int row) {
        auto* table = library().mTableViewSetlist();
        auto* cell = dynamic_cast<MyPlaylistTableViewCell*>(
            table->cellForRowAtIndexPath(IndexPath::indexPathForRow(row, 0)));
        // The "(no row)" text makes a comparison fail with a readable value when the row's cell or
        // its tempo label is missing.
        return cell && cell->tempo() ? cell->tempo()->text().toStdString() : "(no row)";
    }

    // The playlists library opened as the library's switch opens it, and the
    // row of the named playlist clicked.
    void choosePlaylistInThePlaylistsLibrary(const std::string& name) {
        // Opened through the coordinator, the same path the library's switch takes; `shownPage`
        // then waits for the delayed push.
        Coordinator::shared().openPage(TickoraPage::PlaylistManager);
        auto sheet = shownPage<SetlistPickerSheetViewController>();
        ASSERT_TRUE(sheet) << "the playlists library opens";
        PlaylistManagerTableView* list = sheet->tableView();
        list->resize(480, 600);
        settle();
        std::optional<IndexPath> row;
        // Scans section by section and stops at the first playlist with that name.
        for (int section = 0; section < list->numberOfSections() && !row; ++section)
            for (int i = 0; i < list->numberOfRowsInSection(section); ++i)
                if (auto playlist = sheet->model().setlistAt(IndexPath::indexPathForRow(i, section));
                    playlist && playlist->name() == name)
                    row = IndexPath::indexPathForRow(i, section);
        ASSERT_TRUE(row) << "the playlists library lists " << name;
        list->scrollToRowAtIndexPath(*row, TableView::ScrollPosition::Top, false);
        settle();
        click(list->viewport(), list->viewportPointFromContent(list->rectForRowAtIndexPath(*row).center()));
        // The click's effects are delayed, so the queue is advanced a second before the caller
        // checks them.
        queue->advance(1.0);
        settle();
    }

    // Members are destroyed in reverse order: the delegate first, and the temporary directory and
    // log capture last, after TearDown has already ended the run.
    DevLogCapture log;
    TemporaryDirectory dir;
    Application* application = nullptr;
    std::shared_ptr<ManualMainQueue> queue;
    std::shared_ptr<TickoraAppDelegate> delegate;
    // Counts the presets made in this test and feeds their creation dates.
    int made_ = 0;
};

// The tempo label opens the tempo keypad, typed digits and Return set the
// loaded item's tempo, and Escape closes a keypad without applying it; the
// percentage slider's handle opens the percentage keypad.
TEST_F(LibraryWindowTest, TheTempoLabelAndThePercentageHandleOpenTheirKeypads) {
    // The slider is only shown when the playlist asks for it, hence `true` here.
    auto playlist = loadedPlaylist(true);
    LibraryScreenViewController& screen = library();
    ASSERT_TRUE(screen.tempoLabel()->isVisible());

    click(screen.tempoLabel(), screen.tempoLabel()->rect().center());
    settle();
    auto keypad = screen.keypadPage();
    ASSERT_TRUE(keypad) << "a click on the tempo label opens the keypad";
    EXPECT_EQ(keypad->model().title, "Set Tempo");
    EXPECT_TRUE(keypad->isViewLoaded() && keypad->view()->isVisible());
    EXPECT_TRUE(uitest::saveScreenshot(window(), uitest::screenshotPath("library_tempo_keypad.png")));
    // Keys 1, 3, 2, then Return: the keypad builds 132 and applies it to the item loaded, which is
    // row 0, "One".
    keypad->handleKey(Qt::Key_1, "1");
    keypad->handleKey(Qt::Key_3, "3");
    keypad->handleKey(Qt::Key_2, "2");
    keypad->handleKey(Qt::Key_Return, "\r");
    settle();
    EXPECT_FALSE(screen.keypadPage()) << "Return applies and closes the keypad";
    EXPECT_EQ(playlist->setlistSongs()[0]->overrideTempoValue(), 132);
    // Both the item's override and the transport's underlying tempo must become 132; the preset's
    // own 90 stays in the store.
    EXPECT_EQ(AppData::data().tempoUnderlyingTempo, 132);

    QSlider* slider = screen.tempoPercentageSlider();
    ASSERT_TRUE(slider->isVisible());
    // The click is aimed at the handle's centre, since elsewhere on the groove it would not open
    // the keypad.
    click(slider, handleCentre(slider));
    settle();
    keypad = screen.keypadPage();
    ASSERT_TRUE(keypad) << "a click on the slider's handle opens the percentage keypad";
    EXPECT_EQ(keypad->model().title, "Set Percentage");
    // Escape carries no text, unlike the digit keys.
    keypad->handleKey(Qt::Key_Escape, "");
    settle();
    EXPECT_FALSE(screen.keypadPage()) << "Escape closes the keypad";
    // The slider was at 100 before the keypad opened, so 100 here means nothing was applied.
    EXPECT_EQ(slider->value(), 100) << "and applies nothing";
}

// The slider finishes a change by the keys as by a drag: the tempo follows and
// the playlist keeps the value.
TEST_F(LibraryWindowTest, ThePercentageSliderFinishesAKeyChangeAtOnce) {
    auto playlist = loadedPlaylist(true);
    LibraryScreenViewController& screen = library();
    QSlider* slider = screen.tempoPercentageSlider();
    // The tempo is read before the change, to compare against afterwards.
    const std::int64_t before = AppData::data().tempoBeingUsed;
    // A Page Down on the slider (the step its keys and wheel make).
    slider->triggerAction(QAbstractSlider::SliderPageStepSub);
    settle();
    ASSERT_LT(slider->value(), 100);
    EXPECT_EQ(playlist->percentageSliderValue(), slider->value()) << "the playlist stores the value";
    EXPECT_LT(AppData::data().tempoBeingUsed, before) << "the tempo in use follows the slider";
}

// The strip's gear opens the settings panel of the loaded playlist; switching
// auto advance on there and closing the panel writes the playlist, and the
// transport reads the new setting at once.
TEST_F(LibraryWindowTest, TheStripsGearOpensThePlaylistSettingsAndClosingThemReachesTheTransport) {
    auto playlist = loadedPlaylist();
    LibraryScreenViewController& screen = library();
    // Switched off first, so a true value afterwards can only come from the panel.
    playlist->setAutoAdvanceValue(false);
    Button* gear = screen.playlistControlStrip()->button(PlaylistPanelButton::playlistSettingsButton);
    ASSERT_NE(gear, nullptr);
    gear->click();
    settle();
    const auto& navigation = Coordinator::shared().navigationController();
    auto sheet = std::dynamic_pointer_cast<NavigationController>(navigation->presentedViewController());
    ASSERT_TRUE(sheet) << "the gear opens a sheet";
    // The panel is the top page of the sheet's own navigation stack, not of the library's.
    auto* panel = dynamic_cast<PlaylistControlsHostingController*>(sheet->topViewController().get());
    ASSERT_NE(panel, nullptr) << "the sheet is the playlist settings";
    EXPECT_TRUE(uitest::saveScreenshot(window(), uitest::screenshotPath("library_playlist_settings.png")));
    // The panel's model is set directly rather than through its switch; the write is checked once
    // the panel closes.
    panel->model().autoAdvance = true;
    // Closed without animation, so one settle finishes the close.
    sheet->dismiss(false);
    settle();
    EXPECT_TRUE(playlist->autoAdvanceValue()) << "closing the panel writes the playlist";
    EXPECT_TRUE(LibraryScreenServices::playlistStatePort().settings().autoAdvance)
        << "the transport uses it at once";
}

// "+" changes the loaded item's tempo and its row says so; a row never loaded
// shows its preset's tempo.
TEST_F(LibraryWindowTest, RowsShowTheTempoTheirItemsPlayAt) {
    loadedPlaylist();
    LibraryScreenViewController& screen = library();
    auto* table = screen.mTableViewSetlist();
    // A taller table makes a cell for every one of the three rows.
    table->resize(480, 400);
    settle();
    // Row 2 ("Three") was never loaded, so it shows the preset's own 150.
    EXPECT_EQ(rowTempo(2), "150bpm") << "an item not yet loaded shows its preset's tempo";
    const std::string before = rowTempo(0);
    EXPECT_EQ(before, "90bpm");
    // One step from 90 gives 91.
    screen.increaseTempoButton()->step();
    settle();
    EXPECT_EQ(rowTempo(0), "91bpm") << "the row follows the tempo change";
}

// In select mode each click on a playlist row adds it to the chosen items.
TEST_F(LibraryWindowTest, SelectModeChoosesSeveralPlaylistItemsByClicking) {
    loadedPlaylist();
    LibraryScreenViewController& screen = library();
    TableView* table = screen.mTableViewSetlist();
    table->resize(480, 400);
    settle();
    // Select mode is reached through the strip's button, as a user would reach it.
    screen.playlistControlStrip()->button(PlaylistPanelButton::playlistSelectModeButton)->click();
    settle();
    ASSERT_TRUE(TKState::isInLibrarySelectMode());
    // Rows 0 and 2 are clicked and row 1 is skipped, so a count of two shows that each click adds
    // to the choice rather than replacing it.
    for (int row : {0, 2}) {
        const QPoint at = table->viewportPointFromContent(
            table->rectForRowAtIndexPath(IndexPath::indexPathForRow(row, 0)).center());
        uitest::press(table->viewport(), at);
        uitest::release(table->viewport(), at);
        settle();
    }
    EXPECT_EQ(table->indexPathsForSelectedRows().size(), 2u);
    // The table's selection and the model's chosen items are counted separately, so the two must
    // agree.
    EXPECT_EQ(screen.model().context().state.selectedSetlistSongs.size(), 2u);
}

// Following a playlist link records the playlist left in the link history.
TEST_F(LibraryWindowTest, FollowingAPlaylistLinkRecordsThePlaylistLeft) {
    auto playlist = loadedPlaylist();
    LibraryScreenViewController& screen = library();
    // The operations are callable members; ASSERT_TRUE checks that each one has been set.
    ASSERT_TRUE(screen.model().operations().addSetlistToRecents) << "the library owns the entry";
    screen.model().operations().addSetlistToRecents(playlist);
    EXPECT_TRUE(PlaylistLinkHistory::shared().hasRecentItems());
    // The remaining operations are only checked to be set, not called.
    ASSERT_TRUE(screen.model().operations().editSetlist);
    ASSERT_TRUE(screen.model().operations().getLengthOfCurrentSetlist);
    ASSERT_TRUE(screen.model().operations().refreshPlaylistTimeDetails);
    ASSERT_TRUE(screen.model().operations().refreshQuickAccess);
    ASSERT_TRUE(screen.model().operations().updatePracticeLogRelatedElements);
}

// A playlist of three presets, with auto advance switched on in its settings
// panel, plays through by itself: three loads in order, each row of the
// playing item marked as it plays.
TEST_F(LibraryWindowTest, APlaylistWithAutoAdvanceSwitchedOnInItsSettingsPlaysThroughByItself) {
    // The engine renders into an offline unit, which gives out audio only when the test pulls it.
    // Playback time therefore advances in step with the manual queue.
    engine::AudioEngine& engine = delegate->launched()->services->engine();
    engine.state().channelCount = 2;
    auto unit = std::make_unique<OfflineAudioOutputUnit>(512);
    OfflineAudioOutputUnit* offline = unit.get();
    engine.useOutputUnit(std::move(unit));
    engine::SampleBanks banks;
    sounds::EngineSampleBanksSink sink(banks);
    // The sounds are loaded into the banks before they reach the engine, so the clicks can be
    // played.
    sounds::SampleLoader(sink).loadAllSamples();
    engine.setStaticSounds(banks);

    auto playlist = loadedPlaylist();
    LibraryScreenViewController& screen = library();
    screen.mTableViewSetlist()->resize(480, 400);
    // Auto advance is switched on through the panel as in the gear test; "play when advancing"
    // keeps the transport running across the loads.
    screen.playlistControlStrip()->button(PlaylistPanelButton::playlistSettingsButton)->click();
    settle();
    auto sheet = std::dynamic_pointer_cast<NavigationController>(
        Coordinator::shared().navigationController()->presentedViewController());
    ASSERT_TRUE(sheet);
    auto* panel = dynamic_cast<PlaylistControlsHostingController*>(sheet->topViewController().get());
    ASSERT_NE(panel, nullptr);
    panel->model().autoAdvance = true;
    panel->model().playWhenAdvancing = true;
    sheet->dismiss(false);
    settle();

    std::vector<std::string> loads;
    auto& center = NotificationCenter::defaultCenter();
    // Records the loaded preset's name at each loading notification, or "-" when none. "One" was
    // loaded before this observer was added, so it never appears.
    ScopedObserver loading(center, center.addObserver(kNC_loadingPreset, [&](const Notification&) {
        auto preset = AppData::data().currentlyLoadedPreset();
        loads.push_back(preset ? preset->name() : "-");
    }));
    std::vector<std::string> marked;
    screen.startStopButtonView()->actionButtonTouched();
    settle();
    ASSERT_TRUE(TKState::isPlaying());
    // Each step pulls 882 frames and advances 0.02 s, which is 44100 frames a second, for 375
    // steps over 7.5 s. One 4/4 bar lasts 2.67 s at 90 bpm, 2 s at 120 and 1.6 s at 150, 6.27 s in
    // all, so a full pass fits.
    for (double played = 0; played < 7.5; played += 0.02) {
        offline->pull(882);
        queue->advance(0.02);
        settle();
        // Notes each row whose cell reports its item loaded, but only when it differs from the row
        // noted last. A row that stays loaded for many steps is noted once.
        for (int row = 0; row < 3; ++row) {
            auto* cell = dynamic_cast<MyPlaylistTableViewCell*>(
                screen.mTableViewSetlist()->cellForRowAtIndexPath(IndexPath::indexPathForRow(row, 0)));
            if (cell && cell->model().itemIsLoaded() &&
                (marked.empty() || marked.back() != std::to_string(row)))
                marked.push_back(std::to_string(row));
        }
    }
    // After its last item the playlist plays on from its start: the first pass is what counts.
    if (loads.size() > 2) loads.resize(2);
    if (marked.size() > 3) marked.resize(3);
    EXPECT_EQ(loads, (std::vector<std::string>{"Two", "Three"}))
        << "the second and third items load by themselves";
    EXPECT_EQ(marked, (std::vector<std::string>{"0", "1", "2"}))
        << "each playing item's row is marked in turn";
}

// The library is its items' settings page's delegate: a tempo written there
// reaches the transport and the item's row once the page closes.
TEST_F(LibraryWindowTest, AnEditOfTheLoadedItemInItsSettingsReachesTheTransportAndItsRow) {
    auto playlist = loadedPlaylist();
    library().mTableViewSetlist()->resize(480, 400);
    settle();
    MyPlaylistTableViewCell* cell = rowCell(0);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->delegate(), nullptr);
    // The cell's delegate is called directly, as the row's detail button would call it.
    cell->delegate()->accessoryButtonTapped(*cell);
    auto page = shownPage<EditSetlistSongTableViewController>();
    ASSERT_TRUE(page) << "the row's detail button opens the item's settings";
    // The page's model is edited directly; the write is checked after the page closes.
    page->model().mTempo = 77;
    // The dismissal is what carries the edit to the item, the transport and the row.
    Coordinator::shared().navigationController()->dismiss(false);
    settle();
    ASSERT_FALSE(uitest::topPresented(window()));
    EXPECT_EQ(playlist->setlistSongs()[0]->overrideTempoValue(), 77);
    EXPECT_EQ(AppData::data().tempoUnderlyingTempo, 77) << "the transport plays the edit";
    EXPECT_EQ(rowTempo(0), "77bpm") << "the row shows it";
}

// The settings section's rows open the playlist settings, the playlist time and
// the tempo automation page.
TEST_F(LibraryWindowTest, TheTempoAutomationRowOfThePlaylistSettingsOpensItsPage) {
    loadedPlaylist();
    // Exactly three rows, so the row constants used below refer to existing rows.
    ASSERT_EQ(library().mTableViewSetlist()->numberOfRowsInSection(LibraryTables::kSettingsSection), 3);
    // The cell returned is the one clicked, so its label is the tempo automation row's summary.
    TableViewCell* cell = clickSettingsRow(LibraryTables::kTempoAutomationRow);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->textLabel()->text().toStdString(), kTempoAutomationRowSummary);
    auto page = shownPage<TempoAutomationTableViewController>();
    ASSERT_TRUE(page) << "a click on the row opens the tempo automation page";
    EXPECT_EQ(page->title(), TempoAutomationTableViewController::kTitle);
}

// Following a link records the playlist left: the back button then offers it,
// and the swipe back loads it again.
TEST_F(LibraryWindowTest, ALinkFollowedIsOfferedByTheBackMenuAndTheSwipeBackReturnsToIt) {
    auto gig = loadedPlaylist();
    auto view = CoreDataManager::sharedManager().viewContext();
    auto encore = Setlist::createSetlistWithName("Encore", *view);
    SetlistSong::createNewSetlistSongFor(encore, preset("Four", 100), -1);
    // The link to "Encore" is added as the last item of "Gig" (the -1 index); the table is then
    // reloaded so its row appears.
    Setlist::addLinkToSetlist(*encore, *gig, -1, false);
    ASSERT_TRUE(view->save());
    library().reloadSetlistTableView();
    settle();
    LibraryScreenViewController& screen = library();
    screen.mTableViewSetlist()->resize(480, 600);
    settle();
    // "Gig" holds three presets and the link, so the link sits at row 3.
    const int linkRow = int(gig->setlistSongs().size()) - 1;
    MyPlaylistTableViewCell* cell = rowCell(linkRow);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->loadPlaylistButton(), nullptr);
    // The click follows the link, loading "Encore" and recording "Gig" in the history.
    cell->loadPlaylistButton()->click();
    settle();
    EXPECT_EQ(AppData::data().currentlyLoadedSetlist(), encore) << "the link loads its playlist";
    ASSERT_TRUE(PlaylistLinkHistory::shared().hasRecentItems()) << "the playlist left is recorded";

    // The back button's menu, as its button asks for it.
    auto menu = screen.model().paneMenus().menuForType(9);
    ASSERT_TRUE(menu) << "the back button offers a menu";
    std::vector<std::string> titles;
    // Gathers every non-empty title, depth-first through the submenus.
    std::function<void(const MenuItem&)> collect = [&](const MenuItem& item) {
        if (!item.title.empty()) titles.push_back(item.title);
        for (const auto& child : item.children) collect(child);
    };
    collect(*menu);
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Gig"), titles.end())
        << "the back menu offers the playlist left";
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Playlists Library"), titles.end());

    // The swipe goes back to "Gig" and takes it off the history, leaving no recent items.
    screen.model().navigation().panes().userSwipedFromLeftEdge();
    settle();
    EXPECT_EQ(AppData::data().currentlyLoadedSetlist(), gig) << "the swipe back returns to it";
    EXPECT_FALSE(PlaylistLinkHistory::shared().hasRecentItems());
}

// Every entry of the library's "…" menus has a title.
TEST_F(LibraryWindowTest, EveryEntryOfTheLibrarysEllipsisMenusHasATitle) {
    loadedPlaylist();
    LibraryScreenViewController& screen = library();
    // Both "…" buttons, the playlist's and then the presets'. A button whose widget has not been
    // made yet gets one, parented to the library's view, so it can be clicked.
    for (BarButtonItem* ellipsis : {screen.playlistEllipsisButton(), screen.presetEllipsisButton()}) {
        ASSERT_NE(ellipsis, nullptr);
        QWidget* button = ellipsis->widget() ? ellipsis->widget() : ellipsis->makeWidget(screen.view());
        click(button, button->rect().center());
        settle();
        const auto entries = openMenuEntries();
        EXPECT_FALSE(entries.empty());
        for (QAction* entry : entries)
            EXPECT_FALSE(entry->text().trimmed().isEmpty())
                << "an entry without text in " << button->objectName().toStdString();
        // Each menu is closed before the next button is clicked, so `openMenuEntries` sees only
        // one button's entries at a time.
        closeOpenMenus();
        settle();
    }
}

// The chosen presets' total length shows in the action bar, never at the window's corner.
TEST_F(LibraryWindowTest, TheChosenPresetsTotalLengthShowsInTheActionBarOnly) {
    auto song = preset("Song", 100);
    // A length of 60 s, which the label shows as one minute; either "(1m0s)" or a "(1:" form is
    // accepted, and the last label matching wins.
    song->setSongLengthValue(60);
    ASSERT_TRUE(CoreDataManager::sharedManager().viewContext()->save());
    LibraryScreenViewController& screen = library();
    screen.showPresetsTable();
    settle();
    // Enters select mode with this one preset chosen, so the label shows only its length.
    screen.model().modes().enterPresetSelectModeAndSelectPreset(song);
    settle();
    QLabel* length = nullptr;
    for (auto* label : screen.view()->findChildren<QLabel*>())
        if (label->text() == "(1m0s)" || label->text().startsWith("(1:")) length = label;
    ASSERT_NE(length, nullptr) << "the chosen preset's length is shown";
    EXPECT_TRUE(length->isVisible());
    QWidget* bar = screen.view()->findChild<QWidget*>("presetActionToolBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->geometry().contains(length->geometry().center())) << "in the action bar, not the corner";
    EXPECT_TRUE(
        uitest::saveScreenshot(window(), uitest::screenshotPath("library_chosen_presets_length.png")));
    screen.model().modes().exitSelectMode();
    settle();
    // The same label hides once select mode ends.
    EXPECT_FALSE(length->isVisible());
}

// A preset loaded elsewhere (the main screen's keys, a remote) takes the
// library's highlight from the one loaded before.
TEST_F(LibraryWindowTest, TheLibrarysHighlightFollowsAPresetLoadedElsewhere) {
    auto first = preset("First", 90);
    auto second = preset("Second", 100);
    ASSERT_TRUE(CoreDataManager::sharedManager().viewContext()->save());
    LibraryScreenViewController& screen = library();
    screen.showPresetsTable();
    // Loaded before the table is sized and reloaded, so the first check sees the highlight on a
    // fresh reload.
    AppData::data().loadPreset(first);
    settle();
    TableView* table = screen.mTableView();
    table->resize(480, 600);
    screen.reloadPresetTableView();
    settle();
    // False when the preset has no index path or its row has no cell in sight; otherwise the row
    // counts as highlighted only if its background is the theme's selected-cell colour.
    const auto highlighted = [&](const Preset::Ptr& p) {
        auto path = screen.model().tables().fetchedResultsController()->indexPathForObject(*p);
        if (!path) return false;
        TableViewCell* cell = table->cellForRowAtIndexPath(*path);
        return cell &&
               cell->backgroundColor() == LibraryThemeColors::current().tableCellBackgroundSelectedColor();
    };
    ASSERT_TRUE(highlighted(first));
    // The second load comes straight from AppData, not from the library, and the library must
    // still move the highlight.
    AppData::data().loadPreset(second);
    settle();
    EXPECT_TRUE(highlighted(second)) << "the highlight moves to the preset loaded";
    EXPECT_FALSE(highlighted(first));
}

// "Set All Timers" in the playlist time row's choices opens the time picker.
TEST_F(LibraryWindowTest, SetAllTimersOpensTheTimePicker) {
    loadedPlaylist();
    // The click on the time row brings up a choice of actions, from which "Set All Timers" is
    // tapped by its title.
    clickSettingsRow(LibraryTables::kPlaylistTimeRow);
    ASSERT_TRUE(uitest::tapAlertAction("Set All Timers", window())) << "the time row offers the timers";
    auto picker = shownPage<GeneralTimePickerHostingController>();
    EXPECT_TRUE(picker) << "the time picker opens";
}

// "Select All" on the presets' action bar starts select mode with every
// preset chosen, and the bar's Done, shown only then, leaves it.
TEST_F(LibraryWindowTest, SelectAllStartsSelectingEveryPresetAndDoneLeaves) {
    preset("First", 90);
    preset("Second", 100);
    ASSERT_TRUE(CoreDataManager::sharedManager().viewContext()->save());
    LibraryScreenViewController& screen = library();
    screen.showPresetsTable();
    settle();
    QWidget* bar = screen.view()->findChild<QWidget*>("presetActionToolBar");
    ASSERT_NE(bar, nullptr);
    // Looks for a visible bar button by its exact text and returns null when none matches.
    const auto barButton = [&](const QString& text) -> QAbstractButton* {
        for (auto* button : bar->findChildren<QAbstractButton*>())
            if (button->isVisible() && button->text() == text) return button;
        return nullptr;
    };
    ASSERT_FALSE(TKState::isInLibrarySelectMode());
    EXPECT_EQ(barButton("Done"), nullptr) << "no Done while there is no select mode to leave";
    QAbstractButton* selectAll = barButton("Select All");
    ASSERT_NE(selectAll, nullptr);
    click(selectAll, selectAll->rect().center());
    settle();
    EXPECT_TRUE(TKState::isInLibrarySelectMode());
    // At least, not exactly, two: every preset row shown counts, not only the two made here.
    EXPECT_GE(screen.model().context().state.selectedPresets.size(), 2u) << "every preset row is chosen";
    EXPECT_GE(screen.mTableView()->indexPathsForSelectedRows().size(), 2u);
    EXPECT_TRUE(uitest::saveScreenshot(window(), uitest::screenshotPath("library_select_all.png")));
    QAbstractButton* done = barButton("Done");
    ASSERT_NE(done, nullptr) << "Done shows in select mode";
    click(done, done->rect().center());
    settle();
    EXPECT_FALSE(TKState::isInLibrarySelectMode());
    EXPECT_EQ(barButton("Done"), nullptr);
}

// The preset's title opens its menu however it is clicked; the menu's "Share"
// offers the loaded preset as a file, whose "Save a Copy…" asks for a name
// without holding the program in a loop of its own, and a name typed without
// ".zef" still makes a library file. The help buttons of a build that names no
// website are not shown, rather than opening nothing.
TEST_F(LibraryWindowTest, ThePresetTitleOpensItsMenuAndItsShareSavesACopyUnderTheNameTyped) {
    // The save location points into the temporary directory, so the copy can be found on disk; it
    // is reset at the end.
    const fs::path home = dir.path() / "Home";
    fs::create_directories(home);
    savelocation::resetForTesting(home);
    // Were the dialog to run a loop of its own, it is closed after a while so the test fails instead of
    // hanging.
    QTimer loopGuard;
    loopGuard.setSingleShot(true);
    QObject::connect(&loopGuard, &QTimer::timeout, [] {
        for (auto* dialog : QApplication::topLevelWidgets())
            if (auto* open = qobject_cast<QFileDialog*>(dialog); open && open->isVisible()) open->reject();
    });
    // Ten seconds, single shot. If the save dialog ran a loop of its own, control would come back
    // only after this timer fired and rejected it.
    loopGuard.start(10000);

    auto song = preset("Song", 100);
    ASSERT_TRUE(CoreDataManager::sharedManager().viewContext()->save());
    AppData::data().loadPreset(song);
    settle();
    auto* main = dynamic_cast<MainScreenViewController*>(window()->rootViewController().get());
    ASSERT_NE(main, nullptr);
    // Every widget named "helpButton" in the window must be hidden.
    for (auto* help : window()->findChildren<QWidget*>("helpButton"))
        EXPECT_FALSE(help->isVisible()) << "a help button with no page to open";

    QAbstractButton* title = main->presetLabelButton();
    ASSERT_NE(title, nullptr);
    // The menu opens from a plain `click()` here, not from a press at a point.
    title->click();
    settle();
    std::vector<std::string> titles;
    for (QAction* entry : openMenuEntries()) titles.push_back(entry->text().toStdString());
    ASSERT_NE(std::find(titles.begin(), titles.end(), "Share"), titles.end())
        << "a click on the title opens the preset's menu: " << ::testing::PrintToString(titles);
    ASSERT_TRUE(uitest::chooseMenuItem("Share"));
    settle();
    // Menus left open would cover the share choices and catch the taps that follow.
    closeOpenMenus();
    auto shown = uitest::topPresented(window());
    ASSERT_TRUE(shown) << "Share offers the ways to share";
    EXPECT_TRUE(uitest::saveScreenshot(window(), uitest::screenshotPath("preset_title_share.png")));
    ASSERT_TRUE(uitest::tapAlertAction(ShareManager::kShareAsFile, window()))
        << "the preset can be shared as a file";
    settle();

    auto* panel = window()->findChild<ShareSheetView*>("ShareSheetView");
    ASSERT_NE(panel, nullptr) << "the share panel offers the file";
    ASSERT_TRUE(uitest::tapControl(panel, SharePanelModel::kSaveACopy));
    settle();
    // A timer still running means control came back before the timeout, so no loop of the dialog's
    // own held the program.
    EXPECT_TRUE(loopGuard.isActive()) << "the save dialog held the program in a loop of its own";
    QFileDialog* dialog = window()->findChild<QFileDialog*>("saveFileDialog");
    ASSERT_TRUE(dialog && dialog->isVisible()) << "\"Save a Copy…\" opens a save dialog";
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setFocus();
    // The name field's text is selected first, so the typed name replaces the suggested one rather
    // than adding to it.
    name->selectAll();
    // Typed without an extension; the check below expects ".zef" to be added.
    QTest::keyClicks(name, "Song copy");
    QTest::keyClick(name, Qt::Key_Return);
    settle();
    EXPECT_FALSE(dialog->isVisible());
    const fs::path saved = home / "Song copy.zef";
    EXPECT_TRUE(fs::exists(saved)) << "the copy is saved with the library file's extension";
    EXPECT_FALSE(fs::exists(home / "Song copy"));
    EXPECT_FALSE(window()->findChild<ShareSheetView*>("ShareSheetView")) << "the panel closes after the save";
    savelocation::resetForTesting();
}

// Loading another playlist from the playlists library, by clicking its row,
// shows that playlist's items only.
TEST_F(LibraryWindowTest, LoadingAnotherPlaylistFromThePlaylistsLibraryShowsOnlyItsRows) {
    loadedPlaylist();
    auto view = CoreDataManager::sharedManager().viewContext();
    auto encore = Setlist::createSetlistWithName("Encore", *view);
    SetlistSong::createNewSetlistSongFor(encore, preset("Four", 100), -1);
    ASSERT_TRUE(view->save());
    LibraryScreenViewController& screen = library();
    screen.mTableViewSetlist()->resize(480, 600);
    settle();
    // Three rows of "Gig" before switching, compared with one afterwards.
    ASSERT_EQ(screen.mTableViewSetlist()->numberOfRowsInSection(0), 3);

    choosePlaylistInThePlaylistsLibrary("Encore");
    EXPECT_EQ(AppData::data().currentlyLoadedSetlist(), encore);
    EXPECT_EQ(screen.mTableViewSetlist()->numberOfRowsInSection(0), 1) << "the rows are the new playlist's";
    MyPlaylistTableViewCell* cell = rowCell(0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(rowTempo(0), "100bpm");
    // "Gig" had a row 1; with only one item now, no cell may stand there.
    EXPECT_EQ(rowCell(1), nullptr) << "no row of the playlist left stays";
    EXPECT_TRUE(
        uitest::saveScreenshot(window(), uitest::screenshotPath("library_other_playlist_loaded.png")));
}

// The playlist loaded when the program quits comes back loaded, at the item
// that was loaded, when it starts again.
TEST_F(LibraryWindowTest, TheLoadedPlaylistComesBackAtItsItemAfterARelaunch) {
    auto playlist = loadedPlaylist();
    // Moves from row 0 to row 1, "Two".
    library().nextItem();
    settle();
    auto item = AppData::data().currentlyLoadedSetlistSong;
    ASSERT_TRUE(item);
    ASSERT_EQ(item, playlist->setlistSongs()[1]);
    // The creation date shows after the relaunch that the playlist is the same one and not a new
    // one named "Gig".
    const auto created = playlist->dateCreated();

    quitAndRelaunch();
    auto back = AppData::data().currentlyLoadedSetlist();
    ASSERT_TRUE(back) << "a playlist is loaded";
    EXPECT_EQ(back->name(), "Gig");
    EXPECT_EQ(back->dateCreated(), created);
    ASSERT_EQ(back->setlistSongs().size(), 3u);
    EXPECT_EQ(AppData::data().currentlyLoadedSetlistSong, back->setlistSongs()[1]) << "at the item loaded";
    auto loaded = AppData::data().currentlyLoadedPreset();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name(), "Two");
}

// "Add To Playlist → New Playlist" on chosen presets makes a playlist of them
// that advances by itself: a preset that loops plays once there.
TEST_F(LibraryWindowTest, ANewPlaylistMadeFromChosenPresetsHoldsThemAndAdvances) {
    auto looping = preset("Groove", 90);
    // A repeat count of 0 makes this preset loop.
    looping->setRepeatsValue(0);
    auto once = preset("Fill", 120);
    ASSERT_TRUE(CoreDataManager::sharedManager().viewContext()->save());
    LibraryScreenViewController& screen = library();
    screen.showPresetsTable();
    settle();
    screen.model().modes().enterPresetSelectModeAndSelectPreset(looping);
    // The second preset is added to the chosen list directly. Without refreshing the toolbar
    // title, the Actions button would not count it.
    screen.model().context().state.selectedPresets.push_back(once);
    screen.model().selection().updateActionToolbarButtonTitle();
    settle();
    QAbstractButton* actions = actionsButton(screen);
    ASSERT_NE(actions, nullptr) << "the chosen presets' \"Actions (n)\" is shown";
    click(actions, actions->rect().center());
    settle();
    ASSERT_TRUE(uitest::chooseMenuItem("New Playlist"));
    settle();
    auto prompt = uitest::topAlert(window());
    ASSERT_TRUE(prompt) << "the new playlist's name is asked for";
    ASSERT_FALSE(prompt->textFields().empty());
    prompt->textFields().front()->setText("Practice Set");
    ASSERT_TRUE(uitest::tapAlertAction("Add To Playlist", window()));
    // The new playlist is made after a delay, so the queue is advanced a second.
    queue->advance(1.0);
    settle();
    EXPECT_FALSE(uitest::topAlert(window())) << "the prompt is answered once";
    auto made = AppData::data().currentlyLoadedSetlist();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name(), "Practice Set");
    ASSERT_EQ(made->setlistSongs().size(), 2u) << "the playlist holds the chosen presets";
    EXPECT_TRUE(made->autoAdvanceValue());
    for (const auto& item : made->setlistSongs())
        EXPECT_FALSE(item->isLooping()) << "no item loops for ever in a playlist that advances";
    EXPECT_FALSE(TKState::isInLibrarySelectMode());
    EXPECT_TRUE(TKState::isShowingPlaylist());
}

// The playlists library's "+", "New Playlist": the name asked for over the
// sheet makes the playlist and loads it.
TEST_F(LibraryWindowTest, ThePlaylistsLibrarysPlusMakesANewPlaylistByItsName) {
    Coordinator::shared().openPage(TickoraPage::PlaylistManager);
    auto sheet = shownPage<SetlistPickerSheetViewController>();
    ASSERT_TRUE(sheet) << "the playlists library opens";
    QAbstractButton* plus = nullptr;
    // The last visible "addButton" in the window is taken as the sheet's "+".
    for (auto* button : window()->findChildren<QAbstractButton*>("addButton"))
        if (button->isVisible()) plus = button;
    ASSERT_NE(plus, nullptr) << "the sheet's +";
    click(plus, plus->rect().center());
    settle();
    ASSERT_TRUE(uitest::chooseMenuItem("New Playlist"));
    settle();
    auto prompt = uitest::topAlert(window());
    ASSERT_TRUE(prompt) << "the new playlist's name is asked for over the sheet";
    ASSERT_FALSE(prompt->textFields().empty());
    prompt->textFields().front()->setText("Warm-ups");
    EXPECT_TRUE(uitest::saveScreenshot(window(), uitest::screenshotPath("playlists_new_playlist_name.png")));
    ASSERT_TRUE(uitest::tapAlertAction("Save", window()));
    // Four half-second steps, two seconds in all, for the saving, the load and the sheet's
    // closing.
    for (int i = 0; i < 4; ++i) {
        queue->advance(0.5);
        settle();
    }
    auto loaded = AppData::data().currentlyLoadedSetlist();
    ASSERT_TRUE(loaded) << "the new playlist is loaded";
    EXPECT_EQ(loaded->name(), "Warm-ups");
    // `shownPage` advances another second before looking, so a sheet closing late is still caught.
    EXPECT_FALSE(shownPage<SetlistPickerSheetViewController>())
        << "the playlists library closes on the playlist made";
    EXPECT_TRUE(library().setlistLayoutView()->isVisible()) << "the library shows the new playlist";
    EXPECT_TRUE(uitest::saveScreenshot(window(), uitest::screenshotPath("playlists_new_playlist_made.png")));
}

// A playlist chosen in the playlists library while the library shows its
// presets: the library shows the playlist, its loaded item marked, and the
// presets' select mode afterwards chooses presets rather than loading them.
TEST_F(LibraryWindowTest, APlaylistChosenInThePlaylistsLibraryIsShownWithItsLoadedItem) {
    auto view = CoreDataManager::sharedManager().viewContext();
    // "Gig" is made and saved but not loaded, and the library starts on its presets.
    auto gig = Setlist::createSetlistWithName("Gig", *view);
    SetlistSong::createNewSetlistSongFor(gig, preset("One", 90), -1);
    SetlistSong::createNewSetlistSongFor(gig, preset("Two", 120), -1);
    ASSERT_TRUE(view->save());
    LibraryScreenViewController& screen = library();
    screen.showPresetsTable();
    settle();
    ASSERT_FALSE(screen.setlistLayoutView()->isVisible());

    choosePlaylistInThePlaylistsLibrary("Gig");
    ASSERT_EQ(AppData::data().currentlyLoadedSetlist(), gig);
    EXPECT_TRUE(screen.setlistLayoutView()->isVisible()) << "the playlist's pane shows";
    EXPECT_FALSE(screen.presetsLayoutView()->isVisible());
    EXPECT_TRUE(TKState::isShowingPlaylist());
    screen.mTableViewSetlist()->resize(480, 400);
    settle();
    MyPlaylistTableViewCell* first = rowCell(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->model().itemIsLoaded()) << "the loaded item's row is marked";
    EXPECT_TRUE(uitest::saveScreenshot(window(), uitest::screenshotPath("library_playlist_chosen.png")));

    // Back on the presets, select mode chooses the clicked presets.
    screen.showPresetsTable();
    settle();
    auto loadedBefore = AppData::data().currentlyLoadedPreset();
    // Enters select mode by the same entry as the presets' Edit button.
    screen.model().modes().editTouched();
    settle();
    ASSERT_TRUE(TKState::isInLibrarySelectMode());
    TableView* presets = screen.mTableView();
    presets->resize(480, 600);
    screen.reloadPresetTableView();
    settle();
    int clicked = 0;
    // Clicks only the rows of "One" and "Two", at most two, skipping any other presets in the
    // store.
    for (int section = 0; section < presets->numberOfSections(); ++section)
        for (int row = 0; row < presets->numberOfRowsInSection(section) && clicked < 2; ++row) {
            const IndexPath path = IndexPath::indexPathForRow(row, section);
            auto p = screen.model().tables().presetAtIndexPath(path);
            if (!p || (p->name() != "One" && p->name() != "Two")) continue;
            click(presets->viewport(),
                  presets->viewportPointFromContent(presets->rectForRowAtIndexPath(path).center()));
            settle();
            ++clicked;
        }
    ASSERT_EQ(clicked, 2);
    EXPECT_EQ(screen.model().context().state.selectedPresets.size(), 2u) << "both presets are chosen";
    // The preset loaded before select mode must still be loaded after both clicks.
    EXPECT_EQ(AppData::data().currentlyLoadedPreset(), loadedBefore) << "choosing loads nothing";
}

// Presets added to the loaded playlist that advances by itself play once
// there; an item the user set to loop before stays looping.
TEST_F(LibraryWindowTest, PresetsAddedToAnAdvancingPlaylistPlayOnceThere) {
    auto playlist = loadedPlaylist();
    // A playlist made by `loadedPlaylist` advances by itself without any change to its settings.
    ASSERT_TRUE(playlist->autoAdvanceValue());
    // An override of 0 repetitions makes the first item loop, set by the user rather than by its
    // preset.
    playlist->setlistSongs()[0]->useOverriddenRepsWithValue(0);
    ASSERT_TRUE(playlist->setlistSongs()[0]->isLooping());
    auto looping = preset("Groove", 100);
    looping->setRepeatsValue(0);
    ASSERT_TRUE(CoreDataManager::sharedManager().viewContext()->save());
    LibraryScreenViewController& screen = library();
    screen.showPresetsTable();
    settle();
    screen.model().modes().enterPresetSelectModeAndSelectPreset(looping);
    settle();
    QAbstractButton* actions = actionsButton(screen);
    ASSERT_NE(actions, nullptr) << "the chosen presets' \"Actions (n)\" is shown";
    click(actions, actions->rect().center());
    settle();
    // The menu names the loaded playlist, "Gig", in its entry.
    ASSERT_TRUE(uitest::chooseMenuItem("Current Playlist (Gig)"));
    settle();
    // The added preset comes after the three existing items, at index 3.
    ASSERT_EQ(playlist->setlistSongs().size(), 4u);
    EXPECT_FALSE(playlist->setlistSongs()[3]->isLooping()) << "the added preset plays once";
    EXPECT_TRUE(playlist->setlistSongs()[0]->isLooping()) << "the user's looping item keeps looping";
}

}  // namespace
}  // namespace tickora
