// "Now" as the helpers see it. Texts such as "Today" and bounds such as the
// Monday of this week depend on the current moment, so tests replace it with a
// fixed one instead of racing the wall clock.
#pragma once

#include <functional>

#include "platform/Date.h"

namespace tickora {

class CurrentDate {
  public:
    using Provider = std::function<Date()>;

    static Date now();
    // Null restores the system clock. Returns the previous provider.
    static Provider setProviderForTesting(Provider provider);
};

// Pins "now" for as long as it lives.
class ScopedCurrentDate {
  public:
    explicit ScopedCurrentDate(Date fixed);
    ~ScopedCurrentDate();
    ScopedCurrentDate(const ScopedCurrentDate&) = delete;
    ScopedCurrentDate& operator=(const ScopedCurrentDate&) = delete;

  private:
    CurrentDate::Provider previous_;
};

}  // namespace tickora
