// The clock that timers and time readings share: seconds that only move forward,
// unaffected by changes of the wall clock, so a tap interval or a count-in length
// is never bent by a time-zone or network time correction.
//
// A manual main queue installs its virtual clock here, so that work timed on it
// and the readings taken by that work agree to the last digit and no test sleeps.
#pragma once

#include <functional>

namespace tickora {

class MonotonicClock {
  public:
    static double now();
    // Reads `source` instead of the steady clock; null restores the steady clock.
    static void setSource(std::function<double()> source);
};

}  // namespace tickora
