// Displacing and shuffling a rhythm line, and the shuffle lock that repeats the
// chosen action by hand (the strip's buttons) or every N cycles while playing.
// Stopped, a change is applied at once; playing, it is queued for the next cycle
// start of each rhythm it changed: the changed lines go to the engine, which
// swaps them in on that cycle's first frame. The lock's settings travel with
// the preset under "presetKey_shuffleLockValues". Main thread.
#pragma once

#include <cstdint>
#include <string>

#include "main/state/LineModelsContext.h"
#include "rhythm/tools/ShuffleDisplaceSettings.h"

namespace tickora {

inline constexpr const char* kShuffleCounterOffTitle = "--";

class ShuffleLock {
  public:
    static constexpr double kAttentionDelay = 0.1;

    explicit ShuffleLock(LineModelsContext& context) : c_(context) {}

    ShuffleDisplaceSettings& shuffleDisplaceSettings() { return settings_; }
    std::int64_t shuffleCounter() const { return c_.properties().mShuffleCounter; }
    // The strip's counter title as last shown.
    const std::string& counterTitle() const { return counterTitle_; }

    // ------------------------------------------------------------ the editor
    void displaceOrShuffleTouchedForMet(std::int64_t line);
    void displaceAndShuffleViewControllerDidFinish();
    // Also the transpose editor's cancel: both rhythms back as they were.
    void displaceAndShuffleViewControllerDidCancel();

    // ------------------------------------------------------------ the lock and its strip
    void pullShuffleLockSettingsFromPreset();
    void updateShuffleLockForPreset();
    void updateShuffleLockDisplay();
    void setShuffleCounterWithValue(std::int64_t value);
    void showNumberPickerForShuffleLock();
    void shuffleDiceButtonTouched() { executeRelevantShuffle(); }
    void displaceLeftButtonTouched() { displaceForMet(settings_.lockCallingMet, false); }
    void displaceRightButtonTouched() { displaceForMet(settings_.lockCallingMet, true); }

    // ------------------------------------------------------------ the locked action
    void executeRelevantShuffle();
    void executeShuffleLockAction();
    // At every end-of-cycle warning: counts down the cycles and answers yes when
    // the locked action is due; stopped, the counter starts again.
    bool haveWeReachedAutoShufflePoint();

    // ------------------------------------------------------------ displace and shuffle
    void displaceForMet(std::int64_t line, bool toRight);
    void displaceRhythmForMet(std::int64_t line, bool linkingMets, bool linkingSounds, bool linkingAccents,
                              std::int64_t amount);
    void displaceSoundsOrAccentsForMet(std::int64_t line, std::int64_t lines, bool linkingMets,
                                       bool displaceSounds, bool displaceAccents, std::int64_t amount);
    void shuffleRhythmForMet(std::int64_t line);
    void shuffleSoundsForMet(std::int64_t line);
    void shuffleAccentsForMet(std::int64_t line);
    void shuffleAccentGroupsForMet(std::int64_t line);
    void invertAccentsForMet(std::int64_t line, bool linkingMets);
    void shuffleSoundsGroupedByAccentsForMet(std::int64_t /*line*/) {}
    void implementOrQueueChangesForShuffleWithTitle(const std::string& title, bool met0, bool met1);

  private:
    void setCounterTitle(std::string title);
    // Runs `edit` on rhythm `line` and, linked, on the other rhythm.
    void onLines(std::int64_t line, bool linked, const std::function<void(Metronome&)>& edit);

    LineModelsContext& c_;
    ShuffleDisplaceSettings settings_;
    std::string counterTitle_;
};

}  // namespace tickora
