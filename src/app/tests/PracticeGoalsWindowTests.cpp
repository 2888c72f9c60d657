// The program as the delegate launches it, in a fresh home under an offscreen
// display and on virtual time: practice played in the window moves the goals
// page at once, and the year's wrap-up opens by itself only for a year that
// holds practice.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include <map>

#include "AppTestSupport.h"
#include "app/TickoraAppDelegate.h"
#include "main/screen/MainScreenViewController.h"
#include "main/state/MainViewController.h"
#include "platform/DevLog.h"
#include "platform/Paths.h"
#include "platform/audio/OfflineAudioOutputUnit.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "practice/goals/dashboard/views/ConfettiView.h"
#include "practice/goals/dashboard/views/GoalDashboardViewController.h"
#include "practice/goals/dashboard/views/GoalListTableViewCell.h"
#include "practice/goals/dashboard/views/GoalProgressBar.h"
#include "practice/goals/model/GoalManager.h"
#include "practice/goals/stats/YearlyStatsHelpers.h"
#include "sounds/SoundsDefaults.h"
#include "store/Metronome.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora {
namespace {

class PracticeGoalsWindowTest : public ::testing::Test {
  public:  // the cases' set-up steps reach the fixture
    void SetUp() override {
        application = &apptest::delegateTestApplication();
        queue = ManualMainQueue::install();
        Paths::setRootForTesting(dir.path());
        resetAll();
    }
    void TearDown() override {
        quit();
        resetAll();
        now.reset();
        sounds::setSoundsDefaults(nullptr);
        Paths::setRootForTesting({});
    }
    void resetAll() {
        apptest::resetDelegateLaunchShared();
        GoalManager::resetSharedForTesting();
    }
    void settle() { apptest::settleQueues(*queue); }
    // A start of the program on the home's files, up to the moment two seconds
    // after the first layout when it decides which sheet opens by itself.
    void launchProgram() {
        resetAll();
        delegate = std::make_shared<TickoraAppDelegate>(false);
        delegate->launch({});
        settle();
        // The what's-new sheet has its own once-per-version rule; without it the
        // start shows only what the wrap-up's rule decides.
        ScreenRegistry::unregisterScreen(screens::kWhatsNew);
        queue->advance(3.0);
        settle();
        delegate->mainViewController()->engine().useOutputUnit(std::make_unique<OfflineAudioOutputUnit>(512));
    }
    // As the user quits: the delegate's termination ends the run cleanly, so
    // the next launch does not take it for a crash.
    void quit() {
        if (delegate) delegate->applicationWillTerminate(*Application::sharedApplication());
        delegate.reset();
        settle();
    }
    MainScreenViewController* mainScreen() {
        return dynamic_cast<MainScreenViewController*>(delegate->window()->rootViewController().get());
    }
    void pressSpace() {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
        QApplication::sendEvent(mainScreen()->view(), &down);
    }
    std::shared_ptr<ViewController> presented() {
        const auto& navigation = Coordinator::shared().navigationController();
        return navigation ? navigation->presentedViewController() : nullptr;
    }
    std::shared_ptr<ManagedObjectContext> view() { return CoreDataManager::sharedManager().viewContext(); }
    static std::string goalJSON(std::int64_t minutesPerDay) {
        Goal goal;
        goal.minsPerOpenGoalPeriod = minutesPerDay;
        goal.openGoalPeriod = 1;
        return *goal.goalAsJSONString();
    }
    // The goals page as the library opens it.
    std::shared_ptr<GoalDashboardViewController> openGoalsPage() {
        Coordinator::shared().openPage(TickoraPage::Goals);
        queue->advance(0.5);
        settle();
        const auto& navigation = Coordinator::shared().navigationController();
        return navigation
                   ? std::dynamic_pointer_cast<GoalDashboardViewController>(navigation->topViewController())
                   : nullptr;
    }
    // What each row of the page reads, by owner, as drawn.
    static std::map<std::string, std::string> rows(GoalDashboardViewController& page,
                                                   const std::string& png) {
        TableView* table = page.tableView();
        table->resize(480, 600);
        table->reloadData();
        EXPECT_TRUE(uitest::saveScreenshot(page.view(), uitest::screenshotPath(png)));
        std::map<std::string, std::string> out;
        for (auto* cell : table->findChildren<GoalListTableViewCell*>()) {
            if (cell->isHidden()) continue;
            out[cell->goalOwnerLabel->text().toStdString()] =
                cell->dailyGoalDescription->text().toStdString();
            // Each line is whole inside the row, one under the other: the title
            // as tall as its text's own line (the default preset's "⟁" comes
            // from a taller fallback font), the daily text under it, the bar
            // under that, the target and days last.
            const QRect row = cell->contentView()->rect();
            const QRect title = cell->goalOwnerLabel->geometry();
            EXPECT_GE(title.height(), cell->goalOwnerLabel->sizeHint().height());
            EXPECT_TRUE(row.contains(title));
            EXPECT_LT(title.bottom(), cell->dailyGoalDescription->geometry().top());
            EXPECT_LT(cell->dailyGoalDescription->geometry().bottom(), cell->progressBarDailyGoal->geometry().top());
            EXPECT_LT(cell->progressBarDailyGoal->geometry().bottom(), cell->targetGoalDescription->geometry().top());
            EXPECT_TRUE(row.contains(cell->targetGoalDescription->geometry()));
            EXPECT_TRUE(row.contains(cell->daysLabel->geometry()));
        }
        return out;
    }

    DevLogCapture log;
    TemporaryDirectory dir;
    Application* application = nullptr;
    std::shared_ptr<ManualMainQueue> queue;
    std::shared_ptr<TickoraAppDelegate> delegate;
    std::unique_ptr<ScopedCurrentDate> now;
};

// Two minutes played on what the window has loaded show on the open goals page
// as soon as playing stops, whether the goal is the preset's, the playlist's or
// the one for all practice; no other step is needed.
TEST_F(PracticeGoalsWindowTest, TwoMinutesPlayedShowOnTheGoalsPageWhenPlayingStops) {
    struct Case {
        const char* goal;
        std::function<std::string(PracticeGoalsWindowTest&)> setGoal;  // gives the row's owner
    } cases[] = {
        {"preset",
         [](PracticeGoalsWindowTest& t) {
             auto preset = AppData::data().currentlyLoadedPreset();
             preset->setGoalJSONString(goalJSON(30));
             EXPECT_TRUE(t.view()->save());
             return preset->name();
         }},
        {"playlist",
         [](PracticeGoalsWindowTest& t) {
             auto context = t.view();
             auto gig = Setlist::createSetlistWithName("Gig", *context);
             auto copy = Preset::getOrCreatePresetWithPredicate(Predicate::falsePredicate(), *context);
             copy->setName("Opener");
             copy->setDateCreated(Date::fromTimeIntervalSince1970(1.7e9));
             copy->met0()->setDefaultValuesForMetronomeWithTimeSigTop(4, 4);
             copy->setCreatedBySetlistValue(true);
             auto item = SetlistSong::newInstanceInManagedObjectContext(*context);
             item->setPreset(copy);
             gig->addSetlistSongsObject(item);
             gig->setGoal(goalJSON(30));
             EXPECT_TRUE(context->save());
             AppData::data().loadSetlist(gig);
             AppData::data().loadSetlistSong(item);
             t.settle();
             EXPECT_EQ(AppData::data().currentlyLoadedPreset(), copy);
             return gig->name();
         }},
        {"all practice",
         [](PracticeGoalsWindowTest&) {
             GoalManager::shared().updateGoalForEverything(Goal::initWithJSONString(goalJSON(30)));
             return std::string(GoalManager::kGoalForEverythingTitle);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goal);
        quit();
        Paths::setRootForTesting(dir.path() / c.goal);  // a fresh home each time
        launchProgram();
        const std::string owner = c.setGoal(*this);
        auto page = openGoalsPage();
        ASSERT_TRUE(page);
        const std::string png = std::string("goals_after_playing_") + c.goal;
        ASSERT_EQ(rows(*page, png + "_before.png")[owner], "0m of 30m");

        pressSpace();
        ASSERT_TRUE(TKState::isPlaying());
        queue->advance(120.0);
        pressSpace();
        ASSERT_FALSE(TKState::isPlaying());
        queue->advance(GoalDashboardModel::kRefreshDelayAfterPlaybackStops + 0.1);
        settle();
        EXPECT_EQ(rows(*page, png + ".png")[owner], "2m of 30m");
        page.reset();
    }
}

// December, the wrap-up's season: a home without practice this year opens on
// the metronome, which plays at the first Space; once the year holds one
// practice event, the next start shows the wrap-up's teaser by itself.
TEST_F(PracticeGoalsWindowTest, TheWrapUpOpensByItselfOnlyForAYearWithPractice) {
    now = std::make_unique<ScopedCurrentDate>(
        Date::fromTimeIntervalSince1970(1796904000));  // 10 Dec 2026 12:00 UTC
    ASSERT_EQ(YearlyStatsHelpers::wrapUpYear(), 2026);
    launchProgram();
    EXPECT_EQ(presented(), nullptr);
    pressSpace();
    EXPECT_TRUE(TKState::isPlaying());
    pressSpace();
    EXPECT_FALSE(TKState::isPlaying());

    // Last year's practice does not make this year's wrap-up.
    auto preset = AppData::data().currentlyLoadedPreset();
    PracticeEvent::savePracticeEventWithPreset(*preset, std::nullopt, 120, 300,
                                               Date::fromTimeIntervalSince1970(1765000000));  // 6 Dec 2025
    quit();
    launchProgram();
    EXPECT_EQ(presented(), nullptr);

    preset = AppData::data().currentlyLoadedPreset();
    PracticeEvent::savePracticeEventWithPreset(*preset, std::nullopt, 120, 300,
                                               Date::fromTimeIntervalSince1970(1767400000));  // 3 Jan 2026
    preset.reset();
    quit();
    launchProgram();
    // The teaser comes once the year's figures are worked out in the background.
    for (int turn = 0; turn < 50 && !presented(); ++turn) settle();
    auto teaser = presented();
    ASSERT_NE(teaser, nullptr);
    EXPECT_EQ(uitest::labelText(teaser->view(), "teaserTitle"), "Wrap Up 2026");
    EXPECT_TRUE(
        uitest::saveScreenshot(teaser->view(), uitest::screenshotPath("wrap_up_teaser_with_practice.png")));
}

}  // namespace
}  // namespace tickora
