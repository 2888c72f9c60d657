// The main screen's practice strip over the large log (100,000 events): the
// two sums that re-sum the timer and its ring, which run in a store task off
// the main thread (target under 30 ms together); the work one tick does on the
// main thread (target under 1 ms); and the wrap-up card painted at 1080 x 1920
// and encoded as JPEG (target under 400 ms).
#include <benchmark/benchmark.h>

#include "../LargePracticeLog.h"
#include "../QtBenchApplication.h"
#include "practice/goals/stats/views/ShareableStatsCard.h"
#include "practice/log/DatabaseManager.h"
#include "practice/log/PracticeEventEditorModel.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora::bench {
namespace {

LargePracticeLog& log() {
    static LargePracticeLog shared;
    return shared;
}

void BM_StripResumOffMain(benchmark::State& state) {
    auto context = CoreDataManager::sharedManager().persistentContainer()->newBackgroundContext();
    const Date now = CurrentDate::now();
    std::int64_t today = 0;
    for (auto _ : state) {
        context->performAndWait([&] {
            const Date from = timeHelperFunctions::dateAtStartOfDayForDate(now);
            const Date to = timeHelperFunctions::dateAtEndOfDayForDate(now);
            today = PracticeEvent::totalLoggedPracticeTimeBetweenStartDate(from, to, *context);
            DatabaseManager::sharedInstance().clearTimeStatsEverythingPrevious();
            benchmark::DoNotOptimize(DatabaseManager::sharedInstance().timeStatsEverythingPreviousUsingContext(*context));
        });
    }
    state.counters["todaySeconds"] = double(today);
}
BENCHMARK(BM_StripResumOffMain)->Unit(benchmark::kMillisecond)->Setup([](const benchmark::State&) { log(); });

struct NullPort : PracticeEventEditorModel::Port {
    std::string text;
    void setTimerText(const std::string& t) override { text = t; }
    void setProgress(double, double, bool) override {}
    void flashNewEvent() override {}
    void scrollToLatestEvent() override {}
};

void BM_StripTickOnMain(benchmark::State& state) {
    NullPort port;
    PracticeEventEditorModel model(&port, PracticeEventEditorModel::Sums{});
    model.progressViewSetGoal(1e9, 0);
    double value = 0;
    for (auto _ : state) {
        // One tick: the label's text and the ring's step.
        port.setTimerText(model.currentTimerText());
        model.progressViewSetGoal(1e9, value += 1);
    }
}
BENCHMARK(BM_StripTickOnMain)->Unit(benchmark::kMicrosecond);

void BM_WrapUpCardRenderAndJpeg(benchmark::State& state) {
    application();
    YearlyStats stats = YearlyStats::sample(2024);
    for (auto _ : state) benchmark::DoNotOptimize(ShareableStatsCard::renderJpeg(stats));
}
BENCHMARK(BM_WrapUpCardRenderAndJpeg)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tickora::bench
