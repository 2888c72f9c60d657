/*
 * Checks the parsing of key text into a key number and a mode, then display names and the valid
 * raw values of both enumerations. Each case runs both parsers on the same text, so text whose key
 * is rejected still pins the mode it reads as. As the cases show, "Maj" anywhere gives major, and
 * otherwise any "m" gives minor.
 */
#include <gtest/gtest.h>

#include "preferences/MusicalKey.h"

using namespace tickora;

TEST(MusicalKey, ParsesKeyAndModeFromText) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> key;
        MusicalKeyMode mode;
    };
    using M = MusicalKeyMode;
    const Case cases[] = {
        {" Am ", 9, M::minor},
        {"\tAm\t", 9, M::minor},
        {"Am", 9, M::minor},
        {"Amin", 9, M::minor},
        {"Aminor", 9, M::minor},
        {"A", 9, M::major},
        {"C minor", std::nullopt, M::minor},  // the cut leaves "C "
        {"C#", std::nullopt, M::major},
        {"C#m", std::nullopt, M::minor},
        {"C\u266F", 1, M::major},
        {"D\u266D", 1, M::major},
        {"C\u266F/D\u266D", 1, M::major},
        {"D#", 3, M::major},
        {"E\u266D", 3, M::major},
        {"D\u266F", std::nullopt, M::major},
        {"F\u266F/G\u266Dm", 6, M::minor},
        {"F#M", 6, M::major},
        {"G\u266D", 6, M::major},
        {"G#m", 8, M::minor},
        {"A\u266D", 8, M::major},
        {"B\u266DMaj", 10, M::major},
        {"A#", 10, M::major},
        {"BMajor", 11, M::major},
        {"Cmaj7", std::nullopt, M::minor},  // no "Maj", no "min", but an "m"
        {"", std::nullopt, M::major},
        {"m", std::nullopt, M::minor},
        {"c", std::nullopt, M::major},
        {"Bb", std::nullopt, M::major},
        {"Em\n", std::nullopt, M::minor},  // line breaks are not trimmed
    };
    for (const Case& c : cases) {
        // Puts the input text on each failure message, so the failing row of the table can be
        // found.
        SCOPED_TRACE(std::string("text: \"") + c.text + "\"");
        const auto key = musicalKeyFromKeyString(c.text);
        // Presence is compared first. The raw value is compared only when both sides hold one, so
        // an expected none never dereferences an empty optional.
        EXPECT_EQ(key.has_value(), c.key.has_value());
        if (key && c.key) {
            EXPECT_EQ(rawValue(*key), *c.key);
        }
        EXPECT_EQ(musicalKeyModeFromKeyString(c.text), c.mode);
    }
}

TEST(MusicalKey, DisplayNamesAndCases) {
    EXPECT_EQ(displayName(MusicalKey::fSharp), "F\u266F/G\u266D");
    const std::string_view name = displayName(*fromRawValue<MusicalKey>(6));
    EXPECT_EQ(name.size(), 9u);
    std::size_t characters = 0;
    // Counts UTF-8 lead bytes, which are the bytes not of the form 10xxxxxx. The sharp and flat
    // signs take three bytes each, so the nine bytes of F♯/G♭ make five characters.
    for (unsigned char byte : name) characters += (byte & 0xC0) != 0x80;
    EXPECT_EQ(characters, 5u);
    EXPECT_EQ(displayName(MusicalKey::c), "C");
    EXPECT_EQ(displayName(MusicalKey::aSharp), "A\u266F/B\u266D");

    const auto keys = allCases<MusicalKey>();
    ASSERT_EQ(keys.size(), 12u);
    // The cases run from 0 to 11 in order, so 12 and -1 are the first values outside the range.
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(rawValue(keys[i]), std::int64_t(i));
    EXPECT_FALSE(fromRawValue<MusicalKey>(12).has_value());
    EXPECT_FALSE(fromRawValue<MusicalKey>(-1).has_value());
    EXPECT_EQ(allCases<MusicalKeyMode>(), (std::vector{MusicalKeyMode::minor, MusicalKeyMode::major}));
    EXPECT_FALSE(fromRawValue<MusicalKeyMode>(2).has_value());
}
