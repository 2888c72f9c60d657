// What a recalculation of the practice log reads, frozen on the main thread:
// the filter's values, the records it names as object identifiers (so a worker
// can look them up in its own context), the goal's period limits and "now".
// A worker reads only this; it never reads the engine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Date.h"
#include "platform/objectstore/ObjectID.h"

namespace tickora {

// The filter's own values (the fields of the shared engine that say what is shown).
struct PracticeLogFilterState {
    std::int32_t presetFilterType = 0;
    std::int32_t presetFilterTypeBeforeShowingJournal = 10;
    std::int64_t minBPM = 0;
    std::int64_t maxBPM = 0;
    Date filterStartDate;
    Date filterEndDate;
    std::optional<Date> chartFilterStartDate;
    std::optional<Date> chartFilterEndDate;
    std::int64_t filterMinSeconds = 0;
    bool filterLessThanMinSeconds = false;
    std::int64_t detailMinBpm = 0;
    std::int64_t detailMaxBpm = 0;
    Date detailFilterStartDate;
    Date detailFilterEndDate;
    std::int64_t fetchLimit = -1;
    std::int64_t dayChunkSize = 0;
    std::int64_t bucketSize = 1;
};

// The limits a goal puts on the statistics periods.
struct GoalPeriodLimits {
    bool usingTargetDate = false;
    std::optional<Date> deadlineDate;
    bool usingStartDate = false;
    std::optional<Date> startDate;
};

struct PracticeLogSnapshot {
    PracticeLogFilterState filter;
    ObjectID loadedPreset;
    std::string loadedPresetName;
    ObjectID loadedPlaylist;
    ObjectID tagToFilterOn;
    ObjectID dailyLogPreset;
    std::optional<std::vector<ObjectID>> submittedPresets;
    ObjectID submittedPlaylist;
    // The list holds the archive preset alone, whatever the type.
    bool filterOnArchive = false;
    std::optional<GoalPeriodLimits> goal;
    Date now;
    // The day the log began: its first event, else the first launch.
    std::optional<Date> userFirstLaunchDate;
    // The log's first event as the engine last found it (maybe older news): it
    // tells a date range that covers most of the log from a narrow one.
    std::optional<Date> firstEventDate;
    // The chart series are worked out only while the practice log is shown.
    bool viewingPracticeLog = false;
};

}  // namespace tickora
