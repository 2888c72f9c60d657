// One rhythm line of a preset: time signature, note groups, sticking and accent lists,
// sound slots, volumes and the line's playing options.
// This file holds the stored attributes and relationships; behaviour lives beside them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/TickoraManagedObject.h"

namespace tickora {

class Preset;

class Metronome : public TickoraEntity<Metronome> {
  public:
    static constexpr const char* kEntityName = "Metronome";

    const Value& timeSignatureTop() const { return valueForKey("timeSignatureTop"); }
    void setTimeSignatureTop(Value value) { setValueForKey("timeSignatureTop", std::move(value)); }
    std::int16_t timeSignatureTopValue() const {
        return static_cast<std::int16_t>(integerForKey("timeSignatureTop"));
    }
    void setTimeSignatureTopValue(std::int16_t value) { setValueForKey("timeSignatureTop", value); }
    const Value& timeSignatureBottom() const { return valueForKey("timeSignatureBottom"); }
    void setTimeSignatureBottom(Value value) { setValueForKey("timeSignatureBottom", std::move(value)); }
    std::int16_t timeSignatureBottomValue() const {
        return static_cast<std::int16_t>(integerForKey("timeSignatureBottom"));
    }
    void setTimeSignatureBottomValue(std::int16_t value) { setValueForKey("timeSignatureBottom", value); }
    const Value& rateList() const { return valueForKey("rateList"); }
    void setRateList(Value value) { setValueForKey("rateList", std::move(value)); }
    const Value& rateListNoteRates() const { return valueForKey("rateListNoteRates"); }
    void setRateListNoteRates(Value value) { setValueForKey("rateListNoteRates", std::move(value)); }
    const Value& numberOf16thsInPattern() const { return valueForKey("numberOf16thsInPattern"); }
    void setNumberOf16thsInPattern(Value value) {
        setValueForKey("numberOf16thsInPattern", std::move(value));
    }
    std::int16_t numberOf16thsInPatternValue() const {
        return static_cast<std::int16_t>(integerForKey("numberOf16thsInPattern"));
    }
    void setNumberOf16thsInPatternValue(std::int16_t value) {
        setValueForKey("numberOf16thsInPattern", value);
    }
    const Value& numberOfBars() const { return valueForKey("numberOfBars"); }
    void setNumberOfBars(Value value) { setValueForKey("numberOfBars", std::move(value)); }
    float numberOfBarsValue() const { return static_cast<float>(doubleForKey("numberOfBars")); }
    void setNumberOfBarsValue(float value) { setValueForKey("numberOfBars", value); }
    const Value& lengthInSecondsOfPattern() const { return valueForKey("lengthInSecondsOfPattern"); }
    void setLengthInSecondsOfPattern(Value value) {
        setValueForKey("lengthInSecondsOfPattern", std::move(value));
    }
    float lengthInSecondsOfPatternValue() const {
        return static_cast<float>(doubleForKey("lengthInSecondsOfPattern"));
    }
    void setLengthInSecondsOfPatternValue(float value) { setValueForKey("lengthInSecondsOfPattern", value); }
    const Value& customRudimentA() const { return valueForKey("customRudimentA"); }
    void setCustomRudimentA(Value value) { setValueForKey("customRudimentA", std::move(value)); }
    const Value& customRudimentB() const { return valueForKey("customRudimentB"); }
    void setCustomRudimentB(Value value) { setValueForKey("customRudimentB", std::move(value)); }
    const Value& customAccents() const { return valueForKey("customAccents"); }
    void setCustomAccents(Value value) { setValueForKey("customAccents", std::move(value)); }
    const Value& sounds() const { return valueForKey("sounds"); }
    void setSounds(Value value) { setValueForKey("sounds", std::move(value)); }
    const Value& accentVolumeLevel() const { return valueForKey("accentVolumeLevel"); }
    void setAccentVolumeLevel(Value value) { setValueForKey("accentVolumeLevel", std::move(value)); }
    std::int16_t accentVolumeLevelValue() const {
        return static_cast<std::int16_t>(integerForKey("accentVolumeLevel"));
    }
    void setAccentVolumeLevelValue(std::int16_t value) { setValueForKey("accentVolumeLevel", value); }
    const Value& countMainVolumeLevel() const { return valueForKey("countMainVolumeLevel"); }
    void setCountMainVolumeLevel(Value value) { setValueForKey("countMainVolumeLevel", std::move(value)); }
    std::int16_t countMainVolumeLevelValue() const {
        return static_cast<std::int16_t>(integerForKey("countMainVolumeLevel"));
    }
    void setCountMainVolumeLevelValue(std::int16_t value) { setValueForKey("countMainVolumeLevel", value); }
    const Value& countMainVolumeLevelB() const { return valueForKey("countMainVolumeLevelB"); }
    void setCountMainVolumeLevelB(Value value) { setValueForKey("countMainVolumeLevelB", std::move(value)); }
    std::int16_t countMainVolumeLevelBValue() const {
        return static_cast<std::int16_t>(integerForKey("countMainVolumeLevelB"));
    }
    void setCountMainVolumeLevelBValue(std::int16_t value) { setValueForKey("countMainVolumeLevelB", value); }
    const Value& countMainPanA() const { return valueForKey("countMainPanA"); }
    void setCountMainPanA(Value value) { setValueForKey("countMainPanA", std::move(value)); }
    std::int16_t countMainPanAValue() const {
        return static_cast<std::int16_t>(integerForKey("countMainPanA"));
    }
    void setCountMainPanAValue(std::int16_t value) { setValueForKey("countMainPanA", value); }
    const Value& countMainPanB() const { return valueForKey("countMainPanB"); }
    void setCountMainPanB(Value value) { setValueForKey("countMainPanB", std::move(value)); }
    std::int16_t countMainPanBValue() const {
        return static_cast<std::int16_t>(integerForKey("countMainPanB"));
    }
    void setCountMainPanBValue(std::int16_t value) { setValueForKey("countMainPanB", value); }
    const Value& accentResetType() const { return valueForKey("accentResetType"); }
    void setAccentResetType(Value value) { setValueForKey("accentResetType", std::move(value)); }
    std::int16_t accentResetTypeValue() const {
        return static_cast<std::int16_t>(integerForKey("accentResetType"));
    }
    void setAccentResetTypeValue(std::int16_t value) { setValueForKey("accentResetType", value); }
    const Value& rudimentResetType() const { return valueForKey("rudimentResetType"); }
    void setRudimentResetType(Value value) { setValueForKey("rudimentResetType", std::move(value)); }
    std::int16_t rudimentResetTypeValue() const {
        return static_cast<std::int16_t>(integerForKey("rudimentResetType"));
    }
    void setRudimentResetTypeValue(std::int16_t value) { setValueForKey("rudimentResetType", value); }
    const Value& detachedAccents() const { return valueForKey("detachedAccents"); }
    void setDetachedAccents(Value value) { setValueForKey("detachedAccents", std::move(value)); }
    std::int16_t detachedAccentsValue() const {
        return static_cast<std::int16_t>(integerForKey("detachedAccents"));
    }
    void setDetachedAccentsValue(std::int16_t value) { setValueForKey("detachedAccents", value); }
    const Value& autoCountingOnLine() const { return valueForKey("autoCountingOnLine"); }
    void setAutoCountingOnLine(Value value) { setValueForKey("autoCountingOnLine", std::move(value)); }
    std::int16_t autoCountingOnLineValue() const {
        return static_cast<std::int16_t>(integerForKey("autoCountingOnLine"));
    }
    void setAutoCountingOnLineValue(std::int16_t value) { setValueForKey("autoCountingOnLine", value); }
    const Value& containsAccentsDiddlesTiesEtc() const {
        return valueForKey("containsAccentsDiddlesTiesEtc");
    }
    void setContainsAccentsDiddlesTiesEtc(Value value) {
        setValueForKey("containsAccentsDiddlesTiesEtc", std::move(value));
    }
    std::int16_t containsAccentsDiddlesTiesEtcValue() const {
        return static_cast<std::int16_t>(integerForKey("containsAccentsDiddlesTiesEtc"));
    }
    void setContainsAccentsDiddlesTiesEtcValue(std::int16_t value) {
        setValueForKey("containsAccentsDiddlesTiesEtc", value);
    }
    const Value& useKonnakolDrum() const { return valueForKey("useKonnakolDrum"); }
    void setUseKonnakolDrum(Value value) { setValueForKey("useKonnakolDrum", std::move(value)); }
    std::int16_t useKonnakolDrumValue() const {
        return static_cast<std::int16_t>(integerForKey("useKonnakolDrum"));
    }
    void setUseKonnakolDrumValue(std::int16_t value) { setValueForKey("useKonnakolDrum", value); }
    const Value& swingType() const { return valueForKey("swingType"); }
    void setSwingType(Value value) { setValueForKey("swingType", std::move(value)); }
    std::int16_t swingTypeValue() const { return static_cast<std::int16_t>(integerForKey("swingType")); }
    void setSwingTypeValue(std::int16_t value) { setValueForKey("swingType", value); }
    const Value& swingValue() const { return valueForKey("swingValue"); }
    void setSwingValue(Value value) { setValueForKey("swingValue", std::move(value)); }
    float swingValueValue() const { return static_cast<float>(doubleForKey("swingValue")); }
    void setSwingValueValue(float value) { setValueForKey("swingValue", value); }
    const Value& muteProbability() const { return valueForKey("muteProbability"); }
    void setMuteProbability(Value value) { setValueForKey("muteProbability", std::move(value)); }
    std::int16_t muteProbabilityValue() const {
        return static_cast<std::int16_t>(integerForKey("muteProbability"));
    }
    void setMuteProbabilityValue(std::int16_t value) { setValueForKey("muteProbability", value); }
    const Value& randomType() const { return valueForKey("randomType"); }
    void setRandomType(Value value) { setValueForKey("randomType", std::move(value)); }
    std::int16_t randomTypeValue() const { return static_cast<std::int16_t>(integerForKey("randomType")); }
    void setRandomTypeValue(std::int16_t value) { setValueForKey("randomType", value); }
    std::shared_ptr<Preset> preset() const;
    void setPreset(const std::shared_ptr<Preset>& value);
};

}  // namespace tickora
