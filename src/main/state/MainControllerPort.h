// What the loading operations of the global state ask of the main screen
// controller: close the played stretch, hand the item to the engine, and bring
// the screen's own settings in line. The engine loader answers the engine calls;
// the main screen adds the rest. Every call defaults to nothing, so that a preset
// can be loaded and played with no screen at all.
#pragma once

namespace tickora {

class Preset;

class MainControllerPort {
  public:
    virtual ~MainControllerPort() = default;

    virtual void updateAutoAdvanceContinuePlaying(bool) {}
    virtual void addToPracticeLog() {}
    virtual void pullShuffleLockSettingsFromPreset() {}
    virtual void showTranscribeViewIfAppropriateForPreset(Preset&) {}

    // The engine hand-off.
    virtual void initializePreset() {}
    virtual void initializePresetIntoBackupHolder() {}
    virtual void resetMetronome() {}
};

}  // namespace tickora
