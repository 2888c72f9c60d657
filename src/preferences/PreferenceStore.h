// The reading and writing rules of each kind of setting over the user defaults.
//
// Reading takes the value the user stored when it is usable for the setting, else
// the registered default when that is usable, else the kind's empty value (off, 0,
// 0.0) or the setting's fallback. A value is usable when it is a number of any
// kind (converted as the store converts numbers) inside the setting's range, or,
// for colours and dates, data that decodes and a date. So a hand-edited, synced or
// otherwise damaged value reads as the default instead of reaching the program.
// Options keep one rule of their own: a number that is no raw value of the
// enumeration gives the option's fallback, not the registered default.
//
// Writing stores the value with the kind's call and then runs the setting's
// announcement, synchronously on the assigning thread.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>

#include "platform/Date.h"
#include "platform/data/UserDefaults.h"
#include "preferences/PickerOption.h"
#include "preferences/RGBAColor.h"
#include "preferences/Setting.h"

namespace tickora {

struct CountRange {
    std::int64_t min = std::numeric_limits<std::int64_t>::min();
    std::int64_t max = std::numeric_limits<std::int64_t>::max();
    std::int64_t allowedBits = -1;  // for masks: the bits a value may hold
    bool contains(std::int64_t v) const { return v >= min && v <= max && (v & ~allowedBits) == 0; }
};

struct LevelRange {
    float min = 0.0f;
    float max = 1.0f;
    bool excludesMin = false;  // for a divisor, which must not be 0
    bool contains(float v) const { return (excludesMin ? v > min : v >= min) && v <= max; }
};

// Whether an option reads its fallback when the key holds nothing (the general
// rule), or reads the missing key as raw value 0 (the sort orders).
enum class OptionPresence { required, missingReadsZero };

class PreferenceStore {
  public:
    // Takes the registered defaults as they stand: create it after registering.
    explicit PreferenceStore(UserDefaults& defaults);

    UserDefaults& defaults() { return defaults_; }

    // The stored value if usable, else the registered one if usable, else null.
    Value usableObject(const std::string& key, const std::function<bool(const Value&)>& usable) const;

    bool readSwitch(const std::string& key) const;
    // `storedOffset` is added to the stored integer; the range applies to the result.
    std::int64_t readCount(const std::string& key, const CountRange& range,
                           std::int64_t storedOffset = 0) const;
    float readLevel(const std::string& key, const LevelRange& range) const;
    RGBAColor readColor(const std::string& key, const RGBAColor& fallback) const;
    std::optional<Date> readDate(const std::string& key) const;

    template <OptionEnumeration E>
    E readOption(const std::string& key, E fallback,
                 OptionPresence presence = OptionPresence::required) const {
        const Value v = usableObject(key, isUsableNumber);
        if (v.isNull() && presence == OptionPresence::required) return fallback;
        return fromRawValue<E>(v.toInt(0)).value_or(fallback);
    }

    // Settings by kind: the starting value and the writer.
    template <class T>
    using Announce = std::function<void(const T&)>;

    SettingDefinition<bool> switchSetting(const char* key, Announce<bool> announce = {});
    // Starts off at every creation whatever is stored; assignments are still stored.
    SettingDefinition<bool> switchStartingOff(const char* key);
    // Read at creation, never written: another part of the program owns the key.
    SettingDefinition<bool> switchReadOnly(const char* key);
    SettingDefinition<std::int64_t> countSetting(const char* key, CountRange range = {},
                                           std::int64_t storedOffset = 0);
    SettingDefinition<float> levelSetting(const char* key, LevelRange range, Announce<float> announce = {});
    SettingDefinition<RGBAColor> colorSetting(const char* key, RGBAColor fallback, const char* notification);
    SettingDefinition<Date> dateSetting(const char* key, Date whenMissing);

    template <OptionEnumeration E>
    SettingDefinition<E> optionSetting(const char* key, E fallback,
                                 OptionPresence presence = OptionPresence::required,
                                 Announce<E> announce = {}) {
        return {readOption(key, fallback, presence), [this, key, announce](const E& value) {
                    defaults_.setInteger(rawValue(value), key);
                    if (announce) announce(value);
                }};
    }

    static bool isUsableNumber(const Value& v);

  private:
    UserDefaults& defaults_;
    Dictionary registered_;
};

}  // namespace tickora
