// Draws a short rhythm line the way the rhythm display stacks its rows (accent
// row over the note row, the tie, diddle and flam/drag rows laid on the note
// row, sticking lines under it) and writes it to rhythm-line.png beside the
// test binary, so a person can look at it; the checks below catch the faults
// that would make it unreadable (beams that do not join, rows that collide).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "GuiApp.h"
#include "platform/assets/Assets.h"

namespace tickora::assets {
namespace {

struct RenderedLine {
    QImage image;
    qreal cell = 0;  // one note position
    qreal left = 0;  // x of position 0
    QRectF accentRow, noteRow, stickingRow;
};

// Rows of one line, one entry per position (as the display's row strings are).
struct LineText {
    QString notes;  // one glyph string per position, joined
    QStringList noteGlyphs;
    QString accents, ties, diddles, flams, sticking;
};

RenderedLine render(const LineText& line, double fontSize) {
    const QFont notesFont = [&] {
        QFont f = font("Rhythms", 0);
        f.setPixelSize(int(2 * fontSize));
        return f;
    }();
    const QFont stickingFont = [&] {
        QFont f = font("Roruzaze-Rave", 0);
        f.setPixelSize(int(fontSize));
        return f;
    }();
    const QFontMetricsF noteMetrics(notesFont), stickingMetrics(stickingFont);
    RenderedLine out;
    out.cell = noteMetrics.horizontalAdvance("q");
    out.left = out.cell / 3;
    const qreal noteHeight = 0.55 * noteMetrics.height();
    const qreal lineViewHeight = stickingMetrics.height() + 3;
    const int positions = line.noteGlyphs.size();
    const qreal width = out.left + positions * out.cell + out.cell;
    const qreal height = 6 * lineViewHeight;
    const qreal centre = height / 2 - 0.55 * lineViewHeight;
    out.noteRow = QRectF(out.left, centre - noteHeight / 2, positions * out.cell, noteHeight);
    out.accentRow =
        QRectF(out.left, out.noteRow.top() - 0.7 * lineViewHeight, out.noteRow.width(), 0.7 * lineViewHeight);
    out.stickingRow = QRectF(out.left, out.noteRow.bottom(), out.noteRow.width(), lineViewHeight);

    out.image = QImage(QSize(int(width), int(height)), QImage::Format_ARGB32);
    out.image.fill(Qt::white);
    QPainter p(&out.image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::black);
    const auto row = [&](const QRectF& r, const QFont& f, const QString& text) {
        p.setFont(f);
        p.drawText(QRectF(r.left(), r.top(), 10000, r.height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, text);
    };
    // Note labels: one per position, twice the row's height, centred on it.
    for (int i = 0; i < positions; ++i) {
        const QRectF label(out.left + i * out.cell - 1, out.noteRow.top() - noteHeight / 2, out.cell + 2,
                           2 * noteHeight);
        p.setFont(notesFont);
        p.drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, line.noteGlyphs[i]);
    }
    row(out.accentRow, notesFont, line.accents);
    row(out.noteRow, notesFont, line.ties);
    row(out.noteRow, notesFont, line.diddles);
    row(out.noteRow.translated(-out.cell, 0), notesFont, " " + line.flams);
    p.setPen(QColor(40, 90, 200));
    row(out.stickingRow, stickingFont, line.sticking);
    return out;
}

bool inked(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

int inkInBand(const QImage& image, qreal top, qreal bottom) {
    int count = 0;
    for (int y = std::max(0, int(top)); y < std::min(image.height(), int(bottom)); ++y) {
        for (int x = 0; x < image.width(); ++x) count += inked(image, x, y);
    }
    return count;
}

TEST(RhythmLineRender, FourSixteenthsARestAccentsAndStickingsReadAsMusic) {
    testing::ensureGuiApp();
    ASSERT_TRUE(registerApplicationFonts());
    // Four beamed sixteenths (beams 0|2, 2|2, 2|2, 2|0), a quarter rest, two
    // beamed eighths, a dotted quarter, a bar line; accents, a tenuto, a
    // marcato, a tie, a diddle, a flam; stickings R L R L, -, R R, L.
    LineText line;
    line.noteGlyphs = {QString(QChar(0xC9)),
                       QString(QChar(0xD3)),
                       QString(QChar(0xD3)),
                       QString(QChar(0xD1)),
                       "Q",
                       QString(QChar(0xC8)),
                       QString(QChar(0xCC)),
                       "q.",
                       "|"};
    line.accents = QString::fromUtf8(">  > _^   ");
    line.ties = QString::fromUtf8("      -   ");
    line.diddles = QString::fromUtf8(" 5       ");
    line.flams = QString::fromUtf8("       æ  ");
    line.sticking = QString::fromUtf8("R L R L   R R L   ");
    const RenderedLine out = render(line, 40);

    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath("rhythm-line.png");
    ASSERT_TRUE(out.image.save(path)) << path.toStdString();
    std::printf("rendered %s\n", path.toUtf8().constData());

    // A sheet of every glyph of both fonts, for a person to review the drawings.
    const QStringList sheet = {
        QString::fromUtf8("q s e O p h w  Q S E u U H W  D F | ~ ? C  q. e, h."),
        QString::fromUtf8("ÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞß"),
        QString::fromUtf8("ÈÌ ÉÑ ÊÒ ËÓ ÉÓÓÑ ÈáÌ ÉâÑ ÊãÒ ËäÓ È!Ì"),
        QString::fromUtf8("> _ ^ ¯  - 5 6 7 8  æ ç è é  [ R T o"),
        QString(QChar(0xE081)) + QChar(0xE082) + "/" + QChar(0xE088) + " " + QChar(0xE083) + "/" +
            QChar(0xE084) + " " + QChar(0xE080) + QChar(0xE085) + QChar(0xE086) + QChar(0xE087) +
            QChar(0xE089),
    };
    const QStringList stickingSheet = {
        QString::fromUtf8("_ L R H K l r ħ ĸ © ® ¬ ª ↓ ↑ C#F#"),
        QString::fromUtf8("1 2 3 ϼ Ͻ Ͼ Ͽ Ѐ Ё Ђ Ѓ Є Ѕ І 1011121320"),
        QString::fromUtf8("ŢāŢãtaŢiKeKaKiKuĎāĎãĎnĎñĎmĎµĎoĎõĎaĎi"),
        QString::fromUtf8("ReRaRiĜeĜ¼ŃeŃiŅaŅãŅoŅõŅ¶ŅµĴuĴ¾ĴmĴ¶Ţ¶ŢµŢeŢ¼ŅeŅ¼x . _ a e i o in"),
        QString::fromUtf8("> Ǎ Ǐ ¤ ¥ ¢ À è é ê ë § 3:2 5 7 9:8"),
        QString::fromUtf8("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 !?+-#:/()"),
    };
    QImage glyphs(1700, 1100, QImage::Format_ARGB32);
    glyphs.fill(Qt::white);
    {
        QPainter p(&glyphs);
        QFont notesFont = font("Rhythms", 0), stickingFont = font("Roruzaze-Rave", 0);
        notesFont.setPixelSize(56);
        stickingFont.setPixelSize(30);
        int y = 80;
        p.setFont(notesFont);
        for (const QString& row : sheet) p.drawText(20, (y += 95) - 95, row);
        p.setFont(stickingFont);
        for (const QString& row : stickingSheet) p.drawText(20, (y += 60) - 40, row);
    }
    ASSERT_TRUE(glyphs.save(QDir(QCoreApplication::applicationDirPath()).filePath("glyph-sheet.png")));

    // The outer beam runs unbroken from the first sixteenth's stem to the fourth's.
    const qreal beamTop = out.noteRow.top();  // stems and beams stand above the heads
    bool joined = false;
    for (int y = int(beamTop - out.cell); y < int(out.noteRow.bottom()) && !joined; ++y) {
        int run = 0, best = 0;
        for (int x = int(out.left); x < int(out.left + 4 * out.cell); ++x) {
            run = inked(out.image, x, y) ? run + 1 : 0;
            best = std::max(best, run);
        }
        joined = best > 3 * out.cell;
    }
    EXPECT_TRUE(joined) << "beams of the four sixteenths do not join";
    // Every row has ink of its own: accents above the notes, stickings below.
    EXPECT_GT(inkInBand(out.image, out.accentRow.top(), out.accentRow.center().y()), 0);
    EXPECT_GT(inkInBand(out.image, out.stickingRow.center().y() - 5, out.stickingRow.bottom()), 0);
    // Nothing of the quarter rest's position reaches the sticking line's letters.
    const int restX0 = int(out.left + 4 * out.cell), restX1 = int(out.left + 5 * out.cell);
    int restInkInStickingRow = 0;
    for (int y = int(out.stickingRow.center().y()); y < int(out.stickingRow.bottom()); ++y) {
        for (int x = restX0; x < restX1; ++x) restInkInStickingRow += inked(out.image, x, y);
    }
    EXPECT_EQ(restInkInStickingRow, 0);
}

}  // namespace
}  // namespace tickora::assets
