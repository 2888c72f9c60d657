/*
 * Checks name cleaning and display: trimming, index capitals, word capitalisation tied to a
 * setting, the flash prefix, emoji detection, truncation by length or by measured width, and
 * escaping of braces. The capitalisation setting is process-wide and read through a replaceable
 * reader; AutoCapitalize installs one for a scope and clears it afterwards. Width truncation takes
 * its measuring function as an argument, so these tests can use a fixed ten points per character.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/Locale.h"
#include "ui/helpers/PrettyName.h"

using namespace tickora;
using tickora::testing::PinnedLocale;
using P = PrettyName;

namespace {

// Ten points per user-perceived character, as a fixed-pitch font would measure.
double tenPerCharacter(const std::string& text) {
    // Counting graphemes makes "é" or an emoji with its selector measure as one character, 10
    // points.
    return 10.0 * static_cast<double>(Locale::graphemeCount(text));
}

class AutoCapitalize {
  public:
    explicit AutoCapitalize(bool on) {
        P::setAutoCapitalizeNamesReader([on] { return on; });
    }
    ~AutoCapitalize() { P::setAutoCapitalizeNamesReader(nullptr); }
};

}  // namespace

TEST(PrettyName, TrimmingAndIndexLetters) {
    PinnedLocale pinned("Europe/London", "en_GB");
    const std::optional<std::string> none;
    struct Case {
        std::string text;
        std::optional<std::string> trimmed, trimmedName, capital;
    } cases[] = {
        {"", none, none, none},
        {"  a  ", "a", "a", "A"},
        {"a\t\tb", "a\t\tb", "a\t\tb", "A"},  // only spaces collapse
        {"\n one   two \u00A0", "one   two", "one two", "O"},
        {" \u00E9clair", "\u00E9clair", "\u00E9clair", "\u00C9"},
        {"\u26A1\uFE0FWarm-up", "\u26A1\uFE0FWarm-up", "\u26A1\uFE0FWarm-up", "\u26A1\uFE0F"},
        {"   ", "", "", ""},  // blanks only: the empty text, not none
    };
    // Trimming removes newlines and no-break spaces at both ends but keeps inner runs of spaces.
    // trimmedName also turns space runs into one space but leaves tabs alone. The capital is the
    // first whole grapheme, so the emoji keeps its selector. Empty input gives none, while blanks
    // only give the empty text.
    for (const auto& c : cases) {
        EXPECT_EQ(P::trimWhiteSpaceFromStartAndEnd(c.text), c.trimmed) << c.text;
        EXPECT_EQ(P::trimmedName(c.text), c.trimmedName) << c.text;
        EXPECT_EQ(P::getCapitalFirstLetter(c.text), c.capital) << c.text;
    }
}

TEST(PrettyName, CapitalisesWordsWhenTheSettingIsOn) {
    PinnedLocale pinned("Europe/London", "en_GB");
    struct Case {
        const char* text;
        bool on;
        std::optional<std::string> expected;
    } cases[] = {
        {"  the   3rd  movement ", true, "The 3rd Movement"},
        {"  the   3rd  movement ", false, "the 3rd movement"},
        {"mcDONALD blues", true, "Mcdonald Blues"},
        {"12-bar BLUES in a", true, "12-bar Blues In A"},
        {"\u00E9tude \u0663rd", true, "\u00C9tude \u0663rd"},  // digits of any script keep the word
        {"   ", true, ""},
        {"", true, std::nullopt},
    };
    // With capitalisation on, each word gets an upper-case first letter and lower-case rest, so
    // "mcDONALD" becomes "Mcdonald". Words starting with a digit of any script stay as they are.
    // With it off, the text is only trimmed and its spaces collapsed.
    for (const auto& c : cases) EXPECT_EQ(P::trimmedAndCapitalizedName(c.text, c.on), c.expected) << c.text;

    // The one-argument form reads the setting each time; absent counts as off.
    EXPECT_EQ(P::trimmedAndCapitalizedName(" the  coda"), "the coda");
    {
        AutoCapitalize on(true);
        EXPECT_EQ(P::trimmedAndCapitalizedName(" the  coda"), "The Coda");
    }
    // Once the scope's reader is cleared, the setting reads as off again.
    EXPECT_FALSE(P::autoCapitalizeNames());
}

TEST(PrettyName, QuickAccessMarkAndEmoji) {
    PinnedLocale pinned("Europe/London", "en_GB");
    // The mark is added at most once: an already marked text comes back unchanged, and the empty
    // text becomes the mark alone.
    const std::string marked = P::prefixedWithFlash("Warm-up");
    EXPECT_EQ(marked, "\u26A1\uFE0FWarm-up");
    EXPECT_EQ(P::prefixedWithFlash(marked), marked);
    EXPECT_EQ(P::prefixedWithFlash(""), "\u26A1\uFE0F");

    struct Case {
        const char* text;
        bool emoji;
    } cases[] = {
        {"Warm-up \u00A9", true},
        {"Tempo 120", false},
        {"Groove \U0001F3B5", true},
        {"1\u20E3 first", true},
        {"\u2764\uFE0F love", false},  // a base with a variation selector fails
        {"\u2B50", true},
        {"\U0001F941", false},  // beyond U+1F77F
        {"", false},
        {"caf\u00E9", false},
    };
    // The cases fix which characters count as emoji: ©, the note, a keycap and a star do. A heart
    // with its selector, a drum above U+1F77F, and plain accented letters do not.
    for (const auto& c : cases) EXPECT_EQ(P::stringContainsEmoji(c.text), c.emoji) << c.text;
}

TEST(PrettyName, TruncationByWordsAndWidth) {
    struct Words {
        const char* text;
        std::int64_t limit;
        const char* expected;
    } words[] = {
        {"one two three four", 10, "one two..."},
        {"one two three four", 2, "one..."},
        {"one two three four", 18, "one two three four"},
        {"unbroken", 3, "unbroken"},
        {"unbroken words", 3, "unbroken..."},
        {"", 0, ""},
        {"ab \U0001F941\U0001F941", 5, "ab..."},  // limits count UTF-16 units: each drum is two
    };
    // Whole words are kept while their length fits the limit, then "..." is added. "one two" (7)
    // fits 10 but "one two three" (13) does not. The first word is always kept, and a single word
    // gets no dots. "ab" plus the four-unit double drum is 7 units, over 5.
    for (const auto& c : words) EXPECT_EQ(P::truncateByWordWithLimit(c.text, c.limit), c.expected) << c.text;

    struct Width {
        const char* text;
        double width;
        const char* atWord;
        const char* anywhere;
    } widths[] = {
        {"one two three four", 100, "one two...", "one tw..."},
        {"one two three", 130, "one two three", "one two three"},
        {"unbroken", 30, "unbroken", "..."},
        {"caf\u00E9 cr\u00E8me", 70, "caf\u00E9...", "caf..."},
        {"ab", 5, "ab", "..."},  // no room even for "...": never fails
    };
    for (const auto& c : widths) {
        // At 10 points per character, "one two three" is exactly 130 and is kept whole. With no
        // word break, "unbroken" comes back whole from the word form but shrinks to "..." in the
        // anywhere form. At 5 points, where not even "..." fits, both forms still return a text.
        EXPECT_EQ(P::stringByTruncatingAtWordBoundaryToWidth(c.text, c.width, tenPerCharacter), c.atWord)
            << c.text;
        EXPECT_EQ(P::stringByTruncatingString(c.text, c.width, tenPerCharacter), c.anywhere) << c.text;
    }
}

TEST(PrettyName, EscapesCurlyBrackets) {
    // Braces become lower-case "%7b" and "%7d"; every other character, spaces included, is kept as
    // it is.
    EXPECT_EQ(P::escapeCurlyBrackets("{a}"), "%7ba%7d");
    EXPECT_EQ(P::escapeCurlyBrackets("}{ x"), "%7d%7b x");
}
