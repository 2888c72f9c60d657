// One QR code as the quick-share screen makes it: a link, the logo in the
// middle and a caption band, 1000 x 1080 pixels. Target: under 50 ms.
#include <benchmark/benchmark.h>

#include "../QtBenchApplication.h"
#include "exchange/QRCodeGenerator/QRCodeGenerator.h"

namespace tickora {
namespace {

void BM_QRCodeWithLogoAndCaption(benchmark::State& state) {
    bench::application();
    QImage logo(512, 512, QImage::Format_ARGB32_Premultiplied);
    logo.fill(Qt::darkBlue);
    const std::string link =
        "https://tickora.example/d/index.php?e=1&t=My%20Song&f=https://tickora.example/tickoraAppAdmin/"
        "uploads/%7bshr%7dMy%20Song%20+%201%20Presets%5bv721%5d_2026_12_15_05_07_12.zef";
    for (auto _ : state) {
        const QRCodeGenerator generator(logo, link, false, "My Song + 1 Presets", Qt::black);
        auto image = generator.generate();
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_QRCodeWithLogoAndCaption)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tickora
