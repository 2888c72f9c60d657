// The texts of marker rows and section headers, and when a countdown ticks.
#include <gtest/gtest.h>

#include "platform/Locale.h"
#include "transcribe/screen/MarkerRowTexts.h"

namespace tickora::testing {
namespace {

using namespace markertext;

// Builds a marker whose only set field is endLocation, so each countdown case differs only in the
// end it counts towards.
Marker withEnd(std::optional<double> end) {
    Marker m;
    m.endLocation = end;
    return m;
}

// More traces of end + 1 − position, with the fraction cut off: an end of 125 at position 4 gives
// 122 s, shown as 02:02; with no end, 457 − 455.5 = 1.5 s, shown as 00:01.
TEST(MarkerRowTextsTest, CountdownCountsTowardsTheEndPlusOneSecond) {
    struct Case {
        std::optional<double> end;
        float position;
        const char* text;
    } cases[] = {
        {10.0, 7.4f, "\u221200:03"},    // 10 − 6.4 = 3.6 → whole seconds
        {std::nullopt, 0.0f, "\u221207:37"},  // no end: towards 456 s, plus the one second
        {std::nullopt, 455.5f, "\u221200:01"},
        {125.0, 4.0f, "\u221202:02"},
        {10.0, 10.5f, "\u221200:00"},  // just past the end: truncated toward zero
        {2.0, 8.0f, "\u221200:00"},    // far past it: held at zero, no negative fields
    };
    // The position is added to the failure message so that a failing case can be told apart from
    // the others.
    for (const auto& c : cases) EXPECT_EQ(countdownText(withEnd(c.end), c.position), c.text) << c.position;
}

TEST(MarkerRowTextsTest, StartStampsHaveNoHundredths) {
    // Start stamps truncate rather than round, so 9.99 s reads 0:09 and 65.4 s reads 1:05. Minutes
    // have no leading zero, while seconds always take two digits.
    for (auto [seconds, text] : {std::pair{0.0, "0:00"}, {65.4, "1:05"}, {600.0, "10:00"}, {9.99, "0:09"}}) {
        Marker m;
        m.location = seconds;
        EXPECT_EQ(startStampText(m), text);
    }
}

// Ticking needs both conditions to be true; either one alone being false keeps the stamp still.
TEST(MarkerRowTextsTest, OnlyAnActiveStampTicksAndOnlyWhileTimeLinesUpdate) {
    EXPECT_TRUE(countdownTicks(true, true));
    EXPECT_FALSE(countdownTicks(true, false));
    EXPECT_FALSE(countdownTicks(false, true));
}

// The title is chosen in this order: the auto-numbered name, then the plain name, then the fixed
// text "Section" when both are absent.
TEST(MarkerRowTextsTest, SectionTitleFallsBackAndChoosesItsTextColour) {
    Marker m;
    m.sectionNameAutoNumbered = "Verse (2)";
    m.sectionName = "Verse";
    EXPECT_EQ(sectionTitle(m), "Verse (2)");
    m.sectionNameAutoNumbered.reset();
    EXPECT_EQ(sectionTitle(m), "Verse");
    m.sectionName.reset();
    EXPECT_EQ(sectionTitle(m), "Section");

    // An absent sectionTextIsWhite counts as white. An explicit false gives dark text only when
    // the second argument is false, because a true second argument forces white.
    m.sectionTextIsWhite.reset();
    EXPECT_TRUE(sectionTitleIsWhite(m, false)) << "absent reads as white";
    m.sectionTextIsWhite = false;
    EXPECT_FALSE(sectionTitleIsWhite(m, false));
    EXPECT_TRUE(sectionTitleIsWhite(m, true)) << "the outline form is always white";
}

// The locale is set so that the English plural rule applies: 1 takes the singular, while 0 and 8
// take the plural. It is cleared at the end so later tests do not inherit it.
TEST(MarkerRowTextsTest, BarCountTakesThePluralOfTheLanguage) {
    Locale::setCurrentIdentifier("en_US");
    EXPECT_EQ(barCountText(1), "1 Bar");
    EXPECT_EQ(barCountText(8), "8 Bars");
    EXPECT_EQ(barCountText(0), "0 Bars");
    Locale::setCurrentIdentifier("");
}

// The tempo piece appears only in detailed mode and only while calculatedSectionTempo is nonzero.
// Each piece after the bar count starts with a space so the pieces can be joined directly. With no
// bar count and no signature, the list is empty.
TEST(MarkerRowTextsTest, TheTempoBesideASectionTitleShowsOnlyInTheDetailedForm) {
    Locale::setCurrentIdentifier("en_US");
    Marker m;
    m.sectionBarCount = 8;
    m.timeSigDisplayString = "4/4";
    m.sectionTempoDisplayString = "120";
    m.calculatedSectionTempo = 120;
    EXPECT_EQ(sectionTitleAndBarCountTexts(m, DisplayMode::detailed),
              (std::vector<std::string>{"8 Bars", " 4/4", " 120 BPM"}));
    EXPECT_EQ(sectionTitleAndBarCountTexts(m, DisplayMode::summary), (std::vector<std::string>{"8 Bars", " 4/4"}));
    m.calculatedSectionTempo = 0;
    EXPECT_EQ(sectionTitleAndBarCountTexts(m, DisplayMode::detailed), (std::vector<std::string>{"8 Bars", " 4/4"}));
    m.sectionBarCount.reset();
    m.timeSigDisplayString.reset();
    EXPECT_TRUE(sectionTitleAndBarCountTexts(m, DisplayMode::detailed).empty());
    Locale::setCurrentIdentifier("");
}

// Without a bar number, barText still keeps its colon, but selectedBarText becomes empty.
// shownText turns an empty string into no value and passes any other text through.
TEST(MarkerRowTextsTest, BarRowTexts) {
    Marker m;
    m.sectionBarNumber = 3;
    m.timeSigDisplayString = "3/4";
    EXPECT_EQ(barText(m), "Bar 3:");
    EXPECT_EQ(selectedBarText(m), "Bar 3");
    EXPECT_EQ(barTimeSignatureText(m), " 3/4");
    m.isSection = true;
    EXPECT_FALSE(barTimeSignatureText(m)) << "a section start shows its signature in the header";
    m.sectionBarNumber.reset();
    EXPECT_EQ(barText(m), ":");
    EXPECT_EQ(selectedBarText(m), "");
    EXPECT_FALSE(shownText(std::string()));
    EXPECT_EQ(shownText(std::string("Solo")), "Solo");
}

// A marker with no type falls back to the bar row kind. loopTitleRole compares markers by id: when
// both arguments are the same marker, a loop start is primary and a loop end is red; any two
// different ids give secondary.
TEST(MarkerRowTextsTest, RowKindsAndLoopTitles) {
    Marker m;
    m.type.reset();
    EXPECT_EQ(markerRowKind(m), MarkerRowKind::bar) << "no type reads as a bar";
    m.type = Marker::MarkerType::flag;
    EXPECT_EQ(markerRowKind(m), MarkerRowKind::flag);

    Marker start, end;
    start.type = end.type = Marker::MarkerType::loop;
    start.isSection = true;
    EXPECT_EQ(loopTitle(start), "Loop Start");
    EXPECT_EQ(loopSymbol(end), "mappin.slash");
    EXPECT_EQ(loopTitleRole(start, start), TextRole::primary);
    EXPECT_EQ(loopTitleRole(end, end), TextRole::red);
    EXPECT_EQ(loopTitleRole(start, end), TextRole::secondary);
    Marker twin = start;
    // The copy matches start in every field except a fresh id, so a secondary result shows that
    // field equality does not count.
    twin.id = notation::UUID();
    EXPECT_EQ(loopTitleRole(twin, start), TextRole::secondary) << "only the id decides";
}

}  // namespace
}  // namespace tickora::testing
