/*
 * Checks how NoteGroup::complexity rates single groups built from step strings, and how
 * NoteGroupComplexity converts from raw integers and supplies picker titles and explanations. Each
 * rating case pairs a step string and length with the expected level. Groups that fit no listed
 * level, such as lengths other than a quarter or five, six or eight steps, rate as custom.
 */
#include <gtest/gtest.h>

#include "notation/NoteGroup.h"
#include "notation/NoteGroupComplexity.h"
#include "NotationTestSupport.h"

namespace tickora::notation {
namespace {

using testing::groupFrom;
using C = NoteGroupComplexity;

TEST(NoteGroupComplexity, RatingOfSingleGroups) {
    struct Case {
        std::string states;
        int length;
        C expected;
    };
    const Case cases[] = {
        {"nnnn", 4, C::include4x16ths},
        {"nn", 4, C::quarterOr2x8ths},
        {"n", 4, C::quarterOr2x8ths},
        {"n~~~", 4, C::quarterOr2x8ths},
        {"rn", 4, C::include8thRest},
        {"nnn", 4, C::includeFullTriplets},
        {"n~n", 4, C::includePartialTriplets},
        {"nrn", 4, C::includePartialTriplets},
        {"n~nn", 4, C::include1eAndOr1AndA},
        {"nnn~", 4, C::include1eAndOr1AndA},
        {"n~~n", 4, C::includeAll16thOptions},  // dotted eighth and sixteenth
        {"nn~~", 4, C::includeAll16thOptions},
        {"rnnn", 4, C::includeAll16thOptions},
        {"nn", 2, C::custom},
        {"nn", 8, C::custom},
        {"nnnnn", 4, C::custom},
        {"nnnnnn", 4, C::custom},
        {"nnnnnnnn", 4, C::custom},
    };
    // The message names the failing case by its states and length.
    for (const auto& c : cases) {
        EXPECT_EQ(groupFrom(c.states, c.length).complexity(), c.expected) << c.states << " over " << c.length;
    }
}

TEST(NoteGroupComplexity, RawValuesAndPickerTexts) {
    // Raw values outside the range of the nine levels give an empty result.
    EXPECT_FALSE(noteGroupComplexityFromRaw(9));
    EXPECT_FALSE(noteGroupComplexityFromRaw(-1));
    // Raw 7 maps to the level titled "Level 8" below, so the titles count from one above the raw
    // value.
    EXPECT_EQ(noteGroupComplexityFromRaw(7), C::includeCommonSextupletAnd32nds);
    ASSERT_EQ(allNoteGroupComplexities().size(), 9u);
    EXPECT_EQ(allNoteGroupComplexities().back(), C::custom);
    EXPECT_EQ(title(C::quarterOr2x8ths), "Level 1");
    EXPECT_EQ(title(C::includeCommonSextupletAnd32nds), "Level 8");
    EXPECT_EQ(title(C::custom), "Custom");
    EXPECT_EQ(explanation(C::includeAll16thOptions),
              "Introduces complex 8th/16th combinations with 16th partials.");
    EXPECT_EQ(explanation(C::custom), "Choose your own rhythms");
    // Levels compare by their order, and custom sorts after the numbered ones.
    EXPECT_LT(C::include8thRest, C::custom);
}

}  // namespace
}  // namespace tickora::notation
