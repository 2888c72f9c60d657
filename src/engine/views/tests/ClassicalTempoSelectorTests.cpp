// The classical tempo strip: its model on virtual time, and the widget driven by
// drags, taps and the wheel under the offscreen platform, with a screenshot.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "engine/views/ClassicalTempoSelector.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora::engine {
namespace {

// Records every tempo the selector hands to its delegate, in call order, and counts pop-up
// requests, so tests can compare exact sequences.
struct Keypad : ClassicalTempoSelectorDelegate {
    void classicalTempoLabelsSetTempoTo(int tempo) override { tempi.push_back(tempo); }
    void showTempoWordsPopUp() override { ++popUps; }
    std::vector<int> tempi;
    int popUps = 0;
};

// Stands in for the scrolling view the model drives: each scrollToItem index is kept in order and
// reloads are counted, so the model runs without a widget.
struct Strip : ClassicalTempoStrip {
    void scrollToItem(int index) override { scrolledTo.push_back(index); }
    void reloadData() override { ++reloads; }
    std::vector<int> scrolledTo;
    int reloads = 0;
};

class ClassicalTempoModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // With the manual queue installed first, deferred work waits until the test calls advance
        // or runPending, which makes the timing checks deterministic.
        queue = ManualMainQueue::install();
        model.setDelegate(&keypad);
    }
    std::shared_ptr<ManualMainQueue> queue;
    Strip strip;
    Keypad keypad;
    // Declared after strip and keypad, so it is built after the strip it points to and destroyed
    // before it.
    ClassicalTempoSelectorModel model{&strip};
};

TEST_F(ClassicalTempoModelTest, TempiShowTheirWordsAndWordsSetTheirTempi) {
    ASSERT_EQ(model.numberOfItems(), 19);
    EXPECT_EQ(model.items()[9], "Andante moderato");
    // Pairs of a tempo and the word at the index indexForTempo gives; 1 and 2000 land on the end
    // words, while 0, -5 and 2001 land on Moderato.
    const std::vector<std::pair<int, std::string>> shown = {
        {120, "Allegro"},      {1, "Larghissimo"}, {24, "Larghissimo"}, {25, "Grave"},     {111, "Moderato"},
        {2000, "Prestissimo"}, {0, "Moderato"},    {-5, "Moderato"},    {2001, "Moderato"}};
    for (const auto& [tempo, word] : shown)
        EXPECT_EQ(model.items()[std::size_t(ClassicalTempoSelectorModel::indexForTempo(tempo))], word)
            << tempo;

    // Only 7, 18 and 0 set a tempo (78, 200, 12); 19, one past the last of 19 words, and -1 set
    // nothing.
    for (int index : {7, 18, 0, 19, -1}) model.tempoLabelChosenWithIndex(index);
    EXPECT_EQ(keypad.tempi, (std::vector<int>{78, 200, 12}));
    model.didSelectItem();
    model.refreshView();
    EXPECT_EQ(keypad.popUps, 1);
    EXPECT_EQ(strip.reloads, 1);
}

// Two tempo sets give no scroll after 0.005 s, and both after 0.01 s, in call order: 120 goes to
// index 13 and 40 to index 2.
TEST_F(ClassicalTempoModelTest, EachTempoSetScrollsAHundredthOfASecondLaterInTurn) {
    model.didSetTempo(120);
    model.didSetTempo(40);
    queue->advance(0.005);
    EXPECT_TRUE(strip.scrolledTo.empty());
    queue->advance(0.005);
    EXPECT_EQ(strip.scrolledTo, (std::vector<int>{13, 2}));
}

TEST_F(ClassicalTempoModelTest, TheEndOfASwipeTakesTheWordUnderTheMiddle) {
    // The chosen word follows offset over item width, rounded to the nearest: 1499 / 200 = 7.495
    // gives 7 (78), and 1500 / 200 = 7.5 gives 8 (84).
    model.scrollViewDidEndDecelerating(7 * 200.0, 200.0);
    model.scrollViewDidEndDecelerating(7 * 200.0 + 99.0, 200.0);
    model.scrollViewDidEndDecelerating(7 * 200.0 + 100.0, 200.0);  // the middle has reached word 8
    EXPECT_EQ(keypad.tempi, (std::vector<int>{78, 78, 84}));
    // 19 * 200 lies past the last word and -150 / 200 = -0.75 lies before the first; each logs one
    // line and sets no tempo.
    DevLogCapture log;
    model.scrollViewDidEndDecelerating(19 * 200.0, 200.0);
    model.scrollViewDidEndDecelerating(-150.0, 200.0);
    EXPECT_EQ(keypad.tempi.size(), 3u);
    EXPECT_EQ(log.lines(), std::vector<std::string>(2, kCouldNotGetIndexOfCurrentItem));
}

class ClassicalTempoSelectorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        queue = ManualMainQueue::install();
        window = std::make_unique<QWidget>();
        // A 320-wide window with 20-pixel side margins leaves the selector 280 wide.
        window->resize(320, 120);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(20, 38, 20, 38);
        selector = new ClassicalTempoSelector(window.get());
        layout->addWidget(selector);
        selector->setDelegate(&keypad);
        window->show();
        // Advancing 0.01 s lets the deferred scroll to index 13 run before any test starts.
        selector->didSetTempo(120);
        queue->advance(0.01);
    }
    // Running the pending queue after the drag lets deferred work land before the assertions.
    void swipe(int dx) {
        const QPoint middle = selector->rect().center();
        uitest::drag(selector, middle, middle + QPoint(dx, 0));
        queue->runPending();
    }
    std::shared_ptr<ManualMainQueue> queue;
    std::unique_ptr<QWidget> window;
    // Owned by the window through Qt parenting, so this pointer is not deleted here.
    ClassicalTempoSelector* selector = nullptr;
    Keypad keypad;
};

TEST_F(ClassicalTempoSelectorTest, ShowsTheTempoWordAndIsWrittenAsPng) {
    EXPECT_EQ(selector->currentIndex(), 13);
    // One word per strip width: 13 * 280 = 3640.
    EXPECT_DOUBLE_EQ(selector->contentOffset(), 13.0 * selector->width());
    const QRect strip = selector->geometry();
    EXPECT_TRUE(window->rect().contains(strip));
    EXPECT_EQ(strip.width(), 280);
    EXPECT_GE(strip.height(), selector->minimumSizeHint().height());
    EXPECT_EQ(selector->wordFont().pixelSize(), 22);

    const std::string path = uitest::screenshotPath("engine_views_classical_tempo_selector.png");
    ASSERT_TRUE(uitest::saveScreenshot(window.get(), path));
    QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    // Dividing by the device pixel ratio compares logical size, so a high-DPI capture still equals
    // 320 x 120.
    EXPECT_EQ(image.size() / image.devicePixelRatio(), QSize(320, 120));

    // At its smallest the strip shrinks the font until every word fits between the chevrons.
    selector->setFixedSize(selector->minimumSizeHint());
    // Metrics are read after setFixedSize, from the font as the narrow strip shrank it.
    const QFontMetrics metrics(selector->wordFont());
    for (const std::string& word : selector->items())
        EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(word)),
                  selector->width() - 2 * ClassicalTempoSelector::kChevronRoom)
            << word;
    selector->scrollToItem(9);
    EXPECT_TRUE(
        uitest::saveScreenshot(selector, uitest::screenshotPath("engine_views_classical_tempo_narrow.png")));
}

TEST_F(ClassicalTempoSelectorTest, ASwipeMovesOneWordAndSetsItsTempo) {
    swipe(-200);  // towards faster words: Vivace
    EXPECT_EQ(selector->currentIndex(), 14);
    // Too short a drag falls back to index 14 and sets 160 again; each 150 drag then steps back
    // one word, to 138 and then 116.
    swipe(40);  // too short: back to where it was, which sets that word again
    swipe(150);
    swipe(150);
    EXPECT_EQ(keypad.tempi, (std::vector<int>{160, 160, 138, 116}));

    selector->scrollToItem(18);
    // At index 18 a swipe towards faster words stays put and sets 200 again.
    swipe(-200);  // nothing beyond the last word
    EXPECT_EQ(keypad.tempi.back(), 200);
    EXPECT_EQ(keypad.popUps, 0);
}

TEST_F(ClassicalTempoSelectorTest, ATapAsksForTheListAndTheWheelMovesAWord) {
    ASSERT_TRUE(uitest::tap(selector));
    EXPECT_EQ(keypad.popUps, 1);
    EXPECT_TRUE(keypad.tempi.empty());

    const QPointF at = selector->rect().center();
    // An angle delta of -120 is one wheel notch down, which moves one word from 13 to 14 and sets
    // 160.
    QWheelEvent down(at, selector->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(selector, &down);
    EXPECT_EQ(keypad.tempi, std::vector<int>{160});

    // A wider strip keeps its word in the middle.
    window->resize(480, 120);
    // Delivers the queued resize and layout, so the selector is 440 wide before the checks run.
    QApplication::sendPostedEvents();
    EXPECT_EQ(selector->currentIndex(), 14);
    EXPECT_DOUBLE_EQ(selector->contentOffset(), 14.0 * selector->width());
}

}  // namespace
}  // namespace tickora::engine
