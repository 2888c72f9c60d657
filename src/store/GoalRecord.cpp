/*
 * Computes the uid that names one owner's record for one day, fetches records by it or by time,
 * fills a record from a goal's progress, and offers debugging dumps and wipes of the view context.
 * Fetching by uid also removes duplicates, so callers get one record per day and owner.
 */
#include "store/GoalRecord.h"

#include <cmath>

#include "platform/DevLog.h"
#include "store/CoreDataManager.h"
#include "store/CrashReportLog.h"
#include "store/DayKey.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora {

std::string GoalRecord::uidForDay(Date day, Date ownerDateCreated) {
    // The owner's seconds are truncated toward zero, so an owner created at 1700000000.7 s gives
    // the suffix 1700000000 and the summary owner at -1 s gives -1.
    const auto ownerSeconds = static_cast<std::int64_t>(std::trunc(ownerDateCreated.timeIntervalSince1970()));
    return dayKeyForDate(day) + std::to_string(ownerSeconds);
}

GoalRecord::List GoalRecord::recordsUpToNow(ManagedObjectContext& context) {
    return allInstancesWithPredicate(Predicate::lessOrEqual("timestamp", Value(CurrentDate::now())),
                                     std::vector{SortDescriptor::by("timestamp", false)}, 0, context)
        .value_or(List{});
}

GoalRecord::Ptr GoalRecord::existingRecord(Date day, Date ownerDateCreated, ManagedObjectContext& context) {
    auto records = allInstancesWithPredicate(Predicate::equals("uid", uidForDay(day, ownerDateCreated)),
                                             std::vector{SortDescriptor::by("timestamp", false)}, 0, context);
    if (!records || records->empty()) return nullptr;
    // The fetch is newest first, so front() is the one kept and later entries are deleted; a
    // failed save is only logged and the newest record is still returned.
    if (records->size() > 1) {
        CrashReportLog::write("GoalRecord+CoreDataClass  \u25BA multiple existing records found, " +
                              std::to_string(records->size()) + " records for date and item");
        for (std::size_t i = 1; i < records->size(); ++i) context.deleteObject((*records)[i]);
        context.processPendingChanges();
        if (Status saved = context.save(); !saved)
            CrashReportLog::write("GoalRecord+CoreDataClass  \u25BA crashed saving moc, " +
                                  saved.error().localizedDescription);
    }
    return records->front();
}

void GoalRecord::updateWithGoal(const GoalProgress& goal, Date date) {
    setTimestamp(date);
    setDateCreatedSectionTitle(dayKeyForDate(date));
    setOwnerName(goal.ownerName);
    setOwnerTypeValue(goal.ownerFilterType);
    setDateCreatedOfOwner(goal.ownerDateCreated);
    setUid(uidForDay(date, goal.ownerDateCreated));
    setDayGoalSecsValue(goal.timeLoggedToday);
    setDayGoalFractionCompleteValue(goal.percentOfDayComplete);
    // Hours to seconds: a target of 1.5 h is stored as 5400.
    setTargetSecsValue(goal.hoursForTarget * 3600.0f);
    setTargetFractionCompleteValue(goal.percentOfTargetComplete);
    setNumberOfGoalsValue(1);
    // Each record counts as one goal, met when the stored day fraction is at least 1.0; 0.99
    // counts as not met.
    setCompletedGoalsValue(dayGoalFractionCompleteValue() >= 1.0f ? 1 : 0);
}

void GoalRecord::printAllGoalRecords() {
    auto view = CoreDataManager::sharedManager().viewContext();
    if (!view) return;
    for (const auto& record : allInstancesInManagedObjectContext(*view).value_or(List{}))
        DevLog::write(record->description());
}

void GoalRecord::deleteAllGoalRecords() {
    auto view = CoreDataManager::sharedManager().viewContext();
    if (!view) return;
    for (const auto& record : allInstancesInManagedObjectContext(*view).value_or(List{}))
        view->deleteObject(record);
}

}  // namespace tickora
