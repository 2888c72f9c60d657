// The marker progress line over the real transcribe model.
#include "platform/ui/testing/UITesting.h"
#include "transcribe/screen/tests/TranscribeFixture.h"
#include "transcribe/screen/views/TranscribeMarkerProgress.h"

namespace tickora::testing {
namespace {

using TranscribeMarkerProgressTest = TranscribeFixture;

TEST_F(TranscribeMarkerProgressTest, TheSelectedBarsLineFollowsPlaybackAndTheLastSeek) {
    uitest::ensureApplication();
    TranscribedSong song;
    song.bars = {bar(0), bar(4), bar(8)};
    open(song);
    TranscribeMarkerProgress source(model);
    const Marker second = model->bars.get()[1];
    // The line is keyed by the second bar's id string and starts with no track, because nothing is
    // selected yet.
    ProgressLineView line(source, second.id.uuidString());
    line.resize(200, 6);
    EXPECT_FALSE(line.isTrackShown());

    model->tapMarker(second, false, false);
    model->isTranscribeMode = true;
    player->position = 6.0f;
    EXPECT_TRUE(line.isTrackShown());
    // The bar runs from 4 to 8 s, so at 6 s it is half done: 0.5 × 200 px = 100 px of fill.
    EXPECT_DOUBLE_EQ(line.fillWidth(), 100) << "halfway through the bar";
    EXPECT_EQ(line.playheadX(), 0) << "the last seek was the bar's start";

    // Resetting the fixture's pointer ends the model. The line does not keep it alive and falls
    // back to showing nothing.
    model.reset();
    EXPECT_FALSE(line.isTrackShown()) << "a line outliving its model shows nothing";
}

}  // namespace
}  // namespace tickora::testing
