// Settings a preset gained after its attributes were fixed: one dictionary, kept
// as JSON text in onlineDescription so that it travels unchanged through copies,
// library files and imports. Parsed once per object and cached; every write
// replaces the whole text.
#include <algorithm>

#include "platform/DevLog.h"
#include "preferences/MoreOptionEnumerations.h"
#include "store/ExtraPropertiesJson.h"
#include "store/Preset.h"

namespace tickora {

// The cache is keyed on the exact text it was parsed from and compared on every call, so parsing
// happens only when onlineDescription differs. The returned reference points into the cache, and
// its contents change at the next reload or write.
const Dictionary& Preset::dictionaryOfExtraProperties() const {
    const std::string text = onlineDescription();
    // The text can also change under the cache: by a merge of another context's
    // save, or by an attribute copy. Such a change is read afresh.
    if (dictionaryOfExtraPropertiesTransient_ && dictionaryOfExtraPropertiesTransient_->sourceText == text)
        return dictionaryOfExtraPropertiesTransient_->dictionary;
    ExtraPropertiesCache cache;
    cache.sourceText = text;
    // Empty text gives an empty dictionary without parsing.
    if (!text.empty()) {
        Result<Dictionary> parsed = extraPropertiesFromJSON(text);
        if (parsed) {
            cache.dictionary = std::move(*parsed);
        } else {
            DevLog::write("!!!Error parsing JSON: " + parsed.error().localizedDescription);
            // The dictionary stays empty, and the text is kept so a later write can preserve it.
            cache.unreadableText = text;
        }
    }
    dictionaryOfExtraPropertiesTransient_ = std::move(cache);
    return dictionaryOfExtraPropertiesTransient_->dictionary;
}

void Preset::updateDictionaryOfExtraPropertiesTo(const std::optional<Dictionary>& dictionary) {
    // Nothing is stored, and the cache is left as it was.
    if (!dictionary) {
        DevLog::write("dictionary was invalid");
        return;
    }
    Dictionary toStore = *dictionary;
    // Unreadable text is kept inside the new dictionary rather than overwritten.
    dictionaryOfExtraProperties();
    if (const auto& unreadable = dictionaryOfExtraPropertiesTransient_->unreadableText)
        toStore.emplace(presetKey_unreadableExtraProperties, *unreadable);
    const std::optional<std::string> text = extraPropertiesJSONString(toStore);
    // Serialization failure also stores nothing. The old text and cache stay.
    if (!text) {
        DevLog::write("dictionary was invalid");
        return;
    }
    setOnlineDescription(*text);
    // Caches the text just written, so the next read matches sourceText and skips parsing.
    dictionaryOfExtraPropertiesTransient_ = ExtraPropertiesCache{std::move(toStore), *text, std::nullopt};
}

// Works on a copy of the whole dictionary and rewrites the whole text. A null value deletes the
// key, so passing Value() is how setters remove a setting.
void Preset::updateDictOfExtraPropertiesValue(Value value, const std::string& key) {
    Dictionary updated = dictionaryOfExtraProperties();
    if (value.isNull())
        updated.erase(key);
    else
        updated[key] = std::move(value);
    updateDictionaryOfExtraPropertiesTo(updated);
}

void Preset::forceReloadOfDictionaryOfExtraProperties() {
    // The next read reparses even if the text is unchanged.
    dictionaryOfExtraPropertiesTransient_.reset();
}

void Preset::extraInfoSetString(const std::optional<std::string>& text, const std::string& key) {
    // Both an absent string and an empty one remove the key.
    updateDictOfExtraPropertiesValue(text && !text->empty() ? Value(*text) : Value(), key);
}

namespace {

const Value& extra(const Preset& preset, const char* key) {
    const Dictionary& dict = preset.dictionaryOfExtraProperties();
    const auto it = dict.find(key);
    return it == dict.end() ? Value::null() : it->second;
}

std::optional<std::string> extraString(const Preset& preset, const char* key) {
    const Value& v = extra(preset, key);
    // A value of another type gives nullopt rather than being converted.
    if (const std::string* s = v.asString()) return *s;
    return std::nullopt;
}

std::optional<Array> extraArray(const Preset& preset, const char* key) {
    const Value& v = extra(preset, key);
    if (const Array* a = v.asArray()) return *a;
    return std::nullopt;
}

}  // namespace

std::int64_t Preset::tempoMultiplierType() const {
    return extra(*this, preset_tempo_multiplier).toInt();
}
void Preset::updateTempoMultiplierToType(std::int64_t type) {
    updateDictOfExtraPropertiesValue(type, preset_tempo_multiplier);
}

std::optional<Array> Preset::customMultiplierComponents() const {
    return extraArray(*this, preset_tempo_multiplier_custom_values);
}
void Preset::updateCustomMultiplierComponentsTo(const std::optional<Array>& components) {
    // An absent or empty array removes the key.
    updateDictOfExtraPropertiesValue(components && !components->empty() ? Value(*components) : Value(),
                                     preset_tempo_multiplier_custom_values);
}

// The delay comes from a preset's extra properties, which library files carry
// as they are: what the engine is given stays in the delay fader's range (a
// percentage of the delay unit) and among the three units, sixteenths to
// quarters; any other unit reads as sixteenths.
constexpr std::int64_t kMaximumDelayPercent = 100;

std::int64_t Preset::delayAmountType() const {
    const std::int64_t type = extra(*this, preset_delayAmountType).toInt();
    // The range test treats the units as the integers from sixteenthNotes to quarterNotes
    // inclusive. It relies on those enumerators being consecutive and in that order.
    const auto first = static_cast<std::int64_t>(DivisionType::sixteenthNotes);
    return type >= first && type <= static_cast<std::int64_t>(DivisionType::quarterNotes) ? type : first;
}
void Preset::updateDelayAmountToType(std::int64_t type) {
    // Stored as given. The fallback to sixteenths happens only when reading.
    updateDictOfExtraPropertiesValue(type, preset_delayAmountType);
}

std::int64_t Preset::delayForMet(std::int64_t met) const {
    return std::clamp<std::int64_t>(extra(*this, met == 0 ? presetKey_delayMet0 : presetKey_delayMet1).toInt(), 0,
                                    kMaximumDelayPercent);
}
void Preset::updateDelayForMet(std::int64_t met, std::int64_t percent) {
    // Stored unclamped. delayForMet applies the range when reading.
    updateDictOfExtraPropertiesValue(percent, met == 0 ? presetKey_delayMet0 : presetKey_delayMet1);
}

bool Preset::delayLink() const {
    return extra(*this, presetKey_delayLink).toBool();
}
void Preset::delayLinkIsOn(bool on) {
    updateDictOfExtraPropertiesValue(on, presetKey_delayLink);
}

bool Preset::swingLink() const {
    return extra(*this, presetKey_swingLink).toBool();
}
void Preset::swingLinkIsOn(bool on) {
    updateDictOfExtraPropertiesValue(on, presetKey_swingLink);
}

bool Preset::strokeGuideIsOn() const {
    return extra(*this, presetKey_strokeGuideState).toBool();
}
void Preset::turnStrokeGuideOn(bool on) {
    updateDictOfExtraPropertiesValue(on, presetKey_strokeGuideState);
}

std::optional<std::string> Preset::extraInfoWebsiteURL() const {
    return extraString(*this, presetKey_MoreInfoURL);
}
void Preset::updateExtraInfoWebsiteURLto(const std::optional<std::string>& url) {
    extraInfoSetString(url, presetKey_MoreInfoURL);
}

std::optional<std::string> Preset::extraInfoYouTubeCode() const {
    return extraString(*this, presetKey_MoreInfoYouTubeCode);
}
void Preset::updateExtraInfoYoutubeCodeto(const std::optional<std::string>& code) {
    extraInfoSetString(code, presetKey_MoreInfoYouTubeCode);
}

std::optional<std::string> Preset::extraInfoISRC() const {
    return extraString(*this, presetKey_ISRC);
}
void Preset::updateExtraInfoISRCto(const std::optional<std::string>& isrc) {
    extraInfoSetString(isrc, presetKey_ISRC);
}

std::optional<std::string> Preset::extraInfoAppleMusicID() const {
    return extraString(*this, presetKey_AppleID);
}
void Preset::updateExtraInfoAppleMusicIDto(const std::optional<std::string>& id) {
    extraInfoSetString(id, presetKey_AppleID);
}

std::optional<std::string> Preset::extraInfoSpotifyID() const {
    return extraString(*this, presetKey_SpotifyID);
}
void Preset::updateExtraInfoSpotifyIDto(const std::optional<std::string>& id) {
    extraInfoSetString(id, presetKey_SpotifyID);
}

std::int64_t Preset::cueSoundIndex() const {
    return extra(*this, presetKey_cueSoundIndex).toInt();
}
void Preset::updateCueSoundIndexTo(std::int64_t index) {
    updateDictOfExtraPropertiesValue(index, presetKey_cueSoundIndex);
}

std::optional<std::string> Preset::cueText() const {
    return extraString(*this, presetKey_cueText);
}
void Preset::updateCueTextTo(const std::optional<std::string>& text) {
    // Unlike extraInfoSetString, an empty string is stored. Only nullopt removes the key.
    updateDictOfExtraPropertiesValue(text ? Value(*text) : Value(), presetKey_cueText);
}

std::int64_t Preset::autoAdvanceActionWhenReached() const {
    return extra(*this, preset_autoAdvStopPlaying).toInt();
}
void Preset::updateAutoAdvanceActionWhenReached(std::int64_t action) {
    updateDictOfExtraPropertiesValue(action, preset_autoAdvStopPlaying);
}

std::int64_t Preset::countDownAlarmState() const {
    return extra(*this, preset_countDownAlarmState).toInt();
}
void Preset::updateCountDownAlarmStateTo(std::int64_t state) {
    updateDictOfExtraPropertiesValue(state, preset_countDownAlarmState);
}

std::int64_t Preset::countDownAlarmSoundIndex() const {
    return extra(*this, presetKey_CountDownTimerAlarmSound).toInt();
}
void Preset::setCountDownAlarmSoundIndex(std::int64_t index) {
    updateDictOfExtraPropertiesValue(index, presetKey_CountDownTimerAlarmSound);
}

float Preset::eyeNotesSmallFontSize() const {
    return static_cast<float>(extra(*this, presetKey_setlistSongSmallEyeFontSize).toDouble());
}
void Preset::updateEyeNotesSmallFontSize(float size) {
    updateDictOfExtraPropertiesValue(size, presetKey_setlistSongSmallEyeFontSize);
}

float Preset::eyeNotesLargeFontSize() const {
    return static_cast<float>(extra(*this, presetKey_setlistSongLargeEyeFontSize).toDouble());
}
void Preset::updateEyeNotesLargeFontSize(float size) {
    updateDictOfExtraPropertiesValue(size, presetKey_setlistSongLargeEyeFontSize);
}

bool Preset::hideInPDF() const {
    return extra(*this, preset_hideInPDF).toBool();
}
void Preset::updateHideInPDF(bool hide) {
    updateDictOfExtraPropertiesValue(hide, preset_hideInPDF);
}

std::optional<Dictionary> Preset::shuffleLockDict() const {
    const Value& v = extra(*this, presetKey_shuffleLockValues);
    // A value that is not a dictionary gives nullopt.
    if (const Dictionary* d = v.asDictionary()) return *d;
    return std::nullopt;
}
void Preset::updateShuffleLockToDict(const Dictionary& locks) {
    // An empty dictionary removes the key.
    updateDictOfExtraPropertiesValue(locks.empty() ? Value() : Value(locks), presetKey_shuffleLockValues);
}

Array Preset::konnakolChains() const {
    // A missing or non-array value reads as an empty array.
    return extraArray(*this, presetKey_KonnakolChains).value_or(Array{});
}
void Preset::setKonnakolChains(const std::optional<Array>& chains) {
    // nullopt leaves the stored chains untouched. Clearing them takes an empty array, which is
    // stored as it is.
    if (chains) updateDictOfExtraPropertiesValue(*chains, presetKey_KonnakolChains);
}

}  // namespace tickora
