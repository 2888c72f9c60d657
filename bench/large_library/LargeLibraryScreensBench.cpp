// What a long-time user meets on the screens, over the large library of
// LargeLibrary.h (10,000 presets, 1,000 playlists of 50 items, 200,000 practice
// events over ten years), filled once for the whole binary. Targets: the
// library screen first shown (the real widget in the main screen's pane, at
// 1280x800 offscreen) < 150 ms; a search keystroke until the presets list shows
// its result < 30 ms; the practice log's statistics page from load until shown
// < 200 ms; a goal dashboard refresh < 20 ms. Every benchmark also reports the
// process's peak resident memory ("peakRssMB"; the program's target is
// < 400 MB) and the fill's own peak apart ("fillPeakRssMB").
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "../LargeLibrary.h"
#include "../NullGoalDashboardPort.h"
#include "../QtBenchApplication.h"
#include "../StatisticsShownPort.h"
#include "app/navigation/LibraryTabAndNavViewController.h"
#include "engine/AudioEngine.h"
#include "library/screen/LibraryScreenServices.h"
#include "library/screen/views/LibraryFindingView.h"
#include "library/screen/views/LibraryScreenViewController.h"
#include "main/screen/MainScreenViewController.h"
#include "main/state/AppData.h"
#include "main/state/AppDataServices.h"
#include "main/state/MainScreenPort.h"
#include "main/state/MainScreenServices.h"
#include "main/state/MainViewController.h"
#include "main/state/TKState.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/assets/Assets.h"
#include "platform/audio/OfflineAudioOutputUnit.h"
#include "platform/speech/SpeechSynthesizer.h"
#include "platform/ui/Window.h"
#include "practice/goals/dashboard/GoalDashboardModel.h"
#include "practice/goals/model/GoalManager.h"
#include "practice/log/DatabaseManager.h"
#include "practice/log/PracticeLogModel.h"
#include "store/CoreDataManager.h"
#include "store/PlaylistServices.h"
#include "store/Preset.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora {
namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double peakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double residentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The library is filled by a child process, as a user's store is filled by
// years of use and not by this process. Making it holds every new object in one
// context until the save (~800 MB), and the allocator keeps much of what is then
// freed: in-process, 340 MB of heap stayed resident after malloc_trim with some
// 10 MB of it in use, all of it counted against the screens. The child closes
// the store, so its log is folded into the file, and hands its own peak back.
double fillInChildProcess(const std::filesystem::path& root, Date today) {
    int channel[2];
    if (pipe(channel) != 0) std::abort();
    const pid_t child = fork();
    if (child < 0) std::abort();
    if (child == 0) {
        close(channel[0]);
        Paths::setRootForTesting(root);
        const auto queue = ManualMainQueue::install();
        const ScopedCurrentDate now(today.addingTimeInterval(20 * 3600));
        bench::LargeLibrary::fill(today);
        CoreDataManager::resetSharedManagerForTesting();
        const double peak = peakRssMegabytes();
        const bool sent = write(channel[1], &peak, sizeof peak) == sizeof peak;
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    double peak = 0;
    const bool received = read(channel[0], &peak, sizeof peak) == sizeof peak;
    close(channel[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !received || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::abort();
    return peak;
}

const Date kToday = Date::fromTimeIntervalSince1970(1733961600);  // 2024-12-12 00:00 UTC
double fillPeakRssMB = 0;

void reportMemory(benchmark::State& state) {
    state.counters["peakRssMB"] = peakRssMegabytes();
    state.counters["fillPeakRssMB"] = fillPeakRssMB;
    state.counters["rssMB"] = residentMegabytes();
}

struct SilentVoice : SpeechSynthesizer {
    SilentVoice() : SpeechSynthesizer({}) {}
    void speakUtterance(SpeechUtterance) override {}
};

// The large library in a store file of its own, the main screen's model over
// the engine rendering offline, and the manual main queue (the benchmarks pump it).
struct LargeLibraryWorld {
    LargeLibraryWorld() {
        fillPeakRssMB = filledPeak;
        bench::application();
        if (!assets::registerApplicationFonts()) std::abort();
        Paths::setRootForTesting(dir.path());
        now = std::make_unique<ScopedCurrentDate>(kToday.addingTimeInterval(20 * 3600));
        Preset::getOrCreateDailyLogPresetInManagedObjectContext(*CoreDataManager::sharedManager().viewContext());

        AppDataServices services;
        services.isPlaying = [] { return TKState::isPlaying(); };
        LibraryScreenServices::addPlaylistStateEntries(services);
        AppDataServices::install(std::move(services));
        PlaylistServices playlists;
        playlists.isPlaying = [] { return TKState::isPlaying(); };
        PlaylistServices::install(std::move(playlists));

        engine.useOutputUnit(std::make_unique<OfflineAudioOutputUnit>(512));
        mvc = std::make_unique<MainViewController>(engine);
    }

    // Runs Qt's events and the main queue until both are idle.
    void settle() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents();
            QApplication::processEvents();
            while (mainQueue->runPending() > 0) {
            }
        }
    }
    template <class Done>
    void pumpUntil(Done done) {
        while (!done())
            if (mainQueue->runPending() == 0) std::this_thread::yield();
    }

    DevLogCapture quiet;
    TemporaryDirectory dir;
    // First, while this process runs no other thread.
    double filledPeak = fillInChildProcess(dir.path(), kToday);
    std::shared_ptr<ManualMainQueue> mainQueue = ManualMainQueue::install();
    std::unique_ptr<ScopedCurrentDate> now;
    engine::AudioEngine engine;
    std::unique_ptr<MainViewController> mvc;
};

LargeLibraryWorld& world() {
    static LargeLibraryWorld* shared = new LargeLibraryWorld;  // kept to the end, as the Qt application
    return *shared;
}

// The main screen in a 1280x800 window with the library screen in its pane, as the launch puts it there.
struct ShownLibrary {
    explicit ShownLibrary(LargeLibraryWorld& w) {
        main = std::make_shared<MainScreenViewController>();
        main->setTransport(&transport);
        w.mvc->setView(main.get());
        library = std::make_shared<LibraryScreenViewController>(*w.mvc, AppData::data(),
                                                                std::make_unique<SilentVoice>());
        tabAndNav = std::make_shared<LibraryTabAndNavViewController>(library);
        main->setLibraryScreen(tabAndNav, true);
        window = std::make_unique<Window>();
        window->resize(1280, 800);
        window->setRootViewController(main);
        window->makeKeyAndVisible();
        main->model().navigation().appDidFinishLaunchingWithShortCutItem(std::nullopt, true);
        w.settle();
    }
    ~ShownLibrary() {
        window.reset();
        tabAndNav.reset();
        main.reset();
        library.reset();
        world().mvc->setDelegate(nullptr);
        world().mvc->setView(nullptr);
        world().settle();
    }
    // Nothing here starts or plays: the program's own stand-in for a transport not yet attached.
    DetachedMainScreenTransport transport;
    std::shared_ptr<MainScreenViewController> main;
    std::shared_ptr<LibraryScreenViewController> library;
    std::shared_ptr<LibraryTabAndNavViewController> tabAndNav;
    std::unique_ptr<Window> window;
};

// From making the screen until its first frame is painted (the pane grabbed).
void BM_LibraryScreenFirstShown(benchmark::State& state) {
    auto& w = world();
    int rows = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        ShownLibrary shown(w);
        QPixmap frame = shown.main->libraryPane()->grab();
        state.SetIterationTime(millisecondsSince(start) / 1000.0);
        benchmark::DoNotOptimize(frame);
        if (!shown.library->mTableView()->isVisible()) state.SkipWithError("presets table not shown");
        rows = shown.library->mTableView()->numberOfRowsInSection(0);
        state.PauseTiming();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    reportMemory(state);
}
BENCHMARK(BM_LibraryScreenFirstShown)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// One typed character in the presets search field until the presets table has
// the result laid out and painted.
void BM_SearchKeystrokeUntilListUpdated(benchmark::State& state) {
    auto& w = world();
    ShownLibrary shown(w);
    auto* field = shown.library->findingView()->presetsSearchField();
    shown.library->findingView()->activatePresetsSearch();
    w.settle();
    const QString typed = QStringLiteral("etude 12");
    int key = 0, rows = 0;
    for (auto _ : state) {
        const QString text = typed.left(1 + key++ % typed.size());
        field->setText(text);
        w.settle();
        QPixmap frame = shown.library->mTableView()->grab();
        benchmark::DoNotOptimize(frame);
        rows = shown.library->mTableView()->numberOfRowsInSection(0);
    }
    state.counters["rows"] = rows;
    reportMemory(state);
}
BENCHMARK(BM_SearchKeystrokeUntilListUpdated)->Unit(benchmark::kMillisecond)->UseRealTime();

// The practice log opened on its statistics page over all 200,000 events, until shown.
void BM_PracticeLogStatisticsPageShown(benchmark::State& state) {
    auto& w = world();
    TKState::setIsViewingPracticeLog(true);
    DatabaseManager::sharedInstance().defaultSetup();
    w.settle();
    for (auto _ : state) {
        bench::StatisticsShownPort port;
        PracticeLogModel model(port, 0);
        model.viewDidLoad(true, 1280);
        w.pumpUntil([&] { return port.shown; });
        state.PauseTiming();
        DatabaseManager::sharedInstance().waitForWorker();
        w.settle();
        state.ResumeTiming();
    }
    TKState::setIsViewingPracticeLog(false);
    state.counters["events"] = bench::LargeLibrary::kEvents;
    reportMemory(state);
}
BENCHMARK(BM_PracticeLogStatisticsPageShown)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The dashboard's refresh (sections, order, records) over the library's 50
// preset goals, their figures worked out from the log beforehand.
void BM_GoalDashboardRefresh(benchmark::State& state) {
    auto& w = world();
    GoalManager& goals = GoalManager::shared();
    w.settle();
    goals.pullAllGoalsFromPresetsAndPlaylists();
    bool processed = false;
    goals.refreshAllGoalStatsWithCompletion([&] { processed = true; });
    w.pumpUntil([&] { return processed; });
    w.settle();
    bench::NullGoalDashboardPort port;
    auto model = std::make_shared<GoalDashboardModel>(goals, port);
    for (auto _ : state) {
        model->refreshTable();
        w.mainQueue->runPending();
    }
    state.counters["goals"] = double(goals.allGoals().size());
    reportMemory(state);
}
BENCHMARK(BM_GoalDashboardRefresh)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tickora
