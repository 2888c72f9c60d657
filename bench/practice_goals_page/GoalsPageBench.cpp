// The goals page and the practice reminders on the main thread. A dashboard
// refresh sorts 100 goals into the day's sections and sums today's line; the
// main part of a resign-active run (the rate check reads the newest practice
// event) and its planning job, which sums the day, the week and the month of a
// 100,000-event log on a background context; and the main queue's share of the
// plan (summaries, records, reminders). Targets: refresh < 5 ms, main part
// < 50 ms, job < 200 ms.
#include <benchmark/benchmark.h>

#include "../LargePracticeLog.h"
#include "../NullGoalDashboardPort.h"
#include "practice/goals/dashboard/GoalDashboardModel.h"
#include "practice/goals/model/GoalManager.h"
#include "practice/goals/notifications/PracticeNotificationCreator.h"

namespace tickora {
namespace {

using NullPort = bench::NullGoalDashboardPort;

bench::LargePracticeLog& log() {
    static bench::LargePracticeLog shared;
    return shared;
}

std::vector<GoalPtr> hundredGoals() {
    std::vector<GoalPtr> goals;
    for (int i = 0; i < 100; ++i) {
        auto g = Goal::make();
        g->ownerName = "Exercise " + std::to_string(i);
        g->ownerFilterType =
            i == 0 ? PracticeFilterSettings::allPractice : PracticeFilterSettings::submittedPresets;
        g->openGoalPeriod = 1;
        g->minsPerOpenGoalPeriod = 10 + i % 20;
        g->activeDays = i % 3 == 0 ? std::vector<std::int64_t>{2, 4, 6} : std::vector<std::int64_t>{0};
        g->calculateActivityForNextMonth();
        g->goalTimeToday = g->minsPerOpenGoalPeriod * 60;
        g->timeLoggedToday = (i * 97) % 1800;
        g->percentOfDayComplete = float(g->timeLoggedToday) / float(g->goalTimeToday);
        g->sortIndex = 100 - i;
        goals.push_back(g);
    }
    return goals;
}

void BM_DashboardRefresh100Goals(benchmark::State& state) {
    log();
    NullPort port;
    GoalManager::shared().setAllGoals(hundredGoals());
    auto model = std::make_shared<GoalDashboardModel>(GoalManager::shared(), port);
    for (auto _ : state) {
        model->putGoalsInSections();
        model->sortBySaved();
        benchmark::DoNotOptimize(model->dailySummary().text);
    }
}
BENCHMARK(BM_DashboardRefresh100Goals)->Unit(benchmark::kMillisecond);

void BM_ResignActiveMainPart(benchmark::State& state) {
    auto& shared = log();
    GoalManager::shared().setAllGoals({});
    for (auto _ : state) {
        PracticeNotificationCreator::resetForTesting();
        bool done = false;
        PracticeNotificationCreator::handleAllNotificationSchedulingWithCompletion([&] { done = true; });
        state.PauseTiming();
        shared.pumpUntil([&] { return done; });
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ResignActiveMainPart)->Unit(benchmark::kMillisecond);

void BM_PlanningJob100kEvents(benchmark::State& state) {
    log();
    auto context = CoreDataManager::sharedManager().persistentContainer()->newBackgroundContext();
    for (auto _ : state) {
        PracticeNotificationCreator::PracticeTotals totals;
        context->performAndWait([&] {
            totals = PracticeNotificationCreator::gatherTotals(*context, CurrentDate::now(), std::nullopt);
        });
        benchmark::DoNotOptimize(totals.month);
    }
}
BENCHMARK(BM_PlanningJob100kEvents)->Unit(benchmark::kMillisecond);

void BM_PlanOnMainQueue(benchmark::State& state) {
    log();
    auto context = CoreDataManager::sharedManager().persistentContainer()->newBackgroundContext();
    PracticeNotificationCreator::PracticeTotals totals;
    context->performAndWait([&] {
        totals = PracticeNotificationCreator::gatherTotals(*context, CurrentDate::now(), std::nullopt);
    });
    for (auto _ : state) PracticeNotificationCreator::planFromTotals(totals);
}
BENCHMARK(BM_PlanOnMainQueue)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tickora
