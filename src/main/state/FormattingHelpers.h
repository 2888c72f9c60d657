// Small text and list helpers of the global state: percentages for the practice
// statistics, rate lists and custom arrays as text, links, JSON, and the
// combination walks of the konnakol trainer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace tickora {

struct FormattingHelpers {
    // "" for 0; else a "-" for negative values and |x| as "2.50％" (below 10),
    // "25％" (below 100, truncated) or "250％"; the percent sign is full width.
    static std::string formattedPercentageStringWith(float x);
    // The change from p to c in percent; that of 0 when p is 0.
    static std::string formattedPercentageStringWithCurrentPeriod(std::int64_t current,
                                                                  std::int64_t previous);
    // "Same as previous week", "▲ 25％ from previous week", "" when there was no previous period.
    static std::string comparisonStringForNotificationWithType(const std::string& type, std::int64_t current,
                                                               std::int64_t previous);
    // Each number and the separator ("-" for 0); a blank after the last.
    static std::string ratesListToString(const std::optional<Array>& list, const std::string& separator);
    // The custom values as text (grouped by note rates when given), then each digit
    // 0, 1, ... replaced by the replacement value of that number.
    static std::string stringFromCustomArray(const std::optional<Array>& custom,
                                             const std::optional<Array>& replacements,
                                             const std::string& separator,
                                             const std::optional<Array>& noteRates);
    static Array reverseArray(const Array& array);
    // An anchor opening in a new page; address and text are escaped for HTML.
    static std::string linkWithURL(const std::string& url, const std::string& text);
    // The dictionary of a JSON text; none (and a log line) when it is not one.
    static std::optional<Dictionary> dictionaryFromJSONString(const std::string& text);

    // Combinations of k positions out of n, in lexicographic order.
    static std::vector<std::int64_t> KCMsetInitialCombinationForTripNoteCountWithNumOfTripNotes(
        std::int64_t n);
    static std::optional<std::vector<std::int64_t>> KCMpermuteWithNumberOfPositions(
        std::int64_t positions, const std::vector<std::int64_t>& combination);
    // [sixteenths - d, triplet notes + d] with d = 1 for an odd positive count, else 2;
    // none when no more triplet notes fit.
    static std::optional<std::vector<std::int64_t>> KCMgetNextPossibilityWithNum16Notes(
        std::int64_t sixteenths, std::int64_t tripNotes);
};

}  // namespace tickora
