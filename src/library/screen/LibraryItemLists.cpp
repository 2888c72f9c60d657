/*
 * Stateless list helpers over playlist items that the library's item actions share. They drop null
 * and system rows, widen section headers to the items of their sections without repeating any
 * item, turn items into row indexes, and sort a choice into kinds (links, plain headers, empty
 * rows). The other helpers in this file use these results; keeping input order matters everywhere
 * except the set of rows.
 */
#include "library/screen/LibraryItemLists.h"

#include <algorithm>

#include "store/Preset.h"

namespace tickora {

namespace {

// An item counts as a website link only when it has a preset and that preset says so; an item with
// no preset never does.
bool isWebsiteLink(const SetlistSong& item) {
    auto preset = item.preset();
    return preset && preset->isWebsiteLink();
}

}  // namespace

// Null items are dropped along with system rows, and the kept items stay in their input order.
LibraryItemLists::Items LibraryItemLists::withoutSystemRows(const Items& items) {
    Items kept;
    for (const auto& item : items)
        if (item && !item->isSetlistSystemRow()) kept.push_back(item);
    return kept;
}

LibraryItemLists::Items LibraryItemLists::setlistSongsByAddingAnySectionChildrenTo(const Items& items) {
    Items all;
    auto add = [&all](const SetlistSong::Ptr& item) {
        // The linear search keeps each item where it first appears, so a header followed by a
        // child already listed does not add that child again.
        if (item && std::find(all.begin(), all.end(), item) == all.end()) all.push_back(item);
    };
    for (const auto& item : items) {
        add(item);
        // Null and non-header items add only themselves; a header whose section list comes back
        // empty also adds only itself.
        if (!item || !item->isSectionHeader()) continue;
        if (auto section = item->setlistSongsInSection())
            for (const auto& child : *section) add(child);
    }
    return all;
}

std::vector<std::int64_t> LibraryItemLists::arrayOfRowIndexesOfSetlistSongs(const Items& items) {
    std::vector<std::int64_t> rows;
    // Items with a negative songIndex have no row and are skipped; duplicates and input order pass
    // through unchanged.
    for (const auto& item : items)
        if (item && item->songIndex() >= 0) rows.push_back(item->songIndex());
    return rows;
}

std::set<std::int64_t> LibraryItemLists::rowIndexesOfSetlistSongs(const Items& items) {
    const auto rows = arrayOfRowIndexesOfSetlistSongs(items);
    // The set sorts the rows and merges duplicates, which the run test below needs.
    return {rows.begin(), rows.end()};
}

bool LibraryItemLists::selectedSetlistSongsAreSequential(const Items& items) {
    const auto rows = rowIndexesOfSetlistSongs(items);
    // Rows {3,4,5} give 5 - 3 + 1 = 3, the set's size, so true; rows {3,5} give 3 against 2, so
    // false; an empty choice gives false.
    return !rows.empty() && *rows.rbegin() - *rows.begin() + 1 == std::int64_t(rows.size());
}

bool LibraryItemLists::selectedAreNotLinksToPlaylistsOrRepeatMarkers(const Items& items) {
    return std::none_of(items.begin(), items.end(), [](const SetlistSong::Ptr& item) {
        return item->isLinkToAnotherSetlist() || item->isSectionItemOfTypeValue() != 0 || isWebsiteLink(*item);
    });
}

bool LibraryItemLists::isPlainSectionHeader(const SetlistSong& item) {
    return item.hasEmptyPreset() && !item.isLinkToAnotherSetlist() && !isWebsiteLink(item) &&
           item.isSectionItemOfTypeValue() == 0;
}

bool LibraryItemLists::selectedAreAllSectionHeaders(const Items& items) {
    // all_of on an empty list is true; a null item makes it false.
    return std::all_of(items.begin(), items.end(),
                       [](const SetlistSong::Ptr& item) { return item && isPlainSectionHeader(*item); });
}

bool LibraryItemLists::selectedAreAllEmptyAndNotLinksToPlaylists(const Items& items) {
    return std::all_of(items.begin(), items.end(), [](const SetlistSong::Ptr& item) {
        return item && item->hasEmptyPreset() && !item->isLinkToAnotherSetlist();
    });
}

bool LibraryItemLists::itemsContainSectionHeader(const Items& items) {
    // Uses isSectionHeader, so headers that are links or special rows count too; an empty list
    // gives false.
    return std::any_of(items.begin(), items.end(),
                       [](const SetlistSong::Ptr& item) { return item && item->isSectionHeader(); });
}

}  // namespace tickora
