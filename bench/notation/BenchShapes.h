// Rhythm shapes for the notation benchmarks: "n" a note, "~" a held step,
// "r" a visible rest, over a length in sixteenths.
#pragma once

#include <string>
#include <vector>

#include "notation/Subdivision.h"

namespace notation_bench {

struct Shape {
    const char* states;
    int length;
};

inline std::vector<tickora::notation::Subdivision> subdivisionsFrom(const std::string& states) {
    using tickora::notation::SubdivisionState;
    std::vector<tickora::notation::Subdivision> subs;
    for (char c : states) {
        subs.emplace_back(c == 'n'   ? SubdivisionState::note
                          : c == '~' ? SubdivisionState::consolidatedRest
                                     : SubdivisionState::visibleRest);
    }
    return subs;
}

}  // namespace notation_bench
