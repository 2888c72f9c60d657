#include <gtest/gtest.h>

#include "ui/helpers/StringHelpers.h"

using namespace tickora;

TEST(StringHelpers, TrailingNumberOfAName) {
    struct Case {
        const char* text;
        std::int64_t expected;
    } cases[] = {
        {"Song 12", 12},
        {"Groove 7/8", 0},  // ends a time signature
        {"12", 0},          // nothing but the number
        {"Take 5 ", 0},
        {"Track 2b", 0},
        {"Etude 007", 7},
        {"12 v 112", 112},
        {"", 0},
        {"Song 99999999999999999999", 0},  // too long for 64 bits, no shorter number before it
        {"Song 9223372036854775807", INT64_MAX},
        {"Raga \u0663\u0664 5", 5},  // other scripts' digits split the name but are no number
        {"Raga 5\u0663\u0664", 0},   // ends in a non-ASCII digit
        {"Take 2 of 2", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringHelpers::lastNumberInStringNotATimeSignature(c.text), c.expected) << c.text;
}

TEST(StringHelpers, RemovesTheLastOccurrenceIgnoringCase) {
    struct Case {
        const char* target;
        const char* source;
        const char* expected;
    } cases[] = {
        {"ab", "xAByab", "xABy"},  // the later, lower-case match goes
        {"AB", "xAByab", "xABy"},
        {"7", "Song 7 take 7", "Song 7 take"},
        {"", "  Song \t", "Song"},
        {"zz", "\tSong ", "Song"},
        {"take", "Take\n", "\n"},  // line breaks are not trimmed
        {"\u00C9", "\u00E9tude \u00E9", "\u00E9tude"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringHelpers::removeLastOccurenceOfString(c.target, c.source), c.expected) << c.source;
    }
}
