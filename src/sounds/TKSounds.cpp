/*
 * Holds the sound catalogue and builds the list's sections from it. setSounds turns the loader's
 * dictionaries into sounds, sortAllSounds orders them by category and name into tableArray's
 * sections, and refreshFavourites then restores favourites from the settings store.
 * updateSearchString narrows tableArray into filteredTableArray using the search text and
 * hiddenIndexes, which updateHiddenSystemIndexesForStickingNumber fills from the three option
 * sets. Favourites are copies kept both in favorites and in a favourites section of tableArray;
 * each change publishes to observers and moves the delegate's scroll offset.
 */
#include "sounds/TKSounds.h"

#include <algorithm>

#include "platform/DevLog.h"
#include "platform/Locale.h"
#include "sounds/SampleCatalogue.h"

namespace tickora::sounds {

namespace {

bool nameOrderedBefore(const TKSoundPtr& a, const TKSoundPtr& b) {
    return Locale::localizedStandardCompare(a->displayName, b->displayName) < 0;
}

bool holdsIndex(const std::vector<TKSoundPtr>& sounds, std::int64_t systemIndex) {
    return std::any_of(sounds.begin(), sounds.end(),
                       [&](const TKSoundPtr& s) { return s->systemIndex == systemIndex; });
}

std::set<std::int64_t> unite(std::initializer_list<const std::set<std::int64_t>*> sets) {
    std::set<std::int64_t> out;
    for (const auto* s : sets) out.insert(s->begin(), s->end());
    return out;
}

// The loader always supplies the five keys; a record without them is skipped.
TKSoundPtr soundFromDictionary(const Dictionary& d) {
    // Gives null for an absent key, which the check below treats like a value of the wrong type.
    auto find = [&](const char* key) -> const Value* {
        auto it = d.find(key);
        return it == d.end() ? nullptr : &it->second;
    };
    const Value* index = find(kLoadSoundSystemIndex);
    const Value* file = find(kLoadSoundFileName);
    const Value* name = find(kLoadSoundDisplayName);
    const Value* category = find(kLoadSoundCategory);
    const Value* sortOrder = find(kLoadSoundSortOrder);
    if (!index || !file || !name || !category || !sortOrder || !index->isInteger() || !file->asString() ||
        !name->asString() || !category->isInteger() || !sortOrder->isInteger())
        return nullptr;
    // A category integer with no SC_ value drops the record, just as a missing key does.
    auto sc = soundCategoryFromRawValue(category->toInt());
    if (!sc) return nullptr;
    return std::make_shared<TKSound>(index->toInt(), *file->asString(), *name->asString(), *sc,
                                     sortOrder->toInt());
}

}  // namespace

TKSounds::TKSounds(std::shared_ptr<SoundsDefaults> defaults) : defaults_(std::move(defaults)) {
    voiceAutoOption = {74};
    voiceCountOptions = {0, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 493, 494, 495, 496, 497, 498, 499, 500};
    voiceSubdivisionOptions = {70, 71, 72, 75, 78, 79, 80, 81, 82, 83, 84, 85, 87, 88, 371, 372};
}

TKSounds& TKSounds::shared() {
    static TKSounds* instance = new TKSounds();  // never released
    return *instance;
}

SoundsDefaults& TKSounds::defaults() const {
    return defaults_ ? *defaults_ : *soundsDefaults();
}

void TKSounds::addSoundFileNameInIndexOrder(const std::string& fileName) {
    // Position in this list is the system index that playSoundWithIndex plays, so the loader must
    // add names in index order: the third call names index 2.
    soundFileNamesForIndex.push_back(fileName);
}

void TKSounds::setSounds(const std::vector<Dictionary>& sounds) {
    // Replaces any earlier catalogue; a record that fails to convert is logged and left out, and
    // the rest are still loaded.
    allSounds = std::vector<TKSoundPtr>{};
    for (const auto& d : sounds) {
        if (auto sound = soundFromDictionary(d)) {
            allSounds->push_back(std::move(sound));
        } else {
            devlog("Skipping a sound record without its five keys");
        }
    }
    // Sorting must come first, because refreshFavourites looks up catalogue sounds by index and
    // builds the favourites section in tableArray.
    sortAllSounds();
    refreshFavourites();
}

void TKSounds::sortAllSounds() {
    if (!allSounds) {
        DevLog::write("No sounds to filter");
        return;
    }
    auto sorted = *allSounds;
    // Two stable sorts give category order with name order inside each category: B in category 2,
    // A in 3 and C in 2 sort by name to A, B, C, then by category to B, C, A.
    std::stable_sort(sorted.begin(), sorted.end(), nameOrderedBefore);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TKSoundPtr& a, const TKSoundPtr& b) { return a->category < b->category; });
    allSounds = sorted;
    // Each sound goes into the first section of its category, and a new section is appended at the
    // end when none exists.
    for (const auto& sound : sorted) {
        auto it = std::find_if(tableArray.begin(), tableArray.end(),
                               [&](const TableSection& s) { return s.sectionCategory == sound->category; });
        if (it != tableArray.end()) {
            it->sectionSounds->push_back(sound);
        } else {
            tableArray.push_back(
                {sound->category, titleForCategory(sound->category), std::vector<TKSoundPtr>{sound}});
        }
    }
    publish(Published::allSounds);
}

std::optional<std::string> TKSounds::nameForSoundWithSystemIndex(std::int64_t systemIndex) const {
    if (!allSounds) return std::nullopt;
    for (const auto& sound : *allSounds) {
        if (sound->systemIndex != systemIndex) continue;
        // Everything up to and including the first '}' is dropped: "{x}Snare" gives "Snare", and a
        // name without '}' is returned whole.
        auto brace = sound->displayName.find('}');
        return brace == std::string::npos ? sound->displayName : sound->displayName.substr(brace + 1);
    }
    return std::nullopt;
}

TKSoundPtr TKSounds::catalogueSoundWithSystemIndex(std::int64_t systemIndex) const {
    if (!allSounds) return nullptr;
    auto it = std::find_if(allSounds->begin(), allSounds->end(), [&](const TKSoundPtr& s) {
        // Favourite copies carry SC_Favorites, so leaving that category out keeps a copy from
        // standing in for the catalogue's entry.
        return s->systemIndex == systemIndex && s->category != SC_Favorites;
    });
    return it == allSounds->end() ? nullptr : *it;
}

bool TKSounds::isFavourite(std::int64_t systemIndex) const {
    return holdsIndex(favorites, systemIndex);
}

void TKSounds::playSoundWithIndex(std::int64_t systemIndex, std::int64_t vol) const {
    if (systemIndex < 0 || systemIndex >= static_cast<std::int64_t>(soundFileNamesForIndex.size())) return;
    playSoundWithName(soundFileNamesForIndex[static_cast<std::size_t>(systemIndex)], vol);
}

void TKSounds::playSoundWithName(const std::string& fileName, std::int64_t /*vol*/) const {
    if (player_) player_(fileName);
}

std::vector<std::string> TKSounds::sectionTitles() const {
    std::vector<std::string> titles;
    // Titles follow filteredTableArray, so their order and count match the sections the list
    // shows; a section without a name gives an empty title.
    for (const auto& section : filteredTableArray) titles.push_back(section.sectionName.value_or(""));
    return titles;
}

void TKSounds::updateSearchString(const std::string& text) {
    searchString = Locale::lowercased(text);
    filteredTableArray.clear();
    for (const auto& section : tableArray) {
        // An empty search, or a match on the section title, keeps the whole section without
        // removing hidden indexes; otherwise only matching sounds whose index is not hidden stay,
        // and a section left empty is dropped.
        if (searchString.empty() || soundTextContains(section.sectionName.value_or(""), searchString)) {
            filteredTableArray.push_back(section);
            continue;
        }
        std::vector<TKSoundPtr> kept;
        for (const auto& sound : section.sectionSounds.value_or(std::vector<TKSoundPtr>{})) {
            if (soundTextContains(sound->displayName, searchString) &&
                !hiddenIndexes.count(sound->systemIndex))
                kept.push_back(sound);
        }
        if (!kept.empty())
            filteredTableArray.push_back({section.sectionCategory, section.sectionName, std::move(kept)});
    }
    if (auto d = delegate.lock()) d->reloadTableViewAllSounds();
}

void TKSounds::updateHiddenSystemIndexesForStickingNumber(std::int64_t stickingNumber) {
    hiddenIndexes.clear();
    // Sticking 0 hides all three option sets, 1 to 8 only the auto option, 9 and 16 auto and
    // subdivision, 10 subdivision, and 11 to 15 count and subdivision; any other number leaves
    // nothing hidden.
    if (stickingNumber == 0) {
        hiddenIndexes = unite({&voiceAutoOption, &voiceCountOptions, &voiceSubdivisionOptions});
    } else if (stickingNumber >= 1 && stickingNumber <= 8) {
        hiddenIndexes = voiceAutoOption;
    } else if (stickingNumber == 9 || stickingNumber == 16) {
        hiddenIndexes = unite({&voiceAutoOption, &voiceSubdivisionOptions});
    } else if (stickingNumber == 10) {
        hiddenIndexes = voiceSubdivisionOptions;
    } else if (stickingNumber >= 11 && stickingNumber <= 15) {
        hiddenIndexes = unite({&voiceCountOptions, &voiceSubdivisionOptions});
    } else {
        DevLog::write("Sticking not found");
    }
}

TableSection* TKSounds::favouritesSection() {
    auto it = std::find_if(tableArray.begin(), tableArray.end(),
                           [](const TableSection& s) { return s.sectionCategory == SC_Favorites; });
    return it == tableArray.end() ? nullptr : &*it;
}

void TKSounds::addFavoriteWithSystemIndex(std::int64_t systemIndex) {
    // A second add of the same index is ignored, so favorites holds at most one copy per index.
    if (holdsIndex(favorites, systemIndex)) {
        DevLog::write("Already a fav");
        return;
    }
    TKSoundPtr original = catalogueSoundWithSystemIndex(systemIndex);
    // An index missing from the catalogue adds nothing and leaves the table where it is.
    if (!original) return;
    auto favourite = original->copy();
    favourite->setCategoryToFavorite();
    favorites.push_back(favourite);
    publish(Published::favorites);

    // When the favourites section exists, the copy is appended and both lists are re-sorted by
    // name; without one, a new section is put first in tableArray.
    if (TableSection* section = favouritesSection()) {
        if (holdsIndex(*section->sectionSounds, systemIndex)) {
            DevLog::write("Already in favourites");
            return;
        }
        section->sectionSounds->push_back(favourite);
        sortFavs();
    } else {
        DevLog::write("Creating Favourites");
        tableArray.insert(tableArray.begin(), TableSection{SC_Favorites, titleForCategory(SC_Favorites),
                                                           std::vector<TKSoundPtr>{favourite}});
    }
    // The table's offset moves by +44 after the delegate has refreshed its rows.
    moveTableScrollOffsetBy(44);
}

void TKSounds::removeFavoriteWithSystemIndex(std::int64_t systemIndex) {
    auto before = favorites.size();
    // Removes every copy with this index; observers are told only when something was removed.
    std::erase_if(favorites, [&](const TKSoundPtr& s) { return s->systemIndex == systemIndex; });
    if (favorites.size() != before) publish(Published::favorites);
    // When the catalogue lacks the index, the section and the scroll offset are left alone.
    if (!catalogueSoundWithSystemIndex(systemIndex)) return;
    if (TableSection* section = favouritesSection()) {
        auto& list = *section->sectionSounds;
        auto found = std::find_if(list.begin(), list.end(),
                                  [&](const TKSoundPtr& s) { return s->systemIndex == systemIndex; });
        if (found != list.end()) {
            DevLog::write("removing from favourites");
            list.erase(found);
        }
    }
    moveTableScrollOffsetBy(-44);
}

void TKSounds::moveTableScrollOffsetBy(double dy) {
    // Does nothing without a live delegate. The offset is read before the delegate recomputes
    // hidden indexes and the search, then set to that value plus dy, never below zero: 20 with dy
    // -44 gives 0.
    auto d = delegate.lock();
    if (!d) return;
    double y = d->tableViewAllSoundsContentOffsetY();
    d->updateHiddenIndexesAndSearchString();
    d->setTableViewAllSoundsContentOffset(0, std::max(0.0, y + dy));
}

void TKSounds::sortFavs() {
    std::stable_sort(favorites.begin(), favorites.end(), nameOrderedBefore);
    if (TableSection* section = favouritesSection())
        std::stable_sort(section->sectionSounds->begin(), section->sectionSounds->end(), nameOrderedBefore);
    publish(Published::favorites);
}

void TKSounds::storeFavourites() {
    Array indexes;
    // Stores only system indexes, in the current order of favorites; adding or removing a
    // favourite does not call this.
    for (const auto& sound : favorites) indexes.emplace_back(sound->systemIndex);
    defaults().setObject(Value(std::move(indexes)), kFavouriteSoundsKey);
}

void TKSounds::refreshFavourites() {
    Value stored = defaults().objectForKey(kFavouriteSoundsKey);
    const Array* indexes = stored.asArray();
    if (!indexes) return;
    // The list may come from another machine through the synced store, so it is
    // read as outside input: anything but an array of integers counts as no
    // stored favourites, and of that only the catalogue's indexes are taken,
    // each once, at most one per catalogue sound.
    if (!std::all_of(indexes->begin(), indexes->end(), [](const Value& v) { return v.isInteger(); })) return;
    // taken keeps out repeats: [5, 5, 2] adds 5 and then 2, and an index outside 0 to
    // kCatalogueSize minus one is skipped.
    std::set<std::int64_t> taken;
    for (const auto& v : *indexes) {
        const std::int64_t index = v.toInt();
        if (index < 0 || index >= static_cast<std::int64_t>(kCatalogueSize) || !taken.insert(index).second)
            continue;
        addFavoriteWithSystemIndex(index);
        // Once every catalogue index is taken, no later entry can be new, so the loop stops early.
        if (taken.size() == kCatalogueSize) break;
    }
}

int TKSounds::addObserver(Observer observer) {
    observers_.emplace_back(nextObserverToken_, std::move(observer));
    return nextObserverToken_++;
}

void TKSounds::removeObserver(int token) {
    std::erase_if(observers_, [&](const auto& entry) { return entry.first == token; });
}

void TKSounds::publish(Published which) {
    // The loop runs over a copy, so an observer that adds or removes observers while being
    // notified does not disturb it.
    auto observers = observers_;
    for (const auto& [token, observer] : observers) observer(which);
}

bool soundTextContains(const std::string& text, const std::string& loweredSearch) {
    // Only the text is lowered here; the search must already be lowered, or capital letters in it
    // never match.
    return Locale::lowercased(text).find(loweredSearch) != std::string::npos;
}

std::vector<std::pair<SC_, std::vector<TKSoundPtr>>> groupSoundsByCategory(
    const std::vector<TKSoundPtr>& sounds) {
    std::vector<std::pair<SC_, std::vector<TKSoundPtr>>> groups;
    for (const auto& sound : sounds) {
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const auto& g) { return g.first == sound->category; });
        if (it == groups.end()) {
            groups.push_back({sound->category, {sound}});
        } else {
            it->second.push_back(sound);
        }
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return groups;
}

}  // namespace tickora::sounds
