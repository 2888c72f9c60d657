// The line actions and the mixer as the main screen's menus reach them: the
// menus' interface answered by the line models. Main thread.
#pragma once

#include "main/state/LineModelsContext.h"
#include "main/state/MenusAndPromptsPort.h"

namespace tickora {

// Implements the menus' RhythmLineActions port over the line models. It keeps only a reference to
// the context, so the context must outlive it.
class MenuLineActions : public RhythmLineActions {
  public:
    explicit MenuLineActions(LineModelsContext& context) : c_(context) {}

    void editRudimentsForMet(std::int64_t line, std::int64_t highlightingLine) override;
    void changeSoundsForMet(std::int64_t line) override;
    void swingTouchedForMet(std::int64_t line) override;
    void displaceOrShuffleTouchedForMet(std::int64_t line) override;
    void autoCountingTouchedForMet(std::int64_t line) override;
    void disableAutoCountingTouchedForMet(std::int64_t line) override;
    void transposeOrSwapTouchedForMet(std::int64_t line) override;
    void randomMutingTouchedForMet(std::int64_t line) override;
    void showPasteAttributes(std::int64_t source, std::int64_t destination, bool autoSet) override;
    void createStrokeGuideAlert() override;
    void clearMetronome(std::int64_t line) override;
    // Only records the chosen line in the shared properties; nothing is cleared here.
    void setMetronomeToClear(std::int64_t line) override { c_.properties().mMetronomeToClear = line; }
    void setVolumeForMetronome(std::int64_t line, std::int64_t stickingLine, double volume) override;
    void updateMixerVolumes() override;
    void setAllSoundVolumesToMaxForMetronome(std::int64_t line) override;
    void setMetronomeVolumesToForFaders(double volume, const std::vector<std::int64_t>& tags) override;
    // Reads the button state straight from the main view rather than from any stored switch.
    bool mixerButtonIsOn() const override { return c_.main.view->isMixerButtonOn(); }
    void openMixer() override;
    void updateKonnakolDrumForMetronome(std::int64_t line, std::int64_t value) override;
    void updateCountSoundsForMetronome(std::int64_t line) override;
    void updateAllSoundsFromPreset(Preset& preset) override;
    void showSoundPickerFor(std::int64_t type) override;
    // The loaded preset handed to the engine again, after the polyrhythm page changed it.
    void refreshLoadedItem() override;
    void computeMetronomeTiming() override;
    bool line2IsEmptyOnScreen() const override;

  private:
    // Borrowed, not owned; every method goes through it to reach the line models.
    LineModelsContext& c_;
};

}  // namespace tickora
