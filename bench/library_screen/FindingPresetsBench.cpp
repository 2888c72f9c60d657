// Finding presets in a large library: 10,000 presets carrying one to three of
// 30 labels, saved. The presets list's first fetch for each of the six sorts
// should take under 100 ms, a search per keystroke under 30 ms, and the label
// screen's offer for a filter of two labels (the labels the matching presets
// also carry) under 50 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/AudioEngine.h"
#include "library/screen/LibraryScreenServices.h"
#include "library/screen/LibraryViewController.h"
#include "library/screen/TagsToFilterOnModel.h"
#include "main/state/AppData.h"
#include "main/state/AppDataServices.h"
#include "main/state/MainViewController.h"
#include "main/state/TKState.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/audio/OfflineAudioOutputUnit.h"
#include "platform/speech/SpeechSynthesizer.h"
#include "preferences/Prefs.h"
#include "store/CoreDataManager.h"
#include "store/Metronome.h"
#include "store/Tag.h"

namespace tickora {
namespace {

constexpr int kPresets = 10000;
constexpr int kLabels = 30;

struct SilentVoice : SpeechSynthesizer {
    SilentVoice() : SpeechSynthesizer({}) {}
    void speakUtterance(SpeechUtterance) override {}
};

// Shared fixture for the three benchmarks below: the store root is moved into the temporary
// directory before the shared managers are reset, so the 10,000 saved presets land in a fresh
// file, and the controllers are built only after that save.
struct FindingBenchWorld {
    FindingBenchWorld() {
        Paths::setRootForTesting(dir.path());
        CoreDataManager::resetSharedManagerForTesting();
        AppData::resetForTesting();
        TKState::resetForTesting();
        LibraryScreenServices::resetForTesting();
        auto view = CoreDataManager::sharedManager().viewContext();
        std::vector<Tag::Ptr> labels;
        for (int l = 0; l < kLabels; ++l)
            labels.push_back(Tag::getOrCreateTagWithName("Label " + std::to_string(l), *view));
        for (int i = 0; i < kPresets; ++i) {
            // Given a predicate that matches nothing, each pass creates a new preset instead of
            // reusing one.
            auto p = Preset::getOrCreatePresetWithPredicate(Predicate::falsePredicate(), *view);
            p->setDateCreated(Date::fromTimeIntervalSince1970(100000 + double(i)));
            // Only indices divisible by seven get the accented name, e.g. 0, 7 and 14 give "Étude
            // 14", while 13 gives "Groove 13".
            p->setName((i % 7 ? "Groove " : "Étude ") + std::to_string(i));
            p->setTempoValue(std::int16_t(40 + i % 200));
            // Time signature tops run from 2 to 12; the bottom is 8 when i is a multiple of three,
            // otherwise 4.
            p->met0()->setDefaultValuesForMetronomeWithTimeSigTop(2 + i % 11, i % 3 ? 4 : 8);
            p->updateTimeSig();
            p->setSongLengthValue(std::int16_t(i % 600));
            // Each preset gets i % 3 + 1 labels; for i = 5 the indices are 35, 46 and 57 mod 30,
            // that is 5, 16 and 27, and steps of 11 and 22 never wrap to the same label.
            for (int k = 0; k <= i % 3; ++k) p->addPresetHasTagsObject(labels[std::size_t((i * 7 + k * 11) % kLabels)]);
        }
        // Without the saved library every timing below would measure an empty store, so setup
        // stops outright.
        if (!view->save()) std::abort();
        // Labels 7 and 18 form the two-label filter used by the co-occurrence benchmark.
        chosen = {labels[7], labels[18]};
        engine.useOutputUnit(std::make_unique<OfflineAudioOutputUnit>(512));
        mvc = std::make_unique<MainViewController>(engine);
        library = std::make_unique<LibraryViewController>(*mvc, AppData::data(), std::make_unique<SilentVoice>());
    }
    // Controllers go first, while the shared services they use still exist; the root is cleared
    // last.
    ~FindingBenchWorld() {
        library.reset();
        mvc.reset();
        chosen.clear();
        LibraryScreenServices::resetForTesting();
        AppDataServices::resetForTesting();
        TKState::resetForTesting();
        AppData::resetForTesting();
        CoreDataManager::resetSharedManagerForTesting();
        Paths::setRootForTesting({});
    }

    DevLogCapture quiet;
    // Installed as a member initializer, the manual main queue is in place before the constructor
    // body, so tasks posted during setup wait until run.
    std::shared_ptr<ManualMainQueue> mainQueue = ManualMainQueue::install();
    TemporaryDirectory dir;
    engine::AudioEngine engine;
    std::unique_ptr<MainViewController> mvc;
    std::unique_ptr<LibraryViewController> library;
    std::vector<Tag::Ptr> chosen;
};

// A function-local static builds the world on first use, before any timed loop starts, and all
// three benchmarks share it.
FindingBenchWorld& world() {
    static FindingBenchWorld shared;
    return shared;
}

void BM_FirstFetchPerSort(benchmark::State& state) {
    auto& w = world();
    // DenseRange feeds each sort setting from 0 to 5.
    Prefs::setPresetSortBy(state.range(0));
    std::size_t rows = 0;
    for (auto _ : state) {
        // A new controller per iteration with an empty search, so every pass is a first fetch.
        auto list = w.library->finding().search().newFetchedResultsControllerWithSearch({});
        rows = list->fetchedObjects().size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_FirstFetchPerSort)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_SearchPerKeystroke(benchmark::State& state) {
    auto& w = world();
    Prefs::setPresetSortBy(3);
    const std::string typed = "etude 12";
    std::size_t rows = 0;
    std::size_t key = 0;
    for (auto _ : state) {
        // The prefix grows one character per iteration and wraps: key 0 gives "e", key 7 gives
        // "etude 12", key 8 starts again at "e".
        const std::string text = typed.substr(0, 1 + key++ % typed.size());
        auto list = w.library->finding().search().newFetchedResultsControllerWithSearch(text);
        rows = list->fetchedObjects().size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_SearchPerKeystroke)->Unit(benchmark::kMillisecond);

void BM_CoOccurringLabelsOfTwoLabelFilter(benchmark::State& state) {
    auto& w = world();
    // The filter is set before the screen is built, so viewDidLoad and every refresh see both
    // labels.
    LibraryScreenServices::labelFiltersPort()->setTagsToFilterOn(w.chosen);
    TagsToFilterOnModel::Configuration config;
    TagsToFilterOnModel screen(CoreDataManager::sharedManager().viewContext(), config);
    screen.viewDidLoad();
    for (auto _ : state) {
        screen.updateTableData("");
        benchmark::DoNotOptimize(screen.numberOfRowsInSection(1));
    }
    state.counters["offered"] = double(screen.numberOfRowsInSection(1));
}
BENCHMARK(BM_CoOccurringLabelsOfTwoLabelFilter)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tickora
