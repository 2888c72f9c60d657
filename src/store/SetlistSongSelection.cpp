/*
 * Filters a selection of playlist items before a bulk edit. Each public function first runs the
 * selection through distinct, so null entries and repeated pointers never reach the checks.
 * forBulkChange returns the whole deduplicated selection when it holds only repeat-end markers or
 * only count-ins; otherwise it drops both kinds.
 */
#include "store/SetlistSongSelection.h"

#include <set>

#include "store/Preset.h"
#include "store/SetlistSong.h"

namespace tickora::SetlistSongSelection {

namespace {
// Keeps the first appearance of each item, in the selection's order, by comparing raw pointers.
Items distinct(const Items& items) {
    std::set<const SetlistSong*> seen;
    Items out;
    for (const auto& item : items)
        if (item && seen.insert(item.get()).second) out.push_back(item);
    return out;
}
}  // namespace

bool allAreRepeatEndMarkers(const Items& items) {
    for (const auto& item : distinct(items))
        if (!item->isRepeatEndMarker()) return false;
    return true;
}

bool allAreCountIns(const Items& items) {
    for (const auto& item : distinct(items))
        if (const auto preset = item->preset(); preset && !preset->isACountIn()) return false;
    return true;
}

Items forBulkChange(const Items& items) {
    Items unique = distinct(items);
    // An empty selection passes both checks, so it comes back empty.
    if (allAreRepeatEndMarkers(unique) || allAreCountIns(unique)) return unique;
    Items kept;
    for (const auto& item : unique) {
        const auto preset = item->preset();
        // The test needs a preset, so a repeat-end marker without a preset is kept.
        if (preset && (preset->isACountIn() || item->isRepeatEndMarker())) continue;
        kept.push_back(item);
    }
    return kept;
}

}  // namespace tickora::SetlistSongSelection
