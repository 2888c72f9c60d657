// Played stretches in the practice log: what is long enough to log, paused time,
// repetitions, timer lengths and the playlist's name.
#include <gtest/gtest.h>

#include "MainViewFixture.h"

using namespace tickora;
using namespace tickora::testing;

// Adds to MainViewFixture a way to end playing and a list of every logged event's length in
// seconds, in log order.
class PracticeLoggerTest : public MainViewFixture {
  protected:
    enum class Ending { userStops, itemEnds };
    // Ends the playing the way the user or the engine does.
    void end(Ending ending) {
        if (ending == Ending::userStops) {
            transport().toggleStartStop();
        } else {
            // The render callback stops sequencing on the item's last frame and
            // reports it; the main queue then runs the full stop.
            st().isPlaying = false;
            mvc->cycleEvents().stopAtEndOfCountOff();
        }
        // Both endings leave work on the main queue, so it must run before the caller checks the
        // log.
        mainQueue->runPending();
    }
    std::vector<std::int32_t> loggedSeconds() {
        std::vector<std::int32_t> seconds;
        for (const auto& e : events()) seconds.push_back(e->secondsValue());
        return seconds;
    }
};

TEST_F(PracticeLoggerTest, AStretchIsLoggedWhenItReachesItsMinimum) {
    struct Case {
        const char* name;
        MinSecondsToLog minimum;
        double seconds;
        Ending ending;
        std::vector<std::int32_t> logged;
    };
    // Seconds are truncated, so 1.5 s logs 1 while 0.8 s logs nothing. The minimum applies only to
    // a user stop; an item that ends by itself logs its 20 s under a 30 s minimum. With logging
    // off nothing is logged, whatever the ending.
    const Case cases[] = {
        {"0.8 s is too short", MinSecondsToLog::everything, 0.8, Ending::itemEnds, {}},
        {"1.5 s logs one second", MinSecondsToLog::everything, 1.5, Ending::itemEnds, {1}},
        {"a user stop below the minimum", MinSecondsToLog::thirtySeconds, 20.0, Ending::userStops, {}},
        {"a user stop at the minimum", MinSecondsToLog::thirtySeconds, 30.0, Ending::userStops, {30}},
        {"an item ending below the minimum", MinSecondsToLog::thirtySeconds, 20.0, Ending::itemEnds, {20}},
        {"logging off", MinSecondsToLog::nothing, 20.0, Ending::itemEnds, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case loads its own preset, so only events against it are compared, and the size
        // check proves nothing was logged against another preset.
        auto p = loadPreset(c.name);
        prefs().minSecondsToLog = c.minimum;
        const std::size_t before = events().size();
        transport().toggleStartStop();
        mainQueue->advance(c.seconds);
        end(c.ending);
        std::vector<std::int32_t> logged;
        for (const auto& e : events())
            if (e->preset() == p) logged.push_back(e->secondsValue());
        EXPECT_EQ(logged, c.logged);
        EXPECT_EQ(events().size(), before + c.logged.size());
        // After each case the stretch is expected to be closed, except with logging off, where it
        // may stay open.
        EXPECT_FALSE(st().practiceStretchOpen && c.minimum != MinSecondsToLog::nothing);
    }
}

// Switching logging off after the start means addToPracticeLog must leave the open stretch and its
// start time exactly as they were.
TEST_F(PracticeLoggerTest, WithLoggingOffTheStretchIsNotTouched) {
    loadPreset();
    transport().start();
    prefs().minSecondsToLog = MinSecondsToLog::nothing;
    const double start = st().practiceStretchStart;
    mainQueue->advance(5.0);
    mvc->addToPracticeLog();
    EXPECT_EQ(st().practiceStretchStart, start);
    EXPECT_TRUE(st().practiceStretchOpen);
}

// Trace: 5 s played, 10 s paused and 5 s played gives 10; the second run plays 5 s and stops
// during a 10 s pause, giving 5, so the log reads 10 then 5.
TEST_F(PracticeLoggerTest, PausedTimeIsNotPractice) {
    loadPreset();
    transport().start();
    mainQueue->advance(5.0);
    transport().togglePause();
    mainQueue->advance(10.0);
    transport().togglePause();
    mainQueue->advance(5.0);
    end(Ending::itemEnds);

    // A stop during a pause ends the pause, which does not count either.
    transport().start();
    mainQueue->advance(5.0);
    transport().togglePause();
    mainQueue->advance(10.0);
    end(Ending::userStops);
    EXPECT_EQ(loggedSeconds(), (std::vector<std::int32_t>{10, 5}));
}

// With 4 repeats and 1 remaining, the star is 4 - 1 = 3.
TEST_F(PracticeLoggerTest, RepetitionsAreTheRepeatsLessThoseRemaining) {
    struct Case {
        std::int16_t repeats;
        std::int64_t remaining;
        std::optional<std::int64_t> star;
    };
    // An endless item logs -11 less the remaining count: negative, so no star.
    for (const Case& c : {Case{4, 1, 3}, Case{0, 0, std::nullopt}}) {
        SCOPED_TRACE(c.repeats);
        auto p = preset("Reps");
        p->setRepeatsValue(c.repeats);
        app().loadPreset(p);
        transport().start();
        mainQueue->advance(12.0);
        // Overriding the current holder's slot fixes the remaining count that the logger reads at
        // the end.
        st().repeatsRemaining[std::size_t(st().currentHolder())] = c.remaining;
        end(Ending::itemEnds);
        const auto logged = events();
        ASSERT_FALSE(logged.empty());
        const auto& last = logged.back();
        if (c.star)
            EXPECT_EQ(last->starValue(), *c.star);
        else
            EXPECT_TRUE(last->star().isNull());
    }
}

// An earlier event is saved before each run. The test expects the timer's 60 s to be logged when
// that event ended 1000 s before, but the measured 61 (61.3 truncated) when it ended only 30 s
// before. Either way completedTimerSeconds goes back to 0, so the next stretch does not reuse it.
TEST_F(PracticeLoggerTest, ATimerThatRanOutLogsItsLengthUnlessThatReachesIntoThePreviousEvent) {
    auto earlier = loadPreset("Earlier");
    auto p = loadPreset("Timed");
    for (const double previousEndedAgo : {1000.0, 30.0}) {
        SCOPED_TRACE(previousEndedAgo);
        PracticeEvent::savePracticeEventWithPreset(*earlier, std::string(), 100, 10,
                                                   Date::now().addingTimeInterval(-previousEndedAgo));
        transport().start();
        mainQueue->advance(61.3);
        // The callback records the timer's length when the item ends by it.
        st().completedTimerSeconds = 60.0;
        end(Ending::itemEnds);
        EXPECT_EQ(events().back()->preset(), p);
        EXPECT_EQ(events().back()->secondsValue(), previousEndedAgo > 60.0 ? 60 : 61);
        EXPECT_EQ(st().completedTimerSeconds, 0.0);
    }
}

// The first stretch has no playlist and logs an empty name, while the second, loaded from the
// playlist Gig, logs Gig. Each logged event posts kNCPracticeEventsEdited once, and the screen is
// expected to get a bounce call.
TEST_F(PracticeLoggerTest, AnEventNamesItsPlaylistAndIsAnnounced) {
    int announced = 0;
    auto observer = observe(kNCPracticeEventsEdited, [&](const Notification&) { ++announced; });
    loadPreset("Alone");
    transport().start();
    mainQueue->advance(3.0);
    end(Ending::itemEnds);

    app().loadSetlistSong(item(preset("Song"), "Gig"));
    mainQueue->runPending();
    transport().start();
    mainQueue->advance(3.0);
    end(Ending::itemEnds);

    const auto logged = events();
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0]->setlistName(), "");
    EXPECT_EQ(logged[1]->setlistName(), "Gig");
    EXPECT_EQ(announced, 2);
    EXPECT_TRUE(screen.called("bounce"));
}

// 40 s of play would normally be logged, but once the preset is deleted and the deletion saved,
// loading the default must add no event.
TEST_F(PracticeLoggerTest, APresetDeletedWhilePlayingEndsItsStretchWithoutALog) {
    auto p = loadPreset("Doomed");
    transport().start();
    mainQueue->advance(40.0);
    view->deleteObject(p);
    ASSERT_TRUE(view->save().ok());
    const std::size_t before = events().size();
    // What the library does when the loaded preset goes: the default loads.
    app().loadDefaultPreset();
    mainQueue->runPending();
    EXPECT_EQ(events().size(), before) << "nothing is logged against a deleted preset";
}
