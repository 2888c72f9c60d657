// The duration filter page's state, without Qt: the filter kind and the hours,
// minutes and seconds split from the duration the page opens with, and the total
// handed to the practice log each time the page disappears, however it closed.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Observable.h"
#include "preferences/MoreOptionEnumerations.h"

namespace tickora {

class PracticeDurationFilterPickerViewModel : public ObservableObject {
  public:
    // Hours 0 to 8 on the wheel.
    static constexpr std::int64_t kMaximumDuration = 31600;

    PracticeDurationFilterPickerViewModel(std::int64_t initialDuration, LogLengthFilter filterType,
                                          std::function<void()> dismiss,
                                          std::function<void(std::int64_t, LogLengthFilter)> completion);

    Published<std::int64_t> hours{this, 0};
    Published<std::int64_t> minutes{this, 0};
    Published<std::int64_t> seconds{this, 0};
    Published<LogLengthFilter> filterType{this, LogLengthFilter::allDurations};
    const std::function<void()> dismiss;
    const std::int64_t initialDuration;
    const std::function<void(std::int64_t, LogLengthFilter)> completion;

    void loadInitialDuration();
    // The wheels' total, also while "All Durations" hides them.
    std::int64_t total() const { return hours() * 3600 + minutes() * 60 + seconds(); }
    void clear();
    void done();
    // The page went away: the completion hears (total, kind).
    void sendCompletion();
};

}  // namespace tickora
