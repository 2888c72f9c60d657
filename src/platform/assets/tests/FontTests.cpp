/*
 * Checks, with the real font files, that registration is idempotent, that screen names resolve to
 * the expected families, weights and slants, and that the glyph fonts cover every listed code
 * point with the advances the rhythm and sticking rows depend on. Each test first makes sure a GUI
 * application exists, because QFontDatabase needs one.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QRawFont>
#include <QTextLayout>
#include <vector>

#include "GuiApp.h"
#include "platform/assets/Assets.h"

namespace tickora::assets {
namespace {

using testing::ensureGuiApp;

// At 1000 px the fonts' 1000-unit em maps one unit to one pixel, so advances
// compare exactly with hinting off.
QFont designSizeFont(const std::string& name) {
    // Size 0 leaves the size to setPixelSize below, since font() sets a point size only when it is
    // positive.
    QFont f = font(name, 0);
    f.setPixelSize(1000);
    f.setHintingPreference(QFont::PreferNoHinting);
    // Without kerning, the width of a string is the plain sum of its glyphs' advances.
    f.setKerning(false);
    return f;
}

// Both ends are inclusive, so range(0x00C7, 0x00DF) yields 25 code points.
std::vector<char32_t> range(char32_t first, char32_t last) {
    std::vector<char32_t> out;
    for (char32_t c = first; c <= last; ++c) out.push_back(c);
    return out;
}

// Characters that stand one per position in the note, accent, tie, diddle and
// flam/drag rows: notes, rests, beams, beamed rests, bar lines and the marks.
std::vector<char32_t> rhythmsRowGlyphs() {
    std::vector<char32_t> out;
    // Each byte goes through unsigned char so it becomes its own code point.
    for (char c : std::string(" pOseqhwUuSEQHWDF[RTo!|?C~>_^-5678"))
        out.push_back(static_cast<unsigned char>(c));
    // With left and right each from 0 to 4, the last beam is U+00C7 + 5 * 4 + 4 = U+00DF.
    for (char32_t c : range(0x00C7, 0x00DF)) out.push_back(c);  // beams: U+00C7 + 5 * left + right
    for (char32_t c : range(0x00E1, 0x00E4)) out.push_back(c);  // rests inside beams
    for (char32_t c : {0x00AF, 0x00E6, 0x00E7, 0x00E8, 0x00E9}) out.push_back(c);  // ¯ and flams/drags
    return out;
}

std::vector<char32_t> rhythmsAllGlyphs() {
    auto out = rhythmsRowGlyphs();
    // These are added only to the coverage list, not to the row list, so the full-position advance
    // test does not apply to them.
    for (char32_t c : {U'.', U',', U'/'}) out.push_back(c);
    for (char32_t c : range(0xE080, 0xE089)) out.push_back(c);  // SMuFL time-signature digits
    return out;
}

std::vector<char32_t> roruzazeGlyphs() {
    std::vector<char32_t> out;
    // Sticking letters, note names, counts, tuplet numbers and ratios, spoken letters.
    for (char32_t c : range(U'A', U'Z')) out.push_back(c);
    for (char32_t c : range(U'a', U'z')) out.push_back(c);
    for (char32_t c : range(U'0', U'9')) out.push_back(c);
    for (char c : std::string(" _#:!?+.")) out.push_back(static_cast<unsigned char>(c));
    for (char32_t c : {0x0127, 0x0138, 0x00A9, 0x00AE, 0x00AC, 0x00AA, 0x2191, 0x2193}) out.push_back(c);
    // U+03FC to U+0406 is 11 code points, one for each count from 10 to 20.
    for (char32_t c : range(0x03FC, 0x0406)) out.push_back(c);  // counts 10 to 20
    // Accent palette: accents, diddles, flams and drags, tie.
    for (char32_t c : {U'>', U'Ǎ', U'Ǐ', U'¤', U'¥', U'¢', U'À', U'è', U'é', U'ê', U'ë', U'§'})
        out.push_back(c);
    // Konnakol syllable characters.
    for (char32_t c : {U'Ţ', U'Ď', U'Ĝ', U'Ń', U'Ņ', U'Ĵ', U'ā', U'ã', U'ñ', U'µ', U'õ', U'¶', U'¼', U'¾'}) {
        out.push_back(c);
    }
    return out;
}

QString text(char32_t c) {
    // fromUcs4 takes one 32-bit code point and writes a surrogate pair when it lies above U+FFFF.
    return QString::fromUcs4(&c, 1);
}

TEST(Fonts, RegistrationIsIdempotentAndLoadsBothGlyphFonts) {
    ensureGuiApp();
    ASSERT_TRUE(registerApplicationFonts());
    // An unchanged family count shows the second call added nothing new.
    const auto familiesBefore = QFontDatabase::families().size();
    EXPECT_TRUE(registerApplicationFonts());
    EXPECT_EQ(QFontDatabase::families().size(), familiesBefore);
    EXPECT_TRUE(QFontDatabase::hasFamily("Rhythms"));
    EXPECT_TRUE(QFontDatabase::hasFamily("Roruzaze-Rave"));
}

TEST(Fonts, SubstitutionTable) {
    ensureGuiApp();
    // The same family fontFamilyFor falls back to.
    const QString fallback = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    // "M+ 2p" expects the default family when the M PLUS 2 package is not installed.
    const QString mplus = QFontDatabase::hasFamily("M PLUS 2") ? "M PLUS 2" : fallback;
    const struct {
        const char* name;
        QString family;
        QFont::Weight weight;
        bool italic;
    } cases[] = {
        {"Rhythms", "Rhythms", QFont::Normal, false},
        {"Roruzaze-Rave", "Roruzaze-Rave", QFont::Normal, false},
        {"OpusText", "Liberation Serif", QFont::Bold, false},
        {"FontAwesome", "FontAwesome", QFont::Normal, false},
        {"HelveticaNeue", "Liberation Sans", QFont::Normal, false},
        {"HelveticaNeue-Light", "Liberation Sans", QFont::Light, false},
        {"HelveticaNeue-Bold", "Liberation Sans", QFont::Bold, false},
        {"Helvetica-Bold", "Liberation Sans", QFont::Bold, false},
        {"HelveticaNeue-Italic", "Liberation Sans", QFont::Normal, true},
        {"Arial", "Liberation Sans", QFont::Normal, false},
        {"M+ 2p", mplus, QFont::Normal, false},
        {"NoSuchFont-Bold", fallback, QFont::Normal, false},
        {"", fallback, QFont::Normal, false},
    };
    // "NoSuchFont-Bold" has no table entry for its family part, so it takes the fallback family at
    // Normal weight, and the empty name matches nothing at all.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fontFamilyFor(c.name), c.family);
        const QFont f = font(c.name, 17);
        EXPECT_EQ(f.family(), c.family);
        EXPECT_EQ(f.weight(), c.weight);
        EXPECT_EQ(f.italic(), c.italic);
        // font() applies the requested 17 points whether or not the name is known.
        EXPECT_DOUBLE_EQ(f.pointSizeF(), 17.0);
    }
}

TEST(Fonts, EveryListedCodePointHasAGlyph) {
    ensureGuiApp();
    const struct {
        const char* font;
        std::vector<char32_t> codePoints;
    } fonts[] = {
        {"Rhythms", rhythmsAllGlyphs()},
        {"Roruzaze-Rave", roruzazeGlyphs()},
        // Label marks and the clock printed from the private-use area.
        {"FontAwesome", {0xF001, 0xF017, 0xF01A, 0xF01E, 0xF028, 0xF02C, 0xF085, 0xF08E, 0xF1C2, 0xF1C8}},
    };
    for (const auto& f : fonts) {
        // QRawFont::fromFont reports the font actually chosen, so the family name check catches a
        // silent substitution.
        const QRawFont raw = QRawFont::fromFont(designSizeFont(f.font));
        ASSERT_TRUE(raw.isValid()) << f.font;
        ASSERT_EQ(raw.familyName(), f.font);
        for (char32_t c : f.codePoints) {
            EXPECT_TRUE(raw.supportsCharacter(c)) << f.font << " lacks U+" << std::hex << uint32_t(c);
        }
    }
}

TEST(Fonts, EveryRowGlyphOfRhythmsHasTheAdvanceOfQ) {
    ensureGuiApp();
    const QFontMetricsF metrics(designSizeFont("Rhythms"));
    // The advance of 'q' is the width of one position; every row glyph must match it exactly.
    const qreal q = metrics.horizontalAdvance(QChar('q'));
    ASSERT_GT(q, 0);
    for (char32_t c : rhythmsRowGlyphs()) {
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(text(c)), q) << "U+" << std::hex << uint32_t(c);
    }
    // Augmentation dots draw inside their note's position: "q." and "q," are one position wide.
    EXPECT_DOUBLE_EQ(metrics.horizontalAdvance("q."), q);
    EXPECT_DOUBLE_EQ(metrics.horizontalAdvance("e,"), q);
    // A whole row string stands one character per position.
    EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QString::fromUtf8("ÌÖÖÒQ")), 5 * q);
}

TEST(Fonts, TwoStickingCharactersAtHalfSizeFillOnePosition) {
    ensureGuiApp();
    const qreal q = QFontMetricsF(designSizeFont("Rhythms")).horizontalAdvance(QChar('q'));
    QFont sticking = designSizeFont("Roruzaze-Rave");
    // Half the 1000 px design size, so each sticking character should take half a position.
    sticking.setPixelSize(500);
    const QFontMetricsF metrics(sticking);
    for (char32_t c : roruzazeGlyphs()) {
        // Doubling one character's advance must give exactly one position.
        EXPECT_DOUBLE_EQ(2 * metrics.horizontalAdvance(text(c)), q) << "U+" << std::hex << uint32_t(c);
    }
    // Eight characters at half size fill four positions.
    EXPECT_DOUBLE_EQ(metrics.horizontalAdvance("R L R L "), 4 * q);
}

TEST(Fonts, KonnakolPairsJoinIntoOneSyllableOfTwoCharacters) {
    ensureGuiApp();
    const QFont sticking = designSizeFont("Roruzaze-Rave");
    // The width of one sticking cell at the full design size, used as the unit below.
    const qreal cell = QFontMetricsF(sticking).horizontalAdvance(QChar('R'));
    for (const char* pair : {"Ďn", "Ţā", "Ņ¶", "Ĵ¾"}) {
        // QTextLayout shapes the text, so the font's joining rules apply, which a plain metrics
        // sum would not show.
        QTextLayout layout(QString::fromUtf8(pair), sticking);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const auto runs = layout.glyphRuns();
        ASSERT_EQ(runs.size(), 1) << pair;
        // A single glyph index means the font joined the pair into one drawn syllable.
        EXPECT_EQ(runs.front().glyphIndexes().size(), 1) << pair << " is not drawn as one syllable";
        // The joined syllable must still take the width of two cells, keeping the row aligned.
        EXPECT_DOUBLE_EQ(layout.lineAt(0).naturalTextWidth(), 2 * cell) << pair;
    }
}

}  // namespace
}  // namespace tickora::assets
