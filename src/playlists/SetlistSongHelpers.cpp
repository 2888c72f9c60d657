#include "playlists/SetlistSongHelpers.h"

#include <set>

#include "platform/Locale.h"
#include "preferences/Prefs.h"
#include "store/Preset.h"
#include "store/SetlistSong.h"

namespace tickora {

namespace {
SetlistSongHelpers::Items distinct(const SetlistSongHelpers::Items& items) {
    std::set<const SetlistSong*> seen;
    SetlistSongHelpers::Items out;
    for (const auto& item : items)
        if (item && seen.insert(item.get()).second) out.push_back(item);
    return out;
}
}  // namespace

bool SetlistSongHelpers::allAreRepeatEndMarkers(const Items& items) {
    for (const auto& item : distinct(items))
        if (!item->isRepeatEndMarker()) return false;
    return true;
}

bool SetlistSongHelpers::allAreCountIns(const Items& items) {
    for (const auto& item : distinct(items))
        if (const auto preset = item->preset(); preset && !preset->isACountIn()) return false;
    return true;
}

SetlistSongHelpers::Items SetlistSongHelpers::removeCountInsAndRepeatSectionEndUnlessAllAreThatTypeFrom(
    const Items& items) {
    Items unique = distinct(items);
    if (allAreRepeatEndMarkers(unique) || allAreCountIns(unique)) return unique;
    Items kept;
    for (const auto& item : unique) {
        const auto preset = item->preset();
        if (!preset) {
            kept.push_back(item);
            continue;
        }
        if (preset->isACountIn() || item->isRepeatEndMarker()) continue;
        kept.push_back(item);
    }
    return kept;
}

std::string SetlistSongHelpers::titleInPDFForSetlistSong(const SetlistSong& item) {
    const auto preset = item.preset();
    if (!preset) return kNoPresetTitle;
    std::string title = preset->cleanedName();
    if (Prefs::isPDFUpperCaseEnabled()) title = Locale::uppercased(title);
    if (!preset->isAnEmptyPreset()) {
        // A stored key, even an empty one, gets its brackets; only a missing key has none.
        if (Prefs::isPDFSongKeyEnabled() && !preset->isNil("songKey"))
            title = "(" + preset->songKey() + ") " + title;
        if (Prefs::isPDFTempoEnabled())
            title = "(" + std::to_string(item.overrideTempoValue()) + ") " + title;
    }
    return title;
}

}  // namespace tickora
