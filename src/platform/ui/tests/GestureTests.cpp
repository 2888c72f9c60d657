// Gesture recognisers: taps, half-second presses on the main queue's clock,
// pans with their translation and speed, and pinches by touch and Ctrl+wheel.
#include <gtest/gtest.h>

#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>

#include "platform/DispatchQueue.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

using State = GestureRecognizer::State;

// Each test gets a manual main queue, whose clock moves only on advance(), and a shown 300x300
// widget; view points at the widget the fixture owns.
struct GestureFixture : ::testing::Test {
    void SetUp() override {
        uitest::ensureApplication();
        queue = ManualMainQueue::install();
        owned = std::make_unique<QWidget>();
        owned->resize(300, 300);
        owned->show();
        view = owned.get();
    }
    std::shared_ptr<ManualMainQueue> queue;
    std::unique_ptr<QWidget> owned;
    QWidget* view = nullptr;
};

// A click fires the one-tap recogniser, a double click fires the two-tap one at the click point,
// and a drag fires the two-tap one no more.
TEST_F(GestureFixture, TapsAndDoubleTapsAreRecognisedButNotDrags) {
    int taps = 0, doubles = 0;
    auto* tap = new TapGestureRecognizer([&](GestureRecognizer&) { ++taps; });
    addGestureRecognizer(view, tap);
    auto* twice = new TapGestureRecognizer([&](GestureRecognizer& g) {
        ++doubles;
        EXPECT_EQ(g.locationInView(), QPointF(40, 50));
    });
    // Two taps are required, so the single click below fires only the first recogniser.
    twice->setNumberOfTapsRequired(2);
    addGestureRecognizer(view, twice);
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(40, 50));
    EXPECT_EQ(taps, 1);
    QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(40, 50));
    EXPECT_EQ(doubles, 1);
    // Moving 80 pixels before the release makes a drag, so doubles stays 1.
    uitest::drag(view, {40, 50}, {120, 50});
    EXPECT_EQ(doubles, 1);
}

TEST_F(GestureFixture, LongPressBeginsAfterHalfASecondAndFailsWhenThePointerMoves) {
    std::vector<State> states;
    auto* hold = new LongPressGestureRecognizer([&](GestureRecognizer& g) { states.push_back(g.state()); });
    addGestureRecognizer(view, hold);
    EXPECT_DOUBLE_EQ(hold->minimumPressDuration(), 0.5);
    uitest::press(view, {100, 100});
    // 0.49 s is just under the 0.5 s minimum, so nothing has begun; the next 0.01 s reaches it.
    queue->advance(0.49);
    EXPECT_TRUE(states.empty());
    queue->advance(0.01);
    EXPECT_EQ(states, std::vector<State>{State::Began});
    uitest::release(view, {100, 100});
    // The release after it began ends it.
    EXPECT_EQ(states, (std::vector<State>{State::Began, State::Ended}));

    // Released early, or moved away, it never begins.
    uitest::press(view, {100, 100});
    // Released before any time passes and then left for a full second, it never begins.
    uitest::release(view, {100, 100});
    queue->advance(1);
    uitest::press(view, {100, 100});
    // A 30-pixel move while held, sent with the left button down, makes it fail before the second
    // passes, so states keeps only its first two entries.
    QMouseEvent move(QEvent::MouseMove, QPointF(130, 100), view->mapToGlobal(QPointF(130, 100)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    queue->advance(1);
    uitest::release(view, {130, 100});
    EXPECT_EQ(states.size(), 2u);
}

TEST_F(GestureFixture, PanReportsTranslationAndSpeed) {
    std::vector<State> states;
    QPointF translation, velocity;
    auto* pan = new PanGestureRecognizer([&](GestureRecognizer& g) {
        auto& p = static_cast<PanGestureRecognizer&>(g);
        states.push_back(g.state());
        translation = p.translationInView();
        velocity = p.velocityInView();
    });
    addGestureRecognizer(view, pan);
    // Ten moves of 10 pixels, a tenth of a second apart: 100 pixels per second.
    uitest::drag(view, {50, 50}, {50, 150}, 10, false);
    // At least Began, one change and Ended are reported.
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states.front(), State::Began);
    EXPECT_EQ(states.back(), State::Ended);
    // The translation is the whole movement from (50,50) to (50,150).
    EXPECT_EQ(translation, QPointF(0, 100));
    EXPECT_NEAR(velocity.y(), 100, 1);
    // Held still before the release, the pan ends without speed.
    uitest::drag(view, {50, 50}, {50, 150}, 10, true);
    EXPECT_EQ(velocity, QPointF(0, 0));
}

// Touches 100 apart that move to 200 apart give a scale of 200/100 = 2; one Ctrl+wheel notch of
// 120 gives 1.1.
TEST_F(GestureFixture, PinchScalesWithTheDistanceOfTwoTouchesAndWithCtrlWheel) {
    double scale = 0;
    std::vector<State> states;
    auto* pinch = new PinchGestureRecognizer([&](GestureRecognizer& g) {
        states.push_back(g.state());
        scale = static_cast<PinchGestureRecognizer&>(g).scale();
    });
    addGestureRecognizer(view, pinch);
    QPointingDevice* touchscreen = QTest::createTouchDevice();
    QTest::touchEvent(view, touchscreen).press(0, {100, 150}).press(1, {200, 150});
    // Both touches move outward by 50, so the distance goes from 100 to 200.
    QTest::touchEvent(view, touchscreen).move(0, {50, 150}).move(1, {250, 150});
    EXPECT_DOUBLE_EQ(scale, 2.0);
    QTest::touchEvent(view, touchscreen).release(0, {50, 150}).release(1, {250, 150});
    EXPECT_EQ(states.back(), State::Ended);

    // An angleDelta of (0,120) is one wheel notch, sent with Ctrl held at the centre of the view.
    QWheelEvent wheel(QPointF(150, 150), view->mapToGlobal(QPointF(150, 150)), {}, QPoint(0, 120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
    // The scale is 1.1, not 2 × 1.1, so the wheel pinch does not carry on from the touch pinch's
    // scale.
    EXPECT_NEAR(scale, 1.1, 1e-9);
}

}  // namespace
}  // namespace tickora
