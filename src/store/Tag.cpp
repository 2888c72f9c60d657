#include "store/Tag.h"

#include "store/Preset.h"

namespace tickora {

std::vector<std::shared_ptr<Preset>> Tag::tagHasPresets() const {
    return relatedObjects<Preset>("tagHasPresets");
}
void Tag::addTagHasPresetsObject(const std::shared_ptr<Preset>& value) {
    addObjectForKey("tagHasPresets", value);
}
void Tag::removeTagHasPresetsObject(const std::shared_ptr<Preset>& value) {
    removeObjectForKey("tagHasPresets", value);
}

}  // namespace tickora
