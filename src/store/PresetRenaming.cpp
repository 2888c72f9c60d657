// Renaming a preset together with its linked copies. A linked library preset and
// the playlist copies made from it share one name: renaming the library preset
// renames the whole group and the practice events logged on it, while renaming a
// playlist copy takes that copy out of the group.
#include <algorithm>

#include "platform/DevLog.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"

namespace tickora {

std::int64_t Preset::renamePreset(Preset& preset, const std::string& newName) {
    // An empty name leaves the preset as it is, so its group must not follow it.
    if (newName.empty()) return 0;
    const bool inPlaylist = preset.songInSetlists() != nullptr;
    const bool standAlone = preset.isStandAlonePresetValue();

    // The group is found by the old name before the new one takes effect.
    List group;
    if (!standAlone && !inPlaylist && preset.managedObjectContext())
        group = getAllLinkedPresetsWithName(preset.name(), *preset.managedObjectContext()).value_or(List{});

    preset.setName(newName);
    if (standAlone) return 0;
    if (inPlaylist) {
        preset.setIsStandAlonePresetValue(true);
        DevLog::write("Unlinking preset from parent");
        return 0;
    }

    const auto self = std::static_pointer_cast<Preset>(preset.shared_from_this());
    if (std::find(group.begin(), group.end(), self) == group.end()) group.push_back(self);
    for (const auto& member : group) {
        member->setName(newName);
        for (const auto& event : member->practiceEvents()) event->setPresetName(newName);
    }
    return static_cast<std::int64_t>(group.size()) - 1;
}

}  // namespace tickora
