// A total of the practice log computed off the main thread, for editors that
// show how much was logged between two moments.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Date.h"

namespace tickora {

class CoreDataStatsQueries {
  public:
    // Sums the seconds of the events with from <= timeStamp <= to in a background
    // task of the store; the completion runs on that task's queue (callers hop to
    // the main queue themselves). Without a loaded store the completion gets 0.
    static void totalLoggedPracticeTimeFromDate(Date from, Date to,
                                                std::function<void(std::int64_t)> completionHandler);
};

}  // namespace tickora
