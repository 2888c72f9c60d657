// The preset's tempo multiplier: which note value the tempo counts (a type 0 to
// 8 kept in the extra properties) and the custom multiplier of nested tuplets.
#include "rhythm/tools/NotationHelpers.h"
#include "rhythm/tools/TimeSignatureHelper.h"
#include "store/Metronome.h"
#include "store/Preset.h"

namespace tickora {

namespace {

// The tempo multiplier type whose factor is not fixed but read from the custom multiplier
// components.
constexpr std::int64_t kCustomMultiplierType = 7;

}  // namespace

// Maps the stored type to the factor the tempo is scaled by; type 0 and any type outside 1 to 8
// give 1.0, so an unknown stored number plays as no change.
float Preset::tempoMultiplierFloatValue() const {
    switch (tempoMultiplierType()) {
        case 1:
            return 1.5f;
        case 2:
            return 0.5f;
        case 3:
            return 2.0f;
        case 4:
            return 0.25f;
        case 5:
            return 4.0f;
        case 6:
            return 3.0f;
        case kCustomMultiplierType:
            return customMultiplierValue();
        case 8:
            return 0.75f;
        default:
            return 1.0f;
    }
}

float Preset::customMultiplierValue() const {
    const std::optional<Array> components = customMultiplierComponents();
    // Without components, or with an empty list, the custom factor falls back to 100.0.
    if (!components || components->empty()) return 100.0f;
    // Only the first component is the factor; later components describe the tuplet ratio.
    return static_cast<float>(components->front().toDouble());
}

std::string Preset::nestedTupletParentString() const {
    const std::optional<Array> components = customMultiplierComponents();
    auto line1 = met0();
    // A missing first rhythm line gives a bottom of 0, which is still passed to the denominator
    // check.
    const int bottom = line1 ? line1->timeSignatureBottomValue() : 0;
    // The ratio is only shown for a regular time-signature denominator; otherwise the result is an
    // empty string.
    if (!components || !TimeSignatureHelper::isRegularDenominator(bottom)) return {};
    const Value list(*components);
    // Components 1 and 2 form the ratio, e.g. components [1.5, 3, 2] give "3:2".
    return std::to_string(list.at(1).toInt()) + ":" + std::to_string(list.at(2).toInt());
}

std::string Preset::symbolForTempoMultiplier(std::int64_t type) {
    return NotationHelpers::symbolForTempoMultiplier(type);
}

std::string Preset::tempoMultiplierNoteLabel() const {
    return symbolForTempoMultiplier(tempoMultiplierType());
}

void Preset::setDefaultMultiplierForTimeSigTop(std::int64_t top, std::int64_t bottom) {
    // The time-signature values are narrowed to int for the helper, and the resulting type goes
    // through the normal type update.
    updateTempoMultiplierToType(TimeSignatureHelper::defaultTempoMultiplierForSignature(
        static_cast<int>(top), static_cast<int>(bottom)));
}

void Preset::useTempoDetailsFromPreset(const Preset& other) {
    setTempoValue(other.tempoValue());
    // Copies the tempo first, then the multiplier type, through the same update path as any type
    // change.
    updateTempoMultiplierToType(other.tempoMultiplierType());
}

}  // namespace tickora
