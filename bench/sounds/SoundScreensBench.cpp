// The sounds screens' costs that a user feels: the single sound picker's list
// rebuilt on each keystroke of a search over the whole catalogue (the model,
// and the model with its table reloaded; the frame budget is 16 ms), and the
// first show of the volume mixer with its 37 faders.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

#include "../QtBenchApplication.h"
#include "platform/DispatchQueue.h"
#include "sounds/SampleCatalogue.h"
#include "sounds/SingleSoundPickerModel.h"
#include "sounds/TKSounds.h"
#include "sounds/views/SingleSoundPickerView.h"
#include "sounds/views/VolumeMixerView.h"

namespace {

using namespace tickora;
using namespace tickora::sounds;

// The manual main queue that the screens' timers post to, on the shared
// offscreen application.
ManualMainQueue& mainQueue() {
    static std::shared_ptr<ManualMainQueue> queue = [] {
        tickora::bench::application();
        return ManualMainQueue::install();
    }();
    return *queue;
}

void application() {
    mainQueue();
}

// The whole catalogue, as the sample loader hands it over, with a few favourites.
TKSounds& filledCatalogue() {
    static TKSounds* catalogue = [] {
        auto* sounds = new TKSounds(std::make_shared<InMemorySoundsDefaults>());
        std::vector<Dictionary> records;
        const auto& table = sampleCatalogue();
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (table[i].sortOrder < 0) continue;
            records.push_back({{kLoadSoundSystemIndex, Value(static_cast<std::int64_t>(i))},
                               {kLoadSoundFileName, Value(table[i].fileName)},
                               {kLoadSoundDisplayName, Value(table[i].displayName)},
                               {kLoadSoundCategory, Value(static_cast<int>(table[i].category))},
                               {kLoadSoundSortOrder, Value(table[i].sortOrder)}});
        }
        sounds->setSounds(records);
        for (std::int64_t index : {7, 10, 20, 107, 261}) sounds->addFavoriteWithSystemIndex(index);
        return sounds;
    }();
    return *catalogue;
}

// Typing "snare 2", then deleting it again: one rebuild per keystroke.
const std::vector<std::string>& keystrokes() {
    static const std::vector<std::string> texts = [] {
        const std::string word = "snare 2";
        std::vector<std::string> out;
        for (std::size_t n = 1; n <= word.size(); ++n) out.push_back(word.substr(0, n));
        for (std::size_t n = word.size(); n-- > 0;) out.push_back(word.substr(0, n));
        return out;
    }();
    return texts;
}

void BM_PickerSearchRebuildPerKeystroke(benchmark::State& state) {
    TKSounds& catalogue = filledCatalogue();
    SingleSoundPickerModel model(catalogue, [](const TKSoundPtr&) {});
    std::size_t key = 0;
    for (auto _ : state) {
        model.setSearchText(keystrokes()[key++ % keystrokes().size()]);
        benchmark::DoNotOptimize(model.groups().size());
    }
}
BENCHMARK(BM_PickerSearchRebuildPerKeystroke)->Unit(benchmark::kMillisecond);

void BM_PickerSearchWithTableReloadPerKeystroke(benchmark::State& state) {
    application();
    SingleSoundPickerView picker(filledCatalogue(), [](const TKSoundPtr&) {});
    picker.resize(420, 700);
    picker.show();
    QApplication::processEvents();
    // Every group open: the most rows the table can have to lay out.
    for (const auto& group : picker.model().groups()) picker.model().setExpanded(group.category, true);
    std::size_t key = 0;
    for (auto _ : state) {
        picker.setSearchText(keystrokes()[key++ % keystrokes().size()]);
        benchmark::DoNotOptimize(picker.tableView()->numberOfSections());
    }
}
BENCHMARK(BM_PickerSearchWithTableReloadPerKeystroke)->Unit(benchmark::kMillisecond);

void BM_MixerFirstShow(benchmark::State& state) {
    application();
    for (auto _ : state) {
        VolumeMixerView mixer;
        mixer.resize(900, 300);
        mixer.show();
        QApplication::processEvents();
        // The faders place their knobs again once the layout has settled.
        mainQueue().advance(1.0);
        benchmark::DoNotOptimize(mixer.grab().width());
    }
}
BENCHMARK(BM_MixerFirstShow)->Unit(benchmark::kMillisecond);

// The panel built but not shown: what the first show adds is layout and paint.
void BM_MixerConstructOnly(benchmark::State& state) {
    application();
    for (auto _ : state) {
        {
            VolumeMixerView mixer;
            benchmark::DoNotOptimize(&mixer);
        }
        mainQueue().advance(1.0);  // the faders' pending knob checks, now for nothing
    }
}
BENCHMARK(BM_MixerConstructOnly)->Unit(benchmark::kMillisecond);

}  // namespace
