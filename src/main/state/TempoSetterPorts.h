// What the tempo setter asks of its neighbours, one interface per neighbour: the
// screen (heads-up messages, the tempo control, the keypad), the engine side of
// the main screen (timing, rewinds, the practice log, the transport) and the
// library screen, which runs the playlist's tempo lock and percentage slider.
// Every call defaults to nothing, so the setter works, and tests run, with any
// of them missing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tickora {

class Preset;
class TempoEntryModel;

class TempoDisplayPort {
  public:
    virtual ~TempoDisplayPort() = default;
    // The message that stays until the queued tempo takes effect (hideHUDs).
    virtual void showWaitingForNextCycleHUD(const std::string& /*title*/, const std::string& /*subtitle*/) {}
    // A message that hides itself after `displayTime`, shown `afterDelay` from now.
    virtual void showTimedHUD(const std::string& /*title*/, double /*displayTime*/, double /*afterDelay*/) {}
    // Hides every message the setter showed, at once.
    virtual void hideTempoHUDs() {}
    // The tempo control's note-value label ("q", "e.", "C" …).
    virtual void setTempoMultiplierLabel(const std::string& /*label*/) {}
    // The tempo control's tap-tempo hand.
    virtual void tapTempoActive() {}
    // 1 while the metronome page shows (phone layout's page number).
    virtual std::int64_t currentPage() { return 1; }
    // On a tablet, whether the library pane is in view.
    virtual bool isLibraryPageVisible() { return false; }
    // Presents the tempo keypad over its model, anchored to the tempo control;
    // full screen when asked, else as a popover of 320 × 480.
    virtual void presentTempoEntry(std::shared_ptr<TempoEntryModel> /*keypad*/, bool /*fullScreen*/) {}
    virtual void dismissTempoEntry() {}
};

// The engine side of the main screen: timing, rewinds, the practice log, the
// transport and the sounds of a tap.
class TempoTimingPort {
  public:
    virtual ~TempoTimingPort() = default;
    // Closes the played stretch (it was played at the old tempo).
    virtual void addToPracticeLog() {}
    // Both holders, then one, take the tempo the tempo calculation yields.
    virtual void updateTempo() {}
    virtual void updateTempoForHolder(std::size_t /*holder*/) {}
    // Timing of the current holder from its tempo, and the recalculation's date.
    virtual void computeMetronomeTiming() {}
    // With `previousTempo` ≥ 1 the play position stays at the same musical point.
    virtual void computeMetronomeTimingForHolder(std::size_t /*holder*/, std::int64_t /*previousTempo*/) {}
    // Timing of the current holder's tempo, handed to the engine to install on
    // the first frame of the next cycle of the longest line.
    virtual void stageTempoForNextCycle(std::int64_t /*previousTempo*/) {}
    // The engine installed the staged tempo at the cycle start: the figures that
    // follow from the new timing, and the recalculation's date.
    virtual void stagedTempoInstalled() {}
    // Seconds since the last start, stop or full timing computation; none when
    // there was none yet (a change then applies at once).
    virtual std::optional<double> secondsSinceLastPlayedOrChangedTempo() { return std::nullopt; }
    virtual void resetMetronomeAlsoResetRepsAndTimer(bool /*reps*/) {}
    virtual void initializePreset() {}
    virtual void resetMetronome() {}
    virtual void toggleStartStop() {}
    virtual void playTapTempoSound() {}
    // The loaded preset repeats without end (the repeats concern).
    virtual void tellCurrentPresetToLoop() {}
    // The undo copy, the flag and the save of an edited preset (the save concern).
    virtual void updatePreset(Preset& /*preset*/) {}
};

class TempoLibraryPort {
  public:
    virtual ~TempoLibraryPort() = default;
    virtual void turnOffTempoLock() {}
    virtual void tempoUpdatedByTapTempo() {}
    virtual void resetPercentageSliderTo100Percent() {}
    virtual void reloadSetlistTableView() {}
};

}  // namespace tickora
