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

// The sound list's long-press menu, and what a dragged row carries at most.
inline constexpr const char* kSoundListMenuTitle = "Drag sound onto Letter to assign";
inline constexpr std::size_t kMaximumDroppedSoundBytes = 4096;

// One action a row of the sound list offers (its menu entry or its swipe button).
struct SoundRowAction {
    std::string title;
    std::string image;  // a system-symbol name; empty for none
    std::function<void()> perform;
};

enum class SwipeSide { leading, trailing };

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
    // The catalogue's own entry for an index: never a favourite's copy. Null when none.
    TKSoundPtr catalogueSoundWithSystemIndex(std::int64_t systemIndex) const;
    bool isFavourite(std::int64_t systemIndex) const;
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

    // --- The sound list: rows by (section, row) of filteredTableArray (TKSoundsList.cpp).
    // Logs "Invalid Sound" and gives null for a row past its section's end.
    TKSoundPtr soundAtIndexPath(int section, int row) const;
    // The row's text: the name, after "⭐ " for a favourite.
    std::string listTextForSound(const TKSound& sound) const;
    // Gives the row's sound to the delegate; false (nothing done) without a sound.
    // The list's table selects the row after a true answer.
    bool assignSoundFromIndexPath(int section, int row);
    void auditionSoundFromIndexPath(int section, int row) const;
    // A tap: assigns while a single sound is being chosen (true), else previews.
    bool didSelectRowAtIndexPath(int section, int row);
    std::optional<SoundRowAction> favouriteMenuActionForRow(int section, int row);
    std::optional<SoundRowAction> swipeActionForRow(int section, int row, SwipeSide side);
    // The row's sound as a drag carries it: its JSON form.
    std::optional<std::string> dragDataForRow(int section, int row) const;
    // A dropped sound: read only from our own JSON form of at most
    // kMaximumDroppedSoundBytes, and always answered with the catalogue's own
    // entry for its system index, so nothing else the data names (its file
    // name above all) is ever used.
    Result<TKSoundPtr> soundFromDroppedData(const std::string& data) const;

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

// Whether `text`, lower-cased, holds `loweredSearch`: case is ignored, accents are not.
bool soundTextContains(const std::string& text, const std::string& loweredSearch);

// Groups sounds by category, in ascending category order; each group keeps input order.
std::vector<std::pair<SC_, std::vector<TKSoundPtr>>> groupSoundsByCategory(
    const std::vector<TKSoundPtr>& sounds);

}  // namespace tickora::sounds
