/*
 * Converts polyrhythm settings to and from the preset dictionary and derives checks from them. The
 * dictionary constructor starts from the member defaults and overlays the keys that are present
 * through updateValuesWithPolyrhythmDict, whose keys match those dictOfValues writes. Neither of
 * these reads or writes soundsToUse. checkGrid, isPlayable and the gcd and lcm pair work on the
 * stored fields alone.
 */
#include "rhythm/tools/PolyRhythmStoredSettings.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace tickora {

PolyRhythmStoredSettings::PolyRhythmStoredSettings(bool gridOnBaseMet, bool gridOnPolyMet,
                                                   std::int64_t baseRate, std::int64_t polyRate,
                                                   std::int64_t timesigTop, std::int64_t timesigBottom,
                                                   bool ratesDisplayOn)
    : gridOnBaseMet(gridOnBaseMet),
      gridOnPolyMet(gridOnPolyMet),
      baseRate(baseRate),
      polyRate(polyRate),
      timesigTop(timesigTop),
      timesigBottom(timesigBottom),
      ratesDisplayOn(ratesDisplayOn) {}

PolyRhythmStoredSettings::PolyRhythmStoredSettings(const Dictionary& values) {
    updateValuesWithPolyrhythmDict(values);
}

Dictionary PolyRhythmStoredSettings::dictOfValues() const {
    return {
        {kPolyGridOnBaseMet, gridOnBaseMet},
        {kPolyGridOnPolyMet, gridOnPolyMet},
        {kPolyBaseRate, baseRate},
        {kPolyPolyRate, polyRate},
        {kPolyTimesigTop, timesigTop},
        {kPolyTimesigBottom, timesigBottom},
        {kPolyRatesDisplayOn, ratesDisplayOn},
    };
}

void PolyRhythmStoredSettings::updateValuesWithPolyrhythmDict(const Dictionary& values) {
    // A value of another kind than a number leaves the field as it was.
    auto read = [&](const char* key, auto& field) {
        const auto it = values.find(key);
        if (it == values.end()) return;
        // The field's own type picks toBool or toInt at compile time, so one lambda serves both
        // the flags and the numbers.
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, bool>)
            field = it->second.toBool(field);
        else
            field = it->second.toInt(field);
    };
    read(kPolyGridOnBaseMet, gridOnBaseMet);
    read(kPolyGridOnPolyMet, gridOnPolyMet);
    read(kPolyBaseRate, baseRate);
    read(kPolyPolyRate, polyRate);
    read(kPolyTimesigTop, timesigTop);
    read(kPolyTimesigBottom, timesigBottom);
    read(kPolyRatesDisplayOn, ratesDisplayOn);
}

void PolyRhythmStoredSettings::checkGrid() {
    // When the top equals the base rate nothing changes; otherwise both grid flags are cleared,
    // the poly-line flag included.
    if (!customTimeSig()) return;
    gridOnBaseMet = false;
    gridOnPolyMet = false;
}

bool PolyRhythmStoredSettings::isPlayable() const {
    // Any other bottom, such as 1, 3 or 32, makes the whole settings unplayable, whatever the
    // rates.
    const bool regularBottom =
        timesigBottom == 2 || timesigBottom == 4 || timesigBottom == 8 || timesigBottom == 16;
    return isPlayableRate(baseRate) && isPlayableRate(polyRate) && isPlayableRate(timesigTop) &&
           regularBottom;
}

std::int64_t PolyRhythmStoredSettings::gcd(std::int64_t a, std::int64_t b) {
    // Euclid's algorithm: gcd(12, 8) steps from (12, 8) to (8, 4) to (4, 0) and returns 4; a 0 in
    // either place returns the other value.
    std::int64_t larger = std::max(a, b);
    std::int64_t smaller = std::min(a, b);
    while (smaller != 0) larger = std::exchange(smaller, larger % smaller);
    return larger;
}

std::int64_t PolyRhythmStoredSettings::lcm(std::int64_t a, std::int64_t b) {
    const std::int64_t divisor = gcd(a, b);
    // Dividing before multiplying keeps the intermediate value small. With the default rates,
    // lcm(3, 4) is 3 / 1 * 4 = 12, so lcmGrid is 12, polyRateLCM 3 and baseRateLCM 4.
    return divisor != 0 ? a / divisor * b : 0;
}

}  // namespace tickora
