/*
 * Tests NotationHelpers: the glyph for each tempo-multiplier type 0 to 8, with "?" outside that
 * range. It also checks that the full tuplet string for a count and a base duration is the joined
 * glyphs of the note group DefaultNoteGroupDataHandler builds from the same values.
 */
#include <gtest/gtest.h>

#include "rhythm/tools/DefaultNoteGroupDataHandler.h"
#include "rhythm/tools/NotationHelpers.h"

namespace tickora {
namespace {

TEST(NotationHelpers, TempoMultiplierSymbols) {
    const char* expected[] = {"q", "q.", "e", "h", "s", "w", "h.", "C", "e."};
    for (int type = 0; type < 9; ++type)
        EXPECT_EQ(NotationHelpers::symbolForTempoMultiplier(type), expected[type]);
    EXPECT_EQ(NotationHelpers::symbolForTempoMultiplier(9), "?");
    EXPECT_EQ(NotationHelpers::symbolForTempoMultiplier(-1), "?");
}

TEST(NotationHelpers, FullTupletStringIsTheGroupsGlyphs) {
    const auto group = DefaultNoteGroupDataHandler().makeNoteGroup(Value(11), 2);
    ASSERT_TRUE(group.ok());
    std::string joined;
    for (const auto& glyph : group->stringRendering()) joined += glyph;
    EXPECT_EQ(NotationHelpers::shared().fullTupletStringWithBaseDurationIn16ths(2, 11), joined);
    EXPECT_EQ(group->stringRendering().size(), 11u);
    // A base duration of zero gives an empty string.
    EXPECT_EQ(NotationHelpers::shared().fullTupletStringWithBaseDurationIn16ths(0, 3), "");
}

}  // namespace
}  // namespace tickora
