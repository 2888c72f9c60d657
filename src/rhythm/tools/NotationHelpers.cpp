/*
 * Builds tuplet glyph text by making a note group through the default data handler and joining its
 * rendered glyphs. It also maps tempo-multiplier types to note glyphs through a table of sixteenth
 * counts.
 */
#include "rhythm/tools/NotationHelpers.h"

#include "notation/NoteValue.h"
#include "rhythm/tools/DefaultNoteGroupDataHandler.h"

namespace tickora {

const NotationHelpers& NotationHelpers::shared() {
    static const NotationHelpers helpers;
    return helpers;
}

std::string NotationHelpers::fullTupletStringWithBaseDurationIn16ths(std::int64_t base,
                                                                     std::int64_t rate) const {
    // The rate goes in as a plain count entry, so every step is a note; an entry the handler
    // refuses gives the empty string.
    auto group = DefaultNoteGroupDataHandler().makeNoteGroup(Value(rate), base);
    if (!group) return {};
    std::string text;
    for (const auto& glyph : group->stringRendering()) text += glyph;
    return text;
}

std::string NotationHelpers::symbolForTempoMultiplier(std::int64_t type) {
    // The note value the tempo counts, in sixteenths, per multiplier type.
    static constexpr int sixteenths[] = {4, 6, 2, 8, 1, 16, 12, 0, 3};
    static constexpr std::int64_t kCustomMultiplierType = 7;
    if (type == kCustomMultiplierType) return "C";
    // Type 7 is handled before the range check, so its 0 table slot is never looked up. For
    // example, type 1 looks up 6 sixteenths, a dotted quarter.
    if (type < 0 || type > 8) return "?";
    const auto value = notation::noteValueBase16FromRaw(sixteenths[type]);
    return value ? notation::standAloneGlyphs(*value).note : "?";
}

}  // namespace tickora
