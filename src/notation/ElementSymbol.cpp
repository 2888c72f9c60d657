/*
 * Defines each fixed symbol as a function returning a function-local static, built once on first
 * use. It also maps note values to their flag and rest images.
 */
#include "notation/ElementSymbol.h"

namespace tickora::notation {

// The name argument is both the function name and, stringised, the symbol's image name, so
// renaming one renames the other.
#define TICKORA_SYMBOL(name, scale, y, dot, x)                      \
    const ElementSymbol& ElementSymbol::name() {                    \
        static const ElementSymbol symbol{#name, scale, y, dot, x}; \
        return symbol;                                              \
    }

TICKORA_SYMBOL(noteWhole, 1.0, 0, 0, 0)
TICKORA_SYMBOL(noteHalf, 1.0, 0, 0, -0.58)
TICKORA_SYMBOL(noteRegular, 1.0, 0, 0, -0.58)
TICKORA_SYMBOL(noteX, 1.0, 0, 0, -0.5)
TICKORA_SYMBOL(restWhole, 0.5, -0.76, 0, 0)
TICKORA_SYMBOL(restHalf, 0.5, -0.23, -0.3, 0)
TICKORA_SYMBOL(restQuarter, 3.0, 0.1, -0.4, 0)
TICKORA_SYMBOL(rest8, 2.0, 0.1, -0.4, 0)
TICKORA_SYMBOL(rest16, 3.1, 0.6, -0.4, -0.1)
TICKORA_SYMBOL(rest32, 3.5, 0, -0.4, 0)
TICKORA_SYMBOL(rest64, 4.4, 0.2, -0.4, 0)
TICKORA_SYMBOL(tail8, 3.0, 1.5, 0, 0)
TICKORA_SYMBOL(tail16, 3.0, 1.5, 0, 0.1)
TICKORA_SYMBOL(tail32, 3.0, 1.5, 0, 0.1)
TICKORA_SYMBOL(tail64, 3.0, 1.5, 0, 0.1)
TICKORA_SYMBOL(tie, 1.0, 0, 0, 0)

#undef TICKORA_SYMBOL

std::optional<ElementSymbol> flagSymbol(NoteValueBase64 v) {
    // Any beam count other than 1 to 4 gives no flag.
    switch (beamCount(v)) {
        case 4:
            return ElementSymbol::tail64();
        case 3:
            return ElementSymbol::tail32();
        case 2:
            return ElementSymbol::tail16();
        case 1:
            return ElementSymbol::tail8();
        default:
            return std::nullopt;
    }
}

const ElementSymbol& restSymbol(NoteValueBase64 v) {
    // Each rest covers its base raw value and 1.5 and 1.75 times it; e.g. 8, 12 and 14 all give
    // rest8. Any other value, including 64 and above, gives restWhole.
    switch (rawValue(v)) {
        case 1:
            return ElementSymbol::rest64();
        case 2:
        case 3:
            return ElementSymbol::rest32();
        case 4:
        case 6:
        case 7:
            return ElementSymbol::rest16();
        case 8:
        case 12:
        case 14:
            return ElementSymbol::rest8();
        case 16:
        case 24:
        case 28:
            return ElementSymbol::restQuarter();
        case 32:
        case 48:
        case 56:
            return ElementSymbol::restHalf();
        default:
            return ElementSymbol::restWhole();
    }
}

}  // namespace tickora::notation
