/*
 * Handles the main screen's per-line sound, mute and time-signature controls. Each writes to the
 * stored Metronome and pushes the change into the engine through the loader. The sound pickers go
 * through the editors port. The quick picker writes sticking letter 3 and can hand over to the
 * full picker after a short delay. Mute buttons set line volumes through the mixer model and then
 * refresh the mixer and the button. Time-signature edits pass through a picker, plus an alert for
 * rhythm 2, and end in changeTimeSigForMet, which reinitialises the preset.
 */
#include "main/state/LineSoundsAndMutes.h"

#include "main/state/MixerLayout.h"
#include "main/state/MixerVolumes.h"
#include "main/state/RepeatsAndTimers.h"
#include "main/state/TempoSetter.h"
#include "platform/DevLog.h"
#include "store/Metronome.h"
#include "store/Preset.h"

namespace tickora {

// ---------------------------------------------------------------- sound pickers

void LineSoundsAndMutes::showSoundPickerFor(std::int64_t type) {
    c_.logEvent("F_SoundPicker");
    // A playing item keeps playing, as a looping preset, while its sounds are edited.
    const auto& item = c_.app().currentlyLoadedSetlistSong;
    // Only a playing, non-looping item is switched. A stopped player or an item that already loops
    // skips this step.
    if (c_.playing() && item && !item->isLooping()) {
        c_.main.tempo->loadRegularPreset();
        c_.repeats->tellCurrentPresetToLoop();
    }
    if (type == 0) {
        showFullSoundPickerFor(0);
    } else if (type == 1 || type == 2) {
        auto line = c_.line(type - 1);
        if (line && line->soundButtonsUsed().empty())
            showSingleSoundPickerFor(type);
        else
            showFullSoundPickerFor(type);
    }
}

void LineSoundsAndMutes::showSingleSoundPickerFor(std::int64_t type) {
    const std::int64_t line = type == 1 ? 0 : 1;
    c_.editors->presentSingleSoundPicker(
        type,
        [this, alive = c_.main.alive, line](const ChosenSound& sound) {
            if (alive.isCancelled()) return;
            DevLog::write("Chose Sound " + sound.fileName);
            soundNumberChangedToSystemIndexForMet(kSingleSoundPickerLetter, sound.systemIndex, line);
        },
        [this, alive = c_.main.alive, type] {
            if (alive.isCancelled()) return;
            c_.editors->dismissPresented(true);
            // The full picker is requested kFullPickerDelay (0.3 s) after the dismissal is asked
            // for.
            c_.main.onMainAfter(kFullPickerDelay, [this, type] { showFullSoundPickerFor(type); });
        });
}

void LineSoundsAndMutes::showFullSoundPickerFor(std::int64_t type) {
    c_.editors->presentFullSoundPicker(type);
}

// ---------------------------------------------------------------- sounds into the engine

void LineSoundsAndMutes::soundNumberChangedToSystemIndexForMet(std::int64_t letter, std::int64_t systemIndex,
                                                               std::int64_t line) {
    auto met = c_.line(line);
    if (!met) return;
    met->changeSoundForStickingLetter(letter, systemIndex);
    // Only the changed line's sound list is sent to the engine again.
    c_.loader().updateCountSoundsForMetronome(line, false, met->sounds());
}

void LineSoundsAndMutes::updateAllSoundsFromPreset(Preset& preset) {
    if (auto met0 = preset.met0()) c_.loader().updateCountSoundsForMetronome(0, false, met0->sounds());
    if (auto met1 = preset.met1()) c_.loader().updateCountSoundsForMetronome(1, false, met1->sounds());
}

void LineSoundsAndMutes::updateAllSoundsForLoadedPreset() {
    if (auto preset = c_.preset()) updateAllSoundsFromPreset(*preset);
}

// ---------------------------------------------------------------- mute buttons

void LineSoundsAndMutes::muteTouched(std::int64_t tag) {
    // Any tag other than 101 means rhythm 1.
    const std::int64_t line = tag == kRhythm2ButtonTag ? 1 : 0;
    auto met = c_.line(line);
    if (!met) return;
    if (met->isDisabled()) {
        // Unmuting brings back the second hand line only when it has stickings.
        c_.mixer->setVolumeForMetronome(line, 1, 100);
        if (met->customRudimentB().size() > 0) c_.mixer->setVolumeForMetronome(line, 2, 100);
    } else {
        c_.mixer->setVolumeForMetronome(line, 1, 0);
        c_.mixer->setVolumeForMetronome(line, 2, 0);
    }
    // The mixer is refreshed before the mute button is updated.
    c_.mixerLayout->updateMixerVolumes();
    updateMuteButtonForMet(line);
}

void LineSoundsAndMutes::updateMuteButtonForMet(std::int64_t line) {
    // Deferred to the main queue, where the line is read again, so the button shows the state at
    // that moment. A missing line shows as not selected.
    c_.main.onMain([this, line] {
        auto met = c_.line(line);
        c_.view().setMuteButtonSelected(line == 1 ? 1 : 0, met && met->isDisabled());
    });
}

void LineSoundsAndMutes::showMetronomeMixer() {
    c_.view().setMixerButtonOn(true);
    c_.mixerLayout->loadMixer(true);
    // The metronome section is shown only when a mixer panel is attached.
    if (c_.mixerPanel) c_.mixerPanel->showMetronomeSection();
}

// ---------------------------------------------------------------- time signature

void LineSoundsAndMutes::timeSigButtonTouched(std::int64_t tag) {
    const std::int64_t line = tag == kRhythm2ButtonTag ? 1 : 0;
    const auto& components = c_.app().currentlyLoadedPresetTupletMultiplierComponents;
    // In nested tuplet mode the picker is refused. Disable clears the components in both the
    // preset and AppData and sets multiplier type 0, but it does not reopen the picker.
    if (components && !components->empty()) {
        std::vector<AlertChoice> actions;
        actions.push_back({kCancelTitle, {}});
        actions.push_back({kDisableAction, [this] {
                               if (auto preset = c_.preset()) {
                                   preset->updateCustomMultiplierComponentsTo(Array{});
                                   preset->updateTempoMultiplierToType(0);
                               }
                               c_.app().currentlyLoadedPresetTupletMultiplierComponents = Array{};
                           }});
        c_.messages().presentAlert(kNestedTupletModeTitle, kNestedTupletModeMessage, std::move(actions));
        return;
    }
    auto met = c_.line(line);
    if (!met) return;
    // The last argument is true only for rhythm 1.
    c_.editors->presentTimeSignaturePicker(line, met->timeSignatureTopValue(),
                                           met->timeSignatureBottomValue(), line == 0);
}

void LineSoundsAndMutes::timeSigPickerDidFinish(std::int64_t top, std::int64_t bottom, std::int64_t line) {
    // Dismisses the picker first by reusing the cancel path.
    timeSigPickerDidCancel();
    // For rhythm 1, a choice of 7/8 rebuilds rhythm 1's default pattern, changes only rhythm 2's
    // signature, and refreshes the multiplier. For rhythm 2 an alert asks whether to rebuild its
    // pattern.
    if (line == 0) {
        // Rhythm 2 follows rhythm 1's time signature and keeps its own pattern.
        changeTimeSigForMet(0, top, bottom, true);
        changeTimeSigForMet(1, top, bottom, false);
        c_.app().refreshTempoMultiplierValue();
        return;
    }
    std::vector<AlertChoice> actions;
    actions.push_back(
        {kCreateRhythmTitle, [this, top, bottom] { changeTimeSigForMet(1, top, bottom, true); }});
    actions.push_back({kJustChangeTimeSignatureAction,
                       [this, top, bottom] { changeTimeSigForMet(1, top, bottom, false); }});
    actions.push_back({kCancelTitle, {}});
    const std::string message = "Do you want to replace Seq" + std::to_string(line + 1) +
                                " with a rhythm in " + std::to_string(top) + "/" + std::to_string(bottom) +
                                "?";
    c_.messages().presentAlert(kCreateRhythmTitle, message, std::move(actions));
}

void LineSoundsAndMutes::timeSigPickerDidCancel() {
    c_.editors->dismissPresented(true);
}

void LineSoundsAndMutes::changeTimeSigForMet(std::int64_t line, std::int64_t top, std::int64_t bottom,
                                             bool setDefaultPattern) {
    auto preset = c_.preset();
    auto met = c_.line(line);
    if (!preset || !met) return;
    // The values are narrowed to 16 bits when stored.
    met->setTimeSignatureTopValue(static_cast<std::int16_t>(top));
    met->setTimeSignatureBottomValue(static_cast<std::int16_t>(bottom));
    // The engine's time signature is updated before the default pattern is set and the preset
    // recomputes its time signature.
    c_.loader().updateTimeSignatureForMetronome(line, false, top, bottom);
    if (setDefaultPattern) met->setDefaultValuesForMetronomeWithTimeSigTop(top, bottom);
    preset->updateTimeSig();
    if (line == 0) {
        // The bar sound on and the subdivisions' count sounds off. The beat's
        // own sound (letter 10) keeps its volume: with it off, the new bar
        // would sound on its first beat only.
        preset->setDefaultMultiplierForTimeSigTop(top, bottom);
        met->changeVolForStickingLetters({11, 12, 13, 14, 15}, 0);
        met->changeVolForStickingLetter(9, 100);
    }
    // Reinitialise, then reset, and report the changes last, as clearMetronome does.
    c_.loader().initializePreset();
    c_.loader().resetMetronome();
    c_.changesMade();
}

}  // namespace tickora
