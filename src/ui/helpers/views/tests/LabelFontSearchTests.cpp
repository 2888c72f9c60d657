// The one font search: texts of the shapes the screens fit (a tempo word with
// descenders, three digits, a long title) fill their boxes without leaving
// them either way; the bounds and the degenerate boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>

#include "platform/ui/testing/UITesting.h"
#include "ui/helpers/views/LabelFontSearch.h"

namespace tickora {
namespace {

class LabelFontSearchTest : public ::testing::Test {
  protected:
    void SetUp() override { uitest::ensureApplication(); }
};

TEST_F(LabelFontSearchTest, EachTextFitsItsBoxInHeightAndWidth) {
    struct Case {
        QString text;
        QSizeF box;
    } cases[] = {
        {"Allegro", {228, 25}},  // the tempo word under a 240 × 150 tempo control
        {"222", {290, 150}},
        {"A forty-character preset title, at last!", {300, 40}},
        {"A forty-character preset title, at last!", {900, 120}},  // wide: the height decides
    };
    for (const auto& c : cases) {
        const QFont font = LabelFontSearch::fittedFont(QApplication::font(), c.text, c.box);
        const QSizeF text = QFontMetricsF(font).size(0, c.text);
        EXPECT_LE(text.width(), c.box.width()) << c.text.toStdString();
        EXPECT_LE(text.height(), c.box.height()) << c.text.toStdString();
        // The search stops within a couple of points of the largest size that
        // fits: three more leave the box one way or the other.
        QFont larger = font;
        larger.setPointSizeF(font.pointSizeF() + 3);
        EXPECT_FALSE(LabelFontSearch::fits(larger, c.text, c.box)) << c.text.toStdString();
    }
}

TEST_F(LabelFontSearchTest, BoundsAndDegenerateBoxes) {
    const QFont font = QApplication::font();
    EXPECT_DOUBLE_EQ(LabelFontSearch::largestFittingSize(font, "a", {5000, 5000}), 99.5625);
    EXPECT_DOUBLE_EQ(LabelFontSearch::largestFittingSize(font, "a long long name", {3, 3}), 10);
    EXPECT_DOUBLE_EQ(LabelFontSearch::largestFittingSize(font, "a long long name", {3, 3}, 40, 800), 40);
    EXPECT_DOUBLE_EQ(LabelFontSearch::fittedFont(font, "120", {0, 40}).pointSizeF(), 10);
    QFont bold = font;
    bold.setBold(true);
    EXPECT_TRUE(LabelFontSearch::fittedFont(bold, "120", {200, 80}).bold()) << "only the size changes";
}

// Answers are remembered: a second asking gives the search's own answer, and
// anything the answer depends on (text, box, bounds, weight, family) asks anew.
TEST_F(LabelFontSearchTest, RememberedAnswersMatchTheSearchForEveryChangedQuestion) {
    const QFont font = QApplication::font();
    QFont bold = font;
    bold.setBold(true);
    QFont mono("DejaVu Sans Mono");
    struct Case {
        QFont font;
        QString text;
        QSizeF box;
        double minimum, maximum;
    } cases[] = {
        {font, "Allegro", {228, 25}, 10, 100},     {font, "Allegro", {228, 26}, 10, 100},
        {font, "Allegro", {114, 25}, 10, 100},     {font, "Allegrissimo", {228, 25}, 10, 100},
        {bold, "Allegro", {228, 25}, 10, 100},     {mono, "Allegro", {228, 25}, 10, 100},
        {font, "Allegro", {228, 25}, 20, 100},     {font, "Allegro", {2280, 250}, 10, 60},
        {font, "Allegro", {2280, 250}, 10, 100},
    };
    for (int round = 0; round < 2; ++round)
        for (const auto& c : cases)
            EXPECT_DOUBLE_EQ(LabelFontSearch::largestFittingSize(c.font, c.text, c.box, c.minimum, c.maximum),
                             LabelFontSearch::searchFittingSize(c.font, c.text, c.box, c.minimum, c.maximum))
                << c.text.toStdString() << " in " << c.box.width() << "x" << c.box.height() << " round " << round;
}

}  // namespace
}  // namespace tickora
