#include "main/state/TempoCalculation.h"

namespace tickora {

std::int64_t TempoCalculation::applyPercentage(std::int64_t tempo, std::int64_t percentage) {
    const std::int64_t p = percentage < 10 ? 100 : percentage;
    // Whole-number arithmetic: a percentage through floating point lands just
    // below the whole BPM it names (1.05 x 120 in single precision is 125.99...).
    return p * tempo / 100;
}

TempoCalculation TempoCalculation::combine(std::int64_t underlyingTempo, std::int64_t adjustment,
                                           std::int64_t percentage, bool overridden) {
    TempoCalculation c;
    c.underlyingTempo = underlyingTempo;
    c.newTempo = underlyingTempo + adjustment;
    c.newTempoWithPercentage = applyPercentage(c.newTempo, percentage);
    c.overrideStatus = adjustment != 0 || overridden ? 1 : 0;
    return c;
}

Dictionary TempoCalculation::dictionary() const {
    return {{kTempoCalculation_underlyingTempo, Value(underlyingTempo)},
            {kTempoCalculation_newTempo, Value(newTempo)},
            {kTempoCalculation_newTempoWithPercentage, Value(newTempoWithPercentage)},
            {kTempoCalculation_overrideStatus, Value(overrideStatus)}};
}

}  // namespace tickora
