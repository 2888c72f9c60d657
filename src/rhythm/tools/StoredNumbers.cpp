/*
 * Reads stored values as integers, accepting only integers, Booleans and whole finite reals, and
 * converts a whole list entry by entry.
 */
#include "rhythm/tools/StoredNumbers.h"

#include <cmath>

namespace tickora {

std::optional<std::int64_t> wholeNumber(const Value& value) {
    if (value.isInteger() || value.isBool()) return value.toInt();
    if (value.isReal()) {
        const double d = value.toDouble();
        // The bound keeps the cast within the 64-bit range; 3.0 gives 3, while 2.5 or NaN gives
        // none.
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9.0e18)
            return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

std::vector<std::int64_t> integersOf(const Value& list) {
    std::vector<std::int64_t> values;
    const Array* array = list.asArray();
    if (!array) return values;
    values.reserve(array->size());
    // Bad entries become 0, so the list keeps its length and positions.
    for (const Value& entry : *array) values.push_back(wholeNumber(entry).value_or(0));
    return values;
}

}  // namespace tickora
