// The repair of the practice events' day keys: every event caches the
// "yyyyMMdd" text of its start (dateCreatedSectionTitle), by which the
// practice-log list groups its rows into days. A key that disagrees with its
// time stamp (an edit made under another time zone, an old import) breaks the
// grouped fetch; this job writes every key again in one background store job.
//
// The completion runs once, on the main queue, with the job's real outcome:
// false when the save failed, true otherwise. (Reporting a failure and then a
// success for the same run would let the list clear its error and reload over a
// store that was never repaired.)
#pragma once

#include <functional>

namespace tickora {

class ManagedObjectContext;

inline constexpr const char* kClearPracticeEventTitlesJobName = "clearPracticeEventTitles";

class PracticeEventTitleUpdater {
  public:
    static void resetPracticeEventSectionTitlesWithCompletionHandler(
        std::function<void(bool success)> completion);
    // The job's work on one context, without saving; returns the events processed.
    static std::size_t resetTitles(ManagedObjectContext& context);
};

}  // namespace tickora
