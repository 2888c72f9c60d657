// The polyrhythm screens hooked into the window: the main screen's polyrhythm
// settings menu, and its "Edit Polyrhythm" entry opening the generator on the
// loaded preset, where Update rebuilds that preset in place and refreshes the
// loaded item. `newPolyrhythmPlaylist` stays the library screen's own.
#pragma once

#include <functional>
#include <memory>

#include "store/Preset.h"

namespace tickora {

class ViewController;

class PolyrhythmEditing {
  public:
    struct MainScreenHooks {
        std::function<Preset::Ptr()> loadedPreset;
        std::function<void()> refreshLoadedItem;
        std::function<void(Preset&)> updateAllSoundsFromPreset;
    };
    // Installs MenusServices' polyrhythm settings menu and generator entry.
    static void install(MainScreenHooks hooks);

    // The generator editing `preset`: Update runs a simple creation on it and
    // then `refresh`; Update and the close button dismiss it. Returns the
    // screen presented over the coordinator's navigation.
    static std::shared_ptr<ViewController> editPolyrhythmForPreset(const Preset::Ptr& preset,
                                                                   std::function<void()> refresh,
                                                                   std::function<void()> updateSounds);
};

}  // namespace tickora
