// Whole playlists playing through by themselves, rendered offline: the item that
// plays, the tempo of each pass, the loop sound of each wrap and where playing
// ends, read back from the output to the frame.
#include <optional>

#include "LibraryFixture.h"

using namespace tickora;
using namespace tickora::testing;

namespace {

struct Item {
    std::string name;
    std::int16_t tempo;
};

struct PlaylistCase {
    const char* title;
    std::vector<Item> items;
    std::uint16_t passes;  // 0: without end
    std::int16_t change;
    std::optional<std::array<std::int64_t, 3>> boundary;  // lower, upper, action
    double seconds;
    // Each item played, by its first click's loudness order, and its tempo.
    std::vector<std::int64_t> tempos;
    std::vector<std::int64_t> loopSounds;
    // Where playing ends (from its start), when it does.
    std::optional<std::int64_t> endFrame;
};

class PlaylistPlayThroughTest : public LibraryFixture {
  protected:
    struct Played {
        std::vector<float> out;
        std::vector<std::int64_t> clicks;
        std::optional<std::int64_t> stoppedAt;  // frames from the start of playing
    };

    Played run(const Setlist::Ptr& playlist, double seconds) {
        load(playlist);
        std::optional<double> stopTime;
        auto stopped = observe(kNC_TickoraStopped, [&](const Notification&) {
            if (!stopTime) stopTime = mainQueue->now();
        });
        const double start = mainQueue->now();
        library->controls().toggleStartStop();
        Played p;
        p.out = playFor(seconds);
        p.clicks = clickOnsets(p.out);
        if (stopTime) p.stoppedAt = std::llround((*stopTime - start) * 44100.0);
        return p;
    }
    // Each item's tempo from its own four clicks.
    static std::vector<std::int64_t> temposOf(const std::vector<std::int64_t>& clicks) {
        std::vector<std::int64_t> tempos;
        for (std::size_t i = 0; i + 3 < clicks.size(); i += 4)
            tempos.push_back(std::llround(3.0 * kFramesPerMinute / double(clicks[i + 3] - clicks[i])));
        return tempos;
    }
};

}  // namespace

TEST_F(PlaylistPlayThroughTest, PassesChangeTheTempoWithinTheBoundariesAndEndWhereTheyShould) {
    const PlaylistCase cases[] = {
        {"loops 3, +15", {{"A", 120}, {"B", 120}}, 3, 15, std::nullopt, 12.0,
         {120, 120, 135, 135, 150, 150}, {1, 1}, 474320},
        {"upper 140, Stop", {{"A", 120}}, 0, 15, std::array<std::int64_t, 3>{100, 140, 1}, 7.0,
         {120, 135, 140}, {1, 1}, 242200},
        {"lower 100, Reverse Direction", {{"A", 120}}, 0, 15, std::array<std::int64_t, 3>{100, 140, 3}, 18.5,
         {120, 135, 140, 125, 110, 100, 115, 130, 140}, {1, 1, -1, -1, -1, 1, 1, 1}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        TearDown();
        SetUp();
        std::vector<std::pair<std::string, std::int16_t>> items;
        for (const auto& i : c.items) items.emplace_back(i.name, i.tempo);
        auto playlist = playlistOf(items);
        loops(playlist, c.passes, c.change);
        if (c.boundary) boundaries(playlist, (*c.boundary)[0], (*c.boundary)[1], (*c.boundary)[2]);

        const Played p = run(playlist, c.seconds);
        auto tempos = temposOf(p.clicks);
        tempos.resize(std::min(tempos.size(), c.tempos.size()));
        EXPECT_EQ(tempos, c.tempos);

        std::vector<std::int64_t> sounds;
        for (auto onset : laneOnsets(p.out)) sounds.push_back(loopSoundAt(p.out, onset));
        sounds.resize(std::min(sounds.size(), c.loopSounds.size()));
        EXPECT_EQ(sounds, c.loopSounds);

        if (c.endFrame) {
            ASSERT_TRUE(p.stoppedAt.has_value());
            EXPECT_EQ(p.clicks.size(), 4 * c.tempos.size());
            // The engine ends the last item on its frame (no click after it); the stop
            // reaches the main queue within a render block and a pump of the events.
            EXPECT_NEAR(double(*p.stoppedAt), double(*c.endFrame), 512.0);
            EXPECT_FALSE(TKState::isPlaying());
        } else {
            EXPECT_TRUE(TKState::isPlaying());
        }
    }
}

TEST_F(PlaylistPlayThroughTest, EachItemStartsOnTheFrameItsPredecessorEnds) {
    auto playlist = playlistOf({{"A", 120}, {"B", 120}});
    loops(playlist, 3, 15);
    const Played p = run(playlist, 11.0);
    ASSERT_GE(p.clicks.size(), 24u);
    // A120 B120 A135 B135 A150 B150: bars of 88,200, 78,400 and 70,560 frames.
    const std::int64_t starts[] = {0, 88200, 176400, 254800, 333200, 403760};
    for (std::size_t k = 0; k < 6; ++k)
        EXPECT_NEAR(double(p.clicks[4 * k] - p.clicks[0]), double(starts[k]), 1.0) << "item " << k;
}

TEST_F(PlaylistPlayThroughTest, PercentPassesMoveTheSliderWhichComesBackAfterTheEnd) {
    auto playlist = playlistOf({{"A", 120}});
    loops(playlist, 3, 5);
    playlist->shouldUsePercentageChange(true);
    const Played p = run(playlist, 5.8);
    EXPECT_EQ(temposOf(p.clicks), (std::vector<std::int64_t>{120, 126, 132}));
    ASSERT_TRUE(p.stoppedAt.has_value());
    EXPECT_FALSE(TKState::isPlaying());
    EXPECT_EQ(laneOnsets(p.out).size(), 2u);

    // The slider stays at the last pass until the settle delay after the stop.
    const double sinceStop = double(*p.stoppedAt) / 44100.0;
    const double rendered = 5.8 - sinceStop;
    ASSERT_LT(rendered, 0.3);
    EXPECT_EQ(library->controls().sliderPercent(), 110);
    mainQueue->advance(0.3 - rendered - 0.01);
    EXPECT_EQ(library->controls().sliderPercent(), 110);
    mainQueue->advance(0.02);
    EXPECT_EQ(library->controls().sliderPercent(), 100);
    EXPECT_EQ(app().tempoPercentageMultipler, 100);
}
