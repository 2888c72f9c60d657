// The library screen's controls for chosen items, in the main screen's pane
// offscreen: the loop button follows the loop, the cancel-loop button sits over
// the playlist while rows loop, and the tempo-lock switch reaches the lock.
#include "LibraryFixture.h"
#include "app/navigation/LibraryTabAndNavViewController.h"
#include "library/screen/views/LibraryScreenViewController.h"
#include "main/screen/MainScreenViewController.h"
#include "main/state/tests/RecordingMainPorts.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora::testing {
namespace {

// Adds nothing to RecordingMainScreenTransport; SetUp hands this member to the main screen through
// setTransport, so the screen's transport calls go to an object the fixture owns.
struct NoTransport : RecordingMainScreenTransport {};

// Before each test, builds the launch's stack: a main screen holding screenUnderTest inside a
// LibraryTabAndNavViewController, as the root of a 1280x800 window.
class ChosenItemsViewTest : public LibraryFixture {
  protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        library.reset();  // the screen brings its own model
        mvc->setDelegate(nullptr);
        uitest::ensureApplication();
        ASSERT_TRUE(assets::registerApplicationFonts());
        // Both process-wide states are reset before the screen is built, so select mode or
        // services left by an earlier test do not reach it.
        MainScreenServices::resetForTesting();
        TKState::resetForTesting();
        screenUnderTest = std::make_shared<LibraryScreenViewController>(*mvc, app());
        main = std::make_shared<MainScreenViewController>();
        main->setTransport(&transport);
        mvc->setView(main.get());
        main->setLibraryScreen(std::make_shared<LibraryTabAndNavViewController>(screenUnderTest), true);
        window = std::make_unique<Window>();
        window->resize(1280, 800);
        window->setRootViewController(main);
        window->makeKeyAndVisible();
        // Runs the launch step with no shortcut item, then settles, moves the test queue on by 1.0
        // and settles again, so launch work queued with a delay of up to 1.0 has run before the
        // test body.
        main->model().navigation().appDidFinishLaunchingWithShortCutItem(std::nullopt, true);
        settle();
        mainQueue->advance(1.0);
        settle();
    }
    void TearDown() override {
        // mvc is pointed back at the fixture's own screen first, since main is released below; the
        // window goes before main, which is its root, and main before screenUnderTest.
        mvc->setView(&screen);
        window.reset();
        main.reset();
        screenUnderTest.reset();
        MainScreenServices::resetForTesting();
        TKState::resetForTesting();
        LibraryFixture::TearDown();
    }
    // A widget's frame in window coordinates, its origin mapped to the window plus its size: a
    // 100x30 button at (10,5) in a pane at (200,40) gives 210,45 100x30.
    QRect inWindow(QWidget* widget) const { return QRect(widget->mapTo(window.get(), QPoint(0, 0)), widget->size()); }

    NoTransport transport;
    std::shared_ptr<LibraryScreenViewController> screenUnderTest;
    std::shared_ptr<MainScreenViewController> main;
    std::unique_ptr<Window> window;
};

TEST_F(ChosenItemsViewTest, TheLoopButtonFollowsTheLoopAndTheCancelButtonSitsOverThePlaylist) {
    auto playlist = playlistOf({{"Warm-up", 80}, {"Etude", 96}, {"Song", 120}, {"Scales", 100}});
    screenUnderTest->loadSetlistAndMakeActive(playlist, true);
    screenUnderTest->showSetlistTable();
    settle();
    LibraryViewController& model = screenUnderTest->model();
    ASSERT_TRUE(screenUnderTest->loopButton());

    // editTouched enters select mode with nothing chosen, so the loop button starts disabled.
    model.modes().editTouched();
    ASSERT_TRUE(TKState::isInLibrarySelectMode());
    EXPECT_FALSE(screenUnderTest->loopButton()->isEnabled()) << "nothing chosen";
    // Writes the choice straight into the state (rows 1 and 2, Etude and Song), then calls the
    // toolbar update so the loop button can reflect it.
    model.state().selectedSetlistSongs = {playlist->setlistSongAtIndexPath(1), playlist->setlistSongAtIndexPath(2)};
    model.operations().updatePlaylistActionToolbarButtonTitle();
    EXPECT_TRUE(screenUnderTest->loopButton()->isEnabled());
    model.operations().playlistSoloButtonTouched();
    // The loop set holds 1 and 2, the rows passed to setlistSongAtIndexPath.
    EXPECT_EQ(playlist->itemsToSolo(), (std::set<std::int64_t>{1, 2}));
    settle();
    QWidget* bar = screenUnderTest->playlistActionToolBar();
    ASSERT_TRUE(bar && bar->isVisible());
    ASSERT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("library_loop_button_lit_1280x800.png")));
    EXPECT_TRUE(window->rect().contains(inWindow(bar)));
    EXPECT_TRUE(screenUnderTest->loopButton()->isEnabled());

    // Leaving select mode while rows still loop is what brings the cancel button up over the
    // playlist.
    model.modes().exitSelectMode();
    settle();
    PushButton* cancel = screenUnderTest->cancelLoopButton();
    ASSERT_TRUE(cancel);
    ASSERT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("library_loop_cancel_button_1280x800.png")));
    EXPECT_TRUE(cancel->isVisible());
    const QRect button = inWindow(cancel);
    EXPECT_TRUE(inWindow(screenUnderTest->mTableViewSetlist()).contains(button)) << button.x() << "," << button.y();
    EXPECT_TRUE(window->rect().contains(button));
    EXPECT_GE(button.height(), 20);
    // Of the looped rows 1 and 2, row 1 (Etude) is the one loaded.
    EXPECT_EQ(app().currentlyLoadedSetlistSong, playlist->setlistSongAtIndexPath(1)) << "the first looped item loads";

    // The cancel click empties the loop set and hides its own button.
    cancel->click();
    settle();
    EXPECT_TRUE(playlist->itemsToSolo().empty());
    EXPECT_FALSE(cancel->isVisible());

    // The lock switch's tap holds the tempo in use for every item.
    ASSERT_TRUE(screenUnderTest->tempoLockSwitch());
    // The first click turns the lock on with a positive tempo held; the second turns it off and
    // sets the held value back to 0.
    screenUnderTest->tempoLockSwitch()->click();
    EXPECT_TRUE(app().tempoLockIsOn);
    EXPECT_GT(playlist->tempoLockValue(), 0.0f);
    screenUnderTest->tempoLockSwitch()->click();
    EXPECT_FALSE(app().tempoLockIsOn);
    EXPECT_EQ(playlist->tempoLockValue(), 0.0f);
}

}  // namespace
}  // namespace tickora::testing
