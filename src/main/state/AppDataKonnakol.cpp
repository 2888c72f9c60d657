// The konnakol chain table: row k holds the chains of k syllables the konnakol
// editor offers. The user's chains live in the daily-log preset; a library
// import replaces that preset, so the table in use is merged back after it.
#include <string>

#include "main/state/AppData.h"
#include "main/state/GlobalTables.h"

namespace tickora {

// Built once and cached until importDidFinish resets it. The user's chains from the daily-log
// preset are used when at least one valid chain survives sanitizing; otherwise the default table
// is used.
const Array& AppData::konnakolTableArray() {
    if (!konnakolTableArray_) {
        auto log = dailyLogPreset();
        // The preset's property comes from library files and other machines.
        Array chains = log ? sanitizedKonnakolTable(log->konnakolChains()) : Array{};
        konnakolTableArray_ = chains.empty() ? defaultKonnakolChains() : std::move(chains);
    }
    return *konnakolTableArray_;
}

// Reads at most 16 rows, each expected as [label, chains]. A chain is kept only if it has 1 to 16
// entries, all integers from 0 to 69. One bad entry drops the whole chain: for [3, 70, 5] the loop
// stops at 70, giving 1 clean entry against 3, so the chain is skipped. Kept chains are filed by
// their own length through addKonnakolChain, which also drops duplicates.
Array AppData::sanitizedKonnakolTable(const Array& stored) {
    constexpr std::size_t kMaxSections = 16;
    constexpr std::int64_t kEntries = 70;
    Array table;
    bool anyChain = false;
    for (std::size_t k = 0; k < stored.size() && k < kMaxSections; ++k) {
        table.emplace_back(Array{Value(std::to_string(k + 1)), Value(Array{})});
        const Array* row = stored[k].asArray();
        const Array* chains = row && row->size() >= 2 ? (*row)[1].asArray() : nullptr;
        if (!chains) continue;
        for (const auto& candidate : *chains) {
            const Array* chain = candidate.asArray();
            if (!chain || chain->empty() || chain->size() > kMaxSections) continue;
            Array clean;
            for (const auto& entry : *chain) {
                if (!entry.isInteger() || entry.toInt() < 0 || entry.toInt() >= kEntries) break;
                clean.emplace_back(Value(entry.toInt()));
            }
            if (clean.size() != chain->size()) continue;
            table = addKonnakolChain(clean, table);
            anyChain = true;
        }
    }
    // An empty result tells konnakolTableArray to fall back to the defaults.
    return anyChain ? table : Array{};
}

Array AppData::defaultKonnakolChains() {
    return GlobalTables::defaultKonnakolChains();
}

// Returns the index of the first element equal to containsArray, or -1 when none is.
std::int64_t AppData::arrayOfArrays(const Array& arrays, const Array& containsArray) {
    for (std::size_t i = 0; i < arrays.size(); ++i)
        if (const Array* candidate = arrays[i].asArray(); candidate && *candidate == containsArray)
            return static_cast<std::int64_t>(i);
    return -1;
}

// Works on a copy. It grows the table until row n exists, labelling new rows "k" from 1, then adds
// the chain to that row's list unless it is already there. For example, [4, 9] added to an empty
// table creates rows "1" and "2" and stores the chain in row "2".
Array AppData::addKonnakolChain(const Array& chain, const Array& table) {
    Array rows = table;
    const std::size_t n = chain.size();
    for (std::size_t k = rows.size() + 1; k <= n; ++k)
        rows.emplace_back(Array{Value(std::to_string(k)), Value(Array{})});
    if (n == 0) return rows;
    Array* row = rows[n - 1].asArray();
    if (!row) return rows;
    // A short or malformed row is repaired in place, so the chain always has an array to go into.
    if (row->size() < 2) row->resize(2);
    if (!(*row)[1].isArray()) (*row)[1] = Value(Array{});
    Array* chains = (*row)[1].asArray();
    if (arrayOfArrays(*chains, chain) < 0) chains->emplace_back(chain);
    return rows;
}

// Adds every chain from withTable into a copy of table. A chain already present is not added
// twice.
Array AppData::mergeKonnakolChain(const Array& table, const Array& withTable) {
    Array merged = table;
    for (const auto& row : withTable)
        for (const auto& chain : row.at(1).asArray() ? *row.at(1).asArray() : Array{})
            if (const Array* c = chain.asArray()) merged = addKonnakolChain(*c, merged);
    return merged;
}

// Keeps the table in use and drops the cached daily-log preset, because the import replaces that
// preset.
void AppData::importWillStart() {
    konnakolTableArrayForMerge = konnakolTableArray();
    dailyLogPreset_ = nullptr;
}

void AppData::importDidFinish() {
    // Without a snapshot from importWillStart there is nothing to merge back.
    if (!konnakolTableArrayForMerge) return;
    konnakolTableArray_.reset();
    dailyLogPreset_ = nullptr;
    // Reloading the extra properties makes the imported preset's chains readable before the table
    // is rebuilt.
    if (auto log = dailyLogPreset()) log->forceReloadOfDictionaryOfExtraProperties();
    // The rebuilt table comes from the imported preset, and the chains in use before the import
    // are merged into it.
    konnakolTableArray_ = mergeKonnakolChain(konnakolTableArray(), *konnakolTableArrayForMerge);
    konnakolTableArrayForMerge.reset();
}

}  // namespace tickora
