#include "preferences/MusicalKey.h"

#include <array>

namespace tickora {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

struct Spelling {
    std::string_view text;
    MusicalKey key;
};

// The single sharp form of C uses the music sign; those of D, F, G and A the
// number sign. Flats are read only with the music sign.
constexpr Spelling kSpellings[] = {
    {"C", MusicalKey::c},
    {"C\u266F/D\u266D", MusicalKey::cSharp},
    {"C\u266F", MusicalKey::cSharp},
    {"D\u266D", MusicalKey::cSharp},
    {"D", MusicalKey::d},
    {"D\u266F/E\u266D", MusicalKey::dSharp},
    {"D#", MusicalKey::dSharp},
    {"E\u266D", MusicalKey::dSharp},
    {"E", MusicalKey::e},
    {"F", MusicalKey::f},
    {"F\u266F/G\u266D", MusicalKey::fSharp},
    {"F#", MusicalKey::fSharp},
    {"G\u266D", MusicalKey::fSharp},
    {"G", MusicalKey::g},
    {"G\u266F/A\u266D", MusicalKey::gSharp},
    {"G#", MusicalKey::gSharp},
    {"A\u266D", MusicalKey::gSharp},
    {"A", MusicalKey::a},
    {"A\u266F/B\u266D", MusicalKey::aSharp},
    {"A#", MusicalKey::aSharp},
    {"B\u266D", MusicalKey::aSharp},
    {"B", MusicalKey::b},
};

// Longest first; at most one is cut.
constexpr std::array<std::string_view, 6> kModeSuffixes{"Major", "minor", "Maj", "min", "M", "m"};

}  // namespace

std::optional<MusicalKey> musicalKeyFromKeyString(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    // The suffixes are ASCII, and no byte of a multi-byte UTF-8 character is ASCII,
    // so a byte comparison compares whole characters.
    for (std::string_view suffix : kModeSuffixes) {
        if (text.ends_with(suffix)) {
            text.remove_suffix(suffix.size());
            break;
        }
    }
    if (text.empty()) return std::nullopt;
    for (const Spelling& s : kSpellings)
        if (s.text == text) return s.key;
    return std::nullopt;
}

MusicalKeyMode musicalKeyModeFromKeyString(std::string_view text) {
    if (text.find("Maj") != std::string_view::npos) return MusicalKeyMode::major;
    if (text.find("min") != std::string_view::npos) return MusicalKeyMode::minor;
    if (text.find('m') != std::string_view::npos) return MusicalKeyMode::minor;
    return MusicalKeyMode::major;
}

}  // namespace tickora
