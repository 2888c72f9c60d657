/*
 * Keeps date stamps in the standard user defaults, and reads values from any key-value store as
 * optionals. An absent key and a value of the wrong kind both give none, so a stored 0 or empty
 * string stays distinct from nothing stored. The integer reader accepts booleans, integers and
 * whole reals, and nothing else.
 */
#include "preferences/UserDefaultsDates.h"

#include <cmath>

#include "platform/data/UserDefaults.h"

namespace tickora {

void UserDefaultsDates::setNowForKey(const std::string& key) {
    UserDefaults::standardUserDefaults().setValue(Value(Date::now()), key);
}

std::optional<Date> UserDefaultsDates::getDateKeyLastSet(const std::string& key) {
    const Value v = UserDefaults::standardUserDefaults().objectForKey(key);
    // Only a value that is a date counts. A number or text under the key gives none instead of
    // being converted.
    return v.isDate() ? v.toDate() : std::nullopt;
}

std::optional<std::int64_t> UserDefaultsDates::optionalIntegerForKey(const KeyValueStore& store,
                                                                     const std::string& key) {
    const Value v = store.objectForKey(key);
    // Booleans count as integers, so a stored true reads as 1. Text, data and containers fall
    // through to none.
    if (v.isBool() || v.isInteger()) return v.toInt();
    if (v.isReal()) {
        const double d = v.toDouble();
        // Only a whole number inside the integer range converts exactly.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18)
            return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

std::optional<std::string> UserDefaultsDates::optionalStringForKey(const KeyValueStore& store,
                                                                   const std::string& key) {
    const Value v = store.objectForKey(key);
    if (const std::string* s = v.asString()) return *s;
    return std::nullopt;
}

}  // namespace tickora
