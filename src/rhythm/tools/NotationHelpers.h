// Text helpers of the notation family that the application's screens share:
// the glyph text of a whole tuplet, and the note symbol of a tempo multiplier.
// (Measuring a text in a font is a Qt matter: rhythm/tools/views/TextMeasure.h.)
#pragma once

#include <cstdint>
#include <string>

namespace tickora {

class NotationHelpers {
  public:
    static const NotationHelpers& shared();

    // The glyph strings of `rate` equal notes over `base` sixteenths, joined;
    // empty when no such group can be written.
    std::string fullTupletStringWithBaseDurationIn16ths(std::int64_t base, std::int64_t rate) const;

    // The note glyph of the value a tempo-multiplier type counts: "q" for 0,
    // "q." for 1 ... "C" for the custom multiplier (7), "?" for an unknown type.
    static std::string symbolForTempoMultiplier(std::int64_t type);
};

}  // namespace tickora
