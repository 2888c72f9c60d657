// The rhythm display's model under the main screen's 100 Hz timer: moving the
// play-position highlight along lines of 16 to 4,032 positions (which must
// stay far below a millisecond), and a full rebuild of an editor display of
// 128 notes shown over 4 cycles.
#include <benchmark/benchmark.h>

#include "platform/DevLog.h"
#include "rhythm/lines/RhythmDisplayModel.h"

namespace {

using namespace tickora;

// The glyph fonts' proportions: a line one em high, every glyph 0.6 em wide.
struct GlyphMetrics : RhythmDisplayMetrics {
    double lineHeight(const std::string&, double size) const override { return size; }
    double textWidth(const std::string&, double size, const std::string& text) const override {
        return 0.6 * size * static_cast<double>(text.size());
    }
    double textHeight(const std::string&, double size, const std::string&) const override { return size; }
};

// Sixteenths, triplets and eighths until `notes` notes, each with a sticking
// and an accent; the lists run `cycles` times as long as the notes.
RhythmLineValues lineOf(int notes, int cycles = 1) {
    RhythmLineValues line;
    Array rates, lengths, stickings, accents;
    const int groupNotes[] = {4, 3, 2, 4};
    for (int i = 0, total = 0; total < notes; ++i) {
        const int n = std::min(groupNotes[i % 4], notes - total);
        rates.emplace_back(n);
        lengths.emplace_back(4);
        total += n;
    }
    for (int i = 0; i < notes * cycles; ++i) {
        stickings.emplace_back(1 + i % 3);
        accents.emplace_back(i % 4 == 0 ? 1 : 0);
    }
    line.rateList = Value(rates);
    line.rateListNoteRates = Value(lengths);
    line.customRudimentA = Value(stickings);
    line.customRudimentB = Value(stickings);
    line.customAccents = Value(accents);
    line.sounds = Value(Array(18, Value(Array{10, 100, 50})));
    return line;
}

void BM_HighlightPosition(benchmark::State& state) {
    DevLog::setSink([](const std::string&) {});
    GlyphMetrics metrics;
    RhythmDisplayModel model(metrics);
    model.setLine(lineOf(static_cast<int>(state.range(0))));
    model.updateWidthToFitFrame(1000, 200);
    model.setUpForDisplay();
    model.setHighlightNoteGroups(true);
    model.setPlaying(true);
    const std::int64_t positions = model.numberOfPositionsInCurrentDisplay();
    std::int64_t p = 0;
    for (auto _ : state) {
        model.highlightPosition(p);
        benchmark::DoNotOptimize(model.takeChanges());
        p = (p + 1) % positions;
    }
    state.counters["positions"] = static_cast<double>(positions);
}
BENCHMARK(BM_HighlightPosition)->Arg(16)->Arg(128)->Arg(1024)->Arg(4032)->Unit(benchmark::kMicrosecond);

void BM_RebuildEditor128NotesOver4Cycles(benchmark::State& state) {
    DevLog::setSink([](const std::string&) {});
    GlyphMetrics metrics;
    RhythmDisplayModel model(metrics);
    model.setLine(lineOf(128, 4));
    model.updateWidthToFitFrame(1000, 200);
    model.setUpForRudiment();
    for (auto _ : state) {
        model.setNeedsRebuild(true);
        model.buildRhythmDisplay();
        benchmark::DoNotOptimize(model.takeChanges());
    }
    state.counters["positions"] = static_cast<double>(model.numberOfPositionsInCurrentDisplay());
}
BENCHMARK(BM_RebuildEditor128NotesOver4Cycles)->Unit(benchmark::kMillisecond);

}  // namespace
