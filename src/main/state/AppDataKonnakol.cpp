// The konnakol chain table: row k holds the chains of k syllables the konnakol
// editor offers. The user's chains live in the daily-log preset; a library
// import replaces that preset, so the table in use is merged back after it.
#include <string>

#include "main/state/AppData.h"
#include "main/state/GlobalTables.h"

namespace tickora {

const Array& AppData::konnakolTableArray() {
    if (!konnakolTableArray_) {
        auto log = dailyLogPreset();
        Array chains = log ? log->konnakolChains() : Array{};
        konnakolTableArray_ = chains.empty() ? defaultKonnakolChains() : std::move(chains);
    }
    return *konnakolTableArray_;
}

Array AppData::defaultKonnakolChains() {
    return GlobalTables::defaultKonnakolChains();
}

std::int64_t AppData::arrayOfArrays(const Array& arrays, const Array& containsArray) {
    for (std::size_t i = 0; i < arrays.size(); ++i)
        if (const Array* candidate = arrays[i].asArray(); candidate && *candidate == containsArray)
            return static_cast<std::int64_t>(i);
    return -1;
}

Array AppData::addKonnakolChain(const Array& chain, const Array& table) {
    Array rows = table;
    const std::size_t n = chain.size();
    for (std::size_t k = rows.size() + 1; k <= n; ++k)
        rows.emplace_back(Array{Value(std::to_string(k)), Value(Array{})});
    if (n == 0) return rows;
    Array* row = rows[n - 1].asArray();
    if (!row) return rows;
    if (row->size() < 2) row->resize(2);
    if (!(*row)[1].isArray()) (*row)[1] = Value(Array{});
    Array* chains = (*row)[1].asArray();
    if (arrayOfArrays(*chains, chain) < 0) chains->emplace_back(chain);
    return rows;
}

Array AppData::mergeKonnakolChain(const Array& table, const Array& withTable) {
    Array merged = table;
    for (const auto& row : withTable)
        for (const auto& chain : row.at(1).asArray() ? *row.at(1).asArray() : Array{})
            if (const Array* c = chain.asArray()) merged = addKonnakolChain(*c, merged);
    return merged;
}

void AppData::importWillStart() {
    konnakolTableArrayForMerge = konnakolTableArray();
    dailyLogPreset_ = nullptr;
}

void AppData::importDidFinish() {
    if (!konnakolTableArrayForMerge) return;
    konnakolTableArray_.reset();
    dailyLogPreset_ = nullptr;
    if (auto log = dailyLogPreset()) log->forceReloadOfDictionaryOfExtraProperties();
    konnakolTableArray_ = mergeKonnakolChain(konnakolTableArray(), *konnakolTableArrayForMerge);
    konnakolTableArrayForMerge.reset();
}

}  // namespace tickora
