// What an item plays with: its repetitions or timer (its own overrides or its
// preset's), whether it plays until stopped, how long it lasts at a tempo, the note
// it shows, and the editing of its overrides.
#include <algorithm>
#include <cmath>

#include "store/Metronome.h"
#include "store/Preset.h"
#include "store/SetlistSong.h"

namespace tickora {

namespace {

// The timer offered when a repeating item is later switched to timer mode.
constexpr std::int16_t kDefaultOverrideTimer = 60;

std::int16_t clampToTimer(std::int64_t seconds) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(seconds, 1, INT16_MAX));
}

std::uint16_t clampToRepeats(std::int64_t repetitions) {
    return static_cast<std::uint16_t>(std::clamp<std::int64_t>(repetitions, 0, UINT16_MAX));
}

}  // namespace

// Timer mode wins over repeat mode wherever both flags are set.
std::int64_t SetlistSong::numberOfRepsUsedInPlaylist() const {
    if (overrideTimerEnabledValue()) return 0;
    if (overrideRepeatsEnabledValue()) return overrideRepeatsValue();
    const auto p = preset();
    if (!p) return 0;
    return p->timerStartSecondsValue() >= 1 ? 0 : p->repeatsValue();
}

bool SetlistSong::usesTimer() const {
    if (overrideTimerEnabledValue()) return true;
    if (overrideRepeatsEnabledValue()) return false;
    const auto p = preset();
    return p && p->timerStartSecondsValue() > 0;
}

std::int64_t SetlistSong::timerValueUsed() const {
    if (overrideTimerEnabledValue()) return overrideTimerValue();
    const auto p = preset();
    return p ? p->timerStartSecondsValue() : 0;
}

bool SetlistSong::isLooping() const {
    if (hasEmptyPreset() || overrideTimerEnabledValue()) return false;
    if (overrideRepeatsEnabledValue()) return overrideRepeatsValue() == 0;
    return preset()->isLooping();
}

float SetlistSong::numberOfBarsUsed() const {
    const auto p = preset();
    const auto line = p ? p->longestMetronme() : nullptr;
    if (!line) return 0;
    return static_cast<float>(numberOfRepsUsedInPlaylist()) * line->numberOfBarsValue();
}

// A timer is rounded up to whole repetitions; a looping item without a timer takes no time.
double SetlistSong::playbackTimeAtTempo(std::int64_t tempo) const {
    const auto p = preset();
    const double one = p ? p->secondsInOneRepeatAtTempo(tempo) : 0;
    if (one <= 0) return 0;
    const std::int64_t reps = numberOfRepsUsedInPlaylist();
    if (reps >= 1) return one * static_cast<double>(reps);
    return one * std::ceil(static_cast<double>(timerValueUsed()) / one);
}

std::int64_t SetlistSong::appropriateNoteType() const {
    if (!notes().empty()) return 3;
    const auto p = preset();
    return p && !p->notes().empty() ? 1 : 0;
}

std::string SetlistSong::appropriateNote() const {
    if (!notes().empty()) return notes();
    const auto p = preset();
    return p ? p->notes() : std::string();
}

void SetlistSong::updateCalculatedNoteInfo() {
    setCalculatedAppropriateNoteTypeValue(static_cast<std::uint16_t>(appropriateNoteType()));
    setCalculatedAppropriateNote(appropriateNote());
}

void SetlistSong::updateToUseOverriddenValues() {
    if (overrideRepeatsEnabledValue() || overrideTimerEnabledValue()) {
        if (overrideRepeatsEnabledValue()) setOverrideTimerValue(kDefaultOverrideTimer);
        return;
    }
    const auto p = preset();
    if (!p) return;
    if (p->timerStartSecondsValue() > 0) {
        setOverrideTimerEnabledValue(true);
        setOverrideTimerValue(p->timerStartSecondsValue());
    } else {
        setOverrideRepeatsEnabledValue(true);
        setOverrideRepeatsValue(clampToRepeats(p->repeatsValue()));
    }
}

void SetlistSong::useOverriddenTimerWithValue(std::int64_t seconds) {
    setOverrideRepeatsEnabledValue(false);
    if (seconds == 0) {
        setOverrideTimerEnabledValue(false);
        return;
    }
    setOverrideTimerEnabledValue(true);
    setOverrideTimerValue(clampToTimer(seconds));
}

void SetlistSong::useOverriddenRepsWithValue(std::int64_t repetitions) {
    setOverrideTimerEnabledValue(false);
    setOverrideRepeatsEnabledValue(true);
    setOverrideRepeatsValue(clampToRepeats(repetitions));
}

void SetlistSong::useOverriddenRepsToTakeTime(std::int64_t seconds, std::int64_t tempo) {
    const auto p = preset();
    const double one = p ? p->secondsInOneRepeatAtTempo(tempo) : 0;
    // Without a length per repetition the time cannot be divided: one repetition.
    const std::int64_t reps =
        one > 0 ? static_cast<std::int64_t>(std::floor(static_cast<double>(seconds) / one)) : 1;
    useOverriddenRepsWithValue(std::max<std::int64_t>(reps, 1));
}

void SetlistSong::updateToTakeTime(std::int64_t seconds, std::int64_t tempo) {
    if (usesTimer()) {
        useOverriddenTimerWithValue(seconds);
    } else {
        useOverriddenRepsToTakeTime(seconds, tempo);
    }
}

}  // namespace tickora
