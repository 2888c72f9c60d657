/*
 * Holds the duration filter page's wheel values: construction sets the filter kind and splits the
 * opening duration into hours, minutes and seconds, clear zeroes all three, and the two stored
 * callbacks report dismissal and the resulting total with its kind.
 */
#include "practice/log/PracticeDurationFilterPickerViewModel.h"

namespace tickora {

PracticeDurationFilterPickerViewModel::PracticeDurationFilterPickerViewModel(
    std::int64_t initialDuration, LogLengthFilter kind, std::function<void()> dismissBlock,
    std::function<void(std::int64_t, LogLengthFilter)> completionBlock)
    : dismiss(std::move(dismissBlock)),
      initialDuration(initialDuration),
      completion(std::move(completionBlock)) {
    filterType.set(kind);
    loadInitialDuration();
}

// Splits by integer division, so 3725 seconds gives 1 hour, 2 minutes and 5 seconds; a duration of
// 8 hours or more still lands entirely in hours.
void PracticeDurationFilterPickerViewModel::loadInitialDuration() {
    const std::int64_t d = initialDuration;
    hours.set(d / 3600);
    minutes.set((d % 3600) / 60);
    seconds.set((d % 3600) % 60);
}

void PracticeDurationFilterPickerViewModel::clear() {
    hours.set(0);
    minutes.set(0);
    seconds.set(0);
}

void PracticeDurationFilterPickerViewModel::done() {
    if (dismiss) dismiss();
}

void PracticeDurationFilterPickerViewModel::sendCompletion() {
    // Either callback may be empty; an empty one is skipped rather than called.
    if (completion) completion(total(), filterType());
}

}  // namespace tickora
