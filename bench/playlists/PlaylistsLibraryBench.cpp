// The playlists library of a long-time user: 1,000 playlists of 10 items, each
// carrying one to three of 20 labels, saved. Refetching with search text and a
// filter of two labels should take under 50 ms; the library's first show
// (model, fetch, widgets laid out and painted at 1280 x 800) under 150 ms.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>

#include "../QtBenchApplication.h"
#include "library/screen/LabelFilters.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "playlists/PlaylistManagerModel.h"
#include "playlists/views/SetlistPickerSheetViewController.h"
#include "preferences/Prefs.h"
#include "store/CoreDataManager.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "store/TagForPlaylists.h"

namespace tickora {
namespace {

// 1000 playlists of 10 items give 10,000 items over 20 labels.
constexpr int kPlaylists = 1000;
constexpr int kItemsEach = 10;
constexpr int kLabels = 20;

// Built once and shared by both benchmarks through library(). quiet and mainQueue have member
// initializers and come before dir, so log capture and the manual main queue are in place before
// the constructor body builds the store.
struct LargePlaylistsLibrary {
    LargePlaylistsLibrary() {
        bench::application();
        Paths::setRootForTesting(dir.path());
        CoreDataManager::resetSharedManagerForTesting();
        view = CoreDataManager::sharedManager().viewContext();
        std::vector<std::shared_ptr<TagForPlaylists>> labels;
        for (int l = 0; l < kLabels; ++l)
            labels.push_back(TagForPlaylists::getOrCreateTagWithName("Label " + std::to_string(l), *view));
        std::vector<std::shared_ptr<Preset>> presets;
        // Only 200 presets are made and shared: item n of playlist i uses preset (i + n) % 200.
        for (int p = 0; p < 200; ++p) {
            auto preset = Preset::newInstanceInManagedObjectContext(*view);
            preset->setDateCreated(Date::fromTimeIntervalSince1970(100000 + p));
            preset->setName("Groove " + std::to_string(p));
            presets.push_back(preset);
        }
        for (int i = 0; i < kPlaylists; ++i) {
            // Odd playlists are named "Étude", even ones "Set", so the search text below has names
            // of both kinds to run against.
            auto s = Setlist::createSetlistWithName((i % 2 ? "Étude " : "Set ") + std::to_string(i), *view);
            s->setDateCreated(Date::fromTimeIntervalSince1970(200000 + i));
            // Playlist i gets 1 + i % 3 labels, label (i * 7 + k * 3) % 20 for each k. For i = 5:
            // k = 0, 1, 2 give labels 15, 18 and 1.
            for (int k = 0; k <= i % 3; ++k) s->addPlaylistHasTagsObject(labels[std::size_t((i * 7 + k * 3) % kLabels)]);
            for (int n = 0; n < kItemsEach; ++n) {
                auto item = SetlistSong::newInstanceInManagedObjectContext(*view);
                item->setPreset(presets[std::size_t((i + n) % presets.size())]);
                s->addSetlistSongsObject(item);
            }
        }
        // Aborts rather than time a library that was never saved.
        if (!view->save().ok()) std::abort();
        // The filter of two labels used by the refetch benchmark.
        chosen = {labels[7], labels[10]};
        // Set before any model is made, so both benchmarks fetch with the same sort setting.
        Prefs::setPlaylistSortBy(2);
    }
    // As a function static, this runs at program exit, after every benchmark.
    ~LargePlaylistsLibrary() {
        chosen.clear();
        view.reset();
        CoreDataManager::resetSharedManagerForTesting();
        Paths::setRootForTesting({});
    }

    DevLogCapture quiet;
    std::shared_ptr<ManualMainQueue> mainQueue = ManualMainQueue::install();
    TemporaryDirectory dir;
    std::shared_ptr<ManagedObjectContext> view;
    std::vector<std::shared_ptr<TagForPlaylists>> chosen;
};

LargePlaylistsLibrary& library() {
    static LargePlaylistsLibrary shared;
    return shared;
}

void BM_RefetchWithSearchAndTwoLabels(benchmark::State& state) {
    auto& w = library();
    auto filter = LibraryLabelFilters::inMemory();
    filter->setTagsToFilterOnPlaylist(w.chosen);
    PlaylistManagerModel model(PlaylistManagerMode::browse, w.view, filter);
    model.viewDidLoad();
    // Moves the manual main queue on by 1.0 before timing, so work that viewDidLoad queued for
    // later does not run inside the loop.
    w.mainQueue->advance(1.0);
    const std::string typed = "etude 1";
    std::size_t key = 0, rows = 0;
    for (auto _ : state) {
        // The prefix grows one character per iteration and wraps: "e", "et", and so on up to
        // "etude 1", then "e" again.
        model.filterContentForSearchText(typed.substr(0, 1 + key++ % typed.size()));
        const std::size_t listed = model.fetchedResultsController()->fetchedObjects().size();
        // Keeps the largest result across all prefixes, reported as "most rows".
        rows = std::max(rows, listed);
        benchmark::DoNotOptimize(listed);
    }
    state.counters["most rows"] = double(rows);
}
BENCHMARK(BM_RefetchWithSearchAndTwoLabels)->Unit(benchmark::kMillisecond);

// Each iteration times model, screen and window creation through the first grab; closing and
// releasing are paused.
void BM_FirstShow(benchmark::State& state) {
    auto& w = library();
    for (auto _ : state) {
        auto model = std::make_unique<PlaylistManagerModel>(PlaylistManagerMode::browse, w.view,
                                                            LibraryLabelFilters::inMemory());
        auto screen = std::make_shared<SetlistPickerSheetViewController>(std::move(model));
        Window window;
        window.resize(1280, 800);
        window.setRootViewController(std::make_shared<NavigationController>(screen));
        window.makeKeyAndVisible();
        // Lets the posted show, layout and paint events run before the grab.
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.grab());
        state.PauseTiming();
        // Teardown is untimed; processEvents flushes what closing posted, so it cannot leak into
        // the next timed iteration.
        window.close();
        screen.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstShow)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tickora
