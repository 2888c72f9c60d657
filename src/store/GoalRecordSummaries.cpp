// The one summary record per day that the goal engine writes beside the day's
// goal records: how many goals the day had and how many were met.
#include "store/CreationDateIdentity.h"
#include "store/DayKey.h"
#include "store/GoalRecord.h"

namespace tickora {

namespace {

Date summaryOwnerDate() {
    return dateSince1970(GoalRecord::kSummaryOwnerSeconds);
}

}  // namespace

GoalRecord::Ptr GoalRecord::addSummary(Date day, std::int64_t numberOfGoals, std::int64_t completedGoals,
                                       std::int64_t daySeconds, float dayFractionComplete,
                                       ManagedObjectContext& context) {
    Ptr summary = existingRecord(day, summaryOwnerDate(), context);
    if (!summary) summary = newInstanceInManagedObjectContext(context);
    summary->setOwnerName(kSummaryOwnerName);
    summary->setTimestamp(day);
    summary->setDateCreatedSectionTitle(dayKeyForDate(day));
    summary->setUid(uidForDay(day, summaryOwnerDate()));
    summary->setOwnerTypeValue(kSummaryOwnerType);
    summary->setDateCreatedOfOwner(summaryOwnerDate());
    summary->setNumberOfGoalsValue(numberOfGoals);
    summary->setCompletedGoalsValue(completedGoals);
    summary->setDayGoalSecsValue(daySeconds);
    summary->setDayGoalFractionCompleteValue(dayFractionComplete);
    return summary;
}

GoalSummaryStats GoalRecord::summaryStats(Date day, ManagedObjectContext& context) {
    Ptr summary = existingRecord(day, summaryOwnerDate(), context);
    if (!summary) return {};
    const std::int64_t goals = summary->numberOfGoalsInt();
    const std::int64_t met = summary->completedGoalsInt();
    return {goals, met, goals - met};
}

}  // namespace tickora
