// The single sound picker without its widgets: a searchable list of the
// catalogue, the user's favourites first, then one collapsible group per
// category. The choice goes to the caller's callback; the picker never closes
// itself and stores nothing but the favourites, through the catalogue.
//
// The list is rebuilt from the catalogue on every change of the search or of
// the catalogue's published lists; each group keeps its expansion by category.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sounds/TKSounds.h"

namespace tickora::sounds {

// A group of the list: the favourites (category 0) or one catalogue category.
struct SoundCategory {
    SC_ category = SC_NotSet;
    std::vector<TKSoundPtr> sounds;
};

class SingleSoundPickerModel {
  public:
    using SoundChosen = std::function<void(const TKSoundPtr& sound)>;

    SingleSoundPickerModel(TKSounds& soundsModel, SoundChosen soundChosen,
                           std::function<void()> openFullSoundPicker = {});
    ~SingleSoundPickerModel();
    SingleSoundPickerModel(const SingleSoundPickerModel&) = delete;
    SingleSoundPickerModel& operator=(const SingleSoundPickerModel&) = delete;

    TKSounds& soundsModel() const { return soundsModel_; }
    const std::string& searchText() const { return searchText_; }
    void setSearchText(const std::string& text);

    // The groups shown now, top to bottom: the favourites when any pass the
    // search, then the categories that have something left.
    const std::vector<SoundCategory>& groups() const { return groups_; }
    // The favourites start expanded, every category collapsed.
    bool isExpanded(SC_ category) const;
    void setExpanded(SC_ category, bool expanded);

    // A row's preview button: plays, also while the metronome runs.
    void auditionSound(const TKSound& sound) const;
    // A row's name: previews unless the metronome plays, then tells the caller.
    void chooseSound(const TKSoundPtr& sound) const;
    void toggleFavorite(const TKSound& sound);
    bool isFavorite(const TKSound& sound) const;
    // The "Full Picker" button: the caller's callback when it gave one.
    void fullPickerTapped() const;
    bool hasFullPicker() const { return static_cast<bool>(openFullSoundPicker_); }

    // The row's menu entry and swipe title for its favourite state.
    static std::string favoriteMenuTitle(bool favorite) {
        return favorite ? "Remove from Favorites" : "Add to Favorites";
    }
    static std::string favoriteImage(bool favorite) { return favorite ? "star.slash.fill" : "star"; }

    // Called after the list was rebuilt.
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    // The list for a search text, as the picker shows it.
    static std::vector<SoundCategory> buildGroups(const TKSounds& soundsModel, const std::string& searchText);

  private:
    void rebuild();

    TKSounds& soundsModel_;
    SoundChosen soundChosen_;
    std::function<void()> openFullSoundPicker_;
    std::function<void()> onChange_;
    std::string searchText_;
    std::vector<SoundCategory> groups_;
    std::map<SC_, bool> expanded_;
    int observerToken_ = 0;
};

}  // namespace tickora::sounds
