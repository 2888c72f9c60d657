// The bar line strip over the real model: it follows the model's changes on the
// next turn of the main queue, and a screenshot of a trimmed-start song.
#include "platform/ui/testing/UITesting.h"
#include "transcribe/screen/tests/TranscribeFixture.h"
#include "transcribe/screen/views/BarLineView.h"

namespace tickora::testing {
namespace {

using BarLineViewTest = TranscribeFixture;

TEST_F(BarLineViewTest, FollowsTheModelAndDrawsTheShadedStart) {
    uitest::ensureApplication();
    // A 40 s song on a 400 px strip gives 10 px per second.
    player->durationValue = 40.0;
    TranscribedSong song;
    // Eight bars every 4 s from 4 to 32, with sections starting at 4, 16 and 28.
    song.bars = {bar(4, true, std::string("Intro")), bar(8), bar(12), bar(16, true, std::string("Verse")), bar(20),
                 bar(24), bar(28, true, std::string("Chorus")), bar(32)};
    song.songStartLocation = 3.0f;
    open(song);
    model->isTranscribeMode = true;
    model->seekToLocation(10.0f);
    BarLineView strip(model);
    strip.resize(400, 40);
    strip.refreshNow();
    ASSERT_EQ(strip.barLineLayout().bars.size(), 8u);
    EXPECT_TRUE(strip.barLineLayout().startShade) << "an untrimmed song with a start shows it shaded";
    EXPECT_FALSE(strip.barLineLayout().endShade);
    ASSERT_TRUE(strip.barLineLayout().seekLine);
    // Seeking to 10 s of 40 s on 400 px puts the seek line at 10 / 40 × 400 = 100.
    EXPECT_DOUBLE_EQ(strip.barLineLayout().seekLine->centerX, 100);

    model->addMarker(Marker::MarkerType::bar, false, 36.0);
    // addMarker changes the model at once, but the strip only rebuilds its layout when the queue
    // runs.
    EXPECT_EQ(strip.barLineLayout().bars.size(), 8u) << "the change is taken on the next turn";
    queue->runPending();
    EXPECT_EQ(strip.barLineLayout().bars.size(), 9u);
    for (const auto& line : strip.barLineLayout().bars) {
        EXPECT_GE(line.rect.left(), 0);
        EXPECT_LE(line.rect.right(), 400);
    }
    // A dark page behind the strip, so the screenshot shows it against a background.
    QWidget page;
    page.setStyleSheet("background: #303034");
    page.resize(420, 60);
    strip.setParent(&page);
    strip.move(10, 10);
    page.show();
    EXPECT_TRUE(uitest::saveScreenshot(&page, uitest::screenshotPath("transcribe_bar_line_view.png")));
    // Detaches the stack-allocated strip, so the page, destroyed first, does not delete it as its
    // child.
    strip.setParent(nullptr);
}

}  // namespace
}  // namespace tickora::testing
