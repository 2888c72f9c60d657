// The stored day records of the goals, newest first: fetched once when the
// records screen loads (records planned for coming days are left out, their
// time is still ahead), and deleted one by one. A deletion reaches the store
// with the view context's next save. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tickora {

class GoalRecord;
class ManagedObjectContext;

class GoalRecordsModel {
  public:
    explicit GoalRecordsModel(std::shared_ptr<ManagedObjectContext> context);

    void load();
    const std::vector<std::shared_ptr<GoalRecord>>& records() const { return records_; }
    // Removes the row's record from the list and from its context; false out of range.
    bool deleteRow(std::size_t row);

    // The row's texts: owner name, day key, and the day's fraction done.
    struct Row {
        std::string name;
        std::string day;
        float progress = 0.0f;
    };
    Row rowAt(std::size_t row) const;

  private:
    std::shared_ptr<ManagedObjectContext> context_;
    std::vector<std::shared_ptr<GoalRecord>> records_;
};

}  // namespace tickora
