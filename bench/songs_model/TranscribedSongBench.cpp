// The cost of saving a transcribed song, which the transcribe screen does after
// every marker edit: jsonData (encode, then decode to check) of a 1,000-bar song
// with sections, labels, loop and flag markers. Target: under 5 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "songs/model/TranscribedSong.h"

namespace {

using tickora::Marker;
using tickora::TranscribedSong;

TranscribedSong thousandBarSong() {
    TranscribedSong song;
    song.title = "Bench Song";
    song.fileName = song.id.uuidString() + ".mp3";
    song.durationInSecs = 2000.5;
    for (int i = 0; i < 1000; ++i) {
        Marker bar;
        bar.location = i * 2.0 + 0.123456789;
        bar.isSection = i % 16 == 0;
        if (bar.isSection) {
            bar.sectionName = "Verse";
            bar.sectionText = "Section details " + std::to_string(i);
        }
        if (i % 4 == 0) bar.label = "Bar label " + std::to_string(i);
        song.bars.push_back(bar);
    }
    for (int i = 0; i < 2; ++i) {
        Marker loop;
        loop.type = Marker::MarkerType::loop;
        loop.location = 10.0 + i * 30.0;
        loop.isSection = i == 0;
        song.loopMarkers->push_back(loop);
    }
    for (int i = 0; i < 20; ++i) {
        Marker flag;
        flag.type = Marker::MarkerType::flag;
        flag.location = i * 97.3;
        flag.detailText = "Check the fill here";
        song.flagMarkers->push_back(flag);
    }
    return song;
}

void BM_JsonDataOfAThousandBarSong(benchmark::State& state) {
    const TranscribedSong song = thousandBarSong();
    for (auto _ : state) {
        auto data = song.jsonData();
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_JsonDataOfAThousandBarSong)->Unit(benchmark::kMillisecond);

}  // namespace
