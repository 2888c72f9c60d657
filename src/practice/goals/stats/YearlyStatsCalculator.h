// Condenses one calendar year of the practice log into a YearlyStats record.
// The sums run off the main thread in a context of their own (the total through
// the practice log's engine, the tempos and presets as grouped sums), the year's
// streak comes from the streak calculator, and the finished record reaches the
// completion on the main queue.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/Date.h"
#include "platform/Value.h"
#include "practice/goals/stats/YearlyStats.h"

namespace tickora {

class DatabaseManager;
class ManagedObjectContext;

class YearlyStatsCalculator {
  public:
    YearlyStatsCalculator(std::int64_t year, DatabaseManager& dbManager) : year(year), dbManager(dbManager) {}

    // Returns at once; the completion runs once, on the main queue.
    void calculateStats(std::function<void(YearlyStats)> completion);

    // The parts, each in the given context (its queue).
    static std::vector<YearlyStats::TempoTime> topTempos(Date start, Date end, ManagedObjectContext& context);
    static std::vector<YearlyStats::PresetTime> topPresets(Date start, Date end, ManagedObjectContext& context);
    // Calendar days from the year's start (or the log's first event) to its end
    // (or today), both included; 0 for an empty log or a year not yet begun.
    static std::int64_t numberOfDaysInYear(std::int64_t year, ManagedObjectContext& context);
    // 1 January 00:00 of the year and of the next; none outside years 1 to 9999.
    static std::optional<std::pair<Date, Date>> yearBounds(std::int64_t year);

    const std::int64_t year;
    DatabaseManager& dbManager;
};

}  // namespace tickora
