// Spreading values over chosen playlist items: a ramp or random values of their
// tempos, repetitions or timers (the store's spreading, with its two refusals
// shown as "Whoops" alerts that lead to the help page), and the metric
// modulation that keeps the first item's first-note length on every item.
// Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "library/screen/LibraryScreenContext.h"

namespace tickora {

inline constexpr const char* kRampMissingOverrideFormat =
    "First and last selected items must have overridden %@ set. Tap the ... button on the right to set a %@ value.";
inline constexpr const char* kRampNoDifferenceFormat =
    "No %@ difference. Set the %@ of the first and last selected items to the start/end %@ for the ramp.";
inline constexpr const char* kRandomNoDifferenceFormat =
    "No %@ difference. Set the %@ of the first and last selected items to the min/max required %@ for random generation";
inline constexpr const char* kLearnMore = "Learn More";
inline constexpr const char* kRampRandomHelpPage = "URL_HelpRampRandom";

class LibraryRamps {
  public:
    using Items = std::vector<SetlistSong::Ptr>;
    static constexpr double kAlertDelay = 0.3;

    explicit LibraryRamps(LibraryScreenContext& context) : c_(context) {}

    // thing: SetlistSong::kRampTempo, kRampRepetitions or kRampTimer; action:
    // kRampEvenly or kRampRandomly. Answers the store's result.
    std::int64_t rampOrRandomizeThing(std::int64_t thing, const Items& items, std::int64_t action);
    void applyMetricModulationToSetlistSongs(const Items& items);

    // The alert text for a refusal (6 or 7); empty for a result that is no refusal.
    static std::string messageForResult(std::int64_t result, std::int64_t thing, std::int64_t action);
    // Tests give the random source; none: the system's.
    void setRandomSource(SetlistSong::RandomBelow random) { random_ = std::move(random); }

  private:
    LibraryScreenContext& c_;
    SetlistSong::RandomBelow random_;
};

}  // namespace tickora
