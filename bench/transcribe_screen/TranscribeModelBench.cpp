// The transcribe model's hot paths. The clock ticks every 0.03 s for the whole
// life of the screen, renumbering runs after every marker edit, and a chapter
// import adds a bar per line. Targets: a tick with 2,000 bars under 20 µs;
// renumbering 2,000 bars in 200 sections with 30 labels under 2 ms; a 500-line
// chapter import (parse, then every posted addition) under 5 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/data/UserDefaults.h"
#include "transcribe/screen/TranscribeModel.h"

namespace {

using namespace tickora;

class BenchProvider : public SongProvider {
  public:
    float position = 0.0f;
    bool playing = true;
    std::optional<double> duration() override { return 4400.0; }
    float currentPosition() override { return position; }
    void seekTo(double seconds) override { position = static_cast<float>(seconds); }
    void play() override { playing = true; }
    void pause() override { playing = false; }
    void setSpeed(float) override {}
    bool isPlaying() override { return playing; }
    bool canRealtimeScrub() const override { return true; }
    bool playerIsReady() const override { return true; }
    VideoPlayerType videoPlayerType() const override { return VideoPlayerType::none(); }
};

struct Bench {
    std::shared_ptr<ManualMainQueue> queue = ManualMainQueue::install();
    std::shared_ptr<BenchProvider> player = std::make_shared<BenchProvider>();
    std::shared_ptr<TranscribeModel> model;

    explicit Bench(int bars) {
        DevLog::setSink([](const std::string&) {});
        UserDefaults::resetForTesting();
        TranscribedSong song;
        song.transcribeVersion = 2;
        for (int i = 0; i < bars; ++i) {
            Marker bar;
            bar.location = i * 2.0;
            bar.isSection = i % 10 == 0;
            if (bar.isSection) bar.sectionName = "Verse " + std::to_string(i % 7);
            song.bars.push_back(bar);
        }
        auto player = this->player;
        model = TranscribeModel::create(song, {}, [player](const TranscribedSong&) -> Result<std::shared_ptr<SongProvider>> {
                    return std::shared_ptr<SongProvider>(player);
                }).value();
        queue->runPending();
        std::vector<SectionLabel> labels;
        for (int i = 0; i < 30; ++i) labels.push_back({std::to_string(i), "Label " + std::to_string(i), "#336699"});
        model->userLabelsModel().labels = labels;
        model->playbackStateChanged(true);
    }
    ~Bench() { DevLog::setSink(nullptr); }
};

void BM_ClockTickWith2000Bars(benchmark::State& state) {
    Bench bench(2000);
    float position = 0.0f;
    for (auto _ : state) {
        // Moving through the song, so the selected bar changes now and then.
        position += 0.03f;
        if (position > 3990.0f) position = 0.0f;
        bench.player->position = position;
        bench.model->timerFired();
    }
}
BENCHMARK(BM_ClockTickWith2000Bars)->Unit(benchmark::kMicrosecond);

void BM_Renumber2000BarsIn200SectionsWith30Labels(benchmark::State& state) {
    Bench bench(2000);
    for (auto _ : state) {
        bench.model->updateSectionMarkers();
        bench.model->updateBarNumbering();
    }
}
BENCHMARK(BM_Renumber2000BarsIn200SectionsWith30Labels)->Unit(benchmark::kMillisecond);

void BM_Import500ChapterLines(benchmark::State& state) {
    std::string text = "Table of Contents:\n\n";
    for (int i = 0; i < 500; ++i) {
        const int seconds = i * 7;
        text += std::to_string(seconds / 3600) + ":" + (seconds / 60 % 60 < 10 ? "0" : "") +
                std::to_string(seconds / 60 % 60) + ":" + (seconds % 60 < 10 ? "0" : "") +
                std::to_string(seconds % 60) + " - Chapter " + std::to_string(i) + "\n";
    }
    for (auto _ : state) {
        state.PauseTiming();
        Bench bench(0);
        state.ResumeTiming();
        bench.model->addMarkersFromTimestampText(text);
        bench.queue->runPending();
        state.PauseTiming();
        if (bench.model->bars.get().size() != 500) state.SkipWithError("not every line became a bar");
        bench.model.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Import500ChapterLines)->Unit(benchmark::kMillisecond);

}  // namespace
