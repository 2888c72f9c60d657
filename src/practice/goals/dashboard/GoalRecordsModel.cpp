/*
 * Holds the goal records fetched from the context and serves the records screen's rows from that
 * list. `load` replaces the whole list. `deleteRow` removes from the list first, then from the
 * context. `rowAt` reads three display values from the record.
 */
#include "practice/goals/dashboard/GoalRecordsModel.h"

#include "platform/objectstore/ManagedObjectContext.h"
#include "store/GoalRecord.h"

namespace tickora {

GoalRecordsModel::GoalRecordsModel(std::shared_ptr<ManagedObjectContext> context)
    : context_(std::move(context)) {}

void GoalRecordsModel::load() {
    // Without a context the list is empty, and later deletions only touch the list.
    records_ = context_ ? GoalRecord::recordsUpToNow(*context_) : std::vector<std::shared_ptr<GoalRecord>>{};
}

bool GoalRecordsModel::deleteRow(std::size_t row) {
    if (row >= records_.size()) return false;
    // The record is copied out before the erase, so it is still held when the context is asked to
    // delete it.
    auto record = records_[row];
    records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(row));
    if (context_) context_->deleteObject(record);
    return true;
}

GoalRecordsModel::Row GoalRecordsModel::rowAt(std::size_t row) const {
    // A row out of range gives an empty `Row` with zero progress.
    if (row >= records_.size()) return {};
    const auto& r = *records_[row];
    return {r.ownerName(), r.dateCreatedSectionTitle(), r.dayGoalFractionCompleteValue()};
}

}  // namespace tickora
