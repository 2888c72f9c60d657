// One logged stretch of playing on a preset, with the names it had at the time.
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

class PracticeEvent : public TickoraEntity<PracticeEvent> {
  public:
    static constexpr const char* kEntityName = "PracticeEvent";

    std::optional<Date> timeStamp() const { return dateForKey("timeStamp"); }
    void setTimeStamp(std::optional<Date> value) { setOptionalDate("timeStamp", value); }
    std::optional<Date> timeStampEnd() const { return dateForKey("timeStampEnd"); }
    void setTimeStampEnd(std::optional<Date> value) { setOptionalDate("timeStampEnd", value); }
    const Value& seconds() const { return valueForKey("seconds"); }
    void setSeconds(Value value) { setValueForKey("seconds", std::move(value)); }
    std::int32_t secondsValue() const { return static_cast<std::int32_t>(integerForKey("seconds")); }
    void setSecondsValue(std::int32_t value) { setValueForKey("seconds", value); }
    const Value& bpm() const { return valueForKey("bpm"); }
    void setBpm(Value value) { setValueForKey("bpm", std::move(value)); }
    std::int16_t bpmValue() const { return static_cast<std::int16_t>(integerForKey("bpm")); }
    void setBpmValue(std::int16_t value) { setValueForKey("bpm", value); }
    const Value& star() const { return valueForKey("star"); }
    void setStar(Value value) { setValueForKey("star", std::move(value)); }
    std::int16_t starValue() const { return static_cast<std::int16_t>(integerForKey("star")); }
    void setStarValue(std::int16_t value) { setValueForKey("star", value); }
    std::string note() const { return stringForKey("note"); }
    void setNote(std::string value) { setValueForKey("note", std::move(value)); }
    std::string presetName() const { return stringForKey("presetName"); }
    void setPresetName(std::string value) { setValueForKey("presetName", std::move(value)); }
    std::string setlistName() const { return stringForKey("setlistName"); }
    void setSetlistName(std::string value) { setValueForKey("setlistName", std::move(value)); }
    std::string dateCreatedSectionTitle() const { return stringForKey("dateCreatedSectionTitle"); }
    void setDateCreatedSectionTitle(std::string value) {
        setValueForKey("dateCreatedSectionTitle", std::move(value));
    }
    std::shared_ptr<Preset> preset() const;
    void setPreset(const std::shared_ptr<Preset>& value);
};

}  // namespace tickora
