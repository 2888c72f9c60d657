/*
 * Implements typed getters and setters over a PersistentDomain. Each getter reads objectForKey and
 * converts the result. Strings go through the lenient parsers below, which read only a leading
 * part. Other values go through Value's own conversions, with false, 0 or no value as the default.
 * setObject and removeObjectForKey compare what the key reads before and after a change, and post
 * notifications only when it differs.
 */
#include "platform/data/KeyValueStore.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/DevLog.h"
#include "platform/data/PlistConvert.h"
#include "platform/data/PropertyList.h"

namespace tickora {

namespace {

// The returned view points into s, so s must outlive it.
std::string_view trimmedLeft(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return std::string_view(s).substr(i);
}

// A string reads as true when it starts (after blanks and a sign) with Y, y, T,
// t or a non-zero digit, as the platform's strings do.
bool stringBool(const std::string& s) {
    // For example, "  -007" becomes "7" after the sign and zeros are dropped, so it reads as true.
    // "0" becomes empty, and "no" starts with n, so both read as false.
    std::string_view t = trimmedLeft(s);
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) t.remove_prefix(1);
    while (!t.empty() && t[0] == '0') t.remove_prefix(1);
    if (t.empty()) return false;
    const char c = t[0];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

// The leading integer of a string; 0 when there is none, clamped on overflow.
std::int64_t stringInteger(const std::string& s) {
    std::string_view t = trimmedLeft(s);
    bool negative = false;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        negative = t[0] == '-';
        t.remove_prefix(1);
    }
    std::int64_t v = 0;
    for (char c : t) {
        if (c < '0' || c > '9') break;
        const int digit = c - '0';
        // This test runs before the multiplication, so v never overflows. For example, with v =
        // 922337203685477580 and digit 8, (max − 8) / 10 = 922337203685477579 < v, so the result
        // is clamped. "-9223372036854775808" therefore yields the minimum.
        if (v > (std::numeric_limits<std::int64_t>::max() - digit) / 10)
            return negative ? std::numeric_limits<std::int64_t>::min()
                            : std::numeric_limits<std::int64_t>::max();
        v = v * 10 + digit;
    }
    // Negating is always possible here, because v is at most the maximum.
    return negative ? -v : v;
}

// The leading decimal number of a string, independent of the locale; 0 when none.
double stringDouble(const std::string& s) {
    std::string_view t = trimmedLeft(s);
    // The plus sign is removed because from_chars does not accept a leading '+'. On a parse
    // failure it leaves v at 0.
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    double v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
}

std::string numberString(const Value& v) {
    if (v.isBool()) return v.toBool() ? "1" : "0";
    if (v.isInteger()) return std::to_string(v.toInt());
    char buffer[64];
    // to_chars gives the shortest text that reads back as the same double, and 64 bytes is enough
    // room for any such text.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v.toDouble());
    return std::string(buffer, result.ptr);
}

}  // namespace

Value KeyValueStore::objectForKey(const std::string& key) const {
    return domain_->objectForKey(key);
}

bool KeyValueStore::boolForKey(const std::string& key) const {
    const Value v = objectForKey(key);
    // Strings are parsed. Any other value converts through Value, with false for absent or
    // non-convertible values.
    if (auto* s = v.asString()) return stringBool(*s);
    return v.toBool(false);
}

std::int64_t KeyValueStore::integerForKey(const std::string& key) const {
    const Value v = objectForKey(key);
    if (auto* s = v.asString()) return stringInteger(*s);
    return v.toInt(0);
}

float KeyValueStore::floatForKey(const std::string& key) const {
    // The value is read as a double and then narrowed, so strings and numbers convert the same way
    // they do for doubles.
    return static_cast<float>(doubleForKey(key));
}

double KeyValueStore::doubleForKey(const std::string& key) const {
    const Value v = objectForKey(key);
    if (auto* s = v.asString()) return stringDouble(*s);
    return v.toDouble(0.0);
}

std::optional<std::string> KeyValueStore::stringForKey(const std::string& key) const {
    const Value v = objectForKey(key);
    if (auto* s = v.asString()) return *s;
    if (v.isNumber()) return numberString(v);
    return std::nullopt;
}

std::optional<Data> KeyValueStore::dataForKey(const std::string& key) const {
    const Value v = objectForKey(key);
    if (auto* d = v.asData()) return *d;
    return std::nullopt;
}

std::optional<Array> KeyValueStore::arrayForKey(const std::string& key) const {
    Value v = objectForKey(key);
    // v is a local copy, so its array can be moved out.
    if (auto* a = v.asArray()) return std::move(*a);
    return std::nullopt;
}

std::optional<Dictionary> KeyValueStore::dictionaryForKey(const std::string& key) const {
    Value v = objectForKey(key);
    if (auto* d = v.asDictionary()) return std::move(*d);
    return std::nullopt;
}

Status KeyValueStore::setObject(const Value& value, const std::string& key) {
    // Removing a key that does not exist still succeeds.
    if (value.isNull()) {
        removeObjectForKey(key);
        return {};
    }
    // The value is refused before the domain is touched, so nothing is stored and nothing is
    // posted.
    if (!PropertyList::canHold(value) || !plistutil::isStorableString(key)) {
        devlog("Settings: refused a value for %s that a property list cannot hold", key.c_str());
        return Error(kPropertyListErrorDomain, PropertyList::kUnsupportedValue,
                     "The value for " + key + " cannot be stored in the settings.");
    }
    // The old value is read through objectForKey, the same route the getters use, so the
    // comparison reflects what callers would see change.
    const Value before = objectForKey(key);
    domain_->set(key, value);
    if (before != value) postChange(key, value);
    return {};
}

void KeyValueStore::removeObjectForKey(const std::string& key) {
    const Value before = objectForKey(key);
    // Nothing is posted when the domain reports that nothing was removed.
    if (!domain_->remove(key)) return;
    // After removal, the key can still read a value from whatever objectForKey consults. The
    // notification carries what it reads now, which may be null, and is skipped if that equals the
    // old value.
    const Value after = objectForKey(key);
    if (before != after) postChange(key, after);
}

Dictionary KeyValueStore::dictionaryRepresentation() const {
    return domain_->snapshot();
}

void KeyValueStore::postChange(const std::string& key, const Value& value) {
    const Value info(Dictionary{{kUserDefaultsChangedKey, Value(key)}, {kUserDefaultsChangedValue, value}});
    auto& center = NotificationCenter::defaultCenter();
    // Both posts are synchronous, so observers run before setObject or removeObjectForKey returns.
    center.post(didChangeNotificationName(key), this, info);
    center.post(kUserDefaultsDidChangeNotification, this, info);
}

ScopedObserver KeyValueStore::observeKey(const std::string& key, NotificationCenter::Block block) const {
    auto& center = NotificationCenter::defaultCenter();
    // The observer is registered with this store as the object, so posts from other stores under
    // the same key name do not reach it.
    return ScopedObserver(center, center.addObserver(didChangeNotificationName(key), this, std::move(block)));
}

}  // namespace tickora
