// Where an item stands in its playlist: its row, its count-in, the repeat marker and
// section header above it, the items of a section, and the attached file it shows.
#include <algorithm>

#include "platform/DevLog.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"

namespace tickora {

// Returns the position of this item's ID in the setlist's ordered IDs. Gives -1 without a setlist
// or when the item is not listed.
std::int64_t SetlistSong::songIndex() const {
    const auto owner = setlist();
    if (!owner) return -1;
    const auto& ids = owner->objectIDsForKey("setlistSongs");
    const auto at = std::find(ids.begin(), ids.end(), objectID());
    return at == ids.end() ? -1 : at - ids.begin();
}

SetlistSong::Ptr SetlistSong::retrieveCountIn() const {
    const std::int64_t row = songIndex();
    // Only the item directly above counts. Row 0 or -1 has none.
    if (row < 1) return nullptr;
    auto above = setlist()->setlistSongAtIndexPath(row - 1);
    return above && above->isACountIn() ? above : nullptr;
}

std::int64_t SetlistSong::rowIndexOfPreviousRepeatStartMarker() const {
    const auto owner = setlist();
    if (!owner) return 0;
    // The scan starts at this item's own row, so a start marker finds itself. Returns 0 both when
    // nothing is found and when the marker is at row 0.
    for (std::int64_t row = songIndex(); row >= 0; --row)
        if (owner->setlistSongAtIndexPath(row)->isRepeatStartMarker()) return row;
    return 0;
}

std::int64_t SetlistSong::rowIndexOfParentSectionIncludingRepeatMarker(bool includingRepeatMarker) const {
    const auto owner = setlist();
    if (!owner) return -1;
    // Stops at row 1. In repeat-marker mode the test is an empty preset. For rows [header, a, b],
    // b scans rows 2 and 1, then finds the header at row 0.
    for (std::int64_t row = songIndex(); row >= 1; --row) {
        const auto item = owner->setlistSongAtIndexPath(row);
        if (includingRepeatMarker ? item->hasEmptyPreset() : item->isSectionHeader()) return row;
    }
    // Row 0 is only ever accepted as a section header, even in repeat-marker mode.
    const auto first = owner->setlistSongAtIndexPath(0);
    return first && first->isSectionHeader() ? 0 : -1;
}

SetlistSong::Ptr SetlistSong::sectionHeaderSetlistSong() const {
    const std::int64_t row = rowIndexOfParentSectionIncludingRepeatMarker(false);
    return row < 0 ? nullptr : setlist()->setlistSongAtIndexPath(row);
}

// Collects the rows after the header up to the next header (not included) or the end of the list.
// Returns nullopt for anything that is not a header.
std::optional<SetlistSong::List> SetlistSong::setlistSongsInSectionIndludingHeader(
    bool includingHeader) const {
    const auto owner = setlist();
    if (!isSectionHeader() || !owner) {
        DevLog::write("This is not a section!");
        return std::nullopt;
    }
    const auto items = owner->setlistSongs();
    List section;
    if (includingHeader) section.push_back(items[static_cast<std::size_t>(songIndex())]);
    for (auto row = static_cast<std::size_t>(songIndex()) + 1; row < items.size(); ++row) {
        if (items[row]->isSectionHeader()) break;
        section.push_back(items[row]);
    }
    return section;
}

std::vector<std::int64_t> SetlistSong::indexesOfSetlistSongsInSection() const {
    std::vector<std::int64_t> rows;
    // Empty when no section comes back. Each row comes from songIndex, which searches the list
    // again.
    if (const auto section = setlistSongsInSection())
        for (const auto& item : *section) rows.push_back(item->songIndex());
    return rows;
}

// The item's own preset document wins; otherwise the nearest section header above it that has a
// document.
std::optional<std::string> SetlistSong::attachedFileToShow() const {
    const auto own = preset();
    if (own && !own->linkedDoc().empty()) return own->linkedDoc();
    const auto owner = setlist();
    if (!owner) return std::nullopt;
    return lastLinkedDocInSetlist(*owner, songIndex());
}

// Both filters keep the original order.
SetlistSong::List SetlistSong::stripSystemRowsFromSetlistSongs(const List& items) {
    List kept;
    std::copy_if(items.begin(), items.end(), std::back_inserter(kept),
                 [](const Ptr& item) { return !item->isSetlistSystemRow(); });
    return kept;
}

SetlistSong::List SetlistSong::stripSectionHeadersFromSetlistSongs(const List& items) {
    List kept;
    std::copy_if(items.begin(), items.end(), std::back_inserter(kept),
                 [](const Ptr& item) { return !item->isSectionHeader(); });
    return kept;
}

// Every item of a section shows the section's document.
std::optional<std::string> lastLinkedDocInSetlist(const Setlist& setlist, std::int64_t beforeIndex) {
    // Also covers a songIndex of -1 from an item without a playlist.
    if (beforeIndex < 0 || setlist.isOutOfBounds(beforeIndex)) return std::nullopt;
    // A header without a document does not stop the scan. With a documented header at row 0 and an
    // undocumented one at row 3, row 5 gets row 0's document.
    for (std::int64_t row = beforeIndex; row >= 0; --row) {
        const auto item = setlist.setlistSongAtIndexPath(row);
        if (!item->isSectionHeader()) continue;
        const auto preset = item->preset();
        if (preset && !preset->linkedDoc().empty()) return preset->linkedDoc();
    }
    return std::nullopt;
}

}  // namespace tickora
