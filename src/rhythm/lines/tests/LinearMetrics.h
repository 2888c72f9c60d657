// Font metrics that scale with the size alone, as the application's glyph
// fonts do (em 1000, every glyph 600 wide): a line is `size` high and a
// character 0.6 × size wide. Geometry in the tests follows from them exactly.
#pragma once

#include <string>

#include "rhythm/lines/RhythmDisplayTypes.h"
#include "rhythm/tools/RhythmLineValues.h"

namespace tickora::testing {

struct LinearMetrics : RhythmDisplayMetrics {
    static std::size_t characters(const std::string& text) {
        std::size_t count = 0;
        for (unsigned char c : text) count += (c & 0xC0) != 0x80;
        return count;
    }
    double lineHeight(const std::string&, double size) const override { return size; }
    double textWidth(const std::string&, double size, const std::string& text) const override {
        return 0.6 * size * static_cast<double>(characters(text));
    }
    double textHeight(const std::string&, double size, const std::string&) const override { return size; }
};

inline Value ints(std::initializer_list<std::int64_t> values) {
    return Value(Array(values.begin(), values.end()));
}

// `entries` note groups of `length` sixteenths in top/bottom, with nine plain sound slots.
inline RhythmLineValues lineOf(std::initializer_list<std::int64_t> entries, std::int64_t length = 4,
                               int top = 4, int bottom = 4) {
    RhythmLineValues line;
    line.rateList = ints(entries);
    line.rateListNoteRates = Value(Array(entries.size(), Value(length)));
    line.timeSignatureTop = top;
    line.timeSignatureBottom = bottom;
    line.sounds = Value(Array(18, ints({10, 100, 50})));
    return line;
}

}  // namespace tickora::testing
