/*
 * Supplies the sticking-slot labels and their list order, counts the notes a rate list describes,
 * and fits a line's accent and sticking lists to that count. fillOutMetronome reads the rate list
 * through the MetronomeLine interface and totals its notes with getNumberOfNotesInRatesList, which
 * sums getNumberOfNotesInElement over each entry. It then writes back each list reshaped by
 * fitToLength. The label helpers take a line but read only the shared label table.
 */
#include "rhythm/tools/MetronomeHelpers.h"

#include <array>
#include <limits>

namespace tickora {

const std::vector<std::string>& MetronomeHelpers::defaultValues() {
    static const std::vector<std::string> labels = {"_", "L", "R", "H", "K", "l", "r", "\u0127", "\u0138"};
    return labels;
}

std::vector<std::string> MetronomeHelpers::getSoundButtonLabelsWithMet(const MetronomeLine*) {
    return defaultValues();
}

std::string MetronomeHelpers::getSoundButtonLabelWithMet(const MetronomeLine*, std::int64_t index) {
    // The signed index is range-checked before the cast to size_t, so a negative index cannot wrap
    // into a huge position.
    if (index < 0 || index >= kSoundButtonCount) return "?";
    return defaultValues()[static_cast<std::size_t>(index)];
}

std::vector<StickingLabel> MetronomeHelpers::namesAndStickingIndexesForAllIndexesWithMet(
    const MetronomeLine* met) {
    // Each slot 0 to 8 appears exactly once, so the result always holds nine pairs, each label
    // looked up by its slot rather than by its place in this order.
    static constexpr std::array<int, kSoundButtonCount> listOrder = {0, 3, 5, 7, 1, 2, 8, 6, 4};
    std::vector<StickingLabel> pairs;
    pairs.reserve(listOrder.size());
    for (int slot : listOrder) pairs.push_back({getSoundButtonLabelWithMet(met, slot), slot});
    return pairs;
}

std::int64_t MetronomeHelpers::getNumberOfNotesInElement(const Value& element) {
    if (element.isNumber()) {
        const std::int64_t count = element.toInt();
        return count < 0 ? 0 : count;
    }
    if (element.isArray()) {
        const Value& notePositions = element.at(2);
        return notePositions.isArray() ? static_cast<std::int64_t>(notePositions.size()) : 0;
    }
    return 0;
}

std::int64_t MetronomeHelpers::getNumberOfNotesInRatesList(const Value& rateList) {
    const Array* elements = rateList.asArray();
    if (!elements) return 0;
    std::int64_t total = 0;
    for (const Value& element : *elements) {
        // Saturates rather than overflowing on a corrupt list of huge counts.
        const std::int64_t count = getNumberOfNotesInElement(element);
        // Every count is at least 0, so only the upper bound can be crossed; comparing against max
        // minus total keeps the addition itself from overflowing.
        if (count > std::numeric_limits<std::int64_t>::max() - total) {
            return std::numeric_limits<std::int64_t>::max();
        }
        total += count;
    }
    return total;
}

namespace {

// Repeats the list from its start, or cuts its end, to `count` entries.
Array fitToLength(Array list, std::int64_t count) {
    // An empty list has nothing to repeat, and a count of 0 or less would otherwise empty the
    // list, so both cases return it unchanged.
    if (list.empty() || count <= 0) return list;
    const auto target = static_cast<std::size_t>(count);
    const std::size_t original = list.size();
    if (original > target) {
        list.resize(target);
    } else {
        list.reserve(target);
        // Entries are read back from the start: [a, b] fitted to 5 appends positions 0, 1, 0 and
        // gives [a, b, a, b, a]. The reserve keeps the vector from reallocating inside the loop.
        for (std::size_t i = original; i < target; ++i) list.push_back(list[i % original]);
    }
    return list;
}

Array listOrEmpty(const Value& value) {
    const Array* list = value.asArray();
    return list ? *list : Array{};
}

}  // namespace

void MetronomeHelpers::fillOutMetronome(MetronomeLine& met) {
    const std::int64_t notes = getNumberOfNotesInRatesList(met.rateList());
    // The cap is checked before any list is read, so an oversized count leaves all three lists
    // untouched.
    if (notes > kMaximumNotesToFillOut) return;

    Array accents = listOrEmpty(met.customAccents());
    // Only the accents are seeded: with 3 notes an empty accent list becomes [0, 0, 0], while an
    // empty sticking list stays empty.
    if (accents.empty()) accents = Array{Value(0)};
    Array rudimentA = listOrEmpty(met.customRudimentA());
    Array rudimentB = listOrEmpty(met.customRudimentB());

    met.setCustomAccents(fitToLength(std::move(accents), notes));
    met.setCustomRudimentA(fitToLength(std::move(rudimentA), notes));
    met.setCustomRudimentB(fitToLength(std::move(rudimentB), notes));
}

}  // namespace tickora
