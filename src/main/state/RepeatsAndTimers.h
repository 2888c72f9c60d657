// How the loaded preset ends: after a number of repeats of its longest line,
// after its count-down timer, or never. The repeats picker (the tempo keypad as
// a number picker), the preset-timer page and the session-timer page, and the
// session timer's remaining time as a button in the navigation bar. Repeats and
// the preset timer exclude each other: setting one clears the other, looping
// clears both. A playlist item has repeats and timers of its own, so with one
// loaded the controls first leave playlist mode. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "main/state/LineModelsContext.h"
#include "platform/NotificationCenter.h"

namespace tickora {

inline constexpr const char* kTimeRemainingKey = "timeRemaining";
inline constexpr const char* kRepeatsPickerTitle = "Repeats";
inline constexpr const char* kRepsBeforeActionTitle = "Reps Before Action";
inline constexpr const char* kLoopKeyTitle = "Loop";

class RepeatsAndTimers {
  public:
    // Repeats run on the longest line of the playing holder; this marks them endless.
    static constexpr std::int64_t kEndlessRepeatsRemaining = -10;

    explicit RepeatsAndTimers(LineModelsContext& context) : c_(context) {}

    // ------------------------------------------------------------ repeats
    void repeatsButtonTouched();
    // 20000 the repeats, 20001 the shuffle lock's repetitions; others: the keypad as it comes.
    void showNumberPickerForType(std::int64_t type);
    void setRepeatsWithValue(std::int64_t repeats);
    void tellCurrentPresetToLoop();
    // The keypad open as a number picker, while it is.
    const std::shared_ptr<TempoEntryModel>& numberPicker() const { return picker_; }

    // ------------------------------------------------------------ preset timer
    void callCountDownTimer();
    void presetTimerFinished(const PresetTimerResult& result);
    void timePickerChanged();

    // ------------------------------------------------------------ session timer
    void showSessionTimer();
    void handleTimerNotification(const Notification& notification);
    bool sessionTimerButtonShown() const { return sessionTimerItemPresent_; }
    void pickerSheetDidFinish();

  private:
    // A playlist item is loaded: the control leaves playlist mode instead.
    bool leftPlaylistMode();

    LineModelsContext& c_;
    std::shared_ptr<TempoEntryModel> picker_;
    bool sessionTimerItemPresent_ = false;
};

}  // namespace tickora
