#include "playlists/SetlistSongHelpers.h"

#include "platform/Locale.h"
#include "preferences/Prefs.h"
#include "store/Preset.h"
#include "store/SetlistSong.h"
#include "store/SetlistSongSelection.h"

namespace tickora {

// The selection rules live beside the entity, where the library screen asks them too.
bool SetlistSongHelpers::allAreRepeatEndMarkers(const Items& items) {
    return SetlistSongSelection::allAreRepeatEndMarkers(items);
}

bool SetlistSongHelpers::allAreCountIns(const Items& items) {
    return SetlistSongSelection::allAreCountIns(items);
}

SetlistSongHelpers::Items SetlistSongHelpers::removeCountInsAndRepeatSectionEndUnlessAllAreThatTypeFrom(
    const Items& items) {
    return SetlistSongSelection::forBulkChange(items);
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
