// The button grid, the grouped panel and the small decorative views.
#include <gtest/gtest.h>

#include <QTest>

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/assets/Assets.h"
#include "platform/ui/testing/UITesting.h"
#include "ui/controls/DecorativeViews.h"
#include "ui/TKStyledCustomViews/ViewLayer.h"
#include "ui/controls/GroupView.h"
#include "ui/controls/SegmentedStackView.h"

namespace tickora {
namespace {

// Delegate stub that records each tap's tag and name in order.
struct TapLog : SegmentedStackViewDelegate {
    std::vector<std::pair<int, std::string>> taps;
    void buttonTappedForControl(SegmentedStackView&, int tag, const std::string& name) override {
        taps.emplace_back(tag, name);
    }
};

// Tags run 10 to 16 except "k" at index 5, which carries tag 5; index 0 carries 10. This lets
// tests tell pair tags from positions.
std::vector<SegmentedStackView::NameAndTag> sevenPairs() {
    return {{"R", 10}, {"L", 11}, {"K", 12}, {"r", 13}, {"l", 14}, {"k", 5}, {"B", 16}};
}

// Reads each button's own tag(), which the checks below show is its grid index, not the pair's
// tag.
std::vector<int> positions(const std::vector<PushButton*>& buttons) {
    std::vector<int> result;
    for (const PushButton* button : buttons) result.push_back(button->tag());
    return result;
}

// With three columns, button i goes to column i mod 3. Seven buttons therefore split 3, 2, 2:
// indexes 0, 3, 6 / 1, 4 / 2, 5.
TEST(SegmentedStackViewTest, ButtonsFillTheGridRowByRow) {
    uitest::ensureApplication();
    SegmentedStackView grid;
    grid.setupWithNamesAndTags(sevenPairs(), 3);
    const auto columns = grid.columns();
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(positions(columns[0]), (std::vector<int>{0, 3, 6}));
    EXPECT_EQ(positions(columns[1]), (std::vector<int>{1, 4}));
    EXPECT_EQ(positions(columns[2]), (std::vector<int>{2, 5}));
    EXPECT_EQ(grid.allButtons()[3]->title(), "r");
    // Without setButtonFont the grid uses Roruzaze-Rave at size 14.
    EXPECT_EQ(grid.buttonFont()->family(), assets::font("Roruzaze-Rave", 14).family());

    // Without a column count, each of the seven buttons gets its own column. A font set before
    // setup reaches the buttons' titles, as the first one shows.
    SegmentedStackView own;
    QFont font = assets::font("Rhythms", 20);
    own.setButtonFont(font);
    own.setupWithNamesAndTags(sevenPairs());
    EXPECT_EQ(own.columns().size(), 7u);
    EXPECT_EQ(own.allButtons()[0]->titleFont().family(), font.family());
}

// In single-selection mode only the last tap stays lit, and isSelected stays false throughout. The
// delegate gets the pair's tag and name: index 2 gives 12 "K", index 4 gives 14 "l". No indexes
// are recorded.
TEST(SegmentedStackViewTest, SingleSelectionLightsOnlyTheLastTap) {
    uitest::ensureApplication();
    TapLog log;
    SegmentedStackView grid;
    grid.setDelegate(&log);
    grid.setupWithNamesAndTags(sevenPairs(), 7);
    grid.resize(400, 40);
    grid.show();
    QTest::mouseClick(grid.allButtons()[2], Qt::LeftButton);
    QTest::mouseClick(grid.allButtons()[4], Qt::LeftButton);
    for (std::size_t i = 0; i < grid.allButtons().size(); ++i) {
        EXPECT_EQ(SegmentedStackView::isLit(grid.allButtons()[i]), i == 4) << i;
        EXPECT_FALSE(grid.allButtons()[i]->isSelected());
    }
    EXPECT_EQ(log.taps, (std::vector<std::pair<int, std::string>>{{12, "K"}, {14, "l"}}));
    EXPECT_TRUE(grid.indexesOfSelectedButtons().empty());
}

TEST(SegmentedStackViewTest, MultipleSelectionCollectsTagsUntilTappedAgain) {
    uitest::ensureApplication();
    TapLog log;
    SegmentedStackView grid;
    grid.setDelegate(&log);
    grid.setMultiSelectEnabled(true);
    grid.setupWithNamesAndTags(sevenPairs(), 4);
    // Multiple selection stores pair tags, not positions. Index 5 adds 5, index 0 adds 10, and a
    // second tap on index 5 removes it again; each of the three taps still reaches the delegate.
    grid.simultateTapForButtonAtIndex(5);
    grid.simultateTapForButtonAtIndex(0);
    EXPECT_EQ(grid.indexesOfSelectedButtons(), (std::set<int>{5, 10}));
    grid.simultateTapForButtonAtIndex(5);
    EXPECT_EQ(grid.indexesOfSelectedButtons(), std::set<int>{10});
    EXPECT_EQ(log.taps.size(), 3u);

    // deselectAll clears the lit look but leaves the recorded set as it was.
    grid.deselectAll();
    EXPECT_FALSE(SegmentedStackView::isLit(grid.allButtons()[0]));
    EXPECT_FALSE(grid.allButtons()[0]->isSelected());
    EXPECT_EQ(grid.indexesOfSelectedButtons(), std::set<int>{10});

    // Hiding writes the requested indexes to the dev log and hides just those buttons.
    DevLogCapture devLog;
    grid.hideButtonsAtIndexes({5});
    EXPECT_TRUE(devLog.contains("want to hide indexes :(5)"));
    for (std::size_t i = 0; i < grid.allButtons().size(); ++i)
        EXPECT_EQ(grid.allButtons()[i]->isHidden(), i == 5) << i;
}

// Style -1 keeps a visible background and the tag; style 5 makes the background transparent.
TEST(GroupViewTest, StyleTagsBorderAndPush) {
    uitest::ensureApplication();
    std::unique_ptr<GroupView> kept(GroupView::initWithStyle(-1));
    std::unique_ptr<GroupView> cleared(GroupView::initWithStyle(5));
    EXPECT_EQ(kept->tag(), -1);
    EXPECT_GT(kept->backgroundColor().alpha(), 0);
    EXPECT_EQ(cleared->backgroundColor().alpha(), 0);

    // With no width set, a colour change gives a 1.5 border, while a width of 2 set earlier on the
    // layer is kept.
    cleared->updateBorderColorTo(Qt::red);
    EXPECT_EQ(cleared->borderWidth(), 1.5);
    ViewLayer::of(kept.get())->setBorderWidth(2);
    kept->updateBorderColorTo(Qt::red);
    EXPECT_EQ(kept->borderWidth(), 2);
    EXPECT_EQ(ViewLayer::of(kept.get())->borderColor(), QColor(Qt::red));

    // The three layers of the style sit at the bottom of the panel's own layer.
    ASSERT_EQ(ViewLayer::of(cleared.get())->sublayers().size(), 3u);
    // The highlight layer is the third of those and starts transparent. pushed(true) shows it at
    // full opacity and pushed(false) hides it again.
    EXPECT_EQ(ViewLayer::of(cleared.get())->sublayers()[2], cleared->viewStyle().highlightBackgroundLayer.lock());
    EXPECT_LT(cleared->viewStyle().highlightOpacity(), 0.001);
    cleared->pushed(true);
    EXPECT_EQ(cleared->viewStyle().highlightOpacity(), 1);
    cleared->pushed(false);
    EXPECT_EQ(cleared->viewStyle().highlightOpacity(), 0);
    // Reshaping to 3 drops the style's layers entirely.
    cleared->configureShape(3);
    EXPECT_TRUE(cleared->viewStyle().backgroundLayer.expired());
    EXPECT_TRUE(ViewLayer::of(cleared.get())->sublayers().empty());
}

TEST(DecorativeViewsTest, SnowFallsOnFourDrawsInTenAndACoverRemovesItself) {
    uitest::ensureApplication();
    auto queue = ManualMainQueue::install();
    Snowflakes snow;
    snow.resize(200, 200);
    std::vector<int> draws = {3, 4};
    // Draws are served in order, 3 and then 4.
    snow.setRandomSource([&] {
        const int draw = draws.front();
        draws.erase(draws.begin());
        return draw;
    });
    DevLogCapture log;
    // The first call draws 3 and shows the overlay at full alpha. Only the second call, drawing 4,
    // writes to the log.
    snow.snow();
    EXPECT_EQ(snow.overlayAlpha(), 1);
    snow.snow();
    EXPECT_EQ(log.lines(), std::vector<std::string>{"random > 3"});
    queue->advance(2.8);  // the fade begins 0.3 s before the three seconds are up
    EXPECT_EQ(snow.overlayAlpha(), 0);

    QWidget parent;
    // A fresh cover has one background layer, and bgImage adds a second. removeAfterGrowAndFade
    // takes it out of its parent without the queue being advanced further.
    auto* cover = new ViewWithBG(&parent);
    EXPECT_EQ(cover->backgroundLayerCount(), 1);
    cover->bgImage();
    EXPECT_EQ(cover->backgroundLayerCount(), 2);
    cover->removeAfterGrowAndFade();
    EXPECT_TRUE(parent.findChildren<ViewWithBG*>().isEmpty());
}

}  // namespace
}  // namespace tickora
