// An image of the notation bundle and where to place it, in multiples of the
// staff unit that the drawing code applies. The fixed set is built once.
#pragma once

#include <optional>
#include <string>

#include "notation/NoteValue.h"

namespace tickora::notation {

struct ElementSymbol {
    std::string symbolName;
    double scale = 1.0;
    double yOffset = 0;
    double dotOffset = 0;
    double xOffset = 0;

    friend bool operator==(const ElementSymbol&, const ElementSymbol&) = default;

    static const ElementSymbol& noteWhole();
    static const ElementSymbol& noteHalf();
    static const ElementSymbol& noteRegular();
    static const ElementSymbol& noteX();
    static const ElementSymbol& restWhole();
    static const ElementSymbol& restHalf();
    static const ElementSymbol& restQuarter();
    static const ElementSymbol& rest8();
    static const ElementSymbol& rest16();
    static const ElementSymbol& rest32();
    static const ElementSymbol& rest64();
    static const ElementSymbol& tail8();
    static const ElementSymbol& tail16();
    static const ElementSymbol& tail32();
    static const ElementSymbol& tail64();
    static const ElementSymbol& tie();
};

// The flag image of a value shorter than a quarter; none from a quarter up.
std::optional<ElementSymbol> flagSymbol(NoteValueBase64 v);
// The rest image of a value.
const ElementSymbol& restSymbol(NoteValueBase64 v);

}  // namespace tickora::notation
