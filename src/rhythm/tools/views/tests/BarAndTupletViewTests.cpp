// Bar lines and tuplet brackets laid over a row of note glyphs, written to a
// PNG for a person to look at, with the geometry the rhythm display relies on.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/assets/Assets.h"
#include "platform/ui/testing/UITesting.h"
#include "rhythm/tools/RhythmPatternWrapper.h"
#include "rhythm/tools/views/BarlineView.h"
#include "rhythm/tools/views/TupletHelper.h"
#include "rhythm/tools/views/TupletView.h"

namespace tickora {
namespace {

QFont glyphFont(const char* name, int pixels) {
    QFont font = assets::font(name, 0);
    font.setPixelSize(pixels);
    return font;
}

// A row of note glyphs, one per cell, on white.
class GlyphRow : public QWidget {
  public:
    GlyphRow(std::vector<std::string> glyphs, QRectF row, double cell)
        : glyphs_(std::move(glyphs)), row_(row), cell_(cell) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setFont(glyphFont("Rhythms", int(row_.height() / 0.55)));
        p.setPen(Qt::black);
        for (std::size_t i = 0; i < glyphs_.size(); ++i) {
            const QRectF cell(row_.left() + i * cell_, row_.top() - row_.height() / 2, cell_,
                              2 * row_.height());
            p.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                       QString::fromStdString(glyphs_[i]));
        }
    }

  private:
    std::vector<std::string> glyphs_;
    QRectF row_;
    double cell_;
};

bool inkedIn(const QImage& image, const QRect& area) {
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y) {
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x) {
            if (qGray(image.pixel(x, y)) < 230) return true;
        }
    }
    return false;
}

TEST(BarAndTupletViews, TwoBarsWithATripletAreDrawnOverTheirRow) {
    uitest::ensureApplication();
    ASSERT_TRUE(assets::registerApplicationFonts());
    // Two bars of 2/4: a triplet starting with a rest (so its bracket line
    // shows) and two eighths, then a quarter and two eighths.
    Value rates(Array{Value(Array{3, Array{-1, 1, 1}}), 2, 1, 2});
    Value lengths(Array{4, 4, 4, 4});
    const RhythmPatternWrapper line(rates, lengths, 2, 4);
    std::vector<std::string> glyphs;
    for (const auto& group : line.noteGroupDisplayRenderings()) {
        glyphs.insert(glyphs.end(), group.notesAndRests.begin(), group.notesAndRests.end());
    }
    ASSERT_EQ(glyphs.size(), 8u);

    const double fontSize = 24;
    const double cell = 2 * fontSize * 0.6;  // the advance of "q" at twice the base size
    const QRectF row(cell / 3, 60, glyphs.size() * cell, 0.55 * 2 * fontSize);
    GlyphRow host(glyphs, row, cell);
    host.resize(int(row.right() + cell), 150);

    const auto& bars = line.barlineLocationsAsPercentage();
    ASSERT_EQ(bars.size(), 2u);
    std::vector<BarlineView*> views;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const double x = cell * line.numberOfVisibleElementsInDisplay() * bars[i] - 0.2 * cell;
        views.push_back(BarlineView::addBarlineTo(&host, fontSize, int(i) + 2, false, x, row));
    }
    views.back()->hideBarNumber();
    const auto renderings = line.noteGroupDisplayRenderings();
    const auto& triplet = renderings.front();
    ASSERT_TRUE(triplet.tuplet);
    ASSERT_TRUE(triplet.tuplet->showLine());
    const QRectF tupletRow(row.left(), row.top() - 20, row.width(), 4);
    auto* bracket = TupletHelper::addTupletWithXOrigin(
        0, cell, 3, *triplet.tuplet, glyphFont("Roruzaze-Rave", 17), 2000, &host, tupletRow);

    // Bar lines: 1 pt wide through the row, numbered 2 and then none, the
    // second closing the display.
    EXPECT_EQ(views[0]->barNumber(), 2);
    EXPECT_EQ(views[0]->barNumberFont().pixelSize(), 12);
    EXPECT_FALSE(views[0]->isBarNumberHidden());
    EXPECT_TRUE(views[1]->isBarNumberHidden());
    EXPECT_DOUBLE_EQ(views[0]->lineRect().left(), row.left() + 5 * cell - 0.2 * cell);
    EXPECT_DOUBLE_EQ(views[1]->lineRect().left(), row.left() + 8 * cell - 0.2 * cell);
    EXPECT_EQ(views[0]->lineRect().height(), row.height());
    // The bracket: a quarter note-width in from the triplet's ends, tagged.
    EXPECT_DOUBLE_EQ(bracket->area().left(), tupletRow.left() + cell / 4);
    EXPECT_DOUBLE_EQ(bracket->area().width(), 3 * cell - cell / 2);
    EXPECT_EQ(TupletHelper::viewWithTag(&host, 2000), bracket);
    for (QWidget* view : std::initializer_list<QWidget*>{views[0], views[1], bracket}) {
        EXPECT_TRUE(host.rect().contains(view->geometry())) << view->geometry().x();
    }

    const QImage image = host.grab().toImage();
    EXPECT_TRUE(uitest::saveScreenshot(&host, uitest::screenshotPath("bar-lines-and-triplet.png")));
    const auto numberArea = [&](const BarlineView* v) {
        const QRectF l = v->lineRect();
        return QRect(int(l.left()) - 6, int(l.top()) - 20, 13, 15);
    };
    EXPECT_TRUE(inkedIn(image, numberArea(views[0])));
    EXPECT_FALSE(inkedIn(image, numberArea(views[1])));
    const QPointF lineMiddle(views[0]->lineRect().left() + 0.5, row.center().y());
    EXPECT_LT(qGray(image.pixel(lineMiddle.toPoint())), 230);

    // Recolouring turns the whole bracket and its number one colour.
    bracket->updateColor(QColor(255, 0, 0));
    const QImage red = host.grab().toImage();
    const QPoint onLine(int(bracket->area().left() + 3), int(bracket->area().top()));
    EXPECT_EQ(QColor(red.pixel(onLine)), QColor(255, 0, 0));
}

TEST(BarAndTupletViews, ABracketWithoutLineOrLabel) {
    uitest::ensureApplication();
    const QFont font = glyphFont("Roruzaze-Rave", 20);
    QImage image(200, 60, QImage::Format_ARGB32);
    const auto draw = [&](std::optional<std::string> label, bool showLine) {
        image.fill(Qt::white);
        QPainter p(&image);
        TupletView::paintBracket(p, QRectF(20, 20, 160, 2), label, showLine, font, Qt::black);
    };
    draw("3", false);  // text only
    EXPECT_FALSE(inkedIn(image, QRect(20, 20, 40, 2)));
    EXPECT_TRUE(inkedIn(image, QRect(90, 5, 20, 30)));
    draw(std::nullopt, true);  // two pieces with an 8-pt gap in the middle
    EXPECT_TRUE(inkedIn(image, QRect(20, 20, 75, 2)));
    EXPECT_FALSE(inkedIn(image, QRect(97, 20, 6, 2)));
    EXPECT_TRUE(inkedIn(image, QRect(105, 20, 74, 2)));
    EXPECT_TRUE(inkedIn(image, QRect(178, 24, 2, 2)));  // the right cap hangs down
}

TEST(BarAndTupletViews, ABarLineFollowsItsHostsHeight) {
    uitest::ensureApplication();
    QWidget host;
    host.resize(100, 40);
    host.show();
    auto* view = BarlineView::addBarlineTo(&host, 24, 3, true, 10);
    EXPECT_EQ(view->lineRect(), QRectF(10, 0, 1, 40));
    host.resize(100, 90);
    EXPECT_EQ(view->lineRect(), QRectF(10, 0, 1, 90));
}

}  // namespace
}  // namespace tickora
