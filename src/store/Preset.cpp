/*
 * Implements Preset's relationship accessors. Each one reads or changes one relationship through
 * the managed object's key-based calls, and the key string must match the stored relationship name
 * exactly.
 */
#include "store/Preset.h"

#include "store/Metronome.h"
#include "store/PracticeEvent.h"
#include "store/SetlistSong.h"
#include "store/Tag.h"

namespace tickora {

std::vector<std::shared_ptr<Metronome>> Preset::metronomes() const {
    return relatedObjects<Metronome>("metronomes");
}
void Preset::addMetronomesObject(const std::shared_ptr<Metronome>& value) {
    addObjectForKey("metronomes", value);
}
void Preset::removeMetronomesObject(const std::shared_ptr<Metronome>& value) {
    removeObjectForKey("metronomes", value);
}
// Only the metronomes relationship is given an index-based insert and removal, so its order is
// kept.
void Preset::insertObjectInMetronomesAtIndex(const std::shared_ptr<Metronome>& value, std::size_t index) {
    insertObjectForKey("metronomes", value, index);
}
void Preset::setMetronomes(const std::vector<std::shared_ptr<Metronome>>& values) {
    // Replaces the whole set of rhythm lines with the given vector's contents, in its order.
    setObjectsForKey("metronomes", {values.begin(), values.end()});
}
std::vector<std::shared_ptr<PracticeEvent>> Preset::practiceEvents() const {
    return relatedObjects<PracticeEvent>("practiceEvents");
}
void Preset::addPracticeEventsObject(const std::shared_ptr<PracticeEvent>& value) {
    addObjectForKey("practiceEvents", value);
}
// Taking an event out of this set does not change statsTotalTime. That total is adjusted only by
// PracticeEvent's writers, its setSeconds and its deletion.
void Preset::removePracticeEventsObject(const std::shared_ptr<PracticeEvent>& value) {
    removeObjectForKey("practiceEvents", value);
}
std::vector<std::shared_ptr<Tag>> Preset::presetHasTags() const {
    return relatedObjects<Tag>("presetHasTags");
}
void Preset::addPresetHasTagsObject(const std::shared_ptr<Tag>& value) {
    addObjectForKey("presetHasTags", value);
}
void Preset::removePresetHasTagsObject(const std::shared_ptr<Tag>& value) {
    removeObjectForKey("presetHasTags", value);
}
// A single playlist item, or null for a library preset. copyPracticeEventToPreset reads it to add
// the playlist's name.
std::shared_ptr<SetlistSong> Preset::songInSetlists() const {
    return relatedObject<SetlistSong>("songInSetlists");
}
void Preset::setSongInSetlists(const std::shared_ptr<SetlistSong>& value) {
    setObjectForKey("songInSetlists", value);
}
std::vector<std::shared_ptr<SetlistSong>> Preset::presetWasMasterForSetlistSong() const {
    return relatedObjects<SetlistSong>("presetWasMasterForSetlistSong");
}
void Preset::addPresetWasMasterForSetlistSongObject(const std::shared_ptr<SetlistSong>& value) {
    addObjectForKey("presetWasMasterForSetlistSong", value);
}
void Preset::removePresetWasMasterForSetlistSongObject(const std::shared_ptr<SetlistSong>& value) {
    removeObjectForKey("presetWasMasterForSetlistSong", value);
}

}  // namespace tickora
