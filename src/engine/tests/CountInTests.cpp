// The count-in on virtual time: beats per bar and their length, what is shown
// and spoken when, the completion's own deadline, cancelling, and the spoken
// numbers in an offline render of the engine.
#include <gtest/gtest.h>

#include <cmath>

#include "OneShotTestSupport.h"
#include "engine/CountIn.h"
#include "platform/MonotonicClock.h"
#include "rhythm/tools/TimeSignatureHelper.h"

namespace tickora::engine::testing {
namespace {

class CountInTest : public OneShotFixture {
  protected:
    void SetUp() override {
        OneShotFixture::SetUp();
        // As the application registers it at start-up.
        CountIn::setPulseRule([](int top, int bottom, bool compound) {
            return TimeSignatureHelper::pulseIn16thsForTimeSig(top, bottom, compound);
        });
        start = MonotonicClock::now();
    }
    void TearDown() override {
        CountIn::setPulseRule(nullptr);
        OneShotFixture::TearDown();
    }

    // Starts a count-in whose numbers, shown beats and completion are written down
    // with the virtual time at which they came.
    void count(CountIn& countIn, int bars, int tempo, int top, int bottom, int grace = 0) {
        countIn.playCountInNumberOfBars(
            bars, tempo, top, bottom, grace,
            [this](int bar, int beat) {
                shown.push_back(std::to_string(bar) + "." + std::to_string(beat) + "@" + at());
            },
            [this] { completedAt.push_back(MonotonicClock::now() - start); });
    }
    std::string at() const {
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", MonotonicClock::now() - start);
        return text;
    }
    CountIn recordingCountIn() {
        return CountIn([this](const std::string& name) { spoken.push_back(name + "@" + at()); });
    }

    double start = 0.0;
    std::vector<std::string> spoken, shown;
    std::vector<double> completedAt;
};

TEST_F(CountInTest, BeatsPerBarAndTheirLengthFollowTheTimeSignature) {
    struct Case {
        int top, bottom;
        bool compound;
        int beats;
        double lengthOfOneBarAt120;
    };
    const std::vector<Case> cases = {
        {4, 4, false, 4, 2.0}, {7, 16, true, 4, 2.0}, {7, 16, false, 4, 2.0}, {6, 8, true, 2, 1.5},
        {6, 8, false, 6, 1.5}, {3, 8, true, 3, 0.75}, {9, 4, true, 3, 4.5},   {12, 8, true, 4, 3.0},
        {6, 4, true, 2, 3.0},  {6, 5, true, 6, 3.0},  {2, 2, false, 2, 2.0},
    };
    for (const Case& c : cases) {
        Preferences::shared().useCompoundTimeSignature = c.compound;
        EXPECT_EQ(CountIn::numBeatsToCount(c.top, c.bottom, c.compound), c.beats) << c.top << "/" << c.bottom;
        EXPECT_EQ(CountIn::shared().numBeatsToCountWithTop(c.top, c.bottom), c.beats)
            << c.top << "/" << c.bottom;
        EXPECT_DOUBLE_EQ(CountIn::countInLength(1, 120, c.top, c.bottom, 0, c.compound),
                         c.lengthOfOneBarAt120)
            << c.top << "/" << c.bottom;
    }
    // 6/8 compound: a beat of six sixteenths lasts 90 / tempo seconds.
    EXPECT_DOUBLE_EQ(CountIn::countInLength(1, 90, 6, 8, 0, true) / 2, 1.0);
    // The grace-note compensation brings the completion forward, never before the start.
    EXPECT_DOUBLE_EQ(CountIn::countInLength(2, 120, 4, 4, 4410, false), 3.9);
    EXPECT_DOUBLE_EQ(CountIn::countInLength(1, 120, 4, 4, 441000, false), 0.0);

    EXPECT_FALSE(CountIn::shared().useCountIn());
    Preferences::shared().defaultCountInBarsForPreset = 2;
    EXPECT_TRUE(CountIn::shared().useCountIn());
}

TEST_F(CountInTest, TwoBarsOfFourFourAt120CountEveryHalfSecondAndCompleteAfterFourSeconds) {
    CountIn countIn = recordingCountIn();
    count(countIn, 2, 120, 4, 4, 441);
    EXPECT_TRUE(countIn.isCounting());
    queue->advance(10.0);
    EXPECT_EQ(spoken,
              (std::vector<std::string>{"voice_1@0.000", "voice_2@0.500", "voice_3@1.000", "voice_4@1.500",
                                        "voice_2@2.000", "voice_2@2.500", "voice_3@3.000", "voice_4@3.500"}));
    EXPECT_EQ(shown, (std::vector<std::string>{"1.1@0.000", "1.2@0.500", "1.3@1.000", "1.4@1.500",
                                               "2.1@2.000", "2.2@2.500", "2.3@3.000", "2.4@3.500"}));
    ASSERT_EQ(completedAt.size(), 1u);
    EXPECT_NEAR(completedAt[0], 4.0 - 441 / 44100.0, 1e-9);
    EXPECT_FALSE(countIn.isCounting());
    EXPECT_EQ(countIn.countInStartTime(), start);
    EXPECT_FALSE(countIn.countInTimer()->isValid());

    // 6/8 with the compound setting on: two beats a bar, 90 / tempo seconds apart.
    Preferences::shared().useCompoundTimeSignature = true;
    spoken.clear();
    start = MonotonicClock::now();
    count(countIn, 1, 90, 6, 8);
    queue->advance(10.0);
    EXPECT_EQ(spoken, (std::vector<std::string>{"voice_1@0.000", "voice_2@1.000"}));
    EXPECT_NEAR(completedAt.back(), 2.0, 1e-9);
}

TEST_F(CountInTest, ASecondStartOrACancelStopsWithoutCompleting) {
    CountIn countIn = recordingCountIn();
    count(countIn, 2, 120, 4, 4);
    queue->advance(1.2);
    count(countIn, 2, 120, 4, 4);  // a second press of Play
    EXPECT_FALSE(countIn.isCounting());
    EXPECT_EQ(countIn.completionTimer(), nullptr);
    queue->advance(10.0);
    EXPECT_EQ(spoken.size(), 3u);
    EXPECT_TRUE(completedAt.empty());

    // Cancelled before its first count: nothing at all is spoken.
    spoken.clear();
    count(countIn, 2, 120, 4, 4);
    countIn.cancelCountIn();
    queue->advance(10.0);
    EXPECT_TRUE(spoken.empty());
    EXPECT_TRUE(completedAt.empty());
}

TEST_F(CountInTest, NoBarsOrALongCompensationCompleteAtOnce) {
    CountIn countIn = recordingCountIn();
    count(countIn, 0, 120, 4, 4);
    queue->advance(0.0);
    EXPECT_EQ(spoken, std::vector<std::string>{"voice_1@0.000"});
    EXPECT_EQ(shown, std::vector<std::string>{"1.1@0.000"});
    EXPECT_EQ(completedAt, std::vector<double>{0.0});
    queue->advance(1.0);
    EXPECT_EQ(spoken.size(), 1u);
    EXPECT_FALSE(countIn.isCounting());

    count(countIn, 1, 120, 4, 4, 5 * 44100);
    queue->advance(0.0);
    EXPECT_EQ(completedAt.size(), 2u);
    EXPECT_FALSE(countIn.isCounting());  // set by the completion; the beats still run out
    queue->advance(5.0);
    EXPECT_EQ(spoken.size(), 5u);

    // No tempo: nothing to count, playing starts straight away.
    count(countIn, 2, 0, 4, 4);
    queue->advance(0.0);
    EXPECT_EQ(completedAt.size(), 3u);
    EXPECT_EQ(spoken.size(), 5u);
}

TEST_F(CountInTest, TheSpokenNumbersAreInTheOfflineRenderAtTheirFrames) {
    constexpr std::size_t kBlock = 512;
    Preferences::shared().useCompoundTimeSignature = false;
    CountIn::shared().playCountInNumberOfBars(2, 120, 4, 4, 0, {}, [] {});
    // The main queue and the audio callback take turns, one device block at a time.
    std::vector<OnsetFrame> found;
    while (rendered < std::size_t(4.5 * 44100)) {
        queue->advance(double(kBlock) / 44100.0);
        for (const auto& onset : renderOnsets(kBlock)) found.push_back(onset);
    }
    const std::vector<int> numbers = {1, 2, 3, 4, 2, 2, 3, 4};
    ASSERT_EQ(found.size(), numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        EXPECT_FLOAT_EQ(found[i].value, voiceCode(numbers[i])) << i;
        const double expected = double(i) * 0.5 * 44100.0;
        EXPECT_LE(std::fabs(double(found[i].frame) - expected), double(kBlock)) << i;
    }
    EXPECT_FALSE(CountIn::shared().isCounting());
}

}  // namespace
}  // namespace tickora::engine::testing
