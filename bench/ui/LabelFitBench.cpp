// Fitting a label's font to its box, as the big counting numbers refit on every
// beat: a binary search of the font size between 10 and 100 points for a
// 10-character text, each step one measurement of the text.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "ui/TKStyledCustomViews/StyledLabel.h"
#include "ui/TKStyledCustomViews/UILabelFontFitting.h"

namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

void BM_FitTenCharacterLabel(benchmark::State& state) {
    application();
    tickora::StyledLabel label;
    label.resize(320, 120);
    const QString texts[] = {"1234567890", "2345678901"};  // a new text each beat, as the numbers count
    int beat = 0;
    for (auto _ : state) {
        tickora::UILabel::adjustFontSizeToFit(label, QSizeF(label.size()), texts[beat++ & 1]);
        benchmark::DoNotOptimize(label.font().pointSizeF());
    }
}
BENCHMARK(BM_FitTenCharacterLabel)->Unit(benchmark::kMicrosecond);

}  // namespace
