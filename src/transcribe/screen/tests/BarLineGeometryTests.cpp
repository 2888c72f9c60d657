// Where the bar line strip draws: bars inside the window, the seek line, and the
// trim shading with its rules for an empty window and a missing duration.
#include <gtest/gtest.h>

#include "transcribe/screen/BarLineGeometry.h"

namespace tickora::testing {
namespace {

Marker barAt(double location, bool isSection = false) {
    Marker m;
    m.location = location;
    m.isSection = isSection;
    return m;
}

// Positions come from single-precision quotients: equal to a few millionths.
void expectNear(const std::optional<BarLineRect>& actual, const std::optional<BarLineRect>& expected,
                const char* name) {
    ASSERT_EQ(actual.has_value(), expected.has_value()) << name;
    if (!actual) return;
    EXPECT_NEAR(actual->centerX, expected->centerX, 1e-4) << name;
    EXPECT_NEAR(actual->width, expected->width, 1e-4) << name;
    EXPECT_EQ(actual->centerY, expected->centerY) << name;
    EXPECT_EQ(actual->height, expected->height) << name;
}

BarLineInput window(float start, float end) {
    BarLineInput in;
    in.start = start;
    in.end = end;
    in.width = 200;
    in.height = 40;
    in.playerDuration = 100.0;
    return in;
}

TEST(BarLineGeometryTest, BarsInsideTheWindowIncludingItsEdges) {
    auto in = window(10, 20);
    in.bars = {barAt(5), barAt(10, true), barAt(15), barAt(20), barAt(20.5)};
    in.bars[1].sectionColor.reset();
    in.bars[2].sectionColor = SectionColor::named("red");
    const auto layout = BarLineLayout::make(in);
    ASSERT_EQ(layout.bars.size(), 3u);
    EXPECT_EQ(layout.bars[0].rect, (BarLineRect{0, 20, 2, 30})) << "a section bar at S, centred on the left edge";
    EXPECT_EQ(layout.bars[0].color, Marker::mainAccentColor()) << "no section colour: main";
    EXPECT_EQ(layout.bars[1].rect, (BarLineRect{100, 20, 1, 24}));
    EXPECT_FALSE(layout.bars[1].color) << "a plain bar ignores its section colour";
    EXPECT_EQ(layout.bars[2].rect.centerX, 200) << "a bar at E on the right edge";
}

TEST(BarLineGeometryTest, SeekLineOnlyWithAFraction) {
    auto in = window(0, 10);
    EXPECT_FALSE(BarLineLayout::make(in).seekLine);
    in.seekFraction = 0.25f;
    EXPECT_EQ(BarLineLayout::make(in).seekLine, (BarLineRect{50, 20, 1, 40}));
}

TEST(BarLineGeometryTest, TrimShading) {
    struct Case {
        const char* name;
        float start, end;
        bool trimmed;
        std::optional<double> duration;
        std::optional<BarLineRect> startShade, endShade;
    } cases[] = {
        // S = 0: from 12 left of time 0 to 4 left of the song start (D = 40).
        {"open window", 0, 50, false, 100.0, BarLineRect{12, 20, 48, 40}, BarLineRect{188, 20, 48, 40}},
        // An empty window: offsets and widths are 0.
        {"empty window", 10, 10, false, 100.0, BarLineRect{-8, 20, 8, 40}, BarLineRect{8, 20, 8, 40}},
        {"trimmed", 0, 50, true, 100.0, std::nullopt, std::nullopt},
        // The end span (40 to 100 s) clamped at E = 100: from 4 right of the end
        // (x 80) to 12 right of the window's edge.
        {"whole song", 0, 100, false, 100.0, BarLineRect{2, 20, 28, 40}, BarLineRect{148, 20, 128, 40}},
        // No duration: 1000 s, clamped to the window all the same.
        {"no duration", 0, 100, false, std::nullopt, BarLineRect{2, 20, 28, 40}, BarLineRect{148, 20, 128, 40}},
    };
    for (const auto& c : cases) {
        auto in = window(c.start, c.end);
        in.isTrimmed = c.trimmed;
        in.hasTrimmedStart = in.hasTrimmedEnd = true;
        in.songStartLocation = 10.0f;
        in.songEndLocation = 40.0f;
        in.playerDuration = c.duration;
        const auto layout = BarLineLayout::make(in);
        expectNear(layout.startShade, c.startShade, c.name);
        expectNear(layout.endShade, c.endShade, c.name);
    }
}

TEST(BarLineGeometryTest, NoShadingWithoutATrimOrPastTheSongStart) {
    auto in = window(0, 50);
    in.songStartLocation = 0.0f;
    in.songEndLocation = 100.0f;
    EXPECT_FALSE(BarLineLayout::make(in).startShade) << "the model says no trim";
    EXPECT_FALSE(BarLineLayout::make(in).endShade);
    in = window(40, 50);
    in.hasTrimmedStart = true;
    in.songStartLocation = 10.0f;  // D = −600: nothing left to shade
    EXPECT_FALSE(BarLineLayout::make(in).startShade);
}

}  // namespace
}  // namespace tickora::testing
