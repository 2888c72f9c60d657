// The main screen's polyrhythm settings menu for the loaded preset, and the
// "Polyrhythm Sounds" picker it opens. Entries are built afresh each time the
// menu opens, from the settings stored at that moment: edit, make a trainer or
// range playlist from it (not for a playlist's own copy; not for a three-way
// polyrhythm), change its sounds, then, inline, grid mode (only when the
// signature's top is the base rate) and the rates visualiser (not in grid
// mode). Grid and the picker change only this preset; the visualiser switches
// with the rest of its playlist. The work outside (opening the generator,
// refreshing the loaded item) comes in as handlers.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "main/state/MenuDescription.h"
#include "main/state/MenusAndPromptsPort.h"
#include "sounds/MultiItemSoundPickerModel.h"
#include "store/Preset.h"

namespace tickora {

class PolyrhythmMenus {
  public:
    static constexpr const char* kEditTitle = "Edit Polyrhythm";
    static constexpr const char* kCreateTrainerTitle = "Create Trainer/Range";
    static constexpr const char* kGridTitle = "Grid";
    static constexpr const char* kVisualizerTitle = "Visualizer";
    static constexpr const char* kChangeSoundsTitle = "Change Sounds";
    static constexpr const char* kMenuTitle = "Menu";
    static constexpr const char* kSoundPickerTitle = "Polyrhythm Sounds";

    static MenuItem polyrhythmSettingsMenuWithPreset(const Preset::Ptr& preset,
                                                     const PolyrhythmMenuHandlers& handlers);
    static std::optional<MenuItem> possibleCreateTrainerAction(const Preset::Ptr& preset,
                                                               std::function<void()> createTrainer);
    static std::optional<MenuItem> toggleGrid(const Preset::Ptr& preset,
                                              std::function<void()> refreshLoadedItem);
    // Spelled as its callers know it.
    static std::optional<MenuItem> posibleRatesDisplayAction(const Preset::Ptr& preset,
                                                             std::function<void()> refreshLoadedItem);
    static std::optional<MenuItem> changeSounds(const Preset::Ptr& preset,
                                                std::function<void()> updateSounds);
    static MenuItem menuAction();
    // No administrator submenu is offered.
    static std::optional<MenuItem> possibleAdminMenu() { return std::nullopt; }

    // The picker's rows: the base rate's sound, the poly rate's, and, for a
    // three-way polyrhythm, the signature beat's; each labelled by its number
    // in a circle (none beyond 50).
    static std::vector<sounds::SoundPickerItem> soundPickerItems(const Preset::Ptr& preset,
                                                                 std::function<void()> updateSounds);
    // The picker in a medium sheet with a close button.
    static void presentSoundPicker(const Preset::Ptr& preset, std::function<void()> updateSounds);

    // What the application installs as MenusServices::polyrhythmSettingsMenu.
    static std::optional<MenuItem> settingsMenuForService(Preset& preset, PolyrhythmMenuHandlers handlers);
};

}  // namespace tickora
