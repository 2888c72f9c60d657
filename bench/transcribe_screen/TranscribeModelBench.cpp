// The transcribe model's hot paths. The clock ticks every 0.03 s for the whole
// life of the screen, renumbering runs after every marker edit, and a chapter
// import adds a bar per line. Targets: a tick with 2,000 bars under 20 µs;
// renumbering 2,000 bars in 200 sections with 30 labels under 2 ms; a 500-line
// chapter import (parse, then every posted addition) under 5 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../TranscribeBenchSong.h"

namespace {

using namespace tickora;

// The song with section names and 30 labels, playing.
struct Bench : bench::BenchSong {
    explicit Bench(int bars)
        : BenchSong(bars, [](Marker& bar, int i) {
              if (bar.isSection) bar.sectionName = "Verse " + std::to_string(i % 7);
          }) {
        std::vector<SectionLabel> labels;
        for (int i = 0; i < 30; ++i) labels.push_back({std::to_string(i), "Label " + std::to_string(i), "#336699"});
        model->userLabelsModel().labels = labels;
        player->playing = true;
        model->playbackStateChanged(true);
    }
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
