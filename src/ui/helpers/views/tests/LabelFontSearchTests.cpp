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

}  // namespace
}  // namespace tickora
