// One day's progress of one practice goal, or the day's summary.
// This file holds the stored attributes and relationships; behaviour lives beside them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/TickoraManagedObject.h"

namespace tickora {

class GoalRecord : public TickoraEntity<GoalRecord> {
  public:
    static constexpr const char* kEntityName = "GoalRecord";

    std::string uid() const { return stringForKey("uid"); }
    void setUid(std::string value) { setValueForKey("uid", std::move(value)); }
    std::optional<Date> timestamp() const { return dateForKey("timestamp"); }
    void setTimestamp(std::optional<Date> value) { setOptionalDate("timestamp", value); }
    std::string dateCreatedSectionTitle() const { return stringForKey("dateCreatedSectionTitle"); }
    void setDateCreatedSectionTitle(std::string value) {
        setValueForKey("dateCreatedSectionTitle", std::move(value));
    }
    std::string ownerName() const { return stringForKey("ownerName"); }
    void setOwnerName(std::string value) { setValueForKey("ownerName", std::move(value)); }
    const Value& ownerType() const { return valueForKey("ownerType"); }
    void setOwnerType(Value value) { setValueForKey("ownerType", std::move(value)); }
    std::uint32_t ownerTypeValue() const { return static_cast<std::uint32_t>(integerForKey("ownerType")); }
    void setOwnerTypeValue(std::uint32_t value) { setValueForKey("ownerType", value); }
    std::optional<Date> dateCreatedOfOwner() const { return dateForKey("dateCreatedOfOwner"); }
    void setDateCreatedOfOwner(std::optional<Date> value) { setOptionalDate("dateCreatedOfOwner", value); }
    const Value& numberOfGoals() const { return valueForKey("numberOfGoals"); }
    void setNumberOfGoals(Value value) { setValueForKey("numberOfGoals", std::move(value)); }
    std::int64_t numberOfGoalsValue() const {
        return static_cast<std::int64_t>(integerForKey("numberOfGoals"));
    }
    void setNumberOfGoalsValue(std::int64_t value) { setValueForKey("numberOfGoals", value); }
    const Value& completedGoals() const { return valueForKey("completedGoals"); }
    void setCompletedGoals(Value value) { setValueForKey("completedGoals", std::move(value)); }
    std::int64_t completedGoalsValue() const {
        return static_cast<std::int64_t>(integerForKey("completedGoals"));
    }
    void setCompletedGoalsValue(std::int64_t value) { setValueForKey("completedGoals", value); }
    const Value& dayGoalSecs() const { return valueForKey("dayGoalSecs"); }
    void setDayGoalSecs(Value value) { setValueForKey("dayGoalSecs", std::move(value)); }
    std::int64_t dayGoalSecsValue() const { return static_cast<std::int64_t>(integerForKey("dayGoalSecs")); }
    void setDayGoalSecsValue(std::int64_t value) { setValueForKey("dayGoalSecs", value); }
    const Value& dayGoalFractionComplete() const { return valueForKey("dayGoalFractionComplete"); }
    void setDayGoalFractionComplete(Value value) {
        setValueForKey("dayGoalFractionComplete", std::move(value));
    }
    float dayGoalFractionCompleteValue() const {
        return static_cast<float>(doubleForKey("dayGoalFractionComplete"));
    }
    void setDayGoalFractionCompleteValue(float value) { setValueForKey("dayGoalFractionComplete", value); }
    const Value& targetSecs() const { return valueForKey("targetSecs"); }
    void setTargetSecs(Value value) { setValueForKey("targetSecs", std::move(value)); }
    float targetSecsValue() const { return static_cast<float>(doubleForKey("targetSecs")); }
    void setTargetSecsValue(float value) { setValueForKey("targetSecs", value); }
    const Value& targetFractionComplete() const { return valueForKey("targetFractionComplete"); }
    void setTargetFractionComplete(Value value) {
        setValueForKey("targetFractionComplete", std::move(value));
    }
    float targetFractionCompleteValue() const {
        return static_cast<float>(doubleForKey("targetFractionComplete"));
    }
    void setTargetFractionCompleteValue(float value) { setValueForKey("targetFractionComplete", value); }
    std::string note() const { return stringForKey("note"); }
    void setNote(std::string value) { setValueForKey("note", std::move(value)); }
};

}  // namespace tickora
