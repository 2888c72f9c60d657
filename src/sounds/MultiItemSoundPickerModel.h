// The multi-line sound picker without its widgets: several sound choices on
// one form, each item with a title, the sound it starts with and the action
// that applies a newly chosen sound. The names each row shows and the widest
// title (so every title column is as wide) are fixed when the form is built.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sounds/TKSounds.h"

namespace tickora::sounds {

struct SoundPickerItem {
    std::optional<std::int64_t> initialSystemIndex;
    std::optional<std::string> labelText;
    std::function<void(const TKSoundPtr& sound)> action;
};

class MultiItemSoundPickerModel {
  public:
    explicit MultiItemSoundPickerModel(std::vector<SoundPickerItem> items,
                                       TKSounds& viewModel = TKSounds::shared());

    TKSounds& viewModel() const { return viewModel_; }
    const std::vector<SoundPickerItem>& items() const { return items_; }
    // One per item: the name of its starting sound (the text after the first
    // "}" when it has one), its title when it starts with none, or nothing.
    const std::vector<std::optional<std::string>>& soundNameLabel() const { return soundNameLabel_; }
    // The longest title by characters, the first of equals; empty when no item has one.
    const std::string& longestTitle() const { return longestTitle_; }

    // A sound chosen in an item's sheet: the item's action runs and its row
    // shows the new sound's name.
    void soundSelected(std::size_t item, const TKSoundPtr& sound);

  private:
    TKSounds& viewModel_;
    std::vector<SoundPickerItem> items_;
    std::vector<std::optional<std::string>> soundNameLabel_;
    std::string longestTitle_;
};

}  // namespace tickora::sounds
