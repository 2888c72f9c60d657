/*
 * Tests how CalculatedRows turns a rhythm line into display rows. The placeholders and the overlay
 * appear only when the display is not the main one. An empty line clears stale help text, and
 * lookups past the end of a row give "" and 0. A volume mutes only its own line's colour. The
 * fixture rebuilds the context from the current line on every call, so a test that replaces the
 * line still gets matching positions.
 */
#include <gtest/gtest.h>

#include "LinearMetrics.h"
#include "rhythm/lines/CalculatedRows.h"

namespace tickora::testing {
namespace {

class CalculatedRowsTest : public ::testing::Test {
  protected:
    CalculatedRows::Context context(bool mainDisplay, DisplayLine selected = DisplayLine::sticking1) {
        // The positions are recomputed from the current line, so they match a line the test has
        // just replaced.
        positions = DisplayStringGenerator::positionsOfLine(line);
        return CalculatedRows::Context{line, positions, mainDisplay, false, selected, 1, true};
    }
    RhythmLineValues line = lineOf({1, 0, 1, 1});
    std::vector<DisplayPosition> positions;
    CalculatedRows rows;
};

TEST_F(CalculatedRowsTest, PlaceholdersShowOnlyOnTheEditPage) {
    line.customRudimentA = ints({2, 0});
    line.customAccents = ints({1, 0, 16});
    rows.buildLineView(context(true));
    // On the main display the empty slots stay blank: no placeholder and no overlay.
    EXPECT_EQ(rows.sticking1.entries, (std::vector<std::string>{"R ", "  ", "  ", "R "}));
    EXPECT_EQ(rows.accent.entries, (std::vector<std::string>{">", " ", " ", " "}));
    EXPECT_EQ(rows.tie.entries, (std::vector<std::string>{" ", " ", " ", "-"}));
    EXPECT_EQ(rows.sticking1.color, DisplayColor::notationSticking);
    EXPECT_TRUE(rows.sticking1.overlay.empty());

    rows.buildLineView(context(false));
    // Off the main display, the third slot shows the "_" placeholder. The overlay repeats the
    // first three slots, and the row takes the auto-looped colour.
    EXPECT_EQ(rows.sticking1.entries, (std::vector<std::string>{"R ", "  ", "_ ", "R "}));
    EXPECT_EQ(rows.sticking1.overlay, (std::vector<std::string>{"R ", "  ", "_ ", "  "}));
    EXPECT_EQ(rows.sticking1.color, DisplayColor::notationAutoLooped);
    EXPECT_EQ(rows.sticking1.overlayColor, DisplayColor::buttonPrimary);
    EXPECT_EQ(rows.accent.entries[1], " ");

    // With detached accents and the accent row selected, an empty accent slot shows the macron.
    // The unselected sticking overlay then takes the unselected colour.
    rows.accentsAreDetached = true;
    rows.buildLineView(context(false, DisplayLine::accent));
    EXPECT_EQ(rows.accent.entries[1], "\u00AF");
    EXPECT_EQ(rows.sticking1.overlayColor, DisplayColor::notationStickingUnselected);
}

TEST_F(CalculatedRowsTest, EmptyLinesAndLookupsPastTheRow) {
    line = lineOf({});
    line.customRudimentA = ints({2});
    // The rebuild is expected to clear this stale text.
    rows.accentHelp = "old";
    rows.buildLineView(context(false));
    EXPECT_TRUE(rows.sticking1.isEmpty());
    EXPECT_TRUE(rows.accent.isEmpty());
    EXPECT_TRUE(rows.accentHelp.empty());
    // An empty line answers an empty symbol and sound 0.
    EXPECT_EQ(rows.getSymbolFromLine(0, 0), "");
    EXPECT_EQ(rows.getSoundNumberFromLine(0, 0), 0);

    line = lineOf({1, 1});
    line.customRudimentA = ints({2, 1});
    rows.buildLineView(context(true));
    EXPECT_EQ(rows.getSymbolFromLine(0, 1), "L");
    EXPECT_EQ(rows.getSoundNumberFromLine(0, 1), 1);
    EXPECT_EQ(rows.getSymbolFromLine(0, 2), "");
    EXPECT_EQ(rows.getSoundNumberFromLine(1, 0), 0);
}

TEST_F(CalculatedRowsTest, VolumesMuteTheirLineOnly) {
    rows.setVolumeForLine(1, 0);
    EXPECT_EQ(rows.sticking1.color, DisplayColor::notationStickingMuted);
    EXPECT_FALSE(rows.isMuted());
    rows.setVolumeForLine(3, 0);
    EXPECT_FLOAT_EQ(rows.line2volAlpha, 1);
    rows.setVolumeForLine(2, 0.5);
    EXPECT_TRUE(rows.isMuted());
    rows.setVolumeForLine(2, 80);
    EXPECT_EQ(rows.sticking2.color, DisplayColor::notationSticking);
    EXPECT_FLOAT_EQ(rows.line2volAlpha, 0.8f);
}

}  // namespace
}  // namespace tickora::testing
