// Start, pause and stop as the main screen runs them, with the output unit they
// keep running or stop, on virtual time.
#include <gtest/gtest.h>

#include "MainViewFixture.h"
#include "engine/CountIn.h"
#include "store/CoreDataManager.h"

using namespace tickora;
using namespace tickora::testing;

class TransportTest : public MainViewFixture {};

TEST_F(TransportTest, AnEmptyRhythmOneShowsTheAlertAndNothingStarts) {
    auto p = preset("Empty");
    p->met0()->setRateList(Value(Array{}));
    p->met0()->setRateListNoteRates(Value(Array{}));
    app().loadPreset(p);
    ASSERT_EQ(st().sixteenthsInPattern[0], 0);

    transport().toggleStartStop();

    ASSERT_EQ(screen.alerts.size(), 1u);
    const auto& alert = screen.alerts[0];
    EXPECT_EQ(alert.title, "No Rhythm Set");
    EXPECT_EQ(alert.message,
              "Rhythm 1 must not be empty.\nMetronome sounds are based on the time signature of Rhythm 1.");
    ASSERT_EQ(alert.actions.size(), 2u);
    EXPECT_EQ(alert.actions[0].title, "Cancel");
    EXPECT_EQ(alert.actions[1].title, "Enter Rhythm");
    EXPECT_FALSE(st().isPlaying);
    EXPECT_FALSE(TKState::isPlaying());
    EXPECT_FALSE(transport().bulkJobHeld());

    struct : RecordingLineEditorsPort {
        std::vector<std::int64_t> opened;
        void presentRudimentEditor(const RudimentEditorRequest& r) override {
            opened = {r.initiatingMetronome, r.lineTypeToHighlight};
        }
    } editors;
    mvc->lines().setEditors(&editors);
    alert.actions[1].handler();
    EXPECT_EQ(editors.opened, (std::vector<std::int64_t>{0, 1}));  // rhythm 1, its notes
}

TEST_F(TransportTest, StartAndStopPairTheStoresBulkJobHoweverOftenTheyAreCalled) {
    loadPreset();
    auto& store = CoreDataManager::sharedManager();
    // A stop while stopped (an editor's) must not end a job nobody started.
    transport().stopBecauseOfEdit(true);
    EXPECT_EQ(store.bulkUpdatesRunningCount(), 0);

    transport().start();
    transport().start();
    EXPECT_EQ(store.bulkUpdatesRunningCount(), 1);
    EXPECT_TRUE(st().isPlaying);
    EXPECT_TRUE(TKState::isPlaying());
    EXPECT_TRUE(transport().uiUpdateTimerRunning());

    transport().stopBecauseOfEdit(false);
    transport().stopBecauseOfEdit(false);
    EXPECT_EQ(store.bulkUpdatesRunningCount(), 0);
    EXPECT_FALSE(st().isPlaying);
    EXPECT_FALSE(transport().uiUpdateTimerRunning());
}

TEST_F(TransportTest, ToggleStartStopPlaysAndStopsAndAStartDuringTheCountInCancelsIt) {
    loadPreset();
    transport().toggleStartStop();
    EXPECT_TRUE(st().isPlaying);
    EXPECT_TRUE(offline->isRunning());
    play(0.5);
    transport().toggleStartStop();
    EXPECT_FALSE(st().isPlaying);
    EXPECT_TRUE(st().logAfterMinimumSeconds);
    // In the foreground without battery saving the unit keeps running, silent.
    EXPECT_TRUE(offline->isRunning());

    // With a count-in, the second press within the count-in stops it before anything plays.
    prefs().defaultCountInBarsForPreset = 1;
    ASSERT_TRUE(engine::CountIn::shared().useCountIn());
    transport().toggleStartStop();
    EXPECT_TRUE(engine::CountIn::shared().isCounting());
    EXPECT_FALSE(st().isPlaying);
    transport().toggleStartStop();
    EXPECT_FALSE(engine::CountIn::shared().isCounting());
    mainQueue->advance(5.0);
    EXPECT_FALSE(st().isPlaying);
}

TEST_F(TransportTest, PauseKeepsThePositionStopsTheUnitAndResumeCarriesOn) {
    loadPreset();
    transport().start();
    play(1.0);
    const std::int64_t position = st().frameCounter;
    screen.calls.clear();

    transport().togglePause();
    EXPECT_TRUE(TKState::isPaused());
    EXPECT_TRUE(st().isPlaying);
    EXPECT_FALSE(offline->isRunning());
    play(10.0);
    EXPECT_EQ(st().frameCounter, position);

    transport().togglePause();
    EXPECT_FALSE(TKState::isPaused());
    EXPECT_TRUE(offline->isRunning());
    ASSERT_EQ(screen.huds.size(), 2u);
    EXPECT_EQ(screen.huds[0].title, "Paused");
    EXPECT_EQ(screen.huds[0].description, "Tap anywhere to resume");
    EXPECT_DOUBLE_EQ(screen.huds[0].displayTime, 2.2);
    EXPECT_DOUBLE_EQ(screen.huds[0].afterDelay, 0.2);
    EXPECT_EQ(screen.huds[1].title, "Resumed");
    EXPECT_EQ(screen.huds[1].description, "");
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"pauseIcon on", "pauseIcon off"}));

    // A pause while stopped does nothing.
    transport().stopBecauseOfEdit(false);
    transport().togglePause();
    EXPECT_FALSE(TKState::isPaused());
    EXPECT_EQ(screen.huds.size(), 2u);
}

// Which stops let the unit run on silent, and which stop it once its voices are done.
TEST_F(TransportTest, TheUnitStopsOnlyByEditWithBatterySavingOrInTheBackgroundAndWaitsForRingingVoices) {
    struct Case {
        const char* name;
        bool byEdit;
        bool batterySaving;
        bool background;
        bool stops;
    };
    const Case cases[] = {
        {"user stop in the foreground", false, false, false, false},
        {"stop by an editor", true, false, false, true},
        {"battery saving", false, true, false, true},
        {"in the background", false, false, true, true},
    };
    loadPreset();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs().batterySavingMode = c.batterySaving;
        ApplicationLifeCycle::setState(c.background ? ApplicationState::Background
                                                    : ApplicationState::Active);
        transport().start();
        play(0.3);
        // A sample still rings when the stop comes: the unit waits for it, asking every 2 s.
        st().voicesActive = true;
        transport().stopBecauseOfEdit(c.byEdit);
        mainQueue->advance(2.0);
        EXPECT_TRUE(offline->isRunning());
        st().voicesActive = false;
        mainQueue->advance(2.0);
        EXPECT_EQ(!offline->isRunning(), c.stops);
        EXPECT_EQ(!TKState::audioUnitIsRunning(), c.stops);
    }
}

TEST_F(TransportTest, AStartWhileTheUnitWaitsForItsVoicesKeepsItRunning) {
    loadPreset();
    transport().start();
    st().voicesActive = true;
    transport().stopBecauseOfEdit(true);
    transport().start();
    // Silent stretches of the new start must not let the old wait stop the unit.
    st().voicesActive = false;
    mainQueue->advance(6.0);
    EXPECT_TRUE(offline->isRunning());
    EXPECT_TRUE(st().isPlaying);
}
