// How a written note joins its neighbours: the beam counts on each side of the
// stem and the one-character beam glyph of the "Rhythms" font chosen by them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace tickora::notation {

// Beams meeting the stem on one side; `partial` of them are stubs that do not
// reach the neighbour.
struct BeamCount {
    int number = 0;
    int partial = 0;
    friend bool operator==(const BeamCount&, const BeamCount&) = default;
};

// beamStart (beams only to the right), beamEnd (only to the left), middle
// (both) or standAlone (unbeamed, with `tails` flags). Only the payload of the
// kind is meaningful; the factories leave the others at zero so that equality
// compares kind and payload.
struct BeamType {
    enum class Kind { beamStart, beamEnd, middle, standAlone };

    Kind kind = Kind::standAlone;
    BeamCount left;
    BeamCount right;
    int tails = 0;

    static BeamType beamStart(BeamCount right) { return {Kind::beamStart, {}, right, 0}; }
    static BeamType beamEnd(BeamCount left) { return {Kind::beamEnd, left, {}, 0}; }
    static BeamType middle(BeamCount left, BeamCount right) { return {Kind::middle, left, right, 0}; }
    static BeamType standAlone(int tails) { return {Kind::standAlone, {}, {}, tails}; }

    bool isStandAlone() const { return kind == Kind::standAlone; }
    friend bool operator==(const BeamType&, const BeamType&) = default;
};

enum class AdjacentElement { beamedNote, beamedRest, nothing };

// The key of the beam glyph table: (left beams, right beams).
struct IntPairStruct {
    int int0 = 0;
    int int1 = 0;
    friend bool operator==(const IntPairStruct&, const IntPairStruct&) = default;
};

// The beam character for (left, right) beam numbers: U+00C7 + 5 x left + right
// for counts 0...4, except (0, 0); anything without a character is "?".
std::string beamGlyph(IntPairStruct key);
inline std::string beamGlyph(int left, int right) {
    return beamGlyph(IntPairStruct{left, right});
}

}  // namespace tickora::notation

template <>
struct std::hash<tickora::notation::IntPairStruct> {
    std::size_t operator()(const tickora::notation::IntPairStruct& p) const noexcept {
        return std::hash<long long>{}((static_cast<long long>(p.int0) << 32) ^ static_cast<unsigned>(p.int1));
    }
};
