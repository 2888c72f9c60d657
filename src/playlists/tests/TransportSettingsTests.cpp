// The transport's settings without widgets: the button flags and size as a
// playlist stores them, the height from the size slider, which views the flags
// hide, and the button picker's rows and the moments it tells the library.
#include <gtest/gtest.h>

#include <memory>

#include "PlaylistsFixture.h"
#include "main/state/MainLayoutModel.h"
#include "playlists/PlaylistButtonPicker.h"
#include "playlists/PlaylistButtonVisibility.h"
#include "playlists/PlaylistTransportLayoutModel.h"

namespace tickora::testing {
namespace {

using Row = PlaylistButtonPicker::Row;

// Counts how many times the button picker reports that it is finished, so a test can check when
// the library is told.
struct CountingDelegate : PlaylistTransportLayoutDelegate {
    void buttonPickerFinished() override { ++finished; }
    int finished = 0;
};

// The arrangement with its views left out: it records what it was told to lay out.
struct RecordingTransportLayout : PlaylistTransportLayoutModel {
    using PlaylistTransportLayoutModel::PlaylistTransportLayoutModel;
    // The view work is replaced by counters, so a test can see how often the layout would be
    // refreshed and which heights it would apply.
    void refreshVisibility() override { ++refreshes; }
    void applyTransportHeight(double height) override { heights.push_back(height); }
    int refreshes = 0;
    std::vector<double> heights;
};

// Each test gets a layout built over the fixture's defaults and an observer that collects every
// posted transport height.
class TransportSettingsTest : public PlaylistsFixture {
  protected:
    void SetUp() override {
        PlaylistsFixture::SetUp();
        // The height function reads `windowHeight` on every call, so a test that changes
        // `windowHeight` later changes what the layout sees without rebuilding it.
        layout = std::make_unique<RecordingTransportLayout>(&delegate, [this] { return windowHeight; });
        // Each size-changed notification appends its "height" entry to `posted`, so the tests can
        // check both the values and how many were sent.
        heights = observe(kNC_PlaylistTransportSizeChanged,
                          [this](const Notification& n) { posted.push_back(n.userInfo["height"].toDouble()); });
    }
    void TearDown() override {
        // The observer is released first, then the layout, then the fixture. This way no late
        // notification reaches a lambda that captures this test object.
        heights = {};
        layout.reset();
        PlaylistsFixture::TearDown();
    }
    // Null when no size has ever been written, which is how the tests show that a value of 0 is
    // never stored.
    Value storedSize() { return UserDefaults::standardUserDefaults().objectForKey(kDefault_playlistControlsHeightSlider); }

    double windowHeight = 1024;
    CountingDelegate delegate;
    // Made in SetUp: the layout reads the stored defaults as it is made, and
    // they are this test's only once the fixture has given it a home.
    std::unique_ptr<RecordingTransportLayout> layout;
    std::vector<double> posted;
    ScopedObserver heights;
};

TEST_F(TransportSettingsTest, AStoredDictionaryChangesOnlyTheFlagsItHoldsAsBooleans) {
    // The seven flags map in order to shrink, prev/next, tempo, tweak, mute, percentage and
    // play-on-top, as the dictionary below shows.
    PlaylistButtonVisibility v(false, true, true, true, false, false, true);
    EXPECT_EQ(v.transportSize(), 0.0);  // never stored on this machine
    // A size of 0 leaves the stored size alone, so only the mute flag changes here.
    v.updateFromDictionary({{playlistMuteButton, Value(true)}}, 0);
    EXPECT_EQ(v.asDictionary(), (Dictionary{{playlistTransportSizeShouldShrink, Value(false)},
                                            {playlistPrevNextButtons, Value(true)},
                                            {playlistTempoButton, Value(true)},
                                            {playlistTweakButtons, Value(true)},
                                            {playlistMuteButton, Value(true)},
                                            {playlistPercentageSlider, Value(false)},
                                            {kDefault_playlistControlsPlayOnTop, Value(true)}}));
    // From a hand-edited library file: wrong kinds and unknown keys change nothing.
    v.updateFromDictionary({{playlistTempoButton, Value("no")},
                            {playlistPrevNextButtons, Value(0)},
                            {"playlistEverything", Value(false)}},
                           0);
    // A string and an integer where a boolean belongs are ignored, so both flags keep the true
    // they had.
    EXPECT_TRUE(v.tempoButton());
    EXPECT_TRUE(v.prevNextButtons());
    // The unknown key is not added; the dictionary keeps its seven known keys.
    EXPECT_EQ(v.asDictionary().size(), 7u);
    EXPECT_TRUE(storedSize().isNull());
}

TEST_F(TransportSettingsTest, OnlySizesOnTheSlidersRangeAreTakenAndEachIsRemembered) {
    // The cases run in order against the same object, so a rejected size shows the value left by
    // the case before it.
    PlaylistButtonVisibility v(false, true, true, true, false, false, false);
    struct Case {
        double stored;
        double want;
    };
    // 0 means "none stored": the size stays 0 and nothing is written. -1 and 5 are off the 0–1
    // range and keep the earlier 0.5. 0.01f is a float literal, so `stored` and `want` hold the
    // same rounded value. 1.0 is the top of the range and is taken.
    for (const Case c : {Case{0, 0}, Case{0.5, 0.5}, Case{-1, 0.5}, Case{5, 0.5}, Case{0.01f, 0.01f},
                         Case{1.0, 1.0}}) {
        SCOPED_TRACE(c.stored);
        v.updateFromDictionary({}, c.stored);
        EXPECT_DOUBLE_EQ(v.transportSize(), c.want);
        // Compared as floats so a size kept with float precision still matches.
        if (c.want > 0) EXPECT_FLOAT_EQ(float(storedSize().toDouble()), float(c.want));
        else EXPECT_TRUE(storedSize().isNull());
    }
    v.setTransportSize(0.25);
    EXPECT_FLOAT_EQ(float(storedSize().toDouble()), 0.25f);
    // A new transport starts from the last size chosen anywhere.
    EXPECT_FLOAT_EQ(float(PlaylistButtonVisibility(false, true, true, true, false, false, false).transportSize()),
                    0.25f);
}

TEST_F(TransportSettingsTest, TheHeightFollowsTheSliderWithinWhatTheWindowAllows) {
    struct Case {
        double slider, window, base, want;
    };
    // The results fit height = base + slider × (window − 200 − base), never below base. For
    // example, 0.01 in 1024 with base 220 gives 220 + 0.01 × 604 = 226.04. In a window of 300 the
    // top would be 100, below base, so 220 is kept. In 421 the top is 221, so a full slider gives
    // 221.
    const Case cases[] = {
        {1.0, 1024, 220, 824},   {0.01, 1024, 220, 226.04}, {0, 1024, 220, 220},
        {1.0, 844, 140, 644},    {0.01, 844, 140, 145.04},  {1.0, 300, 220, 220},
        {0.5, 100, 220, 220},    {1.0, 420, 220, 220},       {1.0, 421, 220, 221},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.slider << " in " << c.window);
        EXPECT_NEAR(PlaylistTransportHeight::heightFor(c.slider, c.window, c.base), c.want, 1e-9);
    }
    // The base height depends on the device idiom: 140 on a phone and 220 on a tablet. The tablet
    // is set last, so the layout checks below use 220.
    DeviceInfo::setIdiom(DeviceInfo::Idiom::Phone);
    EXPECT_EQ(PlaylistTransportHeight::base(), 140);
    DeviceInfo::setIdiom(DeviceInfo::Idiom::Tablet);
    EXPECT_EQ(PlaylistTransportHeight::base(), 220);

    // A full slider in the 1024 window gives 824, which is both kept as the current height and
    // posted.
    layout->updateTransportControlsHeightWith(1.0);
    EXPECT_EQ(PlaylistTransportHeight::transportControlsHeight(), 824);
    // The layout reads the new window height at once. In 300 the height falls back to the base of
    // 220, and a second notification carries it.
    windowHeight = 300;
    layout->updateTransportControlsHeightWith(1.0);
    EXPECT_EQ(posted, (std::vector<double>{824, 220}));
}

TEST_F(TransportSettingsTest, TheFlagsHideTheirViewsAndRows) {
    using Hidden = PlaylistTransportLayoutModel::HiddenViews;
    struct Case {
        const char* what;
        bool prevNext, tempo, tweak, mute;
        Hidden want;
    };
    // Each `want` is brace-initialised, so its values follow the member order of `HiddenViews`;
    // `{true}` sets only the first member and leaves the rest false.
    const Case cases[] = {
        {"defaults: only mute hides", true, true, true, false, {true}},
        {"tempo off takes its row and nudges", true, false, true, true,
         {false, true, true, true, false, true, false, false, false}},
        {"nudge off: tempo takes the row", true, true, false, true,
         {false, false, true, true, true, false, false, false, false}},
        {"prev/next off", false, true, true, true, {false, false, false, false, false, false, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the four flags under test vary; shrink, percentage and play-on-top stay off.
        auto v = std::make_shared<PlaylistButtonVisibility>(false, c.prevNext, c.tempo, c.tweak, c.mute, false, false);
        layout->setVisibility(v);
        const Hidden h = layout->hiddenViews();
        const bool got[] = {h.mute, h.tempo, h.inc, h.dec, h.tweakStack, h.tempoAndTweakStack, h.prev, h.next,
                            h.prevNextStack};
        const bool want[] = {c.want.mute, c.want.tempo, c.want.inc, c.want.dec, c.want.tweakStack,
                             c.want.tempoAndTweakStack, c.want.prev, c.want.next, c.want.prevNextStack};
        // All nine flags are compared at once. The scoped trace names the case but not which flag
        // differed.
        EXPECT_TRUE(std::equal(std::begin(got), std::end(got), std::begin(want)));
    }
}

TEST_F(TransportSettingsTest, APlaylistsChoicesReLayOutOnlyWhenAskedTo) {
    // Changing a flag this way neither posts a height nor refreshes the views.
    layout->updateButtonVisibilityWithDictionary({{playlistMuteButton, Value(true)}}, 0);
    EXPECT_TRUE(layout->visibility().muteButton());
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(layout->refreshes, 0);
    // Loading from a playlist with size 0 refreshes once and applies and posts the base height.
    // With the slider at 0 in the 1024 window, that is 220.
    layout->updateFromSetlistWithDictionary({}, 0);
    EXPECT_EQ(posted, std::vector<double>{220});
    EXPECT_EQ(layout->refreshes, 1);
    EXPECT_EQ(layout->heights, std::vector<double>{220});
    // Turning on the percentage for a playlist that uses it leaves tempo visible too.
    layout->showPercentageBecausePlaylistUsesIt();
    EXPECT_TRUE(layout->isPercentageVisible());
    EXPECT_TRUE(layout->isTempoVisible());
    // Built with no delegate and no height function; finishing the picker must then do nothing.
    RecordingTransportLayout lonely(nullptr, {});
    lonely.buttonPickerFinished();  // nobody to tell
}

TEST_F(TransportSettingsTest, ThePickerShowsItsRowsAndTellsTheLibraryAtTheRightMoments) {
    // In portrait the size row comes first; with `isPortrait` false it is dropped and tempo leads.
    EXPECT_EQ(PlaylistButtonPicker::visibleRows(*layout),
              (std::vector<Row>{Row::size, Row::tempo, Row::nudge, Row::tempoPercent, Row::prevNext, Row::mute,
                                Row::playAtTop}));
    layout->isPortrait = false;
    EXPECT_EQ(PlaylistButtonPicker::visibleRows(*layout).front(), Row::tempo);

    // With tempo off, the nudge and tempo-percent rows go too.
    PlaylistButtonPicker::setOn(*layout, Row::tempo, false);
    EXPECT_EQ(PlaylistButtonPicker::visibleRows(*layout),
              (std::vector<Row>{Row::tempo, Row::prevNext, Row::mute, Row::playAtTop}));
    // Only some changes tell the library. Turning tempo on does, and tempo-percent does both ways,
    // which brings the count to 3. Turning tempo off, mute and prev/next do not. Closing the
    // picker always does.
    EXPECT_EQ(delegate.finished, 0);
    PlaylistButtonPicker::setOn(*layout, Row::tempo, true);
    EXPECT_EQ(delegate.finished, 1);
    PlaylistButtonPicker::setOn(*layout, Row::tempoPercent, true);
    PlaylistButtonPicker::setOn(*layout, Row::tempoPercent, false);
    EXPECT_EQ(delegate.finished, 3);
    PlaylistButtonPicker::setOn(*layout, Row::mute, true);
    PlaylistButtonPicker::setOn(*layout, Row::prevNext, false);
    EXPECT_EQ(delegate.finished, 3);
    EXPECT_TRUE(PlaylistButtonPicker::isOn(*layout, Row::mute));
    PlaylistButtonPicker::closed(*layout);
    EXPECT_EQ(delegate.finished, 4);
}

TEST_F(TransportSettingsTest, TheSizeSliderMovesTheHeightInStepsAndNeverReachesZero) {
    struct Case {
        double dragged, size, height;
    };
    // The dragged value is kept within 0.01 to 1 and set to hundredths: −3 and 0 become 0.01, 7
    // becomes 1, and 0.333 becomes 0.33. The heights use the 1024 window and base 220, so 0.33
    // gives 220 + 604 × 0.33.
    for (const Case c : {Case{0, 0.01, 226.04}, Case{-3, 0.01, 226.04}, Case{1, 1, 824}, Case{7, 1, 824},
                         Case{0.333, 0.33, 220 + 604 * 0.33}}) {
        SCOPED_TRACE(c.dragged);
        PlaylistButtonPicker::sizeChanged(*layout, c.dragged);
        EXPECT_NEAR(layout->visibility().transportSize(), c.size, 1e-12);
        EXPECT_NEAR(PlaylistTransportHeight::transportControlsHeight(), c.height, 1e-9);
    }
}

}  // namespace
}  // namespace tickora::testing
