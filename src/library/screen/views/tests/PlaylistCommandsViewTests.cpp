// The playlist commands on the real library screen, offscreen: the insert
// button opens the playlists' item adder as a 400 × 650 popover inside the
// window, its insert lands after the loaded item, and the playlist's PDF opens
// as a reader page. Screenshots go to the test-output folder.
#include <QCoreApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <fstream>

#include "LibraryScreenViewFixture.h"
#include "app/navigation/Coordinator.h"
#include "app/navigation/LibraryTabAndNavViewController.h"
#include "library/screen/LibraryPlaylistMenus.h"
#include "library/screen/views/LibraryScreenViewController.h"
#include "main/screen/MainScreenViewController.h"
#include "main/state/MainViewNotifications.h"
#include "platform/Paths.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "playlists/views/PlaylistItemAdderView.h"
#include "ui/TKStyledCustomViews/PdfReaderViewController.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora::testing {
namespace {

// The screen with the coordinator's navigation, so that pushed pages show.
class PlaylistCommandsViewTest : public LibraryScreenViewTest {
  protected:
    // The coordinator is shared by every test, so its navigation is cleared before the base
    // teardown; a later test then cannot push pages onto this test's navigation controller.
    void TearDown() override {
        Coordinator::shared().setupWith(nullptr);
        LibraryScreenViewTest::TearDown();
    }
    // The coordinator is pointed at the navigation controller only after the base show, so pages
    // the screen pushes through it land in this window.
    void show(int width, int height) {
        LibraryScreenViewTest::show(width, height);
        Coordinator::shared().setupWith(tabAndNav->getNavigationController());
    }
};

// Writes a single A4 page with one line of text; the painter ends the document when it leaves
// scope at the end of the function, which is why the reader test expects one page.
void writePdf(const std::filesystem::path& file) {
    QPdfWriter writer(QString::fromStdString(file.string()));
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    painter.setFont(QFont("DejaVu Sans", 14));
    painter.drawText(QRect(0, 0, 4000, 400), "1. Warm-up  2. Etude  3. Song");
}

TEST_F(PlaylistCommandsViewTest, TheAddMenusBarEntryOpensTheItemAdderAsAPopoverThatInsertsAfterTheLoadedItem) {
    LibraryScreenServices services = *LibraryScreenServices::current();
    // The factory hands every callback and flag straight to the real item adder view, so the
    // popover is a real widget whose own inserts reach the model.
    services.makePlaylistItemAdder = [](PlaylistItemAdderCallbacks c, bool quickAccess, bool songs,
                                        const std::string& type) {
        return std::static_pointer_cast<ViewController>(
            PlaylistItemAdderViewInterface().makePlaylistItemAdderViewWithDismiss(
                c.dismiss, c.insertItem, c.insertSectionHeader, c.insertNestedTuplet, c.insertRepeatMarker,
                c.insertAltEnding, quickAccess, songs, type));
    };
    // Installed before the screen is shown and its menu used, so the factory is in place when the
    // bar entry asks for the adder.
    LibraryScreenServices::install(std::move(services));
    show(1280, 800);
    // Index 0 ("Warm-up") is later made the loaded item, and the marker is expected right after
    // it.
    auto playlist = playlistOf({{"Warm-up", 80}, {"Etude", 96}, {"Song", 120}});
    libraryScreen->loadSetlistAndMakeActive(playlist, true);
    libraryScreen->showSetlistTable();
    settle();
    // Edit mode is what shows the strip's add button, which the assert below checks is visible.
    libraryScreen->model().modes().togglePlaylistEditMode();
    settle();
    PlaylistControlStrip* strip = libraryScreen->playlistControlStrip();
    ASSERT_TRUE(strip);
    // The add menu's "Rhythm/Bar" opens the item adder on its bar entry.
    Button* add = strip->button(PlaylistPanelButton::addPlaylistItemButton);
    ASSERT_TRUE(add && add->isVisible());
    add->click();
    settle();
    QMenu* menu = add->openMenu();
    ASSERT_TRUE(menu);
    QAction* bar = nullptr;
    // Matched by its shown text; if several entries had that text, the last one would win.
    for (QAction* action : menu->actions())
        if (action->text() == QString(kRhythmBar)) bar = action;
    ASSERT_TRUE(bar);
    bar->trigger();
    menu->close();
    settle();
    // Advancing the test's main queue by 1.0 runs work queued for later, so the adder is presented
    // before it is looked up.
    mainQueue->advance(1.0);
    settle();
    auto page = libraryScreen->itemAdder();
    ASSERT_TRUE(page);
    QWidget* shown = page->view();
    ASSERT_TRUE(shown && shown->isVisible());
    ASSERT_TRUE(uitest::saveScreenshot(window.get(),
                                       uitest::screenshotPath("library_item_adder_popover_1280x800.png")));
    // The frame is taken in window coordinates: the popover must keep its 400 × 650 size and lie
    // wholly inside the 1280 × 800 window, and a failure prints its origin.
    const QRect r = inWindow(shown);
    EXPECT_EQ(r.width(), 400);
    EXPECT_EQ(r.height(), 650);
    EXPECT_TRUE(window->rect().contains(r)) << r.x() << "," << r.y();

    // The page's own insert reaches the playlist right after the loaded item.
    app().currentlyLoadedSetlistSong = playlist->setlistSongAtIndexPath(0);
    // With index 0 loaded, the marker must appear at index 1, not at the end after "Song" at index
    // 2.
    libraryScreen->model().playlistCommands().insertions().addRepeatMarkerWithReps(0);
    EXPECT_TRUE(playlist->setlistSongAtIndexPath(1)->isRepeatStartMarker());
    // Closing takes the same settle and queue advance as opening, after which the screen no longer
    // holds an adder.
    libraryScreen->dismissPresented();
    settle();
    mainQueue->advance(1.0);
    settle();
    EXPECT_FALSE(libraryScreen->itemAdder());
}

TEST_F(PlaylistCommandsViewTest, ThePlaylistsPdfOpensAsAReaderPageAndABrokenFileShowsNothing) {
    show(1280, 800);
    const auto file = Paths::temporary() / "Setlist.pdf";
    writePdf(file);
    // On success the reader is pushed through the coordinator, so it is read back as the top of
    // this test's navigation controller.
    ASSERT_TRUE(libraryScreen->showPdfDocument(file.string()));
    settle();
    auto* reader = dynamic_cast<PdfReaderViewController*>(
        tabAndNav->getNavigationController()->topViewController().get());
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->pageCount(), 1);
    // The view renders its pages on a worker; their results arrive as events.
    for (int i = 0; i < 50; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(
        uitest::saveScreenshot(window.get(), uitest::screenshotPath("library_setlist_pdf_1280x800.png")));
    ASSERT_NE(reader->pagesView(), nullptr);
    EXPECT_TRUE(reader->pagesView()->widget()->isVisible());
    EXPECT_TRUE(window->rect().contains(inWindow(reader->pagesView()->widget())));
    // The reader is closed first, so the broken file is judged on its own with no reader left
    // open.
    reader->closeButton()->click();
    settle();

    const auto broken = Paths::temporary() / "broken.pdf";
    // The temporary stream writes its text and closes at the end of the statement, so the file is
    // complete before it is opened; a file that is not a PDF must make the call return false.
    std::ofstream(broken) << "not a pdf";
    EXPECT_FALSE(libraryScreen->showPdfDocument(broken.string()));
}

}  // namespace
}  // namespace tickora::testing
