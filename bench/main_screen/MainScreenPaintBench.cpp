// What a beat costs on screen at the display loop's 100 Hz: one LED of a row
// or a circle lit (its box repainted and put on the offscreen surface), and one
// cell of a 4,032-position rhythm display repainted, each beside a full redraw
// of the same display. The changed box must cost far below a millisecond.
// (Moving the rhythm display's highlight in its model is measured in
// bench/rhythm, BM_HighlightPosition.)
#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

#include "../QtBenchApplication.h"
#include "main/screen/LEDdisplay.h"
#include "main/screen/MetronomeView.h"
#include "main/screen/RatesDisplayView.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/assets/Assets.h"
#include "platform/data/UserDefaults.h"
#include "preferences/Preferences.h"
#include "rhythm/lines/views/RhythmDisplayView.h"

namespace {

using namespace tickora;

// Fonts registered and the developer log quiet, once.
QApplication& application() {
    static QApplication& app = [&]() -> QApplication& {
        QApplication& made = tickora::bench::application();
        DevLog::setSink([](const std::string&) {});
        assets::registerApplicationFonts();
        return made;
    }();
    return app;
}

// Settings in a folder of their own, for the rates display.
struct Settings {
    Settings() {
        queue = ManualMainQueue::install();
        Paths::setRootForTesting(dir.path());
        UserDefaults::resetForTesting();
        Preferences::resetSharedForTesting();
    }
    ~Settings() {
        Preferences::resetSharedForTesting();
        UserDefaults::resetForTesting();
        Paths::setRootForTesting({});
    }
    std::shared_ptr<ManualMainQueue> queue;
    TemporaryDirectory dir;
};

void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// One LED of a row of 40 lit (argument 0), or the whole row redrawn (1).
void BM_LedRow(benchmark::State& state) {
    application();
    QWidget window;
    window.resize(800, 60);
    LEDdisplay row(QRect(0, 20, 800, 15), 0.5, &window);
    row.updateTimeSigTop(16, 4);
    window.show();
    settle();
    int led = 0;
    for (auto _ : state) {
        if (state.range(0) == 0)
            row.flashLedForCount(led = (led + 1) % 16, 0.25);
        else
            row.update();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_LedRow)->ArgName("fullRedraw")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The polyrhythm circles: one LED lit (0), one LED lit and its counting
// number written (1), or the whole visualiser redrawn (2).
void BM_RatesCircle(benchmark::State& state) {
    application();
    Settings settings;
    QWidget window;
    window.resize(800, 600);
    RatesDisplayView display(window.rect(), &window);
    Preferences::shared().ratesDisplayType = RatesDisplayType::circle;
    // 0: static numbers, so only the LED changes; 1: counting, each count writes its number.
    Preferences::shared().ratesDisplayNumbers =
        state.range(0) == 0 ? RatesDisplayTypeNumbers::staticNumbers : RatesDisplayTypeNumbers::counting;
    display.seq2isEmpty(false);
    display.useTimeSigAs3rdRate(true);
    display.updateRateForMet(0, 40, 4);
    display.updateRateForMet(1, 32, 4);
    display.updateRateForMet(2, 24, 4);
    display.layoutChanged();
    window.show();
    settings.queue->runPending();
    settle();
    std::int64_t count = 0;
    for (auto _ : state) {
        if (state.range(0) < 2) {
            display.flashLedForMet(0, count = (count + 1) % 40, 0.25);
        } else {
            display.update();
            display.mainParentView()->update();
        }
        QApplication::processEvents();
    }
}
BENCHMARK(BM_RatesCircle)->ArgName("ledCountFull")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A rhythm panel whose display holds 4,032 sixteenths: one cell's box
// repainted (0), or the whole display (1).
void BM_RhythmDisplay4032(benchmark::State& state) {
    application();
    auto queue = ManualMainQueue::install();
    QWidget window;
    window.resize(1000, 200);
    MetronomeView panel(0, &window);
    panel.setGeometry(window.rect());
    RhythmLineValues line;
    Array rates, lengths;
    for (int group = 0; group < 4032 / 4; ++group) {
        rates.emplace_back(4);
        lengths.emplace_back(4);
    }
    line.rateList = Value(rates);
    line.rateListNoteRates = Value(lengths);
    line.timeSignatureTop = 4;
    line.timeSignatureBottom = 4;
    line.sounds = Value(Array(18, Value(Array{10, 100, 50})));
    RhythmDisplayView& view = *panel.rhythmDisplayView();
    view.setLine(line);
    view.setUpForDisplay();
    window.show();
    view.highlightPosition(8);
    settle();
    const QRect cell = view.toWidget(view.model().columnRect(9)).toAlignedRect();
    for (auto _ : state) {
        if (state.range(0) == 0)
            view.update(cell);
        else
            view.update();
        QApplication::processEvents();
    }
    state.counters["positions"] = double(view.model().numberOfPositionsInCurrentDisplay());
}
BENCHMARK(BM_RhythmDisplay4032)->ArgName("fullRedraw")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
