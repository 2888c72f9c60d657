/*
 * Keeps the picker's grouped, filtered list in step with the catalogue. The constructor subscribes
 * to the catalogue's published changes and the destructor unsubscribes. Each such change, and each
 * new search text, reruns buildGroups and then the onChange callback. Row actions such as preview,
 * choose and favourite go straight to the catalogue or to the caller's callbacks.
 */
#include "sounds/SingleSoundPickerModel.h"

#include <algorithm>

#include "main/state/TKState.h"
#include "platform/Locale.h"

namespace tickora::sounds {

SingleSoundPickerModel::SingleSoundPickerModel(TKSounds& soundsModel, SoundChosen soundChosen,
                                               std::function<void()> openFullSoundPicker)
    : soundsModel_(soundsModel),
      soundChosen_(std::move(soundChosen)),
      openFullSoundPicker_(std::move(openFullSoundPicker)) {
    // The observer captures this, so removing it in the destructor is what keeps the catalogue
    // from calling a destroyed model. onChange_ is still empty here, so this first rebuild
    // notifies nobody.
    observerToken_ = soundsModel_.addObserver([this](TKSounds::Published) { rebuild(); });
    rebuild();
}

SingleSoundPickerModel::~SingleSoundPickerModel() {
    soundsModel_.removeObserver(observerToken_);
}

void SingleSoundPickerModel::setSearchText(const std::string& text) {
    // An unchanged text skips both the rebuild and the onChange call.
    if (text == searchText_) return;
    searchText_ = text;
    rebuild();
}

std::vector<SoundCategory> SingleSoundPickerModel::buildGroups(const TKSounds& soundsModel,
                                                               const std::string& searchText) {
    const std::string search = Locale::lowercased(searchText);
    auto matches = [&](const TKSoundPtr& s) { return soundTextContains(s->displayName, search); };
    std::vector<SoundCategory> groups;

    // Favourites are matched by their own names, never by a group title.
    SoundCategory favourites{SC_Favorites, {}};
    std::copy_if(soundsModel.favorites.begin(), soundsModel.favorites.end(),
                 std::back_inserter(favourites.sounds),
                 [&](const TKSoundPtr& s) { return search.empty() || matches(s); });
    if (!favourites.sounds.empty()) groups.push_back(std::move(favourites));

    // Without an allSounds list, only the favourites group can appear.
    if (!soundsModel.allSounds) return groups;
    for (auto& [category, sounds] : groupSoundsByCategory(*soundsModel.allSounds)) {
        if (category == SC_Favorites) continue;  // the favourites group comes from `favorites` alone
        // A category whose title matches keeps all its sounds. Otherwise only its matching sounds
        // stay, and a group left empty is dropped. Example: the search "kick" keeps a whole
        // category titled "Kick", but only kick-named sounds of other categories.
        if (search.empty() || soundTextContains(titleForCategory(category), search)) {
            groups.push_back({category, std::move(sounds)});
            continue;
        }
        SoundCategory kept{category, {}};
        std::copy_if(sounds.begin(), sounds.end(), std::back_inserter(kept.sounds), matches);
        if (!kept.sounds.empty()) groups.push_back(std::move(kept));
    }
    return groups;
}

void SingleSoundPickerModel::rebuild() {
    groups_ = buildGroups(soundsModel_, searchText_);
    if (onChange_) onChange_();
}

bool SingleSoundPickerModel::isExpanded(SC_ category) const {
    auto it = expanded_.find(category);
    // For a category never toggled, the fallback is expanded only for the favourites group.
    return it != expanded_.end() ? it->second : category == SC_Favorites;
}

void SingleSoundPickerModel::setExpanded(SC_ category, bool expanded) {
    expanded_[category] = expanded;
}

void SingleSoundPickerModel::auditionSound(const TKSound& sound) const {
    soundsModel_.playSoundWithName(sound.fileName, 0);
}

void SingleSoundPickerModel::chooseSound(const TKSoundPtr& sound) const {
    if (!sound) return;
    // The preview plays only while the metronome is stopped; the caller's callback runs either
    // way.
    if (!TKState::isPlaying()) auditionSound(*sound);
    if (soundChosen_) soundChosen_(sound);
}

void SingleSoundPickerModel::toggleFavorite(const TKSound& sound) {
    // The catalogue keeps the favourites list and its table section in step, so
    // the list is the one source the decision and the star both read.
    if (soundsModel_.isFavourite(sound.systemIndex))
        soundsModel_.removeFavoriteWithSystemIndex(sound.systemIndex);
    else
        soundsModel_.addFavoriteWithSystemIndex(sound.systemIndex);
    // Favourites are stored on every toggle, not only when the picker closes.
    soundsModel_.storeFavourites();
}

bool SingleSoundPickerModel::isFavorite(const TKSound& sound) const {
    return soundsModel_.isFavourite(sound.systemIndex);
}

void SingleSoundPickerModel::fullPickerTapped() const {
    if (openFullSoundPicker_) openFullSoundPicker_();
}

}  // namespace tickora::sounds
