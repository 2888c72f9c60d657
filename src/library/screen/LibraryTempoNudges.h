// The library's tempo nudges and the playlist tempo lock. The two tempo-tweak
// buttons (and the keyboard's tempo commands) step or jump the loaded item's
// tempo, or the percentage while the percentage slider shows; the lock holds one
// tempo for every item of the loaded playlist and remembers it per playlist.
// Tempos stay within 1 to 2000 BPM and percentages within 10 to 200 %.
//
// The playlist stores the locked tempo as one number with its fraction; it is
// always written as the whole tempo plus the fraction the decimal portion stands
// for, so that reading it back gives the tempo that was locked (120.5 and
// 120.05 alike). Main thread.
#pragma once

#include <cstdint>

#include "library/screen/LibraryScreenContext.h"

namespace tickora {

class LibraryTempoNudges {
  public:
    static constexpr std::int64_t kMinPercentage = 10;
    static constexpr std::int64_t kMaxPercentage = 200;

    explicit LibraryTempoNudges(LibraryScreenContext& context) : c_(context) {}

    void tempoTweakJumpWithDirectionUp(bool up) { applyNudgeDirection(up, true); }
    void tempoTweakStepWithDirectionUp(bool up) { applyNudgeDirection(up, false); }
    void applyNudgeDirection(bool up, bool jump);
    static std::int64_t putValue(std::int64_t value, std::int64_t min, std::int64_t max);
    // The signed change a nudge makes from `base` under the settings.
    static std::int64_t nudgeAmountFrom(std::int64_t base, bool up, bool jump);
    void changeTempoByValue(std::int64_t amount);

    // ------------------------------------------------------------ the tempo lock
    void checkAndLoadFirstItemInPlaylist();
    void tempoLockSwitched(bool on);
    void tempoLockSwitchedManually(bool on);
    void turnOffTempoLock();
    void turnOnTempoLockIfAppropriate();
    void turnOnTempoLock();
    // The lock's stored form of a tempo and its decimal portion.
    static float lockValueFor(std::int64_t tempo, std::int64_t decimalPortion);

  private:
    LibraryScreenContext& c_;
};

}  // namespace tickora
