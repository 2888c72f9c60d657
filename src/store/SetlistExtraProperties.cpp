// A playlist's settings that have no attribute of their own: one dictionary kept as
// JSON text in onlineDescription, parsed once per object and cached, written back
// whole on every change; and the typed keys the transport and settings screens use.
#include <algorithm>

#include "platform/DevLog.h"
#include "store/ExtraPropertiesJson.h"
#include "store/Setlist.h"

namespace tickora {

namespace {

// Looks the key up in the cached dictionary. When the key is absent, it returns a static empty
// Value, so the reference stays valid after the call returns.
const Value& extra(const Setlist& setlist, const char* key) {
    static const Value none;
    const Dictionary& extras = setlist.dictionaryOfExtraProperties();
    const auto it = extras.find(key);
    return it == extras.end() ? none : it->second;
}

// The six defaults stored on the first read, and the seventh key that may be set.
const std::vector<std::pair<const char*, bool>>& defaultButtonVisibility() {
    // These defaults are written the first time the visibility dictionary is read and found
    // missing. The play-on-top key is accepted by the per-key setter but is never given a default.
    static const std::vector<std::pair<const char*, bool>> defaults{
        {playlistTransportSizeShouldShrink, false},
        {playlistPrevNextButtons, true},
        {playlistTempoButton, true},
        {playlistTweakButtons, true},
        {playlistMuteButton, false},
        {playlistPercentageSlider, false}};
    return defaults;
}

}  // namespace

// The stored text is parsed only on the first call; later calls return the cached dictionary.
// Empty text or text that fails to parse caches an empty dictionary, so a failed parse is logged
// once and not retried. The cache is refreshed only by updateDictionaryOfExtraPropertiesTo.
const Dictionary& Setlist::dictionaryOfExtraProperties() const {
    if (dictionaryOfExtraPropertiesTransient_) return *dictionaryOfExtraPropertiesTransient_;
    const std::string text = onlineDescription();
    if (text.empty()) {
        dictionaryOfExtraPropertiesTransient_ = Dictionary{};
    } else if (auto parsed = extraPropertiesFromJSON(text)) {
        dictionaryOfExtraPropertiesTransient_ = std::move(*parsed);
    } else {
        devlog("!!!Error parsing JSON: %s", parsed.error().localizedDescription.c_str());
        dictionaryOfExtraPropertiesTransient_ = Dictionary{};
    }
    return *dictionaryOfExtraPropertiesTransient_;
}

// Returns the cache without parsing anything; before the first read this is an empty dictionary.
const Dictionary& Setlist::dictionaryOfExtraPropertiesTransient() const {
    static const Dictionary none;
    return dictionaryOfExtraPropertiesTransient_ ? *dictionaryOfExtraPropertiesTransient_ : none;
}

// The dictionary is serialised first. If no dictionary is given or serialising fails, neither the
// cache nor the stored text changes, so the two never disagree.
void Setlist::updateDictionaryOfExtraPropertiesTo(const std::optional<Dictionary>& dictionary) {
    std::optional<std::string> json = dictionary ? extraPropertiesJSONString(*dictionary) : std::nullopt;
    if (!json) {
        DevLog::write("dictionary was invalid");
        return;
    }
    dictionaryOfExtraPropertiesTransient_ = *dictionary;
    setOnlineDescription(std::move(*json));
}

// Each change rewrites the whole JSON text. Setting one key, such as the slider to 80, writes
// every other key again along with it. A null value removes the key.
void Setlist::updateDictOfExtraPropertiesValue(Value value, const std::string& key) {
    Dictionary extras = dictionaryOfExtraProperties();
    if (value.isNull()) {
        extras.erase(key);
    } else {
        extras[key] = std::move(value);
    }
    updateDictionaryOfExtraPropertiesTo(extras);
}

// These getters read straight from the cached dictionary and convert the stored Value to the type
// each setting needs.
bool Setlist::tempoBoundaryIsEnabled() const {
    return extra(*this, tempo_boundary_enabled).toBool();
}
bool Setlist::boundaryCheckWithPercentage() const {
    return extra(*this, tempo_boundary_check_percentage).toBool();
}
std::int64_t Setlist::tempoBoundaryLowerLimit() const {
    return extra(*this, tempo_boundary_lower_limit).toInt();
}
std::int64_t Setlist::tempoBoundaryUpperLimit() const {
    return extra(*this, tempo_boundary_upper_limit).toInt();
}
std::int64_t Setlist::tempoBoundaryActionType() const {
    return extra(*this, tempo_boundary_action).toInt();
}
std::int64_t Setlist::percentageSliderValue() const {
    return extra(*this, setlistKey_PercentageSliderValue).toInt();
}
std::int64_t Setlist::savedItemIndex() const {
    return extra(*this, kDefault_setlistSavedItemIndex).toInt();
}
std::int64_t Setlist::countInReps() const {
    return extra(*this, setlistKey_countInReps).toInt();
}
float Setlist::tempoLockValue() const {
    return static_cast<float>(extra(*this, setlistKey_tempoLockValue).toDouble());
}
float Setlist::transportHeightSlider() const {
    return static_cast<float>(extra(*this, kDefault_playlistControlsHeightSlider).toDouble());
}
float Setlist::tempoLockValueWhenAutoDisabled() const {
    return static_cast<float>(extra(*this, setlistKey_tempoLockValueWhenAutoDisabled).toDouble());
}

// Float values are stored as doubles, and each setter writes the whole dictionary through
// updateDictOfExtraPropertiesValue.
void Setlist::updatePercentageSliderValueTo(std::int64_t value) {
    updateDictOfExtraPropertiesValue(value, setlistKey_PercentageSliderValue);
}
void Setlist::updateSavedItemIndexTo(std::int64_t row) {
    updateDictOfExtraPropertiesValue(row, kDefault_setlistSavedItemIndex);
}
void Setlist::updateCountInRepsTo(std::int64_t reps) {
    updateDictOfExtraPropertiesValue(reps, setlistKey_countInReps);
}
void Setlist::updateTempoLockValueTo(float bpm) {
    updateDictOfExtraPropertiesValue(static_cast<double>(bpm), setlistKey_tempoLockValue);
}
void Setlist::updateTempoLockValueWhenAutoDisabledTo(float bpm) {
    updateDictOfExtraPropertiesValue(static_cast<double>(bpm), setlistKey_tempoLockValueWhenAutoDisabled);
}
void Setlist::updateTransportHeightSliderTo(float value) {
    updateDictOfExtraPropertiesValue(static_cast<double>(value), kDefault_playlistControlsHeightSlider);
}

// Two separate writes, each of which rewrites the JSON text.
void Setlist::turnOffTempoLock() {
    updateTempoLockValueTo(0);
    updateTempoLockValueWhenAutoDisabledTo(0);
}

// Reading this can write: when the key is missing, the defaults are stored into onlineDescription
// first. If the stored entry is not a dictionary, an empty one is returned.
Dictionary Setlist::playlistButtonVisibility() {
    if (!dictionaryOfExtraProperties().count(setlistKey_ButtonVisibilityDictionary)) {
        Dictionary defaults;
        for (const auto& [key, on] : defaultButtonVisibility()) defaults[key] = on;
        updateplaylistButtonVisibility(defaults);
    }
    const Dictionary* visibility = extra(*this, setlistKey_ButtonVisibilityDictionary).asDictionary();
    return visibility ? *visibility : Dictionary{};
}

void Setlist::updateplaylistButtonVisibility(const Dictionary& visibility) {
    updateDictOfExtraPropertiesValue(Value(visibility), setlistKey_ButtonVisibilityDictionary);
}

// Only the six default keys and play-on-top are accepted; any other key is logged and ignored. The
// read below stores the defaults first if none exist yet.
void Setlist::updateplaylistButtonVisibilityForKey(const std::string& key, bool value) {
    const auto& defaults = defaultButtonVisibility();
    const bool known =
        key == kDefault_playlistControlsPlayOnTop ||
        std::any_of(defaults.begin(), defaults.end(), [&](const auto& entry) { return key == entry.first; });
    if (!known) {
        DevLog::write("Invalid key submitted");
        return;
    }
    Dictionary visibility = playlistButtonVisibility();
    visibility[key] = value;
    updateplaylistButtonVisibility(visibility);
}

}  // namespace tickora
