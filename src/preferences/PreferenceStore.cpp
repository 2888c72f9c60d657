/*
 * Implements the per-kind read and write rules that PreferenceStore declares. Every read goes
 * through usableObject, which tries the user's stored value and then the registered defaults
 * copied at construction, each time filtered by a kind-specific usability test; the reader then
 * converts whatever survives or falls back. Each setting maker pairs such a read with a writer
 * lambda that stores through defaults_ and then runs the announcement, so the store must outlive
 * every setting it made.
 */
#include "preferences/PreferenceStore.h"

#include <cmath>

#include "platform/NotificationCenter.h"

namespace tickora {

// registered_ is a copy taken here, so this store's reads never see defaults registered later.
PreferenceStore::PreferenceStore(UserDefaults& defaults)
    : defaults_(defaults), registered_(defaults.registeredDefaults()) {}

bool PreferenceStore::isUsableNumber(const Value& v) {
    // Booleans and integers pass with no further check; range checks happen in the caller's
    // predicate.
    if (v.isBool() || v.isInteger()) return true;
    // A real must be finite: NaN or infinity is unusable and falls through to the registered
    // default.
    return v.isReal() && std::isfinite(v.toDouble());
}

Value PreferenceStore::usableObject(const std::string& key,
                                    const std::function<bool(const Value&)>& usable) const {
    // Only the persistent domain is consulted, and a stored value that fails the test is skipped
    // as if absent.
    Value stored = defaults_.persistentDomain().objectForKey(key);
    if (!stored.isNull() && usable(stored)) return stored;
    auto it = registered_.find(key);
    // The registered default faces the same test; if it also fails, the result is a null Value,
    // which each reader turns into its empty value or fallback.
    if (it != registered_.end() && usable(it->second)) return it->second;
    return {};
}

bool PreferenceStore::readSwitch(const std::string& key) const {
    // A missing or unusable switch reads false.
    return usableObject(key, isUsableNumber).toBool(false);
}

std::int64_t PreferenceStore::readCount(const std::string& key, const CountRange& range,
                                        std::int64_t storedOffset) const {
    const Value v = usableObject(key, [&](const Value& candidate) {
        if (!isUsableNumber(candidate)) return false;
        // Converted before the range test, so the range is checked against the integer toInt
        // gives.
        const std::int64_t stored = candidate.toInt();
        // Guard the offset against the ends of the integer range.
        if (storedOffset > 0 && stored > std::numeric_limits<std::int64_t>::max() - storedOffset)
            return false;
        // The range applies after the offset: with offset 1 and range 1 to 999, stored 0 passes as
        // 1 and stored 999 fails as 1000.
        return range.contains(stored + storedOffset);
    });
    // A null Value reads 0, so with nothing usable the result is storedOffset itself.
    return v.toInt(0) + storedOffset;
}

float PreferenceStore::readLevel(const std::string& key, const LevelRange& range) const {
    const Value v = usableObject(key, [&](const Value& candidate) {
        // Tested after narrowing to float, the type the setting holds.
        return isUsableNumber(candidate) && range.contains(static_cast<float>(candidate.toDouble()));
    });
    // Nothing usable reads 0.0.
    return static_cast<float>(v.toDouble(0.0));
}

RGBAColor PreferenceStore::readColor(const std::string& key, const RGBAColor& fallback) const {
    const Value v = usableObject(key, [](const Value& candidate) {
        // Only data that decodes counts; any other type or a failed decode moves on to the
        // registered default, then to the fallback.
        return candidate.isData() && decodeColorData(*candidate.asData()).has_value();
    });
    if (v.isNull()) return fallback;
    // Decoded a second time; the predicate already proved this decode succeeds, so the dereference
    // holds.
    return *decodeColorData(*v.asData());
}

std::optional<Date> PreferenceStore::readDate(const std::string& key) const {
    const Value v = usableObject(key, [](const Value& candidate) {
        // A date whose time interval is NaN or infinite is treated as missing.
        return candidate.isDate() && std::isfinite(candidate.toDate()->timeIntervalSinceReferenceDate);
    });
    return v.toDate();
}

SettingDefinition<bool> PreferenceStore::switchSetting(const char* key, Announce<bool> announce) {
    // The writer captures this and the key pointer, so the store must outlive the setting and key
    // must point to lasting text such as a PreferenceKeys constant.
    return {readSwitch(key), [this, key, announce = std::move(announce)](const bool& on) {
                defaults_.setBool(on, key);
                if (announce) announce(on);
            }};
}

SettingDefinition<bool> PreferenceStore::switchStartingOff(const char* key) {
    return {false, [this, key](const bool& on) { defaults_.setBool(on, key); }};
}

SettingDefinition<bool> PreferenceStore::switchReadOnly(const char* key) {
    // No writer is given, so assignments through this definition reach no storage.
    return {readSwitch(key), nullptr};
}

SettingDefinition<std::int64_t> PreferenceStore::countSetting(const char* key, CountRange range,
                                                        std::int64_t storedOffset) {
    return {readCount(key, range, storedOffset), [this, key, storedOffset](const std::int64_t& value) {
                // Removes the offset so that reading back gives the same number: assigning 4 with
                // offset 1 stores 3.
                defaults_.setInteger(value - storedOffset, key);
            }};
}

SettingDefinition<float> PreferenceStore::levelSetting(const char* key, LevelRange range,
                                                 Announce<float> announce) {
    return {readLevel(key, range), [this, key, announce = std::move(announce)](const float& level) {
                // The announcement runs after the store, so an observer that reads the key sees
                // the new level.
                defaults_.setFloat(level, key);
                if (announce) announce(level);
            }};
}

SettingDefinition<RGBAColor> PreferenceStore::colorSetting(const char* key, RGBAColor fallback,
                                                     const char* notification) {
    return {readColor(key, fallback), [this, key, notification](const RGBAColor& color) {
                // A colour without components is removed, so the next start uses the fallback.
                if (auto data = encodeColorData(color))
                    defaults_.setObject(Value(std::move(*data)), key);
                else
                    defaults_.removeObjectForKey(key);
                // Posted by name alone after every assignment, including one that removed the key.
                NotificationCenter::defaultCenter().post(notification);
            }};
}

SettingDefinition<Date> PreferenceStore::dateSetting(const char* key, Date whenMissing) {
    // Assignments store the date object itself; a read falls back to whenMissing only when neither
    // the stored nor the registered date is usable.
    return {readDate(key).value_or(whenMissing),
            [this, key](const Date& date) { defaults_.setObject(Value(date), key); }};
}

}  // namespace tickora
