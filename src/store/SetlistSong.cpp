#include "store/SetlistSong.h"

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

}  // namespace tickora
