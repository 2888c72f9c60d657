/*
 * The line's preset relationship, read and written under the key "preset".
 */
#include "store/Metronome.h"

#include "store/Preset.h"

namespace tickora {

std::shared_ptr<Preset> Metronome::preset() const {
    return relatedObject<Preset>("preset");
}
void Metronome::setPreset(const std::shared_ptr<Preset>& value) {
    setObjectForKey("preset", value);
}

}  // namespace tickora
