// Which item of a playlist plays next: playable rows, solo, wrapping when the
// playlist loops, repeat markers that send playing back to the start of a section a
// set number of times, alternate endings chosen by the current pass, and items
// skipped while playing.
#include <algorithm>

#include "platform/DevLog.h"
#include "store/PlaylistServices.h"
#include "store/Preset.h"
#include "store/ReachedAction.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"

namespace tickora {

namespace {

using reached_action::kSkipWhenReached;

// A playlist whose only usable rows are markers or endings that never play sends
// the search round for ever; past this many steps there is no next row.
std::int64_t stepLimit(const Setlist& setlist) {
    // indexOfNextPlayableSetlistSongInListAfterIndex starts nextPlayable, which asks
    // nextNonEmptyPresetForIndex for the next usable row. Alternate endings and repeat-end markers
    // are then resolved by searching again, one depth step each time. Section state lives in
    // sectionRepeatsRemaining_ and alternateEndingToUse_, a value doubled on each pass and matched
    // by isAlternateEnding. Both change only when the caller passes true for modifying, so a
    // look-ahead with false leaves them alone. While setlistHasItemsSoloed() holds, the search is
    // limited to rows in itemsToSolo_.
    return 4 * static_cast<std::int64_t>(setlist.setlistSongsCount()) + 8;
}

// Declared first because nextPlayable and afterRepeatEnd call each other.
std::int64_t nextPlayable(Setlist& setlist, std::int64_t row, bool modify, std::int64_t depth);

std::int64_t afterRepeatEnd(Setlist& setlist, std::int64_t c, const SetlistSong& marker, bool modify,
                            std::int64_t depth) {
    if (setlist.shouldRepeatSection()) {
        const std::int64_t start = setlist.rowIndexOfRepeatStartPriorTo(c);
        // rowIndexOfRepeatStartPriorTo gives 0 both for a start marker at the top and for no
        // marker. In that case -1 makes the search begin at row 0; otherwise it begins after the
        // start marker.
        c = start == 0 ? -1 : start;
        if (modify) {
            // The first pass through the end marker arms the counter from the marker's repeat
            // count; later passes count it down.
            if (setlist.isSectionRepeatCounterActive()) {
                setlist.decrementSectionRepeatCounter();
            } else {
                setlist.activateSectionRepeatCounterWith(marker.overrideRepeatsValue());
            }
        }
        return nextPlayable(setlist, c, modify, depth + 1);
    }
    c = nextPlayable(setlist, c, modify, depth + 1);
    // Leaving the section still counts down, which sets alternateEndingToUse_ back to 1 once the
    // counter drops below 0.
    if (modify) setlist.decrementSectionRepeatCounter();
    return c;
}

std::int64_t nextPlayable(Setlist& setlist, std::int64_t row, bool modify, std::int64_t depth) {
    if (depth > stepLimit(setlist)) return -1;
    // Example with 5 rows and row 4: without wrapping, start 5 leaves no candidates and gives -1;
    // with looping, 5 wraps to row 0.
    std::int64_t c = setlist.nextNonEmptyPresetForIndex(row + 1, true);
    if (setlist.isOutOfBounds(c)) return -1;
    const auto x = setlist.setlistSongAtIndexPath(c);
    if (x->isAlternateEnding()) {
        // An ending not meant for this pass jumps to the matching ending or the end marker, and
        // the -1 makes the next search start on that row. A result of 0 (nothing found) restarts
        // the search at the top.
        if (!x->isAlternateEnding(setlist.alternateEndingToUse()))
            c = setlist.rowIndexOfMatchingAlternateEndingOrEndOfRepeatAfter(c) - 1;
        // The ending row itself is never returned; play continues from the row after it.
        c = nextPlayable(setlist, c, modify, depth + 1);
    } else if (x->isRepeatEndMarker()) {
        c = afterRepeatEnd(setlist, c, *x, modify, depth);
    }
    return setlist.isOutOfBounds(c) ? -1 : c;
}

}  // namespace

std::int64_t Setlist::indexOfNextPlayableSetlistSongInListAfterIndex(std::int64_t row,
                                                                     bool shouldModifyPlaylistCounters) {
    return nextPlayable(*this, row, shouldModifyPlaylistCounters, 0);
}

std::shared_ptr<SetlistSong> Setlist::nextPlayableSetlistSongInListAfterSetlistSong(
    const std::shared_ptr<SetlistSong>& item, bool shouldModifySectionRepeatCounter) {
    const auto items = setlistSongs();
    const auto at = std::find(items.begin(), items.end(), item);
    // An item not in the list starts the search at row 0.
    const std::int64_t row = at == items.end() ? -1 : at - items.begin();
    const std::int64_t next =
        indexOfNextPlayableSetlistSongInListAfterIndex(row, shouldModifySectionRepeatCounter);
    if (next < 0 || next >= static_cast<std::int64_t>(items.size())) return nullptr;
    return items[static_cast<std::size_t>(next)];
}

std::int64_t Setlist::nextNonEmptyPresetForIndex(std::int64_t start, bool ascending) const {
    const auto items = setlistSongs();
    const auto d = static_cast<std::int64_t>(items.size());
    if (start < 0 || start > d) return 0;
    const bool soloing = setlistHasItemsSoloed();
    const bool wrap = soloing || autoAdvanceLoopingEnabledValue();
    // Without wrapping, only rows from start to the end are tried, or only rows before start when
    // going down. For example, 5 rows with start 2 going down try rows 1 then 0.
    const std::int64_t candidates = wrap ? d : (ascending ? d - start : start);
    const bool playing = PlaylistServices::playing();
    for (std::int64_t i = 0; i < candidates; ++i) {
        const std::int64_t step = ascending ? i : -(i + 1);
        const std::int64_t row = wrapAround(start, step, 0, d - 1);
        if (soloing && !itemsToSolo_.count(row)) continue;
        const auto& item = items[static_cast<std::size_t>(row)];
        // Markers and endings count as usable even without a preset, so nextPlayable can act on
        // them.
        const bool usable = item->isRepeatEndMarker() || item->isAlternateEnding() || !item->hasEmptyPreset();
        if (!usable) continue;
        if (playing) {
            const auto preset = item->preset();
            if (preset && preset->autoAdvanceActionWhenReached() == kSkipWhenReached) continue;
        }
        return row;
    }
    return -1;
}

std::int64_t Setlist::wrapAround(std::int64_t value, std::int64_t change, std::int64_t minVal,
                                 std::int64_t maxVal) {
    const std::int64_t n = maxVal - minVal + 1;
    if (n <= 0) return minVal;
    // % keeps the sign of its left operand, hence the fix-up: value 0, change -1 over 0 to 4 gives
    // -1, which becomes 4.
    const std::int64_t offset = (value + change - minVal) % n;
    return minVal + (offset < 0 ? offset + n : offset);
}

bool Setlist::isOutOfBounds(std::int64_t row) const {
    return row < 0 || row >= static_cast<std::int64_t>(setlistSongsCount());
}

void Setlist::resetSectionLooping() {
    sectionRepeatsRemaining_ = -1;
    alternateEndingToUse_ = 1;
}

void Setlist::activateSectionRepeatCounterWith(std::int64_t repeats) {
    // For example, 3 repeats leave 1 remaining and move the ending from 1 to 2.
    sectionRepeatsRemaining_ = repeats - 2;
    alternateEndingToUse_ = 1;
    incrementAlternateEndingCounter();
}

void Setlist::decrementSectionRepeatCounter() {
    --sectionRepeatsRemaining_;
    incrementAlternateEndingCounter();
    if (sectionRepeatsRemaining_ < 0) alternateEndingToUse_ = 1;
}

void Setlist::incrementAlternateEndingCounter() {
    // The value runs 1, 2, 4, 8, 16, 32, then back to 1; 0 goes to 2.
    alternateEndingToUse_ = alternateEndingToUse_ == 0 ? 2 : alternateEndingToUse_ * 2;
    if (alternateEndingToUse_ > 63) alternateEndingToUse_ = 1;
    devlog("alternateEnding = %ld", static_cast<long>(alternateEndingToUse_));
}

std::int64_t Setlist::rowIndexOfRepeatStartPriorTo(std::int64_t row) const {
    if (row < 0) return 0;
    const auto items = setlistSongs();
    for (std::int64_t r = std::min<std::int64_t>(row, static_cast<std::int64_t>(items.size()) - 1); r >= 0;
         --r)
        if (items[static_cast<std::size_t>(r)]->isRepeatStartMarker()) return r;
    // Also returns 0 when no start marker exists at or before the clamped row, the same answer as
    // a marker at row 0.
    return 0;
}

std::int64_t Setlist::rowIndexOfMatchingAlternateEndingOrEndOfRepeatAfter(std::int64_t row) const {
    const auto items = setlistSongs();
    const auto count = static_cast<std::int64_t>(items.size());
    std::int64_t start = row + 1;
    if (start >= count) start = 0;
    // A start past the end wraps to row 0, but the search only runs forward to the end and answers
    // 0 when nothing matches.
    for (std::int64_t r = std::max<std::int64_t>(start, 0); r < count; ++r) {
        const auto& item = items[static_cast<std::size_t>(r)];
        if (item->isAlternateEnding(alternateEndingToUse_) || item->isRepeatEndMarker()) return r;
    }
    return 0;
}

std::size_t Setlist::setSoloedItems(const std::set<std::int64_t>& rows, bool shouldAppend) {
    if (shouldAppend) {
        itemsToSolo_.insert(rows.begin(), rows.end());
    } else {
        itemsToSolo_ = rows;
    }
    return itemsToSolo_.size();
}

std::int64_t Setlist::rowOfFirstSoloedItem() const {
    if (itemsToSolo_.empty()) return 0;
    // For an empty playlist this gives -1, which setlistSongAtIndexPath answers with null.
    return std::min(*itemsToSolo_.begin(), static_cast<std::int64_t>(setlistSongsCount()) - 1);
}

std::shared_ptr<SetlistSong> Setlist::firstSongInLoopedItems() const {
    return setlistSongAtIndexPath(rowOfFirstSoloedItem());
}

std::shared_ptr<SetlistSong> Setlist::setlistSongAtIndexPath(std::int64_t row) const {
    if (isOutOfBounds(row)) return nullptr;
    const ObjectID& id = objectIDsForKey("setlistSongs")[static_cast<std::size_t>(row)];
    // The ID comes from the stored list and the object from the context, which must exist for any
    // in-bounds row.
    return std::static_pointer_cast<SetlistSong>(managedObjectContext()->objectWithID(id));
}

}  // namespace tickora
