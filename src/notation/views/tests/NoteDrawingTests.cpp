// The geometry of the native note drawing: beam line and bracket height of a
// group, head symbols, dots, stems, box widths, beams and articulations.
#include <gtest/gtest.h>

#include <algorithm>

#include "notation/views/MusicMetrics.h"
#include "notation/views/NoteParts.h"
#include "notation/views/NoteView.h"

namespace tickora::notation {
namespace {

// F is the font size; h, the staff space derived from it, is the unit of most expected values.
constexpr double F = 40;
const double h = MusicMetrics::staffSpace(F);

// Builds a stand-alone note with one voice per kind. Its length is rawValue / 16, and its beam
// count comes from its value. The index is what highlighting compares.
NoteOrRestElement note(NoteValueBase64 value, std::vector<Instrument::Kind> kinds, int index = 0) {
    NoteOrRestElement e;
    e.type = value;
    e.isRest = false;
    e.voices.clear();
    for (auto k : kinds) e.voices.push_back(NoteVoice(k, false));
    e.sequencerInfo = SequencerInfo(0, rawValue(value) / 16.0);
    e.beamType = BeamType::standAlone(beamCount(value));
    e.elementIndexInRhythmPattern = index;
    return e;
}

// A rest is a note with no voices and isRest set.
NoteOrRestElement rest(NoteValueBase64 value) {
    NoteOrRestElement e = note(value, {});
    e.isRest = true;
    return e;
}

// The pointers point into items, so they are valid only while that container lives unchanged.
std::vector<const DrawItem*> itemsOf(const DrawItems& items, DrawItem::Kind kind) {
    std::vector<const DrawItem*> out;
    for (const auto& i : items) {
        if (i.kind == kind) out.push_back(&i);
    }
    return out;
}

std::vector<std::string> imageNames(const DrawItems& items) {
    std::vector<std::string> names;
    for (const auto* i : itemsOf(items, DrawItem::Kind::image)) names.push_back(i->name);
    return names;
}

TEST(NoteGroupDrawing, BeamLineAndBracketFollowTheHighestNoteAndTheOpenHiHat) {
    NoteOrRestElement openHat = note(NoteValueBase64::eighth, {Instrument::Kind::hihat});
    // The modifiers must exist before otherSymbol can be set.
    openHat.modifiers = NoteModifiers{};
    openHat.modifiers->otherSymbol = OtherSymbol::openHiHat;
    struct Case {
        const char* name;
        std::vector<NoteOrRestElement> elements;
        double beamLine;  // in h
        double bracket;   // in h
    } cases[] = {
        {"empty", {}, -1.5, -3.5},
        {"only rests", {rest(NoteValueBase64::quarter), rest(NoteValueBase64::eighth)}, -1.5, -3.5},
        {"snare at -1", {note(NoteValueBase64::eighth, {Instrument::Kind::snare})}, -1.5, -3.5},
        {"cymbal at -5", {note(NoteValueBase64::eighth, {Instrument::Kind::ride}), rest(NoteValueBase64::eighth)}, -3.5,
         -5.5},
        {"open hi-hat", {openHat}, -3.5, -6.5},
    };
    // Bracket and beam line move together: the bracket sits 2h above the beam line, except over
    // the open hi-hat, where it sits 3h above. A ride lifts the beam line from −1.5h to −3.5h.
    for (const auto& c : cases) {
        // With no tuplet passed, no case may show a bracket.
        const auto layout = DisplayNoteGroupLayout::make(c.elements, nullptr, F);
        EXPECT_NEAR(layout.yOffsetForTopOfBeams, c.beamLine * h, 1e-9) << c.name;
        EXPECT_NEAR(layout.tupletY, c.bracket * h, 1e-9) << c.name;
        EXPECT_FALSE(layout.tupletVisible) << c.name;
        // The beam line at staff position 0 is −1.5h for every case, the same line used by the
        // empty and snare cases.
        EXPECT_NEAR(MusicMetrics::beamLineY(0, F), -1.5 * h, 1e-9);
    }
}

TEST(NoteGroupDrawing, HeadsDotsAndStemsOfAnElement) {
    // A dotted quarter on snare (-1) and kick (+1): one dot, on the kick head.
    NoteView chord{note(NoteValueBase64::dottedQuarter, {Instrument::Kind::snare, Instrument::Kind::kick}), F, -1.5 * h};
    // A dotted chord on snare and kick draws one dot, centred at the kick head's y plus dotOffset
    // times h.
    const auto items = chord.items();
    const auto dots = itemsOf(items, DrawItem::Kind::circle);
    ASSERT_EQ(dots.size(), 1u);
    const double kickY = MusicMetrics::staffOffsetY(1, F);
    const double dotOffset = ElementSymbol::noteRegular().dotOffset;
    EXPECT_NEAR(dots[0]->frame.center().y, kickY + dotOffset * h, 1e-9);

    struct Case {
        NoteValueBase64 value;
        Instrument::Kind kind;
        const char* head;
        bool stem;
    } cases[] = {
        {NoteValueBase64::half, Instrument::Kind::crash, "noteHalf", true},
        {NoteValueBase64::dottedHalf, Instrument::Kind::hihat, "noteHalf", true},
        {NoteValueBase64::whole, Instrument::Kind::snare, "noteWhole", false},
        {NoteValueBase64::quarter, Instrument::Kind::ride, "noteX", true},
        {NoteValueBase64::eighth, Instrument::Kind::kick, "noteRegular", true},
    };
    for (const auto& c : cases) {
        const auto drawn = NoteView{note(c.value, {c.kind}), F, -1.5 * h}.items();
        // front() takes the first image drawn, which is the head.
        EXPECT_EQ(imageNames(drawn).front(), c.head) << rawValue(c.value);
        // The stem is the only line item: one for each value here except the whole note.
        EXPECT_EQ(itemsOf(drawn, DrawItem::Kind::line).size(), c.stem ? 1u : 0u) << rawValue(c.value);
    }

    // The stem of a note at +1 stops 0.9 half-heights above its centre.
    const StemView stem{1.25 * h, -1.5 * h, 2 * h, 1, h / 2, 1};
    // The stem's bottom is expected at 2.05h, and its first item starts at the beam line, −1.5h.
    EXPECT_NEAR(stem.bottom().y, 2 * h + 0.05 * h, 1e-9);
    EXPECT_NEAR(stem.items().front().from.y, -1.5 * h, 1e-9);
}

TEST(NoteGroupDrawing, BoxesGrowWithTheLengthUpToAQuarter) {
    struct Case {
        NoteValueBase64 value;
        double width;  // in F
    } cases[] = {
        {NoteValueBase64::thirtySecond, 0.5}, {NoteValueBase64::sixteenth, 0.5}, {NoteValueBase64::eighth, 1},
        {NoteValueBase64::dottedEighth, 1.5}, {NoteValueBase64::quarter, 2},       {NoteValueBase64::dottedQuarter, 2},
        {NoteValueBase64::whole, 2},
    };
    // Widths grow with length and cap at 2F: 32nds and 16ths 0.5F, eighth 1F, dotted eighth 1.5F,
    // quarter and longer 2F.
    for (const auto& c : cases) {
        EXPECT_NEAR(NoteView::boxWidth(note(c.value, {Instrument::Kind::snare}), F), c.width * F, 1e-9)
            << rawValue(c.value);
    }
    // A 0.5F sixteenth followed by a 1F eighth puts the second box at x 0.5F and makes the group
    // 1.5F wide.
    const auto layout = DisplayNoteGroupLayout::make(
        {note(NoteValueBase64::sixteenth, {Instrument::Kind::snare}, 4), note(NoteValueBase64::eighth, {}, 5)}, nullptr, F);
    ASSERT_EQ(layout.boxes.size(), 2u);
    EXPECT_NEAR(layout.boxes[1].frame.x, 0.5 * F, 1e-9);
    EXPECT_NEAR(layout.width(), 1.5 * F, 1e-9);
    // Each box is 4h tall.
    EXPECT_NEAR(layout.boxes[0].frame.height, 4 * h, 1e-9);
    // Only equal indices with highlighting on count as highlighted: (4, 4, true) is true; (5, 4,
    // true) and (4, 4, false) are not.
    EXPECT_FALSE(DisplayNoteGroupLayout::isHighlighted(4, 4, false)) << "nothing is red with highlighting off";
    EXPECT_TRUE(DisplayNoteGroupLayout::isHighlighted(4, 4, true));
    EXPECT_FALSE(DisplayNoteGroupLayout::isHighlighted(5, 4, true));
}

TEST(NoteGroupDrawing, BeamsFullAndStubsOnEachSide) {
    const double width = 0.5 * F;
    const double stemX = MusicMetrics::stemX(F);
    // Every case uses a 0.5F box, a beam line at −1.5h, and 0.1F and 0.05F as the last two
    // arguments.
    auto beams = [&](NoteOrRestElement e) {
        return BeamsView{std::move(e), width, stemX, h, -1.5 * h, 0.1 * F, 0.05 * F}.items();
    };
    NoteOrRestElement start = note(NoteValueBase64::sixteenth, {Instrument::Kind::snare});
    start.beamType = BeamType::beamStart({2, 1});
    auto items = beams(start);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_NEAR(items[0].frame.x, stemX, 1e-9);
    // The full beam starts at the stem and overshoots the rest of the box by 10%.
    EXPECT_NEAR(items[0].frame.width, 1.1 * (width - stemX), 1e-9) << "full beam reaches past the box";
    EXPECT_NEAR(items[0].frame.y, -1.5 * h, 1e-9);
    EXPECT_NEAR(items[1].frame.width, h / 1.2, 1e-9) << "stub";
    // The second row sits 0.15F lower, the sum of the last two arguments.
    EXPECT_NEAR(items[1].frame.y, -1.5 * h + 0.15 * F, 1e-9) << "second row";
    EXPECT_EQ(items[0].color, ItemColor::foreground);

    NoteOrRestElement middle = start;
    // A middle element draws a full beam from the box's left edge to the stem, plus two more
    // items. The third is a stub on the second row.
    middle.beamType = BeamType::middle({1, 0}, {2, 1});
    items = beams(middle);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_NEAR(items[0].frame.x, 0, 1e-9);
    EXPECT_NEAR(items[0].frame.right(), stemX, 1e-9) << "full left beam";
    EXPECT_NEAR(items[2].frame.width, h / 1.2, 1e-9) << "right stub on the second row";

    // Only a lone eighth gets a flag. A rest and a quarter get nothing.
    EXPECT_TRUE(beams(rest(NoteValueBase64::eighth)).empty()) << "a lone rest has no flag";
    EXPECT_TRUE(beams(note(NoteValueBase64::quarter, {Instrument::Kind::snare})).empty());
    items = beams(note(NoteValueBase64::eighth, {Instrument::Kind::snare}));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].name, "tail8");
    // The flag sits 0.35h right of the stem and takes the note colour, not the foreground colour.
    EXPECT_NEAR(items[0].from.x, stemX + 0.35 * h, 1e-9);
    EXPECT_EQ(items[0].color, ItemColor::note);
}

TEST(NoteGroupDrawing, ArticulationsInOrderWithTheAccentLiftedOverAnOpenHiHat) {
    NoteOrRestElement plain = note(NoteValueBase64::eighth, {Instrument::Kind::snare});
    // Without modifiers there are no articulation items.
    const ArticulationsView none{plain, 10, -1.5 * h, 2 * h, -1, h, 2};
    EXPECT_TRUE(none.items().empty());

    NoteOrRestElement all = plain;
    all.modifiers = NoteModifiers{AccentType::regular, GraceNoteType::ruff4, SlashType::four, Tie::tie,
                                  OtherSymbol::openHiHat};
    // Items come in a fixed order: accent, slash, grace notes, then two tie items.
    const auto items = ArticulationsView{all, 10, -1.5 * h, 2 * h, -1, h, 2}.items();
    EXPECT_EQ(imageNames(items), (std::vector<std::string>{"accentRegular", "slashZ", "ruff4", "tie", "tie"}));
    // The accent sits 0.53h above the beam line and, over the open hi-hat, a further h higher.
    EXPECT_NEAR(items[0].from.y, -1.5 * h - 0.53 * h - h, 1e-9) << "lifted by h";
    EXPECT_NEAR(items[0].frame.width, 0.8 * h, 1e-9);
    EXPECT_NEAR(items[1].from.y, -1.5 * h + 1.83 * h, 1e-9);
    // lowestY is the 2h argument less half a staff space. The grace notes hang 0.2h below it, 1.5h
    // left of x 10, and the second tie item hangs 0.8h below it.
    const double lowestY = 2 * h - h / 2;
    EXPECT_NEAR(items[2].from.x, 10 - 1.5 * h, 1e-9);
    EXPECT_NEAR(items[2].from.y, lowestY + 0.2 * h, 1e-9);
    // The second tie item is 2h wide and 0.3h tall.
    EXPECT_NEAR(items[4].frame.width, 2 * h, 1e-9);
    EXPECT_NEAR(items[4].frame.height, 0.3 * h, 1e-9);
    EXPECT_NEAR(items[4].from.y, lowestY + 0.8 * h, 1e-9);
    for (const auto& i : items) EXPECT_EQ(i.color, ItemColor::foreground);
}

TEST(NoteGroupDrawing, NoteHeadDotsAndBracket) {
    // With no bracket and no dots, the head is a single item.
    const NoteHeadView none{ElementSymbol::noteRegular(), 20, 30, h, false, 0};
    EXPECT_EQ(none.items().size(), 1u);
    const NoteHeadView twoDots{ElementSymbol::noteRegular(), 20, 30, h, true, 2};
    const auto items = twoDots.items();
    EXPECT_EQ(imageNames(items), (std::vector<std::string>{"noteRegular", "noteBracket"}));
    const auto dots = itemsOf(items, DrawItem::Kind::circle);
    ASSERT_EQ(dots.size(), 2u);
    // Neighbouring dots are kDotSpacing apart, and each is 0.3h wide.
    EXPECT_NEAR(dots[1]->frame.x - dots[0]->frame.right(), NoteHeadView::kDotSpacing, 1e-9);
    const double cx = 20 + ElementSymbol::noteRegular().xOffset * h;
    // The pair of dots is centred 0.8h right of the head's centre, which is x 20 plus the symbol's
    // xOffset in h.
    EXPECT_NEAR((dots[0]->frame.x + dots[1]->frame.right()) / 2, cx + 0.8 * h, 1e-9);
    EXPECT_NEAR(dots[0]->frame.width, 0.3 * h, 1e-9);
}

}  // namespace
}  // namespace tickora::notation
