// Articulation bits of a line's accent list, and the summary of them that the line
// keeps so the engine, the display and the editors need not walk the whole list.
#include "store/Metronome.h"

namespace tickora {

// Function-local static, built once on first call, so the returned reference stays valid for the
// life of the program; the same holds for the other group getters.
const Metronome::Bitmasks& Metronome::allDiddleBitmasks() {
    static const Bitmasks masks{kDiddleBit, kTwoSlashesBit, kThreeSlashesBit, kFourSlashesBit};
    return masks;
}

const Metronome::Bitmasks& Metronome::allFlamDragBitmasks() {
    static const Bitmasks masks{kFlamBit, kDragBit, kRuffBit, kFiveStrokeRuffBit};
    return masks;
}

const Metronome::Bitmasks& Metronome::allAccentBitmasks() {
    static const Bitmasks masks{kAccentBit, kStrongAccentBit, kTenutoAccentBit};
    return masks;
}

const Metronome::Bitmasks& Metronome::allTieBitmasks() {
    static const Bitmasks masks{kTieBit};
    return masks;
}

// Joins the four groups in the order diddle, flam/drag, accent, tie; kDiddleMarkerBit and
// kSummaryComputedBit are not listed in any group, so clearEverythingFrom leaves those bits on an
// item.
const Metronome::Bitmasks& Metronome::allBitmasks() {
    static const Bitmasks masks = [] {
        Bitmasks all;
        for (const Bitmasks* group :
             {&allDiddleBitmasks(), &allFlamDragBitmasks(), &allAccentBitmasks(), &allTieBitmasks()})
            all.insert(all.end(), group->begin(), group->end());
        return all;
    }();
    return masks;
}

namespace {

// Stops at the first mask that itemHasArticulation accepts; an empty mask list gives false.
bool hasAnyOf(std::int64_t item, const Metronome::Bitmasks& masks) {
    for (std::int64_t mask : masks)
        if (Metronome::itemHasArticulation(item, mask)) return true;
    return false;
}

}  // namespace

bool Metronome::itemContainsAnyAccent(std::int64_t item) {
    return hasAnyOf(item, allAccentBitmasks());
}

// Also counts kDiddleMarkerBit, the bit the summary uses for diddles, so this test gives the same
// answer for a single item and for a line's summary.
bool Metronome::itemContainsDiddles(std::int64_t item) {
    return hasAnyOf(item, allDiddleBitmasks()) || itemHasArticulation(item, kDiddleMarkerBit);
}

bool Metronome::itemContainsFlamsDragsOrRuffs(std::int64_t item) {
    return hasAnyOf(item, allFlamDragBitmasks());
}

// Input that is not an array gives an empty list, and entries that are not numbers pass through
// unchanged. For example, an item with both an accent bit and kTieBit, cleared with the accent
// group, keeps only kTieBit.
Array Metronome::clearItemsFrom(const Value& items, const Bitmasks& masks) {
    Array cleared;
    const Array* list = items.asArray();
    if (!list) return cleared;
    cleared.reserve(list->size());
    for (const Value& entry : *list) {
        if (!entry.isNumber()) {
            cleared.push_back(entry);
            continue;
        }
        std::int64_t bits = entry.toInt();
        for (std::int64_t mask : masks) bits &= ~mask;
        cleared.emplace_back(bits);
    }
    return cleared;
}

Array Metronome::clearAccentsFrom(const Value& items) {
    return clearItemsFrom(items, allAccentBitmasks());
}
Array Metronome::clearTiesFrom(const Value& items) {
    return clearItemsFrom(items, allTieBitmasks());
}
Array Metronome::clearFlamDragRuffFrom(const Value& items) {
    return clearItemsFrom(items, allFlamDragBitmasks());
}
Array Metronome::clearDiddlesFrom(const Value& items) {
    return clearItemsFrom(items, allDiddleBitmasks());
}
Array Metronome::clearEverythingFrom(const Value& items) {
    return clearItemsFrom(items, allBitmasks());
}

// Every kind of accent collapses to kAccentBit, and every diddle collapses to kDiddleMarkerBit.
// Tie, flam, drag, ruff and five-stroke-ruff bits are copied as they stand. Input that is not an
// array yields a summary with no articulation bits.
std::int64_t Metronome::accentLineBitwiseContainsValueForInputArray(const Value& items) {
    std::int64_t summary = 0;
    if (const Array* list = items.asArray()) {
        for (const Value& entry : *list) {
            const std::int64_t item = entry.toInt();
            if (itemContainsAnyAccent(item)) summary |= kAccentBit;
            if (itemContainsDiddles(item)) summary |= kDiddleMarkerBit;
            summary |= item & (kTieBit | kFlamBit | kDragBit | kRuffBit | kFiveStrokeRuffBit);
        }
    }
    // The XOR flips kSummaryComputedBit. currentSummary reads that bit as the sign that a stored
    // value was computed rather than left at its default.
    return summary ^ kSummaryComputedBit;
}

// The stored copy is narrowed to std::int16_t, while the caller gets the full 64-bit summary.
std::int64_t Metronome::updateWhatMetContains() {
    const std::int64_t summary = accentLineBitwiseContainsValueForInputArray(customAccents());
    setContainsAccentsDiddlesTiesEtcValue(static_cast<std::int16_t>(summary));
    return summary;
}

namespace {

// Callers return false or 0 here before they ever read or write the stored summary.
bool hasNoAccentList(const Metronome& met) {
    return met.isEmpty() || met.customAccents().size() == 0;
}

// The stored summary when it is computed, else a fresh one (which is stored).
std::int64_t currentSummary(Metronome& met) {
    const std::int64_t stored = met.containsAccentsDiddlesTiesEtcValue();
    if (Metronome::itemHasArticulation(stored, Metronome::kSummaryComputedBit)) return stored;
    return met.updateWhatMetContains();
}

}  // namespace

// The computed bit is masked off, so an accent list that holds only plain notes counts as
// containing nothing. currentSummary may store a fresh summary as a side effect.
bool Metronome::containsSomethingOnTheAccentsArray() {
    if (hasNoAccentList(*this)) return false;
    return (currentSummary(*this) & ~kSummaryComputedBit) != 0;
}

// The summary carries kAccentBit for any accent kind, which is in allAccentBitmasks, so this test
// works on the summary itself.
bool Metronome::containsAccents() {
    if (hasNoAccentList(*this)) return false;
    return itemContainsAnyAccent(currentSummary(*this));
}

// These four read the stored summary without refreshing it. A stale or never-computed value gives
// stale answers unless currentSummary or updateWhatMetContains has run first.
bool Metronome::containsFlams() const {
    return itemHasArticulation(containsAccentsDiddlesTiesEtcValue(), kFlamBit);
}
bool Metronome::containsDrags() const {
    return itemHasArticulation(containsAccentsDiddlesTiesEtcValue(), kDragBit);
}
bool Metronome::containsRuffs() const {
    return itemHasArticulation(containsAccentsDiddlesTiesEtcValue(), kRuffBit);
}
bool Metronome::contains5Ruffs() const {
    return itemHasArticulation(containsAccentsDiddlesTiesEtcValue(), kFiveStrokeRuffBit);
}

bool Metronome::containsFlamsOrDrags() {
    if (hasNoAccentList(*this)) return false;
    // The result is discarded. The call only makes sure a computed summary is stored before the
    // four readers below look at it.
    currentSummary(*this);
    return containsFlams() || containsDrags() || containsRuffs() || contains5Ruffs();
}

// Checks from the largest value down: a five-stroke ruff gives 4, a ruff or drag gives 3, a flam
// gives 1, and anything else gives 0. It reads the stored summary without refreshing it.
std::int64_t Metronome::longestLatencyRequired() const {
    if (hasNoAccentList(*this)) return 0;
    if (contains5Ruffs()) return 4;
    if (containsRuffs() || containsDrags()) return 3;
    if (containsFlams()) return 1;
    return 0;
}

// True when either sticking line has any entry.
bool Metronome::containsStickings() const {
    if (isEmpty()) return false;
    return customRudimentA().size() > 0 || customRudimentB().size() > 0;
}

}  // namespace tickora
