// Looping chosen rows of the loaded playlist: the loop button of the playlist
// action bar adds, replaces, removes or clears soloed rows, and while any row
// is soloed the transport plays only those. The playlist keeps soloed rows as
// positions (`Setlist::itemsToSolo`); this model also remembers the items
// behind them, so that after a move or a removal (`followSoloedItems`) the loop
// still holds the same items and a removed item leaves it.
// Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "library/screen/LibraryItemsViewPort.h"
#include "library/screen/LibraryScreenContext.h"
#include "library/screen/LibraryTempoEntry.h"

namespace tickora {

inline constexpr const char* kWhoopsTitle = "Whoops";
inline constexpr const char* kSelectBeforeLooping = "You need to select some items before you can loop them";
// Lower-case "it", as the loop warning has always read.
inline constexpr const char* kGotItLowercase = "Got it";
inline constexpr const char* kRemoveOrClear = "Remove or Clear";
inline constexpr const char* kRemoveSectionsOrClearMessage = "Remove all section items from looping, or clear looping?";
inline constexpr const char* kRemoveSectionFormat = "Remove Section%@";
inline constexpr const char* kRemoveSelectedOrClearMessage = "Remove selected items from looping, or clear looping?";
inline constexpr const char* kRemoveSelected = "Remove Selected";
inline constexpr const char* kClearLooping = "Clear Looping";
inline constexpr const char* kAddOrReplace = "Add or Replace";
inline constexpr const char* kAddOrReplaceMessage =
    "You already have some items looped. Do you want to add to those items, or replace them with the selected items?";
inline constexpr const char* kAddToExisting = "Add To Existing";
inline constexpr const char* kReplaceExisting = "Replace Existing";
inline constexpr const char* kWhatToLoop = "What Do You Want To Loop?";
inline constexpr const char* kTwoItems = "2 Items";
inline constexpr const char* kEverythingBetween = "Everything Between";
inline constexpr const char* kItemsLoopedFormat = "%ld %@ looped";
inline constexpr const char* kItemsRemovedFormat = "%ld %@ removed";
inline constexpr const char* kLoopCleared = "Loop Cleared";

class LibraryLooping {
  public:
    static constexpr double kHudSeconds = 1.0;
    static constexpr double kHudDelay = 0.2;
    // Two rows this far apart or more ask whether the rows between loop too.
    static constexpr std::int64_t kAskAboutRowsBetween = 3;

    LibraryLooping(LibraryScreenContext& context, LibraryItemsViewPort*& view) : c_(context), view_(view) {}

    // ------------------------------------------------------------ predicates
    bool itemIsSoloed(const SetlistSong& item);
    bool theLoadedSetlistSongIsAHeader();
    bool theOnlySelectedItemIsAHeader();
    bool theOnlySelectedItemIsAlreadySoloed();
    bool theOnlySelectedItemIsAlreadySoloedAndIsHeaderOrOnlyLoopedItem();
    bool allSelectedItemsAreSectionHeaders();
    bool allSelectedItemsAreSoloedAndAreSectionHeaders();
    bool allSelectedItemsAreSoloedAndNotHeaders();
    // Looping is offered only while the loaded playlist auto-advances and keeps playing.
    bool loopingIsOffered();

    // ------------------------------------------------------------ actions
    void playlistSoloButtonTouched();
    void soloItemsWithIndexes(const std::set<std::int64_t>& rows, bool shouldAppend);
    void removeFromSoloItemsWithIndexes(const std::set<std::int64_t>& rows);
    void clearLooping();
    void cancelLoopButtonTouched();
    void finishSoloing();
    void updateClearLoopingButton();
    // The loop button's look: selected = strike-through, enabled = a title.
    void soloButtonTitle(const char* title, bool strikeThrough);
    // The action button's title for the selection, then the loop button.
    void updatePlaylistActionToolbarButtonTitle();
    void selectSetlistSongsBetweenFirstAndLast();

    // The soloed rows follow the items they were set for; removed items leave
    // the loop. Run after items moved or were removed.
    void followSoloedItems();

  private:
    std::vector<SetlistSong::Ptr> relevantSelection();
    void applySolo(const std::set<std::int64_t>& rows, bool shouldAppend);
    void rememberSoloedItems();
    void showHud(const std::string& title);

    LibraryScreenContext& c_;
    LibraryItemsViewPort*& view_;
    // The items behind the soloed rows, and the playlist they were soloed in.
    std::vector<std::weak_ptr<SetlistSong>> soloedItems_;
    std::weak_ptr<Setlist> soloedIn_;
};

// "item" for one, else "items".
const char* itemOrItems(std::int64_t count);

}  // namespace tickora
