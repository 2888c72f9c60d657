/*
 * Answers the main screen menus' calls on the rhythm lines and the mixer by passing each one on to
 * the line model that owns it, reached through the shared context c_. That context holds the
 * reinit, mixer, swing, shuffle lock, line actions, paste, sounds, mixer layout, loader and timing
 * models. Most methods make a single call. The volume setters first round the menus' double to a
 * whole number, and openMixer, updateCountSoundsForMetronome and refreshLoadedItem do a little
 * more. line2IsEmptyOnScreen answers by reading the loaded preset directly.
 */
#include "main/state/MenuLineActions.h"

#include <cmath>

#include "main/state/LineActions.h"
#include "main/state/LinePasteAndClear.h"
#include "main/state/LineSoundsAndMutes.h"
#include "main/state/MixerLayout.h"
#include "main/state/MixerVolumes.h"
#include "main/state/RhythmEditorHandOff.h"
#include "main/state/ShuffleLock.h"
#include "main/state/SwingDelayMarkers.h"
#include "main/state/TimingAndRepeats.h"
#include "store/Metronome.h"
#include "store/Preset.h"

namespace tickora {

void MenuLineActions::editRudimentsForMet(std::int64_t line, std::int64_t highlightingLine) {
    c_.reinit->editRudimentsForMet(line, highlightingLine);
}

void MenuLineActions::changeSoundsForMet(std::int64_t line) {
    c_.mixer->changeSoundsForMet(line);
}

void MenuLineActions::swingTouchedForMet(std::int64_t line) {
    c_.swing->swingTouchedForMet(line);
}

void MenuLineActions::displaceOrShuffleTouchedForMet(std::int64_t line) {
    c_.shuffleLock->displaceOrShuffleTouchedForMet(line);
}

void MenuLineActions::autoCountingTouchedForMet(std::int64_t line) {
    c_.lineActions->autoCountingTouchedForMet(line);
}

void MenuLineActions::disableAutoCountingTouchedForMet(std::int64_t line) {
    c_.lineActions->disableAutoCountingTouchedForMet(line);
}

void MenuLineActions::transposeOrSwapTouchedForMet(std::int64_t line) {
    c_.lineActions->transposeOrSwapTouchedForMet(line);
}

void MenuLineActions::randomMutingTouchedForMet(std::int64_t line) {
    c_.lineActions->randomMutingTouchedForMet(line);
}

void MenuLineActions::showPasteAttributes(std::int64_t source, std::int64_t destination, bool autoSet) {
    c_.paste->showPasteAttributesWithSource(source, destination, autoSet);
}

void MenuLineActions::createStrokeGuideAlert() {
    c_.paste->createStrokeGuideAlert();
}

void MenuLineActions::clearMetronome(std::int64_t line) {
    c_.paste->clearMetronome(line);
}

void MenuLineActions::setVolumeForMetronome(std::int64_t line, std::int64_t stickingLine, double volume) {
    // llround rounds halves away from zero, so a fader at 49.5 sets 50 and one at 49.4 sets 49.
    c_.mixer->setVolumeForMetronome(line, stickingLine, std::llround(volume));
}

void MenuLineActions::updateMixerVolumes() {
    c_.mixerLayout->updateMixerVolumes();
}

void MenuLineActions::setAllSoundVolumesToMaxForMetronome(std::int64_t line) {
    c_.mixer->setAllSoundVolumesToMaxForMetronome(line);
}

void MenuLineActions::setMetronomeVolumesToForFaders(double volume, const std::vector<std::int64_t>& tags) {
    // This uses the same rounding as a single line's volume, and the one rounded value is passed
    // together with the whole tag list.
    c_.mixer->setMetronomeVolumesTo(std::llround(volume), tags);
}

void MenuLineActions::openMixer() {
    // The button is switched on before the panel loads, so the button agrees with the visible
    // switch that loadMixer(true) stores.
    c_.view().setMixerButtonOn(true);
    c_.mixerLayout->loadMixer(true);
}

void MenuLineActions::updateKonnakolDrumForMetronome(std::int64_t line, std::int64_t value) {
    c_.loader().updateKonnakolDrumForMetronome(line, false, value);
}

void MenuLineActions::updateCountSoundsForMetronome(std::int64_t line) {
    // Nothing is pushed when there is no stored line for that number; otherwise the line's own
    // stored sounds are sent.
    if (auto met = c_.line(line)) c_.loader().updateCountSoundsForMetronome(line, false, met->sounds());
}

void MenuLineActions::updateAllSoundsFromPreset(Preset& preset) {
    c_.sounds->updateAllSoundsFromPreset(preset);
}

void MenuLineActions::showSoundPickerFor(std::int64_t type) {
    c_.sounds->showSoundPickerFor(type);
}

void MenuLineActions::refreshLoadedItem() {
    // The metronome reset comes last, after the preset has been initialised in the loader and the
    // shuffle-lock settings have been read back from it.
    c_.loader().initializePreset();
    c_.shuffleLock->pullShuffleLockSettingsFromPreset();
    c_.loader().resetMetronome();
}

void MenuLineActions::computeMetronomeTiming() {
    c_.timing.computeMetronomeTiming();
}

bool MenuLineActions::line2IsEmptyOnScreen() const {
    auto preset = c_.main.appData.currentlyLoadedPreset();
    auto met = preset ? preset->met1() : nullptr;
    return !met || met->customRudimentB().size() == 0;
}

}  // namespace tickora
