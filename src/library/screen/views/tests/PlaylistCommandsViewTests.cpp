// The playlist commands on the real library screen, offscreen: the insert
// button opens the playlists' item adder as a 400 × 650 popover inside the
// window, its insert lands after the loaded item, and the playlist's PDF opens
// as a reader page. Screenshots go to the test-output folder.
#include <QCoreApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <fstream>

#include "LibraryFixture.h"
#include "app/navigation/Coordinator.h"
#include "app/navigation/LibraryTabAndNavViewController.h"
#include "library/screen/views/LibraryScreenViewController.h"
#include "ui/TKStyledCustomViews/PdfReaderViewController.h"
#include "main/screen/MainScreenViewController.h"
#include "main/state/MainViewNotifications.h"
#include "platform/Paths.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "playlists/views/PlaylistItemAdderView.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora::testing {
namespace {

struct QuietTransport : MainScreenTransport {};


class PlaylistCommandsViewTest : public LibraryFixture {
  protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        library.reset();  // the screen brings its own model
        mvc->setDelegate(nullptr);
        uitest::ensureApplication();
        ASSERT_TRUE(assets::registerApplicationFonts());
        MainScreenServices::resetForTesting();
        TKState::resetForTesting();
        announcements = observe(kLibraryViewDidLoad, [this](const Notification&) { ++announced; });
    }
    void TearDown() override {
        mvc->setView(&screen);
        Coordinator::shared().setupWith(nullptr);
        window.reset();
        tabAndNav.reset();
        main.reset();
        libraryScreen.reset();
        DeviceInfo::setIdiom(DeviceInfo::Idiom::Tablet);
        MainScreenServices::resetForTesting();
        TKState::resetForTesting();
        LibraryFixture::TearDown();
    }

    // The main screen with this library screen in its pane, in a window of this size.
    void show(int width, int height) {
        libraryScreen = std::make_shared<LibraryScreenViewController>(*mvc, app());
        main = std::make_shared<MainScreenViewController>();
        main->setTransport(&transport);
        mvc->setView(main.get());
        tabAndNav = std::make_shared<LibraryTabAndNavViewController>(libraryScreen);
        main->setLibraryScreen(tabAndNav, true);
        Coordinator::shared().setupWith(tabAndNav->getNavigationController());
        window = std::make_unique<Window>();
        window->resize(width, height);
        window->setRootViewController(main);
        window->makeKeyAndVisible();
        main->model().navigation().appDidFinishLaunchingWithShortCutItem(std::nullopt, true);
        settle();
        mainQueue->advance(1.0);
        settle();
    }
    // A playlist of three items loaded, its pane showing, its notes open.
    void showPlaylistWithNotes() {
        auto playlist = playlistOf({{"Warm-up", 80}, {"Etude", 96}, {"Song", 120}});
        playlist->setlistSongs().front()->setNotes("Relax the shoulders.\nCount out loud.");
        libraryScreen->loadSetlistAndMakeActive(playlist, true);
        libraryScreen->showSetlistTable();
        libraryScreen->showEyeNotes(true);
        settle();
    }
    QRect inWindow(QWidget* widget) const { return QRect(widget->mapTo(window.get(), QPoint(0, 0)), widget->size()); }

    // The visible areas sit inside the pane and the window, none over another.
    void expectInsidePaneWithoutOverlap(const std::string& shot, const std::vector<std::pair<std::string, QWidget*>>& areas) {
        ASSERT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath(shot)));
        const QRect pane = inWindow(main->libraryPane());
        for (const auto& [name, widget] : areas) {
            const QRect r = inWindow(widget);
            EXPECT_TRUE(widget->isVisible()) << shot << " " << name;
            EXPECT_TRUE(pane.contains(r)) << shot << " " << name << " " << r.x() << "," << r.y() << " " << r.width()
                                          << "x" << r.height();
            EXPECT_TRUE(window->rect().contains(r)) << shot << " " << name;
            EXPECT_GE(r.height(), 40) << shot << " " << name;
        }
        for (std::size_t i = 0; i < areas.size(); ++i)
            for (std::size_t j = i + 1; j < areas.size(); ++j)
                EXPECT_FALSE(inWindow(areas[i].second).intersects(inWindow(areas[j].second)))
                    << shot << ": " << areas[i].first << " overlaps " << areas[j].first;
    }

    QuietTransport transport;
    std::shared_ptr<LibraryScreenViewController> libraryScreen;
    std::shared_ptr<LibraryTabAndNavViewController> tabAndNav;
    std::shared_ptr<MainScreenViewController> main;
    std::unique_ptr<Window> window;
    ScopedObserver announcements;
    int announced = 0;
};

void writePdf(const std::filesystem::path& file) {
    QPdfWriter writer(QString::fromStdString(file.string()));
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    painter.setFont(QFont("DejaVu Sans", 14));
    painter.drawText(QRect(0, 0, 4000, 400), "1. Warm-up  2. Etude  3. Song");
}

TEST_F(PlaylistCommandsViewTest, TheInsertButtonOpensTheItemAdderAsAPopoverThatInsertsAfterTheLoadedItem) {
    LibraryScreenServices services = *LibraryScreenServices::current();
    services.makePlaylistItemAdder = [](PlaylistItemAdderCallbacks c, bool quickAccess, bool songs,
                                        const std::string& type) {
        return std::static_pointer_cast<ViewController>(PlaylistItemAdderViewInterface().makePlaylistItemAdderViewWithDismiss(
            c.dismiss, c.insertItem, c.insertSectionHeader, c.insertNestedTuplet, c.insertRepeatMarker,
            c.insertAltEnding, quickAccess, songs, type));
    };
    LibraryScreenServices::install(std::move(services));
    show(1280, 800);
    auto playlist = playlistOf({{"Warm-up", 80}, {"Etude", 96}, {"Song", 120}});
    libraryScreen->loadSetlistAndMakeActive(playlist, true);
    libraryScreen->showSetlistTable();
    settle();
    libraryScreen->model().modes().togglePlaylistEditMode();
    settle();
    PlaylistControlStrip* strip = libraryScreen->playlistControlStrip();
    ASSERT_TRUE(strip);
    QAbstractButton* insert = strip->button(PlaylistPanelButton::insertPlaylistItemButton);
    ASSERT_TRUE(insert && insert->isVisible());
    insert->click();
    settle();
    mainQueue->advance(1.0);
    settle();
    auto page = libraryScreen->itemAdder();
    ASSERT_TRUE(page);
    QWidget* shown = page->view();
    ASSERT_TRUE(shown && shown->isVisible());
    ASSERT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("library_item_adder_popover_1280x800.png")));
    const QRect r = inWindow(shown);
    EXPECT_EQ(r.width(), 400);
    EXPECT_EQ(r.height(), 650);
    EXPECT_TRUE(window->rect().contains(r)) << r.x() << "," << r.y();

    // The page's own insert reaches the playlist right after the loaded item.
    app().currentlyLoadedSetlistSong = playlist->setlistSongAtIndexPath(0);
    libraryScreen->model().playlistCommands().insertions().addRepeatMarkerWithReps(0);
    EXPECT_TRUE(playlist->setlistSongAtIndexPath(1)->isRepeatStartMarker());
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
    ASSERT_TRUE(libraryScreen->showPdfDocument(file.string()));
    settle();
    auto* reader = dynamic_cast<PdfReaderViewController*>(tabAndNav->getNavigationController()->topViewController().get());
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->pageCount(), 1);
    // The view renders its pages on a worker; their results arrive as events.
    for (int i = 0; i < 50; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("library_setlist_pdf_1280x800.png")));
    EXPECT_TRUE(reader->pdfView()->isVisible());
    EXPECT_TRUE(window->rect().contains(inWindow(reader->pdfView())));
    reader->closeButton()->click();
    settle();

    const auto broken = Paths::temporary() / "broken.pdf";
    std::ofstream(broken) << "not a pdf";
    EXPECT_FALSE(libraryScreen->showPdfDocument(broken.string()));
}

}  // namespace
}  // namespace tickora::testing
