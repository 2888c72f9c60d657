// Staff lines, bar lines with repeat signs, the tuplet bracket, and the rules
// of the notation pickers.
#include <gtest/gtest.h>

#include "notation/views/MusicMetrics.h"
#include "notation/views/NotationPickerOptions.h"
#include "notation/views/StaffParts.h"

namespace tickora::notation {
namespace {

int countOf(const DrawItems& items, DrawItem::Kind kind) {
    return int(std::count_if(items.begin(), items.end(), [&](const DrawItem& i) { return i.kind == kind; }));
}

const DrawItem* textOf(const DrawItems& items) {
    for (const auto& i : items) {
        if (i.kind == DrawItem::Kind::text) return &i;
    }
    return nullptr;
}

TEST(StaffDrawing, LinesAreCentredInAFourSpaceBox) {
    const double s = MusicMetrics::staffSpace(40);
    EXPECT_TRUE((StaffView{0, 40, 1}.items(100).empty()));
    EXPECT_NEAR((StaffView{0, 40, 1}.boxHeight()), 4 * s, 1e-9) << "no lines still take the box";
    const auto one = StaffView{1, 40, 1}.items(100);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NEAR(one[0].frame.center().y, 2 * s, 1e-9);
    const auto five = StaffView{5, 40, 2}.items(100);
    ASSERT_EQ(five.size(), 5u);
    EXPECT_NEAR(five[0].frame.center().y, 0, 1e-9);
    EXPECT_NEAR(five[4].frame.center().y, 4 * s, 1e-9);
    EXPECT_NEAR(five[0].frame.width, 100, 1e-9);
    EXPECT_NEAR(MusicMetrics::staffHeight(5, 40), 4 * s, 1e-9);
}

TEST(StaffDrawing, BarLinesOfEveryKind) {
    const double sh = 100;
    struct Case {
        BarLineType type;
        int rects;
        int dots;
        std::string count;
    } cases[] = {
        {BarLineType::hidden(), 0, 0, ""},          {BarLineType::single(), 1, 0, ""},
        {BarLineType::double_(), 2, 0, ""},         {BarLineType::endBar(), 2, 0, ""},
        {BarLineType::startRepeat(), 2, 2, ""},     {BarLineType::endRepeat(1), 2, 2, ""},
        {BarLineType::endRepeat(2), 2, 2, ""},      {BarLineType::endRepeat(3), 2, 2, "x3"},
        {BarLineType::endRepeat(12), 2, 2, "x12"},
    };
    for (const auto& c : cases) {
        const auto items = BarLineView{c.type, std::nullopt, sh}.items();
        EXPECT_EQ(countOf(items, DrawItem::Kind::rect), c.rects) << c.count;
        EXPECT_EQ(countOf(items, DrawItem::Kind::circle), c.dots) << c.count;
        const DrawItem* text = textOf(items);
        EXPECT_EQ(text ? text->name : "", c.count);
    }
    // endBar: a thin line, the gap, a thick line.
    const auto end = BarLineView{BarLineType::endBar(), std::nullopt, sh}.items();
    // For a staff 100 high the thin line is 3 wide and the gap 6, so the thick line starts at x 9
    // and is 6 wide and the full staff height.
    EXPECT_NEAR(end[0].frame.width, 3, 1e-9);
    EXPECT_NEAR(end[1].frame.x, 3 + 6, 1e-9);
    EXPECT_NEAR(end[1].frame.width, 6, 1e-9);
    EXPECT_NEAR(end[1].frame.height, sh, 1e-9);
    // The count sits right of the thick line's centre, at 0.4 of the staff.
    const auto x3 = BarLineView{BarLineType::endRepeat(3), std::nullopt, sh}.items();
    // The check reads the thick line at index 3, so it depends on the order in which the view
    // emits its items; for a 100 staff the count starts 26 right of that line's centre with a font
    // size of 40.
    EXPECT_NEAR(textOf(x3)->frame.x, x3[3].frame.center().x + 26, 1e-9);
    EXPECT_NEAR(textOf(x3)->fontSize, 40, 1e-9);

    // A bar number of 5 on a start repeat shows as top-anchored text whose top sits 30 above the
    // top line.
    const auto numbered = BarLineView{BarLineType::startRepeat(), 5, sh}.items();
    const DrawItem* number = textOf(numbered);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->name, "5");
    EXPECT_TRUE(number->topAnchored);
    EXPECT_NEAR(number->frame.y, -30, 1e-9) << "its top 0.3 of the staff above the lines";
    // The repeat dots lie symmetrically about the middle.
    const auto dots = RepeatDotsView{sh}.items(0);
    // Dot centres that add up to sh mirror each other about 50; for sh 100 there are 10 points
    // between the first dot's bottom and the second dot's top.
    EXPECT_NEAR(dots[0].frame.center().y + dots[1].frame.center().y, sh, 1e-9);
    EXPECT_NEAR(dots[1].frame.y - dots[0].frame.bottom(), 10, 1e-9);
}

// A null tuplet is invisible yet still lays out five items with the label "3", so the space above
// the staff stays the same whether or not a tuplet is shown.
TEST(StaffDrawing, TupletBracketKeepsItsPlaceWithoutATuplet) {
    const TupletView none{nullptr, 30};
    EXPECT_FALSE(none.isVisible());
    EXPECT_EQ(none.label(), "3") << "an invisible 3 still takes its place";
    EXPECT_EQ(none.items(100).size(), 5u);
    const auto noLabel = TupletUI::make(std::nullopt, true, 3, 2);
    // A tuplet made with no label also falls back to "3".
    EXPECT_EQ((TupletView{noLabel.get(), 30}.label()), "3");
    const auto five = TupletUI::make("5", true, 5, 4);
    const auto items = TupletView{five.get(), 30}.items(100);
    EXPECT_EQ(textOf(items)->name, "5");
    // With F at 30, the label's font size is 10, the gap between the two halves of the line is 9,
    // and each hook is 3.9 high, hanging from the line's centre.
    EXPECT_NEAR(textOf(items)->fontSize, 10, 1e-9);
    // Two halves of the line around a gap of 0.3 F, hooks hanging down.
    EXPECT_NEAR(items[1].frame.x - items[0].frame.right(), 9, 1e-9);
    EXPECT_NEAR(items[2].frame.y, items[0].frame.center().y, 1e-9);
    EXPECT_NEAR(items[2].frame.height, 0.13 * 30, 1e-9);
}

// The bottom wheel offers four values unless the flag is true, when it offers eleven; the top
// wheel runs from 1 to 64. numberTitle uses the formatter when one is given and otherwise the
// plain number.
TEST(NotationPickerOptions, WheelsAndTitles) {
    EXPECT_EQ(NotationPickerOptions::bottomNumbers(false), (std::vector<int>{2, 4, 8, 16}));
    EXPECT_EQ(NotationPickerOptions::bottomNumbers(true).size(), 11u);
    const auto top = NotationPickerOptions::topNumbers();
    EXPECT_EQ(top.size(), 64u);
    EXPECT_EQ(top.front(), 1);
    EXPECT_EQ(top.back(), 64);
    EXPECT_EQ(NotationPickerOptions::numberTitle(12, {}), "12");
    EXPECT_EQ(NotationPickerOptions::numberTitle(12, [](int v) { return std::to_string(v) + " bars"; }), "12 bars");

    TimeSignature ts(7, 8);
    // The binding reads and writes the local ts, so each derived binding can be seen changing only
    // its own half of the signature.
    Binding<TimeSignature> binding([&] { return ts; }, [&](const TimeSignature& v) { ts = v; });
    EXPECT_EQ(NotationPickerOptions::timeSignatureTitle(ts), "7 / 8");
    NotationPickerOptions::topBinding(binding).set(5);
    EXPECT_EQ(ts.top, 5);
    EXPECT_EQ(ts.bottom, 8);
    NotationPickerOptions::bottomBinding(binding).set(16);
    EXPECT_EQ(ts.top, 5);
    EXPECT_EQ(ts.bottom, 16);
}

}  // namespace
}  // namespace tickora::notation
