/*
 * Times two locale calls in tight loops: formatting one fixed timestamp with an explicit pattern,
 * locale and UTC zone, and a localized standard compare of two names that differ only in their
 * trailing number.
 */
#include <benchmark/benchmark.h>

#include "platform/Locale.h"

using namespace tickora;

static void BM_CachedDateFormat(benchmark::State& state) {
    const Date d = Date::fromTimeIntervalSince1970(1740906843);
    for (auto _ : state) benchmark::DoNotOptimize(Locale::formatDate(d, "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", "UTC"));
}
BENCHMARK(BM_CachedDateFormat);

static void BM_LocalizedStandardCompare(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Locale::localizedStandardCompare("Song 2", "Song 10", "en_US"));
}
BENCHMARK(BM_LocalizedStandardCompare);
