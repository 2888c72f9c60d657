// The practice log's recalculations: the filter frozen on the main thread, the
// queries on one serial worker in a context of its own, the results published on
// the main queue only while no newer recalculation has started.
#include "platform/NotificationCenter.h"
#include "platform/objectstore/PersistentContainer.h"
#include "practice/log/DatabaseManager.h"
#include "store/CoreDataManager.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora {

namespace {

struct Recalculated {
    std::optional<Dictionary> summary;
    PracticeLogCounts counts;
};

// Runs `work` on a new private context of the store on the worker, then hands
// its result to `publish` on the main queue, unless the engine is gone.
template <class Result>
void runOnWorker(DispatchQueue& worker, const PracticeLogSnapshot& snapshot, std::weak_ptr<int> lifetime,
                 std::function<Result(const PracticeLogSnapshot&, ManagedObjectContext&)> work,
                 std::function<void(Result)> publish) {
    const auto container = CoreDataManager::sharedManager().persistentContainer();
    if (!container || !container->isLoaded()) return;
    worker.async([container, snapshot, lifetime, work = std::move(work), publish = std::move(publish)] {
        auto context = container->newBackgroundContext();
        auto result = std::make_shared<Result>();
        context->performAndWait([&] { *result = work(snapshot, *context); });
        DispatchQueue::main().async([lifetime, result, publish] {
            if (!lifetime.expired()) publish(std::move(*result));
        });
    });
}

}  // namespace

void DatabaseManager::recalculate(std::function<void()> completion) {
    const std::uint64_t generation = ++generation_;
    clearCaches();
    updateFilteredPresetString();
    runOnWorker<Recalculated>(
        *worker_, snapshot(), lifetime_,
        [](const PracticeLogSnapshot& s, ManagedObjectContext& context) {
            const PresetScope scope = PracticeLogQueries::presetScope(s, context);
            return Recalculated{PracticeLogQueries::summary(s, scope, context),
                                PracticeLogQueries::counts(s, scope, context)};
        },
        [this, generation, completion = std::move(completion)](Recalculated result) {
            // A filter change since the start makes this result stale.
            if (generation != generation_) return;
            summaryTimeStatsForCurrentFilterSettings = std::move(result.summary);
            applyCounts(std::move(result.counts));
            NotificationCenter::defaultCenter().post(kNC_UpdatePracticeLogPages);
            if (completion) completion();
        });
}

void DatabaseManager::refreshTotalSecondsUsingFilters(std::function<void()> completion) {
    const std::uint64_t generation = ++chartGeneration_;
    clearCaches();
    if (chartFilterStartDate)
        chartFilterStartDate = timeHelperFunctions::dateAtStartOfDayForDate(*chartFilterStartDate);
    if (chartFilterEndDate) chartFilterEndDate = timeHelperFunctions::dateAtEndOfDayForDate(*chartFilterEndDate);
    PracticeLogSnapshot s = snapshot();
    if (!s.viewingPracticeLog) {
        if (completion) DispatchQueue::main().async(completion);
        return;
    }
    updateTitleForTableAndGraph();
    updateFilteredPresetString();
    runOnWorker<PracticeLogChartSeries>(
        *worker_, s, lifetime_,
        [](const PracticeLogSnapshot& snap, ManagedObjectContext& context) {
            return PracticeLogQueries::chartSeries(snap, PracticeLogQueries::presetScope(snap, context), context);
        },
        [this, generation, completion = std::move(completion)](PracticeLogChartSeries series) {
            if (generation != chartGeneration_) return;
            applyChartSeries(std::move(series));
            if (completion) completion();
        });
}

void DatabaseManager::applyChartSeries(PracticeLogChartSeries series) {
    graphViewContents = std::move(series.graphViewContents);
    totalSeconds = series.totalSeconds;
    graph1ViewContents = std::move(series.graph1ViewContents);
    graph2ViewContents = std::move(series.graph2ViewContents);
    graph3ViewContents = std::move(series.graph3ViewContents);
}

void DatabaseManager::waitForWorker() {
    if (worker_) worker_->sync([] {});
}

}  // namespace tickora
