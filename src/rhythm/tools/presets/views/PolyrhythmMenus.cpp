/*
 * Builds the main screen's polyrhythm settings menu as MenuItem values for one preset, and
 * presents the sheet for choosing its sounds. polyrhythmSettingsMenuWithPreset puts the menu
 * together from helpers that each return nullopt when their entry does not apply. Every action
 * captures the preset's shared pointer, and the toggles also capture values read from its settings
 * when the menu is built. Outside work goes through the handlers, called via `run`.
 * settingsMenuForService is the entry point for callers holding a plain reference, and it turns
 * that reference back into the shared pointer.
 */
#include "rhythm/tools/presets/views/PolyrhythmMenus.h"

#include "app/navigation/Coordinator.h"
#include "platform/DevLog.h"
#include "rhythm/tools/presets/PolyrhythmHelpers.h"
#include "sounds/views/MultiItemSoundPickerView.h"
#include "store/Metronome.h"
#include "store/SetlistSong.h"
#include "ui/helpers/NumberHelpers.h"

namespace tickora {

namespace {

// Needs both a song-in-setlists item and a setlist on that item; if either is missing, the preset
// is treated as standalone.
bool isPlaylistItemsOwnCopy(const Preset& preset) {
    const auto item = preset.songInSetlists();
    return item && item->setlist();
}

// Skips empty handlers, so an unset std::function makes the action a no-op instead of throwing
// std::bad_function_call.
void run(const std::function<void()>& block) {
    if (block) block();
}

}  // namespace

// The edit entry is always present. With a null preset every other helper returns nullopt, so the
// menu holds only "Edit Polyrhythm" and an empty inline group.
MenuItem PolyrhythmMenus::polyrhythmSettingsMenuWithPreset(const Preset::Ptr& preset,
                                                           const PolyrhythmMenuHandlers& handlers) {
    std::vector<MenuItem> top;
    top.push_back(MenuItem::action(kEditTitle, "pencil", [edit = handlers.editPolyrhythm] { run(edit); }));
    if (auto trainer = possibleCreateTrainerAction(preset, handlers.createTrainer)) top.push_back(*trainer);
    // The picker is reached from here; its changes reach the engine through the
    // update-sounds handler.
    if (auto sounds = changeSounds(preset, handlers.updateSounds)) top.push_back(*sounds);

    std::vector<MenuItem> inlineSection;
    if (auto grid = toggleGrid(preset, handlers.refreshLoadedItem)) inlineSection.push_back(*grid);
    if (auto display = posibleRatesDisplayAction(preset, handlers.refreshLoadedItem))
        inlineSection.push_back(*display);
    // The inline group is appended even when both toggles are absent.
    top.push_back(MenuItem::inlineGroup(std::move(inlineSection)));
    // The submenu has no title or image. A null preset passes the onlyWhile check, so that menu
    // stays available.
    return MenuItem::submenu("", "", std::move(top)).onlyWhile([preset] { return !preset || preset->isStillInContext(); });
}

std::optional<MenuItem> PolyrhythmMenus::possibleCreateTrainerAction(const Preset::Ptr& preset,
                                                                     std::function<void()> createTrainer) {
    // No trainer for a missing preset or for a playlist item's own copy.
    if (!preset || isPlaylistItemsOwnCopy(*preset)) return std::nullopt;
    const auto settings = preset->polyrhythmSettings();
    // A preset without polyrhythm settings, or with a custom time signature, also gets no trainer
    // entry.
    if (!settings || settings->customTimeSig()) return std::nullopt;
    return MenuItem::action(kCreateTrainerTitle, "figure.highintensity.intervaltraining",
                            [createTrainer = std::move(createTrainer)] { run(createTrainer); });
}

std::optional<MenuItem> PolyrhythmMenus::toggleGrid(const Preset::Ptr& preset,
                                                    std::function<void()> refreshLoadedItem) {
    const auto settings = preset ? preset->polyrhythmSettings() : std::nullopt;
    if (!settings || settings->customTimeSig()) return std::nullopt;
    // The lambda holds its own copy of the settings taken at build time, and `mutable` lets it
    // flip that copy. The write therefore starts from the state the menu showed, not from whatever
    // is stored when the item is tapped.
    return MenuItem::checkedAction(
        kGridTitle, "square.grid.3x2", settings->gridOnBaseMet,
        [preset, settings = *settings, refresh = std::move(refreshLoadedItem)]() mutable {
            settings.gridOnBaseMet = !settings.gridOnBaseMet;
            // The settings are stored before recalculating, because the recalculation works from
            // the preset and must see the new grid flag.
            preset->updatePolyrhythmSettingsToDict(settings.dictOfValues());
            PolyrhythmHelpers::recalculatePolyrhythmsWithPreset(*preset);
            run(refresh);
        });
}

std::optional<MenuItem> PolyrhythmMenus::posibleRatesDisplayAction(const Preset::Ptr& preset,
                                                                   std::function<void()> refreshLoadedItem) {
    const auto settings = preset ? preset->polyrhythmSettings() : std::nullopt;
    if (!settings || settings->gridOnBaseMet) return std::nullopt;
    // `on` is fixed at build time. For example, a menu built with the visualiser on writes `false`
    // through updateVisualiserForAllPlaylist.
    return MenuItem::checkedAction(
        kVisualizerTitle, "circle.hexagongrid", settings->ratesDisplayOn,
        [preset, on = settings->ratesDisplayOn, refresh = std::move(refreshLoadedItem)] {
            PolyrhythmHelpers::updateVisualiserForAllPlaylist(*preset, !on);
            run(refresh);
        });
}

std::optional<MenuItem> PolyrhythmMenus::changeSounds(const Preset::Ptr& preset,
                                                      std::function<void()> updateSounds) {
    if (!preset || !preset->polyrhythmSettings()) return std::nullopt;
    return MenuItem::action(kChangeSoundsTitle, "speaker.wave.2", [preset, update = std::move(updateSounds)] {
        // The picker is built only when the entry is chosen, so its rows read the sounds current
        // at that moment.
        presentSoundPicker(preset, update);
    });
}

MenuItem PolyrhythmMenus::menuAction() {
    return MenuItem::action(kMenuTitle, "line.3.horizontal", [] { Coordinator::shared().showMenu(); });
}

// Example: base rate 3 and poly rate 2 give two rows, labelled ③ and ②, which set the default
// sound of met0 and met1. A custom signature with top 4 adds a row labelled ④ for met0's beat
// slot.
std::vector<sounds::SoundPickerItem> PolyrhythmMenus::soundPickerItems(const Preset::Ptr& preset,
                                                                       std::function<void()> updateSounds) {
    std::vector<sounds::SoundPickerItem> items;
    const auto settings = preset ? preset->polyrhythmSettings() : std::nullopt;
    if (!settings) return items;
    // Which line and slot a row sets: line 1 or 2's default sound, or the beat's slot on line 1.
    const auto item = [&](std::int64_t rate, int line, std::int64_t slot) {
        const auto rhythm = line == 0 ? preset->met0() : preset->met1();
        sounds::SoundPickerItem row;
        // If the line is missing, the row keeps the default initial index of SoundPickerItem.
        if (rhythm) row.initialSystemIndex = rhythm->soundIndexForStickingLetter(slot);
        row.labelText = circledNumberSymbol(rate);
        row.action = [preset, line, slot, updateSounds](const sounds::TKSoundPtr& sound) {
            if (!sound) return;
            devlog("Selected sound %s", sound->displayName.c_str());
            // The line is fetched again when a sound is chosen rather than kept from build time. A
            // missing line skips the change, but updateSounds still runs.
            if (const auto target = line == 0 ? preset->met0() : preset->met1()) {
                if (slot == static_cast<std::int64_t>(Metronome::kDefaultSoundSlot))
                    target->setDefaultSoundToIndex(sound->systemIndex);
                else
                    target->changeSoundForStickingLetter(slot, sound->systemIndex);
            }
            run(updateSounds);
        };
        items.push_back(std::move(row));
    };
    const auto defaultSlot = static_cast<std::int64_t>(Metronome::kDefaultSoundSlot);
    item(settings->baseRate, 0, defaultSlot);
    item(settings->polyRate, 1, defaultSlot);
    if (settings->customTimeSig()) item(settings->timesigTop, 0, PolyrhythmHelpers::kBeatSoundSlot);
    return items;
}

// The handler moves into the rows' actions. The wrapper then adds the title, the detent and the
// close button.
void PolyrhythmMenus::presentSoundPicker(const Preset::Ptr& preset, std::function<void()> updateSounds) {
    auto controller = sounds::makeMultiItemSoundPickerViewController(
        soundPickerItems(preset, std::move(updateSounds)), kSoundPickerTitle);
    Coordinator::WrapOptions options;
    options.title = kSoundPickerTitle;
    options.useDetent = true;
    Coordinator::shared().presentModallyWrappedInNavControllerWithCloseButton(std::move(controller), options);
}

std::optional<MenuItem> PolyrhythmMenus::settingsMenuForService(Preset& preset,
                                                                PolyrhythmMenuHandlers handlers) {
    // shared_from_this requires `preset` to be owned by a shared_ptr already. The cast turns the
    // returned pointer back into Preset::Ptr.
    return polyrhythmSettingsMenuWithPreset(std::static_pointer_cast<Preset>(preset.shared_from_this()),
                                            handlers);
}

}  // namespace tickora
