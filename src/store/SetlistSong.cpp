// An item's relationships and the kind of row it is: a playable item, a section
// header, a repeat marker, an alternate ending, a link, a count-in.
#include "store/SetlistSong.h"

#include "store/PlaylistItemPresets.h"
#include "store/Preset.h"
#include "store/Setlist.h"

namespace tickora {

std::shared_ptr<Preset> SetlistSong::preset() const {
    return relatedObject<Preset>("preset");
}
void SetlistSong::setPreset(const std::shared_ptr<Preset>& value) {
    setObjectForKey("preset", value);
}
std::shared_ptr<Preset> SetlistSong::originalPreset() const {
    return relatedObject<Preset>("originalPreset");
}
void SetlistSong::setOriginalPreset(const std::shared_ptr<Preset>& value) {
    setObjectForKey("originalPreset", value);
}
std::shared_ptr<Setlist> SetlistSong::setlist() const {
    return relatedObject<Setlist>("setlist");
}
void SetlistSong::setSetlist(const std::shared_ptr<Setlist>& value) {
    setObjectForKey("setlist", value);
}

// A missing preset counts as empty, so callers can test this before dereferencing preset().
bool SetlistSong::hasEmptyPreset() const {
    const auto p = preset();
    return !p || p->isAnEmptyPreset();
}

// Only regular-type rows with an empty preset are headers. A marker or link row with an empty
// preset is not a header.
bool SetlistSong::isSectionHeader() const {
    return isSectionItemOfTypeValue() == kRegularItem && hasEmptyPreset();
}

// Any shared bit is enough: pass mask 0b010 against overrideRepeats 0b110 gives true, and against
// 0b101 gives false.
bool SetlistSong::isAlternateEnding(std::uint64_t passMask) const {
    return isAlternateEnding() && (passMask & overrideRepeatsValue()) != 0;
}

bool SetlistSong::isHeaderTypeForDisplay() const {
    return isSectionHeader() || isRepeatStartMarker() || isRepeatEndMarker() || isGroupLink();
}

// Counts repeat markers, alternate endings and rows whose preset is a website link. Section
// headers and group links are not system rows.
bool SetlistSong::isSetlistSystemRow() const {
    if (isRepeatStartMarker() || isRepeatEndMarker() || isAlternateEnding()) return true;
    const auto p = preset();
    return p && p->isWebsiteLink();
}

// A link row is found through its preset, independent of the kGroupLink row type that isGroupLink
// tests.
bool SetlistSong::isLinkToAnotherSetlist() const {
    const auto p = preset();
    return p && p->isLinkToAPlaylist();
}

bool SetlistSong::isACountIn() const {
    const auto p = preset();
    return p && presetIsACountIn(*p);
}

bool SetlistSong::isDurationCalculation() const {
    const auto p = preset();
    return p && p->isDurationCalculation();
}

}  // namespace tickora
