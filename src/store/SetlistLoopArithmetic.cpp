// How long a run through a playlist lasts, how many bars it has, how many loops it
// makes before the tempo reaches its boundary and which tempo offsets the loops use.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "store/Setlist.h"
#include "store/SetlistSong.h"

namespace tickora {

namespace {

// Boundary actions that end the loops when the tempo gets there: hold, stop at
// the end of the loop, and reverse once then stop.
bool boundaryLimitsLoops(std::int64_t action) {
    // numberOfLoopsWithStartTempo combines the auto-advance loop number with the tempo boundary,
    // and arrayOfTemposChangesWithStartTempo turns that count into per-loop tempo offsets. The
    // run-time and bar totals each have a member form that reads setlistSongs() and a static form
    // taking any item list. Both return -1 when an item makes the total endless.
    return action < 2 || action == 5;
}

}  // namespace

std::int64_t Setlist::numberOfLoopsWithStartTempo(std::int64_t startTempo) const {
    // -1 means there is no loop number, either because looping is off or because the number is 0.
    const std::int64_t limit = autoAdvanceLoopingEnabledValue() && autoAdvanceLoopNumberValue() != 0
                                   ? autoAdvanceLoopNumberValue()
                                   : -1;
    const std::int64_t unlimitedByBoundary = limit > 0 ? limit : -1;
    if (!tempoBoundaryIsEnabled() || !boundaryLimitsLoops(tempoBoundaryActionType()))
        return unlimitedByBoundary;

    // In percentage mode the step is a truncated share of the start tempo: 5% at 120 gives 6, but
    // 1% at 60 gives 0.
    const std::int64_t step = shouldUsePercentageChange()
                                  ? static_cast<std::int64_t>(bpmChangeValue() / 100.0 * startTempo)
                                  : bpmChangeValue();
    // A step of 0 never reaches the boundary: only the loop number can end the loops.
    if (step == 0) return unlimitedByBoundary;
    std::int64_t distance = 0;
    if (step >= 1) {
        const std::int64_t upper = tempoBoundaryUpperLimit();
        // A positive step heads for the upper limit; starting above that limit gives a single
        // loop.
        if (upper < startTempo) return 1;
        distance = upper - startTempo;
    } else {
        const std::int64_t lower = tempoBoundaryLowerLimit();
        if (lower > startTempo) return 1;
        distance = std::llabs(lower - startTempo);
    }
    // Example: start 100, upper limit 120, step 6. The distance is 20, and 20/6 rounds up to 4
    // steps; adding the loop at the start tempo gives 5, or 3 if the loop number is 3.
    const float steps = std::ceil(static_cast<float>(distance) / static_cast<float>(std::llabs(step)));
    const std::int64_t loops = static_cast<std::int64_t>(steps) + 1;
    return limit > 0 ? std::min(limit, loops) : loops;
}

std::optional<std::vector<std::int64_t>> Setlist::arrayOfTemposChangesWithStartTempo(
    std::int64_t startTempo) const {
    const std::int64_t loops = numberOfLoopsWithStartTempo(startTempo);
    // An unlimited count (-1) also ends here, so only a finite count gives offsets.
    if (!bpmChangeEnabledValue() || loops < 1) return std::nullopt;
    std::vector<std::int64_t> offsets;
    offsets.reserve(static_cast<std::size_t>(loops));
    // Entry i is i times bpmChangeValue: 3 loops with a change of 5 give 0, 5, 10.
    for (std::int64_t i = 0; i < loops; ++i) offsets.push_back(i * bpmChangeValue());
    return offsets;
}

std::int64_t Setlist::totalTimerLengthAtTempoLock(std::int64_t tempoLock, std::int64_t tempoChange,
                                                  std::int64_t initialPercentageSliderValue) const {
    return totalTimerLengthAtTempoLock(setlistSongs(), shouldUsePercentageChange(), tempoLock, tempoChange,
                                       initialPercentageSliderValue);
}

std::int64_t Setlist::totalTimerLengthAtTempoLock(const std::vector<std::shared_ptr<SetlistSong>>& items,
                                                  bool percentage, std::int64_t tempoLock, std::int64_t tempoChange,
                                                  std::int64_t initialPercentageSliderValue) {
    if (items.empty()) return 0;
    double sum = 0;
    std::int64_t sectionTime = 0;
    bool inSection = false;
    for (const auto& item : items) {
        // A looping item never ends, so there is no total.
        if (item->isLooping()) return -1;
        const std::int64_t tempo = tempoLock != 0 ? tempoLock : item->overrideTempoValue();
        // tempoLock 0 uses each item's own tempo. With tempo 120, slider 100 and change 10,
        // percentage mode gives 120*110/100 = 132; otherwise it gives 100/100*(120+10) = 130.
        const double effective =
            percentage ? static_cast<double>(tempo * (initialPercentageSliderValue + tempoChange)) / 100.0
                       : initialPercentageSliderValue / 100.0 * static_cast<double>(tempo + tempoChange);
        if (item->isRepeatStartMarker()) {
            sectionTime = 0;
            inSection = true;
        } else if (item->isRepeatEndMarker()) {
            // The section was already counted once, so repeats - 1 more passes are added: a
            // 30-second section with 3 repeats adds 60.
            sum += static_cast<double>((item->overrideRepeatsValue() - 1) * sectionTime);
            sectionTime = 0;
            inSection = false;
        } else {
            const double p = item->playbackTimeAtTempo(static_cast<std::int64_t>(effective));
            sum += p;
            if (inSection) sectionTime = static_cast<std::int64_t>(p + static_cast<double>(sectionTime));
        }
    }
    return static_cast<std::int64_t>(sum);
}

float Setlist::numberOfBarsInOneRunThrough() const {
    return numberOfBarsInOneRunThrough(setlistSongs());
}

float Setlist::numberOfBarsInOneRunThrough(const std::vector<std::shared_ptr<SetlistSong>>& items) {
    float bars = 0;
    for (const auto& item : items) {
        // Looping items and items with their timer on have no fixed bar count, so the whole total
        // becomes -1.
        if (item->isLooping() || item->overrideTimerEnabledValue()) return -1;
        bars += item->numberOfBarsUsed();
    }
    return bars;
}

std::string Setlist::totalBarCountAsString() const {
    return totalBarCountAsString(setlistSongs());
}

std::string Setlist::totalBarCountAsString(const std::vector<std::shared_ptr<SetlistSong>>& items) {
    const float bars = numberOfBarsInOneRunThrough(items);
    // Anything under one bar, including -1, gives an empty string. Otherwise 12.5 gives "(12.50
    // bars)" and exactly 1 gives "(1.00 bar)".
    if (bars < 1) return {};
    char text[64];
    std::snprintf(text, sizeof text, "(%.02f bar%s)", static_cast<double>(bars), bars == 1.0f ? "" : "s");
    return text;
}

}  // namespace tickora
