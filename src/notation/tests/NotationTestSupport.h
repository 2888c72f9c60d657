// Shorthand for building note groups in tests: "n" a note, "~" a held step,
// "r" a visible rest.
#pragma once

#include <string>
#include <vector>

#include "notation/GlyphText.h"
#include "notation/NoteGroup.h"

namespace tickora::notation::testing {

// Any character other than 'n' and '~' becomes a visible rest, not only 'r'.
inline std::vector<Subdivision> subdivisionsFrom(const std::string& states) {
    std::vector<Subdivision> subs;
    for (char c : states) {
        subs.emplace_back(c == 'n'   ? SubdivisionState::note
                          : c == '~' ? SubdivisionState::consolidatedRest
                                     : SubdivisionState::visibleRest);
    }
    return subs;
}

inline NoteGroup groupFrom(const std::string& states, int length) {
    return NoteGroup(subdivisionsFrom(states), length);
}

// A step string with its group length in sixteenths, as passed to groupFrom.
struct Shape {
    std::string states;
    int length;
};

inline std::vector<NoteGroup> groupsFrom(const std::vector<Shape>& shapes) {
    std::vector<NoteGroup> groups;
    for (const auto& s : shapes) groups.push_back(groupFrom(s.states, s.length));
    return groups;
}

// The inverse of subdivisionsFrom: each state that is neither a note nor a held step prints as
// 'r', so round trips are exact only for strings made of n, ~ and r.
inline std::string statesOf(const NoteGroup& group) {
    std::string out;
    for (const auto& s : group.subdivisions()) {
        out += s.state() == SubdivisionState::note               ? 'n'
               : s.state() == SubdivisionState::consolidatedRest ? '~'
                                                                 : 'r';
    }
    return out;
}

// Written values, rests negative: {8, 4, -4} is an eighth, a sixteenth, a sixteenth rest.
inline std::vector<int> writtenValues(const NoteGroup& group) {
    std::vector<int> values;
    for (const auto& e : group.noteOrRestElements())
        values.push_back(e.isRest ? -rawValue(e.type) : rawValue(e.type));
    return values;
}

// Encodes one code point as UTF-8, so glyph expectations can be written by code point.
inline std::string U(char32_t c) {
    return utf8(c);
}

}  // namespace tickora::notation::testing
