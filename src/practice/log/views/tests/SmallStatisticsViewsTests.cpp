// The practice log's three small statistics views: the ring row compares daily
// averages (unclamped), the plain row places its five views, and the small
// screen fills its ring to 55 on every load; with a screenshot of the three.
#include <gtest/gtest.h>

#include <QVBoxLayout>

#include "platform/ui/testing/UITesting.h"
#include "practice/log/views/CircularSummaryTableViewCell.h"
#include "practice/log/views/PLStatsViewController.h"
#include "practice/log/views/SummaryTableViewCell.h"

namespace tickora {
namespace {

// percentFor compares the current daily average with the previous one as a percentage. 30 against
// 0 gives 100, 40 against 20 gives 200 with no clamping, and 10 against 40 gives 25.
TEST(SmallStatisticsViewsTest, RingRowComparesAveragesAndTheSmallScreenShows55) {
    uitest::ensureApplication();
    EXPECT_EQ(CircularSummaryTableViewCell::percentFor(30, 0), 100);
    EXPECT_EQ(CircularSummaryTableViewCell::percentFor(40, 20), 200) << "not clamped";
    EXPECT_EQ(CircularSummaryTableViewCell::percentFor(10, 40), 25);

    QWidget window;
    window.resize(400, 360);
    auto* layout = new QVBoxLayout(&window);
    auto* ring = new CircularSummaryTableViewCell();
    ring->mainLabel->setText("7 days");
    ring->detailLabel->setText("Previous: 1h");
    ring->currentAverageSeconds = 40;
    ring->previousAverageSeconds = 20;
    // updateData recomputes the ring from the two averages, so 40 against 20 fills it to 200.
    ring->updateData();
    EXPECT_EQ(ring->ringValue(), 200);
    ring->setMinimumHeight(72);
    layout->addWidget(ring);
    auto* plain = new SummaryTableViewCell();
    plain->mainLabel->setText("30 days");
    plain->detailLabel->setText("Previous: 5h");
    plain->percentageArrow->setText("\u25B2");
    plain->percentageLabel->setText("12%");
    plain->setMinimumHeight(56);
    layout->addWidget(plain);
    // The plain row's geometry is read straight after it is added. The separator sits at x 48, the
    // arrow column is 50 wide, and the main label starts right of the separator.
    EXPECT_EQ(plain->separator->geometry().x(), 48);
    EXPECT_EQ(plain->percentageArrow->geometry().width(), 50) << "the designed column, under the separator";
    EXPECT_GT(plain->mainLabel->geometry().x(), plain->separator->geometry().x());

    auto stats = std::make_shared<PLStatsViewController>();
    layout->addWidget(stats->view());
    EXPECT_EQ(stats->ringValue(), 55);
    // Animating the first screen to 80 does not carry over to a screen created afterwards.
    stats->animateView(nullptr, 80);
    auto again = std::make_shared<PLStatsViewController>();
    // The comma operator calls view() first, which loads the new screen, and then reads its ring:
    // 55 again.
    EXPECT_EQ((again->view(), again->ringValue()), 55) << "every load";
    window.show();
    EXPECT_TRUE(window.rect().contains(stats->view()->geometry()));
    EXPECT_TRUE(uitest::saveScreenshot(&window, uitest::screenshotPath("small-statistics-views.png")));
}

}  // namespace
}  // namespace tickora
