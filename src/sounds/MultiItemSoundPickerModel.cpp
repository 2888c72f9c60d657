/*
 * Sets up a sound picker with several rows. For each item it takes the row's starting name from
 * the catalogue when the item has a starting system index, and otherwise from its title. It also
 * finds the longest title by grapheme count. Later choices go through soundSelected.
 */
#include "sounds/MultiItemSoundPickerModel.h"

#include "platform/Locale.h"

namespace tickora::sounds {

namespace {

std::optional<std::string> startingName(const SoundPickerItem& item, const TKSounds& catalogue) {
    if (!item.initialSystemIndex) return item.labelText;
    return catalogue.nameForSoundWithSystemIndex(*item.initialSystemIndex);
}

}  // namespace

MultiItemSoundPickerModel::MultiItemSoundPickerModel(std::vector<SoundPickerItem> items, TKSounds& viewModel)
    : viewModel_(viewModel), items_(std::move(items)) {
    std::size_t longest = 0;
    bool any = false;
    for (const auto& item : items_) {
        // One entry is added for every item, untitled ones too, so soundNameLabel_ stays
        // index-parallel to items_, which soundSelected relies on.
        soundNameLabel_.push_back(startingName(item, viewModel_));
        if (!item.labelText) continue;
        const std::size_t length = Locale::graphemeCount(*item.labelText);
        // The `!any` test lets the first titled item win even at length 0. A later title replaces
        // it only when strictly longer, so ties keep the earlier title.
        if (!any || length > longest) {
            longest = length;
            longestTitle_ = *item.labelText;
            any = true;
        }
    }
}

void MultiItemSoundPickerModel::soundSelected(std::size_t item, const TKSoundPtr& sound) {
    if (item >= items_.size() || !sound) return;
    if (items_[item].action) items_[item].action(sound);
    soundNameLabel_[item] = sound->displayName;
}

}  // namespace tickora::sounds
