// Sound-button labels, note counts of rate lists, and fitting a line's accent
// and sticking lists to the length of its pattern.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Value.h"
#include "rhythm/tools/MetronomeLine.h"

namespace tickora {

inline constexpr int kSoundButtonCount = 9;

struct StickingLabel {
    std::string label;
    int slot = 0;
    friend bool operator==(const StickingLabel&, const StickingLabel&) = default;
};

class MetronomeHelpers {
  public:
    // The labels of sticking slots 0 to 8, drawn in the sticking font.
    static const std::vector<std::string>& defaultValues();

    // Every line has the same labels today; the line is taken so that callers
    // do not change if lines get labels of their own.
    static std::vector<std::string> getSoundButtonLabelsWithMet(const MetronomeLine* met = nullptr);
    // "?" for a slot outside 0 to 8.
    static std::string getSoundButtonLabelWithMet(const MetronomeLine* met, std::int64_t index);
    // All nine slots in the order lists show them: 0, 3, 5, 7, 1, 2, 8, 6, 4.
    static std::vector<StickingLabel> namesAndStickingIndexesForAllIndexesWithMet(
        const MetronomeLine* met = nullptr);

    // A count n gives n (none when negative); a note-group array gives the
    // size of its third entry (its note positions); anything else gives 0.
    static std::int64_t getNumberOfNotesInElement(const Value& element);
    static std::int64_t getNumberOfNotesInRatesList(const Value& rateList);

    // Brings the accent list (at least [0]) and both sticking lists to the
    // pattern's note count, repeating them from the start or cutting the end.
    // Empty lists, and a pattern without notes, stay as they are.
    static void fillOutMetronome(MetronomeLine& met);

    // More notes than any real pattern holds: a corrupt rate list. Filling
    // out to it would exhaust memory, so the lists are left unchanged.
    static constexpr std::int64_t kMaximumNotesToFillOut = 1 << 20;
};

}  // namespace tickora
