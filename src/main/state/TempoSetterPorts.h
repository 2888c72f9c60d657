// What the tempo setter asks of its neighbours, one interface per neighbour: the
// screen (heads-up messages, the tempo control, the keypad), the engine side of
// the main screen (timing, rewinds, the practice log, the transport) and the
// library screen, which runs the playlist's tempo lock and percentage slider.
// Each port is answered by its one implementer; until the screen and the
// controller attach, the setter talks to the detached stand-ins below.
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
    virtual void showWaitingForNextCycleHUD(const std::string& /*title*/,
                                            const std::string& subtitle) = 0;
    // A message that hides itself after `displayTime`, shown `afterDelay` from now.
    virtual void showTimedHUD(const std::string& /*title*/, double /*displayTime*/,
                              double afterDelay) = 0;
    // Hides every message the setter showed, at once.
    virtual void hideTempoHUDs() = 0;
    // The tempo control's note-value label ("q", "e.", "C" …).
    virtual void setTempoMultiplierLabel(const std::string& label) = 0;
    // The tempo control's tap-tempo hand.
    virtual void tapTempoActive() = 0;
    // 1 while the metronome page shows (phone layout's page number).
    virtual std::int64_t currentPage() = 0;
    // On a tablet, whether the library pane is in view.
    virtual bool isLibraryPageVisible() = 0;
    // Presents the tempo keypad over its model, anchored to the tempo control;
    // full screen when asked, else as a popover of 320 × 480.
    virtual void presentTempoEntry(std::shared_ptr<TempoEntryModel> keypad, bool fullScreen) = 0;
    virtual void dismissTempoEntry() = 0;
};

// Before the screen attaches: tempo messages show nowhere (the metronome page counts as shown).
class DetachedTempoDisplayPort final : public TempoDisplayPort {
  public:
    void showWaitingForNextCycleHUD(const std::string&, const std::string&) override {}
    void showTimedHUD(const std::string&, double, double) override {}
    void hideTempoHUDs() override {}
    void setTempoMultiplierLabel(const std::string&) override {}
    void tapTempoActive() override {}
    std::int64_t currentPage() override { return 1; }
    bool isLibraryPageVisible() override { return {}; }
    void presentTempoEntry(std::shared_ptr<TempoEntryModel>, bool) override {}
    void dismissTempoEntry() override {}
};

// The engine side of the main screen: timing, rewinds, the practice log, the
// transport and the sounds of a tap.
class TempoTimingPort {
  public:
    virtual ~TempoTimingPort() = default;
    // Closes the played stretch (it was played at the old tempo).
    virtual void addToPracticeLog() = 0;
    // Both holders, then one, take the tempo the tempo calculation yields.
    virtual void updateTempo() = 0;
    virtual void updateTempoForHolder(std::size_t holder) = 0;
    // Timing of the current holder from its tempo, and the recalculation's date.
    virtual void computeMetronomeTiming() = 0;
    // With `previousTempo` ≥ 1 the play position stays at the same musical point.
    virtual void computeMetronomeTimingForHolder(std::size_t holder, std::int64_t previousTempo) = 0;
    // Timing of the current holder's tempo, handed to the engine to install on
    // the first frame of the next cycle of the longest line.
    virtual void stageTempoForNextCycle(std::int64_t previousTempo) = 0;
    // The engine installed the staged tempo at the cycle start: the figures that
    // follow from the new timing, and the recalculation's date.
    virtual void stagedTempoInstalled() = 0;
    // Seconds since the last start, stop or full timing computation; none when
    // there was none yet (a change then applies at once).
    virtual std::optional<double> secondsSinceLastPlayedOrChangedTempo() = 0;
    virtual void resetMetronomeAlsoResetRepsAndTimer(bool reps) = 0;
    virtual void initializePreset() = 0;
    virtual void resetMetronome() = 0;
    virtual void toggleStartStop() = 0;
    virtual void playTapTempoSound() = 0;
    // The loaded preset repeats without end (the repeats concern).
    virtual void tellCurrentPresetToLoop() = 0;
    // The undo copy, the flag and the save of an edited preset (the save concern).
    virtual void updatePreset(Preset& preset) = 0;
};

// Before the main screen controller attaches: tempo changes reach no timers or log.
class DetachedTempoTimingPort final : public TempoTimingPort {
  public:
    void addToPracticeLog() override {}
    void updateTempo() override {}
    void updateTempoForHolder(std::size_t) override {}
    void computeMetronomeTiming() override {}
    void computeMetronomeTimingForHolder(std::size_t, std::int64_t) override {}
    void stageTempoForNextCycle(std::int64_t) override {}
    void stagedTempoInstalled() override {}
    std::optional<double> secondsSinceLastPlayedOrChangedTempo() override { return {}; }
    void resetMetronomeAlsoResetRepsAndTimer(bool) override {}
    void initializePreset() override {}
    void resetMetronome() override {}
    void toggleStartStop() override {}
    void playTapTempoSound() override {}
    void tellCurrentPresetToLoop() override {}
    void updatePreset(Preset&) override {}
};

class TempoLibraryPort {
  public:
    virtual ~TempoLibraryPort() = default;
    virtual void turnOffTempoLock() = 0;
    virtual void tempoUpdatedByTapTempo() = 0;
    virtual void resetPercentageSliderTo100Percent() = 0;
    virtual void reloadSetlistTableView() = 0;
};

// Until the library screen attaches there is no tempo lock, percentage slider or
// playlist table to update.
class DetachedTempoLibraryPort final : public TempoLibraryPort {
  public:
    void turnOffTempoLock() override {}
    void tempoUpdatedByTapTempo() override {}
    void resetPercentageSliderTo100Percent() override {}
    void reloadSetlistTableView() override {}
};

}  // namespace tickora
