/*
 * Holds the split duration and routes the sheet's endings: cancel marks the model before
 * dismissing, done only dismisses, and disappeared commits the total unless cancel ran first.
 */
#include "ui/TKStyledCustomViews/GeneralTimePickerViewModel.h"

namespace tickora {

GeneralTimePickerViewModel::GeneralTimePickerViewModel(std::int64_t initial,
                                                       std::function<void(std::int64_t)> completionBlock,
                                                       std::function<void()> dismissBlock)
    : initialDuration(initial), completion(std::move(completionBlock)), dismiss(std::move(dismissBlock)) {
    splitInitialDuration();
}

void GeneralTimePickerViewModel::splitInitialDuration() {
    // 3725 seconds splits into 1 hour, (3725 % 3600) / 60 = 2 minutes and 125 % 60 = 5 seconds.
    hours = initialDuration / 3600;
    minutes = (initialDuration % 3600) / 60;
    seconds = (initialDuration % 3600) % 60;
}

void GeneralTimePickerViewModel::commit() {
    if (completion) completion(total());
}

void GeneralTimePickerViewModel::cancel() {
    // Set before dismiss runs, so a disappearance during or after that call finds it set.
    didCancel = true;
    if (dismiss) dismiss();
}

void GeneralTimePickerViewModel::reset() {
    hours = 0;
    minutes = 0;
    seconds = 0;
}

void GeneralTimePickerViewModel::done() {
    if (dismiss) dismiss();
}

void GeneralTimePickerViewModel::disappeared() {
    if (!didCancel) commit();
}

}  // namespace tickora
