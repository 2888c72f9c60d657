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
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/data/UserDefaults.h"
#include "transcribe/screen/TranscribeModel.h"
#include "transcribe/screen/views/BarLineView.h"
#include "transcribe/screen/views/GroupedBarList.h"

namespace {

using namespace tickora;

class BenchProvider : public SongProvider {
  public:
    float position = 0.0f;
    std::optional<double> duration() override { return 4400.0; }
    float currentPosition() override { return position; }
    void seekTo(double seconds) override { position = static_cast<float>(seconds); }
    void play() override {}
    void pause() override {}
    void setSpeed(float) override {}
    bool isPlaying() override { return false; }
    bool canRealtimeScrub() const override { return true; }
    bool playerIsReady() const override { return true; }
    VideoPlayerType videoPlayerType() const override { return VideoPlayerType::none(); }
};

struct Song {
    std::shared_ptr<ManualMainQueue> queue = ManualMainQueue::install();
    std::shared_ptr<BenchProvider> player = std::make_shared<BenchProvider>();
    std::shared_ptr<TranscribeModel> model;

    explicit Song(int bars) {
        bench::application();
        DevLog::setSink([](const std::string&) {});
        UserDefaults::resetForTesting();
        TranscribedSong song;
        song.transcribeVersion = 2;
        for (int i = 0; i < bars; ++i) {
            Marker bar;
            bar.location = i * 2.0;
            bar.isSection = i % 10 == 0;
            if (i % 7 == 3) bar.label = "Fill " + std::to_string(i);
            song.bars.push_back(bar);
        }
        auto provider = player;
        model = TranscribeModel::create(song, {}, [provider](const TranscribedSong&) -> Result<std::shared_ptr<SongProvider>> {
                    return std::shared_ptr<SongProvider>(provider);
                }).value();
        queue->runPending();
    }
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
