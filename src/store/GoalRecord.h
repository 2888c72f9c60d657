// One day's progress of one practice goal, or the day's summary. A record is
// identified by `uid`: the day's Gregorian "yyyyMMdd" key in the user's time zone
// followed by the owner's creation date in whole seconds after 1970, so a day is
// recorded once per owner. Summaries belong to the owner date -1 s.
// This file holds the stored attributes and the record operations; the day
// summaries live in GoalRecordSummaries.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/GoalProgress.h"
#include "store/TickoraManagedObject.h"

namespace tickora {

// A day's summary counts: goals, goals met, and goals not met.
struct GoalSummaryStats {
    std::int64_t numberOfGoals = 0;
    std::int64_t completedGoals = 0;
    std::int64_t remainingGoals = 0;
    friend bool operator==(const GoalSummaryStats&, const GoalSummaryStats&) = default;
};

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

    // Owner name, type and date of a day's summary.
    static constexpr const char* kSummaryOwnerName = "Summary";
    static constexpr std::uint32_t kSummaryOwnerType = 8;
    static constexpr double kSummaryOwnerSeconds = -1;

    // The identity key of a day and an owner's creation date.
    static std::string uidForDay(Date day, Date ownerDateCreated);
    // Every record up to now, newest first; empty when none or the fetch fails.
    static List recordsUpToNow(ManagedObjectContext& context);
    // The record of that day and owner, or nothing. Duplicates (which an older store
    // may hold) are deleted, keeping the newest, and the context is saved.
    static Ptr existingRecord(Date day, Date ownerDateCreated, ManagedObjectContext& context);
    // Gets or inserts the day's summary and sets its counts; does not save.
    static Ptr addSummary(Date day, std::int64_t numberOfGoals, std::int64_t completedGoals,
                          std::int64_t daySeconds, float dayFractionComplete, ManagedObjectContext& context);
    // (goals, met, not met) of the day's summary; zeros without one.
    static GoalSummaryStats summaryStats(Date day, ManagedObjectContext& context);
    // The view context's records to the developer log (main thread).
    static void printAllGoalRecords();
    // Deletes every record of the view context without saving (main thread).
    static void deleteAllGoalRecords();

    // Fills the record from the goal's progress on that day; does not save.
    void updateWithGoal(const GoalProgress& goal, Date date);
    std::int64_t numberOfGoalsInt() const { return numberOfGoals().toInt(); }
    std::int64_t completedGoalsInt() const { return completedGoals().toInt(); }
};

}  // namespace tickora
