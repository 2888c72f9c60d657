// One row of a playlist: an item with its own preset copy and overrides, or a structural
// row (header, repeat marker, alternate ending, link).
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
class Setlist;

class SetlistSong : public TickoraEntity<SetlistSong> {
  public:
    static constexpr const char* kEntityName = "SetlistSong";

    const Value& isSectionItemOfType() const { return valueForKey("isSectionItemOfType"); }
    void setIsSectionItemOfType(Value value) { setValueForKey("isSectionItemOfType", std::move(value)); }
    std::uint16_t isSectionItemOfTypeValue() const {
        return static_cast<std::uint16_t>(integerForKey("isSectionItemOfType"));
    }
    void setIsSectionItemOfTypeValue(std::uint16_t value) { setValueForKey("isSectionItemOfType", value); }
    const Value& overrideTempo() const { return valueForKey("overrideTempo"); }
    void setOverrideTempo(Value value) { setValueForKey("overrideTempo", std::move(value)); }
    std::uint16_t overrideTempoValue() const {
        return static_cast<std::uint16_t>(integerForKey("overrideTempo"));
    }
    void setOverrideTempoValue(std::uint16_t value) { setValueForKey("overrideTempo", value); }
    const Value& overrideTempoEnabled() const { return valueForKey("overrideTempoEnabled"); }
    void setOverrideTempoEnabled(Value value) { setValueForKey("overrideTempoEnabled", std::move(value)); }
    bool overrideTempoEnabledValue() const { return boolForKey("overrideTempoEnabled"); }
    void setOverrideTempoEnabledValue(bool value) { setValueForKey("overrideTempoEnabled", value); }
    const Value& overrideRepeats() const { return valueForKey("overrideRepeats"); }
    void setOverrideRepeats(Value value) { setValueForKey("overrideRepeats", std::move(value)); }
    std::uint16_t overrideRepeatsValue() const {
        return static_cast<std::uint16_t>(integerForKey("overrideRepeats"));
    }
    void setOverrideRepeatsValue(std::uint16_t value) { setValueForKey("overrideRepeats", value); }
    const Value& overrideRepeatsEnabled() const { return valueForKey("overrideRepeatsEnabled"); }
    void setOverrideRepeatsEnabled(Value value) {
        setValueForKey("overrideRepeatsEnabled", std::move(value));
    }
    bool overrideRepeatsEnabledValue() const { return boolForKey("overrideRepeatsEnabled"); }
    void setOverrideRepeatsEnabledValue(bool value) { setValueForKey("overrideRepeatsEnabled", value); }
    const Value& overrideTimer() const { return valueForKey("overrideTimer"); }
    void setOverrideTimer(Value value) { setValueForKey("overrideTimer", std::move(value)); }
    std::int16_t overrideTimerValue() const {
        return static_cast<std::int16_t>(integerForKey("overrideTimer"));
    }
    void setOverrideTimerValue(std::int16_t value) { setValueForKey("overrideTimer", value); }
    const Value& overrideTimerEnabled() const { return valueForKey("overrideTimerEnabled"); }
    void setOverrideTimerEnabled(Value value) { setValueForKey("overrideTimerEnabled", std::move(value)); }
    bool overrideTimerEnabledValue() const { return boolForKey("overrideTimerEnabled"); }
    void setOverrideTimerEnabledValue(bool value) { setValueForKey("overrideTimerEnabled", value); }
    std::string notes() const { return stringForKey("notes"); }
    void setNotes(std::string value) { setValueForKey("notes", std::move(value)); }
    const Value& overrideNotesEnabled() const { return valueForKey("overrideNotesEnabled"); }
    void setOverrideNotesEnabled(Value value) { setValueForKey("overrideNotesEnabled", std::move(value)); }
    bool overrideNotesEnabledValue() const { return boolForKey("overrideNotesEnabled"); }
    void setOverrideNotesEnabledValue(bool value) { setValueForKey("overrideNotesEnabled", value); }
    std::string calculatedAppropriateNote() const { return stringForKey("calculatedAppropriateNote"); }
    void setCalculatedAppropriateNote(std::string value) {
        setValueForKey("calculatedAppropriateNote", std::move(value));
    }
    const Value& calculatedAppropriateNoteType() const {
        return valueForKey("calculatedAppropriateNoteType");
    }
    void setCalculatedAppropriateNoteType(Value value) {
        setValueForKey("calculatedAppropriateNoteType", std::move(value));
    }
    std::uint16_t calculatedAppropriateNoteTypeValue() const {
        return static_cast<std::uint16_t>(integerForKey("calculatedAppropriateNoteType"));
    }
    void setCalculatedAppropriateNoteTypeValue(std::uint16_t value) {
        setValueForKey("calculatedAppropriateNoteType", value);
    }
    const Value& calculatedSectionLength() const { return valueForKey("calculatedSectionLength"); }
    void setCalculatedSectionLength(Value value) {
        setValueForKey("calculatedSectionLength", std::move(value));
    }
    std::uint16_t calculatedSectionLengthValue() const {
        return static_cast<std::uint16_t>(integerForKey("calculatedSectionLength"));
    }
    void setCalculatedSectionLengthValue(std::uint16_t value) {
        setValueForKey("calculatedSectionLength", value);
    }
    std::shared_ptr<Preset> preset() const;
    void setPreset(const std::shared_ptr<Preset>& value);
    std::shared_ptr<Preset> originalPreset() const;
    void setOriginalPreset(const std::shared_ptr<Preset>& value);
    std::shared_ptr<Setlist> setlist() const;
    void setSetlist(const std::shared_ptr<Setlist>& value);
};

}  // namespace tickora
