// Per-preset settings of the countdown alarm, the display zoom of each line, the
// musical scale of each line and the polyrhythm generator, all kept in the
// preset's extra properties.
#include "platform/data/UserDefaults.h"
#include "preferences/PreferenceKeys.h"
#include "store/Preset.h"

namespace tickora {

namespace {

// countDownAlarmIsOn reads 0 as "follow the app preference" and 2 as on. Any other stored value
// reads as off.
constexpr std::int64_t kAlarmFollowsSetting = 0;
constexpr std::int64_t kAlarmOn = 2;

const char* zoomKey(std::int64_t met) {
    return met == 0 ? presetKey_zoomDictMet0 : presetKey_zoomDictMet1;
}

// Layout states become decimal string keys, so state 3 is stored under "3".
std::string layoutKey(std::int64_t layoutState) {
    return std::to_string(layoutState);
}

// Returns a copy. A missing key, or a value that is not a dictionary, gives nullopt.
std::optional<Dictionary> dictionaryIn(const Preset& preset, const char* key) {
    const Dictionary& extras = preset.dictionaryOfExtraProperties();
    const auto it = extras.find(key);
    if (it == extras.end() || !it->second.asDictionary()) return std::nullopt;
    return *it->second.asDictionary();
}

std::optional<Array> scaleOfLine(const Preset& preset, std::size_t line) {
    const Dictionary& extras = preset.dictionaryOfExtraProperties();
    const auto it = extras.find(presetKey_scales);
    if (it == extras.end()) return std::nullopt;
    // Gives a value only when the entry at this position is an array.
    if (const Array* scale = it->second.at(line).asArray()) return *scale;
    return std::nullopt;
}

}  // namespace

bool Preset::countDownAlarmIsOn() const {
    const std::int64_t state = countDownAlarmState();
    // The preference must equal exactly 1. Any other integer means off.
    if (state == kAlarmFollowsSetting)
        return UserDefaults::standardUserDefaults().integerForKey(kPrefKey_countDownAlarm) == 1;
    return state == kAlarmOn;
}

// Read-modify-write of the line's whole zoom dictionary, so other layout states are kept. Example:
// {"1": 1.5} plus state 2 at 2.0 gives {"1": 1.5, "2": 2.0}.
void Preset::updatezoomForMet(std::int64_t met, std::int64_t layoutState, float value) {
    Dictionary zooms = allZoomStatesForMet(met).value_or(Dictionary{});
    zooms[layoutKey(layoutState)] = Value(value);
    updateDictOfExtraPropertiesValue(Value(std::move(zooms)), zoomKey(met));
}

// Returns 0 both for a stored 0 and for no stored zoom. Callers cannot tell the two apart.
float Preset::zoomForMet(std::int64_t met, std::int64_t layoutState) const {
    const std::optional<Dictionary> zooms = allZoomStatesForMet(met);
    if (!zooms) return 0;
    const auto it = zooms->find(layoutKey(layoutState));
    return it == zooms->end() ? 0 : static_cast<float>(it->second.toDouble());
}

std::optional<Dictionary> Preset::allZoomStatesForMet(std::int64_t met) const {
    return dictionaryIn(*this, zoomKey(met));
}

// nullopt stores an empty dictionary. The key is kept, not removed.
void Preset::setAllZoomStatesForMet(std::int64_t met, const std::optional<Dictionary>& zoomDict) {
    updateDictOfExtraPropertiesValue(Value(zoomDict.value_or(Dictionary{})), zoomKey(met));
}

// Replaces the target's whole dictionary. If the source has none, the target becomes empty.
void Preset::mirrorZoomFromMet(std::int64_t fromMet, std::int64_t toMet) {
    setAllZoomStatesForMet(toMet, allZoomStatesForMet(fromMet));
}

std::optional<Array> Preset::met0Scale() const {
    return scaleOfLine(*this, 0);
}

std::optional<Array> Preset::met1Scale() const {
    return scaleOfLine(*this, 1);
}

void Preset::setMet0Scale(const Array& scale) {
    const Value v(scale);
    // Only the first two elements are read: the key index, then the scale index.
    setScaleForMet(0, v.at(0).toInt(), v.at(1).toInt());
}

void Preset::setMet1Scale(const Array& scale) {
    const Value v(scale);
    setScaleForMet(1, v.at(0).toInt(), v.at(1).toInt());
}

void Preset::setScaleForMet(std::int64_t met, std::int64_t keyIndex, std::int64_t scaleIndex) {
    Array scales{Array{0, 0}, Array{0, 0}};
    const Dictionary& extras = dictionaryOfExtraProperties();
    if (const auto it = extras.find(presetKey_scales); it != extras.end()) {
        if (const Array* stored = it->second.asArray(); stored && stored->size() >= 2) scales = *stored;
    }
    scales[met == 0 ? 0 : 1] = Value(Array{keyIndex, scaleIndex});
    updateDictOfExtraPropertiesValue(Value(std::move(scales)), presetKey_scales);
}

std::optional<Dictionary> Preset::polyrhythmDict() const {
    // Reloads whenever nothing is cached or the cached value is absent. Only a non-empty
    // dictionary is served from the cache, and an absent one is looked up again on each call.
    if (!cachedPolyrhythmDict_ || !*cachedPolyrhythmDict_) {
        std::optional<Dictionary> stored = dictionaryIn(*this, presetKey_polyrhythmValues);
        if (stored && stored->empty()) stored.reset();
        cachedPolyrhythmDict_ = stored;
    }
    return *cachedPolyrhythmDict_;
}

void Preset::updatePolyrhythmSettingsToDict(const Dictionary& settings) {
    updateDictOfExtraPropertiesValue(settings.empty() ? Value() : Value(settings),
                                     presetKey_polyrhythmValues);
    // Keeps the cache matching what was just written. Empty settings remove the key and cache
    // absence.
    cachedPolyrhythmDict_ = settings.empty() ? std::nullopt : std::optional<Dictionary>(settings);
}

std::optional<PolyRhythmStoredSettings> Preset::polyrhythmSettings() const {
    const std::optional<Dictionary> stored = polyrhythmDict();
    if (!stored) return std::nullopt;
    return PolyRhythmStoredSettings(*stored);
}

bool Preset::is3WayPolyrhythm() const {
    const auto settings = polyrhythmSettings();
    // Needs stored settings, a custom time signature and a top number above 1.
    return settings && settings->customTimeSig() && settings->timesigTop > 1;
}

}  // namespace tickora
