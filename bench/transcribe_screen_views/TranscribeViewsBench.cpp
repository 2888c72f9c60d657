// The transcribe screen's views on their hot paths. While a song plays the
// selected bar moves from row to row, and the bar line strip is painted over the
// time line whenever the model changes. Targets: a selection change in a list of
// 1,000 rows (model announcement, list refresh, the two rows reloaded) under
// 16 ms; painting the strip with 500 bars in sight under 4 ms.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <memory>

#include "../QtBenchApplication.h"
#include "../TranscribeBenchSong.h"
#include "transcribe/screen/views/BarLineView.h"
#include "transcribe/screen/views/GroupedBarList.h"

namespace {

using namespace tickora;

// The song with a labelled fill now and then, on the offscreen application.
struct Song : bench::BenchSong {
    explicit Song(int bars)
        : BenchSong((bench::application(), bars), [](Marker& bar, int i) {
              if (i % 7 == 3) bar.label = "Fill " + std::to_string(i);
          }) {}
};

void BM_SelectionChangeInAThousandRowList(benchmark::State& state) {
    Song song(1000);
    GroupedBarList list(song.model);
    list.resize(420, 700);
    list.show();
    song.queue->runPending();
    const auto bars = song.model->bars.get();
    std::size_t next = 1;
    for (auto _ : state) {
        song.model->selectBar(bars[next], true, true);
        song.queue->runPending();
        next = next % 12 + 1;  // rows in sight, as while a song plays
    }
    if (list.lastReloadedRowCount() != 2) state.SkipWithError("a selection change reloaded more than its two rows");
}
BENCHMARK(BM_SelectionChangeInAThousandRowList)->Unit(benchmark::kMillisecond);

void BM_PaintBarLineViewWithFiveHundredBars(benchmark::State& state) {
    Song song(500);
    song.model->zoomToRange(0.0f, 1000.0f);
    song.queue->runPending();
    BarLineView strip(song.model);
    strip.resize(1200, 40);
    strip.refreshNow();
    if (strip.barLineLayout().bars.size() != 500) state.SkipWithError("not every bar is in sight");
    QImage canvas(strip.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        canvas.fill(Qt::black);
        strip.render(&canvas);
        benchmark::DoNotOptimize(canvas.bits());
    }
}
BENCHMARK(BM_PaintBarLineViewWithFiveHundredBars)->Unit(benchmark::kMillisecond);

}  // namespace
