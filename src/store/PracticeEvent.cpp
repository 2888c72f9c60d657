#include "store/PracticeEvent.h"

#include "store/Preset.h"

namespace tickora {

std::shared_ptr<Preset> PracticeEvent::preset() const {
    return relatedObject<Preset>("preset");
}
void PracticeEvent::setPreset(const std::shared_ptr<Preset>& value) {
    setObjectForKey("preset", value);
}

}  // namespace tickora
