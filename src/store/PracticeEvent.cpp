/*
 * Accessors of a logged practice event whose stored day key is kept in step with its timestamp.
 */
#include "store/PracticeEvent.h"

#include "store/DayKey.h"
#include "store/Preset.h"

namespace tickora {

std::shared_ptr<Preset> PracticeEvent::preset() const {
    return relatedObject<Preset>("preset");
}
void PracticeEvent::setPreset(const std::shared_ptr<Preset>& value) {
    setObjectForKey("preset", value);
}

void PracticeEvent::setTimeStamp(std::optional<Date> value) {
    setOptionalDate("timeStamp", value);
    // A null time clears the key to an empty string instead of leaving the old day.
    setDateCreatedSectionTitle(value ? getSectionTitleForDate(*value) : std::string());
}

std::string PracticeEvent::dateCreatedSectionTitle() {
    std::string stored = stringForKey("dateCreatedSectionTitle");
    // A stored key wins. Otherwise the key is computed from timeStamp and written back, and with
    // no timestamp the empty string is returned unsaved.
    if (!stored.empty()) return stored;
    const std::optional<Date> start = timeStamp();
    if (!start) return stored;
    stored = getSectionTitleForDate(*start);
    setDateCreatedSectionTitle(stored);
    return stored;
}

void PracticeEvent::forceUpdateDateCreatedSectionTitle() {
    setTimeStamp(timeStamp());
}

std::string PracticeEvent::getSectionTitleForDate(Date date) {
    return dayKeyForDate(date);
}

std::string PracticeEvent::formattedPlaylistPresetName() const {
    const std::string playlist = setlistName();
    // For example, setlist "Warmups" and preset "Paradiddle" give "Warmups / Paradiddle".
    if (playlist.empty()) return presetName();
    return playlist + " / " + presetName();
}

}  // namespace tickora
