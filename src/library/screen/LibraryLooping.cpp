// Looping chosen rows. The loop button's alerts follow the state of the loop
// and of the selection in a fixed order; every change ends in `finishSoloing`
// or `clearLooping`, which keep `TKState::itemsAreSoloed` in step with the set.
#include "library/screen/LibraryLooping.h"

#include <algorithm>

#include "library/screen/LibraryItemLists.h"
#include "library/screen/LibraryModes.h"
#include "library/screen/LibraryRowSelection.h"
#include "library/screen/LibraryScreenOperations.h"
#include "library/screen/PlaylistLoading.h"
#include "main/state/TKState.h"
#include "ui/helpers/NumberHelpers.h"

namespace tickora {

// Exactly 1 gives "item"; 0 and every other count give "items".
const char* itemOrItems(std::int64_t count) { return count == 1 ? "item" : "items"; }

namespace {

// Fills the first "%ld" with the count, then the first "%@" with "item" or "items"; with a count
// of 1 the "%@" becomes "item".
std::string countText(const char* format, std::int64_t count) {
    std::string text = PlaylistLoading::replacingFirst(format, "%ld", std::to_string(count));
    return PlaylistLoading::replacingFirst(text, "%@", itemOrItems(count));
}

}  // namespace

// Returns a copy of the selection, so the predicates below work on a snapshot.
std::vector<SetlistSong::Ptr> LibraryLooping::relevantSelection() { return c_.state.selectedSetlistSongs; }

// ---------------------------------------------------------------- predicates

bool LibraryLooping::itemIsSoloed(const SetlistSong& item) {
    auto playlist = c_.loadedPlaylist();
    // With no playlist, or no loop on it, every item counts as soloed.
    if (!playlist || !playlist->setlistHasItemsSoloed()) return true;
    return playlist->itemsToSolo().count(item.songIndex()) > 0;
}

bool LibraryLooping::theLoadedSetlistSongIsAHeader() {
    // While the playlist table is being edited, a loaded header does not count.
    if (c_.view->isTableEditing(LibraryTable::playlist)) return false;
    const auto& loaded = c_.appData.currentlyLoadedSetlistSong;
    return loaded && loaded->isSectionHeader();
}

bool LibraryLooping::theOnlySelectedItemIsAHeader() {
    const auto chosen = relevantSelection();
    return chosen.size() == 1 && chosen.front()->isSectionHeader();
}

bool LibraryLooping::theOnlySelectedItemIsAlreadySoloed() {
    const auto chosen = relevantSelection();
    return chosen.size() == 1 && itemIsSoloed(*chosen.front());
}

bool LibraryLooping::theOnlySelectedItemIsAlreadySoloedAndIsHeaderOrOnlyLoopedItem() {
    const auto chosen = relevantSelection();
    auto playlist = c_.loadedPlaylist();
    // True only for a single chosen item that is already looped, and then only when the loop holds
    // just that row, or when that item is a header whose section plus itself covers at least as
    // many rows as are looped. For example, a header with 3 members and 4 looped rows gives 3 + 1
    // >= 4, so true; with 5 looped rows, false.
    if (chosen.size() != 1 || !playlist || !itemIsSoloed(*chosen.front())) return false;
    const auto soloed = static_cast<std::int64_t>(playlist->itemsToSolo().size());
    if (soloed == 1) return true;
    const auto& first = chosen.front();
    if (!first->isSectionHeader()) return false;
    const auto section = first->setlistSongsInSection();
    const auto sectionCount = section ? static_cast<std::int64_t>(section->size()) : 0;
    return sectionCount + 1 >= soloed;
}

bool LibraryLooping::allSelectedItemsAreSectionHeaders() {
    const auto chosen = relevantSelection();
    // With an empty selection, `all_of` returns true; the callers rule out empty selections first.
    return std::all_of(chosen.begin(), chosen.end(), [](const SetlistSong::Ptr& i) { return i->isSectionHeader(); });
}

bool LibraryLooping::allSelectedItemsAreSoloedAndAreSectionHeaders() {
    const auto chosen = relevantSelection();
    return std::all_of(chosen.begin(), chosen.end(),
                       [this](const SetlistSong::Ptr& i) { return itemIsSoloed(*i) && i->isSectionHeader(); });
}

bool LibraryLooping::allSelectedItemsAreSoloedAndNotHeaders() {
    const auto chosen = relevantSelection();
    return std::all_of(chosen.begin(), chosen.end(),
                       [this](const SetlistSong::Ptr& i) { return itemIsSoloed(*i) && !i->isSectionHeader(); });
}

bool LibraryLooping::loopingIsOffered() {
    auto playlist = c_.loadedPlaylist();
    // Looping is offered only when the playlist has both auto-advance and continue-playing on.
    return playlist && playlist->autoAdvanceValue() && playlist->autoAdvanceContinuePlayingValue();
}

// ---------------------------------------------------------------- the loop button

void LibraryLooping::playlistSoloButtonTouched() {
    auto playlist = c_.loadedPlaylist();
    if (!playlist) return;
    const auto chosen = relevantSelection();
    const auto rows = LibraryItemLists::rowIndexesOfSetlistSongs(chosen);
    // With no loop yet, the chosen rows become the loop outright; with nothing chosen, an alert
    // asks for a selection.
    if (!playlist->setlistHasItemsSoloed()) {
        if (!rows.empty()) {
            soloItemsWithIndexes(rows, false);
            return;
        }
        c_.view->presentStyledAlert(kWhoopsTitle, std::string(kSelectBeforeLooping), {{kGotItLowercase, {}, {}}});
        return;
    }
    // With a loop on, an empty selection or a tap on the only looped item clears the loop without
    // asking.
    if (rows.empty() || theOnlySelectedItemIsAlreadySoloedAndIsHeaderOrOnlyLoopedItem()) {
        clearLooping();
        return;
    }
    using Style = LibraryAlertAction::Style;
    const LibraryAlertAction clear{kClearLooping, Style::destructive, [this] { clearLooping(); }};
    const LibraryAlertAction cancel{kCancelAlertAction, Style::cancel, {}};
    // The header case is checked before the non-header case; any other mix falls through to the
    // add-or-replace alert.
    if (allSelectedItemsAreSoloedAndAreSectionHeaders()) {
        const std::string title =
            PlaylistLoading::replacingFirst(kRemoveSectionFormat, "%@", rows.size() >= 2 ? "s" : "");
        auto remove = [this, chosen] {
            // The rows removed include each chosen header's section members.
            removeFromSoloItemsWithIndexes(LibraryItemLists::rowIndexesOfSetlistSongs(
                LibraryItemLists::setlistSongsByAddingAnySectionChildrenTo(chosen)));
        };
        c_.view->presentStyledAlert(kRemoveOrClear, std::string(kRemoveSectionsOrClearMessage),
                                    {{title, Style::normal, remove}, clear, cancel});
        return;
    }
    if (allSelectedItemsAreSoloedAndNotHeaders()) {
        c_.view->presentStyledAlert(
            kRemoveOrClear, std::string(kRemoveSelectedOrClearMessage),
            {{kRemoveSelected, Style::normal, [this, rows] { removeFromSoloItemsWithIndexes(rows); }}, clear, cancel});
        return;
    }
    c_.view->presentStyledAlert(kAddOrReplace, std::string(kAddOrReplaceMessage),
                                {{kAddToExisting, Style::normal, [this, rows] { soloItemsWithIndexes(rows, true); }},
                                 {kReplaceExisting, Style::normal, [this, rows] { soloItemsWithIndexes(rows, false); }},
                                 cancel});
}

void LibraryLooping::soloItemsWithIndexes(const std::set<std::int64_t>& givenRows, bool shouldAppend) {
    auto playlist = c_.loadedPlaylist();
    if (!playlist) return;
    // Choosing every row of the playlist exits select mode and changes no loop.
    if (givenRows.size() == playlist->setlistSongsCount()) {
        // Looping everything is no loop at all.
        runIfSet(c_.operations ? c_.operations->exitSelectMode : nullptr);
        return;
    }
    std::set<std::int64_t> rows = givenRows;
    // Starts false for an empty set, so an empty selection never takes the header branch.
    bool allHeaders = !rows.empty();
    for (auto row : givenRows) {
        auto item = playlist->setlistSongAtIndexPath(row);
        if (!item || !item->isSectionHeader()) allHeaders = false;
    }
    // When every given row is a header, each header's member rows are added to the set.
    if (allHeaders)
        for (auto row : givenRows)
            for (auto child : playlist->setlistSongAtIndexPath(row)->indexesOfSetlistSongsInSection()) rows.insert(child);
    // Exactly two rows that are `kAskAboutRowsBetween` or more apart prompt a choice between
    // looping just those two and looping every row from the first to the last.
    if (rows.size() == 2 && *rows.rbegin() - *rows.begin() >= kAskAboutRowsBetween) {
        using Style = LibraryAlertAction::Style;
        const auto first = *rows.begin();
        const auto last = *rows.rbegin();
        c_.view->presentStyledAlert(
            kWhatToLoop, std::nullopt,
            {{kTwoItems, Style::normal, [this, rows, shouldAppend] { applySolo(rows, shouldAppend); }},
             {kEverythingBetween, Style::normal,
              [this, first, last, shouldAppend] { applySolo(NumberHelpers::indexesBetween(first, last), shouldAppend); }},
             {kCancelAlertAction, Style::cancel, {}}});
        return;
    }
    applySolo(rows, shouldAppend);
}

void LibraryLooping::applySolo(const std::set<std::int64_t>& rows, bool shouldAppend) {
    auto playlist = c_.loadedPlaylist();
    if (!playlist) return;
    // The loop is stored, the items are snapshotted, then the HUD, the state flag and the buttons
    // are refreshed, in that order.
    playlist->setSoloedItems(rows, shouldAppend);
    rememberSoloedItems();
    finishSoloing();
}

void LibraryLooping::removeFromSoloItemsWithIndexes(const std::set<std::int64_t>& rows) {
    auto playlist = c_.loadedPlaylist();
    if (!playlist) return;
    std::set<std::int64_t> kept;
    // Keeps the looped rows that are not among the given rows.
    for (auto row : playlist->itemsToSolo())
        if (!rows.count(row)) kept.insert(row);
    playlist->setItemsToSolo(std::move(kept));
    rememberSoloedItems();
    // The HUD counts the rows given, not only those that were actually looped.
    showHud(countText(kItemsRemovedFormat, static_cast<std::int64_t>(rows.size())));
    for (auto row : rows) {
        // Each row is deselected both in the table and in the selection model, so the two stay in
        // step.
        c_.view->deselectRow(LibraryTable::playlist, LibraryTables::kItemsSection, int(row), true);
        c_.selection->didDeselectRowAtIndexPath(LibraryTable::playlist,
                                                IndexPath{LibraryTables::kItemsSection, int(row)});
    }
    c_.view->reloadSetlistTableView();
    finishSoloing();
}

void LibraryLooping::finishSoloing() {
    auto playlist = c_.loadedPlaylist();
    // No playlist gives a count of 0, which turns `itemsAreSoloed` off.
    const auto count = playlist ? static_cast<std::int64_t>(playlist->itemsToSolo().size()) : 0;
    TKState::setItemsAreSoloed(count > 0);
    showHud(countText(kItemsLoopedFormat, count));
    updateClearLoopingButton();
}

void LibraryLooping::clearLooping() {
    // The item snapshot is emptied too, so `followSoloedItems` has nothing to restore.
    if (auto playlist = c_.loadedPlaylist()) playlist->setItemsToSolo({});
    soloedItems_.clear();
    TKState::setItemsAreSoloed(false);
    showHud(kLoopCleared);
    updateClearLoopingButton();
}

void LibraryLooping::cancelLoopButtonTouched() {
    clearLooping();
    c_.view->reloadSetlistTableView();
    view_->setCancelLoopButtonHidden(true);
}

void LibraryLooping::soloButtonTitle(const char* title, bool strikeThrough) {
    // The loop button is marked selected when struck through, and is enabled only for a non-null,
    // non-empty title.
    view_->setLoopButton(strikeThrough, title && *title);
}

void LibraryLooping::updateClearLoopingButton() {
    // Visibility from `TKState` is applied first, then overridden to hidden when looping is not
    // offered.
    view_->setCancelLoopButtonHidden(!TKState::shouldShowCancelLoopButton());
    if (!loopingIsOffered()) {
        soloButtonTitle("", false);
        view_->setCancelLoopButtonHidden(true);
        return;
    }
    auto playlist = c_.loadedPlaylist();
    // The playlist is non-null here because `loopingIsOffered` returned true.
    const bool soloed = playlist->setlistHasItemsSoloed();
    const bool chosen = !relevantSelection().empty();
    // The title itself is never shown; an empty one disables the button.
    if (!soloed) {
        soloButtonTitle(chosen ? "Loop" : "", false);
        return;
    }
    // The button is marked selected when nothing is chosen, or when the selection is already
    // looped and is not a header selection.
    const bool loopIsThisSelection =
        !chosen || theOnlySelectedItemIsAlreadySoloed() || allSelectedItemsAreSoloedAndNotHeaders();
    soloButtonTitle("Loop", loopIsThisSelection);
}

void LibraryLooping::updatePlaylistActionToolbarButtonTitle() {
    c_.selection->updateActionToolbarButtonTitle();
    updateClearLoopingButton();
}

void LibraryLooping::selectSetlistSongsBetweenFirstAndLast() {
    auto playlist = c_.loadedPlaylist();
    auto& selected = c_.state.selectedSetlistSongs;
    if (!playlist || selected.empty()) return;
    const auto services = LibraryScreenServices::current();
    if (!services->rowIndexesOfSetlistSongsInBetween) return;
    const auto between = services->rowIndexesOfSetlistSongsInBetween(selected);
    // The last-selected item stays last.
    const auto last = selected.back();
    selected.pop_back();
    for (auto row : between)
        if (auto item = playlist->setlistSongAtIndexPath(row);
            item && item != last && std::find(selected.begin(), selected.end(), item) == selected.end())
            selected.push_back(item);
    selected.push_back(last);
    // Row selection and the toolbar update run through `c_.onMain` and read the selection as it
    // stands when they run.
    c_.onMain([this] {
        for (const auto& item : c_.state.selectedSetlistSongs)
            c_.view->selectRow(LibraryTable::playlist, LibraryTables::kItemsSection, int(item->songIndex()), false);
        updatePlaylistActionToolbarButtonTitle();
    });
}

// ---------------------------------------------------------------- following the items

void LibraryLooping::rememberSoloedItems() {
    // Keeps the looped items themselves, and the playlist weakly, so the loop can follow them when
    // rows move.
    soloedItems_.clear();
    auto playlist = c_.loadedPlaylist();
    soloedIn_ = playlist;
    if (!playlist) return;
    for (auto row : playlist->itemsToSolo())
        if (auto item = playlist->setlistSongAtIndexPath(row)) soloedItems_.push_back(item);
}

void LibraryLooping::followSoloedItems() {
    auto playlist = c_.loadedPlaylist();
    // A different playlist, or no loop, drops the snapshot and leaves the playlist's loop as it
    // is.
    if (!playlist || soloedIn_.lock() != playlist || !playlist->setlistHasItemsSoloed()) {
        soloedItems_.clear();
        return;
    }
    std::set<std::int64_t> rows;
    for (const auto& weak : soloedItems_) {
        auto item = weak.lock();
        // Items that are gone, deleted or moved to another playlist are dropped; the rest keep
        // their current `songIndex`, so the loop follows them after a reorder.
        if (!item || item->isDeleted() || item->setlist() != playlist) continue;
        if (const auto row = item->songIndex(); row >= 0) rows.insert(row);
    }
    // The loop is rewritten with those rows and snapshotted again before the flag and the buttons
    // are updated.
    playlist->setItemsToSolo(rows);
    rememberSoloedItems();
    TKState::setItemsAreSoloed(!rows.empty());
    updateClearLoopingButton();
}

void LibraryLooping::showHud(const std::string& title) { c_.view->showInfoHUD(title, "", kHudSeconds, kHudDelay); }

}  // namespace tickora
