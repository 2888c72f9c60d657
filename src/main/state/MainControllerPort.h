// What the loading operations of the global state ask of the main screen
// controller: close the played stretch, hand the item to the engine, and bring
// the screen's own settings in line. The engine loader answers the engine calls;
// the main screen adds the rest; the loader alone (no screen) says in its own
// answers that it has nothing to add.
#pragma once

namespace tickora {

class Preset;

class MainControllerPort {
  public:
    virtual ~MainControllerPort() = default;

    virtual void updateAutoAdvanceContinuePlaying(bool) = 0;
    virtual void addToPracticeLog() = 0;
    virtual void pullShuffleLockSettingsFromPreset() = 0;
    virtual void showTranscribeViewIfAppropriateForPreset(Preset&) = 0;

    // The engine hand-off.
    virtual void initializePreset() = 0;
    virtual void initializePresetIntoBackupHolder() = 0;
    virtual void resetMetronome() = 0;
};

}  // namespace tickora
