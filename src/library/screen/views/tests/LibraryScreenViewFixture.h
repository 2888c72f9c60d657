// The library screen in the main screen's pane, offscreen, as the launch puts it
// there (inside the tab container and its navigation), for the screen's widget
// tests: a window of a chosen size, a playlist with notes, and the check that
// visible areas sit inside the pane without overlapping.
#pragma once

#include <QApplication>

#include "LibraryFixture.h"
#include "app/navigation/LibraryTabAndNavViewController.h"
#include "library/screen/views/LibraryScreenViewController.h"
#include "main/screen/MainScreenViewController.h"
#include "main/state/MainViewNotifications.h"
#include "main/state/tests/RecordingMainPorts.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora::testing {

struct StillTransport : RecordingMainScreenTransport {};

class LibraryScreenViewTest : public LibraryFixture {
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
    QRect inWindow(QWidget* widget) const {
        return QRect(widget->mapTo(window.get(), QPoint(0, 0)), widget->size());
    }

    // The visible areas sit inside the pane and the window, none over another.
    void expectInsidePaneWithoutOverlap(const std::string& shot,
                                        const std::vector<std::pair<std::string, QWidget*>>& areas) {
        ASSERT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath(shot)));
        const QRect pane = inWindow(main->libraryPane());
        for (const auto& [name, widget] : areas) {
            const QRect r = inWindow(widget);
            EXPECT_TRUE(widget->isVisible()) << shot << " " << name;
            EXPECT_TRUE(pane.contains(r)) << shot << " " << name << " " << r.x() << "," << r.y() << " "
                                          << r.width() << "x" << r.height();
            EXPECT_TRUE(window->rect().contains(r)) << shot << " " << name;
            EXPECT_GE(r.height(), 40) << shot << " " << name;
        }
        for (std::size_t i = 0; i < areas.size(); ++i)
            for (std::size_t j = i + 1; j < areas.size(); ++j)
                EXPECT_FALSE(inWindow(areas[i].second).intersects(inWindow(areas[j].second)))
                    << shot << ": " << areas[i].first << " overlaps " << areas[j].first;
    }

    StillTransport transport;
    std::shared_ptr<LibraryScreenViewController> libraryScreen;
    std::shared_ptr<LibraryTabAndNavViewController> tabAndNav;
    std::shared_ptr<MainScreenViewController> main;
    std::unique_ptr<Window> window;
    ScopedObserver announcements;
    int announced = 0;
};

}  // namespace tickora::testing
