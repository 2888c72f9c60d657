/*
 * Hooks polyrhythm editing into the menus and runs the generator screen on a preset. install
 * copies the current MenusServices, replaces its settings-menu and edit-loaded-item entries, and
 * installs the copy, so a MenusServices must already be installed. editPolyrhythmForPreset
 * presents the screen; Done closes it, regenerates that preset in place as a simple polyrhythm and
 * runs the refresh hook, while Cancel only closes it.
 */
#include "rhythm/tools/presets/views/PolyrhythmEditing.h"

#include "app/navigation/Coordinator.h"
#include "main/state/MenusAndPromptsPort.h"
#include "platform/DevLog.h"
#include "rhythm/tools/presets/PolyrhythmHelpers.h"
#include "rhythm/tools/presets/views/PolyrhythmMenus.h"
#include "rhythm/tools/presets/views/PolyrhythmView.h"

namespace tickora {

namespace {

// Does nothing once the screen has been freed; otherwise the presenter dismisses it animated, or
// the coordinator closes the modal when there is no presenter.
void dismiss(const std::weak_ptr<ViewController>& shown) {
    const auto screen = shown.lock();
    if (!screen) return;
    if (ViewController* presenter = screen->presentingViewController())
        presenter->dismiss(true);
    else
        Coordinator::shared().dismissModal();
}

}  // namespace

void PolyrhythmEditing::install(MainScreenHooks hooks) {
    MenusServices menus = *MenusServices::current();
    menus.polyrhythmSettingsMenu = &PolyrhythmMenus::settingsMenuForService;
    // With no loadedPreset hook, or no preset loaded, this only logs and opens nothing.
    menus.editPolyrhythmForLoadedItem = [hooks] {
        const Preset::Ptr loaded = hooks.loadedPreset ? hooks.loadedPreset() : nullptr;
        if (!loaded) {
            devlog("No loaded preset to edit as a polyrhythm");
            return;
        }
        // The update-sounds closure holds the preset weakly and calls the hook only while the
        // preset still exists and the hook is set.
        const std::weak_ptr<Preset> weak = loaded;
        editPolyrhythmForPreset(loaded, hooks.refreshLoadedItem,
                                [weak, update = hooks.updateAllSoundsFromPreset] {
                                    if (const auto preset = weak.lock(); preset && update) update(*preset);
                                });
    };
    MenusServices::install(std::move(menus));
}

std::shared_ptr<ViewController> PolyrhythmEditing::editPolyrhythmForPreset(
    const Preset::Ptr& preset, std::function<void()> refresh, std::function<void()> updateSounds) {
    // The holder is shared before the screen exists so both answers can reach the screen without
    // keeping it alive; it is filled right after the screen is made.
    auto shown = std::make_shared<std::weak_ptr<ViewController>>();
    auto screen = PolyrhythmViewInterface::makeViewWithInitializingPreset(
        preset, true, false, std::move(updateSounds),
        static_cast<std::int64_t>(PolyrhythmCreationType::simplePolyrhythm),
        [shown, preset, refresh = std::move(refresh)](std::int64_t,
                                                      const PolyRhythmStoredSettings& settings) {
            // The screen is closed before the preset is regenerated and the refresh hook runs.
            dismiss(*shown);
            PolyrhythmHelpers::createPolyrhythmsWithCreationType(PolyrhythmCreationType::simplePolyrhythm,
                                                                 settings, preset, nullptr, 0);
            if (refresh) refresh();
        },
        [shown] { dismiss(*shown); });
    *shown = screen;
    Coordinator::shared().presentVCWithViewController(screen);
    return screen;
}

}  // namespace tickora
