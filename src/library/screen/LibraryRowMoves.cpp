/*
 * Rearranges the loaded playlist's items and attaches a file dropped on a table row to that row's
 * preset, with all state kept in the shared screen context `c_`. A move is gated by
 * `canMoveRowAtIndexPath`, and `targetIndexPathForMove` keeps its destination inside the dragged
 * row's section. `moveRowAtIndexPath` then rebuilds the item list, writes it back, saves and
 * reloads the table. A drop is first vetted on every hover by `dropSessionDidUpdate`, which also
 * moves the row highlight. `performDrop` then checks the file and hands it to the current
 * `LibraryScreenServices` to store and attach, finishing asynchronously in a callback.
 */
#include "library/screen/LibraryRowMoves.h"

#include <algorithm>
#include <system_error>

#include "library/screen/LibraryScreenOperations.h"
#include "main/state/TKState.h"
#include "platform/DevLog.h"

namespace tickora {

// Only rows of the playlist table's items section can move, and only while library select mode is
// on.
bool LibraryRowMoves::canMoveRowAtIndexPath(LibraryTable table, const IndexPath& indexPath) const {
    return table == LibraryTable::playlist && indexPath.section == LibraryTables::kItemsSection &&
           TKState::isInLibrarySelectMode();
}

// Example with 5 items: row 7 in the same section becomes row 4, and any row dragged into an
// earlier section becomes row 0. With no playlist or no items, `std::max` keeps the answer at row
// 0.
IndexPath LibraryRowMoves::targetIndexPathForMove(const IndexPath& from, const IndexPath& proposed) const {
    auto playlist = c_.loadedPlaylist();
    const int count = playlist ? int(playlist->setlistSongsCount()) : 0;
    if (proposed.section == from.section && proposed.row < count) return proposed;
    if (proposed.section < from.section) return IndexPath::indexPathForRow(0, from.section);
    return IndexPath::indexPathForRow(std::max(0, count - 1), from.section);
}

void LibraryRowMoves::moveRowAtIndexPath(const IndexPath& from, const IndexPath& to) {
    auto playlist = c_.loadedPlaylist();
    if (!playlist) return;
    // `auto` takes a copy of the list, so nothing changes on the playlist until `setSetlistSongs`.
    auto items = playlist->setlistSongs();
    // An out-of-range source row leaves the playlist untouched.
    if (from.row < 0 || std::size_t(from.row) >= items.size()) return;
    // The moved item lands where it was dropped; the other selected items follow
    // it directly, in the order they were chosen.
    auto moved = items[std::size_t(from.row)];
    std::vector<SetlistSong::Ptr> group{moved};
    // Selected items no longer in the playlist are skipped, and the moved item is never added
    // twice.
    for (const auto& item : c_.state.selectedSetlistSongs)
        if (item != moved && std::find(items.begin(), items.end(), item) != items.end())
            group.push_back(item);
    // The destination row is read against the list with the whole group removed. Example: moving B
    // from A B C D E to row 3 with D also selected leaves A C E, and `at` = 3 gives A C E B D.
    std::erase_if(items, [&](const SetlistSong::Ptr& item) {
        return std::find(group.begin(), group.end(), item) != group.end();
    });
    // Clamping to `items.size()` lets a drop past the end append the group.
    const auto at = std::clamp<std::ptrdiff_t>(to.row, 0, std::ptrdiff_t(items.size()));
    items.insert(items.begin() + at, group.begin(), group.end());
    playlist->setSetlistSongs(items);
    // A loop keeps the items it held, wherever they now stand.
    runIfSet(c_.operations ? c_.operations->followSoloedItems : nullptr);
    // The new order is saved before the numbering is marked stale and the table reloads.
    c_.appData.saveMoc();
    c_.state.mSetlistNumberingNeedsUpdate = true;
    c_.view->reloadSetlistTableView();
    playlist->getLength();
    // When the edited playlist is the default quick access list, that list is refreshed as well.
    if (playlist == c_.appData.defaultQuickAccess()) c_.appData.refreshQuickAccess();
}

// A playlist row is editable only in the items section of a non-empty playlist. Preset rows are
// editable unless a presets search is active or presets are being added to a playlist.
bool LibraryRowMoves::canEditRowAtIndexPath(LibraryTable table, const IndexPath& indexPath) const {
    if (table == LibraryTable::playlist) {
        auto playlist = c_.loadedPlaylist();
        return indexPath.section == LibraryTables::kItemsSection && playlist && !playlist->isEmpty();
    }
    return !c_.state.presetsSearchActive && !TKState::isAddingPresetsToPlaylist();
}

LibraryRowMoves::DropProposal LibraryRowMoves::dropSessionDidUpdate(
    LibraryTable table, std::size_t itemCount, const std::optional<IndexPath>& destination) {
    // Called on each hover update: any drag carrying other than exactly one item is refused.
    if (itemCount != 1) {
        DevLog::write("more than one item");
        return DropProposal::cancel;
    }
    if (table == LibraryTable::playlist &&
        (!destination || destination->section != LibraryTables::kItemsSection)) {
        DevLog::write("Can't drop in non-setlist rows");
        return DropProposal::cancel;
    }
    // On the presets table a drop with no destination row is still proposed as a copy, without any
    // highlight change.
    if (destination) {
        const auto target = std::pair{destination->section, destination->row};
        if (c_.state.lastIndexPathThatWasHighlighted != target) {
            c_.onMain([this, table, target, last = c_.state.lastIndexPathThatWasHighlighted] {
                // Only the presets table clears its earlier highlight before drawing the new one.
                if (last && table == LibraryTable::presets)
                    c_.view->highlightDropRow(table, last->first, last->second, false);
                c_.view->highlightDropRow(table, target.first, target.second, true);
            });
            c_.state.lastIndexPathThatWasHighlighted = target;
        }
    }
    return DropProposal::copyIntoRow;
}

void LibraryRowMoves::performDrop(LibraryTable table, const std::optional<IndexPath>& destination,
                                  const std::filesystem::path& file) {
    if (!destination) {
        DevLog::write("Dropped on empty space");
        return;
    }
    if (table == LibraryTable::playlist && destination->section != LibraryTables::kItemsSection) return;
    auto preset = c_.tables->getPresetForTableView(table, *destination);
    if (!preset) return;
    // One regular file of a bounded size; a link is not followed.
    std::error_code error;
    // `symlink_status` looks at a link itself, so a link is never a regular file here and is
    // refused.
    const auto status = std::filesystem::symlink_status(file, error);
    // The size is read only for a regular file. An error from either call is caught by the single
    // check below; the cap is 536,870,912 bytes.
    const auto size = std::filesystem::is_regular_file(status) ? std::filesystem::file_size(file, error) : 0;
    if (error || !std::filesystem::is_regular_file(status) || size > kMaximumDroppedFileBytes) {
        dropFailed();
        return;
    }
    auto services = LibraryScreenServices::current();
    // Without a storing service there is nowhere to put the file, so the drop fails visibly.
    if (!services->storeDroppedFile) {
        dropFailed();
        return;
    }
    // Section and row are copied out because the callback can run after `destination` is gone.
    const int section = destination->section;
    const int row = destination->row;
    services->storeDroppedFile(file, preset->name(),
                               [this, preset, table, section, row](bool ok, std::string name) {
                                   if (!ok) {
                                       dropFailed();
                                       return;
                                   }
                                   auto attached = [this, preset, table, section, row] {
                                       // The undo state follows the preset if it is the one
                                       // loaded, and the row is redrawn to show the attachment.
                                       c_.appData.updateUndoIfLoadedPresetIs(*preset);
                                       c_.view->reloadRow(table, section, row);
                                   };
                                   // The services are looked up again when the store finishes, not
                                   // reused from before it started.
                                   auto current = LibraryScreenServices::current();
                                   if (current->attachFileWithPreset) {
                                       // The attaching service gets `attached` to call when done.
                                       // Otherwise the stored name is linked directly, saved, and
                                       // `attached` runs at once.
                                       current->attachFileWithPreset(preset, name, attached);
                                   } else {
                                       preset->setLinkedDoc(name);
                                       c_.appData.saveMoc();
                                       attached();
                                   }
                               });
}

void LibraryRowMoves::dropFailed() {
    // A single cancel-style OK button only dismisses the alert.
    c_.view->presentStyledAlert(kDropFailedTitle, std::string(kDropFailedMessage),
                                {{"OK", LibraryAlertAction::Style::cancel, {}}});
}

}  // namespace tickora
