/*
 * Checks TimeSignature arithmetic in sixteenths, clamping on creation against decoding as read,
 * JSON decoding errors, text, glyph and JSON output, and how SwingPreset matches swing values.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "notation/DecodingError.h"
#include "notation/SwingPreset.h"
#include "notation/TimeSignature.h"
#include "NotationTestSupport.h"

namespace tickora::notation {
namespace {

using testing::U;

TEST(TimeSignature, IntegerRules) {
    struct Case {
        int top, bottom;
        int perBar, perBeatUnit, leftover;
        bool compound;
        int beatLength;
    };
    // Sixteenths per beat unit is 16 divided by the bottom, and per bar is the top times that; a
    // 32nd bottom gives 0 for both. Leftover is the per-bar count modulo 4. For example, 7/16
    // gives 7 per bar, 1 per beat unit and 7 mod 4 = 3 leftover.
    const Case cases[] = {
        {4, 4, 16, 4, 0, false, 4}, {6, 8, 12, 2, 0, true, 6},  {3, 2, 24, 8, 0, false, 8},
        {7, 16, 7, 1, 3, false, 4}, {4, 32, 0, 0, 0, false, 4}, {12, 8, 24, 2, 0, true, 6},
        {3, 8, 6, 2, 2, false, 2},  {6, 4, 24, 4, 0, true, 12}, {4, 2, 32, 8, 0, false, 8},
        {6, 16, 6, 1, 2, true, 4},  {7, 8, 14, 2, 2, false, 2}, {5, 16, 5, 1, 1, false, 4},
    };
    for (const auto& c : cases) {
        const TimeSignature t(c.top, c.bottom);
        SCOPED_TRACE(t.displayString());
        EXPECT_EQ(t.sixteenthsPerBar(), c.perBar);
        EXPECT_EQ(t.sixteenthsPerBeatUnit(), c.perBeatUnit);
        EXPECT_EQ(t.leftoverSixteenths(), c.leftover);
        EXPECT_EQ(t.isCompound(), c.compound);
        EXPECT_EQ(t.beatLengthIn16ths(), c.beatLength);
    }
    // A bottom of 3 is irregular and a bottom of 8 is not.
    EXPECT_TRUE(TimeSignature(4, 3).isIrregular());
    EXPECT_FALSE(TimeSignature(4, 8).isIrregular());
}

TEST(TimeSignature, ClampsOnCreationButDecodesAsRead) {
    // The constructor raises each part to at least 1, so 0 and -3 become 1/1.
    EXPECT_EQ(TimeSignature(0, -3), TimeSignature(1, 1));
    auto decoded = TimeSignature::decode(nlohmann::json::parse(R"({"bottom":4,"top":0})"));
    ASSERT_TRUE(decoded.ok());
    // decode does not clamp, so a top of 0 comes back as 0.
    EXPECT_EQ(decoded->top, 0);
    EXPECT_EQ(decoded->bottom, 4);
    const auto zeroBottom = TimeSignature::unchecked(4, 0);
    // With a bottom of 0 every sixteenth count is 0.
    EXPECT_EQ(zeroBottom.sixteenthsPerBar(), 0);
    EXPECT_EQ(zeroBottom.sixteenthsPerBeatUnit(), 0);
    EXPECT_EQ(zeroBottom.leftoverSixteenths(), 0);
}

TEST(TimeSignature, DecodingRefusesMissingOrNonIntegerMembers) {
    struct Case {
        const char* json;
        DecodingErrorCode code;
    };
    // A missing key is keyNotFound. A fraction, a string, null, a number too large for an int, or
    // an array in place of an object are all typeMismatch.
    const Case cases[] = {
        {R"({"top":4})", DecodingErrorCode::keyNotFound},
        {R"({"top":4.5,"bottom":4})", DecodingErrorCode::typeMismatch},
        {R"({"top":"4","bottom":4})", DecodingErrorCode::typeMismatch},
        {R"({"top":4,"bottom":null})", DecodingErrorCode::typeMismatch},
        {R"({"top":4,"bottom":99999999999})", DecodingErrorCode::typeMismatch},
        {R"([4,4])", DecodingErrorCode::typeMismatch},
    };
    for (const auto& c : cases) {
        // decode is given ordered_json here and json above, so both JSON types are accepted.
        auto decoded = TimeSignature::decode(nlohmann::ordered_json::parse(c.json));
        ASSERT_FALSE(decoded.ok()) << c.json;
        EXPECT_EQ(decoded.error().code, static_cast<int>(c.code)) << c.json;
    }
}

TEST(TimeSignature, TextsGlyphsAndEncoding) {
    const TimeSignature twelveEight(12, 8);
    EXPECT_EQ(twelveEight.id(), "12/8");
    // id is "top/bottom". The glyph string has one glyph per digit of the top, a plain "/", then
    // the bottom's glyphs.
    EXPECT_EQ(twelveEight.glyphString(), U(0xE081) + U(0xE082) + "/" + U(0xE088));
    // This repeats the check with raw UTF-8 bytes, so the U helper's encoding is checked too.
    EXPECT_EQ(twelveEight.glyphString(), "\xEE\x82\x81\xEE\x82\x82/\xEE\x82\x88");
    EXPECT_EQ(TimeSignature::unchecked(-3, 4).glyphString(), U(0xE080) + U(0xE083) + "/" + U(0xE084));
    // The JSON is written with top before bottom.
    EXPECT_EQ(TimeSignature(7, 8).encoded().dump(), R"({"top":7,"bottom":8})");
}

TEST(SwingPreset, MatchingIsStrictAndInListOrder) {
    struct Case {
        double value, tolerance;
        std::optional<std::string> expected;
    };
    // A tolerance of 0.01 misses a value that 0.02 finds. A wide tolerance still gives a single
    // preset, in list order, rather than several.
    const Case cases[] = {
        {0.34, 0.02, "Triplet swing"}, {0.34, 0.01, std::nullopt},       {0.0, 1e-9, "Straight"},
        {0.5, 0.5, "Triplet swing"},   {0.21, 0.02, "Quintuplet swing"},
    };
    for (const auto& c : cases) {
        auto preset = SwingPreset::matching(c.value, c.tolerance);
        EXPECT_EQ(preset ? std::optional(preset->description) : std::nullopt, c.expected) << c.value;
    }
    EXPECT_EQ(SwingPreset::presets().size(), 5u);
    EXPECT_EQ(SwingPreset::presets()[3].id, 0.66);
    // The swing share is shown as a whole percent, so 0.125 becomes 13%.
    EXPECT_EQ(SwingPreset::inBetweenDescription(0.57), "In-Between (57% swing)");
    EXPECT_EQ(SwingPreset::inBetweenDescription(0.125), "In-Between (13% swing)");
}

}  // namespace
}  // namespace tickora::notation
