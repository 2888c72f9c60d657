// The counting panel's rules: where its buttons go, which button a played
// counting sound flashes, and which sample it names.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "rhythm/tools/CountingPanelModel.h"
#include "rhythm/tools/tests/CountingDelegateRecorder.h"

namespace tickora {
namespace {

// Each entry pairs a file name base ("count3") with a button title ("c3"); titleForButton reads
// the second and fileNameForNoteIndex builds on the first.
CountingPanelModel::VoiceCountTable countingTable(std::size_t entries) {
    CountingPanelModel::VoiceCountTable table;
    for (std::size_t i = 0; i < entries; ++i) table.push_back({"count" + std::to_string(i), "c" + std::to_string(i)});
    return table;
}

// Measures from a circle centred xOffset to the side of the panel centre, so buttons on a side
// circle are checked against their own centre.
double distanceFromCentre(const CountingButtonPlacement& p, double xOffset = 0) {
    return std::hypot(p.dx - xOffset, p.dy);
}

// A 400 by 300 panel is expected to hold two rings, twelve buttons on an outer ring of radius 125
// and six on an inner ring of 70; a 300 by 200 panel gets three circles of radius 75 instead.
TEST(CountingPanelModel, RoomyPanelsGetTwoRingsAndSmallOnesThreeCircles) {
    const auto rings = CountingPanelModel::layoutForContainer(400, 300, 18);
    ASSERT_TRUE(rings.twoRings);
    EXPECT_DOUBLE_EQ(rings.radius, 125);
    EXPECT_DOUBLE_EQ(rings.innerRadius, 70);
    for (std::size_t i = 0; i < 12; ++i) EXPECT_NEAR(distanceFromCentre(rings.placements[i]), 125, 1e-9);
    // The inner ring of six starts straight above the centre, at 60° steps.
    EXPECT_NEAR(rings.placements[12].dx, 0, 1e-9);
    EXPECT_NEAR(rings.placements[12].dy, -70, 1e-9);
    // The second inner button is 60° clockwise from the top, so its dx is 70 × sin 60°, about
    // 60.6; the fourth, 180° round, sits 70 below the centre.
    EXPECT_NEAR(rings.placements[13].dx, 70 * std::sin(M_PI / 3), 1e-9);
    EXPECT_NEAR(rings.placements[15].dy, 70, 1e-9);

    const auto circles = CountingPanelModel::layoutForContainer(300, 200, 18);
    ASSERT_FALSE(circles.twoRings);
    EXPECT_DOUBLE_EQ(circles.radius, 75);
    EXPECT_DOUBLE_EQ(circles.sideOffset, 200);
    struct Circle {
        std::size_t first, last;
        double centre;
    };
    // Circles fill in the order left (centre -200), right (+200), middle (0), six buttons each.
    for (const Circle& c : std::vector<Circle>{{0, 6, -200}, {6, 12, 200}, {12, 18, 0}}) {
        EXPECT_NEAR(circles.placements[c.first].dx, c.centre, 1e-9);  // each starts at its top
        EXPECT_NEAR(circles.placements[c.first].dy, -75, 1e-9);
        for (std::size_t i = c.first; i < c.last; ++i) {
            EXPECT_NEAR(distanceFromCentre(circles.placements[i], c.centre), 75, 1e-9) << i;
        }
    }
    // A narrow panel keeps the circles apart by its width.
    EXPECT_NEAR(CountingPanelModel::layoutForContainer(155, 200, 18).radius, 50, 1e-9);
    // Fewer buttons than the rings hold: each still has a place.
    const auto few = CountingPanelModel::layoutForContainer(400, 300, 4);
    ASSERT_EQ(few.placements.size(), 4u);
    // With four buttons the second sits a quarter turn round the outer ring, 125 to the right, so
    // spacing follows the button count and not the ring's twelve slots.
    EXPECT_NEAR(few.placements[1].dx, 125, 1e-9);
}

TEST(CountingPanelModel, ButtonsStopAtEighteenAndATapSendsTheirSoundNumber) {
    // Twenty-six entries are given but only eighteen buttons are made; a tag is 7000 plus the
    // index, and a tap passes that tag to the delegate as the sound number, with add set and
    // accent 0.
    CountingPanelModel panel({countingTable(26), {}, {}});
    testing::CountingDelegateRecorder recorder;
    panel.setDelegate(&recorder);
    ASSERT_EQ(panel.buttonCount(), 18u);
    EXPECT_EQ(panel.titleForButton(4), "c4");
    EXPECT_EQ(CountingPanelModel::tagForButton(4), 7004);
    panel.countButtonClicked(7004);
    panel.autoCountingConfirmed();
    EXPECT_EQ(recorder.clicks, (std::vector<std::array<std::int64_t, 3>>{{7004, 1, 0}}));
    EXPECT_EQ(recorder.autoCountings, 1);
}

TEST(CountingPanelModel, APlayedCountingSoundFlashesByItsLastTwoDigits) {
    std::vector<std::string> played;
    CountingPanelModel panel({countingTable(26), [](const std::string& name) { return name + "_de"; },
                              [&](const std::string& name) { played.push_back(name); }});
    struct Case {
        std::int64_t sound;
        std::optional<std::size_t> flashes;
        const char* fileName;
    };
    // The last two digits pick the entry: 7103 names entry 3 and flashes button 3. 7020 still
    // names a file since the table has 26 entries, but there is no button 20; 7026 is past the
    // table, and 6999 and -7003 match nothing.
    for (const Case& c : std::vector<Case>{{7103, 3, "count3_de"},
                                           {7000, 0, "count0_de"},
                                           {7020, std::nullopt, "count20_de"},  // sound, but no button
                                           {7026, std::nullopt, ""},
                                           {6999, std::nullopt, ""},
                                           {-7003, std::nullopt, ""}}) {
        EXPECT_EQ(panel.fileNameForNoteIndex(c.sound), c.fileName) << c.sound;
        EXPECT_EQ(panel.flashCountingButtonWithSoundNum(c.sound, false), c.flashes) << c.sound;
    }
    // Flashing with the play flag false never plays; the one call with true plays that same file
    // name once.
    EXPECT_TRUE(played.empty());
    panel.flashCountingButtonWithSoundNum(7103, true);
    EXPECT_EQ(played, (std::vector<std::string>{"count3_de"}));
}

}  // namespace
}  // namespace tickora
