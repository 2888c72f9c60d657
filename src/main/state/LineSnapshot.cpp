/*
 * Converts a stored Metronome into the engine's StaticLoadedMetronome snapshot on the main thread.
 * staticLoadedMetronome refreshes the line's computed values first. It then maps each rate-list
 * entry through rateListEntryFrom and each per-note list through integerListFrom. Every note count
 * taken from the store is capped at kMaximumNotesInGroup.
 */
#include "main/state/LineSnapshot.h"

#include <algorithm>

#include "store/Metronome.h"

namespace tickora {

namespace {

std::int64_t cappedNoteCount(std::int64_t n) {
    return std::min(n, kMaximumNotesInGroup);
}

}  // namespace

engine::RateListEntry rateListEntryFrom(const Value& entry) {
    const Array* group = entry.asArray();
    // A non-array entry is a plain count of equal notes, capped at 1024: an entry of 2000 gives
    // 1024 notes.
    if (!group) return engine::RateListEntry::notes(cappedNoteCount(entry.toInt()));
    // Units come from element 0, capped at 1024 and floored at 0. An empty array gives 0 units.
    const std::int64_t units =
        std::max<std::int64_t>(cappedNoteCount(group->size() > 0 ? (*group)[0].toInt() : 0), 0);
    std::vector<std::int64_t> values;
    if (const Array* stored = entry.at(1).asArray()) {
        // Stored unit values are copied up to the unit count. A shorter stored list leaves values
        // shorter than units.
        for (std::size_t k = 0; k < stored->size() && std::int64_t(k) < units; ++k)
            values.push_back((*stored)[k].toInt());
    } else if (const Array* positions = entry.at(2).asArray()) {
        // No unit values kept: a unit sounds when a note starts on it.
        values.assign(std::size_t(units), 0);
        // Positions outside the range are ignored: 4 units with positions [0,2,7] give values
        // [1,0,1,0].
        for (const auto& p : *positions)
            if (p.toInt() >= 0 && p.toInt() < units) values[std::size_t(p.toInt())] = 1;
    }
    return {units, std::move(values), true};
}

std::vector<std::int64_t> integerListFrom(const Value& list) {
    std::vector<std::int64_t> out;
    if (const Array* items = list.asArray()) {
        out.reserve(items->size());
        for (const auto& item : *items) out.push_back(item.toInt());
    }
    return out;
}

engine::StaticLoadedMetronome staticLoadedMetronome(Metronome& line) {
    // Runs first, so the computed values read below are current.
    line.updateCalculatedPatternValuesIfZero();
    engine::StaticLoadedMetronome m;
    m.numberOfNoteGroups = static_cast<std::int64_t>(line.numberOfNoteGroups());
    if (const Array* groups = line.rateList().asArray())
        for (const auto& entry : *groups) m.rateList.push_back(rateListEntryFrom(entry));
    m.rateListNoteRates = integerListFrom(line.rateListNoteRates());
    m.numberOf16thsInPatternValue = line.numberOf16thsInPatternValue();
    m.containsAccents = line.containsAccents();
    m.containsAccentsDiddlesTiesEtcValue = line.containsAccentsDiddlesTiesEtcValue();
    m.longestLatencyRequired = line.longestLatencyRequired();
    return m;
}

}  // namespace tickora
