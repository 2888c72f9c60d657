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

// The halving with every size measured, as the search was before it measured
// once and skipped the sizes far from the answer.
double halvingMeasuringEverySize(const QFont& font, const QString& text, QSizeF box, double low,
                                 double high) {
    double best = low;
    QFont trial = font;
    while (low <= high) {
        const double mid = (low + high) / 2;
        trial.setPointSizeF(mid);
        if (LabelFontSearch::fits(trial, text, box)) {
            best = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return best;
}

// The sizes the search skips never change its answer: texts short and long,
// faces of other shapes, fonts measured first far below or above the answer,
// boxes that decide by width or by height, answers near either bound.
TEST_F(LabelFontSearchTest, SkippingTheSizesFarFromTheEstimateGivesTheHalvingsOwnAnswer) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    QFont mono("DejaVu Sans Mono");
    QFont serif("Liberation Serif");
    QFont tiny = QApplication::font();
    tiny.setPointSizeF(3);
    QFont huge = QApplication::font();
    huge.setPointSizeF(140);
    const QString texts[] = {"1", "120", "Allegro", "gjpqy", "A forty-character preset title, at last!", "WWW"};
    const QSizeF boxes[] = {{228, 25}, {290, 150}, {40, 300}, {900, 120}, {16, 14}, {3000, 2000}, {12, 9}};
    for (const QFont& font : {QApplication::font(), bold, mono, serif, tiny, huge})
        for (const QString& text : texts)
            for (const QSizeF& box : boxes)
                EXPECT_DOUBLE_EQ(LabelFontSearch::searchFittingSize(font, text, box, 10, 100),
                                 halvingMeasuringEverySize(font, text, box, 10, 100))
                    << font.family().toStdString() << " " << font.pointSizeF() << " " << text.toStdString()
                    << " in " << box.width() << "x" << box.height();
}

}  // namespace
}  // namespace tickora
