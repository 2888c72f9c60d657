// A musical key as one of the twelve pitch classes (semitones above C) and its
// mode, read from the free text a preset or a looked-up song carries ("Am",
// "F♯/G♭m", "E♭ minor") and shown by display name.
#pragma once

#include <optional>
#include <string_view>

#include "preferences/PickerOption.h"

namespace tickora {

enum class MusicalKey : std::int64_t {
    c = 0,
    cSharp = 1,
    d = 2,
    dSharp = 3,
    e = 4,
    f = 5,
    fSharp = 6,
    g = 7,
    gSharp = 8,
    a = 9,
    aSharp = 10,
    b = 11
};

enum class MusicalKeyMode : std::int64_t { minor = 0, major = 1 };

// The label of each key is its display name; black keys show both spellings with
// the music sharp and flat signs.
template <>
struct OptionTraits<MusicalKey> {
    static constexpr OptionCase cases[] = {
        {0, "C", ""},
        {1, "C\u266F/D\u266D", ""},
        {2, "D", ""},
        {3, "D\u266F/E\u266D", ""},
        {4, "E", ""},
        {5, "F", ""},
        {6, "F\u266F/G\u266D", ""},
        {7, "G", ""},
        {8, "G\u266F/A\u266D", ""},
        {9, "A", ""},
        {10, "A\u266F/B\u266D", ""},
        {11, "B", ""},
    };
    static constexpr OfferedRange offered{0, 11};
    static constexpr bool isPickerOption = false;
};

template <>
struct OptionTraits<MusicalKeyMode> {
    static constexpr OptionCase cases[] = {{0, "minor", ""}, {1, "major", ""}};
    static constexpr OfferedRange offered{0, 1};
    static constexpr bool isPickerOption = false;
};

inline std::string_view displayName(MusicalKey key) {
    return caseLabel(key);
}

// The key of a text: blanks trimmed, at most one mode suffix cut ("Major", "minor",
// "Maj", "min", "M", "m", longest first), and the rest matched exactly against the
// accepted spellings. Anything else is no key.
std::optional<MusicalKey> musicalKeyFromKeyString(std::string_view text);

// The mode of the unchanged text: "Maj" anywhere is major, else "min" or any "m" is
// minor, else major. Never fails.
MusicalKeyMode musicalKeyModeFromKeyString(std::string_view text);

}  // namespace tickora
