// The exports of the exchange: the one-page PDF of a 500-item playlist (meant
// to stay under 200 ms: every item's title is fitted and drawn on the page) and
// the practice log's report HTML of 200,000 events over 2,000 days with details
// (meant to stay under 2 s: the days are grouped once, as the practice log
// hands them over).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "../QtBenchApplication.h"
#include "exchange/pdf/PDFCreator.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "store/CoreDataManager.h"
#include "store/Metronome.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"

namespace tickora::bench {
namespace {

// A fresh store under a temporary root gets a 500-item playlist, each item a preset with two
// metronome lines whose first is set to 4/4; all of this is set up before the loop, so only
// generatePDFWithSetlist is timed.
void BM_PlaylistPdf500Items(benchmark::State& state) {
    application();
    auto queue = ManualMainQueue::install();
    TemporaryDirectory dir;
    Paths::setRootForTesting(dir.path());
    CoreDataManager::resetSharedManagerForTesting();
    auto view = CoreDataManager::sharedManager().viewContext();
    auto playlist = Setlist::createSetlistInManagedObjectContext(*view);
    playlist->setName("Festival Weekend");
    for (int i = 0; i < 500; ++i) {
        auto preset = Preset::newInstanceInManagedObjectContext(*view);
        // Creation dates of 20000 + i seconds keep every preset's date distinct.
        preset->setDateCreated(Date::fromTimeIntervalSince1970(20000 + i));
        preset->setName("Song number " + std::to_string(i) + " with a longer title");
        for (int line = 0; line < 2; ++line)
            preset->addMetronomesObject(Metronome::createEmptyMetronomeinManagedObjectContext(*view));
        preset->met0()->setDefaultValuesForMetronomeWithTimeSigTop(4, 4);
        auto item = SetlistSong::newInstanceInManagedObjectContext(*view);
        item->setPreset(preset);
        playlist->addSetlistSongsObject(item);
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        const Data pdf = PDFCreator::generatePDFWithSetlist(*playlist);
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.data());
    }
    // The size of the last PDF made; each iteration builds it from the same playlist.
    state.counters["pdf_bytes"] = double(bytes);
    // Undoes the setup in reverse order: the handle on the view context goes first, then the
    // shared manager, then the temporary root.
    view.reset();
    CoreDataManager::resetSharedManagerForTesting();
    Paths::setRootForTesting({});
}
BENCHMARK(BM_PlaylistPdf500Items)->Unit(benchmark::kMillisecond);

// Only the report HTML is timed; the 200,000 events and their day summaries are built once
// beforehand.
void BM_PracticeLogHtml200kEvents(benchmark::State& state) {
    constexpr int kEvents = 200000;
    constexpr int kDays = 2000;
    std::vector<PracticeLogReportEvent> events;
    events.reserve(kEvents);
    // One summary per day, shared by all of that day's events through shared_ptr rather than
    // copied into each; its second entry has an emoji in its name and a set of tempos.
    std::vector<std::shared_ptr<const std::vector<Dictionary>>> summaries;
    for (int day = 0; day < kDays; ++day)
        summaries.push_back(std::make_shared<std::vector<Dictionary>>(
            std::vector<Dictionary>{{{"name", Value("Scales")}, {"totalTime", Value(3000)}},
                                    {{"name", Value("\U0001F4C2Gig")},
                                     {"totalTime", Value(1200)},
                                     {"setOfTempos", Value(Array{90, 100})}}}));
    for (int i = 0; i < kEvents; ++i) {
        // kEvents / kDays is 100, so events 0 to 99 fall on day 0 and event 150 on day 1; i % 100
        // then spaces a day's events a minute apart, event 150 at 50 minutes past its day's start.
        const int day = i / (kEvents / kDays);
        PracticeLogReportEvent e;
        e.timeStamp = Date(700000000.0 + day * 86400.0 + (i % 100) * 60.0);
        e.dayKey = std::to_string(day);
        // Names alternate, the even events carrying <, > and &, which HTML reserves; every seventh
        // event gets a two-line note, and BPMs run from 90 to 129.
        e.presetName = i % 2 ? "Scales" : "Etude <in> C & D";
        e.seconds = 60;
        e.bpm = 90 + i % 40;
        if (i % 7 == 0) e.note = "Slower\nthen faster";
        e.daySummary = summaries[std::size_t(day)];
        events.push_back(std::move(e));
    }
    const Dictionary attributes{{"startDate", Value("1 Jan 2023")},
                                {"endDate", Value("1 Jan 2029")},
                                {"minBpm", Value("40")},
                                {"maxBpm", Value("240")},
                                {"length", Value("All")},
                                {"presetFilter", Value("Everything")}};
    std::size_t length = 0;
    for (auto _ : state) {
        const std::string html =
            PDFCreator::htmlStringOfPracticeEvents(events, &attributes, true, false, false, false);
        length = html.size();
        benchmark::DoNotOptimize(html.data());
    }
    // The length of the string from the last iteration.
    state.counters["html_bytes"] = double(length);
}
BENCHMARK(BM_PracticeLogHtml200kEvents)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tickora::bench
