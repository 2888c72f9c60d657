/*
 * Builds a table from (left, right) beam counts to glyph text once, on first use, and looks keys
 * up in it. Any key outside the table, such as (0, 0) or a count above 4, gives "?".
 */
#include "notation/Beam.h"

#include <unordered_map>

#include "notation/GlyphText.h"

namespace tickora::notation {

namespace {

const std::unordered_map<IntPairStruct, std::string>& beamGlyphTable() {
    // A static local set by a lambda, so the 24 entries are built only once however often
    // beamGlyph is called; e.g. (2, 1) lands at U+00C7 + 11.
    static const std::unordered_map<IntPairStruct, std::string> table = [] {
        std::unordered_map<IntPairStruct, std::string> t;
        for (int left = 0; left <= 4; ++left) {
            for (int right = 0; right <= 4; ++right) {
                // (0, 0) is no beam at all; it keeps the "unknown" glyph.
                if (left == 0 && right == 0) continue;
                t.emplace(IntPairStruct{left, right}, utf8(static_cast<char32_t>(0x00C7 + 5 * left + right)));
            }
        }
        return t;
    }();
    return table;
}

}  // namespace

std::string beamGlyph(IntPairStruct key) {
    const auto& table = beamGlyphTable();
    auto it = table.find(key);
    return it == table.end() ? std::string("?") : it->second;
}

}  // namespace tickora::notation
