// Shared by the sounds tests: a sink that keeps what the loader gives it, and
// signal measures for checking that the generated files sound like their names.
#pragma once

#include <cmath>
#include <map>
#include <vector>

#include "platform/audio/AudioFile.h"
#include "sounds/SampleSink.h"
#include "sounds/SoundFiles.h"

namespace tickora::sounds::testing {

class RecordingSink : public SampleSink {
  public:
    // Decoded at once and kept as the floats the render makes of the stored
    // frames, to compare with a float decode.
    void appendSample(SampleBankId bank, std::size_t index,
                      std::unique_ptr<const engine::SampleSource> source) override {
        auto& list = banks[bank];
        if (list.size() != index) outOfOrder = true;
        const std::vector<engine::SampleFrame> frames =
            source ? source->decode() : std::vector<engine::SampleFrame>{};
        std::vector<float> values(frames.size());
        for (std::size_t i = 0; i < frames.size(); ++i) values[i] = engine::sampleFrameValue(frames[i]);
        list.push_back(std::move(values));
    }
    void setMonophonicHihatIndexes(const std::vector<std::int64_t>& i) override { hihats = i; }
    void setPolyphonicKonnakolIndexes(const std::vector<std::int64_t>& i) override { polyphonic = i; }

    std::map<SampleBankId, std::vector<std::vector<float>>> banks;
    std::vector<std::int64_t> hihats, polyphonic;
    bool outOfOrder = false;
};

inline std::vector<float> decode(const std::string& name) {
    auto r = AudioFile::decodeMono(soundFilePath(name));
    return r.ok() ? *r : std::vector<float>{};
}

inline double rms(const std::vector<float>& x, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    to = std::min(to, x.size());
    if (from >= to) return 0.0;
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += double(x[i]) * x[i];
    return std::sqrt(sum / double(to - from));
}

// The fundamental in Hz by normalised autocorrelation over a window, searching
// periods for minHz..maxHz and taking the first lag that comes close to the best.
inline double fundamental(const std::vector<float>& x, std::size_t start, std::size_t length, double minHz,
                          double maxHz) {
    const double sr = 44100.0;
    std::size_t minLag = std::size_t(sr / maxHz), maxLag = std::size_t(sr / minHz);
    if (start + length + maxLag + 1 >= x.size()) return 0.0;
    std::vector<double> r(maxLag + 2, 0.0);
    for (std::size_t lag = minLag; lag <= maxLag + 1; ++lag) {
        double num = 0, e1 = 0, e2 = 0;
        for (std::size_t i = start; i < start + length; ++i) {
            num += double(x[i]) * x[i + lag];
            e1 += double(x[i]) * x[i];
            e2 += double(x[i + lag]) * x[i + lag];
        }
        r[lag] = num / std::sqrt(e1 * e2 + 1e-20);
    }
    double best = 0;
    for (std::size_t lag = minLag; lag <= maxLag; ++lag) best = std::max(best, r[lag]);
    for (std::size_t lag = minLag + 1; lag <= maxLag; ++lag) {
        if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
            // Parabolic interpolation around the peak for a sub-sample period.
            double a = r[lag - 1], b = r[lag], c = r[lag + 1];
            double denom = a - 2 * b + c;
            double offset = denom == 0 ? 0 : 0.5 * (a - c) / denom;
            return sr / (double(lag) + offset);
        }
    }
    return 0.0;
}

// The share of the signal's energy that a one-pole low-pass at `hz` lets through.
inline double lowShare(const std::vector<float>& x, double hz) {
    const double a = 1.0 - std::exp(-2.0 * M_PI * hz / 44100.0);
    double y = 0, low = 0, all = 0;
    for (float v : x) {
        y += a * (v - y);
        low += y * y;
        all += double(v) * v;
    }
    return all > 0 ? low / all : 0.0;
}

}  // namespace tickora::sounds::testing
