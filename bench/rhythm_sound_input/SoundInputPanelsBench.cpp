// How long the line editor's sound panels take to appear the first time: the
// keyboard builds its 72 painted keys and octave labels, applies the stored
// scale and lays everything out (under a tenth of a second); the konnakol panel
// builds its 35 syllable buttons in six rows (under 50 ms). Both are what a user
// waits for after choosing the input mode.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "../QtBenchApplication.h"
#include "main/state/GlobalTables.h"
#include "platform/DevLog.h"
#include "platform/Paths.h"
#include "platform/assets/Assets.h"
#include "platform/data/UserDefaults.h"
#include "rhythm/lines/views/KeyboardViewController.h"
#include "rhythm/lines/views/KonnakolViewController.h"
#include "sounds/MelodicSounds.h"

namespace {

using namespace tickora;

void BM_KeyboardFirstShow(benchmark::State& state) {
    bench::application();
    assets::registerApplicationFonts();
    DevLogCapture quiet;
    TemporaryDirectory dir;
    Paths::setRootForTesting(dir.path());
    UserDefaults::resetForTesting();
    const auto& melodic = sounds::MelodicSounds::shared();
    KeyboardSamples samples{melodic.arrayOfKeysFilesAndNames, melodic.arrayOfBassFilesAndNames, {}};
    for (std::size_t i = 0; i < 12; ++i) samples.noteNames[i] = sounds::MelodicSounds::DefinedNoteNames()[i];
    for (auto _ : state) {
        auto model = std::make_unique<KeyboardModel>(samples, GlobalTables::scales(), KeyboardServices{});
        model->setKeyIndex(11);
        model->setScaleIndex(2);
        auto panel = std::make_shared<KeyboardViewController>(std::move(model));
        QWidget* view = panel->view();
        view->resize(1000, 260);
        view->show();
        panel->doHeavyLoading();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        benchmark::DoNotOptimize(view->grab());
        benchmark::DoNotOptimize(panel->arrayOfKeyboardKeys().size());
    }
    UserDefaults::resetForTesting();
    Paths::setRootForTesting({});
}
BENCHMARK(BM_KeyboardFirstShow)->Unit(benchmark::kMillisecond);

void BM_KonnakolButtonsFirstShow(benchmark::State& state) {
    bench::application();
    assets::registerApplicationFonts();
    DevLogCapture quiet;
    const Array table = GlobalTables::defaultKonnakolChains();
    for (auto _ : state) {
        auto model =
            std::make_unique<KonnakolModel>(sounds::MelodicSounds::shared().arrayOfKonnakolFilesAndNames,
                                            KonnakolTableStore{[&table] { return table; }, {}}, true);
        auto panel = std::make_shared<KonnakolViewController>(std::move(model));
        QWidget* view = panel->view();
        view->resize(1000, 330);
        view->show();
        panel->doHeavyLoading();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        benchmark::DoNotOptimize(view->grab());
        benchmark::DoNotOptimize(panel->singleKonnakolButtons().size());
    }
}
BENCHMARK(BM_KonnakolButtonsFirstShow)->Unit(benchmark::kMillisecond);

}  // namespace
