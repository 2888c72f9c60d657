// The main screen's models beside the transport, with a screen, a transport and a
// library that record what they are asked, over a real store and the manual
// main queue: the first layout, the layouts and the split threshold, the big
// numbers' places, full-screen notation and the transcribe area, the keyboard
// commands, methods by name, the test tone and the start-up after a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AppDataFixture.h"
#include "main/state/MainScreenModel.h"
#include "main/state/TKState.h"
#include "main/state/tests/RecordingLibraryPorts.h"
#include "main/state/tests/RecordingMainPorts.h"
#include "store/PracticeEvent.h"
#include "store/Setlist.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora {
namespace {

using testing::AppDataFixture;

// Fake screen port that keeps a record of what the model asks it to do. width and height are
// returned as the window size, so a test changes them and then lays out again. The defaults, 1280
// by 800, are a landscape tablet window, which matches the tablet idiom the fixture sets.
struct MainScreenRecording : RecordingMainScreenPort {
    double width = 1280, height = 800;
    // Returned as libraryScreenExists. The first-layout test clears it so that the main view's
    // load alone cannot lay anything out.
    bool library = true;
    // Each applyLayout call appends its frames here, and the second argument is ignored. Tests
    // count the entries or read the newest one through lastLayout.
    std::vector<MainLayoutFrames> layouts;
    std::vector<std::string> calls;
    std::vector<std::string> huds;
    std::vector<std::string> alertTitles;
    std::vector<std::vector<AlertChoice>> alertButtons;

    // True if the string was recorded at least once. Order and repeats are not checked.
    bool called(const std::string& call) const { return std::count(calls.begin(), calls.end(), call) > 0; }
    double windowWidth() const override { return width; }
    double windowHeight() const override { return height; }
    bool libraryScreenExists() const override { return library; }
    void applyLayout(const MainLayoutFrames& frames, bool) override { layouts.push_back(frames); }
    void fadeCoverAllView() override { calls.push_back("fadeCoverAllView"); }
    // Full-screen moves, lock changes and time-signature changes all go into the same calls list,
    // so a test can see their relative order.
    void moveRhythmPanelsToFullScreen(bool on) override {
        calls.push_back(on ? "fullScreen on" : "fullScreen off");
    }
    void setMet0TimeSigButtonEnabled(bool enabled) override {
        calls.push_back(enabled ? "timeSig enabled" : "timeSig disabled");
    }
    // Both HUD forms push only the title into huds, so tests compare titles and cannot tell which
    // form was used.
    void showInfoHUD(const std::string& title, const std::string&, double, double) override {
        huds.push_back(title);
    }
    void showHUDWithTitle(const std::string& title) override { huds.push_back(title); }
    // Titles and button lists go into parallel vectors: alertButtons[i] holds the buttons of
    // alertTitles[i].
    void presentAlert(const std::string& title, const std::string&,
                      std::vector<AlertChoice> buttons) override {
        alertTitles.push_back(title);
        alertButtons.push_back(std::move(buttons));
    }
    void setLockButtonOn(bool on) override { calls.push_back(on ? "lock on" : "lock off"); }
    // A single panel owned by this recording and handed out by address. The attached-document test
    // checks that the preview factory receives exactly this instance.
    QuickLookPanel panel;
    QuickLookPanel* quickLookPanel() override { return &panel; }
};

// Fake transport. toggleStartStop flips its own playing flag and also sets TKState, so the model's
// idea of playing and engineIsPlaying stay in step. stopBecauseOfEdit clears both, while start
// only records the call.
struct MainScreenTransportRecording : RecordingMainScreenTransport {
    std::vector<std::string> calls;
    bool playing = false;
    void toggleStartStop() override {
        calls.push_back("toggleStartStop");
        playing = !playing;
        TKState::setIsPlayingTo(playing);
    }
    void start() override { calls.push_back("start"); }
    void stopBecauseOfEdit(bool byEdit) override {
        calls.push_back(byEdit ? "stop by edit" : "stop");
        playing = false;
        TKState::setIsPlayingTo(false);
    }
    // Records the action number. Action 1 also runs toggleStartStop, which is why the delayed-play
    // test expects "executeFunction 1" immediately followed by "toggleStartStop". Any other action
    // is only recorded.
    void executeFunction(std::int64_t action) override {
        calls.push_back("executeFunction " + std::to_string(action));
        if (action == 1) toggleStartStop();
    }
    bool engineIsPlaying() const override { return playing; }
};

// Fake library pane that keeps the last setlist handed to it and records whether it was loaded as
// the active one.
struct MainScreenLibraryRecording : RecordingLibraryPane {
    std::vector<std::string> calls;
    Setlist::Ptr loadedSetlist;
    void loadSetlistAndMakeActive(const Setlist::Ptr& setlist, bool active) override {
        loadedSetlist = setlist;
        calls.push_back(active ? "loadSetlist active" : "loadSetlist");
    }
};

// Every test starts on a tablet, with TKState and MainScreenServices reset before the model is
// built. Tests that switch to a phone or install services therefore leave nothing behind. Both
// resets are repeated in TearDown.
class MainScreenModelTest : public AppDataFixture {
  protected:
    void SetUp() override {
        AppDataFixture::SetUp();
        TKState::resetForTesting();
        MainScreenServices::resetForTesting();
        DeviceInfo::setIdiom(DeviceInfo::Idiom::Tablet);
        // The model is wired to the three fakes before any test code runs. A test can swap the
        // transport or library for another fake later.
        model = std::make_unique<MainScreenModel>();
        model->setView(&screen);
        model->setTransport(&transport);
        model->setLibrary(&library);
    }
    void TearDown() override {
        // The model is destroyed first, while the idiom, services and TKState are still as the
        // test left them and before the fixture's own teardown.
        model.reset();
        DeviceInfo::setIdiom(DeviceInfo::Idiom::Tablet);
        MainScreenServices::resetForTesting();
        TKState::resetForTesting();
        AppDataFixture::TearDown();
    }
    // Records a test failure if nothing has been laid out yet, then returns the newest applied
    // frames.
    const MainLayoutFrames& lastLayout() {
        EXPECT_FALSE(screen.layouts.empty());
        return screen.layouts.back();
    }

    // These are declared before model, so members are destroyed in reverse order and the fakes
    // outlive the model holding pointers to them.
    MainScreenRecording screen;
    MainScreenTransportRecording transport;
    MainScreenLibraryRecording library;
    std::unique_ptr<MainScreenModel> model;
};

// ---------------------------------------------------------------- the first layout

TEST_F(MainScreenModelTest, TheViewThatLoadsLastTriggersTheFirstLayoutOnce) {
    // With no library screen yet, the main view's load is not enough to start the first layout.
    screen.library = false;
    model->setUp().viewDidLoad();
    EXPECT_TRUE(screen.layouts.empty());  // the library screen is not there yet
    EXPECT_FALSE(model->layout().didSetGenericConstraints);

    // The flag has to be set before libraryViewDidLoad, because the model asks the screen whether
    // the library view exists.
    screen.library = true;
    model->setUp().libraryViewDidLoad();
    EXPECT_TRUE(model->layout().didSetGenericConstraints);
    EXPECT_EQ(screen.layouts.size(), 2u);          // the tablet's split layout, then the tall layout
    EXPECT_TRUE(screen.called("fullScreen off"));  // the panels go to their regular hosts

    // A second report of either view lays nothing out again from scratch.
    const auto passes = screen.layouts.size();
    // Repeating the load reports must not start another first layout, so the count taken just
    // above stays the same.
    model->setUp().libraryViewDidLoad();
    model->setUp().mainAndLibraryViewsLoaded();
    EXPECT_EQ(screen.layouts.size(), passes);

    // The cover fades 0.4 s after the first layout.
    EXPECT_FALSE(screen.called("fadeCoverAllView"));
    // mainQueue is driven by hand. Nothing delayed runs until advance, and at 0.4 s the scheduled
    // fade is due.
    mainQueue->advance(0.4);
    EXPECT_TRUE(screen.called("fadeCoverAllView"));
}

// The orientation test below maps orientations 1 to 4 to the bits 2, 4, 8 and 16, and 30 is their
// union. A mask of 30 therefore gives "lock off", and the single bit 2 gives "lock on", in that
// order.
TEST_F(MainScreenModelTest, TheLockButtonIsOnUnlessEveryOrientationIsAllowed) {
    Preferences::shared().orientationLockMask.set(30);
    model->setUp().attemptLock();
    Preferences::shared().orientationLockMask.set(2);
    model->setUp().attemptLock();
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"lock off", "lock on"}));
}

// ---------------------------------------------------------------- layouts

TEST_F(MainScreenModelTest, AnAnchorOf660PointsIsTooNarrowToSplit) {
    // Pairs a window width with whether the library and the metronome both fit side by side.
    struct Case {
        double width;
        bool wideEnough;
    };
    // 660 fails and 661 passes, so the threshold is strictly above 660 points. 400 checks a
    // phone-sized width.
    for (const Case c : {Case{660, false}, Case{661, true}, Case{1280, true}, Case{400, false}}) {
        screen.width = c.width;
        // A relayout follows each width change, so each check is made against a layout of that
        // width.
        model->layout().relayout();
        EXPECT_EQ(model->navigation().wideEnoughToDisplayLibraryAndMetronome(), c.wideEnough) << c.width;
    }
    // Showing the rhythm area on a tablet that is exactly 660 wide chooses the metronome-only layout.
    screen.width = 660;
    model->layout().relayout();
    MainScreenServices::setLayout(kScreenLayoutLibrary);
    // Marks the generic constraints as done without going through the view loads, so navigation is
    // free to lay out.
    model->layout().didSetGenericConstraints = true;
    // The change is queued, so runPending must drain it before the layout is read. At exactly 660
    // wide the split does not fit, and the metronome-only layout is chosen instead.
    model->navigation().showSequencerIfNotVisible();
    mainQueue->runPending();
    EXPECT_EQ(MainScreenServices::layout(), kScreenLayoutMetronome);
}

// The library gets half the width, or a quarter when minimised, but never less than 330 points. At
// 1280 wide, half is 640. A quarter would be 320, which is raised to 330. At 2000 wide, a quarter
// is 500.
TEST_F(MainScreenModelTest, TheLibraryTakesHalfOrAQuarterButAtLeast330Points) {
    struct Case {
        double width;
        bool minimised;
        double library;
    };
    for (const Case c :
         {Case{1280, false, 640}, Case{1280, true, 330}, Case{2000, true, 500}, Case{800, false, 400}}) {
        // The minimised flag is read back through libraryPercentage, so it has to be stored before
        // the input is built.
        UserDefaults::standardUserDefaults().setBool(c.minimised, kDefault_LibraryMinimizedOniPad);
        MainLayoutInput in;
        in.width = c.width;
        in.height = 800;
        in.libraryPercentage = PageNavigation::libraryPercentage();
        const auto f = layoutMainScreen(in);
        EXPECT_EQ(f.library.width, c.library) << c.width;
        // The rhythm area starts at the library's right edge and ends at the window's right edge,
        // with no gap or overlap.
        EXPECT_EQ(f.sequencer.x, f.library.right());
        EXPECT_EQ(f.sequencer.right(), c.width);
    }
}

TEST_F(MainScreenModelTest, LayoutsKeepEveryControlInsideTheRhythmAreaAndApart) {
    struct Case {
        bool tablet;
        double width, height;
        std::int64_t screenLayout;
        bool tall;
    };
    // Tablet split in both orientations, tablet metronome-only, phone portrait and landscape, and
    // a non-tablet 1280 by 800 window. The expected tall flag differs between the 1280 by 800
    // tablet and non-tablet cases, so tall is not decided by window shape alone.
    const std::vector<Case> cases = {
        {true, 1280, 800, kScreenLayoutSplit, true},      {true, 800, 1280, kScreenLayoutSplit, true},
        {true, 1024, 768, kScreenLayoutMetronome, true},  {false, 390, 844, kScreenLayoutMetronome, true},
        {false, 844, 390, kScreenLayoutMetronome, false}, {false, 1280, 800, kScreenLayoutMetronome, false},
    };
    for (const Case& c : cases) {
        MainLayoutInput in;
        in.tablet = c.tablet;
        in.width = c.width;
        in.height = c.height;
        in.screenLayout = c.screenLayout;
        in.page = 1;
        const auto f = layoutMainScreen(in);
        const std::string where = std::to_string(int(c.width)) + "x" + std::to_string(int(c.height));
        EXPECT_EQ(f.tall, c.tall) << where;
        const LayoutRect window{0, 0, c.width, c.height};
        // These are the eight control areas checked for containment, non-emptiness and separation.
        const std::vector<LayoutRect> areas = {f.met0Guide,  f.met1Guide,  f.repeats,   f.tempo,
                                               f.tweakGroup, f.timerGroup, f.startStop, f.iconButtons};
        for (std::size_t i = 0; i < areas.size(); ++i) {
            EXPECT_TRUE(window.contains(areas[i])) << where << " area " << i;
            EXPECT_TRUE(f.sequencer.contains(areas[i])) << where << " area " << i;
            EXPECT_FALSE(areas[i].isEmpty()) << where << " area " << i;
            // Starting j after i tests each pair once, which for eight areas is 28 pairs.
            for (std::size_t j = i + 1; j < areas.size(); ++j)
                EXPECT_FALSE(areas[i].intersects(areas[j])) << where << " areas " << i << " and " << j;
        }
        // A tall layout puts the controls in two columns with tempo and start/stop on one row.
        // Otherwise they form a single column at most 160 wide, to the right of the metronome.
        if (c.tall) {
            EXPECT_LE(f.controlButtonParent.height, 300) << where;
            EXPECT_EQ(f.tempo.y, f.startStop.y) << where;  // two columns
        } else {
            EXPECT_LE(f.controlButtonParent.width, 160) << where;
            EXPECT_EQ(f.tempo.x, f.startStop.x) << where;  // one column at the right
            EXPECT_GT(f.tempo.x, f.metronomeParent.right()) << where;
        }
    }
}

TEST_F(MainScreenModelTest, BigNumbersTakeTheirStoredPlaceExceptOnAWidePhone) {
    struct Case {
        bool tablet;
        double width, height;
        std::int64_t stored;
        std::optional<std::int64_t> used;
    };
    // Stored positions 0 to 3 are used as they are, except that a landscape phone uses 1 whether 0
    // or 2 was stored, while a portrait phone keeps 2. Positions 4 and -1 fall outside 0 to 3 and
    // give no position at all.
    const std::vector<Case> cases = {
        {true, 1280, 800, 0, 0},
        {true, 1280, 800, 1, 1},
        {true, 1280, 800, 2, 2},
        {true, 1280, 800, 3, 3},
        {false, 390, 844, 2, 2},
        {false, 844, 390, 2, 1},
        {false, 844, 390, 0, 1},
        {true, 1280, 800, 4, std::nullopt},
        {true, 1280, 800, -1, std::nullopt},
    };
    for (const Case& c : cases) {
        MainLayoutInput in;
        in.tablet = c.tablet;
        in.width = c.width;
        in.height = c.height;
        in.bigNumbersPosition = c.stored;
        const auto f = layoutMainScreen(in);
        // ASSERT ends the whole test at the first mismatch, because the frame checks below depend
        // on this value.
        ASSERT_EQ(f.bigNumbersPosition, c.used) << c.stored;
        if (!c.used) continue;
        // Position 0 is the whole window, 1 is a 180-point strip on the right edge, 2 is the
        // library frame and 3 is the rhythm area. For 1280 by 800, position 1 is the strip {1100,
        // 0, 180, 800}.
        const LayoutRect expected = *c.used == 0   ? LayoutRect{0, 0, c.width, c.height}
                                    : *c.used == 1 ? LayoutRect{c.width - 180, 0, 180, c.height}
                                    : *c.used == 2 ? f.library
                                                   : f.sequencer;
        EXPECT_EQ(f.bigNumbers, expected) << c.stored;
    }
    // Setting a position stores it and lays the display out again.
    model->layout().setBigNumbersPositionTo(1);
    EXPECT_EQ(UserDefaults::standardUserDefaults().integerForKey(kDefault_BigNumbersiPadPosition), 1);
    EXPECT_EQ(lastLayout().bigNumbers.width, 180);
}

TEST_F(MainScreenModelTest, OrientationsAndTheLayoutMask) {
    // Orientations 1 to 4 become the single bits 2, 4, 8 and 16. Both 0 and 7, which lie outside
    // that range, become 30, the union of the four bits.
    for (auto [orientation, stored] : std::vector<std::pair<std::int64_t, std::uint64_t>>{
             {1, 2}, {2, 4}, {3, 8}, {4, 16}, {0, 30}, {7, 30}}) {
        model->layout().storeCurrentOrientation(orientation);
        EXPECT_EQ(model->layout().kCurrentOrientationDirection, stored) << orientation;
    }
    MainScreenServices services;
    // The split ratio is supplied through installed services rather than taken from the model.
    services.splitScreenRatio = [] { return 0.5; };
    MainScreenServices::install(services);
    MainScreenServices::setLayout(kScreenLayoutSplit);
    screen.width = 700;
    screen.height = 900;
    // With the tablet idiom in a split layout at 700 by 900, the mask is the sum of these four
    // bits, 71. Switching to a phone leaves only bit 4.
    EXPECT_EQ(model->layout().currentLayoutMask(), 1u | 64u | 2u | 4u);
    DeviceInfo::setIdiom(DeviceInfo::Idiom::Phone);
    EXPECT_EQ(model->layout().currentLayoutMask(), 4u);
}

TEST_F(MainScreenModelTest, PhonesShowLayoutOneDoesNothingAndPagesSetTheLayout) {
    DeviceInfo::setIdiom(DeviceInfo::Idiom::Phone);
    MainScreenServices::setLayout(kScreenLayoutMetronome);
    // A phone ignores a request for the split layout: the layout stays metronome-only and nothing
    // is laid out.
    model->navigation().showLayout(kScreenLayoutSplit);
    mainQueue->runPending();
    EXPECT_EQ(MainScreenServices::layout(), kScreenLayoutMetronome);
    EXPECT_TRUE(screen.layouts.empty());

    model->navigation().showLayout(kScreenLayoutLibrary);
    mainQueue->runPending();
    EXPECT_EQ(MainScreenServices::layout(), kScreenLayoutLibrary);
    EXPECT_EQ(lastLayout().content.x, 0);  // the library page
    // On a phone this takes effect without draining the queue. The content becomes two pages wide
    // and scrolls one page left, so at 1280 wide it is x -1280 and width 2560.
    model->navigation().showSequencerIfNotVisible();
    EXPECT_EQ(MainScreenServices::layout(), kScreenLayoutMetronome);
    EXPECT_EQ(lastLayout().content.x, -screen.width);  // scroll content of two pages
    EXPECT_EQ(lastLayout().content.width, 2 * screen.width);
}

TEST_F(MainScreenModelTest, EdgeSwipesActOnPhonesOnly) {
    std::vector<std::int64_t> pages;
    // Page opens are captured through the installed openPage hook instead of being performed.
    AppDataServices services;
    services.openPage = [&](std::int64_t page) { pages.push_back(page); };
    AppDataServices::install(services);
    MainScreenServices::setLayout(kScreenLayoutLibrary);
    // Viewing all playlists on the library layout is the state the right-edge pan acts on.
    TKState::setIsViewingAllPlaylists(true);
    model->navigation().handleRightEdgePan();  // a tablet has no edge swipes
    EXPECT_TRUE(pages.empty());
    DeviceInfo::setIdiom(DeviceInfo::Idiom::Phone);
    model->navigation().handleRightEdgePan();
    EXPECT_EQ(pages, std::vector<std::int64_t>{kPagePlaylist});
    // From the left on the rhythm-only page: the back button, here back to the library page.
    MainScreenServices::setLayout(kScreenLayoutMetronome);
    model->navigation().handleLeftEdgePan();
    EXPECT_EQ(MainScreenServices::layout(), kScreenLayoutLibrary);
}

// ---------------------------------------------------------------- bottom bar

TEST_F(MainScreenModelTest, TheBottomBarShrinksTheContentAndClosingRemembersTheVersion) {
    AppDataServices services;
    // The importer version, 42, is what closing the bar stores, so the test can read it back from
    // the defaults.
    services.importerVersionInteger = [] { return std::int64_t{42}; };
    AppDataServices::install(services);
    model->layout().relayout();
    const double fullHeight = lastLayout().anchor.height;

    // Showing the bar takes 40 points from the anchor and puts the bar's bottom on the window's
    // bottom edge.
    model->bottomBar().showBottomBarAsNewFeatures();
    EXPECT_EQ(lastLayout().anchor.height, fullHeight - 40);
    EXPECT_EQ(lastLayout().bottomBar.bottom(), screen.height);
    model->bottomBar().bottomBarCloseButtonTouched();
    EXPECT_EQ(lastLayout().anchor.height, fullHeight);
    // Closing gives the height back and parks the bar with its top edge at the window's bottom
    // edge.
    EXPECT_EQ(lastLayout().bottomBar.y, screen.height);  // waiting below the window
    EXPECT_EQ(UserDefaults::standardUserDefaults().integerForKey(kNewFeaturesBarClosedKey), 42);
    // What's new still shows when asked; the rating request stays away once closed for this version.
    model->bottomBar().showBottomBarAsNewFeatures();
    EXPECT_TRUE(model->bottomBar().isShown());
    // With no rateTickora service installed, the rating bar is not shown under kRateBarClosedKey.
    model->bottomBar().showBottomBarAsRateTickora();
    EXPECT_NE(model->bottomBar().mBottomBarShowingForKey(), kRateBarClosedKey)
        << "no rating asked for where nothing can take it";
    // Copies the current services so the other installed fields stay as they are, then adds a
    // no-op rating hook.
    MainScreenServices rating = *MainScreenServices::current();
    rating.rateTickora = [] {};
    MainScreenServices::install(rating);
    model->bottomBar().showBottomBarAsRateTickora();
    EXPECT_EQ(model->bottomBar().mBottomBarShowingForKey(), kRateBarClosedKey);
    // Closing the rating bar stores its key, and the next request for a rating then shows nothing.
    model->bottomBar().bottomBarCloseButtonTouched();
    model->bottomBar().showBottomBarAsRateTickora();
    EXPECT_FALSE(model->bottomBar().isShown());
}

// ---------------------------------------------------------------- full-screen notation and transcribe

TEST_F(MainScreenModelTest, FullScreenNotationIsOnOnlyWhilePlayingWithThePreference) {
    // Skips the load sequence so the panel moves are allowed.
    model->layout().didSetGenericConstraints = true;
    Preferences::shared().isFullScreenNotationOn.set(true);
    // While stopped, turning the preference on only shows the HUD message and does not move the
    // panels.
    model->fullScreen().messageForToggleingFullScreenNotation();  // stopped: a message only
    EXPECT_FALSE(model->fullScreen().mFullScreenNotationActive());
    EXPECT_EQ(screen.huds, std::vector<std::string>{"Full Screen Notation ON (when playing)"});

    TKState::setIsPlayingTo(true);
    model->fullScreen().messageForToggleingFullScreenNotation();  // playing: at once
    EXPECT_TRUE(model->fullScreen().mFullScreenNotationActive());
    // The same value set again must not move anything, so the number of screen calls stays where
    // it was.
    const auto moves = screen.calls.size();
    model->fullScreen().fullScreenNotation(true);  // the same value again changes nothing
    EXPECT_EQ(screen.calls.size(), moves);

    // With the preference off, an attempt to turn full-screen notation on leaves it inactive.
    Preferences::shared().isFullScreenNotationOn.set(false);
    model->fullScreen().turnOnFullScreenNotationIfAppropriate();
    EXPECT_FALSE(model->fullScreen().mFullScreenNotationActive());

    // A tap on the full-screen notation stops playing.
    model->fullScreen().fullScreenNotationTapped();
    // TKState still says playing, so the tap reaches the transport as a single toggleStartStop.
    EXPECT_EQ(transport.calls, std::vector<std::string>{"toggleStartStop"});
}

TEST_F(MainScreenModelTest, ATranscribePresetLoadedWhilePlayingRestartsWithItsPlayer) {
    auto transcribed = preset("Song");
    // A transcribe ID is what makes a preset open the transcribe area. The plain preset below has
    // none.
    transcribed->setTranscribeID("song-1");
    auto plain = preset("Groove");

    // The fake transport and TKState are both set to playing, so the model and the engine agree.
    transport.playing = true;
    TKState::setIsPlayingTo(true);
    model->fullScreen().showTranscribeViewIfAppropriateForPreset(*transcribed);
    EXPECT_TRUE(TKState::isShowingTranscribeView());
    EXPECT_TRUE(screen.called("timeSig disabled"));
    EXPECT_EQ(transport.calls, std::vector<std::string>{"stop by edit"});
    // Restarting waits 1.4 s after the stop. At 1.39 s only the stop has happened, and the next
    // 0.01 s brings the toggleStartStop.
    mainQueue->advance(1.39);
    EXPECT_EQ(transport.calls.size(), 1u);
    mainQueue->advance(0.01);
    EXPECT_EQ(transport.calls, (std::vector<std::string>{"stop by edit", "toggleStartStop"}));

    // Back to a plain preset while playing: the metronome starts again at once.
    transport.calls.clear();
    // Leaving the transcribe area while playing stops and restarts at once, with no delay.
    model->fullScreen().showTranscribeViewIfAppropriateForPreset(*plain);
    EXPECT_FALSE(TKState::isShowingTranscribeView());
    EXPECT_EQ(transport.calls, (std::vector<std::string>{"stop by edit", "toggleStartStop"}));

    // Stopped: a plain preset only hides the area and gives rhythm 1's signature back.
    TKState::setIsPlayingTo(false);
    transport.calls.clear();
    screen.calls.clear();
    model->fullScreen().showTranscribeViewIfAppropriateForPreset(*plain);
    EXPECT_TRUE(transport.calls.empty());
    EXPECT_TRUE(screen.called("timeSig enabled"));
}

// ---------------------------------------------------------------- keyboard commands

TEST_F(MainScreenModelTest, TheCommandTableHas33CommandsAndAPedalSilencesThem) {
    auto& keys = model->keyCommands();
    // The table stays empty until setupKeyCommands has run.
    EXPECT_TRUE(keys.keyCommands(false, true).empty());  // none before set-up
    keys.setupKeyCommands();
    const auto list = keys.keyCommands(false, true);
    // ASSERT stops the test if the count differs, before the indexing below can go past the end.
    ASSERT_EQ(list.size(), 33u);
    EXPECT_EQ(list[6].title, "Play/Stop");
    EXPECT_EQ(list[23].title, "Tempo Entry: 0");
    EXPECT_EQ(list[32].input, "9");
    // A true first argument gives no commands, and so does a false second argument.
    EXPECT_TRUE(keys.keyCommands(true, true).empty());
    EXPECT_TRUE(keys.keyCommands(false, false).empty());
    // Letters match in either case; Command-T and T are different commands.
    EXPECT_EQ(keys.commandFor("t", kKeyModifierNone)->action, KeyAction::keyboardTapTempo);
    EXPECT_EQ(keys.commandFor("t", kKeyModifierCommand)->action, KeyAction::keyboardShowTempo);
    EXPECT_FALSE(keys.commandFor("t", kKeyModifierShift));
}

TEST_F(MainScreenModelTest, ShiftSpaceWhileStoppedShowsDelayedPlayAndStartsTwoSecondsLater) {
    auto& keys = model->keyCommands();
    keys.setupKeyCommands();
    // Still stopped: the delayed play shows its HUD now and leaves the transport alone until two
    // seconds have passed.
    keys.perform(*keys.commandFor(" ", kKeyModifierShift));
    EXPECT_EQ(screen.huds, std::vector<std::string>{"Delayed Play"});
    mainQueue->advance(1.99);
    EXPECT_TRUE(transport.calls.empty());
    mainQueue->advance(0.01);
    // Action 1 runs toggleStartStop inside the fake, which is what starts playing here.
    EXPECT_EQ(transport.calls, (std::vector<std::string>{"executeFunction 1", "toggleStartStop"}));

    // While playing it stops at once, still with the message.
    transport.calls.clear();
    // The fake is now playing, so the same keys stop it at once and show a second HUD.
    keys.perform(*keys.commandFor(" ", kKeyModifierShift));
    EXPECT_EQ(screen.huds.size(), 2u);
    EXPECT_EQ(transport.calls, (std::vector<std::string>{"executeFunction 1", "toggleStartStop"}));
}

TEST_F(MainScreenModelTest, DigitsOpenTheKeypadWithThatDigitAndTempoKeysStepOrJump) {
    // Extends the recording transport to capture keypad openings and tempo jumps as extra call
    // strings.
    struct KeypadRecording : MainScreenTransportRecording {
        void showTempoControllerWithFirstDigit(std::int64_t d) override {
            calls.push_back("keypad " + std::to_string(d));
        }
        void tempoTweakJumpWithDirectionUp(bool up) override {
            calls.push_back(up ? "jump up" : "jump down");
        }
    } keypad;
    model->setTransport(&keypad);
    auto& keys = model->keyCommands();
    keys.setupKeyCommands();
    // Traced through the table: digits open the keypad with that digit, and Command-T opens it
    // with 0. Up arrow and "-" run actions 4 and 5, while Shift with "=" or the down arrow jumps.
    // A capital "T" with no modifier matches the tap-tempo command, action 6.
    for (const auto& [input, mods] :
         std::vector<std::pair<std::string, std::uint32_t>>{{"7", kKeyModifierNone},
                                                            {"0", kKeyModifierNone},
                                                            {"T", kKeyModifierCommand},
                                                            {kKeyInputUpArrow, kKeyModifierNone},
                                                            {"-", kKeyModifierNone},
                                                            {"=", kKeyModifierShift},
                                                            {kKeyInputDownArrow, kKeyModifierShift},
                                                            {"T", kKeyModifierNone}})
        keys.perform(*keys.commandFor(input, mods));
    EXPECT_EQ(keypad.calls,
              (std::vector<std::string>{"keypad 7", "keypad 0", "keypad 0", "executeFunction 4",
                                        "executeFunction 5", "jump up", "jump down", "executeFunction 6"}));

    // With a playlist item loaded, tempo entry goes to the library's keypad.
    struct LibraryKeypad : RecordingLibraryPane {
        std::int64_t digit = -1;
        void showLibraryTempoControllerWithFirstDigit(std::int64_t d) override { digit = d; }
    } libraryKeypad;
    model->setLibrary(&libraryKeypad);
    // A loaded playlist item sends digits to the library pane's keypad instead of the transport.
    // It is cleared afterwards so it does not outlast the test.
    app().currentlyLoadedSetlistSong = item(preset("In a playlist"));
    keys.perform(*keys.commandFor("3", kKeyModifierNone));
    EXPECT_EQ(libraryKeypad.digit, 3);
    app().currentlyLoadedSetlistSong = nullptr;
}

// ---------------------------------------------------------------- settings hooks

TEST_F(MainScreenModelTest, MethodsByNameRunOnlyFromTheTable) {
    auto& hooks = model->hooks();
    // Posts the trigger notification carrying the method name in its dictionary.
    const auto post = [](const std::string& name) {
        NotificationCenter::defaultCenter().post(kTriggerMVCmethod, nullptr,
                                                 Value(Dictionary{{kTriggerMethodNameKey, Value(name)}}));
    };
    // The observer is removed when it goes out of scope. The effects are checked right after each
    // post, so delivery here is synchronous.
    const ScopedObserver observer = observe(
        kTriggerMVCmethod, [&hooks](const Notification& n) { hooks.handleTriggerMethodNotification(n); });

    // A name that is not in the table, and an empty name, do nothing visible. The unknown name is
    // logged.
    post("dealloc");
    post("");
    EXPECT_TRUE(screen.layouts.empty());
    EXPECT_TRUE(transport.calls.empty());
    EXPECT_TRUE(log.contains("No such method: dealloc"));

    // Names that are in the table reach the bottom bar and the transport.
    post("showBottomBarAsNewFeatures");
    EXPECT_TRUE(model->bottomBar().isShown());
    post("toggleStartStop");
    EXPECT_EQ(transport.calls, std::vector<std::string>{"toggleStartStop"});
}

TEST_F(MainScreenModelTest, TheTestToneToggledThreeTimesMakesANewPlayer) {
    struct Tone : LoopingPlayer {
        // Tone keeps a reference to events, so the vector must outlive any player the model still
        // holds.
        explicit Tone(std::vector<std::string>& log) : log_(log) {}
        void play() override { log_.push_back("play"); }
        void stop() override { log_.push_back("stop"); }
        std::vector<std::string>& log_;
    };
    std::vector<std::string> events;
    int made = 0;
    SettingsHookServices services;
    // Counts the players built, so the test can tell reuse from replacement.
    services.makeTestTonePlayer = [&]() -> std::unique_ptr<LoopingPlayer> {
        ++made;
        return std::make_unique<Tone>(events);
    };
    model->hooks().setServices(services);
    // On, off, then on again: the second start builds a new player, so two are made and events
    // reads play, stop, play.
    for (int i = 0; i < 3; ++i) model->hooks().toggleTestTone();
    EXPECT_EQ(made, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"play", "stop", "play"}));
    EXPECT_TRUE(model->hooks().testTonePlaying());
    model->hooks().toggleTestTone();  // stopped while this test's record still exists
    EXPECT_FALSE(model->hooks().testTonePlaying());
}

TEST_F(MainScreenModelTest, TheRelaxSoundRepeatsEvery88SecondsUntilToggledOff) {
    std::vector<std::string> played;
    SettingsHookServices services;
    services.playSoundWithName = [&](const std::string& name, double) { played.push_back(name); };
    model->hooks().setServices(services);
    // Toggling on shows the ON message and plays the relax sound every 88 s.
    model->hooks().toggleRelaxTimer();
    EXPECT_EQ(screen.huds, std::vector<std::string>{"Relax Audio Notifications:ON"});
    // Over 176 s the sound plays twice.
    mainQueue->advance(88 * 2);
    EXPECT_EQ(played, (std::vector<std::string>(2, kRelaxSoundName)));
    // After toggling off, a further 176 s adds no plays and the OFF message is shown.
    model->hooks().toggleRelaxTimer();
    mainQueue->advance(88 * 2);
    EXPECT_EQ(played.size(), 2u);
    EXPECT_EQ(screen.huds.back(), "Relax Audio Notifications:OFF");
}

TEST_F(MainScreenModelTest, ThePresetLoadedIsRefreshedAndAnotherIsLoaded) {
    testing::RecordingController controller;
    // A local controller stands in for the main view controller. It is unset at the end so app()
    // keeps no pointer to it after the test.
    app().setMainViewControllerInstance(&controller);
    auto first = preset("First");
    app().loadPreset(first);
    controller.calls.clear();
    // Loading the preset that is already loaded refreshes it with these three controller calls, in
    // this order.
    model->hooks().loadOrRefreshPreset(first);
    EXPECT_EQ(controller.calls,
              (std::vector<std::string>{"initializePreset", "pullShuffleLock", "resetMetronome"}));
    auto second = preset("Second");
    // A different preset becomes the loaded one.
    model->hooks().loadOrRefreshPreset(second);
    EXPECT_EQ(app().currentlyLoadedPreset()->objectID(), second->objectID());
    app().setMainViewControllerInstance(nullptr);
}

TEST_F(MainScreenModelTest, TheAdminMenuAndTheComposersAnswerInTheirOrder) {
    model->hooks().adminMenuButtonTouched();
    ASSERT_EQ(screen.alertTitles, std::vector<std::string>{"Admin Features"});
    std::vector<std::string> titles;
    for (const auto& b : screen.alertButtons[0]) titles.push_back(b.title);
    // The admin alert has 12 buttons, and Cancel is at index 10 rather than last.
    EXPECT_EQ(titles.size(), 12u);
    EXPECT_EQ(titles[7], "Toggle Bottom Bar");
    EXPECT_EQ(titles[10], "Cancel");
    EXPECT_EQ(titles[11], "Open Temp Folder");

    // Of the three compose results, only the failed mail adds an alert. The cancelled mail and the
    // sent message add nothing.
    model->hooks().mailComposeControllerDidFinishWithResult(ComposeResult::cancelled, "");
    model->hooks().mailComposeControllerDidFinishWithResult(ComposeResult::failed, "no account");
    model->hooks().messageComposeViewControllerDidFinishWithResult(ComposeResult::sent);
    EXPECT_EQ(screen.alertTitles, (std::vector<std::string>{"Admin Features", "Whoops!"}));
}

// ---------------------------------------------------------------- start-up

TEST_F(MainScreenModelTest, ACrashOnTheLastRunLoadsTheDefaultPresetAndPlaylist) {
    auto remembered = preset("Yesterday");
    auto yesterdaysPlaylist = Setlist::createSetlistWithName("Last night", *view);
    // The lambdas capture crashed by reference, so changing it changes what the next load sees.
    bool crashed = true;
    MainScreenServices services;
    services.previouslyLoadedPreset = [&](ManagedObjectContext&) { return remembered; };
    services.previouslyLoadedSetlist = [&](ManagedObjectContext&) { return yesterdaysPlaylist; };
    services.appCrashedOnLastUse = [&] { return crashed; };
    MainScreenServices::install(services);

    // After a crash, the remembered preset and playlist are ignored in favour of the defaults.
    model->navigation().loadAppropriatePresetsAndPlaylists();
    EXPECT_EQ(app().currentlyLoadedPreset()->objectID(), Preset::getDefaultPresetInMoc(*view)->objectID());
    // ASSERT stops the test before loadedSetlist could be dereferenced while still empty.
    ASSERT_TRUE(library.loadedSetlist);
    EXPECT_EQ(library.loadedSetlist->objectID(), Setlist::getDefaultSetlistInMoc(*view)->objectID());

    // A clean last run loads what was loaded then.
    crashed = false;
    model->navigation().loadAppropriatePresetsAndPlaylists();
    EXPECT_EQ(app().currentlyLoadedPreset()->objectID(), remembered->objectID());
    EXPECT_EQ(library.loadedSetlist->objectID(), yesterdaysPlaylist->objectID());
}

TEST_F(MainScreenModelTest, ShortcutItemsOpenTheirPages) {
    std::vector<std::int64_t> pages;
    AppDataServices services;
    services.openPage = [&](std::int64_t page) { pages.push_back(page); };
    AppDataServices::install(services);
    struct Case {
        std::string type;
        std::vector<std::int64_t> pages;
    };
    // Each shortcut type maps to the pages it opens, in order. The playlist manager opens 6, then
    // 4. An unknown type opens nothing but is still reported as handled.
    for (const Case& c : std::vector<Case>{{"com.tickora.PlaylistManager", {6, 4}},
                                           {"com.tickora.Playlist", {6}},
                                           {"com.tickora.Preset", {3}},
                                           {"com.tickora.Goals", {5}},
                                           {"com.tickora.Unknown", {}}}) {
        pages.clear();
        EXPECT_TRUE(model->navigation().appDidFinishLaunchingWithShortCutItem(c.type, false));
        // Pages may open through the queue, so it is drained before the check.
        mainQueue->runPending();
        EXPECT_EQ(pages, c.pages) << c.type;
    }
    // With no shortcut item at all, the call reports that nothing was handled.
    EXPECT_FALSE(model->navigation().appDidFinishLaunchingWithShortCutItem(std::nullopt, false));
}

TEST_F(MainScreenModelTest, TheDailyJournalTakesTodaysEntryAndOffersTheLastPractisedName) {
    std::string pasted;
    std::vector<std::int64_t> filters;
    MainScreenServices services;
    services.setPasteboardString = [&](const std::string& text) { pasted = text; };
    services.showPracticeLogWithFilterType = [&](std::int64_t type) { filters.push_back(type); };
    MainScreenServices::install(services);
    auto groove = preset("Groove");
    auto practised = PracticeEvent::createPracticeEventInManagedObjectContext(*view);
    practised->setPreset(groove);
    practised->setPresetName("Groove");
    // The practice event is dated ten minutes ago, so it counts as the last practised item.
    practised->setTimeStamp(Date(Date::now().timeIntervalSinceReferenceDate - 600));

    // The journal puts the last practised name in square brackets on the pasteboard and opens the
    // practice log with filter 8. It also creates today's log entry for the app's daily log
    // preset.
    model->navigation().showDailyJournal();
    EXPECT_EQ(pasted, "[" + practised->formattedPlaylistPresetName() + "]");
    EXPECT_NE(pasted.find("Groove"), std::string::npos);
    EXPECT_EQ(filters, std::vector<std::int64_t>{8});
    auto today = PracticeEvent::getDailyPracticeLogEventForDate(Date::now(), *view);
    ASSERT_TRUE(today->preset());
    EXPECT_EQ(today->preset()->objectID(), app().dailyLogPreset()->objectID());

    // Closing the practice log drops journal entries left without a note, half a second later.
    auto noted = PracticeEvent::createPracticeEventInManagedObjectContext(*view);
    noted->setPreset(app().dailyLogPreset());
    noted->setNote("Long tones");
    // Clean-up runs 0.5 s later. Only today's entry, which uses the daily log preset and has no
    // note, is deleted. The noted entry and the Groove event stay.
    model->navigation().updatePracticeLogRelatedElements();
    EXPECT_FALSE(today->isDeleted());
    mainQueue->advance(0.5);
    EXPECT_TRUE(today->isDeleted());
    EXPECT_FALSE(noted->isDeleted());
    EXPECT_FALSE(practised->isDeleted());
}

TEST_F(MainScreenModelTest, PracticeLogOptionsOfferTheLabelOnlyForOneFilteredLabel) {
    // Reads the button titles of the most recent alert.
    const auto titles = [&] {
        std::vector<std::string> t;
        for (const auto& b : screen.alertButtons.back()) t.push_back(b.title);
        return t;
    };
    // Without a single filtered label there are four options, ending in Cancel.
    model->navigation().showPracticeLogOptions(false);
    EXPECT_EQ(titles(),
              (std::vector<std::string>{"Everything", "Current Preset", "Current Playlist", "Cancel"}));
    model->navigation().showPracticeLogOptions(true);
    // With one filtered label, "Current Label" takes the fourth place.
    EXPECT_EQ(titles()[3], "Current Label");
}

}  // namespace
}  // namespace tickora

namespace tickora {
namespace {

// The clean-up at quit empties the private temporary folder and nothing else.
TEST_F(MainScreenModelTest, TheTemporaryFolderCleanUpNeverFollowsALink) {
    namespace fs = std::filesystem;
    // A folder outside the temporary folder, holding a file that must survive both clean-ups.
    const fs::path outside = dir->path() / "elsewhere";
    fs::create_directories(outside / "kept");
    std::ofstream(outside / "kept" / "file.txt") << "precious";

    // A link inside the folder goes; what it points at stays.
    const fs::path tmp = Paths::temporary();
    // The temporary folder is created with owner read, write and execute only.
    EXPECT_EQ(fs::status(tmp).permissions() & fs::perms::all, fs::perms::owner_all);
    // A link to the outside folder and a plain file are placed inside the temporary folder.
    fs::create_directory_symlink(outside / "kept", tmp / "link");
    std::ofstream(tmp / "scratch.wav") << "x";
    AppData::clearTmpDirectory();
    // The folder is emptied, link included, yet the file the link pointed to remains.
    EXPECT_TRUE(fs::is_empty(tmp));
    EXPECT_TRUE(fs::exists(outside / "kept" / "file.txt"));

    // The folder's place taken by a link: nothing is removed through it.
    fs::remove(tmp);
    // The temporary folder itself is replaced by a link to the outside folder.
    fs::create_directory_symlink(outside / "kept", tmp);
    AppData::clearTmpDirectory();
    EXPECT_TRUE(fs::exists(outside / "kept" / "file.txt"));
    // The linked folder was made with default permissions and keeps them. The clean-up does not
    // set owner-only permissions through the link.
    EXPECT_NE(fs::status(outside / "kept").permissions() & fs::perms::all, fs::perms::owner_all);
    // Removes the link so the fixture's directory is left without it.
    fs::remove(tmp);
}

}  // namespace
}  // namespace tickora

// ---------------------------------------------------------------- the attached-document panel

namespace {

// Fake preview that records each file shown and keeps the close handler the factory gives it.
// performCloseHandler runs that handler, as a close from inside the preview would.
struct PreviewRecording : AttachedDocumentPreview {
    std::vector<std::string> shown;
    std::function<void()> closeHandler;
    void showFileNamed(const std::string& name) override { shown.push_back(name); }
    void performCloseHandler() override { closeHandler(); }
};

}  // namespace

TEST_F(MainScreenModelTest, ThePanelMakesItsPreviewOnceShowsTheLoadedFileAndDropsItOnClosing) {
    int made = 0;
    // A weak pointer lets the test see when the model releases its preview, without keeping it
    // alive.
    std::weak_ptr<PreviewRecording> made_;
    MainScreenServices services = *MainScreenServices::current();
    // The factory checks that it receives the screen's own panel and counts each preview it
    // builds.
    services.makeQuickLookPreview = [&](QuickLookPanel& panel, std::function<void()> close, std::function<void()>) {
        EXPECT_EQ(&panel, &screen.panel);
        ++made;
        auto preview = std::make_shared<PreviewRecording>();
        preview->closeHandler = std::move(close);
        made_ = preview;
        return preview;
    };
    MainScreenServices::install(services);
    // The loaded preset's linked document is what the panel shows first.
    AppData::data().currentlyLoadedPreset()->setLinkedDoc("z_Song_1.pdf");
    auto& navigation = model->navigation();

    // The toggle is queued, so the panel shows only after runPending.
    navigation.toggleQuickLook();
    EXPECT_FALSE(navigation.quickLookShown);  // queued
    mainQueue->runPending();
    ASSERT_TRUE(navigation.quickLookShown);
    ASSERT_FALSE(made_.expired());
    EXPECT_EQ(made_.lock()->shown, std::vector<std::string>{"z_Song_1.pdf"});

    // The library loads another item: the same preview shows its file.
    navigation.quicklookAttachedFile("z_Other_2.png");
    EXPECT_EQ(made, 1);
    EXPECT_EQ(made_.lock()->shown, (std::vector<std::string>{"z_Song_1.pdf", "z_Other_2.png"}));

    // Toggling again closes through the preview's own close handler, which hides the panel.
    navigation.toggleQuickLook();
    mainQueue->runPending();
    EXPECT_FALSE(navigation.quickLookShown);
    EXPECT_TRUE(made_.expired());
    // Runs any delayed work from the close within the next second, while the test's locals are
    // still alive.
    mainQueue->advance(1);
}
