// The polyrhythm generator's settings as a preset keeps them: the rate of each
// line, the time signature, and the grid and rates-display flags, with their
// dictionary form among the preset's extra properties. A time signature whose top
// differs from the base rate adds a third voice, the signature's own beat; that
// is what makes a polyrhythm three-way. The sounds picked in the generator
// travel with the settings to the presets they are applied to, but are never
// stored in the dictionary.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace tickora {

// The keys of the stored dictionary, exactly as presets hold them.
inline constexpr const char* kPolyGridOnBaseMet = "gridOnBaseMet";
inline constexpr const char* kPolyGridOnPolyMet = "gridOnPolyMet";
inline constexpr const char* kPolyBaseRate = "baseRate";
inline constexpr const char* kPolyPolyRate = "polyRate";
inline constexpr const char* kPolyTimesigTop = "timesigTop";
inline constexpr const char* kPolyTimesigBottom = "timesigBottom";
inline constexpr const char* kPolyRatesDisplayOn = "ratesDisplayOn";

// A chosen sound held without the full catalogue record: what the generator
// hands on and what the sound catalogue names by the same name.
struct TKSoundTemp {
    std::int64_t systemIndex = 0;
    std::string displayName;
    friend bool operator==(const TKSoundTemp&, const TKSoundTemp&) = default;
};

class PolyRhythmStoredSettings {
  public:
    // The ranges a polyrhythm can be played in; values read from outside
    // (imported presets, preferences) beyond them are not used.
    static constexpr std::int64_t kMinRate = 1;
    static constexpr std::int64_t kMaxRate = 64;

    // Grid mode: both lines on the common grid of the two rates. Only this flag
    // drives the generated lines; the poly-line flag is stored and cleared with it.
    bool gridOnBaseMet = false;
    bool gridOnPolyMet = false;
    std::int64_t baseRate = 4;  // notes per bar on line 1
    std::int64_t polyRate = 3;  // notes per bar on line 2
    std::int64_t timesigTop = 4;
    std::int64_t timesigBottom = 4;
    bool ratesDisplayOn = false;  // the rates visualiser is wanted
    // Entry 0 the base line's sound, 1 the poly line's, 2 the signature beat's.
    // Transient: the dictionary never holds it.
    std::vector<TKSoundTemp> soundsToUse;

    PolyRhythmStoredSettings() = default;
    PolyRhythmStoredSettings(bool gridOnBaseMet, bool gridOnPolyMet, std::int64_t baseRate,
                             std::int64_t polyRate, std::int64_t timesigTop, std::int64_t timesigBottom,
                             bool ratesDisplayOn);
    // The defaults, then every key of the dictionary that is present.
    explicit PolyRhythmStoredSettings(const Dictionary& values);

    Dictionary dictOfValues() const;
    // Overwrites the fields whose keys are present; other keys are ignored.
    void updateValuesWithPolyrhythmDict(const Dictionary& values);

    // The least common multiple of the two rates, and the grid steps per base
    // note and per poly note (0 when a rate is 0).
    std::int64_t lcmGrid() const { return lcm(polyRate, baseRate); }
    std::int64_t polyRateLCM() const { return baseRate != 0 ? lcmGrid() / baseRate : 0; }
    std::int64_t baseRateLCM() const { return polyRate != 0 ? lcmGrid() / polyRate : 0; }
    // The time signature's top differs from the base rate: a third voice plays.
    bool customTimeSig() const { return timesigTop != baseRate; }
    bool showVisualisation() const { return !gridOnBaseMet && ratesDisplayOn; }
    // A grid needs the signature's top to equal the base rate.
    void checkGrid();
    // Both rates and the top within 1-64 and the bottom 2, 4, 8 or 16: what the
    // lines can be filled with. A dictionary from an imported file may hold
    // anything; such settings regenerate nothing.
    bool isPlayable() const;
    static bool isPlayableRate(std::int64_t rate) { return rate >= kMinRate && rate <= kMaxRate; }

    static std::int64_t gcd(std::int64_t a, std::int64_t b);
    // 0 when both are 0, where the division would have no divisor.
    static std::int64_t lcm(std::int64_t a, std::int64_t b);

    friend bool operator==(const PolyRhythmStoredSettings&, const PolyRhythmStoredSettings&) = default;
};

}  // namespace tickora
