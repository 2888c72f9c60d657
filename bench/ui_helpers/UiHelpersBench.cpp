// What a practice-log row costs to label: one date through a shared, cached
// formatter and one duration text, in nanoseconds.
#include <benchmark/benchmark.h>

#include "platform/Locale.h"
#include "ui/helpers/DateFormatter.h"
#include "ui/helpers/timeHelperFunctions.h"

using namespace tickora;

namespace {

struct PinnedForBench {
    PinnedForBench() {
        Locale::setCurrentTimeZone("Europe/London");
        Locale::setCurrentIdentifier("en_GB");
    }
};

}  // namespace

static void BM_CachedPracticeEventDate(benchmark::State& state) {
    static PinnedForBench pinned;
    const Date d = Date::fromTimeIntervalSince1970(1735567509);  // 30 December 2024 14:05:09 UTC
    const DateFormatter& formatter = DateFormatter::dateFormatterForPracticeEventFacade();
    for (auto _ : state) benchmark::DoNotOptimize(formatter.stringFromDate(d));
}
BENCHMARK(BM_CachedPracticeEventDate)->Unit(benchmark::kNanosecond);

static void BM_DurationText(benchmark::State& state) {
    std::int64_t seconds = 90061;
    for (auto _ : state) {
        benchmark::DoNotOptimize(timeHelperFunctions::timeFormatted(seconds));
        seconds = seconds == 90061 ? 90062 : 90061;  // keep the input live
    }
}
BENCHMARK(BM_DurationText)->Unit(benchmark::kNanosecond);
