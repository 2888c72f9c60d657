/*
 * Routes each callback of the main screen's small line panels to the line model that handles it.
 * Transpose and random-mute results go to lineActions, shift and randomize to shuffleLock, the
 * swing and mute-link buttons to swing, and paste attributes to paste. Every target is reached
 * through lines_ at call time. The router itself keeps only the optional tip callback.
 */
#include "rhythm/lines/LinePanelsRouter.h"

#include "main/state/MainLineModels.h"

namespace tickora {

// ---------------------------------------------------------------- transpose

void LinePanelsRouter::transposeMet(std::int64_t met, std::int64_t lines, std::int64_t amount,
                                    bool linkMets) {
    // The lines selector and link flag pass through unchanged; the router does no range checks.
    lines_.lineActions().transposeMet(met, lines, amount, linkMets);
}

void LinePanelsRouter::swapBassAndKeysForMet(std::int64_t met, std::int64_t lines, bool linkMets) {
    lines_.lineActions().swapBassAndKeysForMet(met, lines, linkMets);
}

void LinePanelsRouter::transposeViewControllerDidFinishTransposingMet(std::int64_t met,
                                                                      std::int64_t line1Amount,
                                                                      std::int64_t line2Amount,
                                                                      bool linkingMets) {
    // Both line amounts go together in one call, so the action model receives the finished
    // transpose as a single result.
    lines_.lineActions().transposeViewControllerDidFinishTransposingMet(met, line1Amount, line2Amount,
                                                                        linkingMets);
}

void LinePanelsRouter::transposeViewControllerDidCancel() {
    lines_.lineActions().transposeViewControllerDidCancel();
}

// ---------------------------------------------------------------- shift and randomize

void LinePanelsRouter::displaceForMet(std::int64_t met, bool toRight) {
    // toRight picks the shift direction and goes straight to the shuffle-lock model with the
    // rhythm number.
    lines_.shuffleLock().displaceForMet(met, toRight);
}

void LinePanelsRouter::shuffleRhythmForMet(std::int64_t met) {
    lines_.shuffleLock().shuffleRhythmForMet(met);
}

void LinePanelsRouter::shuffleSoundsForMet(std::int64_t met) {
    lines_.shuffleLock().shuffleSoundsForMet(met);
}

void LinePanelsRouter::shuffleAccentsForMet(std::int64_t met) {
    lines_.shuffleLock().shuffleAccentsForMet(met);
}

void LinePanelsRouter::shuffleAccentGroupsForMet(std::int64_t met) {
    lines_.shuffleLock().shuffleAccentGroupsForMet(met);
}

void LinePanelsRouter::invertAccentsForMet(std::int64_t met, bool linkingMets) {
    lines_.shuffleLock().invertAccentsForMet(met, linkingMets);
}

void LinePanelsRouter::updateShuffleLockDisplay() {
    lines_.shuffleLock().updateShuffleLockDisplay();
}

void LinePanelsRouter::showTipAboutShuffleLockWithText(const std::string& text) {
    // Tips are the only callback not sent to a line model; without a tip function set, the text is
    // dropped.
    if (showTip_) showTip_(text);
}

void LinePanelsRouter::displaceAndShuffleViewControllerDidFinish() {
    lines_.shuffleLock().displaceAndShuffleViewControllerDidFinish();
}

void LinePanelsRouter::displaceAndShuffleViewControllerDidCancel() {
    lines_.shuffleLock().displaceAndShuffleViewControllerDidCancel();
}

// ---------------------------------------------------------------- random mute

void LinePanelsRouter::updateMuteThingsFromMuteController(const RandomMuteModel& controller) {
    // The three values are read from the mute panel when the call is made and passed on as plain
    // numbers, so lineActions never holds the panel.
    lines_.lineActions().updateMuteThingsFromMuteController(
        controller.initiatingMet(), controller.randomMuteProbability(), controller.randomTypeValue());
}

// Both mute link buttons go to the swing model, not to lineActions, which handles the rest of
// random mute.
void LinePanelsRouter::overlayMuteLinkButtonIsOn(bool on) {
    lines_.swing().overlayMuteLinkButtonIsOn(on);
}

void LinePanelsRouter::metMuteLinkButtonIsOn(bool on) {
    // Like the overlay mute link, this on or off state goes to the swing model.
    lines_.swing().metMuteLinkButtonIsOn(on);
}

void LinePanelsRouter::randomMuteViewControllerDidFinish() {
    lines_.lineActions().randomMuteViewControllerDidFinish();
}

void LinePanelsRouter::randomMuteViewControllerDidCancel() {
    lines_.lineActions().randomMuteViewControllerDidCancel();
}

// ---------------------------------------------------------------- swing

void LinePanelsRouter::swingSliderChangedToValue(std::int64_t percentage, std::int64_t met) {
    // The slider's percentage goes on as given, with the rhythm it applies to.
    lines_.swing().swingSliderChangedToValue(percentage, met);
}

void LinePanelsRouter::swingTypeChangedToValue(std::int64_t type, std::int64_t met) {
    lines_.swing().swingTypeChangedToValue(type, met);
}

void LinePanelsRouter::swingLinkButtonIsOn(bool on) {
    // The swing link and overlay swing link buttons also go to the swing model.
    lines_.swing().swingLinkButtonIsOn(on);
}

void LinePanelsRouter::overlaySwingLinkButtonIsOn(bool on) {
    lines_.swing().overlaySwingLinkButtonIsOn(on);
}

void LinePanelsRouter::swingViewControllerViewControllerDidFinish() {
    lines_.swing().swingViewControllerViewControllerDidFinish();
}

void LinePanelsRouter::swingViewControllerViewControllerDidCancel() {
    lines_.swing().swingViewControllerViewControllerDidCancel();
}

// ---------------------------------------------------------------- paste

void LinePanelsRouter::pasteAttributesTableViewControllerDidCancel() {
    lines_.paste().pasteAttributesTableViewControllerDidCancel();
}

void LinePanelsRouter::pasteAttributesTableViewControllerDidPasteWithAttributeKeys(
    const std::vector<std::string>& keys, std::int64_t sourceMet, std::int64_t destinationMet) {
    // The name changes here: the paste model's method has no "WithAttributeKeys" suffix. The keys
    // and both rhythm numbers pass through unchanged.
    lines_.paste().pasteAttributesTableViewControllerDidPaste(keys, sourceMet, destinationMet);
}

}  // namespace tickora
