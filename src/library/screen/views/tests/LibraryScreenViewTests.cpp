// The library screen in the main screen's pane, offscreen, as the launch puts it
// there (inside the tab container and its navigation): screenshots of the
// window at 1280×800 and 800×1280 with the presets pane and the playlist pane,
// the transport and the notes strip placed inside the pane without overlaps,
// the phone's wide layout, and the screen announcing itself once.
#include <QApplication>
#include <QMimeData>
#include <QUrl>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <QLabel>

#include "LibraryScreenViewFixture.h"
#include "app/navigation/LibraryTabAndNavViewController.h"
#include "library/screen/views/LibraryFindingView.h"
#include "library/screen/views/LibraryScreenViewController.h"
#include "main/screen/MainScreenViewController.h"
#include "main/state/MainViewNotifications.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "ui/TKStyledCustomViews/StyledBars.h"
#include "ui/helpers/DeviceInfo.h"
#include "library/screen/views/LibraryTablesView.h"
#include "library/screen/views/QuickAccessStripView.h"
#include "platform/ui/TableViewCell.h"
#include "preferences/Prefs.h"
#include "store/Tag.h"
#include "main/state/MenusAndPromptsPort.h"
#include "ui/controls/ProgressDisplays.h"

namespace tickora::testing {
namespace {

// Declared here because its body follows the tests that call it, later in this same unnamed
// namespace.
void expectRowsInsideWithClearAccessories(TableView* table, const std::string& shot);


// Runs once at 1280x800 and once at 800x1280; each pass builds its own window with show and
// releases it at the end of the pass, since show replaces the members.
TEST_F(LibraryScreenViewTest, BothPanesFitTheLibraryPaneInLandscapeAndPortrait) {
    for (const auto& [width, height] : {std::pair{1280, 800}, std::pair{800, 1280}}) {
        show(width, height);
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        expectInsidePaneWithoutOverlap("library_presets_" + size + ".png",
                                       {{"presets table", libraryScreen->mTableView()}});
        // The transport stays hidden while the presets pane shows.
        EXPECT_FALSE(libraryScreen->transportControlsView()->isVisible());
        // The first window's store has no presets yet; the second lists the first one's.
        if (!libraryScreen->mTableView()->visibleCells().empty())
            expectRowsInsideWithClearAccessories(libraryScreen->mTableView(), "presets " + size);

        showPlaylistWithNotes();
        expectInsidePaneWithoutOverlap("library_playlist_" + size + ".png",
                                       {{"playlist table", libraryScreen->mTableViewSetlist()},
                                        {"eye-notes strip", libraryScreen->notesDisplayMasterView()},
                                        {"transport", libraryScreen->transportControlsView()}});
        // The notes strip is 130 high in both window sizes.
        EXPECT_EQ(libraryScreen->notesDisplayMasterView()->height(), 130);
        expectRowsInsideWithClearAccessories(libraryScreen->mTableViewSetlist(), "playlist " + size);
        // The transport sits under the playlist across the whole pane.
        EXPECT_EQ(libraryScreen->transportControlsView()->width(), libraryScreen->setlistLayoutView()->width());
        // bottom() is the last row of pixels, so this strict check still passes when the transport
        // starts right under the table: a table over rows 0 to 499 has bottom 499, and a transport
        // at top 500 passes.
        EXPECT_LT(inWindow(libraryScreen->mTableViewSetlist()).bottom(), inWindow(libraryScreen->transportControlsView()).top());
        EXPECT_TRUE(libraryScreen->startStopButtonView()->isVisible());
        EXPECT_TRUE(libraryScreen->notesDisplayLabel()->text().contains("Relax the shoulders."));
        // mvc is pointed back at the fixture's screen before main is released, as in TearDown, so
        // the next pass starts with no window.
        mvc->setView(&screen);
        window.reset();
        main.reset();
        libraryScreen.reset();
    }
}

TEST_F(LibraryScreenViewTest, APhoneInLandscapePutsTheTransportInAColumnAtTheRight) {
    show(1280, 800);
    showPlaylistWithNotes();
    // The idiom is switched after the screen is built and the layout rerun for landscape; the
    // fixture's TearDown sets the idiom back to Tablet for later tests.
    DeviceInfo::setIdiom(DeviceInfo::Idiom::Phone);
    libraryScreen->constraintLayoutWithOrientationIsPortrait(false);
    settle();
    ASSERT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("library_playlist_phone_wide.png")));
    const QRect pane = inWindow(libraryScreen->setlistLayoutView());
    const QRect transport = inWindow(libraryScreen->transportControlsView());
    // On a phone in landscape the transport is a 150-wide column flush with the pane's right edge,
    // 17 below the top of the screen's view, with the table to its left and the notes strip clear
    // of it.
    EXPECT_EQ(transport.width(), 150);
    EXPECT_EQ(transport.right(), pane.right());
    EXPECT_EQ(transport.top() - inWindow(libraryScreen->view()).top(), 17);
    EXPECT_LE(inWindow(libraryScreen->mTableViewSetlist()).right(), transport.left());
    EXPECT_FALSE(inWindow(libraryScreen->notesDisplayMasterView()).intersects(transport));
}

TEST_F(LibraryScreenViewTest, TheScreenTakesTheMainScreensPaneAndAnnouncesItselfOnce) {
    show(1280, 800);
    // announced counts kLibraryViewDidLoad notifications through the observer made in SetUp,
    // before show, so the one from the first load is counted.
    EXPECT_EQ(announced, 1);
    // Once shown, the screen's model is mvc's delegate, the main screen's setup flag records the
    // load, and the main context's library points at the screen as LibraryPaneActions.
    EXPECT_EQ(mvc->delegate(), &libraryScreen->model());
    EXPECT_TRUE(main->model().setUp().mLibraryViewDidLoad);
    EXPECT_EQ(main->model().context().library, static_cast<LibraryPaneActions*>(libraryScreen.get()));
    // Hidden and shown again, as when a pushed page returns.
    window->hide();
    window->show();
    settle();
    EXPECT_EQ(announced, 1);
}

TEST_F(LibraryScreenViewTest, MaximizedNotesHideThePlaylistAndFillThePane) {
    show(1280, 800);
    showPlaylistWithNotes();
    // The test expects size 1 to maximize the notes: the table is hidden, the strip grows past 300
    // and the label's text carries underline markup.
    libraryScreen->model().eyeNotes().updateEyeNotesSizeTo(1);
    settle();
    ASSERT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("library_notes_maximized.png")));
    EXPECT_FALSE(libraryScreen->mTableViewSetlist()->isVisible());
    EXPECT_GT(libraryScreen->notesDisplayMasterView()->height(), 300);
    EXPECT_TRUE(libraryScreen->notesDisplayLabel()->text().contains("<u>"));
}


// The rows in sight of a table: each inside the table's viewport, its accessory
// inside the row and clear of the row's texts.
void expectRowsInsideWithClearAccessories(TableView* table, const std::string& shot) {
    // Rows are mapped into the viewport's coordinates, so the viewport is taken at origin 0,0 with
    // its own size.
    const QRect viewport(QPoint(0, 0), table->viewport()->size());
    const auto cells = table->visibleCells();
    ASSERT_FALSE(cells.empty()) << shot;
    for (TableViewCell* cell : cells) {
        const QRect row(cell->mapTo(table->viewport(), QPoint(0, 0)), cell->size());
        // A widget with updates disabled does not repaint, so each visible cell must have them on.
        EXPECT_TRUE(cell->updatesEnabled()) << shot << " " << cell->text();
        // Only the horizontal bounds are checked; a row partly scrolled out at the top or bottom
        // still passes.
        EXPECT_GE(row.left(), viewport.left()) << shot;
        EXPECT_LE(row.right(), viewport.right()) << shot << " " << cell->text();
        // One accessory in sight per row.
        int shownAccessories = 0;
        // Counts visible descendants named presetButtonStrip at any depth; at most one may show
        // per row.
        for (QWidget* child : cell->findChildren<QWidget*>(QString(), Qt::FindChildrenRecursively))
            if (child->objectName() == "presetButtonStrip" && child->isVisible()) ++shownAccessories;
        EXPECT_LE(shownAccessories, 1) << shot << " " << cell->text();
        // The accessory must lie inside the cell and off each label that is visible and has text;
        // hidden or empty labels are skipped.
        if (QWidget* accessory = cell->accessoryView(); accessory && accessory->isVisible()) {
            const QRect box(accessory->mapTo(cell, QPoint(0, 0)), accessory->size());
            EXPECT_TRUE(cell->rect().contains(box)) << shot << " " << cell->text() << " " << box.x() << "+" << box.width() << " in " << cell->width();
            for (QLabel* label : {cell->textLabel(), cell->detailTextLabel()}) {
                if (!label->isVisible() || label->text().isEmpty()) continue;
                const QRect text(label->mapTo(cell, QPoint(0, 0)), label->size());
                EXPECT_FALSE(text.intersects(box)) << shot << " " << cell->text() << " / " << label->text().toStdString();
            }
        }
    }
}

// Builds 50 presets and a 20-item playlist with headers, a marker and an unusual name, then checks
// both tables' rows.
TEST_F(LibraryScreenViewTest, BothTablesShowTheirRowsInsideThePaneWithNumbersAndClearButtons) {
    show(1280, 800);
    for (int k = 0; k < 50; ++k) {
        // Names below 10 get a leading zero, so by name Preset 05 sorts before Preset 10; tempos
        // run 60 to 109, every third preset gets notes and every fourth an address, so rows differ
        // in what they show.
        auto p = bar("Preset " + std::string(k < 10 ? "0" : "") + std::to_string(k), std::int16_t(60 + k));
        if (k % 3 == 0) p->setNotes("Practise slowly");
        if (k % 4 == 0) p->updateExtraInfoWebsiteURLto(std::string("https://example.org/" + std::to_string(k)));
    }
    auto playlist = Setlist::createSetlistWithName("Concert", *view);
    // Tunes at k 0, 6, 12 and 18 become Section 1 to 4 with empty rate lists, which the test reads
    // as header rows; tempos run 90 to 109.
    for (int k = 0; k < 20; ++k) {
        auto p = bar("Tune " + std::to_string(k), std::int16_t(90 + k));
        if (k % 6 == 0) {
            p->setName("Section " + std::to_string(k / 6 + 1));
            p->met0()->setRateList(Value(Array{}));
            p->met0()->setRateListNoteRates(Value(Array{}));
        }
        // k == 7 gets a name with a sign outside ASCII.
        if (k == 7) p->setName("Go \xE2\xA5\x89 Encore");
        auto item = SetlistSong::createNewSetlistSongFor(playlist, p, -1);
        // k == 9 keeps its tune name but loses its rate lists and is marked as a repeat start.
        if (k == 9) {
            item->preset()->met0()->setRateList(Value(Array{}));
            item->preset()->met0()->setRateListNoteRates(Value(Array{}));
            item->setIsSectionItemOfTypeValue(SetlistSong::kRepeatStartMarker);
        }
    }
    // Sorted by name, with its letters' sections and index.
    const auto sortBy = Prefs::presetSortBy();
    Prefs::setPresetSortBy(3);
    libraryScreen->model().tables().dropFetchedResultsController();
    libraryScreen->showPresetsTable();
    settle();
    mainQueue->runPending();
    settle();
    ASSERT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("library_presets_table.png")));
    EXPECT_FALSE(libraryScreen->model().tables().sectionIndexTitles().empty());
    Prefs::setPresetSortBy(sortBy);
    EXPECT_GT(libraryScreen->mTableView()->numberOfSections(), 0);
    expectRowsInsideWithClearAccessories(libraryScreen->mTableView(), "presets");
    EXPECT_TRUE(inWindow(main->libraryPane()).contains(inWindow(libraryScreen->mTableView())));

    libraryScreen->loadSetlistAndMakeActive(playlist, true);
    libraryScreen->showSetlistTable();
    settle();
    mainQueue->runPending();
    settle();
    ASSERT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("library_playlist_table.png")));
    expectRowsInsideWithClearAccessories(libraryScreen->mTableViewSetlist(), "playlist");
    // Headers carry no number, the first tune is "1. ", the link counts too.
    const auto* first = libraryScreen->mTableViewSetlist()->cellForRowAtIndexPath(IndexPath::indexPathForRow(1, 0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text(), "1. Tune 1");
    const auto* header = libraryScreen->mTableViewSetlist()->cellForRowAtIndexPath(IndexPath::indexPathForRow(0, 0));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->text(), "Section 1");
    // The playlist table still ends above the transport with twenty items.
    EXPECT_LT(inWindow(libraryScreen->mTableViewSetlist()).bottom(), inWindow(libraryScreen->transportControlsView()).top());
}


TEST_F(LibraryScreenViewTest, AClickOnAPlaylistRowLoadsItsItemAndTheHelpBannerTopsThePresets) {
    // Stub menu services, installed before show so the banner is built with them: the tip callback
    // checks it is asked for tip 9 with count 10, shows its text and returns true; knowsAboutTip
    // records each id it gets.
    MenusServices menus;
    std::vector<std::int64_t> known;
    menus.tip = [](std::int64_t tip, std::int64_t times, std::function<void(const std::string&)> show) {
        EXPECT_EQ(tip, 9);
        EXPECT_EQ(times, 10);
        show("Presets are the foundation of Tickora. Learn more...");
        return true;
    };
    menus.knowsAboutTip = [&](std::int64_t tip) { known.push_back(tip); };
    MenusServices::install(std::move(menus));
    show(1280, 800);
    ASSERT_TRUE(libraryScreen->helpBanner());
    // The banner sits at index 1 of the presets stack's layout and is 80 high.
    EXPECT_EQ(libraryScreen->presetsTableStackView()->layout()->indexOf(libraryScreen->helpBanner()), 1);
    EXPECT_EQ(libraryScreen->helpBanner()->height(), 80);
    // Taps the banner's child named closeButton, or else the close button reached through a cast
    // to TopOfTableHelpView.
    ASSERT_TRUE(uitest::tapControl(libraryScreen->helpBanner(), "closeButton") ||
                uitest::tap(static_cast<TopOfTableHelpView*>(libraryScreen->helpBanner())->closeButton()));
    settle();
    // Closing reports tip 9 as known exactly once; afterwards the banner is gone or hidden.
    EXPECT_EQ(known, (std::vector<std::int64_t>{9}));
    EXPECT_TRUE(!libraryScreen->helpBanner() || !libraryScreen->helpBanner()->isVisible());
    // The search field and the filter bar stand between the selector and the table.
    EXPECT_EQ(libraryScreen->presetsTableStackView()->layout()->indexOf(libraryScreen->mTableView()), 3);

    showPlaylistWithNotes();
    auto* table = libraryScreen->mTableViewSetlist();
    const QRect row = table->rectForRowAtIndexPath(IndexPath::indexPathForRow(2, 0));
    // The row's centre is in content coordinates and is converted to viewport coordinates before
    // the press and release that make the click.
    const QPoint at = table->viewportPointFromContent(row.center());
    uitest::press(table->viewport(), at);
    uitest::release(table->viewport(), at);
    settle();
    mainQueue->runPending();
    // Row 2 of the three items, Song, is now loaded.
    EXPECT_EQ(app().currentlyLoadedSetlistSong, app().currentlyLoadedSetlist()->setlistSongs()[2]);
    // Installing empty services removes the stubs so later tests do not see them.
    MenusServices::install({});
}


TEST_F(LibraryScreenViewTest, AFileDroppedOnAPlaylistRowIsAttachedAndTwoAtOnceAreRefused) {
    show(1280, 800);
    showPlaylistWithNotes();
    // Two small files in the temp directory; the stub store reports success and the file's name,
    // which is what linkedDoc is expected to hold.
    const auto dir = std::filesystem::temp_directory_path();
    const auto chart = dir / "tickora_view_drop_chart.pdf";
    const auto other = dir / "tickora_view_drop_other.pdf";
    std::ofstream(chart) << "pdf";
    std::ofstream(other) << "pdf";
    LibraryScreenServices services;
    services.storeDroppedFile = [](const std::filesystem::path& file, const std::string&,
                                   std::function<void(bool, std::string)> done) {
        done(true, file.filename().string());
    };
    LibraryScreenServices::install(std::move(services));
    auto* table = libraryScreen->mTableViewSetlist();
    const QPoint at = table->viewportPointFromContent(table->rectForRowAtIndexPath(IndexPath::indexPathForRow(1, 0)).center());
    // Wraps the files as local-file URLs in a new QMimeData, drops it on row 1's centre and
    // returns whether the drop was accepted.
    const auto drop = [&](std::vector<std::filesystem::path> files) {
        auto* mime = new QMimeData;
        QList<QUrl> urls;
        for (const auto& f : files) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(f.string())));
        mime->setUrls(urls);
        const bool accepted = uitest::dropMimeData(table->viewport(), at, mime);
        settle();
        return accepted;
    };
    auto preset = app().currentlyLoadedSetlist()->setlistSongs()[1]->preset();
    // Two files at once are refused and the item keeps an empty linkedDoc; one file is attached
    // under its file name.
    EXPECT_FALSE(drop({chart, other}));
    EXPECT_EQ(preset->linkedDoc(), "");
    drop({chart});
    EXPECT_EQ(preset->linkedDoc(), "tickora_view_drop_chart.pdf");
    std::filesystem::remove(chart);
    std::filesystem::remove(other);
}

}  // namespace
}  // namespace tickora::testing

namespace tickora::testing {
namespace {

TEST_F(LibraryScreenViewTest, EditModeShowsTheEditButtonsAndSelectModeSlidesTheActionBarIn) {
    show(1280, 800);
    auto playlist = playlistOf({{"Warm-up", 80}, {"Etude", 96}, {"Song", 120}});
    libraryScreen->loadSetlistAndMakeActive(playlist, true);
    libraryScreen->showSetlistTable();
    settle();
    PlaylistControlStrip* strip = libraryScreen->playlistControlStrip();
    ASSERT_TRUE(strip);
    // Outside edit mode the strip shows the notes button and hides the trash button; edit mode
    // swaps them.
    EXPECT_FALSE(strip->button(PlaylistPanelButton::trashPlaylistItemButton)->isVisible());
    EXPECT_TRUE(strip->button(PlaylistPanelButton::setNotesButton)->isVisible());

    // The button's click is followed by editTouched; after both, the shared state reports edit
    // mode and select mode.
    strip->playlistEditModeButton()->click();
    libraryScreen->model().modes().editTouched();
    settle();
    ASSERT_TRUE(TKState::isInPlaylistEditMode());
    ASSERT_TRUE(TKState::isInLibrarySelectMode());
    EXPECT_TRUE(strip->button(PlaylistPanelButton::trashPlaylistItemButton)->isVisible());
    EXPECT_FALSE(strip->button(PlaylistPanelButton::setNotesButton)->isVisible());
    expectInsidePaneWithoutOverlap("library_playlist_edit_mode_1280x800.png",
                                   {{"playlist table", libraryScreen->mTableViewSetlist()},
                                    {"control strip", strip},
                                    {"transport", libraryScreen->transportControlsView()},
                                    {"action bar", libraryScreen->playlistActionToolBar()}});
    // The strip keeps its fixed height with the action bar showing.
    EXPECT_EQ(strip->height(), PlaylistControlStrip::kHeight);
    // The action bar stands where the tab bar was, and nothing covers it.
    QWidget* bar = libraryScreen->playlistActionToolBar();
    // childAt gives the topmost widget at the bar's centre; it must be the bar or one of its
    // descendants.
    const QPoint centre = bar->mapTo(window.get(), bar->rect().center());
    QWidget* top = window->childAt(centre);
    EXPECT_TRUE(top && (top == bar || bar->isAncestorOf(top))) << (top ? top->objectName().toStdString() : "none");

    // A second tip replaces the first at once.
    libraryScreen->showToolTip("first", LibraryTipAnchor::playlistEditModeButton, 8.0);
    // QPointer turns null if the first tip is deleted, so the check accepts a deleted or a hidden
    // tip.
    QPointer<MyPopTipView> first = libraryScreen->tooltip();
    libraryScreen->showToolTip("second", LibraryTipAnchor::addPlaylistItemButton, 8.0);
    settle();
    EXPECT_TRUE(!first || !first->isVisible());
    ASSERT_TRUE(libraryScreen->tooltip());
    EXPECT_EQ(libraryScreen->tooltip()->message(), "second");

    // Toggling edit mode off also leaves select mode and hides the action bar.
    libraryScreen->model().modes().togglePlaylistEditMode();
    settle();
    EXPECT_FALSE(TKState::isInLibrarySelectMode());
    EXPECT_FALSE(libraryScreen->playlistActionToolBar()->isVisible());
}

TEST_F(LibraryScreenViewTest, PickingPresetsShowsItsBarOverThePresetsAndDisablesThePlusButton) {
    show(1280, 800);
    // One preset so the presets table has a row to pick.
    preset("Groove", 100);
    auto playlist = playlistOf({{"Warm-up", 80}});
    libraryScreen->loadSetlistAndMakeActive(playlist, true);
    libraryScreen->showSetlistTable();
    settle();
    // Asking to add songs switches to the presets pane in picking mode, where the plus button is
    // disabled and the picking bar stands over the table without overlapping it; hiding it
    // restores both.
    libraryScreen->model().tips().showAddSongsToSetlist();
    settle();
    EXPECT_FALSE(TKState::isShowingPlaylist());
    ASSERT_TRUE(libraryScreen->presetAddButton());
    EXPECT_FALSE(libraryScreen->presetAddButton()->isEnabled());
    expectInsidePaneWithoutOverlap("library_picking_presets_1280x800.png",
                                   {{"picking bar", libraryScreen->addPresetsToPlaylistToolbar()},
                                    {"presets table", libraryScreen->mTableView()}});
    libraryScreen->model().operations().hideAddSongsToSetlist();
    settle();
    EXPECT_TRUE(TKState::isShowingPlaylist());
    EXPECT_TRUE(libraryScreen->presetAddButton()->isEnabled());
    EXPECT_FALSE(libraryScreen->addPresetsToPlaylistToolbar()->isVisible());
}

}  // namespace
}  // namespace tickora::testing

namespace tickora::testing {
namespace {

TEST_F(LibraryScreenViewTest, TheQuickAccessStripShowsACardPerPlaylistAndKeepsItsPlace) {
    show(1280, 800);
    auto a = playlistOf({{"A1", 80}});
    a->setName("Rehearsal");
    auto playlist = playlistOf({{"Warm-up", 80}});
    // Rehearsal is the only quick-access playlist, so the strip shows its card plus a second card
    // titled ---.
    app().setQuickAccessPlaylists({a});
    app().quickAccessPlaylistRowOffset = -1;
    libraryScreen->loadSetlistAndMakeActive(playlist, true);
    libraryScreen->showSetlistTable();
    settle();
    // The strip is looked up as a descendant of the playlist table; exactly one is expected.
    auto strips = libraryScreen->mTableViewSetlist()->findChildren<QuickAccessStripView*>();
    ASSERT_EQ(strips.size(), 1);
    QuickAccessStripView* strip = strips.front();
    ASSERT_EQ(strip->cards().size(), 2u);
    EXPECT_EQ(strip->cards()[0]->title(), " 1. Rehearsal \nClick to Load");
    EXPECT_EQ(strip->cards()[1]->title(), "---\nTap to Edit");
    ASSERT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("library_quick_access_strip_1280x800.png")));
    const QRect row(strip->mapTo(window.get(), QPoint(0, 0)), strip->size());
    EXPECT_TRUE(inWindow(libraryScreen->mTableViewSetlist()).contains(row));
    // A card takes the strip's viewport width less kSpacing.
    EXPECT_EQ(strip->cards()[0]->width(), strip->viewport()->width() - QuickAccessStripView::kSpacing);
    // The strip spans its row, so a card is nearly as wide as the table.
    EXPECT_GT(strip->width(), libraryScreen->mTableViewSetlist()->width() * 3 / 4);
    EXPECT_GE(strip->height(), 40);

    // Clicking the first card loads Rehearsal.
    strip->cards()[0]->click();
    settle();
    EXPECT_EQ(app().currentlyLoadedSetlist(), a);
}

}  // namespace
}  // namespace tickora::testing

namespace tickora::testing {
namespace {

TEST_F(LibraryScreenViewTest, ThePresetsEllipsisSearchesFiltersAndSorts) {
    show(1280, 800);
    // The presets ellipsis menu must carry the three actions; performing Search turns the search
    // state on.
    auto menu = libraryScreen->presetEllipsisMenu();
    ASSERT_TRUE(menu);
    for (const char* title : {"Search", "Filter by Label", "Add/Edit Labels"})
        EXPECT_TRUE(menu->findAction(title)) << title;
    ASSERT_TRUE(libraryScreen->findingView());
    menu->findAction("Search")->perform();
    EXPECT_TRUE(libraryScreen->model().state().presetsSearchActive);
    libraryScreen->findingView()->presetsSearchField()->setText("Warm");
    settle();
    EXPECT_EQ(libraryScreen->mTableView()->numberOfRowsInSection(0), 0);  // nothing named so yet
    // Cancelling the search turns the state off and empties the field.
    libraryScreen->model().finding().search().searchBarCancelButtonClicked();
    EXPECT_FALSE(libraryScreen->model().state().presetsSearchActive);
    EXPECT_TRUE(libraryScreen->findingView()->presetsSearchField()->text().isEmpty());

    // A label filter shows its bar between the search field and the presets.
    auto live = Tag::getOrCreateTagWithName(std::string("Live"), *view);
    preset("Set opener")->addPresetHasTagsObject(live);
    LibraryScreenServices::labelFiltersPort()->setTagsToFilterOn({live});
    libraryScreen->model().finding().labelFilter().updateTagFilterShowingItemsWithNoTags(false);
    settle();
    QWidget* bar = libraryScreen->findingView()->filterBar();
    ASSERT_TRUE(bar && bar->isVisible());
    ASSERT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("library_presets_filtered.png")));
    QWidget* pane = libraryScreen->presetsLayoutView();
    // Frames are mapped into the presets layout view, and the search field, filter bar and table
    // must follow each other top to bottom.
    const QRect barFrame(bar->mapTo(pane, QPoint()), bar->size());
    const QRect searchFrame(libraryScreen->findingView()->presetsSearchField()->mapTo(pane, QPoint()),
                            libraryScreen->findingView()->presetsSearchField()->size());
    const QRect tableFrame(libraryScreen->mTableView()->mapTo(pane, QPoint()), libraryScreen->mTableView()->size());
    EXPECT_TRUE(pane->rect().contains(barFrame));
    EXPECT_LE(searchFrame.bottom(), barFrame.top());
    EXPECT_LE(barFrame.bottom(), tableFrame.top());
    EXPECT_EQ(libraryScreen->mTableView()->numberOfRowsInSection(0), 1);
    // Its close button clears the filter, and the bar goes.
    libraryScreen->model().finding().labelFilter().filterCloseButtonTapped();
    settle();
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(LibraryScreenViewTest, TheTitleButtonNamesTheLoadedPlaylist) {
    show(1280, 800);
    auto playlist = playlistOf({{"Warm-up", 80}});
    // The name's angle-bracket tags come back unchanged in the button's title.
    playlist->setName("Friday <b>Gig</b>");
    libraryScreen->loadSetlistAndMakeActive(playlist, true);
    settle();
    ASSERT_TRUE(libraryScreen->playlistTitleMenuButton());
    EXPECT_EQ(libraryScreen->playlistTitleMenuButton()->title(), "Friday <b>Gig</b>");
}

}  // namespace
}  // namespace tickora::testing

namespace tickora::testing {

// A title whose last sign comes from a fallback font with tall metrics (the
// default preset's "Metronome⟁") keeps its whole line: the title's and the
// detail's frames stay apart, each tall enough for what it draws, both inside
// the row, like a plain title's.
TEST_F(LibraryScreenViewTest, ATitleWithAFallbackSignKeepsItsWholeLineAboveTheDetail) {
    show(1280, 800);
    // The default preset plus Groove with notes; only rows with a visible, non-empty detail are
    // checked, and at least two must be.
    Preset::getDefaultPresetInMoc(*view);
    bar("Groove", 96)->setNotes("Practise slowly");
    libraryScreen->showPresetsTable();
    settle();
    mainQueue->runPending();
    settle();
    ASSERT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("library_presets_fallback_title.png")));
    int checked = 0;
    for (TableViewCell* cell : libraryScreen->mTableView()->visibleCells()) {
        QLabel* title = cell->textLabel();
        QLabel* detail = cell->detailTextLabel();
        if (!detail->isVisible() || detail->text().isEmpty()) continue;
        ++checked;
        const std::string name = cell->text();
        const std::optional<IndexPath> at = libraryScreen->mTableView()->indexPathForCell(cell);
        ASSERT_TRUE(at) << name;
        // Each checked cell is as tall as the table's rect for its row.
        EXPECT_EQ(cell->height(), libraryScreen->mTableView()->rectForRowAtIndexPath(*at).height()) << name;
        const QRect row = cell->rect();
        const QRect titleRect(title->mapTo(cell, QPoint(0, 0)), title->size());
        const QRect detailRect(detail->mapTo(cell, QPoint(0, 0)), detail->size());
        EXPECT_TRUE(row.contains(titleRect)) << name;
        EXPECT_TRUE(row.contains(detailRect)) << name;
        EXPECT_FALSE(titleRect.intersects(detailRect)) << name;
        // Each line holds its font's line and its glyphs' ink, the fallback sign's too.
        for (QLabel* label : {title, detail}) {
            const QFontMetricsF metrics(label->font());
            const double height = label->contentsRect().height();
            // Heights are compared with the floor of the font's line height and of the text's
            // tight ink box, so a 17.6 metric is met by a 17-pixel label.
            EXPECT_GE(height, std::floor(metrics.height())) << name;
            EXPECT_GE(height, std::floor(metrics.tightBoundingRect(label->text()).height()))
                << name << " / " << label->text().toStdString();
        }
    }
    EXPECT_GE(checked, 2);
}

}  // namespace tickora::testing
