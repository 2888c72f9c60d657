/*
 * Carries out the swing editor's, mixer panel's and small pickers' requests for one rhythm line
 * and, when a link is on, for the other line (1 - line). Each change goes to the preset or the
 * rhythm and to the loader. Editors open through c_.editors with a callback; each callback
 * captures c_.main.alive and does nothing once that is cancelled, so a picker that answers after
 * the screen has gone touches no state. Finish and picker-change paths call changesMade so the
 * edit is recorded, while cancel only dismisses. The marker picker works on rhythm 0 only, and
 * after a change it may offer to copy the marker's place to other playlist items.
 */
#include "main/state/SwingDelayMarkers.h"

#include <cmath>

#include "main/state/MixerVolumes.h"
#include "store/Metronome.h"
#include "store/Preset.h"

namespace tickora {

namespace {

constexpr std::int64_t kSwingFaderPositions[2] = {33, 34};

}  // namespace

// ---------------------------------------------------------------- swing

void SwingDelayMarkers::swingTouchedForMet(std::int64_t line) {
    // The event is logged even when no preset or no such rhythm exists and no editor opens.
    c_.logEvent("F_Swing");
    auto preset = c_.preset();
    auto met = c_.line(line);
    if (!preset || !met) return;
    SwingRequest request;
    request.initiatingMet = line;
    // The editor aligns right unless the layout is tall.
    request.alignRight = !c_.properties().mLayoutIsTall;
    // The stored swing is a fraction and the editor takes a whole percent, truncated: 0.657 gives
    // 65.
    request.swingPercentage = static_cast<std::int64_t>(std::trunc(met->swingValueValue() * 100.0f));
    request.swingType = met->swingTypeValue();
    request.swingMetLink = preset->swingLink();
    request.swingOverlayLink = preset->overlayLinkSwingValue() != 0;
    c_.editors->presentSwingEditor(request);
}

void SwingDelayMarkers::swingSliderChangedToValue(std::int64_t percent, std::int64_t line) {
    auto preset = c_.preset();
    const bool linked = preset && preset->swingLink();
    for (std::int64_t l : {line, 1 - line}) {
        if (l != line && !linked) break;
        c_.mixer->applySwing(l, percent);
        // The mixer panel may be absent. In that case only the mixer's swing changes.
        if (c_.mixerPanel) c_.mixerPanel->setFaderVolume(percent, kSwingFaderPositions[l == 1 ? 1 : 0]);
    }
}

// Writes the type into the rhythm if it exists, but tells the loader either way.
void SwingDelayMarkers::swingTypeFor(std::int64_t line, std::int64_t type) {
    if (auto met = c_.line(line)) met->setSwingTypeValue(static_cast<std::int16_t>(type));
    c_.loader().updateSwingTypeForMetronome(line, false, type);
}

void SwingDelayMarkers::swingTypeChangedToValue(std::int64_t type, std::int64_t line) {
    swingTypeFor(line, type);
    auto preset = c_.preset();
    // With the swing link on, the other rhythm takes the same type.
    if (preset && preset->swingLink()) swingTypeFor(1 - line, type);
}

void SwingDelayMarkers::swingViewControllerViewControllerDidFinish() {
    // Finish records the change. Cancel below only dismisses and restores nothing, so slider and
    // type changes made while the editor was open are not undone here.
    c_.editors->dismissPresented(true);
    c_.changesMade();
}

void SwingDelayMarkers::swingViewControllerViewControllerDidCancel() {
    c_.editors->dismissPresented(true);
}

// ---------------------------------------------------------------- links

void SwingDelayMarkers::swingLinkButtonIsOn(bool on) {
    if (auto preset = c_.preset()) preset->swingLinkIsOn(on);
    if (c_.mixerPanel) c_.mixerPanel->setSwingLinkState(on);
}

void SwingDelayMarkers::overlaySwingLinkButtonIsOn(bool on) {
    if (auto preset = c_.preset()) preset->setOverlayLinkSwingValue(on ? 1 : 0);
    // The per-holder copy is indexed by the holder that is current now. It is written even when no
    // preset is loaded.
    c_.state().overlaySwingLink[c_.main.currentHolder()] = on ? 1 : 0;
}

void SwingDelayMarkers::overlayMuteLinkButtonIsOn(bool on) {
    if (auto preset = c_.preset()) preset->setOverlayLinkMuteValue(on ? 1 : 0);
    c_.state().overlayMuteLink[c_.main.currentHolder()] = on ? 1 : 0;
    c_.changesMade();
}

void SwingDelayMarkers::metMuteLinkButtonIsOn(bool on) {
    if (auto preset = c_.preset()) preset->setMetMuteLinkValue(on ? 1 : 0);
    c_.state().metMuteLink[c_.main.currentHolder()] = on ? 1 : 0;
    c_.changesMade();
}

void SwingDelayMarkers::delayLinkButtonIsOn(bool on) {
    if (auto preset = c_.preset()) preset->delayLinkIsOn(on);
    c_.changesMade();
}

// ---------------------------------------------------------------- delay unit

void SwingDelayMarkers::delayAmountButtonTouched() {
    auto preset = c_.preset();
    if (!preset) return;
    // Seeds the picker with the preset's current unit. The callback writes the chosen unit into
    // the loader before delayPickerChanged reads it back from there, so that order must stay.
    c_.loader().mDelayType = preset->delayAmountType();
    c_.editors->presentDelayPicker(c_.loader().mDelayType, [this, alive = c_.main.alive](std::int64_t type) {
        if (alive.isCancelled()) return;
        c_.loader().mDelayType = type;
        delayPickerChanged();
    });
}

// Reads the unit from loader.mDelayType, so that field must already hold the chosen unit. The
// preset and the loader's sixteenths are updated before the change is recorded and the UI redrawn.
void SwingDelayMarkers::delayPickerChanged() {
    const std::int64_t type = c_.loader().mDelayType;
    if (auto preset = c_.preset()) preset->updateDelayAmountToType(type);
    c_.loader().updateNum16thsForDelayIntoBackup(false, type);
    c_.changesMade();
    c_.updateStaticUI();
}

// ---------------------------------------------------------------- overlay marker

void SwingDelayMarkers::showMarkerPicker() {
    auto met = c_.line(0);
    if (!met) return;
    PresetLoader& loader = c_.loader();
    // The picker starts from the loader fields filled from rhythm 0, and its callback overwrites
    // them.
    loader.mMarkerNumber = PresetLoader::getOverlayMarkerNumberForMetronome(*met);
    loader.mMarkerType = PresetLoader::getOverlayMarkerTypeForMetronome(*met);
    c_.editors->presentMarkerPicker(loader.mMarkerType, loader.mMarkerNumber,
                                    [this, alive = c_.main.alive](std::int64_t type, std::int64_t number) {
                                        if (alive.isCancelled()) return;
                                        c_.loader().mMarkerType = type;
                                        c_.loader().mMarkerNumber = number;
                                        // Applies the marker first, then offers to copy it to
                                        // other playlist items.
                                        markerPickerChanged();
                                        markerPickerFinished();
                                    });
}

void SwingDelayMarkers::markerPickerChanged() {
    auto met = c_.line(0);
    if (!met) return;
    met->setMarkerPositionToMarkerType(c_.loader().mMarkerType, c_.loader().mMarkerNumber);
    c_.loader().updateOverlayMarkerForMetronome(0, false, *met);
    c_.changesMade();
    c_.updateStaticUI();
}

void SwingDelayMarkers::markerPickerFinished() {
    // Asks nothing unless the playlist lets this action change other items.
    if (!c_.canPlaylistModifyOtherItems()) return;
    // Copies the values now, so the YES action applies the marker that was chosen even if the
    // loader fields change before the alert is answered.
    const std::int64_t type = c_.loader().mMarkerType, number = c_.loader().mMarkerNumber;
    std::vector<AlertChoice> actions;
    actions.push_back({"NO", {}});
    actions.push_back({"YES", [this, type, number] {
                           c_.onMetOfAllOrSelectedSetlistSongs(0, [type, number](Metronome& m) {
                               m.setMarkerPositionToMarkerType(type, number);
                           });
                       }});
    c_.messages().presentAlert(
        kUpdateOthersTitle,
        "Do you want to update Marker position for " + c_.playlistItemsBeingModifiedByActionBlock() + "?",
        std::move(actions));
}

}  // namespace tickora
