// The start/stop button view and the scrolling title button.
#include <QTest>

#include "StyledFixture.h"
#include "platform/ui/Animator.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/TKStyledCustomViews/PresetTitleScrollButton.h"
#include "ui/TKStyledCustomViews/SharedControlsPort.h"
#include "ui/TKStyledCustomViews/StartStopButtonView.h"
#include "ui/TKStyledCustomViews/UIViewExtensions.h"

namespace tickora {
namespace {

using TransportAndTitleTest = StyledFixture;

// Counts each delegate call, so tests can tell which button fired and when.
struct Transport : StartStopButtonViewDelegate {
    int plays = 0, pauses = 0;
    void playButtonTouched() override { ++plays; }
    void pauseButtonTouched() override { ++pauses; }
};

// setIsPlaying stores the flag at once but changes the visible parts only when the fixture's queue
// runs. Of three quick writes, only the last, false, shows.
TEST_F(TransportAndTitleTest, PlayingStateShowsOnTheNextTurnAndTheLastChangeWins) {
    StartStopButtonView button(QRect(0, 0, 240, 80));
    button.show();
    EXPECT_TRUE(button.startImg()->isVisible());
    EXPECT_FALSE(button.stopImg()->isVisible());
    EXPECT_FALSE(button.pauseButton()->isVisible());
    // The flash overlay starts fully transparent.
    EXPECT_EQ(UIView::alpha(button.screenFlashView()), 0);

    button.setIsPlaying(true);
    EXPECT_TRUE(button.isPlaying()) << "stored at once";
    EXPECT_TRUE(button.startImg()->isVisible()) << "shown on the next turn";
    // The visibility change is queued work, and running it shows the stop image and the pause
    // button.
    queue->runPending();
    EXPECT_FALSE(button.startImg()->isVisible());
    EXPECT_TRUE(button.stopImg()->isVisible());
    EXPECT_TRUE(button.pauseButton()->isVisible());

    // Three writes before one run: the result matches the last write alone.
    button.setIsPlaying(false);
    button.setIsPlaying(true);
    button.setIsPlaying(false);
    queue->runPending();
    EXPECT_TRUE(button.startImg()->isVisible());
    EXPECT_FALSE(button.pauseButton()->isVisible());
}

// Checks the recording tint at alpha 0.5 in the overridden colour. A flash with animations off
// ends at once with alpha 0 and the tint colour left in place. Switching recording off brings the
// main colour back after the queue runs.
TEST_F(TransportAndTitleTest, RecordingTintAndTheBeatFlash) {
    StartStopButtonView button(QRect(0, 0, 240, 80));
    button.setRecordEnabled(true);
    queue->runPending();
    EXPECT_DOUBLE_EQ(UIView::alpha(button.screenFlashView()), 0.5);
    EXPECT_EQ(button.screenFlashView()->backgroundColor(), ColorResource::overridden().color());
    // A flash ends with the overlay gone; the tint comes back only when written again.
    button.flashButtonWithDecay(0.2);
    EXPECT_EQ(UIView::alpha(button.screenFlashView()), 0);
    EXPECT_EQ(button.screenFlashView()->backgroundColor(), ColorResource::overridden().color());
    button.setRecordEnabled(false);
    queue->runPending();
    EXPECT_EQ(button.screenFlashView()->backgroundColor(), ColorResource::main().color());

    // With animations on, the flash raises the overlay to 0.9 right after the call, before any
    // fading.
    Animator::setAnimationsEnabled(true);
    button.flashButtonWithDecay(0.5);
    EXPECT_DOUBLE_EQ(UIView::alpha(button.screenFlashView()), 0.9) << "at once, then fading";
    Animator::setAnimationsEnabled(false);
}

// Without a delegate, the press and release do nothing. With one, play is counted on press, not
// release. Pause can be clicked only once playing is shown, and it counts only a pause.
TEST_F(TransportAndTitleTest, TouchesGoToTheDelegateOnPress) {
    StartStopButtonView button(QRect(0, 0, 240, 80));
    button.show();
    QTest::mousePress(button.actionButton(), Qt::LeftButton, {}, QPoint(120, 40));  // no delegate: nothing
    QTest::mouseRelease(button.actionButton(), Qt::LeftButton, {}, QPoint(120, 40));
    // The test's shared_ptr keeps the transport alive for the rest of the test.
    auto transport = std::make_shared<Transport>();
    button.delegate = transport;
    QTest::mousePress(button.actionButton(), Qt::LeftButton, {}, QPoint(120, 40));
    EXPECT_EQ(transport->plays, 1) << "on touch down, not on release";
    QTest::mouseRelease(button.actionButton(), Qt::LeftButton, {}, QPoint(120, 40));
    EXPECT_EQ(transport->plays, 1);
    // The pause button shows only after the queued update, so the queue runs before the click.
    button.setIsPlaying(true);
    queue->runPending();
    button.pauseButton()->click();
    EXPECT_EQ(transport->pauses, 1);
    EXPECT_EQ(transport->plays, 1);
}

// Lays out three states of the view on one 300×300 screen, checks the geometry after the queued
// updates, and saves a picture.
TEST_F(TransportAndTitleTest, LayoutIsMadeOnceAndScreenshot) {
    QWidget screen;
    screen.resize(300, 300);
    auto* stopped = new StartStopButtonView(QRect(20, 20, 260, 80), &screen);
    auto* playing = new StartStopButtonView(QRect(20, 110, 260, 80), &screen);
    auto* recording = new StartStopButtonView(QRect(20, 200, 260, 80), &screen);
    for (auto* view : {stopped, playing, recording}) {
        view->setBackgroundColor(ColorResource::buttonBG());
        ViewLayer::of(view)->setCornerRadius(12);
    }
    playing->setIsPlaying(true);
    recording->setIsPlaying(true);
    recording->setRecordEnabled(true);
    screen.show();
    queue->runPending();
    EXPECT_TRUE(stopped->didSetGenericConstraints());
    // A second constraint pass must leave the geometry checked below unchanged.
    stopped->updateConstraints();  // a second pass adds nothing
    // A 160×64 image centred in 260×80 sits at ((260 − 160) / 2, (80 − 64) / 2) = (50, 8).
    EXPECT_EQ(stopped->startImg()->geometry(), QRect(50, 8, 160, 64));
    // The pause button sits 10 from the left, is 30 wide, is centred vertically within a pixel and
    // stays clear of the stop image.
    EXPECT_EQ(playing->pauseButton()->geometry().left(), 10);
    EXPECT_EQ(playing->pauseButton()->width(), 30);
    EXPECT_NEAR(QRectF(playing->pauseButton()->geometry()).center().y(), playing->height() / 2.0, 1.0);
    EXPECT_FALSE(playing->pauseButton()->geometry().intersects(playing->stopImg()->geometry()));
    EXPECT_TRUE(uitest::saveScreenshot(&screen, uitest::screenshotPath("start-stop-button-view.png")));
}

// The icon service is registered only around construction, so the constructor's arrow draw goes
// through the test's lambda and later draws do not. At 300 wide the arrow takes the last 30 pixels
// and the name gets the other 270.
TEST_F(TransportAndTitleTest, TitleButtonScrollsOnlyALongNameAndKeepsItsArrow) {
    std::vector<QColor> iconColours;
    SharedControlsPort::Services icons;
    icons.downIconForPresetName = [&](const QColor& colour, const QColor&) {
        iconColours.push_back(colour);
        return QPixmap(20, 20);
    };
    SharedControlsPort::registerServices(icons);
    const QColor bar = ColorResource::navBarMainBackground();
    PresetTitleScrollButton button(bar);
    SharedControlsPort::reset();
    ASSERT_FALSE(iconColours.empty());
    EXPECT_EQ(iconColours.back(), bar) << "drawn for the given colour, not red";
    EXPECT_EQ(button.text(), "") << "everything visible is in the labels";

    button.resize(300, 40);
    button.show();
    EXPECT_EQ(button.arrow()->geometry(), QRect(270, 0, 30, 40));
    EXPECT_EQ(button.playlistImage()->width(), 0);
    EXPECT_EQ(button.scrollLabel()->geometry(), QRect(0, 0, 270, 40));

    // A short name needs no scrolling; the long one scrolls for 2 seconds with no fade.
    button.updateTitle("Bossa");
    EXPECT_FALSE(button.scrollLabel()->needsScrolling());
    button.updateTitle("A very long preset name that will not fit into the bar at all");
    EXPECT_TRUE(button.scrollLabel()->needsScrolling());
    EXPECT_EQ(button.scrollLabel()->text(), "A very long preset name that will not fit into the bar at all");
    EXPECT_EQ(button.scrollLabel()->scrollDuration(), 2.0);
    EXPECT_EQ(button.scrollLabel()->fadeLength(), 0) << "held to half the empty frame it was made with";

    button.resize(180, 40);  // narrower: the name area shrinks, the arrow keeps 30
    // 180 − 30 = 150 for the name, with the arrow starting at 150.
    EXPECT_EQ(button.arrow()->geometry(), QRect(150, 0, 30, 40));
    EXPECT_EQ(button.scrollLabel()->width(), 150);
    // An empty title stops the scrolling.
    button.updateTitle("");
    EXPECT_FALSE(button.scrollLabel()->needsScrolling());

    // A button built from a frame alone is expected to use system red.
    PresetTitleScrollButton framed(QRect(0, 0, 200, 40));
    EXPECT_EQ(framed.color(), Color::systemRed());
}

// On the light bar the button's own background is what the chevron sits on; a
// new background or title colour (another appearance) draws it again.
TEST_F(TransportAndTitleTest, TitleChevronFollowsTheColoursItSitsOnAndIsDrawnIn) {
    // Records each disc and chevron colour pair passed to the icon service.
    std::vector<std::pair<QColor, QColor>> drawn;
    SharedControlsPort::Services icons;
    icons.downIconForPresetName = [&](const QColor& disc, const QColor& chevron) {
        drawn.emplace_back(disc, chevron);
        return QPixmap(20, 20);
    };
    SharedControlsPort::registerServices(icons);
    PresetTitleScrollButton button(QColor("#FAFAFC"));
    // The orange background is the disc, with a white chevron on the first paint.
    button.setBackgroundColor(QColor("#D97A00"));
    button.resize(300, 40);
    button.grab();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back(), std::make_pair(QColor("#D97A00"), QColor(Qt::white)));

    // A repaint with unchanged colours must not call the service. Changing both the background and
    // the text colour must call it with the new pair.
    const std::size_t before = drawn.size();
    button.grab();
    EXPECT_EQ(drawn.size(), before) << "the same colours: not drawn again";
    button.setBackgroundColor(QColor("#FFAA2B"));
    button.scrollLabel()->setTextColor(QColor("#1C1C21"));
    button.grab();
    EXPECT_EQ(drawn.back(), std::make_pair(QColor("#FFAA2B"), QColor("#1C1C21")));
    // Unregisters the lambda, which captures this test's local vector.
    SharedControlsPort::reset();
}

// Screenshots a short name in a 300-wide button and a long one in a 220-wide button on a dark bar.
TEST_F(TransportAndTitleTest, TitleButtonScreenshot) {
    QWidget bar;
    bar.resize(360, 100);
    bar.setAutoFillBackground(true);
    QPalette ground = bar.palette();
    ground.setColor(QPalette::Window, QColor(40, 40, 46));
    bar.setPalette(ground);
    auto* shortName = new PresetTitleScrollButton(QColor(40, 40, 46), &bar);
    shortName->setGeometry(30, 8, 300, 40);
    shortName->updateTitle("Bossa 112");
    auto* longName = new PresetTitleScrollButton(QColor(40, 40, 46), &bar);
    longName->setGeometry(30, 54, 220, 40);
    longName->updateTitle("Odd-time groove study in 7/8 and 11/8");
    bar.show();
    EXPECT_TRUE(uitest::saveScreenshot(&bar, uitest::screenshotPath("preset-title-scroll-button.png")));
}

}  // namespace
}  // namespace tickora
