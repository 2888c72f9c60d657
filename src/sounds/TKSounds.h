// The sound catalogue: every sample sound a user can give to a sticking letter,
// sorted and grouped into category sections, with the user's favourites and a
// search filter. One instance lives for the whole process (`shared`); the
// sample loader fills it once, then the screens read it. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Value.h"
#include "sounds/SoundsDefaults.h"
#include "sounds/TKSound.h"
#include "sounds/TableSection.h"

namespace tickora::sounds {

// The screen whose table shows the catalogue's sections (the sound-assignment screen).
class AllSoundsPickerDelegate {
  public:
    virtual ~AllSoundsPickerDelegate() = default;
    // Its table of sounds, `tableViewAllSounds`: the vertical scroll offset, and reloading.
    virtual double tableViewAllSoundsContentOffsetY() const = 0;
    virtual void setTableViewAllSoundsContentOffset(double x, double y) = 0;
    virtual void reloadTableViewAllSounds() = 0;
    // A sound was chosen in the list.
    virtual void tableViewPickedSound(const TKSoundPtr& sound) = 0;
    // Recomputes the hidden indexes for the slot being edited, then runs the search again.
    virtual void updateHiddenIndexesAndSearchString() = 0;
};

// Keys of the loader's dictionaries handed to setSounds.
inline constexpr const char* kLoadSoundSystemIndex = "kLoadSound_SystemIndex";
inline constexpr const char* kLoadSoundFileName = "kLoadSound_FileName";
inline constexpr const char* kLoadSoundDisplayName = "kLoadSound_DisplayName";
inline constexpr const char* kLoadSoundCategory = "kLoadSound_Category";
inline constexpr const char* kLoadSoundSortOrder = "kLoadSound_SortOrder";

class TKSounds {
  public:
    using SoundPlayer = std::function<void(const std::string& fileName)>;
    enum class Published { allSounds, favorites };
    using Observer = std::function<void(Published)>;

    // Without a store of its own, the catalogue uses soundsDefaults() at each read and write.
    explicit TKSounds(std::shared_ptr<SoundsDefaults> defaults = nullptr);
    static TKSounds& shared();

    // --- State, as the screens read it.
    std::weak_ptr<AllSoundsPickerDelegate> delegate;
    std::optional<std::vector<TKSoundPtr>> allSounds = std::vector<TKSoundPtr>{};
    bool assigningSingleSound = false;
    std::vector<TableSection> tableArray;
    std::vector<TableSection> filteredTableArray;
    std::vector<TKSoundPtr> favorites;
    std::string searchString;
    std::set<std::int64_t> hiddenIndexes;
    std::set<std::int64_t> voiceAutoOption;
    std::set<std::int64_t> voiceCountOptions;
    std::set<std::int64_t> voiceSubdivisionOptions;
    std::vector<std::string> soundFileNamesForIndex;

    // --- Filling, by the sample loader.
    void addSoundFileNameInIndexOrder(const std::string& fileName);
    void setSounds(const std::vector<Dictionary>& sounds);
    void sortAllSounds();

    // --- Look-ups and previews.
    std::optional<std::string> nameForSoundWithSystemIndex(std::int64_t systemIndex) const;
    // `vol` is accepted and ignored: previews play at the player's volume.
    void playSoundWithIndex(std::int64_t systemIndex, std::int64_t vol) const;
    void playSoundWithName(const std::string& fileName, std::int64_t vol) const;
    // What plays previews (the single-sound player); without one, previews are silent.
    void setSoundPlayer(SoundPlayer player) { player_ = std::move(player); }

    // --- Sections and search.
    std::vector<std::string> sectionTitles() const;
    void updateSearchString(const std::string& text);
    void updateHiddenSystemIndexesForStickingNumber(std::int64_t stickingNumber);

    // --- Favourites.
    void addFavoriteWithSystemIndex(std::int64_t systemIndex);
    void removeFavoriteWithSystemIndex(std::int64_t systemIndex);
    void sortFavs();
    void storeFavourites();
    void refreshFavourites();

    // The published properties notify here, on the thread that changed them.
    int addObserver(Observer observer);
    void removeObserver(int token);

  private:
    void publish(Published which);
    void moveTableScrollOffsetBy(double dy);
    TableSection* favouritesSection();
    SoundsDefaults& defaults() const;

    std::shared_ptr<SoundsDefaults> defaults_;
    SoundPlayer player_;
    std::vector<std::pair<int, Observer>> observers_;
    int nextObserverToken_ = 1;
};

// Groups sounds by category, in ascending category order; each group keeps input order.
std::vector<std::pair<SC_, std::vector<TKSoundPtr>>> groupSoundsByCategory(
    const std::vector<TKSoundPtr>& sounds);

}  // namespace tickora::sounds
