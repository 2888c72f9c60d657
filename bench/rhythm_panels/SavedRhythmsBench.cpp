// How long the saved-rhythms panel takes to redraw 200 saved groups: every
// button built again with its glyphs and tuplet bracket, laid out, and the list
// written back to the settings file (as every redraw does), the file write
// itself included. It must stay well
// below a tenth of a second, the time a user waits after saving or deleting.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "../QtBenchApplication.h"
#include "platform/DevLog.h"
#include "platform/Paths.h"
#include "platform/assets/Assets.h"
#include "platform/data/UserDefaults.h"
#include "rhythm/lines/SavedRhythmsModel.h"
#include "rhythm/lines/views/SavedRhythmsViewController.h"

namespace {

using namespace tickora;

// 200 groups as a user saves them: plain groups, tuplets and groups with rests.
Value twoHundredSavedRhythms() {
    const Value inputs[] = {Value(4), Value(3), Value(Array{3, Array{1, 0, -1}}), Value(5), Value(2), Value(6)};
    Array list;
    for (int i = 0; i < 200; ++i) {
        list.emplace_back(Array{Value(1'700'000'000 + i), Value(Array{inputs[i % 6], Value(4 + 4 * (i % 2))})});
    }
    return Value(std::move(list));
}

void BM_SavedRhythmsRedrawOfTwoHundred(benchmark::State& state) {
    bench::application();
    assets::registerApplicationFonts();
    DevLogCapture quiet;
    TemporaryDirectory dir;
    Paths::setRootForTesting(dir.path());
    UserDefaults::resetForTesting();
    UserDefaults::standardUserDefaults().setObject(twoHundredSavedRhythms(), SavedRhythmsModel::kUsersCustomButtonsKey);

    auto panel = SavedRhythmsViewController::instantiateFromStoryboard();
    QWidget* view = panel->view();
    view->resize(320, 600);
    view->show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        panel->model().drawCustomButtons();
        // The write is coalesced on a worker queue; the user waits for it too.
        UserDefaults::standardUserDefaults().synchronize();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        benchmark::DoNotOptimize(panel->customButtons().size());
    }
    state.SetLabel(std::to_string(panel->customButtons().size()) + " buttons");
    panel.reset();
    UserDefaults::resetForTesting();
    Paths::setRootForTesting({});
}
BENCHMARK(BM_SavedRhythmsRedrawOfTwoHundred)->Unit(benchmark::kMillisecond);

}  // namespace
