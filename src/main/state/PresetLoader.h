// Loading the loaded preset into the engine's holders, and the rewind that
// switches a waiting holder in.
//
// The loader reads the stored preset (AppData's loaded preset and item) on the
// main thread and builds a plain snapshot of the holder: the tempo, repeats and
// links of the item and, per line, the computed pattern and the stored settings.
// The engine writes the snapshot into a holder the callback does not play: the
// current one while stopped, otherwise the spare one, which the next rewind
// switches in (an atomic flip). So a load never writes what the audio thread
// reads. The per-line setters serve editors that change one setting of one line;
// they write single fields of the playing holder directly, and hand list changes
// to the spare holder like a load.
//
// A load into the spare holder that should end the playing item at the next cycle
// start raises the engine's wait-for-next-cycle flag only after the holder is
// filled and its switch published; raised earlier, the callback could end the
// item in between, find nothing to switch to, and play the same item again.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/AudioEngine.h"
#include "main/state/MainControllerPort.h"
#include "platform/DispatchTimer.h"
#include "platform/Value.h"

namespace tickora {

class AppData;
class Metronome;
class Preset;

// The screen refreshes that go with a load. The main screen controller's loader
// display answers each (its models, or the screen). Calls the design makes asynchronously
// arrive through the main queue.
class PresetLoaderDisplay {
  public:
    virtual ~PresetLoaderDisplay() = default;
    // Time-signature button and stack of each rhythm, hidden when the rhythm is empty.
    virtual void hideTimeSigIfAppropriate(bool /*hideRhythm1*/, bool /*hideRhythm2*/) = 0;
    virtual void updateRatesDisplayForEmptyMet(bool /*rhythm2IsEmpty*/, bool /*timeSigAs3rdRate*/) = 0;
    virtual void reloadMetronomeView(std::int64_t /*line*/) = 0;
    virtual void configureQuickSettingsButtons() = 0;
    virtual void updateMixerVolumes() = 0;
    virtual void updateStaticUI() = 0;
    virtual void updateMuteButtonForMet(std::int64_t /*line*/) = 0;
    virtual void updateSwingLabelForMet(std::int64_t /*line*/) = 0;
    virtual void updateSeqLayoutHidingSeq2(bool /*hide*/) = 0;
    virtual void layoutChanged() = 0;
    virtual void isMixerLockOn() = 0;
    // The labels of a line's time signature.
    virtual void setTimeSignatureLabels(std::int64_t /*line*/, const std::string& /*top*/,
                                        const std::string& /*bottom*/) = 0;
    // Rhythm 1's signature on the LED display (top over the bar-line bottom) and as the third rate.
    virtual void updateLedTimeSig(std::int64_t /*top*/, std::int64_t /*barlineBottom*/) = 0;
    virtual void updateRateForMet(std::int64_t /*index*/, std::int64_t /*num*/, std::int64_t /*base*/) = 0;
    virtual void updateTempoUI(std::int64_t /*tempo*/, std::int64_t /*decimalPortion*/) = 0;
    virtual void resetRepeats(std::int64_t /*repeats*/, bool /*usingTimer*/, bool /*usingPlaylist*/) = 0;
    virtual void updateCountDownTimerLabel(std::int64_t /*seconds*/) = 0;
    // The label counts up from zero (no timer).
    virtual void resetCountdownTimerLabel() = 0;
    // The label goes back to its start and counts on from there (the next item).
    virtual void restartCountdownTimerLabel() = 0;
    virtual void hideHUDs() = 0;
    virtual void updateMultiplierImage() = 0;
    virtual void updateBigNumbers(const std::string& /*presetName*/, const std::string& /*tempoText*/) = 0;
};

// With no display attached, or once the loader is gone: the refreshes show nowhere.
class DetachedPresetLoaderDisplay final : public PresetLoaderDisplay {
  public:
    void hideTimeSigIfAppropriate(bool, bool) override {}
    void updateRatesDisplayForEmptyMet(bool, bool) override {}
    void reloadMetronomeView(std::int64_t) override {}
    void configureQuickSettingsButtons() override {}
    void updateMixerVolumes() override {}
    void updateStaticUI() override {}
    void updateMuteButtonForMet(std::int64_t) override {}
    void updateSwingLabelForMet(std::int64_t) override {}
    void updateSeqLayoutHidingSeq2(bool) override {}
    void layoutChanged() override {}
    void isMixerLockOn() override {}
    void setTimeSignatureLabels(std::int64_t, const std::string&, const std::string&) override {}
    void updateLedTimeSig(std::int64_t, std::int64_t) override {}
    void updateRateForMet(std::int64_t, std::int64_t, std::int64_t) override {}
    void updateTempoUI(std::int64_t, std::int64_t) override {}
    void resetRepeats(std::int64_t, bool, bool) override {}
    void updateCountDownTimerLabel(std::int64_t) override {}
    void resetCountdownTimerLabel() override {}
    void restartCountdownTimerLabel() override {}
    void hideHUDs() override {}
    void updateMultiplierImage() override {}
    void updateBigNumbers(const std::string&, const std::string&) override {}
};

class PresetLoader : public MainControllerPort {
  public:
    explicit PresetLoader(engine::AudioEngine& engine);
    PresetLoader(engine::AudioEngine& engine, AppData& appData);
    ~PresetLoader() override;
    PresetLoader(const PresetLoader&) = delete;
    PresetLoader& operator=(const PresetLoader&) = delete;

    // Refreshes queued on the main queue go to the display attached when they
    // run, and are dropped once the loader is gone; none means nothing is shown.
    void setDisplay(PresetLoaderDisplay* display);
    engine::AudioEngine& engine() { return engine_; }

    // ------------------------------------------------------------ loaders
    void initializePresetWithBackupSetTo(bool intoBackup, bool resetMet0, bool resetMet1,
                                         bool alsoResetRepsAndTimer);
    void initializePresetWithBackupSetTo(bool intoBackup, bool alsoResetRepsAndTimer) {
        initializePresetWithBackupSetTo(intoBackup, true, true, alsoResetRepsAndTimer);
    }
    void initializePreset() override;
    void initializePresetIntoBackupHolder() override;
    // The main screen controller's part of a load. The loader alone (a preset
    // played with no screen) has no auto-advance, practice log, shuffle lock or
    // transcribe view to bring in line, so these do nothing here.
    void updateAutoAdvanceContinuePlaying(bool) override {}
    void addToPracticeLog() override {}
    void pullShuffleLockSettingsFromPreset() override {}
    void showTranscribeViewIfAppropriateForPreset(Preset&) override {}

    // ------------------------------------------------------------ per-line setters
    void updateCustomRudimentForMetronome(std::int64_t line, bool intoBackup, const Value& rudimentA,
                                          const Value& rudimentB);
    void updateAccentsForMetronome(std::int64_t line, bool intoBackup, const Value& accents);
    void updateCountSoundsForMetronome(std::int64_t line, bool intoBackup, const Value& sounds);
    void updateTimeSignatureForMetronome(std::int64_t line, bool intoBackup, std::int64_t top,
                                         std::int64_t bottom);
    void updateSwingValueForMetronome(std::int64_t line, bool intoBackup, double swing);
    void updateSwingTypeForMetronome(std::int64_t line, bool intoBackup, std::int64_t type);
    void updateDelayValueForMetronome(std::int64_t line, bool intoBackup, std::int64_t delay);
    void updateKonnakolDrumForMetronome(std::int64_t line, bool intoBackup, std::int64_t value);
    void updateRudimentResetForMetronome(std::int64_t line, bool intoBackup, std::int64_t resetType);
    void updateAccentResetForMetronome(std::int64_t line, bool intoBackup, std::int64_t resetType);
    void updateRandomTypeForMetronome(std::int64_t line, bool intoBackup, std::int64_t randomType);
    void updateMuteProbabilityForMetronome(std::int64_t line, bool intoBackup, double probability);
    void updateAccentVolumeForMetronome(std::int64_t line, bool intoBackup, double accentVolume);
    void updateOverlayMarkerForMetronome(std::int64_t line, bool intoBackup, const Metronome& metronome);
    void updateNum16thsForDelayIntoBackup(bool intoBackup, std::int64_t delayAmountType);
    // The mixer's faders: a sound role's volume, a hand line's volume (1 or 2).
    void updateRoleVolumeForMetronome(std::int64_t line, bool intoBackup, std::int64_t role,
                                      std::int64_t volume);
    void updateLineVolumeForMetronome(std::int64_t line, bool intoBackup, std::int64_t handLine,
                                      std::int64_t volume);
    // The loaded preset's rhythms, changed while playing, are handed to the engine
    // to be swapped in at each named line's next cycle start. False, handing over
    // nothing, when nothing plays.
    bool stageLinesForNextCycle(bool line0, bool line1);

    // ------------------------------------------------------------ holder-wide
    void updateTempoForHolder(std::size_t holder);
    void updateRepeatsForHolder(std::size_t holder);
    void updateCountDownTimer();

    // ------------------------------------------------------------ sounds and rewind
    void setSounds();
    void setStaticSounds(const engine::SampleBanks& banks);
    void resetMet0AndMet1(bool resetMet0, bool resetMet1, bool alsoResetRepsAndTimer);
    void resetMetronomeAlsoResetRepsAndTimer(bool reps) { resetMet0AndMet1(true, true, reps); }
    void resetMetronome() override { resetMet0AndMet1(true, true, true); }
    // The screen's side of a rewind the render callback made itself (the end of
    // an item that auto-advances): the engine is not rewound again.
    void rewoundByEngine();
    void switchPresetHolder();
    void resetCountdownTimer();
    void updateFlashPeriod();

    // The values being picked in the swing and marker pickers, from the last load.
    std::int64_t mDelayType = 0;
    std::int64_t mMarkerNumber = 4;
    std::int64_t mMarkerType = 3;

    // The overlay marker of a line: its sounds entry 16, elements 3 (type) and 4
    // (number), or type 3 every 4 when the entry is shorter.
    static std::int64_t getOverlayMarkerTypeForMetronome(const Metronome& metronome);
    static std::int64_t getOverlayMarkerNumberForMetronome(const Metronome& metronome);
    // Sixteenths per delay unit: 4 for type 2, 2 for type 1, else 1.
    static std::int64_t delayUnitSixteenthsForType(std::int64_t delayAmountType);

  private:
    std::size_t targetHolder(bool intoBackup) const;
    std::size_t slotOf(std::int64_t line, bool intoBackup) const;
    // The tempo a holder plays, with the global state's tempo figures brought up to date.
    float tempoOfLoadedItem();
    void fillRepeats(engine::HolderSnapshot& holder);
    engine::StaticLoadedMetronome lineSnapshot(Metronome& line, std::int64_t index);
    engine::SoundRoleSetting soundRole(const Value& entry) const;
    // A list of a slot changed: written in place unless its holder plays, when the
    // whole holder goes to the spare holder instead.
    void writeLists(std::size_t slot);
    void showTimeSignature(std::int64_t line, std::int64_t top, std::int64_t bottom);
    void showRewound();
    void onDisplay(std::function<void(PresetLoaderDisplay&)> work);

    engine::AudioEngine& engine_;
    AppData& appData_;
    PresetLoaderDisplay* display_;
    // What each holder was last given, kept in step with the per-line setters:
    // a load of one line keeps the other line as it is.
    std::array<engine::HolderSnapshot, engine::kHolders> holders_;
    CancelToken alive_;
};

}  // namespace tickora
