/*
 * Keeps the picker's current reset type in a published value and reports each new choice through
 * the completion.
 */
#include "rhythm/tools/ResetTypePickerModel.h"

#include "preferences/PickerOption.h"

namespace tickora {

ResetTypePickerModel::ResetTypePickerModel(std::string headerText, std::string helpPageKey,
                                           std::int64_t initialType, std::function<void(std::int64_t)> completion)
    : headerText_(std::move(headerText)), helpPageKey_(std::move(helpPageKey)), completion_(std::move(completion)) {
    // Going through typeFromStored makes an out-of-range stored value open on resetOff; this
    // initial set never calls the completion.
    type.set(typeFromStored(initialType));
}

AccentResetType ResetTypePickerModel::typeFromStored(std::int64_t stored) {
    return stored >= 0 && stored <= 5 ? static_cast<AccentResetType>(stored) : AccentResetType::resetOff;
}

std::string ResetTypePickerModel::titleForType(std::int64_t type) {
    return std::string(title(typeFromStored(type)));
}

void ResetTypePickerModel::choose(AccentResetType chosen) {
    // Choosing the current type again returns early. Otherwise the published value is updated
    // before the completion receives the raw value.
    if (chosen == type()) return;
    type.set(chosen);
    if (completion_) completion_(rawValue(chosen));
}

}  // namespace tickora
