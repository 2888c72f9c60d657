/*
 * Checks the locale helpers: formatting and parsing dates with a pinned locale and time zone,
 * ordering names with numbers read as numbers and case ignored, folding away case and accents, and
 * splitting text into whole user-perceived characters.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Locale.h"

using namespace tickora;

TEST(Locale, FormatsAndParsesWithPinnedZone) {
    // 2025-03-02 09:14:03 UTC.
    const Date d = Date::fromTimeIntervalSince1970(1740906843);
    EXPECT_EQ(Locale::formatDate(d, "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", "UTC"), "2025-03-02 09:14:03");
    // The same instant in the New York zone reads five hours earlier, so the zone argument, not
    // the machine's zone, decides the output.
    EXPECT_EQ(Locale::formatDate(d, "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", "America/New_York"), "2025-03-02 04:14:03");
    auto back = Locale::parseDate("2025-03-02 09:14:03", "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", "UTC");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, d);
    // A month of 13 is refused rather than rolled over into the next year; parse gives an empty
    // result.
    EXPECT_FALSE(Locale::parseDate("2025-13-02 09:14:03", "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", "UTC"));
    // Text shorter than the pattern is refused instead of leaving the missing time parts at zero.
    EXPECT_FALSE(Locale::parseDate("2025-03-02", "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", "UTC"));
}

TEST(Locale, LocalizedStandardOrderIsNumericAndCaseInsensitive) {
    // Sorted, "Song 10" comes after "song 2" because the digit runs compare as numbers and case is
    // ignored; "Ärger" sorts next to "Apple".
    std::vector<std::string> names{"Song 10", "song 2", "Song 1", "Ärger", "Apple"};
    std::sort(names.begin(), names.end(),
              [](auto& a, auto& b) { return Locale::localizedStandardCompare(a, b, "en_US") < 0; });
    EXPECT_EQ(names, (std::vector<std::string>{"Apple", "Ärger", "Song 1", "song 2", "Song 10"}));
    EXPECT_EQ(Locale::localizedStandardCompare("abc", "ABC", "en_US"), 0);
}

TEST(Locale, CaseAndDiacriticInsensitiveComparison) {
    EXPECT_TRUE(Locale::equalsIgnoringCaseAndDiacritics("Étude", "etude"));
    EXPECT_FALSE(Locale::equalsIgnoringCaseAndDiacritics("Etude", "Etudes"));
    EXPECT_EQ(Locale::folded("Crème BRÛLÉE"), "creme brulee");
}

TEST(Locale, FirstGraphemeKeepsClustersWhole) {
    EXPECT_EQ(Locale::firstGrapheme("héllo"), "h");
    // A thumbs-up with a skin-tone modifier is one grapheme, so it comes back whole rather than
    // split.
    EXPECT_EQ(Locale::firstGrapheme("👍🏽 yes"), "👍🏽");
    // A combining accent stays with the letter before it.
    EXPECT_EQ(Locale::firstGrapheme("e\u0301x"), "e\u0301");
    EXPECT_EQ(Locale::firstGrapheme(""), "");
    EXPECT_EQ(Locale::graphemeCount("👍🏽ab"), 3u);
}
